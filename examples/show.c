/* show: load a saved map and print its picture.
 *
 *     show FILE WIDTH HEIGHT
 *
 * reads the hex file FILE, which save_map wrote for a WIDTH-by-HEIGHT map,
 * and prints the map's picture on standard output. So a map saved by carve
 * comes back as the same picture:
 *
 *     cc show.c $(pkg-config --cflags --libs --static roomgrid) -o show
 *     ./carve map.hex > /dev/null
 *     ./show map.hex 64 20 | nibblepack
 */
#include <roomgrid.h>

#include <errno.h>
#include <limits.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* A size from its decimal argument; 0 when it is not a number from 0 to
 * INT32_MAX. */
static int read_size(const char *text, int32_t *size)
{
    char *end;
    long value;

    errno = 0;
    value = strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || value < 0 ||
        value > INT32_MAX)
        return 0;
    *size = (int32_t)value;
    return 1;
}

int main(int argc, char **argv)
{
    struct dungeon_map map;
    int32_t width, height;
    int printed;

    if (argc != 4 || !read_size(argv[2], &width) ||
        !read_size(argv[3], &height)) {
        fputs("usage: show FILE WIDTH HEIGHT\n", stderr);
        return 2;
    }
    if (!load_map(&map, width, height, argv[1])) {
        fprintf(stderr, "show: cannot load %s as a %s-by-%s map: %s\n", argv[1],
                argv[2], argv[3], strerror(errno));
        return 1;
    }
    printed = fprint_map(&map, stdout);
    clear_map(&map);
    if (!printed) {
        fputs("show: cannot write the picture\n", stderr);
        return 1;
    }
    return 0;
}
