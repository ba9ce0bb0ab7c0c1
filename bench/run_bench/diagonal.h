// The converters' scaling on the diagonal N = round(3.32 L), beside
// gmp_radix: a table of times and the slope of log time against log L.
#ifndef BITEXACT_BENCH_DIAGONAL_H
#define BITEXACT_BENCH_DIAGONAL_H

#include "bench_stats.h"
#include "case_list.h"
#include "programs.h"
#include "result.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One point of the diagonal: the times of each program (median -1 when not
// measured) and what went wrong.
struct diagonal_point {
    std::size_t index = 0;
    std::int32_t nbits = 0;
    std::array<times, 3> seconds;              // radixwide, radixnarrow, gmp_radix
    std::array<long, 3> peak_kib{-1, -1, -1};  // the same programs' peak RSS
    double wide_vs_ref = -1;                   // medians of the per-round ratios
    double narrow_vs_ref = -1;
    double narrow_vs_wide = -1;
    int rounds = 0;
    std::string status;
};

// Appends the diagonal's cases, diagonal-1000 to diagonal-3000000.
void list_diagonal_cases(case_list& cases);

// Measures the points of the diagonal that the selectors name.
std::vector<diagonal_point> diagonal_points(const std::vector<std::string>& selectors,
                                            const program_set& progs, const std::string& dir,
                                            const options& opt);

// Prints the diagonal's table; returns whether every bounded slope holds.
bool print_diagonal(const std::vector<diagonal_point>& points);

// The points as rows of results, one per point and program, then a row
// named "diagonal" per program with its least-squares slope and bound.
std::vector<row> diagonal_rows(const std::vector<diagonal_point>& points);

#endif
