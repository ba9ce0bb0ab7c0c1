# The converters' scaling on the diagonal, log-log. plot.cmake sets data (the
# folder of diagonal-<program>.dat: L, median, least, greatest in ms), out,
# made (processor and date) and series (the programs measured).
set terminal svg size 900,600 dynamic noenhanced font "sans,13" background rgb "white"
set output out
set title "Time on the diagonal N = round(3.32 L), random digits\n".made
set logscale xy
set xlabel "L, decimal digits"
set ylabel "wall time in ms: median, and the least and greatest of the rounds"
set key top left box opaque
set grid
title_of(s) = s eq "gmp_radix" ? "gmp_radix (GMP)" : s eq "radixwide" ? "radixwide (32-bit limbs)" : "radixnarrow (16-bit limbs)"
plot for [s in series] data."/diagonal-".s.".dat" using 1:2:3:4 with yerrorlines lw 2 pt 7 title title_of(s)
