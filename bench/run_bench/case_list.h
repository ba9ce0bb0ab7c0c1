// Each case's name and what it measures, as --list prints them.
#ifndef BITEXACT_BENCH_CASE_LIST_H
#define BITEXACT_BENCH_CASE_LIST_H

#include <string>
#include <utility>
#include <vector>

using case_list = std::vector<std::pair<std::string, std::string>>;

#endif
