// The converter's functions for one limb width; this source is built once
// against each width's core.
#include "address_sanitizer.h"
#include "bin_frac_part.h"
#include "conversion_cases.h"
#include "converter_records.h"
#include "dec_frac_part.h"
#include "dec_word.h"
#include "dec_word_part.h"
#include "dectobin.h"
#include "expect_oracle_line.h"
#include "failing_stream.h"
#include "oracle.h"
#include "read_bit_count.h"
#include "text_stream.h"
#include "write_bin_frac_part.h"

#include <gmpxx.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

// Unsigned, unlike the signed counts in the records, so the position arithmetic below (pos / W,
// pos % W, shift counts) stays in one unsigned type.
constexpr std::uint32_t W = limb_bits;

// What a writer puts on a stream.
template <class Write>
std::string written(Write write)
{
    // open_memstream brings buf and size up to date only on a flush or close, so the string must
    // be built after fclose. The buffer then belongs to the caller and has to be freed here;
    // building from size rather than up to a terminator keeps any zero bytes.
    char *buf = nullptr;
    std::size_t size = 0;
    std::FILE *f = open_memstream(&buf, &size);
    if (f == nullptr)
        std::abort();
    write(f);
    std::fclose(f);
    std::string s(buf, size);
    std::free(buf);
    return s;
}

// Caps the address space of this process a little above what it uses now,
// so that any large allocation fails.
void limit_address_space()
{
    // The first number in statm is the total program size in pages. If it cannot be read, pages
    // stays 0 and the cap is just the 64 MiB of headroom.
    long pages = 0;
    if (std::FILE *f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld", &pages) != 1)
            pages = 0;
        std::fclose(f);
    }
    const rlim_t cap =
        static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (rlim_t{64} << 20);
    // Soft and hard limit are both lowered, so an unprivileged process cannot raise them again.
    // Call this only in a process about to end, such as the child of a death test.
    const rlimit limit{cap, cap};
    setrlimit(RLIMIT_AS, &limit);
}

TEST(ReadDecFracPart, Cases)
{
    // The result is 1 when digits were read, 0 when the first character after white space is no
    // digit, and -1 when the input ends before one. rest is what the reader must leave on the
    // stream. Normalizing drops trailing zeros only: "0012300" becomes "00123", because leading
    // zeros of a fraction carry its value, and "000" becomes empty.
    struct {
        const char *in;
        int result;
        const char *digits;
        const char *normalized;
        const char *rest;
    } const cases[] = {
        {" \n 0012300x", 1, "0012300", "00123", "x"},
        {"x12", 0, "", "", "x12"},
        {"-5", 0, "", "", "-5"},
        {".5", 0, "", "", ".5"},
        {"12.5", 1, "12", "12", ".5"},
        {"7\n8", 1, "7", "7", "\n8"},
        {"000", 1, "000", "", ""},
        {"\t\v\f\r 42 9", 1, "42", "42", " 9"},
        {"", -1, "", "", ""},
        {" \t\n\v\f\r", -1, "", "", ""},
    };
    for (const auto &c : cases) {
        text_stream in(c.in);
        // A record is emptied first, whatever it held.
        dec_frac_part dec{nullptr, 3, 0};
        EXPECT_EQ(read_dec_frac_part(in.get(), &dec), c.result) << c.in;
        EXPECT_EQ(digits_of(dec), c.digits) << c.in;
        EXPECT_EQ(written([&](std::FILE *f) { write_dec_frac_part(f, &dec); }), c.digits) << c.in;
        EXPECT_EQ(in.rest(), c.rest) << c.in;
        // Storage may exist only after a successful read. This is checked before normalizing, and
        // the free below is harmless for the null cases.
        EXPECT_EQ(dec.data == nullptr, c.result != 1) << c.in;
        normalize_dec_frac_part(&dec);
        EXPECT_EQ(digits_of(dec), c.normalized) << c.in;
        std::free(dec.data);
    }
}

