/*
 * Compares files block by block and writes them chunk by chunk; a failed write or mkdtemp ends the
 * process with status 2, while an unreadable file or a difference comes back as text for the
 * caller.
 */
#include "case_files.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

std::string compare_files(const std::string& ours, const std::string& expected)
{
    std::ifstream a(ours, std::ios::binary);
    std::ifstream b(expected, std::ios::binary);
    if (!a || !b)
        return "cannot read the outputs";
    std::vector<char> x(1 << 16);
    std::vector<char> y(1 << 16);
    for (std::size_t offset = 0;;) {
        a.read(x.data(), static_cast<std::streamsize>(x.size()));
        b.read(y.data(), static_cast<std::streamsize>(y.size()));
        const auto na = static_cast<std::size_t>(a.gcount());
        const auto nb = static_cast<std::size_t>(b.gcount());
        const std::size_t n = std::min(na, nb);
        const std::size_t i = static_cast<std::size_t>(
            std::mismatch(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(n), y.begin()).first -
            x.begin());
        // Files of 3 and 5 bytes that agree on the first 3 give n = 3 and i = 3, so the answer is
        // byte 3, counted from 0.
        if (i < n || na != nb)
            return "output differs from byte " + std::to_string(offset + i);
        if (na == 0)
            return "";
        offset += na;
    }
}

void write_file(const std::string& path, const std::function<bool(std::string&)>& produce)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    bool ok = f != nullptr;
    std::string chunk;
    for (bool more = ok; more;) {
        chunk.clear();
        more = produce(chunk);
        // Once a write fails, ok stays false and later chunks are dropped, but produce() is still
        // called until it returns false.
        ok = ok && std::fwrite(chunk.data(), 1, chunk.size(), f) == chunk.size();
    }
    // fclose runs before ok is tested, so the file is closed even after a failed write, and an
    // error in its final flush counts too.
    if (f == nullptr || std::fclose(f) != 0 || !ok) {
        std::fprintf(stderr, "run_bench: cannot write %s\n", path.c_str());
        std::exit(2);
    }
}

scratch_dir::scratch_dir()
{
    std::string t = std::filesystem::temp_directory_path() / "bitexact-bench.XXXXXX";
    if (mkdtemp(t.data()) == nullptr) {
        std::perror("run_bench: mkdtemp");
        std::exit(2);
    }
    path = t;
}

scratch_dir::~scratch_dir()
{
    std::filesystem::remove_all(path);
}
