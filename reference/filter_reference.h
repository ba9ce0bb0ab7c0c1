// A deliberately naive model of the filter, and the random streams the tests
// compare it on.
#ifndef BITEXACT_FILTER_REFERENCE_H
#define BITEXACT_FILTER_REFERENCE_H

#include <cstddef>
#include <random>
#include <string>
#include <string_view>

inline std::string reference_filter(std::string_view in)
{
    std::string out, bits;
    for (const char c : in) {
        if (c == '\n')
            out += '\n';
        else if (c == '#' || c == '.')
            bits += c == '#' ? '1' : '0';
        if (bits.size() == 4) {
            out += "0123456789abcdef"[std::stoul(bits, nullptr, 2)];
            bits.clear();
        }
    }
    return out;
}

// Bytes of every value, most of them cells and some newlines, so that short
// and long lines, every digit and digits split by a line end all occur.
inline std::string random_stream(std::mt19937_64 &rng, std::size_t len)
{
    std::uniform_int_distribution<int> pick(0, 99), any_byte(0, 255);
    std::string s(len, '\0');
    for (char &c : s) {
        const int p = pick(rng);
        c = p < 40 ? '#' : p < 80 ? '.' : p < 85 ? '\n' : static_cast<char>(any_byte(rng));
    }
    return s;
}

// Picture-like streams: rows of "@ " and up to a few hundred cells, with
// now and then a byte of any value among the cells. Runs of cells long
// enough to be taken many at a time break at every offset, and rows whose
// cells are no multiple of four leave a digit under way.
inline std::string random_picture(std::mt19937_64 &rng, std::size_t len)
{
    std::uniform_int_distribution<int> row_cells(0, 300), pick(0, 99), any_byte(0, 255);
    std::string s;
    while (s.size() < len) {
        s += "@ ";
        for (int n = row_cells(rng); n > 0; --n) {
            const int p = pick(rng);
            s += p < 49 ? '#' : p < 98 ? '.' : static_cast<char>(any_byte(rng));
        }
        s += '\n';
    }
    s.resize(len);
    return s;
}

#endif
