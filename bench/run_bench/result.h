// One row of results: a case as one program ran it, its times, ratios and
// bounds, memory and status.
#ifndef BITEXACT_BENCH_RESULT_H
#define BITEXACT_BENCH_RESULT_H

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

// A sample's median, least and greatest value in seconds; -1: not known.
struct times {
    double median = -1;
    double min = -1;
    double max = -1;
};

// The times of a non-empty sample.
times times_of(const std::vector<double>& seconds);

// A ratio (or a slope) and the bound set on it.
struct bounded {
    double ratio = std::numeric_limits<double>::quiet_NaN();  // NaN: not measured
    double bound = 0;                                         // 0: no bound
    bool measured() const { return !std::isnan(ratio); }
};

struct row {
    std::string name;        // the case, as --list names it
    std::string program;     // what ran it: a program, or map_bench for the library's cases
    std::int32_t nbits = 0;  // a converter's N and L; 0 for the other cases
    std::int64_t ndigits = 0;
    times ours;
    times ref;
    bounded vs_ref;
    bounded vs_wide;     // radixnarrow / radixwide
    bounded vs_floor;    // against the empty static program
    bounded slope;       // the diagonal's, of log time against log L
    long ours_kib = -1;  // -1: not measured (in-process cases)
    long ref_kib = -1;
    long limit_kib = -1;  // -1: no memory bound
    int rounds = 0;
    double measure_seconds = -1;  // wall time of the measurement that gave the row; -1: none
    std::string status;           // set for SKIP, FAILED and MISMATCH only
};

// A ratio (or slope) as the tables print it: to three decimals below 10,
// two below 100, one above.
std::string ratio_figure(double ratio);

// MiB with one decimal, as the tables print it, or "-" for -1 (not measured).
std::string mib(long kib);

// A ratio within this fraction of its bound, on either side, counts as
// neither over nor under it: the median, over the bounded ratios, of half
// the range each spans in repeated whole runs on a loaded machine, as a
// fraction of its median, rounded up to a percent.
constexpr double noise_margin = 0.07;

// What a row says against its bounds, the worse later (the first four).
enum class verdict {
    no_bound,  // measured, with nothing to hold it to
    under,     // every bound held, each ratio by more than the margin
    noise,     // none over, a ratio within the noise margin of its bound
    over,      // a bound exceeded, by more than the noise margin for a ratio
    skipped,   // not run (SKIP)
    failed,    // a run failed or an output differed (FAILED, MISMATCH)
};

// skipped or failed by the status set, else the worst of the row's bounds,
// each compared with the figure as the tables print it: a ratio printed
// 1.070 against a bound of 1 is noise, 1.6 MiB against 1.6 MiB holds.
verdict verdict_of(const row& r);

// The row's status: "over: " or "noise: " and the bounds concerned (/ref,
// n/w, /floor, slope, MiB), "under", "no bound", or the status set.
std::string status_of(const row& r);

// A row that was not measured, only its status given.
row status_row(const std::string& name, const std::string& program, const std::string& status);

#endif
