// The results as people read them: a table of the cases and one of the
// diagonal, each with a legend, and a summary line.
#ifndef BITEXACT_BENCH_REPORT_H
#define BITEXACT_BENCH_REPORT_H

#include "result.h"

#include <string>
#include <vector>

// Prints the table of the cases' rows, headed by the processor; every line
// within 120 columns.
void print_table(const std::vector<row>& rows, const std::string& cpu);

// Prints what each column of that table holds, within 120 columns.
void print_legend();

// Prints the table of the diagonal's rows, headed by the processor, and its
// legend; every line within 120 columns.
void print_diagonal(const std::vector<row>& rows, const std::string& cpu);

// Prints how many of the rows are over their bounds, within the noise
// margin, under, without bounds, skipped and failed.
void print_summary(const std::vector<row>& rows);

#endif
