// The in-process timing of the library's benchmark and of the tuning
// program, on Google Benchmark: the calls of one batch are timed in
// repetitions shuffled among them all, so that a change in the machine's
// load falls on each alike, and each call's time is the median of its
// repetitions, in CPU seconds (a shared machine's waits left out).
#ifndef BITEXACT_TIMING_H
#define BITEXACT_TIMING_H

#include <functional>
#include <string>
#include <vector>

// One call to time, by a name unique in its batch.
struct timed_call {
    std::string name;
    std::function<void()> call;
};

// Hands Google Benchmark its flags from argv (--benchmark_filter=REGEX,
// --benchmark_enable_random_interleaving=false) and takes them out;
// repetitions are shuffled unless they say otherwise. Once, before any
// timing.
void init_timing(int* argc, char** argv);

// The median CPU seconds per call of each of calls, in their order (0 for a
// call the filter leaves out). Each is called once untimed first; then each
// repetition calls it for at least 10 ms, 7 repetitions of calls under
// 50 ms, 5 up to 0.5 s, 3 above.
std::vector<double> median_seconds(const std::vector<timed_call>& calls);

#endif