TEST(ReadDecFracPart, StorageDoublesFromSixteen)
{
    // Capacity starts at 16 and doubles until the digits fit: 17 digits need one doubling, to 32,
    // and 1000 need six, to 1024. Exactly 16 digits must not trigger a growth.
    const struct {
        std::int32_t len, cap;
    } cases[] = {{1, 16}, {16, 16}, {17, 32}, {40, 64}, {1000, 1024}};
    for (const auto &c : cases) {
        records r;
        std::string digits;
        // The digits cycle through 1 to 9, so a digit lost or misplaced when the storage is moved
        // shows up in the comparison.
        for (std::int32_t i = 0; i < c.len; ++i)
            digits += static_cast<char>('1' + i % 9);
        text_stream in(digits);
        ASSERT_EQ(read_dec_frac_part(in.get(), &r.dec), 1);
        EXPECT_EQ(r.dec.len, c.len);
        EXPECT_EQ(r.dec.cap, c.cap);
        EXPECT_EQ(digits_of(r.dec), digits);
    }
}

TEST(ReserveDecFracPart, DoublesToTheNeedWithinTheMost)
{
    // The capacity doubles from at least 16 until it covers need, and is then cut to most: from 16
    // with need 17 it reaches 32 and is cut to 20, while need 100 gives 32, 64, 128. A capacity
    // that already covers need stays as it is, even above most.
    const struct {
        std::int32_t cap, need, most, next;
    } cases[] = {
        {0, 1, 100, 16},  {0, 16, 16, 16},      {0, 17, 100, 32},      {0, 5, 5, 5},   {16, 16, 100, 16},
        {16, 17, 20, 20}, {16, 100, 1000, 128}, {0, 1000, 1002, 1002}, {32, 3, 3, 32},  // never shrinks
    };
    for (const auto &c : cases) {
        records r;
        // At least one byte is requested because malloc(0) may return null, and memset needs a
        // valid pointer even for a length of zero.
        r.dec.data = static_cast<unsigned char *>(std::malloc(static_cast<std::size_t>(std::max(c.cap, 1))));
        r.dec.cap = c.cap;
        // Bounded by the capacity, so the fill below stays inside the allocation.
        r.dec.len = std::min(c.cap, 3);
        std::memset(r.dec.data, 7, static_cast<std::size_t>(r.dec.len));
        reserve_dec_frac_part(&r.dec, c.need, c.most);
        EXPECT_EQ(r.dec.cap, c.next) << c.cap << ", " << c.need << ", " << c.most;
        EXPECT_EQ(digits_of(r.dec),
                  std::string(static_cast<std::size_t>(r.dec.len), '7'));  // the digits kept
    }
}

TEST(GrowDecFracCap, DoublesUpToTheLargestCount)
{
    // Doubling 2^30 would give 2^31, one more than an int32_t holds, so the step is cut to
    // INT32_MAX. From there 0 reports that no growth is possible.
    const struct {
        std::int32_t cap, next;
    } cases[] = {
        {0, 16},        {16, 32}, {1 << 29, 1 << 30}, {1 << 30, INT32_MAX},  // doubling would overflow
        {INT32_MAX, 0},  // no larger count fits the record
    };
    for (const auto &c : cases)
        EXPECT_EQ(grow_dec_frac_cap(c.cap), c.next) << c.cap;
}

TEST(ReadBitCount, Cases)
{
    // A number out of range is still consumed to its last digit, so "2147483648 1" leaves " 1",
    // but the count is not stored. A sign is consumed even when no digit follows it: "- 5" fails
    // and leaves " 5". Other text, such as "abc", stays on the stream.
    struct {
        const char *in;
        int result;
        std::int32_t count;  // -7 stands for "unchanged"
        const char *rest;
    } const cases[] = {
        {"33 1", 1, 33, " 1"},
        {" \n\t\v\f\r12x", 1, 12, "x"},
        {"+7 5", 1, 7, " 5"},
        {"007", 1, 7, ""},
        {"-1", 1, -1, ""},
        {"0", 1, 0, ""},
        {"4.5", 1, 4, ".5"},
        {"45", 1, 45, ""},
        {"2147483647 1", 1, INT32_MAX, " 1"},
        {"-2147483648", 1, INT32_MIN, ""},
        {"2147483648 1", 0, -7, " 1"},
        {"-2147483649", 0, -7, ""},
        {"4294967297", 0, -7, ""},  // would wrap to 1 in 32 bits
        {"99999999999999999999999999 1", 0, -7, " 1"},
        {"", 0, -7, ""},
        {"   ", 0, -7, ""},
        {"abc", 0, -7, "abc"},
        {"+", 0, -7, ""},
        {"- 5", 0, -7, " 5"},
        {".5", 0, -7, ".5"},
    };
    for (const auto &c : cases) {
        text_stream in(c.in);
        // No successful case yields -7, so finding it afterwards proves that a failed read left
        // the caller's variable alone.
        std::int32_t count = -7;
        EXPECT_EQ(read_bit_count(in.get(), &count), c.result) << c.in;
        EXPECT_EQ(count, c.count) << c.in;
        EXPECT_EQ(in.rest(), c.rest) << c.in;
    }
}

