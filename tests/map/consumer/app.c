/* A C99 program using roomgrid as any outside program would. It prints the
 * example map and, given a path, saves it there; the exit status is 0 only
 * when the cells, the bytes and the saved file are the expected ones. */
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
             file_holds(argv[1], "ffff\nc1ff\nc1fe\n\n");
    clear_map(&map);

    make_solid_map(&map, -1, 3);
    ok = ok && map.data == NULL && map.x == 0 && map.y == 0;
    return ok ? 0 : 1;
}
