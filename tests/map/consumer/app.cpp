// A C++ program using roomgrid as any outside program would; exit status 0
// when a map of a width between bytes reads, saves and loads back as
// expected, and the version macros say ROOMGRID_EXPECTED_VERSION.
#include <cstdio>
#include <cstring>
#include <string>

#include <roomgrid.h>

int main(int argc, char **argv)
{
    dungeon_map map{};
    make_solid_map(&map, 12, 2);
    set_region(&map, 10, 0, 100, 1, 0);
    bool ok = get_room(&map, 9, 0) == 1 && get_room(&map, 10, 0) == 0 &&
              get_room(&map, 11, 1) == 1 && map.data[1] == 0xCF;
    print_map(&map);
    if (argc > 1) {
        ok = ok && save_map(&map, argv[1]) == 1;
        std::string text;
        if (std::FILE *file = std::fopen(argv[1], "r")) {
            for (int c; (c = std::fgetc(file)) != EOF;)
                text += static_cast<char>(c);
            std::fclose(file);
        }
        ok = ok && text == "ffcf\nffff\n\n";
        dungeon_map back{};
        ok = ok && load_map(&back, 12, 2, argv[1]) == 1 &&
             std::memcmp(back.data, map.data, 4) == 0 &&
             fprint_map(&back, stdout) == 1;
        clear_map(&back);
    }
    clear_map(&map);
    const std::string version = std::to_string(ROOMGRID_VERSION_MAJOR) + "." +
                                std::to_string(ROOMGRID_VERSION_MINOR) + "." +
                                std::to_string(ROOMGRID_VERSION_PATCH);
    return ok && version == ROOMGRID_EXPECTED_VERSION ? 0 : 1;
}
