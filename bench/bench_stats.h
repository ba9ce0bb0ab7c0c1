// Statistics and case selection of the benchmark runner, which times
// commands in rotation and reports medians; the map benchmark shares its
// options and case selection.
#ifndef BITEXACT_BENCH_STATS_H
#define BITEXACT_BENCH_STATS_H

#include <functional>
#include <optional>
#include <string>
#include <vector>

// Median of a non-empty sample (the mean of the middle two for an even count).
double median(std::vector<double> v);

// Median of the per-round ratios a[i] / b[i]; a and b are non-empty and of one length.
double median_ratio(const std::vector<double>& a, const std::vector<double>& b);

// How many rounds to run: --pairs=N forces a count, --budget=SECONDS sets the
// time a case should take (25 s by default).
struct options {
    int forced_pairs = 0;
    double budget_seconds = 25;
};

// Takes --pairs=N or --budget=SECONDS into opt; false for any other argument.
bool parse_option(const std::string& arg, options& opt);

// How many rounds (of ours and the reference) to run after a warm-up round
// that took round_seconds, so that one case stays near budget_seconds.  A
// forced count (above 0) wins.  At least 1.
int pair_count(double round_seconds, double budget_seconds, int forced);

// Whether the argument names the case: the whole name, or a part of it that
// ends where a '-' follows ("radixwide" names "radixwide-a").
bool names_case(const std::string& arg, const std::string& name);

// A case runs when no names are given or one of them names it.
bool case_selected(const std::string& name, const std::vector<std::string>& selectors);

// Runs `rounds` rounds of the measurements, each round starting one later in
// the list than the one before, so that none always runs on a warmer cache.
// Each returns its time in seconds, or a negative value when it failed, which
// ends the series (nullopt).  Result: samples[command][round].
std::optional<std::vector<std::vector<double>>> rotate(int rounds,
                                                       const std::vector<std::function<double()>>& commands);

// Monotonic wall clock in seconds.
double now_seconds();

#endif
