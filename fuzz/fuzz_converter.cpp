// The converter's input, any bytes, read from a stream by the real count
// and digit readers and converted by dectobin and by convert_dec_frac_part
// of this build's limb width, and read and converted as the programs do
// (read_rounding_digits through a buffer of any size), against a reference
// parse of the same bytes and the exact GMP model. The target is built once per width, on the core
// with lowered crossovers, so that these small inputs reach every route;
// both builds check the same model text, so each agrees with the other
// wherever it agrees with the model.
#include "bin_frac_part.h"
#include "convert_dec_frac_part.h"
#include "converter_records.h"
#include "dec_frac_part.h"
#include "dectobin.h"
#include "fuzz_check.h"
#include "limb.h"
#include "oracle.h"
#include "read_bit_count.h"
#include "read_rounding_digits.h"
#include "route_params.h"
#include "write_bin_frac_part.h"

#include "bignum/detail/params.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Bounds that keep one run in the microseconds: counts are folded into
// 1 to 4096 (still past several limbs and groups) and at most 400 digits
// are converted (past the 19 digits of one sweep word many times).
constexpr std::int32_t max_fuzz_bits = 4096;
constexpr std::int32_t max_fuzz_digits = 400;

// The input as the programs read it, parsed straight from the bytes.
struct reference_input {
    bool count_ok = false;  // a count in 1 to 10000000: else the program aborts
    std::int32_t count = 0;
    std::size_t after_count = 0;   // offset of the first byte after the count
    int digits_result = 0;         // what read_dec_frac_part returns
    std::string digits;            // digit characters
    std::size_t after_digits = 0;  // offset of the first byte left unread
};

bool is_space(std::uint8_t c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool is_digit(std::uint8_t c)
{
    return c >= '0' && c <= '9';
}

reference_input parse_reference(std::string_view in)
{
    reference_input r;
    std::size_t p = 0;
    auto at = [&](std::size_t i) { return static_cast<std::uint8_t>(in[i]); };
    while (p < in.size() && is_space(at(p)))
        ++p;
    bool negative = false;
    if (p < in.size() && (at(p) == '+' || at(p) == '-'))
        negative = at(p++) == '-';
    if (p == in.size() || !is_digit(at(p)))
        return r;
    // The magnitude saturates just past every count in range.
    std::int64_t magnitude = 0;
    for (; p < in.size() && is_digit(at(p)); ++p)
        magnitude = std::min<std::int64_t>(magnitude * 10 + (at(p) - '0'), std::int64_t{1} << 40);
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < 1 || value > 10000000)
        return r;
    r.count_ok = true;
    r.count = static_cast<std::int32_t>(value);
    r.after_count = p;

    while (p < in.size() && is_space(at(p)))
        ++p;
    if (p == in.size()) {
        r.digits_result = -1;
    } else if (is_digit(at(p))) {
        r.digits_result = 1;
        const std::size_t first = p;
        while (p < in.size() && is_digit(at(p)))
            ++p;
        r.digits = std::string(in.substr(first, p - first));
    }
    r.after_digits = p;
    return r;
}

// Rounds bin at its last bit from the remainder r = 0.d1d2... left below
// it, written apart from dectobin's rounding: r is doubled digit by digit
// from its last one, 2r >= 1 when a carry leaves the first digit, and 2r = 1
// (a tie) when no digit of 2r's fraction is left nonzero. A tie rounds to
// the even neighbour; the unit is added with a carry of its own through the
// limbs. Returns the carry out of the first limb.
int round_by_doubling(bin_frac_part *bin, const dec_frac_part &rest)
{
    int carry = 0;
    bool fraction_left = false;
    for (std::int32_t i = rest.len; i-- > 0;) {
        const int twice = 2 * rest.data[i] + carry;
        carry = twice / 10;
        fraction_left = fraction_left || twice % 10 != 0;
    }
    const std::int32_t last = bin->len - 1;
    auto unit = static_cast<limb_t>(limb_t{1} << (limb_bits - 1 - (bin->nbits - 1) % limb_bits));
    if (carry == 0 || (!fraction_left && (bin->data[last] & unit) == 0))
        return 0;
    for (std::int32_t i = last; i >= 0; --i) {
        bin->data[i] = static_cast<limb_t>(bin->data[i] + unit);
        if (bin->data[i] >= unit)
            return 0;  // no wrap: the carry stops in this limb
        unit = 1;
    }
    return 1;
}

