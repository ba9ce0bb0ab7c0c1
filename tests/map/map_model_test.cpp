// The map against the naive model, kept in step with random set_room and
// set_region calls, compared cell by cell, byte by byte, and by its picture
// and hex file.
#include <climits>
#include <cstdint>
#include <random>

#include <gtest/gtest.h>

#include "map_model.h"
#include "map_test_support.h"
#include "roomgrid.h"

namespace {

// Random positions, extents and values: mostly near the map, sometimes at
// the ends of the 32-bit range.
struct op_source {
    std::mt19937 rng;
    std::int32_t span;

    std::int32_t pick(std::int32_t lo, std::int32_t hi)
    {
        return std::uniform_int_distribution<std::int32_t>(lo, hi)(rng);
    }
    std::int32_t coordinate()
    {
        static const std::int32_t far[] = {INT32_MIN, INT32_MIN + 1, -1,
                                           INT32_MAX - 1, INT32_MAX};
        return pick(0, 15) == 0 ? far[pick(0, 4)] : pick(-3, span + 3);
    }
    std::int32_t extent()
    {
        static const std::int32_t far[] = {INT32_MIN, -1, 0, INT32_MAX - 1,
                                           INT32_MAX};
        return pick(0, 7) == 0 ? far[pick(0, 4)] : pick(-2, span + 5);
    }
    std::int32_t value()
    {
        static const std::int32_t values[] = {0, 0, 0, 1, 1, 7, -1, INT32_MIN};
        return values[pick(0, 7)];
    }
};

void expect_same(const dungeon_map &map, const map_model &expected)
{
    for (std::int32_t cy = -1; cy <= map.y; ++cy)
        for (std::int32_t cx = -1; cx <= map.x; ++cx)
            ASSERT_EQ(get_room(&map, cx, cy), expected.get(cx, cy) ? 1 : 0)
                << "cell " << cx << "," << cy;
    ASSERT_EQ(map_storage(map), expected.storage());
}

class MapModel : public testing::TestWithParam<std::int32_t> {};

TEST_P(MapModel, RandomWritesMatchTheModel)
{
    const std::int32_t width = GetParam();
    for (const std::int32_t height : {1, 5, 12}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        solid_map m(width, height);
        map_model expected(width, height);
        op_source ops{std::mt19937(static_cast<unsigned>(width * 31 + height)),
                      std::max(width, height)};
        for (int step = 1; step <= 240; ++step) {
            const std::int32_t x = ops.coordinate(), y = ops.coordinate();
            const std::int32_t val = ops.value();
            if (ops.pick(0, 1) == 0) {
                set_room(&m.map, x, y, val);
                expected.set_room(x, y, val);
            } else {
                const std::int32_t w = ops.extent(), h = ops.extent();
                set_region(&m.map, x, y, w, h, val);
                expected.set_region(x, y, w, h, val);
            }
            if (step % 24 == 0) {
                SCOPED_TRACE(testing::Message() << "step " << step);
                ASSERT_NO_FATAL_FAILURE(expect_same(m.map, expected));
            }
        }
        EXPECT_EQ(printed(m.map), expected.picture());
        EXPECT_EQ(saved(m.map), expected.hex_file());
    }
}

// Around the byte edges, and rows long enough for the 70-byte breaks and for
// a picture longer than the writer's block.
INSTANTIATE_TEST_SUITE_P(Widths, MapModel,
                         testing::Values(1, 7, 8, 9, 15, 16, 17, 63, 64, 65, 560,
                                         561, 640, 9001));

} // namespace
