// The files of a case: its input written a chunk at a time, its outputs
// compared, all in a temporary directory of the run.
#ifndef BITEXACT_BENCH_CASE_FILES_H
#define BITEXACT_BENCH_CASE_FILES_H

#include <functional>
#include <string>

// "" when the two files hold the same bytes, else where they first differ.
// The runner stays small: a forked child starts with the parent's resident
// pages as its peak RSS, so files are written and compared a block at a time.
std::string compare_files(const std::string& ours, const std::string& expected);

// Writes a file from chunks that produce() appends to its argument until it
// returns false; a failed write ends the run.
void write_file(const std::string& path, const std::function<bool(std::string&)>& produce);

// The temporary directory of one run, removed with everything in it.
struct scratch_dir {
    std::string path;
    scratch_dir();
    ~scratch_dir();
    scratch_dir(const scratch_dir&) = delete;
    scratch_dir& operator=(const scratch_dir&) = delete;
};

#endif
