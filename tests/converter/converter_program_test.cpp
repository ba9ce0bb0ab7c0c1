// radixwide and radixnarrow end to end: the count and digits on standard
// input, the line on standard output, both programs for every case.
#include "address_sanitizer.h"
#include "conversion_cases.h"
#include "oracle.h"
#include "run_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <random>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

const std::string programs[] = {RADIXWIDE_PATH, RADIXNARROW_PATH};

bool exited_with(int status, int code)
{
    return WIFEXITED(status) && WEXITSTATUS(status) == code;
}

bool aborted(int status)
{
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT;
}

// Runs every program on input and expects the line and status 0.
void expect_line(const std::string &input, const std::string &line)
{
    for (const std::string &program : programs) {
        const run_result r = run_piped({program}, input);
        EXPECT_EQ(r.out, line + "\n") << program << " on " << shown(input);
        EXPECT_TRUE(exited_with(r.status, 0)) << program << " on " << shown(input) << ": status " << r.status;
    }
}

TEST(Converter, Lines)
{
    const struct {
        const char *input;
        std::string line;
    } cases[] = {
        {"4 5", "80000000"},
        {"1 75", "1 00000000"},  // tie, last bit 1: up and out
        {"1 25", "00000000"},    // tie, last bit 0: stays
        {"2 375", "80000000"},
        {"3 1", "20000000"},
        {"32 1", "1999999a"},
        {"33 1", "19999999 80000000"},
        {"48 1", "19999999 999a0000"},
        {"3 9999", "1 00000000"},
        {"40", "00000000 00000000"},
        {"7 12.5", "1e000000"},  // the digits stop at the point
        {"16 99999", "ffff0000"},
        {"17 99999", "ffff8000"},
        {"33 9999999999", "ffffffff 80000000"},
        {"33 99999999999", "1 00000000 00000000"},
        {"5 50", "80000000"},
        {"5 5", "80000000"},
        {"32 000", "00000000"},
        {"32", "00000000"},
        {"4.5", "00000000"},  // the count 4, then no digits
        {"45", "00000000 00000000"},
        {"+7 5", "80000000"},
        {"007 5", "80000000"},
        {" \n\t33\n\n1\n", "19999999 80000000"},
        {"33 1x999", "19999999 80000000"},
        {"33 -1", "00000000 00000000"},
        {"1 5", "80000000"},
        {"10000000 5", zero_line(312500, '8')},
        {"10000000", zero_line(312500)},
    };
    for (const auto &c : cases)
        expect_line(c.input, c.line);
}

TEST(Converter, BadCountsAbortWithNothingWritten)
{
    const char *const inputs[] = {
        "10000001 5",
        "0 5",
        "-1 5",
        "4294967297 5",
        "2147483648 5",
        "-2147483648 5",
        "99999999999999999999 5",
        "",
        "   \n",
        "abc",
        ".5",
        "+ 5",
        "- 5",
        "-",
    };
    for (const char *input : inputs)
        for (const std::string &program : programs) {
            const run_result r = run_piped({program}, input);
            EXPECT_TRUE(aborted(r.status)) << program << " on \"" << input << "\": status " << r.status;
            EXPECT_EQ(r.out, "") << program << " on \"" << input << "\"";
        }
}

// The program runs with standard output on /dev/full; what is collected is
// its standard error.
TEST(Converter, UnwritableOutputExitsOneSilently)
{
    for (const char *input : {"33 1", "10000000 1"})
        for (const std::string &program : programs) {
            const run_result r = run_piped({"/bin/sh", "-c", "exec \"$0\" 2>&1 >/dev/full", program}, input);
            EXPECT_TRUE(exited_with(r.status, 1)) << program << " on " << input << ": status " << r.status;
            EXPECT_EQ(r.out, "") << program << " on " << input;
        }
}

// A reader that has gone ends the program by SIGPIPE, as any Unix tool, so
// that `radixwide | head` ends quietly; where SIGPIPE is ignored the write
// fails, and that is status 1.
TEST(Converter, ClosedOutputPipeEndsBySigpipe)
{
    for (const std::string &program : programs) {
        const int status = run_to_closed_pipe({program}, "33 1");
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE) << program << ": status " << status;
        const int ignored =
            run_to_closed_pipe({"/bin/sh", "-c", "trap '' PIPE; exec \"$0\"", program}, "33 1");
        EXPECT_TRUE(exited_with(ignored, 1)) << program << " with SIGPIPE ignored: status " << ignored;
    }
}

