// The tuning program's timing of two routes against each other, whatever
// the word width: each pair of routes timed over a range of sizes around
// their crossover, the crossover by least total badness (crossover.h). The
// timings go to standard error, a table per crossover.
#ifndef BITEXACT_TUNE_ROUTES_H
#define BITEXACT_TUNE_ROUTES_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

// The old route and the new one at one size, their operands captured.
struct route_pair {
    std::function<void()> old_route;
    std::function<void()> new_route;
};

// The operands' source, seeded once, so that runs time the same inputs.
std::mt19937_64& tune_rng();

// Sizes from lo to hi, each about 10% above the one before.
std::vector<std::size_t> ladder(std::size_t lo, std::size_t hi);

// Times both routes of every pair in one batch and returns the ratios new /
// old, after a table on standard error headed by title, a line per pair
// starting with its label.
std::vector<double> time_ratios(const std::string& title, const std::vector<std::string>& labels,
                                const std::vector<route_pair>& pairs);

// The index of the first of the increasing sizes from which routes(size)'s
// new route is taken (sizes.size(): never), as least_badness_index picks it
// from time_ratios under title; says on standard error when that is an end
// of the range.
std::size_t crossover_index(const std::string& title, const std::vector<std::size_t>& sizes,
                            const std::function<route_pair(std::size_t)>& routes);

// Prints "name value" on standard output, and the value on standard error.
void print_value(const std::string& name, std::int64_t value);

#endif
