// The tuning program: runs the measurements of both word widths (tune_w64,
// then tune_w32, one at a time so that neither slows the other) and prints
// the complete text of bignum/include/bignum/params.h, or with --converter
// of converter/route_params.h; the timings go to standard error.
//
//   build/bench/bench/tune > bignum/include/bignum/params.h
//   build/bench/bench/tune --converter > converter/route_params.h
#include "child_lines.h"

#include <bit>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One constant of a header: its name, the line that says what it switches
// (and, for one not set by time, the rule that sets it), and whether its
// value is a power of two spelled as a shift.
struct constant_line {
    // Both the key into the measured values and the name of the printed constant, so it must be
    // spelled as the measuring programs print it.
    const char* name;
    // Printed behind two slashes on a single line of the header, so it must not hold a line break.
    const char* comment;
    bool shift = false;
};

// A header the tuner prints: the text before and after its constants, their
// type, the test that picks the 64-bit words' value, and the constants.
struct header_text {
    // Ends inside the #else branch, the one for builds without lowered thresholds, where the
    // constants go.
    const char* head;
    // Closes what head opened: the conditional, the include guard and, in the library's header,
    // the namespace.
    const char* tail;
    // Also the type of the 1 in a shift, as in std::size_t{1} << 15.
    const char* type;
    // Printed before a question mark when the two widths disagree; where it is true, the value
    // from tune_w64 is taken. The names in it have to be known from the includes in head.
    const char* wide_test;
    // Printed in this order, which matters where a comment that begins with three dots carries on
    // the one before it.
    std::vector<constant_line> constants;
};

// The raw strings are printed as they stand, so the header starts right after the opening
// parenthesis. Lowered builds include params_lowered.h in place of the list below, so a constant
// added here needs a counterpart there if those builds use it.
const header_text library_header = {
    R"(// Every crossover of the library, one a line, per word width. The ones set
// by time are written by the tuning program on the machine it runs on,
// build/bench/bench/tune > bignum/include/bignum/params.h (bench preset);
// the others say the rule that sets them. Lowered builds take
// params_lowered.h.
#ifndef BIGNUM_PARAMS_H
#define BIGNUM_PARAMS_H

#include "bignum/word.h"

#include <cstddef>

#ifdef BIGNUM_LOWERED_THRESHOLDS
#include "bignum/params_lowered.h"
#else
namespace bignum {

)",
    R"(
}  // namespace bignum
#endif

#endif
)",
    "std::size_t",
    "word_bits == 64",
    {
        {"mul_karatsuba_threshold", "mul_big: Karatsuba from this many words of the shorter operand."},
        {"mul_vec_karatsuba_threshold",
         "mul_big: Karatsuba from this many words of the shorter operand where "
         "the base case is the vector schoolbook."},
        {"sqr_vec_karatsuba_threshold", "sqr_big: Karatsuba from this many words where the base case is the "
                                        "vector schoolbook."},
        {"mul_toom3_threshold", "mul_big: Toom-3 from this many words of the shorter operand."},
        {"mul_ntt_threshold", "mul_big: the transform from this many words of the shorter operand."},
        {"sqr_ntt_threshold", "sqr_big: the transform from this many words."},
        {"mul_fp_ntt_threshold", "mul_big: the transform in doubles, where the processor has AVX2 and FMA, "
                                 "from this many words of the shorter operand."},
        {"mul_fp_ntt_unbalanced_threshold",
         "mul_big: the transform in doubles, as above, from this many words "
         "of the shorter operand when the longer is at least twice as long."},
        {"sqr_fp_ntt_threshold", "sqr_big: the transform in doubles, where the processor has AVX2 and FMA, "
                                 "from this many words."},
        {"vec_schoolbook_threshold", "mul_big, sqr_big: the vector schoolbook, at 32-bit words where the "
                                     "processor has AVX2, from this many words of the shorter operand."},
        {"mul_column_threshold", "mul_big_schoolbook: row by row below this many words of the shorter "
                                 "operand, by columns from it."},
        {"ntt_cache_block",
         "The transform: blocks of at most this many words run all their levels in cache "
         "(a cache rule).",
         true},
        {"fp_ntt_cache_block",
         "The transform in doubles: blocks of at most this many residues run all their "
         "levels in cache (a cache rule).",
         true},
        {"div_big_threshold", "div_big: the reciprocal route when quotient and divisor both have this many "
                              "words."},
        {"div_big_long_threshold", "div_big: the reciprocal route from this many divisor words when the "
                                   "quotient is div_long_ratio times longer."},
        {"div_long_ratio", "div_big: the quotient-to-divisor length ratio of a long quotient (a shape "
                           "chosen, the one its threshold is timed at)."},
        {"recip_big_threshold", "recip_big: one long division up to this many words, a Newton step above."},
        {"div_transform_threshold", "div_big_reciprocal: blocks by transforms made once from this many "
                                    "divisor words."},
        {"div_transform_blocks", "div_big_reciprocal: ...and quotients this many divisor lengths long, so "
                                 "the transforms stay small beside the dividend (a peak-memory rule)."},
        {"div_fp_transform_threshold", "div_big_reciprocal: on the vector route, blocks by transforms in "
                                       "doubles made once from this many divisor words (quotients as long "
                                       "as above)."},
        {"div_fp_memory_share", "div_big_reciprocal: ...and the transforms in doubles at most 1/this of "
                                "the dividend's words (a peak-memory rule)."},
        {"radix_base_words", "big_from_digits: runs of at most this many base-10^p words by one word at a "
                             "time."},
    },
};