// Standard input that gives a text and then fails: fd for the child, and
// peer, held open until the child has run (or -1).
struct failing_input {
    int fd;
    int peer;
};

// A pipe set non-blocking whose writer stays: past the text a read fails
// with EAGAIN, where a blocking one would wait.
failing_input pipe_left_open(std::string_view text)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return {-1, -1};
    }
    EXPECT_EQ(write(fds[1], text.data(), text.size()), static_cast<ssize_t>(text.size()))
        << "the pipe is full";
    return {fds[0], fds[1]};
}

// A socket whose peer has closed with bytes of its own unread: past the
// text a read fails with ECONNRESET (once; the next would be the end).
failing_input socket_reset(std::string_view text)
{
    int fds[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) {
        ADD_FAILURE() << "socketpair: " << std::strerror(errno);
        return {-1, -1};
    }
    EXPECT_EQ(send(fds[1], text.data(), text.size(), MSG_DONTWAIT), static_cast<ssize_t>(text.size()))
        << "the socket is full";
    EXPECT_EQ(send(fds[0], "x", 1, MSG_DONTWAIT), 1);
    close(fds[1]);
    return {fds[0], -1};
}

run_result run_on_failing(const std::string &program, failing_input (*make)(std::string_view),
                          std::string_view text)
{
    const failing_input in = make(text);
    if (in.fd < 0)
        return {"", -1};
    const run_result r = run_on_input({program}, in.fd);
    close(in.fd);
    if (in.peer >= 0)
        close(in.peer);
    return r;
}

// A failed read is no end of the input: what was read before it is not the
// input, so the program writes nothing and exits 1, wherever it fails: in
// the count, after it, in the digits' white space, in the digits kept, in
// those only scanned, and at the refill of a full buffer (64 KiB, the
// programs' own). Where the input ends before the failure, the line comes.
TEST(Converter, AFailedReadExitsOneSilently)
{
    const std::size_t full = 1 << 16;
    const std::string cut[] = {"",
                               " \n",
                               "+",
                               "3",
                               "33",
                               "0",
                               "10000001",
                               "33 ",
                               "33 \n",
                               "33 1",
                               "33 12345678901234567",
                               "33 " + std::string(full - 3, '7'),
                               "10000000 " + std::string(full - 9, '1')};
    const struct {
        const char *how;
        failing_input (*make)(std::string_view);
    } ways[] = {{"EAGAIN", pipe_left_open}, {"ECONNRESET", socket_reset}};
    for (const auto &way : ways)
        for (const std::string &program : programs) {
            for (const std::string &text : cut) {
                const run_result r = run_on_failing(program, way.make, text);
                EXPECT_TRUE(exited_with(r.status, 1))
                    << program << ", " << way.how << " after " << shown(text) << ": status " << r.status;
                EXPECT_EQ(r.out, "") << program << ", " << way.how << " after " << shown(text);
            }
            for (const char *text : {"33 1x", "33 1\n"}) {
                const run_result r = run_on_failing(program, way.make, text);
                EXPECT_EQ(r.out, "19999999 80000000\n")
                    << program << ", " << way.how << " after " << shown(text);
                EXPECT_TRUE(exited_with(r.status, 0))
                    << program << ", " << way.how << " after " << shown(text) << ": status " << r.status;
            }
        }
    // A directory for standard input: its first read fails with EISDIR.
    for (const std::string &program : programs) {
        const int dir = open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(dir, 0) << std::strerror(errno);
        const run_result r = run_on_input({program}, dir);
        close(dir);
        EXPECT_TRUE(exited_with(r.status, 1)) << program << " reading a directory: status " << r.status;
        EXPECT_EQ(r.out, "") << program << " reading a directory";
    }
}

TEST(Converter, TensOfMegabytesOfDigits)
{
    // 0.111...1 is 1/9 less 1/(9 * 10^L); 2^64 / 9 = 1c71c71c71c71c71.c7...
    // rounds up, and the tiny difference changes no bit.
    expect_line("64 " + std::string(16 << 20, '1'), "1c71c71c 71c71c72");
}

