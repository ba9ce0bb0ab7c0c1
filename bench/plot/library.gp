# The library's operations against GMP per operand size. plot.cmake sets data
# (the folder of library-<operation>-w<bits>.dat: words, ours / GMP), out,
# made and series (operation-w<bits> names).
set terminal svg size 900,600 dynamic noenhanced font "sans,13" background rgb "white"
set output out
set title "The library's time over GMP's, per operand size\n".made
set logscale xy
set xlabel "operand size in words"
set ylabel "time, ours / GMP"
set key outside right top
set grid
at(s) = strstrt(s, "-w")
title_of(s) = s[1:at(s) - 1].", ".s[at(s) + 2:]."-bit words"
plot for [s in series] data."/library-".s.".dat" using 1:2 with linespoints lw 2 title title_of(s), \
     1 with lines lc "gray" dt 4 title "as fast as GMP"
