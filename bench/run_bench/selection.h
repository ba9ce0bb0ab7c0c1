// The cases one run measures, as its arguments choose them.
#ifndef BITEXACT_BENCH_SELECTION_H
#define BITEXACT_BENCH_SELECTION_H

#include "case_list.h"

#include <set>
#include <string>
#include <vector>

struct selection {
    std::set<std::string> names;  // the cases chosen
    bool whole = false;           // every case of the list
    bool has(const std::string& name) const { return names.count(name) != 0; }
};

// An argument that is a case's whole name chooses that case; any other
// chooses every case whose name contains it ("radix", "wide-c", "map").
// No arguments choose every case. An argument that chooses none is put in
// `unmatched` (left as it was when all choose some).
selection select_cases(const case_list& cases, const std::vector<std::string>& args, std::string& unmatched);

#endif