// Past the digits that can change the rounding, the digits are only
// scanned: 40 MiB of them need no more storage than 34.
TEST(Converter, LongDigitsNeedNoStorage)
{
    if (under_address_sanitizer)
        GTEST_SKIP() << "the address sanitizer reserves more than an address-space limit allows";
    // 0.777...7 is 7/9 less 7/(9 * 10^L); 2^33 * 7/9 is 6681630947.55...,
    // so the 40 MiB of digits round as the first hundred do.
    const std::string input = "33 " + std::string(40 << 20, '7');
    const std::string line = oracle_conversion(std::string(100, '7'), 33).line;
    for (const std::string &program : programs) {
        const run_result r = run_piped({"/bin/sh", "-c", "ulimit -v 65536 && exec \"$0\"", program}, input);
        EXPECT_EQ(r.out, line + "\n") << program;
        EXPECT_TRUE(exited_with(r.status, 0)) << program << ": status " << r.status;
    }
}

TEST(Converter, DigitsBeyondTheStorageAbortWithNothingWritten)
{
    if (under_address_sanitizer)
        GTEST_SKIP() << "the address sanitizer reserves more than an address-space limit allows";
    // Under 8 MiB of address space the 10^7 + 1 digits a count of 10^7
    // keeps cannot be stored.
    const std::string input = "10000000 " + std::string(12 << 20, '7');
    for (const std::string &program : programs) {
        const run_result r = run_piped({"/bin/sh", "-c", "ulimit -v 8192 && exec \"$0\"", program}, input);
        EXPECT_TRUE(aborted(r.status)) << program << ": status " << r.status;
        EXPECT_EQ(r.out, "") << program;
    }
}

// Each program under a 64 KiB stack and an empty environment, on the largest
// shapes of each route: a long head on the binary route at the largest count,
// an undecided head whose digits all take it, the sweep at both widths (99
// digits, the longest line) and the head by the sweep at the wide one only.
TEST(Converter, MatchesOracleOnASmallStack)
{
    // Sanitized builds run about ten times slower: there the inputs shrink.
    const std::int32_t scale = under_address_sanitizer ? 10 : 1;
    const std::int32_t n7 = 10000000 / scale;
    const std::int32_t n6 = 1000000 / scale;
    std::mt19937_64 rng(conversion_seed + 40);
    const conversion_case cases[] = {
        {random_digits(rng, static_cast<std::size_t>(n7) * 2 / 5), n7},
        {midpoint_digits(rng, n6, static_cast<std::int64_t>(n6) * 30103 / 100000 + 20, 0) + "07", n6},
        {random_digits(rng, 99), 10000000},
        {random_digits(rng, 100000), 3000},
    };
    for (const conversion_case &c : cases) {
        const std::string input = std::to_string(c.nbits) + " " + c.digits;
        const std::string line = oracle_conversion(c.digits, c.nbits).line + "\n";
        for (const std::string &program : programs) {
            const run_result r =
                run_piped({"/bin/sh", "-c", "ulimit -s 64 && exec env -i \"$0\"", program}, input);
            EXPECT_EQ(r.out, line) << program << " on " << shown(input);
            EXPECT_TRUE(exited_with(r.status, 0))
                << program << " on " << shown(input) << ": status " << r.status;
        }
    }
}

// Writes all of text to fd, which blocks; returns whether it went.
bool write_all(int fd, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t w = write(fd, text.data(), text.size());
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return false;
        text.remove_prefix(static_cast<std::size_t>(w));
    }
    return true;
}

// Reads from fd up to a newline, or what came when nothing more comes for
// a minute (a program that waits for input it should not need).
std::string read_line_within_a_minute(int fd)
{
    std::string line;
    while (line.empty() || line.back() != '\n') {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 60000) <= 0)
            break;
        char c;
        if (read(fd, &c, 1) != 1)
            break;
        line += c;
    }
    return line;
}

