// Several commands timed on one input, in rotation, their outputs checked.
#ifndef BITEXACT_BENCH_MEASURE_H
#define BITEXACT_BENCH_MEASURE_H

#include "bench_stats.h"

#include <string>
#include <vector>

// A command's times, its peak RSS over all its runs, and whether its output
// matched.
struct contender {
    std::vector<std::string> argv;
    bool checked = true;  // its output is compared with the expected one
    std::string input;    // its standard input; "" for the case's
    std::vector<double> seconds;
    long peak_kib = 0;
    std::string mismatch;  // "" when it matched or is not checked
};

contender command(std::vector<std::string> argv, bool checked = true);

struct measurement {
    int rounds = 0;
    std::string failure;  // "" when every run exited with status 0
};

// Measures the commands on one input (or each on its own): a warm-up round that also checks each
// checked output against `expected` (or, when that is "", against the first
// command's, the reference), then rounds in rotation.  When the warm-up round
// alone takes longer than the budget (and no count is forced), its times are
// the sample.
measurement measure(std::vector<contender>& cmds, const std::string& input, const std::string& expected,
                    const std::string& dir, const options& opt);

#endif
