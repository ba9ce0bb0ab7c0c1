// Statistics and case selection shared by the benchmark runner and the map
// benchmark: both time two commands in alternation and report medians.
#ifndef BITEXACT_BENCH_STATS_H
#define BITEXACT_BENCH_STATS_H

#include <functional>
#include <optional>
#include <string>
#include <vector>

// Median of a non-empty sample (the mean of the middle two for an even count).
double median(std::vector<double> v);

// How many pairs to run: --pairs=N forces a count, --budget=SECONDS sets the
// time a case should take (25 s by default).
struct options {
    int forced_pairs = 0;
    double budget_seconds = 25;
};

// Takes --pairs=N or --budget=SECONDS into opt; false for any other argument.
bool parse_option(const std::string& arg, options& opt);

// How many (ours, reference) pairs to run after a warm-up pair that took
// pair_seconds, so that one case stays near budget_seconds.  A forced count
// (above 0) wins.
int pair_count(double pair_seconds, double budget_seconds, int forced);

// A case runs when no filter is given or its name contains one of them.
bool case_selected(const std::string& name, const std::vector<std::string>& filters);

struct pair_medians {
    double ours;
    double ref;
    double ratio;  // median of the per-pair ratios ours / ref
};

// Runs `pairs` pairs of the two measurements, flipping their order every pair
// so that neither always runs on a warmer cache.  Each returns its time in
// seconds, or a negative value when it failed, which ends the series.
std::optional<pair_medians> alternate(int pairs, const std::function<double()>& ours,
                                      const std::function<double()>& ref);

// Monotonic wall clock in seconds.
double now_seconds();

#endif
