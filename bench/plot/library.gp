# The library's operations against GMP per operand size. plot.cmake sets data
# (the folder of library-<operation>-w<bits>.dat: words, ours / GMP), out,
# title, made, series (operation-w<bits> names) and operations (each once).
# An operation has its colour, a word width its line and point style.
set terminal svg size 900,600 dynamic noenhanced font "sans,13" background rgb "white" name "bitexact_plot"
set output out
set title title."\n".made
set logscale xy
set xlabel "operand size in words"
set ylabel "time, ours / GMP"
set key outside right top
set grid
at(s) = strstrt(s, "-w")
operation_of(s) = s[1:at(s) - 1]
bits_of(s) = s[at(s) + 2:]
title_of(s) = operation_of(s).", ".bits_of(s)."-bit words"
# The place of w among the words of list, from i on; 0 when it is not there.
place(w, list, i) = i > words(list) ? 0 : word(list, i) eq w ? i : place(w, list, i + 1)
palette = "#1f77b4 #ff7f0e #2ca02c #d62728 #9467bd #8c564b #e377c2 #7f7f7f #bcbd22 #17becf"
colour_of(s) = word(palette, (place(operation_of(s), operations, 1) - 1) % words(palette) + 1)
dash_of(s) = bits_of(s) eq "64" ? 1 : 2
point_of(s) = bits_of(s) eq "64" ? 7 : 6
plot for [s in series] data."/library-".s.".dat" using 1:2 with linespoints lw 2 \
         lc rgb colour_of(s) dt dash_of(s) pt point_of(s) title title_of(s), \
     1 with lines lc "gray" dt 4 title "as fast as GMP"
