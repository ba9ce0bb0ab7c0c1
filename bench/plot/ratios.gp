# Each row of run_bench's table: its ratios, each beside its bound. plot.cmake
# sets data (the folder of ratios.dat: index, case, then /ref, n/w and /floor,
# each followed by its bound, "?" where there is none), out, title, made, cases, and
# kinds and bounds: the ratios (1 /ref, 2 n/w, 3 /floor) and bounds some row has.
set terminal svg size 1000,640 dynamic noenhanced font "sans,12" background rgb "white" name "bitexact_plot"
set output out
set datafile missing "?"
set title title."\n".made
set logscale y
set ylabel "median over the rounds of the per-round ratio"
set xrange [-0.6:cases - 0.4]
set xtics rotate by -50 scale 0 font ",11"
set grid ytics
set key horizontal outside bottom center maxcols 4
half = 0.4
# kinds and bounds are words: n() makes each the number it names.
n(s) = int(s + 0)
title_of(k) = k == 1 ? "/ref: ours / the reference" : k == 2 ? "n/w: radixnarrow / radixwide" \
                                                        : "/floor: ours / an empty program"
point_of(k) = k == 1 ? 7 : k == 2 ? 5 : 9
colour_of(k) = word("#1f77b4 #2ca02c #d62728", k)
name_of(k) = word("/ref n/w /floor", k)
plot for [s in kinds] data."/ratios.dat" using 1:(column(1 + 2 * n(s))):xtic(2) \
         with points pt point_of(n(s)) ps 1.3 lc rgb colour_of(n(s)) title title_of(n(s)), \
     for [s in bounds] data."/ratios.dat" using ($1 - half):(column(2 + 2 * n(s))):(2 * half):(0) \
         with vectors nohead lw 3 dt n(s) lc rgb colour_of(n(s)) title "bound on ".name_of(n(s)), \
     1 with lines lc "gray" dt 4 title "1: as fast"
