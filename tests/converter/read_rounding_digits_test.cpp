// read_rounding_digits: the record it keeps and the byte it leaves unread,
// against a model of both, on streams that hand it the input in blocks of
// every size (its scan of the stream's buffer) and byte by byte, unbuffered
// (where every byte comes by getc, the reading of a stream whose buffer it
// cannot see), and through a pipe written in pieces.
#include "converter_records.h"
#include "dec_frac_part.h"
#include "failing_stream.h"
#include "read_rounding_digits.h"
#include "run_program.h"
#include "text_stream.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// What read_rounding_digits gives: its result, the record's digits and
// capacity, and what is left unread.
struct reading {
    int result;
    std::string digits;
    std::int32_t cap;
    std::string rest;
};

bool operator==(const reading &a, const reading &b)
{
    return a.result == b.result && a.digits == b.digits && a.rest == b.rest;
}

std::ostream &operator<<(std::ostream &os, const reading &r)
{
    return os << "{" << r.result << ", \"" << r.digits << "\", \"" << r.rest << "\"}";
}

// The model: after white space, the run of digits and what follows it; the
// record holds the run's first nbits + 1 digits and, when a later one is not
// '0', a digit 1.
reading model_reading(std::string_view in, std::int32_t nbits)
{
    std::size_t p = in.find_first_not_of(" \t\n\v\f\r");
    if (p == std::string_view::npos)
        return {-1, "", 0, ""};
    const std::size_t end = std::min(in.find_first_not_of("0123456789", p), in.size());
    if (end == p)
        return {0, "", 0, std::string(in.substr(p))};
    const auto keep = static_cast<std::size_t>(nbits) + 1;
    const std::string_view run = in.substr(p, end - p);
    std::string digits(run.substr(0, keep));
    if (run.size() > keep && run.find_first_not_of('0', keep) != std::string_view::npos)
        digits += '1';
    return {1, digits, 0, std::string(in.substr(end))};
}

// Reads from stream, then takes the rest of it.
template <class Rest>
reading read_from(std::FILE *stream, std::int32_t nbits, Rest rest)
{
    // A record is emptied first, whatever it held.
    dec_frac_part dec{nullptr, 3, 0};
    reading r{};
    r.result = read_rounding_digits(stream, &dec, nbits);
    r.digits = digits_of(dec);
    r.cap = dec.cap;
    EXPECT_EQ(dec.data == nullptr, r.result != 1);
    std::free(dec.data);
    r.rest = rest();
    return r;
}

reading read_text(std::string_view in, std::int32_t nbits, std::size_t buffer = 0)
{
    text_stream s(in, buffer);
    return read_from(s.get(), nbits, [&] { return s.rest(); });
}

