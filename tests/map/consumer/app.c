/* A C99 program using roomgrid as any outside program would. It prints the
 * example map and, given a path, saves it there and loads it back; the exit
 * status is 0 only when the cells, the bytes, the saved file and the loaded
 * map are the expected ones, and the version macros say
 * ROOMGRID_EXPECTED_VERSION, the version its build found the package at. */
#include <errno.h>
#include <stdio.h>
#include <string.h>

#include <roomgrid.h>

static int file_holds(const char *path, const char *expected)
{
    char text[64];
    size_t len;
    FILE *file = fopen(path, "r");
    if (file == NULL)
        return 0;
    len = fread(text, 1, sizeof text, file);
    fclose(file);
    return len == strlen(expected) && memcmp(text, expected, len) == 0;
}

#ifndef ROOMGRID_EXPECTED_VERSION
#error "build with ROOMGRID_EXPECTED_VERSION, the package's version string"
#endif

static int version_is_expected(void)
{
    char version[40];
    snprintf(version, sizeof version, "%d.%d.%d", ROOMGRID_VERSION_MAJOR,
             ROOMGRID_VERSION_MINOR, ROOMGRID_VERSION_PATCH);
    return strcmp(version, ROOMGRID_EXPECTED_VERSION) == 0;
}

/* Loads the file saved from the example map: the same bytes for its size,
 * an empty map and EINVAL for another size. */
static int loads_back(const char *path, const unsigned char *bytes, size_t size)
{
    dungeon_map map;
    int ok = load_map(&map, 16, 3, path) == 1 && map.x == 16 && map.y == 3 &&
             memcmp(map.data, bytes, size) == 0 && fprint_map(&map, stdout) == 1;
    clear_map(&map);
    errno = 0;
    ok = ok && load_map(&map, 24, 2, path) == 0 && errno == EINVAL &&
         map.data == NULL && map.x == 0 && map.y == 0;
    return ok;
}

int main(int argc, char **argv)
{
    static const unsigned char expected[6] = {0xff, 0xff, 0xc1, 0xff, 0xc1, 0xfe};
    dungeon_map map;
    int ok;

    make_solid_map(&map, 16, 3);
    set_region(&map, 2, 1, 5, 2, 0);
    set_room(&map, 15, 2, 0);
    set_room(&map, -1, 0, 0);
    ok = map.data != NULL && memcmp(map.data, expected, sizeof expected) == 0 &&
         get_room(&map, 2, 1) == 0 && get_room(&map, 7, 2) == 1 &&
         get_room(&map, 16, 0) == 0;
    print_map(&map);
    if (argc > 1)
        ok = ok && save_map(&map, argv[1]) == 1 &&
             file_holds(argv[1], "ffff\nc1ff\nc1fe\n\n") &&
             loads_back(argv[1], expected, sizeof expected);
    clear_map(&map);

    errno = 0;
    ok = ok && load_map(&map, 16, 3, "missing/map.hex") == 0 && errno == ENOENT &&
         map.data == NULL && map.x == 0 && map.y == 0;

    make_solid_map(&map, -1, 3);
    ok = ok && map.data == NULL && map.x == 0 && map.y == 0;
    return ok && version_is_expected() ? 0 : 1;
}
