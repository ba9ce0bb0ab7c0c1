// The converters' scaling on the diagonal N = round(3.32 L), beside
// gmp_radix: their times at each point and the slope of log time against
// log L.
#ifndef BITEXACT_BENCH_DIAGONAL_H
#define BITEXACT_BENCH_DIAGONAL_H

#include "bench_stats.h"
#include "case_list.h"
#include "programs.h"
#include "selection.h"
#include "unit.h"

#include <string>
#include <vector>

// Appends the diagonal's cases, diagonal-1000 to diagonal-3000000.
void list_diagonal_cases(case_list& cases);

// Appends a unit per point that `chosen` holds: a row per program measured
// there (radixwide, radixnarrow, gmp_radix), or one that says why none
// was. progs outlives the units.
void plan_diagonal(std::vector<unit>& units, const selection& chosen, const program_set& progs,
                   const std::string& dir, const options& opt);

// Sets the slope of each program's row at each point of the diagonal in
// rows from its row at the point before in rows, and puts after the last
// point's rows (or at the end) a row named "diagonal" per program measured
// at two points or more, with its least-squares slope and the bound on it;
// any such rows already there are replaced.
void diagonal_slopes(std::vector<row>& rows);

// Whether the row is one of a point of the diagonal, diagonal-L.
bool diagonal_point_row(const row& r);

// Whether the row is one of the least-squares slopes that diagonal_slopes puts.
bool diagonal_fit_row(const row& r);

#endif
