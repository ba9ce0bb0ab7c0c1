// The two outside forms of a map: the picture on a stream and the hex file.
#include <cassert>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "block_writer.h"
#include "map_layout.h"
#include "roomgrid.h"

using namespace roomgrid;

namespace {

// The picture of every byte value: the characters of its eight cells, the
// leftmost (top bit) first, so a row is drawn a byte at a time.
struct byte_pictures {
    char cells[256][8];
};

constexpr byte_pictures draw_byte_pictures()
{
    byte_pictures drawn{};
    for (unsigned byte = 0; byte < 256; ++byte)
        for (unsigned k = 0; k < 8; ++k)
            drawn.cells[byte][k] = (byte & (0x80u >> k)) != 0 ? '#' : '.';
    return drawn;
}

constexpr byte_pictures pictures = draw_byte_pictures();

} // namespace

extern "C" {

int fprint_map(const dungeon_map *map, std::FILE *stream) noexcept
{
    assert(stream != nullptr);
    block_writer out(stream);
    const auto width = static_cast<std::size_t>(map->x);
    const std::size_t full = width / 8, rest = width % 8;
    for (std::int32_t cy = 0; cy < map->y; ++cy) {
        const unsigned char *row = row_start(*map, cy);
        put_chars(out, "@ ", 2);
        for (std::size_t b = 0; b < full; ++b)
            put_chars(out, pictures.cells[row[b]], 8);
        // A last, partial byte: its leftmost rest bits are the cells.
        if (rest > 0)
            put_chars(out, pictures.cells[row[full]], rest);
        put_char(out, '\n');
    }
    // The stream's own buffer may still hold a failing write: flush it too.
    return flush_block(out) && std::fflush(stream) == 0 ? 1 : 0;
}

void print_map(const dungeon_map *map) noexcept { fprint_map(map, stdout); }

int save_map(const dungeon_map *map, const char *fname) noexcept
{
    std::FILE *file = std::fopen(fname, "w");
    if (file == nullptr)
        return 0;
    block_writer out(file);
    static const char digits[] = "0123456789abcdef";
    const std::size_t size = map_bytes(map->x, map->y);
    const std::size_t line = row_bytes(map->x);
    // in_row is (i + 1) mod line, kept by hand because line is not a
    // constant: 0 after the last byte of a row.
    std::size_t in_row = 0;
    for (std::size_t i = 0; i < size; ++i) {
        put_char(out, digits[map->data[i] >> 4]);
        put_char(out, digits[map->data[i] & 0x0F]);
        if (++in_row == line)
            in_row = 0;
        if (const char gap = hex_separator(i, in_row == 0); gap != '\0')
            put_char(out, gap);
    }
    put_char(out, '\n');
    const bool written = flush_block(out) && std::fflush(file) == 0;
    // errno tells the caller why: keep the failed write's, not fclose's.
    const int write_error = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written)
        errno = write_error;
    return written && closed ? 1 : 0;
}

} // extern "C"