// A failed read ends the count as the end of the input does: the same
// result and count as the text alone gives, in blocks of every size, the
// error flag set exactly where the end would have been met, and no read
// tried after the failed one.
TEST(ReadBitCount, AFailedReadEndsItAsTheEndDoes)
{
    const char *const inputs[] = {"", " \n", "+", "-", "33", "007", "2147483648", "33 1", "12x", "abc"};
    for (const char *in : inputs)
        for (const std::size_t block : {1u, 2u, 3u, 100u}) {
            // The run on the plain text supplies the expected values. "33" runs into the end while
            // looking for another digit, so the failing stream must show an error there; "33 1"
            // stops at the blank and must never reach the failure.
            text_stream ended(in);
            std::int32_t want = -7;
            const int want_result = read_bit_count(ended.get(), &want);
            const bool at_end = std::feof(ended.get()) != 0;
            failing_stream failing(in, block);
            std::int32_t count = -7;
            EXPECT_EQ(read_bit_count(failing.get(), &count), want_result)
                << "\"" << in << "\", block " << block;
            EXPECT_EQ(count, want) << "\"" << in << "\", block " << block;
            EXPECT_EQ(std::ferror(failing.get()) != 0, at_end) << "\"" << in << "\", block " << block;
            // A second failed read would mean the reader asked for more input after stdio had
            // already reported the error.
            EXPECT_EQ(failing.failed_reads(), at_end ? 1 : 0) << "\"" << in << "\", block " << block;
        }
}

TEST(InitBinFracPart, CountsAndZeroesLimbs)
{
    // The limb count is nbits / limb_bits rounded up, so one bit past a full limb takes a second
    // limb. INT32_MAX is prime and thus no multiple of the limb width, which is why the truncated
    // quotient plus one is the right ceiling for it.
    const struct {
        std::int32_t nbits, len;
    } cases[] = {
        {0, 0},
        {1, 1},
        {limb_bits - 1, 1},
        {limb_bits, 1},
        {limb_bits + 1, 2},
        {10000000, (10000000 + limb_bits - 1) / limb_bits},
        {INT32_MAX, INT32_MAX / limb_bits + 1},  // nbits + W - 1 would overflow
    };
    for (const auto &c : cases) {
        records r;
        init_bin_frac_part(&r.bin, c.nbits);
        EXPECT_EQ(r.bin.len, c.len) << c.nbits;
        EXPECT_EQ(r.bin.nbits, c.nbits);
        // Keeps the check from reading the whole of the largest record: with 32-bit limbs
        // INT32_MAX bits take 67108864 limbs, or 256 MiB.
        if (c.len <= 1 << 20) {
            for (std::int32_t i = 0; i < c.len; ++i)
                ASSERT_EQ(r.bin.data[i], limb_t{0}) << c.nbits << " limb " << i;
        }
    }
}

TEST(InitBinFracPartDeathTest, AbortsOnNegativeCount)
{
    bin_frac_part bin{nullptr, 0, 0};
    // The call runs in a child process, so the record here stays empty and there is nothing to
    // free. The abort is expected in release builds too; this test has no skip for them.
    EXPECT_EXIT(init_bin_frac_part(&bin, -1), testing::KilledBySignal(SIGABRT), "");
}

TEST(InitBinFracPartDeathTest, AbortsWhenLimbsCannotBeHad)
{
    if (under_address_sanitizer)
        GTEST_SKIP() << "the address sanitizer reserves more than an address-space limit allows";
    bin_frac_part bin{nullptr, 0, 0};
    // INT32_MAX bits need about 256 MiB whatever the limb width, well over the 64 MiB of headroom.
    // The limit is set inside the statement so that it binds only the child and leaves later tests
    // their memory.
    EXPECT_EXIT(
        {
            limit_address_space();
            init_bin_frac_part(&bin, INT32_MAX);
        },
        testing::KilledBySignal(SIGABRT), "");
}

