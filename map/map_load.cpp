// Reading a map back from its hex file, strictly: only the exact text that
// save_map writes for a map of the given size is accepted.
#include <cassert>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "block_reader.h"
#include "map_layout.h"
#include "roomgrid.h"

using namespace roomgrid;

namespace {

// The value of every character as a hex digit of the file, and not_digit
// for the rest: only 0-9 and a-f, since the file is written in lowercase.
constexpr unsigned not_digit = 0x10;

struct digit_table {
    unsigned char value[256];
};

constexpr digit_table make_digit_table()
{
    digit_table table{};
    for (unsigned c = 0; c < 256; ++c)
        table.value[c] =
            static_cast<unsigned char>(c >= '0' && c <= '9'   ? c - '0'
                                       : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                              : not_digit);
    return table;
}

constexpr digit_table digits = make_digit_table();

// c is a character or -1 for the end of the file.
unsigned digit_value(int c) { return c < 0 ? not_digit : digits.value[c]; }

// Reads the file into map's storage, which holds size bytes in rows of line
// bytes; true when the text is exactly the one save_map writes for them.
bool read_hex(block_reader &in, unsigned char *data, std::size_t size,
              std::size_t line)
{
    // in_row is (i + 1) mod line after byte i, as in save_map.
    std::size_t in_row = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const unsigned high = digit_value(next_char(in));
        const unsigned low = digit_value(next_char(in));
        // not_digit is a bit of its own, so one test covers both digits.
        if (((high | low) & not_digit) != 0)
            return false;
        data[i] = static_cast<unsigned char>(high << 4 | low);
        if (++in_row == line)
            in_row = 0;
        if (const char gap = hex_separator(i, in_row == 0);
            gap != '\0' && next_char(in) != gap)
            return false;
    }
    return next_char(in) == '\n' && next_char(in) < 0;
}

} // namespace

extern "C" {

int load_map(dungeon_map *map, std::int32_t x, std::int32_t y,
             const char *fname) noexcept
{
    assert(map != nullptr && fname != nullptr);
    map->data = nullptr;
    map->x = 0;
    map->y = 0;
    if (!map_size_held(x, y)) {
        errno = EINVAL;
        return 0;
    }
    std::FILE *file = std::fopen(fname, "rb");
    if (file == nullptr)
        return 0;
    make_solid_map(map, x, y);
    const std::size_t size = map_bytes(x, y);
    if (size > 0 && map->data == nullptr) {
        std::fclose(file);
        errno = ENOMEM;
        return 0;
    }
    block_reader in(file);
    const bool read = read_hex(in, map->data, size, row_bytes(x));
    std::fclose(file);
    if (read && in.error == 0)
        return 1;
    clear_map(map);
    map->x = 0;
    map->y = 0;
    errno = in.error != 0 ? in.error : EINVAL;
    return 0;
}

} // extern "C"
