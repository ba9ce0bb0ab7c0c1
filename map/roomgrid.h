/* roomgrid: a rectangular map of cells ("rooms"), one bit per cell, 1 for a
 * solid cell and 0 for an open one, with two outside forms: a text picture
 * and a hex file.
 *
 * Storage: rows of ceil(x / 8) bytes, row 0 first, with no gaps. The cell
 * at column cx and row cy is bit 7 - cx % 8 of byte ceil(x / 8) * cy + cx / 8,
 * so the leftmost cell of a byte is its top bit. When x is not a multiple
 * of 8 the low bits past the width in a row's last byte are unused: 1 after
 * make_solid_map, as read after load_map, and never changed by a write.
 *
 * A position is inside the map when 0 <= cx < x and 0 <= cy < y. Positions
 * outside are never an error: reads give 0 and writes change nothing. An
 * empty map (x = y = 0, data NULL) is harmless to pass to every function.
 *
 * The header is C99 and C++; no function lets an exception escape.
 */
#ifndef ROOMGRID_H
#define ROOMGRID_H

#include <stdint.h>
#include <stdio.h>

/* The library's version, the one its pkg-config file and CMake package give. */
#define ROOMGRID_VERSION_MAJOR 0
#define ROOMGRID_VERSION_MINOR 1
#define ROOMGRID_VERSION_PATCH 0

#ifdef __cplusplus
#define ROOMGRID_NOEXCEPT noexcept
extern "C" {
#else
#define ROOMGRID_NOEXCEPT
#endif

typedef struct dungeon_map {
    unsigned char *data; /* the packed cells; NULL when the map has no bytes */
    int32_t x;           /* width in cells */
    int32_t y;           /* height in cells */
} dungeon_map;

/* Makes an x-by-y map of solid cells in new storage, not releasing what the
 * record held; a negative size, a byte count ceil(x / 8) * y above INT32_MAX
 * or a failed allocation leaves the map empty instead. */
void make_solid_map(dungeon_map *map, int32_t x, int32_t y) ROOMGRID_NOEXCEPT;

/* Releases the storage and sets data to NULL, keeping x and y; afterwards
 * the record is fit only for make_solid_map or another clear_map. */
void clear_map(dungeon_map *map) ROOMGRID_NOEXCEPT;

/* Returns the cell at (x, y): 1 solid, 0 open; 0 for a position outside. */
int get_room(const dungeon_map *map, int32_t x, int32_t y) ROOMGRID_NOEXCEPT;

/* Makes the cell at (x, y) solid when val is nonzero and open when val is 0;
 * a position outside is ignored. */
void set_room(const dungeon_map *map, int32_t x, int32_t y,
              int32_t val) ROOMGRID_NOEXCEPT;

/* Sets, as set_room would, every cell of the rectangle of m columns and n rows
 * whose first corner is (x, y); its cells outside the map (also those whose
 * coordinates pass INT32_MAX) are skipped, and m <= 0 or n <= 0 does nothing. */
void set_region(const dungeon_map *map, int32_t x, int32_t y, int32_t m,
                int32_t n, int32_t val) ROOMGRID_NOEXCEPT;

/* Writes the picture to stream, one line per row: "@ ", then '#' for each
 * solid and '.' for each open cell, then a newline; and flushes stream.
 * Returns 1, or 0 when a write or the flush fails (the rest of the picture
 * is then dropped, and errno is the failed write's). */
int fprint_map(const dungeon_map *map, FILE *stream) ROOMGRID_NOEXCEPT;

/* fprint_map(map, stdout), with nothing reported. */
void print_map(const dungeon_map *map) ROOMGRID_NOEXCEPT;

/* Writes the hex file to the path fname, creating or truncating it. Returns 1
 * on success; 0 when the file cannot be opened (nothing is written; errno is
 * fopen's) or when a write, flush or close fails (the file may then be
 * incomplete; errno is the first failed write's or flush's, else fclose's). */
int save_map(const dungeon_map *map, const char *fname) ROOMGRID_NOEXCEPT;

/* Makes an x-by-y map from the hex file at fname, in new storage as
 * make_solid_map allocates it (not releasing what the record held), and
 * returns 1. Only the exact text save_map writes for an x-by-y map is
 * accepted; the unused low bits of each row's last byte are kept as read.
 * Otherwise returns 0 with the map empty (x = y = 0, data NULL) and errno:
 * EINVAL for a negative or too large size or any other text, ENOMEM when the
 * storage cannot be allocated, else what fopen or the failed read left
 * (ENOENT for a missing file, EISDIR for a directory). */
int load_map(dungeon_map *map, int32_t x, int32_t y,
             const char *fname) ROOMGRID_NOEXCEPT;

#ifdef __cplusplus
}
#endif

#endif
