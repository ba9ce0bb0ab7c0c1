// A naive model of a map for differential tests: one byte per cell, every
// answer worked out cell by cell, with nothing taken from the library.
#ifndef BITEXACT_MAP_MODEL_H
#define BITEXACT_MAP_MODEL_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct map_model {
    std::int32_t x = 0, y = 0;
    std::vector<unsigned char> cells;  // row-major, 1 for solid, 0 for open

    map_model() = default;
    // A solid map of w by h cells (both at least 0).
    map_model(std::int32_t w, std::int32_t h)
        : x(w), y(h), cells(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 1)
    {
    }

    // Bytes of storage a map of w by h cells holds, ceil(w / 8) to a row,
    // worked out in 64 bits for any 32-bit w and h.
    static std::int64_t storage_bytes(std::int32_t w, std::int32_t h)
    {
        return (std::int64_t{w} + 7) / 8 * h;
    }

    // Bytes in a row of the storage, ceil(x / 8), and in the whole storage.
    std::int64_t row_bytes() const { return (std::int64_t{x} + 7) / 8; }
    std::int64_t bytes() const { return storage_bytes(x, y); }

    // Whether (cx, cy) is a cell of the map.
    bool inside(std::int64_t cx, std::int64_t cy) const { return cx >= 0 && cx < x && cy >= 0 && cy < y; }
    // The cell at (cx, cy), which must be inside.
    unsigned char &at(std::int64_t cx, std::int64_t cy)
    {
        return cells[static_cast<std::size_t>(cy * x + cx)];
    }
    // Whether (cx, cy) is a solid cell; false outside the map.
    bool get(std::int64_t cx, std::int64_t cy) const
    {
        return inside(cx, cy) && cells[static_cast<std::size_t>(cy * x + cx)] != 0;
    }

    // The one cell, if inside, made solid for any nonzero val.
    void set_room(std::int64_t cx, std::int64_t cy, std::int32_t val)
    {
        if (inside(cx, cy))
            at(cx, cy) = val != 0;
    }

    // Every map cell that lies in the rectangle, with its ends in 64 bits. A
    // map of width 0 may still have INT32_MAX rows: nothing to visit there.
    void set_region(std::int64_t x0, std::int64_t y0, std::int64_t m, std::int64_t n, std::int32_t val)
    {
        for (std::int64_t cy = 0; !cells.empty() && cy < y; ++cy)
            for (std::int64_t cx = 0; cx < x; ++cx)
                if (cx >= x0 && cx < x0 + m && cy >= y0 && cy < y0 + n)
                    at(cx, cy) = val != 0;
    }

    // Rows of ceil(x / 8) bytes, the leftmost cell in the top bit, the unused
    // low bits solid: all bits start solid and each open cell clears its own.
    std::vector<unsigned char> storage() const
    {
        std::vector<unsigned char> out(static_cast<std::size_t>(bytes()), 0xFF);
        for (std::int64_t cy = 0; !cells.empty() && cy < y; ++cy)
            for (std::int64_t cx = 0; cx < x; ++cx)
                if (!get(cx, cy))
                    out[static_cast<std::size_t>(row_bytes() * cy + cx / 8)] &=
                        static_cast<unsigned char>(~(0x80u >> (cx % 8)));
        return out;
    }

    // The picture: each row as "@ ", then '#' for solid and '.' for open.
    std::string picture() const
    {
        std::string out;
        for (std::int64_t cy = 0; cy < y; ++cy) {
            out += "@ ";
            for (std::int64_t cx = 0; cx < x; ++cx)
                out += get(cx, cy) ? '#' : '.';
            out += '\n';
        }
        return out;
    }

    // The hex file, each byte's separator taken straight from its index i: a
    // newline when i mod 70 = 69 or byte i ends a row, else a space when
    // i mod 8 = 7; and one newline more at the end. With no bytes the loop
    // never runs, so a row of 0 bytes is never divided by.
    std::string hex_file() const
    {
        static const char digits[] = "0123456789abcdef";
        const std::vector<unsigned char> bytes_of = storage();
        const std::size_t row = static_cast<std::size_t>(row_bytes());
        std::string out;
        for (std::size_t i = 0; i < bytes_of.size(); ++i) {
            out += digits[bytes_of[i] >> 4];
            out += digits[bytes_of[i] & 0xF];
            if (i % 70 == 69 || i % row == row - 1)
                out += '\n';
            else if (i % 8 == 7)
                out += ' ';
        }
        return out + '\n';
    }
};

#endif
