// The results as people read them, a table with a legend, and as a CSV file
// for plots and other programs.
#ifndef BITEXACT_BENCH_REPORT_H
#define BITEXACT_BENCH_REPORT_H

#include "result.h"

#include <string>
#include <vector>

// v with the given number of decimals.
std::string fixed(double v, int decimals);

// MiB with one decimal, or "-" for -1 (not measured).
std::string mib(long kib);

// Prints the table of the rows.
void print_table(const std::vector<row>& rows);

// Prints what each column of the table holds, a line or two each.
void print_legend();

// Writes the rows to path as CSV, one line per row after a header line:
//   case,program,bits,digits,ours_ms,ours_min_ms,ours_max_ms,ref_ms,ref_min_ms,ref_max_ms,
//   vs_ref,vs_ref_target,vs_wide,vs_wide_target,vs_floor,vs_floor_target,slope,slope_target,
//   ours_kib,ref_kib,limit_kib,rounds,status
// bits and digits are the converters' N and L; times are in milliseconds, the
// median, least and greatest of the rounds; each ratio is a median over the
// rounds, beside its bound; memory is the peak RSS; status is the table's.  A
// field not measured, or a bound not set, is empty.  False when the file
// cannot be written.
bool write_csv(const std::string& path, const std::vector<row>& rows);

#endif
