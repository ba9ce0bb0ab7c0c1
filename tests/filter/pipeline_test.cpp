// A map printed by roomgrid, piped through nibblepack, gives one line per
// map row holding exactly that row's digits in the map's hex file.
#include "read_file.h"
#include "run_program.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <fcntl.h>
#include <iterator>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const std::string nibblepack = NIBBLEPACK_PATH;
const std::string printer = PRINT_RANDOM_MAP_PATH;

bool exited_zero(int status)
{
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The hex file's digits cut into rows of 2 * width / 8, one output line
// each. Its spaces and line breaks are counted over the whole file, not per
// row, so they are dropped rather than matched.
std::string expected_lines(const std::string &hex_file, std::int32_t width, std::int32_t height)
{
    std::string digits;
    for (const char c : hex_file) {
        if (c != ' ' && c != '\n')
            digits += c;
        EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(c)) || c == ' ' || c == '\n')
            << "byte " << static_cast<int>(c) << " in the hex file";
    }
    const auto row_len = static_cast<std::size_t>(width / 8 * 2);
    EXPECT_EQ(digits.size(), row_len * static_cast<std::size_t>(height));
    std::string lines;
    for (std::size_t pos = 0; pos < digits.size(); pos += row_len)
        lines += digits.substr(pos, row_len) + '\n';
    // A map without bytes has no digits to cut, but still one line per row.
    if (row_len == 0)
        lines.assign(static_cast<std::size_t>(height), '\n');
    return lines;
}

void check_pipeline(std::uint32_t seed, std::int32_t width, std::int32_t height)
{
    SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::to_string(width) + " by " +
                 std::to_string(height));
    char hex_path[] = "/tmp/nibblepack_map_XXXXXX";
    const int hex_fd = mkstemp(hex_path);
    ASSERT_GE(hex_fd, 0);
    close(hex_fd);

    // printer | nibblepack, the output collected from a second pipe.
    int picture[2], packed[2];
    ASSERT_EQ(pipe2(picture, O_CLOEXEC), 0);
    ASSERT_EQ(pipe2(packed, O_CLOEXEC), 0);
    const int null_fd = open("/dev/null", O_RDONLY | O_CLOEXEC);
    const pid_t print_pid = spawn_program(
        {printer, std::to_string(seed), std::to_string(width), std::to_string(height), hex_path}, null_fd,
        picture[1]);
    const pid_t pack_pid = spawn_program({nibblepack}, picture[0], packed[1]);
    close(null_fd);
    close(picture[0]);
    close(picture[1]);
    close(packed[1]);
    const std::string out = read_all(packed[0]);
    close(packed[0]);
    const int print_status = print_pid < 0 ? -1 : wait_program(print_pid);
    const int pack_status = pack_pid < 0 ? -1 : wait_program(pack_pid);

    const std::string hex_file = read_file(hex_path);
    unlink(hex_path);

    EXPECT_TRUE(exited_zero(print_status)) << "printer status " << print_status;
    EXPECT_TRUE(exited_zero(pack_status)) << "nibblepack status " << pack_status;
    EXPECT_EQ(out, expected_lines(hex_file, width, height));
}

// Widths around the hex file's layout: 3-byte rows that a space splits,
// 64 cells whose ninth row the 70-byte break splits, rows of exactly 70
// bytes and rows longer than 70 that break more than once.
TEST(Pipeline, LayoutWidths)
{
    struct size {
        std::int32_t width, height;
    };
    const size sizes[] = {{8, 1},   {16, 3},  {24, 9},   {64, 12}, {560, 4},
                          {568, 5}, {640, 2}, {1200, 3}, {0, 4},   {32, 0}};
    std::uint32_t seed = 1;
    for (const size &s : sizes)
        check_pipeline(seed++, s.width, s.height);
}

TEST(Pipeline, RandomSizes)
{
    std::mt19937 rng(424242);
    std::uniform_int_distribution<std::int32_t> bytes_per_row(1, 160), height(1, 40);
    for (int round = 0; round < 30; ++round)
        check_pipeline(static_cast<std::uint32_t>(rng()), 8 * bytes_per_row(rng), height(rng));
}

}  // namespace
