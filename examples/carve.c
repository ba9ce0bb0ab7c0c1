/* carve: dig rooms and corridors out of a solid map, print it, save it.
 *
 *     carve FILE
 *
 * prints the map's picture on standard output and saves its hex file to
 * FILE. The seed is fixed, so every run carves the same map; change SEED
 * for another one. Built against nothing but <roomgrid.h>:
 *
 *     cc carve.c $(pkg-config --cflags --libs --static roomgrid) -o carve
 *     ./carve map.hex | nibblepack
 */
#include <roomgrid.h>

#include <stdint.h>
#include <stdio.h>

/* A width that is a multiple of 8 keeps every byte of a row a full byte of
 * cells, so the picture piped through nibblepack matches the hex file. */
enum { WIDTH = 64, HEIGHT = 20, ROOMS = 7 };

#define SEED 7u

static uint32_t rng_state = SEED;

/* A number in [lo, hi] from a 32-bit linear congruential generator
 * (multiplier and increment from Numerical Recipes). Its low bits cycle
 * with short periods, so the result is taken from the high half. */
static int32_t roll(int32_t lo, int32_t hi)
{
    rng_state = rng_state * 1664525u + 1013904223u;
    return lo + (int32_t)((rng_state >> 16) % (uint32_t)(hi - lo + 1));
}

static int32_t min32(int32_t a, int32_t b) { return a < b ? a : b; }
static int32_t dist32(int32_t a, int32_t b) { return a < b ? b - a : a - b; }

/* An L-shaped corridor one cell wide: along row y0 to column x1, then along
 * column x1 to row y1. */
static void dig_corridor(const struct dungeon_map *map, int32_t x0, int32_t y0,
                         int32_t x1, int32_t y1)
{
    set_region(map, min32(x0, x1), y0, dist32(x0, x1) + 1, 1, 0);
    set_region(map, x1, min32(y0, y1), 1, dist32(y0, y1) + 1, 0);
}

int main(int argc, char **argv)
{
    struct dungeon_map map;
    int32_t prev_x = 0, prev_y = 0;
    int saved;

    if (argc != 2) {
        fputs("usage: carve FILE\n", stderr);
        return 2;
    }
    make_solid_map(&map, WIDTH, HEIGHT);
    if (map.data == NULL) {
        fputs("carve: out of memory\n", stderr);
        return 1;
    }

    /* Rooms stay off the outer border, which remains solid rock; each new
     * room is joined to the previous one through their centres. */
    for (int i = 0; i < ROOMS; i++) {
        int32_t w = roll(4, 12), h = roll(3, 5);
        int32_t x = roll(1, WIDTH - 1 - w), y = roll(1, HEIGHT - 1 - h);
        int32_t cx = x + w / 2, cy = y + h / 2;

        set_region(&map, x, y, w, h, 0);
        if (i > 0)
            dig_corridor(&map, prev_x, prev_y, cx, cy);
        prev_x = cx;
        prev_y = cy;
    }

    print_map(&map);
    saved = save_map(&map, argv[1]);
    clear_map(&map);

    if (fflush(stdout) != 0 || ferror(stdout)) {
        fputs("carve: cannot write the picture\n", stderr);
        return 1;
    }
    if (!saved) {
        fprintf(stderr, "carve: cannot save %s\n", argv[1]);
        return 1;
    }
    return 0;
}
