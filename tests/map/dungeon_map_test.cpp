// The bitmap: creation, single cells, rectangles, release.
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>
#include <sys/resource.h>

#include "address_sanitizer.h"
#include "map_test_support.h"
#include "roomgrid.h"

namespace {

using bytes = std::vector<unsigned char>;

// Sixteen cells fill two whole bytes, so three rows take 6 bytes without padding, and a set bit is
// a solid cell.
TEST(DungeonMap, NewMapIsSolid)
{
    solid_map m(16, 3);
    ASSERT_EQ(m.map.x, 16);
    ASSERT_EQ(m.map.y, 3);
    EXPECT_EQ(map_storage(m.map), bytes(6, 0xFF));
    for (int cy = 0; cy < 3; ++cy)
        for (int cx = 0; cx < 16; ++cx)
            EXPECT_EQ(get_room(&m.map, cx, cy), 1) << cx << "," << cy;
}

TEST(DungeonMap, PositionsOutsideReadZeroAndWriteNothing)
{
    solid_map m(16, 3);
    // Several of these would land inside the 6 bytes if only the computed offset were checked:
    // with 2 bytes a row, (16, 0) would hit the first cell of row 1, (17, 1) the cell (1, 2), and
    // (-8, 1) the second byte of row 0.
    const struct {
        std::int32_t x, y;
    } outside[] = {
        {-1, 0},        {16, 0},        {0, -1},        {0, 3},
        {INT32_MIN, 0}, {INT32_MAX, 0}, {0, INT32_MIN}, {0, INT32_MAX},
        {17, 1},        {3, 4},         {-8, 1},
    };
    for (const auto &p : outside) {
        EXPECT_EQ(get_room(&m.map, p.x, p.y), 0) << p.x << "," << p.y;
        // Writes 0 because the map is all solid: a stray 1 would leave no trace in the storage.
        set_room(&m.map, p.x, p.y, 0);
        EXPECT_EQ(map_storage(m.map), bytes(6, 0xFF)) << p.x << "," << p.y;
    }
}

TEST(DungeonMap, RegionAndRoomExample)
{
    solid_map m(16, 3);
    set_region(&m.map, 2, 1, 5, 2, 0);
    // Columns 2 to 6 are cleared in rows 1 and 2. The leftmost cell is the highest bit, so the
    // first byte of both rows becomes 1100 0001, which is 0xc1.
    EXPECT_EQ(map_storage(m.map), (bytes{0xff, 0xff, 0xc1, 0xff, 0xc1, 0xff}));
    set_room(&m.map, 15, 2, 0);
    EXPECT_EQ(map_storage(m.map), (bytes{0xff, 0xff, 0xc1, 0xff, 0xc1, 0xfe}));
    EXPECT_EQ(get_room(&m.map, 15, 2), 0);
    EXPECT_EQ(get_room(&m.map, 7, 2), 1);
}

TEST(DungeonMap, AnyNonzeroValueMakesASolidCell)
{
    solid_map m(16, 3);
    set_region(&m.map, 0, 0, 16, 3, 0);
    for (const std::int32_t val : {1, 7, -1, INT32_MIN}) {
        // Cleared first, so that a value that sets nothing cannot pass on the bit left by the
        // value before it.
        set_room(&m.map, 9, 1, 0);
        set_room(&m.map, 9, 1, val);
        EXPECT_EQ(get_room(&m.map, 9, 1), 1) << val;
        set_region(&m.map, 3, 2, 2, 1, val);
        // Cell (9, 1) is bit 0x40 of byte 1 * 2 + 1 = 3; columns 3 and 4 of row 2 give 0x10 + 0x08
        // = 0x18 in byte 4.
        EXPECT_EQ(map_storage(m.map), (bytes{0, 0, 0, 0x40, 0x18, 0})) << val;
        set_region(&m.map, 3, 2, 2, 1, 0);
    }
}

// Rectangles past each edge, or so large or so far out that their ends pass
// INT32_MAX, touch only the cells that lie inside the map.
TEST(DungeonMap, RegionsAreClippedToTheMap)
{
    // A rectangle ends before start plus size. From INT32_MIN + 3 with width INT32_MAX that is
    // column 2, so columns 0 and 1 are cleared and the byte is 0x3f; from INT32_MIN it is -1 and
    // nothing changes. A zero or negative size clears nothing either.
    const struct {
        std::int32_t x, y, m, n;
        bytes expected; // the 16-by-3 map after clearing the rectangle
    } cases[] = {
        {12, 2, 100, 100, {0xff, 0xff, 0xff, 0xff, 0xff, 0xf0}},
        {-5, -5, 7, 6, {0x3f, 0xff, 0xff, 0xff, 0xff, 0xff}},
        {14, -1, 5, 3, {0xff, 0xfc, 0xff, 0xfc, 0xff, 0xff}},
        {0, 0, INT32_MAX, INT32_MAX, bytes(6, 0)},
        {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, bytes(6, 0xff)},
        {INT32_MIN, 1, INT32_MAX, 1, bytes(6, 0xff)},
        {INT32_MIN + 3, 0, INT32_MAX, 1, {0x3f, 0xff, 0xff, 0xff, 0xff, 0xff}},
        {INT32_MAX - 1, 0, INT32_MAX, 3, bytes(6, 0xff)},
        {1, INT32_MAX, 4, INT32_MAX, bytes(6, 0xff)},
        {16, 0, 1, 3, bytes(6, 0xff)},
        {0, 3, 16, 1, bytes(6, 0xff)},
        {2, 1, 0, 2, bytes(6, 0xff)},
        {2, 1, 5, -2, bytes(6, 0xff)},
        {2, 1, INT32_MIN, INT32_MIN, bytes(6, 0xff)},
    };
    for (const auto &c : cases) {
        solid_map m(16, 3);
        set_region(&m.map, c.x, c.y, c.m, c.n, 0);
        EXPECT_EQ(map_storage(m.map), c.expected)
            << c.x << "," << c.y << " " << c.m << "x" << c.n;
    }
}

// A width that is not a multiple of 8 has rows of ceil(x / 8) bytes; the
// unused low bits of each row's last byte stay solid whatever is written.
TEST(DungeonMap, RowsOfWidthsBetweenBytesEndInPadding)
{
    solid_map m(9, 3);
    EXPECT_EQ(map_storage(m.map), bytes(6, 0xff));
    set_room(&m.map, 8, 1, 0);
    EXPECT_EQ(map_storage(m.map), (bytes{0xff, 0xff, 0xff, 0x7f, 0xff, 0xff}));
    set_region(&m.map, 0, 0, INT32_MAX, INT32_MAX, 0);
    EXPECT_EQ(map_storage(m.map), (bytes{0, 0x7f, 0, 0x7f, 0, 0x7f}));
    // Column 9 has a bit in the row's second byte but lies outside the width, so this write must
    // leave the 0x7f as it is.
    set_room(&m.map, 9, 0, 0);
    set_room(&m.map, 8, 2, 1);
    EXPECT_EQ(map_storage(m.map), (bytes{0, 0x7f, 0, 0x7f, 0, 0xff}));
    EXPECT_EQ(get_room(&m.map, 8, 2), 1);
    // The stored padding bit is 1 here; the 0 comes from the width check.
    EXPECT_EQ(get_room(&m.map, 9, 2), 0);
}

void expect_empty_and_harmless(dungeon_map &map)
{
    EXPECT_EQ(map.data, nullptr);
    EXPECT_EQ(map.x, 0);
    EXPECT_EQ(map.y, 0);
    EXPECT_EQ(get_room(&map, 0, 0), 0);
    set_room(&map, 0, 0, 1);
    set_region(&map, 0, 0, INT32_MAX, INT32_MAX, 1);
    EXPECT_EQ(printed(map), "");
    EXPECT_EQ(saved(map), "\n");
    clear_map(&map);
}

TEST(DungeonMap, SizesThatCannotBeHeldLeaveAnEmptyMap)
{
    // 65536 by 262144 needs 8192 * 262144 = 2^31 bytes, one more than INT32_MAX. A negative width
    // is refused even with height 0, where no bytes would be needed.
    const struct {
        std::int32_t x, y;
    } sizes[] = {
        {-1, 3},
        {16, -1},
        {INT32_MIN, INT32_MIN},
        {-8, 0},
        // ceil(x / 8) * y bytes above INT32_MAX
        {INT32_MAX, INT32_MAX},
        {INT32_MAX, 8},
        {9, INT32_MAX},
        {65536, 262144},
    };
    for (const auto &s : sizes) {
        dungeon_map map{};
        make_solid_map(&map, s.x, s.y);
        SCOPED_TRACE(testing::Message() << s.x << "x" << s.y);
        expect_empty_and_harmless(map);
    }
}

// Exit status 0 when a 1.75 GiB map (within the byte-count limit) cannot be
// allocated under a 1 GiB limit of address space and leaves the map empty.
[[noreturn]] void make_map_beyond_address_space()
{
    const rlimit limit{rlim_t{1} << 30, rlim_t{1} << 30};
    if (setrlimit(RLIMIT_AS, &limit) != 0)
        std::_Exit(2);
    dungeon_map map{};
    // A row takes 2^28 bytes, and seven rows stay below INT32_MAX, so the size check passes and
    // the allocation is what fails.
    make_solid_map(&map, INT32_MAX, 7);
    std::_Exit(map.data == nullptr && map.x == 0 && map.y == 0 ? 0 : 1);
}

TEST(DungeonMap, FailedAllocationLeavesAnEmptyMap)
{
    if (under_address_sanitizer)
        GTEST_SKIP() << "the address sanitizer reserves more than the limit allows";
    // The call runs in a child process, so the lowered limit does not bind the tests that follow.
    EXPECT_EXIT(make_map_beyond_address_space(), testing::ExitedWithCode(0), "");
}

TEST(DungeonMap, ZeroWidthOrHeightIsAMapWithoutBytes)
{
    const struct {
        std::int32_t x, y;
    } sizes[] = {{0, 3}, {16, 0}, {0, 0}};
    for (const auto &s : sizes) {
        solid_map m(s.x, s.y);
        // Null data alone does not mean a refused size: here the requested width and height are
        // kept, while a refusal sets both to 0.
        EXPECT_EQ(m.map.data, nullptr);
        EXPECT_EQ(m.map.x, s.x);
        EXPECT_EQ(m.map.y, s.y);
        EXPECT_EQ(get_room(&m.map, 0, 0), 0);
        set_region(&m.map, 0, 0, 100, 100, 0);
    }
}

TEST(DungeonMap, ClearReleasesAndKeepsTheSize)
{
    dungeon_map map{};
    make_solid_map(&map, 24, 5);
    clear_map(&map);
    EXPECT_EQ(map.data, nullptr);
    EXPECT_EQ(map.x, 24);
    EXPECT_EQ(map.y, 5);
    clear_map(&map); // a second release is harmless
    // The size that clear_map keeps is enough to build the map again: 3 bytes a row times 5 rows
    // is 15.
    make_solid_map(&map, map.x, map.y);
    EXPECT_EQ(map_storage(map), bytes(15, 0xff));
    clear_map(&map);
}

} // namespace