TEST(BinFracPartBits, SetAndGetEachPosition)
{
    const std::uint32_t nbits = 3 * W;
    for (std::uint32_t pos = 0; pos < nbits; ++pos) {
        // Each position needs a fresh record, because set_bit does not clear and bits from earlier
        // rounds would remain.
        records r;
        init_bin_frac_part(&r.bin, static_cast<std::int32_t>(nbits));
        set_bit(&r.bin, pos, 2);  // even: no bit
        EXPECT_EQ(r.bin.data[pos / W], limb_t{0});
        // Only the lowest bit of the value counts, and -1 is odd. With 32-bit limbs, position 33
        // must set bit 30 of limb 1, giving 0x40000000.
        set_bit(&r.bin, pos, -1);
        // Bit 0 is the top bit of limb 0.
        EXPECT_EQ(r.bin.data[pos / W], static_cast<limb_t>(limb_t{1} << (W - 1 - pos % W))) << pos;
        set_bit(&r.bin, pos, 0);  // never clears
        for (std::uint32_t p = 0; p < nbits; ++p)
            ASSERT_EQ(get_bit(&r.bin, p), p == pos ? 1 : 0) << pos << " " << p;
    }
}

TEST(BinFracPartBits, AddBitMatchesRippleModel)
{
    std::mt19937_64 rng(conversion_seed);
    for (int round = 0; round < 4000; ++round) {
        records r;
        const std::uint32_t len = 1 + static_cast<std::uint32_t>(rng() % 4);
        init_bin_frac_part(&r.bin, static_cast<std::int32_t>(len * W));
        // Mostly all-ones limbs, so that carries run far.
        std::vector<int> model;
        // The model holds one int per bit. Each limb is unpacked from its top bit down, so
        // model[p] lines up with get_bit at position p.
        for (std::uint32_t i = 0; i < len; ++i) {
            const limb_t limb = rng() % 3 ? static_cast<limb_t>(~limb_t{0}) : static_cast<limb_t>(rng());
            r.bin.data[i] = limb;
            for (std::uint32_t b = W; b-- > 0;)
                model.push_back(limb >> b & 1);
        }
        const std::uint32_t pos = static_cast<std::uint32_t>(rng() % (len * W));
        // Values run from -3 to 3, which covers negative odd and even ones; the model takes the
        // lowest bit just as add_bit must.
        const std::int32_t val = static_cast<std::int32_t>(rng() % 7) - 3;

        int carry = val & 1;
        // Starting at pos + 1 and decrementing in the condition makes pos the first bit touched,
        // after which the carry moves toward bit 0. Each bit flips, and the carry goes on only if
        // the bit was 1: adding at position 2 of 0 1 1 gives 1 0 0 with no carry out. A carry
        // still set after bit 0 is the expected return value.
        for (std::uint32_t p = pos + 1; carry && p-- > 0;) {
            carry = model[p];
            model[p] ^= 1;
        }
        ASSERT_EQ(add_bit(&r.bin, pos, val), carry) << "round " << round;
        // Bits after pos are compared as well, so a change below the added bit is caught.
        for (std::uint32_t p = 0; p < len * W; ++p)
            ASSERT_EQ(get_bit(&r.bin, p), model[p]) << "round " << round << " bit " << p;
    }
}

TEST(Mul2p32DecFracPart, MatchesExactProduct)
{
    // Steps beyond the limb width must act as a full limb, which is why k below is the smaller of
    // the two.
    const std::int32_t steps[] = {1, 2, limb_bits - 1, limb_bits, limb_bits + 1, INT32_MAX};
    for (const conversion_case &c : random_conversion_cases(conversion_seed, 400, 200)) {
        for (const std::int32_t a : steps) {
            records r;
            r.load(c.digits);
            // Taken before the call, which shortens the record in place.
            const auto places = static_cast<unsigned long>(r.dec.len);
            const std::int32_t k = a < limb_bits ? a : limb_bits;
            mpz_class d = 0, ten;
            // set_str rejects an empty string. An empty fraction keeps d at 0 over 10^0 = 1, so
            // the expected limb is 0.
            if (!c.digits.empty())
                d.set_str(c.digits, 10);
            mpz_ui_pow_ui(ten.get_mpz_t(), 10, c.digits.size());
            // The whole part of the fraction times 2^k, then moved to the top of the limb. With
            // 32-bit limbs, "75" and a step of 1 give 150 / 100 = 1, so the limb is 0x80000000 and
            // the digits left are "5".
            const mpz_class whole = (d << static_cast<mp_bitcnt_t>(k)) / ten;
            const mpz_class expected = whole << static_cast<mp_bitcnt_t>(limb_bits - k);

            const limb_t got = mul2p32_dec_frac_part(&r.dec, a);
            EXPECT_EQ(mpz_class(static_cast<unsigned long>(got)), expected) << c.digits << " a " << a;
            EXPECT_EQ(digits_of(r.dec), oracle_conversion(c.digits, k).remainder) << c.digits << " a " << a;
            // The digit count never grows and the result stays trimmed.
            EXPECT_LE(static_cast<unsigned long>(r.dec.len), places);
            EXPECT_TRUE(r.dec.len == 0 || r.dec.data[r.dec.len - 1] != 0);
        }
    }
}