TEST(ReadRoundingDigits, Cases)
{
    const struct {
        const char *in;
        std::int32_t nbits;
        reading want;
    } cases[] = {
        {" \n 0012300x", 10, {1, "0012300", 0, "x"}},  // shorter than nbits + 1: every digit
        {"x12", 3, {0, "", 0, "x12"}},
        {"-5", 3, {0, "", 0, "-5"}},
        {"", 3, {-1, "", 0, ""}},
        {" \t\n\v\f\r", 3, {-1, "", 0, ""}},
        {"000", 3, {1, "000", 0, ""}},
        {"1234", 3, {1, "1234", 0, ""}},
        {"12345", 3, {1, "12341", 0, ""}},
        {"123456789x", 3, {1, "12341", 0, "x"}},
        {"12340000.5", 3, {1, "1234", 0, ".5"}},  // a tail of zeros stands for nothing
        {"1234000010", 3, {1, "12341", 0, ""}},
        {"00001", 3, {1, "00001", 0, ""}},  // the leading zeros are kept: 10^-5, not 0.1
        {"00000", 3, {1, "0000", 0, ""}},
        {"1234\n5", 3, {1, "1234", 0, "\n5"}},
        {"99999999/", 1, {1, "991", 0, "/"}},  // '/' and ':' sit either side of the digits
        {"12:", 1, {1, "12", 0, ":"}},
        {"9", 1, {1, "9", 0, ""}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(read_text(c.in, c.nbits), c.want) << "\"" << c.in << "\", nbits " << c.nbits;
        EXPECT_EQ(model_reading(c.in, c.nbits), c.want) << "the model on \"" << c.in << "\"";
    }
}

// The record grows as read_dec_frac_part's does, but never past nbits + 2
// digits, however long the input.
TEST(ReadRoundingDigits, StorageStopsAtTheDigitsKept)
{
    const struct {
        std::int32_t nbits;
        std::size_t len;
        std::int32_t cap;
    } cases[] = {{3, 4, 5}, {3, 1000, 5}, {20, 10, 16}, {20, 21, 22}, {100, 100, 102}, {1000, 1 << 20, 1002}};
    for (const auto &c : cases)
        EXPECT_EQ(read_text(std::string(c.len, '7'), c.nbits).cap, c.cap) << c.nbits << ", " << c.len;
}

// Buffer sizes around the scan's chunk of 64 bytes and a few small ones,
// so that a block ends at every place that matters: in the digits kept, at
// the last of them, in the tail, right before and after the non-digit.
const std::size_t buffers[] = {
    text_stream::buffer_none, 1, 2, 3, 5, 7, 16, 63, 64, 65, 100, 127, 128, 129, 0};

TEST(ReadRoundingDigits, EveryBlockSizeAgreesWithTheModel)
{
    std::mt19937_64 rng(20260119);
    const char *const ends[] = {"", "x", "\n12", ".5", "/", ":", "\xff", " 9"};
    const std::size_t lengths[] = {1, 2, 3, 5, 62, 63, 64, 65, 66, 127, 128, 129, 200, 300};
    int cases = 0;
    for (const std::size_t len : lengths)
        for (const std::int32_t nbits : {1, 2, 3, 30, 62, 63, 64, 100, 128, 400})
            for (const char *end : ends) {
                // Random digits; then zeros after the digits kept, with one
                // nonzero digit or none; then all nines.
                std::string digits;
                for (std::size_t i = 0; i < len; ++i)
                    digits += static_cast<char>('0' + rng() % 10);
                const auto keep = static_cast<std::size_t>(nbits) + 1;
                std::string zeros = digits;
                for (std::size_t i = keep; i < zeros.size(); ++i)
                    zeros[i] = '0';
                std::string one = zeros;
                if (one.size() > keep)
                    one[keep + rng() % (one.size() - keep)] = '3';
                for (const std::string &d : {digits, zeros, one, std::string(len, '9')}) {
                    const std::string in = " " + d + end;
                    const reading want = model_reading(in, nbits);
                    for (const std::size_t buffer : buffers)
                        ASSERT_EQ(read_text(in, nbits, buffer), want)
                            << "nbits " << nbits << ", buffer " << buffer << ", input \"" << in << "\"";
                    ++cases;
                }
            }
    std::printf("%d inputs, each at %zu buffer sizes\n", cases, std::size(buffers));
}

// A failed read ends the run as the end of the input does: the same result
// and digits as the text alone gives, in blocks around the scan's chunk and
// the digits kept, the error flag set exactly where the end would have been
// met, and no read tried after the failed one.
TEST(ReadRoundingDigits, AFailedReadEndsItAsTheEndDoes)
{
    std::mt19937_64 rng(20260120);
    std::string digits;
    for (int i = 0; i < 300; ++i)
        digits += static_cast<char>('0' + rng() % 10);
    const std::string inputs[] = {"",
                                  " \t\n",
                                  "x12",
                                  " \n 0012300",
                                  "1234",
                                  "1234000010",
                                  "1234\n5",
                                  digits,
                                  " " + digits,
                                  digits + "x",
                                  digits.substr(0, 100) + std::string(200, '0')};
    const std::size_t blocks[] = {1, 2, 3, 63, 64, 65, 127, 128, 129, 1000};
    const auto none = [] { return std::string(); };
    for (const std::string &in : inputs)
        for (const std::int32_t nbits : {3, 30, 400})
            for (const std::size_t block : blocks) {
                text_stream ended(in);
                const reading want = read_from(ended.get(), nbits, none);
                const bool at_end = std::feof(ended.get()) != 0;
                failing_stream failing(in, block);
                const std::string where =
                    shown(in) + ", nbits " + std::to_string(nbits) + ", block " + std::to_string(block);
                EXPECT_EQ(read_from(failing.get(), nbits, none), want) << where;
                EXPECT_EQ(std::ferror(failing.get()) != 0, at_end) << where;
                EXPECT_EQ(failing.failed_reads(), at_end ? 1 : 0) << where;
            }
}

// A pipe written in pieces, with a pause after each, so that the reads
// return the pieces as they come: the digits split across reads, a read
// that ends right before the non-digit, and one that begins with it.
TEST(ReadRoundingDigits, PipeWrittenInPieces)
{
    const std::string digits = std::string(70, '4') + std::string(100, '0') + "2" + std::string(30, '0');
    const std::string in = "\n" + digits + "x tail";
    const std::vector<std::size_t> cuts[] = {
        {1, 2, 3, 40, 64, 65, 66, 70, 71, 72, 150, 171, 172, 201,
         202},  // around kept, zero and nonzero digits
        {201},  // the non-digit opens the second read
        {202},  // and closes the first
        {1},
    };
    for (const std::int32_t nbits : {1, 63, 64, 69, 70, 200})
        for (const std::vector<std::size_t> &cut : cuts) {
            int fds[2];
            ASSERT_EQ(pipe(fds), 0);
            std::thread writer([&] {
                std::size_t from = 0;
                for (std::size_t to : cut) {
                    if (write(fds[1], in.data() + from, to - from) != static_cast<ssize_t>(to - from))
                        std::abort();
                    from = to;
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                }
                if (write(fds[1], in.data() + from, in.size() - from) !=
                    static_cast<ssize_t>(in.size() - from))
                    std::abort();
                close(fds[1]);
            });
            std::FILE *stream = fdopen(fds[0], "r");
            ASSERT_NE(stream, nullptr);
            const reading got = read_from(stream, nbits, [&] {
                std::string s;
                for (int c; (c = std::getc(stream)) != EOF;)
                    s += static_cast<char>(c);
                return s;
            });
            writer.join();
            std::fclose(stream);
            EXPECT_EQ(got, model_reading(in, nbits)) << "nbits " << nbits << ", first cut " << cut[0];
        }
}

}  // namespace
