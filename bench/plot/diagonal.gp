# The converters' scaling on the diagonal, log-log. plot.cmake sets data (the
# folder of diagonal-<program>.dat: L, median, least, greatest in ms), out,
# title, made (processor and date) and series (the programs measured).
set terminal svg size 900,600 dynamic noenhanced font "sans,13" background rgb "white" name "bitexact_plot"
set output out
set title title."\n".made
set logscale xy
set xlabel "L, decimal digits"
set ylabel "wall time in ms: median, and the least and greatest of the rounds"
set key top left box opaque
set grid
title_of(s) = s eq "gmp_radix" ? "gmp_radix (GMP)" : s eq "radixwide" ? "radixwide (32-bit limbs)" : "radixnarrow (16-bit limbs)"
colour_of(s) = s eq "gmp_radix" ? "#d62728" : s eq "radixwide" ? "#1f77b4" : "#2ca02c"
dash_of(s) = s eq "gmp_radix" ? 2 : 1
plot for [s in series] data."/diagonal-".s.".dat" using 1:2:3:4 with yerrorlines lw 2 pt 7 \
         lc rgb colour_of(s) dt dash_of(s) title title_of(s)
