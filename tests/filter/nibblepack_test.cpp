// The nibblepack program end to end, through pipes on its standard input
// and output.
#include "filter_reference.h"
#include "run_program.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const std::string program = NIBBLEPACK_PATH;

struct filter_case {
    const char *name;
    std::string in;
    std::string out;
};

const filter_case cases[] = {
    {"map picture", "@ ################\n@ ##.....#########\n@ ##.....########.\n", "ffff\nc1ff\nc1fe\n"},
    {"every digit value", "@ .......#..#...##.#...#.#.##..####...#..##.#.#.####..##.####.####\n",
     "0123456789abcdef\n"},
    // Two cells are left over; the newline goes out before they complete.
    {"digit across a line end", "@ ######\n@ ##....\n", "f\nf0\n"},
    {"digit across several lines", "#\n\n.\n#\n.", "\n\n\n\na"},
    {"incomplete digit at end dropped", "@ #####.#", "f"},
    {"two cells without newline", "##", ""},
    {"empty input", "", ""},
    {"line without cells", "@ \n", "\n"},
    {"blank lines", "\n\n\n", "\n\n\n"},
    {"no newline added", "@ ####", "f"},
    {"carriage return and NUL skipped", std::string("@ ##\r\0##\r\n", 10), "f\n"},
    {"high bytes skipped", "\x80#\xff#\xa3.\xc2#\n", "d\n"},
    {"letters, digits and blanks skipped", "f 0 F\t#a#1.Z#\v\f", "d"},
};

TEST(Nibblepack, Cases)
{
    for (const filter_case &c : cases) {
        const run_result r = run_piped({program}, c.in);
        EXPECT_EQ(r.out, c.out) << c.name;
        EXPECT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0) << c.name << ": status " << r.status;
    }
}

TEST(Nibblepack, ArgumentsIgnored)
{
    const run_result r = run_piped({program, "--help", "x"}, "@ #.#.\n");
    EXPECT_EQ(r.out, "a\n");
    EXPECT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0);
}

// Streams of every byte value, and streams of several MiB (one of bytes of
// every value, one of picture rows) that cross the program's read blocks
// many times, each with a digit split at some block boundaries.
TEST(Nibblepack, RandomStreamsMatchModel)
{
    std::mt19937_64 rng(7310);
    std::uniform_int_distribution<std::size_t> small_len(0, 5000);
    for (int round = 0; round < 20; ++round) {
        const std::string in = random_stream(rng, small_len(rng));
        const run_result r = run_piped({program}, in);
        ASSERT_EQ(r.out, reference_filter(in)) << "round " << round;
        ASSERT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0);
    }
    for (const std::size_t len : {std::size_t{3} << 20, (std::size_t{7} << 20) + 3}) {
        const std::string in = len % 2 == 0 ? random_stream(rng, len) : random_picture(rng, len);
        const run_result r = run_piped({program}, in);
        ASSERT_TRUE(r.out == reference_filter(in)) << "stream of " << len << " bytes";
        ASSERT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0);
    }
}

int run_on_files(const char *in_path, const char *out_path)
{
    const int in_fd = open(in_path, O_RDONLY | O_CLOEXEC);
    const int out_fd = open(out_path, O_WRONLY | O_CLOEXEC);
    EXPECT_GE(in_fd, 0) << in_path;
    EXPECT_GE(out_fd, 0) << out_path;
    const pid_t pid = spawn_program({program}, in_fd, out_fd);
    close(in_fd);
    close(out_fd);
    return pid < 0 ? -1 : wait_program(pid);
}

// A failed write must show in the status, whether the output is a few bytes
// or many blocks.
TEST(Nibblepack, WriteErrorExitsOne)
{
    std::mt19937_64 rng(11);
    for (const std::string &in : {std::string("@ ####\n"), random_stream(rng, 1 << 20)}) {
        char path[] = "/tmp/nibblepack_in_XXXXXX";
        const int fd = mkstemp(path);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(write(fd, in.data(), in.size()), static_cast<ssize_t>(in.size()));
        close(fd);
        const int status = run_on_files(path, "/dev/full");
        unlink(path);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1)
            << in.size() << " bytes in, status " << status;
    }
}

// A reader that has gone ends the filter by SIGPIPE, so that
// `nibblepack | head` ends quietly; where SIGPIPE is ignored the write
// fails, and that is status 1.
TEST(Nibblepack, ClosedOutputPipeEndsBySigpipe)
{
    const int status = run_to_closed_pipe({program}, "@ ####\n");
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE) << "status " << status;
    const int ignored =
        run_to_closed_pipe({"/bin/sh", "-c", "trap '' PIPE; exec \"$0\"", program}, "@ ####\n");
    EXPECT_TRUE(WIFEXITED(ignored) && WEXITSTATUS(ignored) == 1)
        << "with SIGPIPE ignored: status " << ignored;
}

// Nothing to write means nothing can fail: an input without a single
// complete digit or newline still exits 0 on a full device.
TEST(Nibblepack, NoOutputOnFullDeviceExitsZero)
{
    const int status = run_on_files("/dev/null", "/dev/full");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

// Reading a directory fails with EISDIR; the output would be cut short, so
// that is no success either.
TEST(Nibblepack, ReadErrorExitsOne)
{
    const int status = run_on_files("/", "/dev/null");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "status " << status;
}

}  // namespace
