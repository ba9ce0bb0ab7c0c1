// A deliberately naive model of the filter, and the random streams the tests
// compare it on.
#ifndef FILTER_REFERENCE_H
#define FILTER_REFERENCE_H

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

#endif
