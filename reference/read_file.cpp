/*
 * Reads a file as raw bytes, block by block, into one string.
 */
#include "read_file.h"

#include <cstdio>

std::string read_file(const std::string &path)
{
    std::FILE *f = std::fopen(path.c_str(), "rb");
    if (f == nullptr)
        return "";
    std::string text;
    char block[4096];
    std::size_t n;
    while ((n = std::fread(block, 1, sizeof block, f)) > 0)
        text.append(block, n);
    // fread returns 0 at the end and on an error alike; ferror must be asked before fclose.
    const bool whole = std::ferror(f) == 0;
    return std::fclose(f) == 0 && whole ? text : "";
}