// Unlike the library's header, this one spells out its lowered values itself, in head. The three
// names there repeat those in the list, so a constant added or renamed in one place has to change
// in the other. No namespace is opened, so tail is just the two #endif lines.
const header_text converter_header = {
    R"(// The converter's route crossovers, one a line, per limb width. Written by
// the tuning program on the machine it runs on, after bignum's params.h is
// tuned and built: build/bench/bench/tune --converter >
// converter/route_params.h (bench preset). Lowered builds take the values
// under RADIX_LOWERED_THRESHOLDS.
#ifndef RADIX_ROUTE_PARAMS_H
#define RADIX_ROUTE_PARAMS_H

#include "limb.h"

#include <cstdint>

#ifdef RADIX_LOWERED_THRESHOLDS
// A few digits at a few bits take the binary route, one digit never.
inline constexpr std::int64_t convert_binary_digits = 2;
inline constexpr std::int64_t convert_binary_work = 16;
inline constexpr std::int64_t convert_binary_bits = 4;
#else
)",
    R"(#endif

#endif
)",
    "std::int64_t",
    "limb_bits == 32",
    {
        {"convert_binary_digits", "The binary route from this many digits,"},
        {"convert_binary_work", "...and this many digits times bits,"},
        {"convert_binary_bits", "...and, for digits past a third of the bits, this many bits."},
    },
};

// The value v as the header spells it: 1 << k for a shift.
std::string spelled(const header_text& header, const constant_line& c, const std::string& v)
{
    if (!c.shift)
        return v;
    const unsigned long long x = std::stoull(v);
    // A power of two has a single bit set, and the count of zeros below it is the shift: 32768 has
    // 15, which gives std::size_t{1} << 15. The typed 1 keeps the shift from being done in int.
    // Other values, 0 among them, stay as measured.
    if (!std::has_single_bit(x))
        return v;
    return std::string(header.type) + "{1} << " + std::to_string(std::countr_zero(x));
}

// The values one program measured, by name; empty when it failed.
std::map<std::string, std::string> measured(const char* path, const std::string& args)
{
    std::map<std::string, std::string> values;
    const bool ran = child_lines(path, args, [&](const std::string& line) {
        // A line counts when it holds at least two words: "div_long_ratio 8" stores the text 8
        // under div_long_ratio. Further words are ignored, and a name that appears twice keeps its
        // later value.
        std::istringstream in(line);
        std::string name, value;
        if (in >> name >> value)
            values[name] = value;
    });
    // Values read before the program failed are dropped, so a half-finished run cannot supply part
    // of a header.
    if (!ran)
        values.clear();
    return values;
}

}  // namespace

int main(int argc, char** argv)
{
    const bool converter = argc == 2 && std::string(argv[1]) == "--converter";
    if (argc > 2 || (argc == 2 && !converter)) {
        std::fprintf(stderr, "usage: %s [--converter]\n", argv[0]);
        return 2;
    }
    const header_text& header = converter ? converter_header : library_header;
    const std::string args = converter ? "--converter" : "";
    const auto wide = measured(BENCH_TUNE_W64, args);
    const auto narrow = measured(BENCH_TUNE_W32, args);
    // The whole list is checked before the header's first line is printed, so a missing value does
    // not leave half a header on standard output. A failed program has an empty map and is caught
    // at the first constant. A measured name that is not in the list is passed over.
    for (const constant_line& c : header.constants)
        if (wide.count(c.name) == 0 || narrow.count(c.name) == 0) {
            std::fprintf(stderr, "tune: no value of %s from both widths\n", c.name);
            return 1;
        }
    std::printf("%s", header.head);
    for (const constant_line& c : header.constants) {
        const std::string w = spelled(header, c, wide.at(c.name));
        const std::string n = spelled(header, c, narrow.at(c.name));
        // The spelled texts are compared: 24 from both widths prints as 24, while 24 and 40 print
        // as word_bits == 64 ? 24 : 40 in the library's header. Shifts need no parentheses there,
        // since << binds tighter than the conditional.
        const std::string value = w == n ? w : std::string(header.wide_test) + " ? " + w + " : " + n;
        std::printf("// %s\ninline constexpr %s %s = %s;\n", c.comment, header.type, c.name, value.c_str());
    }
    std::printf("%s", header.tail);
    return 0;
}