TEST(Mul2p32DecFracPart, RecordShorterThanOneWord)
{
    // Hand-made records whose storage holds only their digits: the sweep
    // packs the word elsewhere rather than past the end of the storage.
    for (const std::string digits : {"1", "5", "75", "9999999"}) {
        // The vector owns the digits and the record only borrows them, so it must not be freed or
        // grown through the record. Values are stored as 0 to 9, not as characters.
        std::vector<unsigned char> storage;
        for (const char c : digits)
            storage.push_back(static_cast<unsigned char>(c - '0'));
        dec_frac_part dec{storage.data(), static_cast<std::int32_t>(storage.size()),
                          static_cast<std::int32_t>(storage.size())};
        mpz_class d(digits, 10), ten;
        mpz_ui_pow_ui(ten.get_mpz_t(), 10, digits.size());
        // A full-limb step fills the limb, so no shift to the top is needed here.
        const mpz_class whole = (d << static_cast<mp_bitcnt_t>(limb_bits)) / ten;
        EXPECT_EQ(mpz_class(static_cast<unsigned long>(mul2p32_dec_frac_part(&dec, limb_bits))), whole)
            << digits;
        EXPECT_EQ(digits_of(dec), oracle_conversion(digits, limb_bits).remainder) << digits;
    }
}

TEST(Dectobin, Cases)
{
    // Lines are 32-bit hex words, with unused low bits 0 and a leading "1 " when rounding carries
    // out of the fraction. Rounding is to nearest, ties to even. One tenth at 16 bits is 6553.6,
    // rounded to 6554 = 199a. "625" at 2 bits is 2.5 and goes down to 2, while "375" is 1.5 and
    // goes up to 2, so both print 80000000.
    const struct {
        const char *digits;
        std::int32_t nbits;
        std::string line;
    } cases[] = {
        // A fraction that ends in binary stops after one sweep; the rest is 0.
        {"5", 10000000, zero_line(312500, '8')},
        {"1", 32, "1999999a"},  // the remainder 0.6 rounds up
        {"1", 64, "19999999 9999999a"},
        {"1", 31, "1999999a"},
        {"1", 16, "199a0000"},
        {"1", 15, "199a0000"},
        {"9999999999", 33, "ffffffff 80000000"},
        {"99999999999", 33, "1 00000000 00000000"},  // carries out of every limb
        {"25", 1, "00000000"},                       // tie, last bit 0
        {"75", 1, "1 00000000"},                     // tie, last bit 1
        {"625", 2, "80000000"},
        {"375", 2, "80000000"},
        {"99999", 16, "ffff0000"},
        {"99999", 17, "ffff8000"},
        {"", 40, "00000000 00000000"},
        {"000", 1, "00000000"},
    };
    for (const auto &c : cases) {
        records r;
        r.load(c.digits);
        // No init_bin_frac_part call comes first: dectobin sizes the binary record from nbits
        // itself.
        const int carry = dectobin(&r.bin, &r.dec, c.nbits);
        EXPECT_EQ(line_of(r.bin, carry), c.line) << c.digits << " " << c.nbits;
        EXPECT_EQ(carry, c.line.starts_with("1 ") ? 1 : 0) << c.digits << " " << c.nbits;
    }
}

// Compares line and remainder with the oracle; returns whether they agree.
bool agrees_with_oracle(const conversion_case &c)
{
    records r;
    r.load(c.digits);
    // Must come before both checks, since dectobin works on r.dec in place and leaves the
    // remainder there.
    const int carry = dectobin(&r.bin, &r.dec, c.nbits);
    EXPECT_EQ(digits_of(r.dec), oracle_conversion(c.digits, c.nbits).remainder)
        << "nbits " << c.nbits << ", digits " << c.digits;
    return expect_oracle_line(line_of(r.bin, carry), c.digits, c.nbits);
}

