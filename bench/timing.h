// The in-process timing of the library's benchmark and of the tuning
// program, on Google Benchmark: the calls of one batch are timed in
// repetitions shuffled among them all, so that a change in the machine's
// load falls on each alike, and each call's time is the median of its
// repetitions, in CPU seconds (a shared machine's waits left out) or, for
// a call whose waits are part of what it does, in wall-clock seconds.
#ifndef BITEXACT_TIMING_H
#define BITEXACT_TIMING_H

#include <functional>
#include <string>
#include <vector>

// One call to time, by a name unique in its batch; reset, when set, runs
// untimed before each call (the untimed first one too), repetitions, when
// above 0, is how many repetitions it gets, and wall_clock times it in
// wall-clock seconds.
struct timed_call {
    std::string name;
    std::function<void()> call;
    std::function<void()> reset = {};
    int repetitions = 0;
    bool wall_clock = false;
};

// Hands Google Benchmark its flags from argv (--benchmark_filter=REGEX,
// --benchmark_enable_random_interleaving=false) and takes them out;
// repetitions are shuffled unless they say otherwise. Once, before any
// timing.
void init_timing(int* argc, char** argv);

// The median seconds per call of each of calls, in their order (0 for a
// call the filter leaves out), and in counts, when not null, the
// repetitions of each. Each is called once untimed first; then each
// repetition calls it for at least 10 ms, 7 repetitions of calls under
// 50 ms, 5 up to 0.5 s, 3 above, unless the call sets its count.
std::vector<double> median_seconds(const std::vector<timed_call>& calls, std::vector<int>* counts = nullptr);

#endif
