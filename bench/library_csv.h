// The columns of library.csv: what library_bench_w64 and _w32 print, a
// header and a row per operation and size, and what library_bench writes
// of both widths.
#ifndef BITEXACT_LIBRARY_CSV_H
#define BITEXACT_LIBRARY_CSV_H

inline constexpr char library_csv_header[] = "operation,word_bits,words,ours_ms,gmp_ms,ratio,cpu";

#endif
