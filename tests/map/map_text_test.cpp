// The picture on standard output or another stream, and the hex file.
#include <cerrno>
#include <cstdio>
#include <string>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "map_test_support.h"
#include "roomgrid.h"

namespace {

std::string ff(std::size_t n) { return std::string(2 * n, 'f'); }

std::string repeat(const std::string &s, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i)
        out += s;
    return out;
}

TEST(MapText, ExampleMapPictureAndHexFile)
{
    solid_map m(16, 3);
    set_region(&m.map, 2, 1, 5, 2, 0);
    set_room(&m.map, 15, 2, 0);
    EXPECT_EQ(printed(m.map), "@ ################\n"
                              "@ ##.....#########\n"
                              "@ ##.....########.\n");
    EXPECT_EQ(saved(m.map), "ffff\nc1ff\nc1fe\n\n");
}

// The space after every 8th byte and the break after every 70th are counted
// over the whole file, not within a line.
TEST(MapText, HexLinesFollowTheFileIndex)
{
    const struct {
        std::int32_t x, y;
        std::string file;
    } cases[] = {
        {128, 1, ff(8) + " " + ff(8) + "\n\n"},
        {24, 3, ff(3) + "\n" + ff(3) + "\n" + ff(2) + " " + ff(1) + "\n\n"},
        // 80-byte rows: lines of 70, 10, 60 and 20 bytes
        {640, 2,
         repeat(ff(8) + " ", 8) + ff(6) + "\n" + ff(2) + " " + ff(8) + "\n" +
             repeat(ff(8) + " ", 7) + ff(4) + "\n" + ff(4) + " " + ff(8) + " " +
             ff(8) + "\n\n"},
        // 8-byte rows: byte 69 breaks the ninth row into six and two bytes
        {64, 10,
         repeat(ff(8) + "\n", 8) + ff(6) + "\n" + ff(2) + "\n" + ff(8) + "\n\n"},
        {0, 3, "\n"},
        {16, 0, "\n"},
    };
    for (const auto &c : cases) {
        solid_map m(c.x, c.y);
        EXPECT_EQ(saved(m.map), c.file) << c.x << "x" << c.y;
    }
}

TEST(MapText, WidthZeroPrintsOnlyTheMarks)
{
    solid_map m(0, 3);
    EXPECT_EQ(printed(m.map), "@ \n@ \n@ \n");
    solid_map none(16, 0);
    EXPECT_EQ(printed(none.map), "");
}

// Rows of a width that is not a multiple of 8 take ceil(x / 8) bytes in the
// file; the unused low bits of the last byte are solid.
TEST(MapText, WidthsBetweenBytes)
{
    solid_map m(9, 2);
    set_room(&m.map, 8, 0, 0);
    set_room(&m.map, 0, 1, 0);
    EXPECT_EQ(printed(m.map), "@ ########.\n@ .########\n");
    EXPECT_EQ(saved(m.map), "ff7f\n7fff\n\n");
}

// fprint_map writes print_map's picture to any stream, flushed.
TEST(MapText, FprintMapWritesThePictureToAStream)
{
    solid_map m(16, 3);
    set_region(&m.map, 2, 1, 5, 2, 0);
    set_room(&m.map, 15, 2, 0);
    const std::string path = temp_path("picture");
    std::FILE *file = std::fopen(path.c_str(), "w");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(fprint_map(&m.map, file), 1);
    EXPECT_EQ(read_file(path), printed(m.map)); // before fclose: it flushed
    std::fclose(file);
    EXPECT_EQ(printed(m.map), "@ ################\n"
                              "@ ##.....#########\n"
                              "@ ##.....########.\n");
    EXPECT_EQ(capture_stdout([&] { EXPECT_EQ(fprint_map(&m.map, stdout), 1); }),
              printed(m.map));
    std::remove(path.c_str());
}

// A failed write is reported, whether it fails in the library's own block,
// in the stream's buffer at the flush, or on a stream not open for writing.
TEST(MapText, FprintMapReportsAFailedWrite)
{
    struct stat st {};
    if (stat("/dev/full", &st) != 0)
        GTEST_SKIP() << "no /dev/full";
    for (const std::int32_t width : {16, 8000}) {
        solid_map m(width, 3);
        std::FILE *full = std::fopen("/dev/full", "w");
        ASSERT_NE(full, nullptr);
        errno = 0;
        EXPECT_EQ(fprint_map(&m.map, full), 0) << width;
        EXPECT_EQ(errno, ENOSPC) << width;
        std::fclose(full);
    }
    const std::string path = temp_path("read-only");
    std::fclose(std::fopen(path.c_str(), "w"));
    std::FILE *in = std::fopen(path.c_str(), "r");
    ASSERT_NE(in, nullptr);
    solid_map m(16, 3);
    EXPECT_EQ(fprint_map(&m.map, in), 0);
    std::fclose(in);
    std::remove(path.c_str());
    // A map with nothing to print writes nothing, so nothing can fail.
    solid_map none(16, 0);
    std::FILE *full = std::fopen("/dev/full", "w");
    EXPECT_EQ(fprint_map(&none.map, full), 1);
    std::fclose(full);
}

TEST(MapText, SaveToAMissingDirectoryFailsAndCreatesNothing)
{
    solid_map m(16, 3);
    const std::string dir = temp_path("missing");
    EXPECT_EQ(save_map(&m.map, (dir + "/map.hex").c_str()), 0);
    struct stat st {};
    EXPECT_EQ(stat(dir.c_str(), &st), -1);
    EXPECT_EQ(errno, ENOENT);
}

TEST(MapText, SaveReportsAFailedWrite)
{
    struct stat st {};
    if (stat("/dev/full", &st) != 0)
        GTEST_SKIP() << "no /dev/full";
    for (const std::int32_t width : {16, 0, 8000}) {
        solid_map m(width, 3);
        errno = 0;
        EXPECT_EQ(save_map(&m.map, "/dev/full"), 0) << width;
        EXPECT_EQ(errno, ENOSPC) << width; // the write's, not the close's
    }
}

TEST(MapText, SaveTruncatesAnOldFile)
{
    const std::string path = temp_path("old");
    solid_map big(640, 4);
    solid_map small(8, 1);
    ASSERT_EQ(save_map(&big.map, path.c_str()), 1);
    ASSERT_EQ(save_map(&small.map, path.c_str()), 1);
    EXPECT_EQ(read_file(path), "ff\n\n");
    std::remove(path.c_str());
}

} // namespace