TEST(Dectobin, MatchesOracleOnRandomInputs)
{
    std::printf("seed %llu\n", static_cast<unsigned long long>(conversion_seed));
    int failures = 0;
    for (const conversion_case &c : random_conversion_cases(conversion_seed, 20000, 2000))
        if (!agrees_with_oracle(c) && ++failures == 10)
            FAIL() << "stopping after 10 failures";
}

TEST(Dectobin, MatchesOracleAroundWordAndPassEdges)
{
    // Counts around a limb, a step (two limbs) and one and two passes of
    // steps; digits filling one to a few words of bignum::radix_digits, exactly
    // or with one digit less or more.
    std::mt19937_64 rng(conversion_seed + 2);
    // The number of bits produced by one pass: dec_sweeps steps of one bignum word each.
    const std::int32_t pass = static_cast<std::int32_t>(dec_sweeps) * bignum::word_bits;
    for (const std::int32_t edge : {limb_bits, bignum::word_bits, pass, 2 * pass})
        for (const std::int32_t nbits : {edge - 1, edge, edge + 1})
            for (std::size_t words = 1; words <= dec_sweeps + 2; ++words)
                for (const std::size_t len : {words * bignum::radix_digits - 1, words * bignum::radix_digits,
                                              words * bignum::radix_digits + 1}) {
                    std::string digits;
                    for (std::size_t i = 0; i < len; ++i)
                        digits += static_cast<char>('0' + rng() % 10);
                    // A random last digit could be 0, which adds nothing to the fraction's value
                    // and would miss the length being tested.
                    digits.back() = '3';
                    agrees_with_oracle({digits, nbits});
                    // A run of nines is 10^-len short of 1. Where 2^nbits times that gap is under
                    // one half, rounding must carry through every limb; otherwise the result
                    // starts with a long run of ones.
                    agrees_with_oracle({std::string(len, '9'), nbits});
                }
}

TEST(Dectobin, MatchesOracleOnLargeCounts)
{
    std::mt19937_64 rng(conversion_seed);
    // 10000000 is a multiple of 32 and of 64, so the last two counts end exactly on a word and one
    // bit before it.
    for (const std::int32_t nbits : {100000, 1000000, 9999999, 10000000}) {
        std::string digits;
        for (int i = 0; i < 30; ++i)
            digits += static_cast<char>('0' + rng() % 10);
        agrees_with_oracle({digits, nbits});
        // One tenth never ends in binary, so the conversion cannot stop early and has to produce
        // limbs for the full count.
        agrees_with_oracle({"1", nbits});
    }
}

// The preconditions the headers state are asserted in debug builds (the
// sanitized suite); a release build does not check them.
TEST(PreconditionsDeathTest, AssertedInDebugBuilds)
{
#ifdef NDEBUG
    // GTEST_SKIP returns from the test, which matters here: without assertions the calls below
    // would go ahead with arguments outside their ranges.
    GTEST_SKIP() << "assertions are off in this build";
#endif
    records r;
    // Two limbs make 0 to 2 * limb_bits - 1 the valid positions, so the first two calls below use
    // the first one past the end.
    init_bin_frac_part(&r.bin, 2 * limb_bits);
    // Ends in 0, which breaks the rule that a record handed to the conversion is trimmed.
    unsigned char digits[] = {1, 5, 0};
    dec_frac_part trailing_zero{digits, 3, 3};
    EXPECT_DEATH(get_bit(&r.bin, 2 * limb_bits), "");
    EXPECT_DEATH(add_bit(&r.bin, 2 * limb_bits, 1), "");
    EXPECT_DEATH(set_bit(&r.bin, 3 * limb_bits, 1), "");
    EXPECT_DEATH(dectobin(&r.bin, &trailing_zero, 8), "");
    // Breaks two rules at once, the trailing zero and a step of 0 bits, so the death alone does
    // not tell which one was caught.
    EXPECT_DEATH(mul2p32_dec_frac_part(&trailing_zero, 0), "");
    // A high word equal to the divisor makes the quotient exactly 2 to the power of the word
    // width, one more than a word can hold; the high word has to be below the divisor.
    EXPECT_DEATH(bignum::div_2by1(dec_word_divisor, 0, dec_word_divisor, dec_word_recip), "");
}

}  // namespace