// The conversion as the public steps make it, one limb per sweep with
// mul2p32_dec_frac_part, then rounded by round_by_doubling; dectobin must
// give the same limbs, carry and remainder by any route.
int convert_by_steps(bin_frac_part *bin, dec_frac_part *dec, std::int32_t nbits)
{
    init_bin_frac_part(bin, nbits);
    for (std::int32_t off = 0; off < nbits; off += limb_bits) {
        bin->data[off / limb_bits] |= mul2p32_dec_frac_part(dec, nbits - off);
        if (dec->len == 0)
            return 0;
    }
    return round_by_doubling(bin, *dec);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // the lowered crossovers, so that short inputs reach every route
    static const bool lowered = (bignum::detail::params_set(&bignum::detail::params_lowered()),
                                 convert_crossovers_set(&convert_crossovers_lowered), true);
    (void)lowered;
    static char no_bytes[1];
    const std::string_view input(size > 0 ? reinterpret_cast<const char *>(data) : no_bytes, size);
    const reference_input ref = parse_reference(input);

    std::FILE *in = fmemopen(const_cast<char *>(input.data()), size, "r");
    fuzz_check(in != nullptr, "fmemopen");
    std::int32_t count = 0;
    const bool count_ok = read_bit_count(in, &count) == 1 && count >= 1 && count <= 10000000;
    fuzz_check(count_ok == ref.count_ok, "whether the count is accepted");
    if (!count_ok) {
        std::fclose(in);
        return 0;
    }
    fuzz_check(count == ref.count, "the count");
    fuzz_check(std::ftell(in) == static_cast<long>(ref.after_count), "the count leaves the next byte unread");

    dec_frac_part dec{};
    fuzz_check(read_dec_frac_part(in, &dec) == ref.digits_result, "read_dec_frac_part's result");
    fuzz_check(digits_of(dec) == ref.digits, "the digits read");
    const int next = std::getc(in);
    fuzz_check(next == (ref.after_digits < size ? static_cast<std::uint8_t>(input[ref.after_digits]) : EOF),
               "the digits leave the next byte unread");
    std::fclose(in);

    // A prefix of the digits is itself a fraction to convert.
    if (dec.len > max_fuzz_digits)
        dec.len = max_fuzz_digits;
    const std::string digits = digits_of(dec);
    normalize_dec_frac_part(&dec);
    const std::int32_t nbits = (ref.count - 1) % max_fuzz_bits + 1;
    const oracle_result want = oracle_conversion(digits, nbits);

    dec_frac_part by_steps = record_of(digits_of(dec));
    dec_frac_part by_route = record_of(digits_of(dec));

    bin_frac_part bin{};
    const int carry = dectobin(&bin, &dec, nbits);
    fuzz_check(bin.nbits == nbits && bin.len == (nbits + limb_bits - 1) / limb_bits, "the limb count");
    fuzz_check(line_of(bin, carry) == want.line, "dectobin's line");
    fuzz_check(digits_of(dec) == want.remainder, "dectobin's remainder");

    bin_frac_part steps{};
    const int steps_carry = convert_by_steps(&steps, &by_steps, nbits);
    fuzz_check(line_of(steps, steps_carry) == want.line, "the line of the single steps");
    fuzz_check(digits_of(by_steps) == want.remainder, "the remainder of the single steps");

    bin_frac_part route{};
    const int route_carry = convert_dec_frac_part(&route, &by_route, nbits);
    fuzz_check(route.nbits == nbits && route.len == bin.len, "the limb count of the route");
    fuzz_check(line_of(route, route_carry) == want.line, "convert_dec_frac_part's line");

    // The programs' road: the same bytes read by read_rounding_digits, from a
    // stream whose buffer the count chooses (none, or 1 to 66 bytes, so that
    // blocks end everywhere), then converted; against the model on all the
    // digits.
    std::FILE *again = fmemopen(const_cast<char *>(input.data()), size, "r");
    fuzz_check(again != nullptr, "fmemopen");
    char buffer[66];
    const auto buffer_size = static_cast<std::size_t>(ref.count % 67);
    fuzz_check(std::setvbuf(again, buffer_size == 0 ? nullptr : buffer, buffer_size == 0 ? _IONBF : _IOFBF,
                            buffer_size) == 0,
               "setvbuf");
    fuzz_check(read_bit_count(again, &count) == 1, "the count again");
    dec_frac_part kept{};
    fuzz_check(read_rounding_digits(again, &kept, nbits) == ref.digits_result,
               "read_rounding_digits's result");
    const auto keep = static_cast<std::size_t>(nbits) + 1;
    const bool sticky =
        ref.digits.size() > keep && ref.digits.find_first_not_of('0', keep) != std::string::npos;
    fuzz_check(digits_of(kept) == ref.digits.substr(0, keep) + (sticky ? "1" : ""), "the digits kept");
    const int after = std::getc(again);
    fuzz_check(after == (ref.after_digits < size ? static_cast<std::uint8_t>(input[ref.after_digits]) : EOF),
               "the digits kept leave the next byte unread");
    std::fclose(again);
    normalize_dec_frac_part(&kept);
    bin_frac_part road{};
    const int road_carry = convert_dec_frac_part(&road, &kept, nbits);
    fuzz_check(line_of(road, road_carry) == oracle_conversion(ref.digits, nbits).line, "the road's line");

    std::free(bin.data);
    std::free(steps.data);
    std::free(route.data);
    std::free(road.data);
    std::free(kept.data);
    std::free(dec.data);
    std::free(by_steps.data);
    std::free(by_route.data);
    return 0;
}
