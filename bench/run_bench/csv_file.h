// The results as a CSV file, for the plots, other programs and later runs.
#ifndef BITEXACT_BENCH_CSV_FILE_H
#define BITEXACT_BENCH_CSV_FILE_H

#include "result.h"

#include <string>
#include <vector>

// Writes the rows to path as CSV, one line per row after a header line:
//   case,program,bits,digits,ours_ms,ours_min_ms,ours_max_ms,ref_ms,ref_min_ms,ref_max_ms,
//   vs_ref,vs_ref_bound,vs_wide,vs_wide_bound,vs_floor,vs_floor_bound,slope,slope_bound,
//   ours_kib,ref_kib,limit_kib,rounds,status,measure_s,cpu
// bits and digits are the converters' N and L; times are in milliseconds, the
// median, least and greatest of the rounds; each ratio is a median over the
// rounds, beside its bound; memory is the peak RSS; status is the table's;
// measure_s the wall seconds of the measurement that gave the row; cpu the
// processor, in every row. A field not measured, or a bound not set, is
// empty. False when the file cannot be written.
bool write_csv(const std::string& path, const std::vector<row>& rows, const std::string& cpu);

// Reads a file that write_csv wrote into rows, and into cpu the processor
// its rows share ("" when they name more than one); false, rows and cpu
// left as they were, when there is no such file or its header or a row is
// not write_csv's.
bool read_csv(const std::string& path, std::vector<row>& rows, std::string& cpu);

#endif
