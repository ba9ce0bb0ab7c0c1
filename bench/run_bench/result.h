// One row of results: a case as one program ran it, its times, ratios and
// bounds, memory and status.
#ifndef BITEXACT_BENCH_RESULT_H
#define BITEXACT_BENCH_RESULT_H

#include <cstdint>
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

// A ratio and the bound set on it.
struct bounded {
    double ratio = -1;  // -1: not measured
    double bound = 0;   // 0: no bound
    bool over() const { return ratio >= 0 && bound > 0 && ratio > bound; }
    bool checked() const { return ratio >= 0 && bound > 0; }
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
    std::string status;  // set for SKIP, FAILED and MISMATCH; otherwise from the bounds
};

// "ok" when every bound of the row holds, else the ones that do not; "" for
// a row without bounds.
std::string status_of(const row& r);

// A row that was not measured, only its status given.
row status_row(const std::string& name, const std::string& program, const std::string& status);

// Whether the row says the run went wrong: a failure or a mismatch.
bool went_wrong(const row& r);

#endif
