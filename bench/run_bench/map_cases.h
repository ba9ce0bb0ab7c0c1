// The map library's cases, which map_bench measures in process.
#ifndef BITEXACT_BENCH_MAP_CASES_H
#define BITEXACT_BENCH_MAP_CASES_H

#include "case_list.h"
#include "programs.h"
#include "selection.h"
#include "unit.h"

#include <string>
#include <vector>

// Appends the cases map_bench names, map-whole, ...; or the one case "map"
// when map_bench is not built.
void list_map_cases(case_list& cases, const program_set& progs, const std::string& dir);

// Appends the unit that runs map_bench once on the map cases of `cases`
// that `chosen` holds, handing it the options in `passed`: its rows, and its
// peak RSS in peak_kib (left as it was when map_bench does not run). progs
// and peak_kib outlive the unit.
void plan_map_cases(std::vector<unit>& units, const case_list& cases, const selection& chosen,
                    const std::vector<std::string>& passed, const program_set& progs, const std::string& dir,
                    long& peak_kib);

#endif
