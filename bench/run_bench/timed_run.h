// One program run as a timed child of the benchmark runner.
#ifndef BITEXACT_BENCH_TIMED_RUN_H
#define BITEXACT_BENCH_TIMED_RUN_H

#include <string>
#include <vector>

struct timed_run {
    double seconds = 0;
    long maxrss_kib = 0;
    std::string failure;  // empty when the command exited with status 0
};

// Runs argv with standard input from in_path and standard output to out_path
// (kept when out_path is empty), timing fork to reaped child.  The peak RSS is
// the child's own, which starts at the runner's resident size at the fork; a
// child of vfork or posix_spawn would take the runner's peak at its exec.
timed_run run_once(const std::vector<std::string>& argv, const std::string& in_path,
                   const std::string& out_path);

#endif
