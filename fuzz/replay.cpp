/*
 * Turns each path into a list of files and passes their bytes, one whole file at a time, to the
 * linked fuzz target, stopping at the first file that cannot be opened or read.
 */
#include "replay.h"

#include "fuzz_check.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

bool replay_file(const fs::path &path)
{
    std::FILE *in = std::fopen(path.c_str(), "rb");
    if (in == nullptr) {
        std::fprintf(stderr, "cannot open %s\n", path.c_str());
        return false;
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t block[4096];
    std::size_t n;
    while ((n = std::fread(block, 1, sizeof block, in)) > 0)
        bytes.insert(bytes.end(), block, block + n);
    // fread returns 0 both at the end and on an error, so the error flag tells them apart; it must
    // be read before fclose ends the stream.
    const bool read_whole = !std::ferror(in);
    if (std::fclose(in) != 0 || !read_whole) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return false;
    }
    // Named before the call, so that if the target aborts, the last name printed is the input that
    // did it.
    std::fprintf(stderr, "%s\n", path.c_str());
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    return true;
}

// The files to replay for one argument, sorted so that runs are repeatable.
std::vector<fs::path> inputs_of(const fs::path &arg)
{
    std::error_code ec;
    // A path that cannot be examined also counts as a file here, so that fopen fails on it and
    // replay_file reports it.
    if (!fs::is_directory(arg, ec))
        return {arg};
    std::vector<fs::path> files;
    // Subdirectories are skipped, not descended into.
    for (const fs::directory_entry &e : fs::directory_iterator(arg, ec))
        if (e.is_regular_file(ec))
            files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

bool replay_paths(char *const *paths, int count)
{
    std::size_t replayed = 0;
    for (int i = 0; i < count; ++i)
        for (const fs::path &file : inputs_of(paths[i])) {
            if (!replay_file(file))
                return false;
            ++replayed;
        }
    std::fprintf(stderr, "%zu inputs replayed\n", replayed);
    return replayed > 0;
}
