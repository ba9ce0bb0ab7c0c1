// Converter records made and read by the checks: a record of given digits,
// the digits a record holds, the two records of a conversion, and the
// output line of a conversion. Header-only, as the record types come from
// the core (of either limb width) that the user links.
#ifndef BITEXACT_CONVERTER_RECORDS_H
#define BITEXACT_CONVERTER_RECORDS_H

#include "bin_frac_part.h"
#include "dec_frac_part.h"
#include "text_stream.h"
#include "write_bin_frac_part.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

// The digit characters digits, trailing zeros dropped, as a record whose
// storage holds exactly those digits (one byte when none), so that the
// sanitizer guards its end. Free data when done.
inline dec_frac_part record_of(const std::string &digits)
{
    std::size_t len = digits.size();
    while (len > 0 && digits[len - 1] == '0')
        --len;
    const auto n = static_cast<std::int32_t>(len);
    dec_frac_part dec{static_cast<unsigned char *>(std::malloc(len > 0 ? len : 1)), n, n};
    if (dec.data == nullptr)
        std::abort();
    for (std::size_t i = 0; i < len; ++i)
        dec.data[i] = static_cast<unsigned char>(digits[i] - '0');
    return dec;
}

// The digits in use as characters '0' to '9' (each byte must hold 0 to 9),
// read straight from the record's bytes.
inline std::string digits_of(const dec_frac_part &dec)
{
    std::string s;
    for (std::int32_t i = 0; i < dec.len; ++i)
        s += static_cast<char>('0' + dec.data[i]);
    return s;
}

// The two records of a conversion; the converter never frees them, a check
// does.
struct records {
    dec_frac_part dec{nullptr, 0, 0};
    bin_frac_part bin{nullptr, 0, 0};
    records() = default;
    records(const records &) = delete;
    records &operator=(const records &) = delete;
    ~records()
    {
        std::free(dec.data);
        std::free(bin.data);
    }

    // Loads digits as read_dec_frac_part would, then normalizes them.
    void load(std::string_view digits)
    {
        text_stream in(digits);
        read_dec_frac_part(in.get(), &dec);
        normalize_dec_frac_part(&dec);
    }
};

// The line write_bin_frac_part writes for bin and carry, without a newline.
inline std::string line_of(const bin_frac_part &bin, int carry)
{
    char *text = nullptr;
    std::size_t size = 0;
    std::FILE *out = open_memstream(&text, &size);
    if (out == nullptr)
        std::abort();
    write_bin_frac_part(out, &bin, carry);
    if (std::fclose(out) != 0)
        std::abort();
    std::string line(text, size);
    std::free(text);
    return line;
}

#endif