// Writes input to the child in pieces, cut before each of cuts (ascending),
// with a pause after each, so that the child's reads end at the cuts. The
// pieces up to stop, the first byte the child need not read, must all be
// taken; past it the child may have gone, and the rest is written as far
// as the pipe takes it.
void write_in_pieces(const piped_program &child, std::string_view input, const std::vector<std::size_t> &cuts,
                     std::size_t stop)
{
    std::size_t from = 0;
    for (const std::size_t cut : cuts) {
        const std::size_t to = std::clamp(cut, from, stop);
        EXPECT_TRUE(write_all(child.in, input.substr(from, to - from)))
            << "the child stopped reading at " << from;
        from = to;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    write_all(child.in, input.substr(from));
}

// The input is written in pieces, the last of which holds the non-digit
// that ends the digits, and the pipe is left open after it: the line must
// come all the same, as nothing after that non-digit may be waited for.
TEST(Converter, AnswersBeforeTheInputEnds)
{
    std::mt19937_64 rng(conversion_seed + 43);
    const std::string point = midpoint_digits(rng, 100, 101, 0);
    const std::string far = std::string(200000, '0') + "2";
    const struct {
        std::int32_t nbits;
        std::string input;
        std::vector<std::size_t> cuts;
        std::string digits;  // what the line is the conversion of
    } cases[] = {
        {33, "33 1x", {}, "1"},
        {33, "33 1\n", {}, "1"},
        {33, "33 123\nmore", {2, 4, 5}, "123"},
        {100, "100 " + point + "\n", {105}, point},
        {100, "100 " + point + "000000000 9", {109, 112}, point},
        {100, "100 " + point + "0000001" + "0\n45", {105, 109, 112, 113}, point + "1"},
        {100, "100 " + point + far + "\n", {105 + far.size()}, point + "1"},
    };
    for (const auto &c : cases) {
        const std::string want = oracle_conversion(c.digits, c.nbits).line + "\n";
        for (const std::string &program : programs) {
            const piped_program child = start_piped({program});
            ASSERT_GE(child.pid, 0);
            write_in_pieces(child, c.input, c.cuts, c.input.size());
            EXPECT_EQ(read_line_within_a_minute(child.out), want)
                << program << " on " << shown(c.input) << ", its input still open";
            close(child.in);
            EXPECT_EQ(read_all(child.out), "") << program;
            close(child.out);
            const int status = wait_program(child.pid);
            EXPECT_TRUE(exited_with(status, 0)) << program << ": status " << status;
        }
    }
}

// Digits split across reads: the input written in pieces, so that the
// program's reads end in the digits kept, at the last of them, in the tail
// and right before the non-digit, and at the end of a full buffer (64 KiB,
// the pipe's own size).
TEST(Converter, DigitsSplitAcrossReads)
{
    std::mt19937_64 rng(conversion_seed + 44);
    const std::int32_t nbits = 200;
    const std::string point = midpoint_digits(rng, nbits, nbits + 1, 0);
    const std::string prefix = "200 ";
    const std::size_t kept = prefix.size() + point.size();
    for (const std::string &tail : {std::string(), std::string(70000, '0'), std::string(70000, '0') + "3"}) {
        const std::string digits = point + tail;
        const std::string input = prefix + digits + "x55";
        const std::size_t stop = input.size() - 3;  // the x
        const std::string want = oracle_conversion(digits, nbits).line + "\n";
        const std::vector<std::size_t> cuts[] = {
            {1, 4, 5, 60, kept - 1, kept, kept + 1, stop - 1, stop},
            {1 << 16},
            {(1 << 16) - 1, 1 << 16, (1 << 16) + 1},
        };
        for (const std::vector<std::size_t> &cut : cuts)
            for (const std::string &program : programs) {
                const piped_program child = start_piped({program});
                ASSERT_GE(child.pid, 0);
                write_in_pieces(child, input, cut, stop);
                close(child.in);
                EXPECT_EQ(read_all(child.out), want)
                    << program << ", " << digits.size() << " digits, first cut " << cut[0];
                close(child.out);
                const int status = wait_program(child.pid);
                EXPECT_TRUE(exited_with(status, 0)) << program << ": status " << status;
            }
    }
}

// More digits than a signed 32-bit count holds, from a generator through a
// pipe: the point's tie is broken by a digit 7 at place 2^31 + 10.
TEST(Converter, MoreDigitsThanTheRecordCounts)
{
    if (under_address_sanitizer)
        GTEST_SKIP() << "2^31 digits through each sanitized program take minutes";
    std::mt19937_64 rng(conversion_seed + 45);
    const std::int32_t nbits = 64;
    // A point whose tie rounds down, so that the digit far out shows.
    std::string point;
    std::string above;
    do {
        point = midpoint_digits(rng, nbits, nbits + 1, 0);
        above = oracle_conversion(point + "7", nbits).line;
    } while (oracle_conversion(point, nbits).line == above);
    const std::uint64_t zeros = (std::uint64_t{1} << 31) + 9 - point.size();
    const std::string block(1 << 20, '0');
    for (const std::string &program : programs) {
        const piped_program child = start_piped({program});
        ASSERT_GE(child.pid, 0);
        bool written = write_all(child.in, "64 " + point);
        for (std::uint64_t left = zeros; written && left > 0;
             left -= std::min<std::uint64_t>(left, block.size()))
            written = write_all(
                child.in, std::string_view(block).substr(0, std::min<std::uint64_t>(left, block.size())));
        written = written && write_all(child.in, "7\n");
        close(child.in);
        EXPECT_TRUE(written) << program << " stopped reading";
        EXPECT_EQ(read_all(child.out), above + "\n") << program;
        close(child.out);
        const int status = wait_program(child.pid);
        EXPECT_TRUE(exited_with(status, 0)) << program << ": status " << status;
    }
}

// The random inputs run in shards, so that the test runner spreads them
// over its jobs; every shard takes its slice of the one seeded list.
constexpr int random_inputs = 2000;
constexpr int shards = 8;

class ConverterRandom : public testing::TestWithParam<int> {};

TEST_P(ConverterRandom, MatchesOracle)
{
    static const std::vector<conversion_case> cases =
        random_conversion_cases(conversion_seed + 1, random_inputs, 5000);
    const int begin = GetParam() * random_inputs / shards;
    const int end = (GetParam() + 1) * random_inputs / shards;
    std::printf("seed %llu, inputs %d to %d of %d\n", static_cast<unsigned long long>(conversion_seed + 1),
                begin, end - 1, random_inputs);
    for (int i = begin; i < end; ++i) {
        const conversion_case &c = cases[static_cast<std::size_t>(i)];
        expect_line(std::to_string(c.nbits) + " " + c.digits, oracle_conversion(c.digits, c.nbits).line);
        if (HasFailure())
            FAIL() << "stopped at input " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Shards, ConverterRandom, testing::Range(0, shards));

TEST(Converter, MatchesOracleOnLargeCountsAndLongDigits)
{
    const std::string pi = "14159265358979323846264338327950288419716939937510";
    const conversion_case cases[] = {
        {pi, 10000000},
        {pi, 9999999},
        {pi + pi + pi, 1000001},
        {std::string(1 << 20, '3') + "4", 65},
        {std::string(300000, '0') + "1", 1000},
        // Many words and many passes of the sweep, both past their edges.
        {pi.substr(0, 38) + std::string(1001, '7'), 100001},
        {std::string(19 * 9 * 4 + 1, '9'), 4097},
    };
    for (const conversion_case &c : cases)
        expect_line(std::to_string(c.nbits) + " " + c.digits, oracle_conversion(c.digits, c.nbits).line);
}

// Inputs for the routes that only large counts or many digits take: the
// digits as one binary integer, the first digits alone deciding, and heads
// made to land near one half, so that all digits are converted again, by
// the sweep (20 bits), by either route depending on the width (2000 bits),
// and by the binary route (10^5 bits).
TEST(Converter, MatchesOracleOnTheFastRoutes)
{
    std::mt19937_64 rng(conversion_seed + 30);
    // The digits past which the tail cannot move the rounding unless the
    // remainder is within 10^-19 of one half.
    auto head = [](std::int32_t nbits) { return static_cast<std::int64_t>(nbits) * 30103 / 100000 + 20; };
    const std::string tail = std::string(1000, '0') + "7";
    const conversion_case cases[] = {
        {random_digits(rng, 100000), 1000000},
        {random_digits(rng, 300000), 300000},
        {std::string(1000000, '9'), 1000001},
        {midpoint_digits(rng, 20, head(20), 0) + tail, 20},
        {midpoint_digits(rng, 20, head(20), 0) + "1", 20},
        {midpoint_digits(rng, 2000, head(2000), 0) + tail, 2000},
        {midpoint_digits(rng, 2000, head(2000), 1) + tail, 2000},
        {midpoint_digits(rng, 100000, head(100000), 0) + tail, 100000},
        {midpoint_digits(rng, 100000, head(100000), -1) + "01", 100000},
    };
    for (const conversion_case &c : cases)
        expect_line(std::to_string(c.nbits) + " " + c.digits, oracle_conversion(c.digits, c.nbits).line);
}

}  // namespace
