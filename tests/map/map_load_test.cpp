// Reading a map back from its hex file: what save_map writes loads back cell
// for cell and saves to the same bytes, and every other text is refused.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

#include <gtest/gtest.h>

#include "map_model.h"
#include "map_test_support.h"
#include "roomgrid.h"

namespace {

// A map that load_map fills and that releases itself.
struct loaded_map {
    dungeon_map map{};
    ~loaded_map() { clear_map(&map); }
};

void write_file(const std::string &path, const std::string &text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    ASSERT_TRUE(out.flush()) << path;
}

// load_map of the file at path as an x-by-y map into *map: 0, errno
// error, and the map left empty.
void expect_refused(dungeon_map *map, std::int32_t x, std::int32_t y,
                    const std::string &path, int error)
{
    errno = 0;
    EXPECT_EQ(load_map(map, x, y, path.c_str()), 0) << x << "x" << y << ", " << path;
    EXPECT_EQ(errno, error) << x << "x" << y << ", " << path;
    EXPECT_EQ(map->data, nullptr);
    EXPECT_EQ(map->x, 0);
    EXPECT_EQ(map->y, 0);
}

class MapLoad : public testing::TestWithParam<std::int32_t> {};

// Random cells through the model: the file is the model's, the loaded map
// has every cell of it, and saving the loaded map gives the file again.
TEST_P(MapLoad, RoundTripsRandomCells)
{
    const std::int32_t width = GetParam();
    const std::string path = temp_path("map.hex");
    for (const std::int32_t height : {1, 2, 3, 9, 71}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        std::mt19937 rng(static_cast<unsigned>(width * 97 + height));
        solid_map m(width, height);
        map_model expected(width, height);
        for (std::int32_t cy = 0; cy < height; ++cy)
            for (std::int32_t cx = 0; cx < width; ++cx) {
                const auto val = static_cast<std::int32_t>(rng() % 2);
                set_room(&m.map, cx, cy, val);
                expected.set_room(cx, cy, val);
            }
        const std::string file = expected.hex_file();
        ASSERT_EQ(save_map(&m.map, path.c_str()), 1);
        ASSERT_EQ(read_file(path), file);

        loaded_map back;
        ASSERT_EQ(load_map(&back.map, width, height, path.c_str()), 1);
        ASSERT_EQ(back.map.x, width);
        ASSERT_EQ(back.map.y, height);
        for (std::int32_t cy = 0; cy < height; ++cy)
            for (std::int32_t cx = 0; cx < width; ++cx)
                ASSERT_EQ(get_room(&back.map, cx, cy), expected.get(cx, cy) ? 1 : 0)
                    << "cell " << cx << "," << cy;
        EXPECT_EQ(map_storage(back.map), expected.storage());
        EXPECT_EQ(saved(back.map), file);
    }
    std::remove(path.c_str());
}

// Storage bytes at random, the unused low bits of each row's last byte too:
// those are kept as read, so save, load and save again gives one file.
TEST_P(MapLoad, KeepsTheUnusedBitsAsRead)
{
    const std::int32_t width = GetParam();
    const std::int32_t height = 5;
    const std::string path = temp_path("map.hex");
    std::mt19937 rng(static_cast<unsigned>(width));
    solid_map m(width, height);
    const std::size_t size = map_storage(m.map).size();
    for (std::size_t i = 0; i < size; ++i)
        m.map.data[i] = static_cast<unsigned char>(rng());
    const std::string file = saved(m.map);
    write_file(path, file);

    loaded_map back;
    ASSERT_EQ(load_map(&back.map, width, height, path.c_str()), 1);
    EXPECT_EQ(map_storage(back.map), map_storage(m.map));
    EXPECT_EQ(saved(back.map), file);
    std::remove(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(Widths, MapLoad,
                         testing::Values(1, 7, 8, 9, 15, 16, 17, 63, 64, 65, 560,
                                         561, 640));

// Maps with no bytes have the file of one newline, whatever the other size.
TEST(MapLoadEmpty, NoBytesIsOneNewline)
{
    const std::string path = temp_path("map.hex");
    write_file(path, "\n");
    for (const auto &size : {std::pair{0, 0}, {0, 5}, {16, 0}, {0, INT32_MAX}}) {
        loaded_map back;
        back.map.x = 3; // not released, only overwritten
        EXPECT_EQ(load_map(&back.map, size.first, size.second, path.c_str()), 1);
        EXPECT_EQ(back.map.x, size.first);
        EXPECT_EQ(back.map.y, size.second);
        EXPECT_EQ(back.map.data, nullptr);
    }
    std::remove(path.c_str());
}

// Replaces the first occurrence of from in text by to.
std::string replaced(std::string text, const std::string &from,
                     const std::string &to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return text.replace(at, from.size(), to);
}

// The file of a 24-by-3 map, whose third row holds the space after byte 7,
// and of a 640-by-2 one, whose rows are broken after every 70th byte.
const std::string file_24x3 = "ffc1ff\nff00ff\nc1ff 7f\n\n";
const std::string file_640x2 = [] {
    map_model m(640, 2);
    m.set_room(0, 0, 0);
    return m.hex_file();
}();

TEST(MapLoadRefuses, EveryOtherText)
{
    struct refused {
        const char *what;
        std::int32_t x, y;
        std::string text;
    };
    const std::string wide = file_640x2;
    const std::size_t break_70 = wide.find('\n');
    const refused cases[] = {
        {"an empty file", 24, 3, ""},
        {"one byte short", 24, 3, "ffc1ff\nff00ff\nc1ff\n\n"},
        {"one half byte short", 24, 3, "ffc1ff\nff00ff\nc1ff 7\n\n"},
        {"one byte more", 24, 3, "ffc1ff\nff00ff\nc1ff 7fff\n\n"},
        {"a row more", 24, 3,
         file_24x3.substr(0, file_24x3.size() - 1) + "ffffff\n\n"},
        {"no extra newline", 24, 3, "ffc1ff\nff00ff\nc1ff 7f\n"},
        {"no newline at all at the end", 24, 3, "ffc1ff\nff00ff\nc1ff 7f"},
        {"a second extra newline", 24, 3, file_24x3 + "\n"},
        {"a character after the end", 24, 3, file_24x3 + "f"},
        {"a NUL after the end", 24, 3, file_24x3 + std::string(1, '\0')},
        {"a missing row break", 24, 3, "ffc1ffff00ff\nc1ff 7f\n\n"},
        {"an extra break in a row", 24, 3, "ffc1\nff\nff00ff\nc1ff 7f\n\n"},
        {"a space where a newline belongs", 24, 3, "ffc1ff ff00ff\nc1ff 7f\n\n"},
        {"a newline where a space belongs", 24, 3, "ffc1ff\nff00ff\nc1ff\n7f\n\n"},
        {"no space after byte 7", 24, 3, "ffc1ff\nff00ff\nc1ff7f\n\n"},
        {"a space after a line", 24, 3, "ffc1ff \nff00ff\nc1ff 7f\n\n"},
        {"a carriage return", 24, 3, "ffc1ff\r\nff00ff\nc1ff 7f\n\n"},
        {"a space inside a byte", 24, 3, "ffc1 f\nff00ff\nc1ff 7f\n\n"},
        {"an uppercase digit", 24, 3, "ffC1ff\nff00ff\nc1ff 7f\n\n"},
        {"an uppercase last digit", 24, 3, "ffc1ff\nff00ff\nc1ff 7F\n\n"},
        {"a non-hex digit", 24, 3, "ffc1ff\nff00fg\nc1ff 7f\n\n"},
        {"a NUL for a digit", 24, 3,
         replaced(file_24x3, "00", std::string(2, '\0'))},
        {"a sign", 24, 3, "ffc1ff\nff00ff\nc1ff +f\n\n"},
        {"a high byte", 24, 3, replaced(file_24x3, "7f", "7\xe6")},
        {"the file of a narrower map", 16, 3, file_24x3},
        {"the file of a lower map", 24, 4, file_24x3},
        {"the file of a higher map", 24, 2, file_24x3},
        {"the same bytes in other rows", 16, 4, file_24x3},
        {"one byte as a map of none", 0, 0, "ff\n\n"},
        {"no newline for a map of none", 0, 0, ""},
        {"two newlines for a map of none", 16, 0, "\n\n"},
        {"no break after the 70th byte", 640, 2, replaced(wide, "\n", "")},
        {"a space for the 70th byte's break", 640, 2, replaced(wide, "\n", " ")},
        {"the 70th byte's break a byte late", 640, 2,
         wide.substr(0, break_70) + wide.substr(break_70 + 1, 2) + "\n" +
             wide.substr(break_70 + 3)},
        {"the file of a 320-by-4 map", 640, 2, map_model(320, 4).hex_file()},
    };
    const std::string path = temp_path("map.hex");
    for (const refused &c : cases) {
        SCOPED_TRACE(c.what);
        write_file(path, c.text);
        solid_map held(8, 1); // load_map does not release what the record held
        dungeon_map map = held.map;
        expect_refused(&map, c.x, c.y, path, EINVAL);
    }
    std::remove(path.c_str());
}

// The unchanged texts of the table above are accepted: the cases fail for
// what was changed, not for the file they start from.
TEST(MapLoadRefuses, StartsFromAcceptedFiles)
{
    const std::string path = temp_path("map.hex");
    const struct {
        std::int32_t x, y;
        const std::string &text;
    } cases[] = {{24, 3, file_24x3}, {640, 2, file_640x2}};
    for (const auto &c : cases) {
        write_file(path, c.text);
        loaded_map back;
        EXPECT_EQ(load_map(&back.map, c.x, c.y, path.c_str()), 1) << c.x;
        EXPECT_EQ(saved(back.map), c.text);
    }
    std::remove(path.c_str());
}

TEST(MapLoadRefuses, SizesThatCannotBeHeld)
{
    const std::string path = temp_path("map.hex");
    write_file(path, "\n");
    const std::pair<std::int32_t, std::int32_t> sizes[] = {{-1, 0},
                                                           {0, -1},
                                                           {-8, 3},
                                                           {16, -3},
                                                           {INT32_MIN, INT32_MIN},
                                                           {INT32_MAX, INT32_MAX},
                                                           {INT32_MAX, 9},
                                                           {9, INT32_MAX},
                                                           {16, INT32_MAX / 2 + 1}};
    for (const auto &[x, y] : sizes) {
        dungeon_map map{};
        expect_refused(&map, x, y, path, EINVAL);
    }
    std::remove(path.c_str());
}

// Files that cannot be opened or read leave the errno of fopen or the read.
TEST(MapLoadRefuses, PathsThatCannotBeRead)
{
    const std::string dir = temp_path("dir");
    ASSERT_EQ(mkdir(dir.c_str(), 0700), 0);
    const struct {
        const char *what;
        std::string path;
        int error;
    } cases[] = {
        {"a missing file", temp_path("missing.hex"), ENOENT},
        {"a file in a missing directory", temp_path("missing") + "/map.hex", ENOENT},
        {"a directory", dir, EISDIR},
    };
    for (const auto &c : cases)
        for (const std::int32_t width : {16, 0}) {
            SCOPED_TRACE(testing::Message() << c.what << ", width " << width);
            dungeon_map map{};
            expect_refused(&map, width, 3, c.path, c.error);
        }
    rmdir(dir.c_str());
}

// Exit status 0 when loading a 1.75 GiB map (within the byte-count limit)
// under a 1 GiB limit of address space fails with ENOMEM and an empty map.
[[maybe_unused]] [[noreturn]] void load_map_beyond_address_space()
{
    const rlimit limit{rlim_t{1} << 30, rlim_t{1} << 30};
    if (setrlimit(RLIMIT_AS, &limit) != 0)
        std::_Exit(2);
    dungeon_map map{};
    errno = 0;
    const int result = load_map(&map, INT32_MAX, 7, "/dev/null");
    std::_Exit(result == 0 && errno == ENOMEM && map.data == nullptr && map.x == 0 &&
                       map.y == 0
                   ? 0
                   : 1);
}

TEST(MapLoadRefuses, FailedAllocation)
{
#ifdef ROOMGRID_ASAN
    GTEST_SKIP() << "the address sanitizer reserves more than the limit allows";
#else
    EXPECT_EXIT(load_map_beyond_address_space(), testing::ExitedWithCode(0), "");
#endif
}

// A file far longer than the reader's block, with garbage after its end.
TEST(MapLoadRefuses, TextAfterALargeFile)
{
    const std::string path = temp_path("map.hex");
    solid_map m(4096, 300);
    const std::string file = saved(m.map);
    ASSERT_GT(file.size(), 4u << 16);
    write_file(path, file + "x");
    dungeon_map map{};
    expect_refused(&map, 4096, 300, path, EINVAL);
    write_file(path, file);
    loaded_map back;
    EXPECT_EQ(load_map(&back.map, 4096, 300, path.c_str()), 1);
    EXPECT_EQ(map_storage(back.map), map_storage(m.map));
    std::remove(path.c_str());
}

} // namespace
