// print_random_map SEED WIDTH HEIGHT HEXFILE: prints a random map of the
// given size with print_map and saves it to HEXFILE with save_map. Exit
// status 1 when the file cannot be saved.
#include "roomgrid.h"

#include <cstdint>
#include <cstdlib>
#include <random>

int main(int argc, char **argv)
{
    if (argc != 5)
        return 2;
    std::mt19937 rng(static_cast<std::uint32_t>(std::strtoul(argv[1], nullptr, 10)));
    const auto width = static_cast<std::int32_t>(std::strtol(argv[2], nullptr, 10));
    const auto height = static_cast<std::int32_t>(std::strtol(argv[3], nullptr, 10));

    dungeon_map map{nullptr, 0, 0};
    make_solid_map(&map, width, height);
    // A density of its own for each map, from nearly open to nearly solid.
    std::uniform_int_distribution<int> percent(0, 99);
    const int solid_percent = percent(rng) + 1;
    for (std::int32_t cy = 0; cy < height; ++cy)
        for (std::int32_t cx = 0; cx < width; ++cx)
            set_room(&map, cx, cy, percent(rng) < solid_percent ? 1 : 0);
    print_map(&map);
    const int saved = save_map(&map, argv[4]);
    clear_map(&map);
    return saved == 1 ? 0 : 1;
}
