#include "write_bin_frac_part.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

constexpr int group_bits = 32;
constexpr int limbs_per_group = group_bits / limb_bits;
static_assert(group_bits % limb_bits == 0);

// The group made of limbs[0] to limbs[count - 1], the lower index in the
// higher bits; limbs past count are zero.
static std::uint32_t group_value(const limb_t *limbs, int count)
{
    std::uint32_t value = 0;
    for (int j = 0; j < limbs_per_group; ++j)
        if (j < count)
            value |= std::uint32_t{limbs[j]} << (group_bits - limb_bits * (j + 1));
    return value;
}

// The two lowercase hex digits of every byte value, "00" to "ff".
static constexpr std::array<char, 512> hex_pairs = [] {
    constexpr char hex[] = "0123456789abcdef";
    std::array<char, 512> pairs{};
    for (std::size_t b = 0; b < 256; ++b) {
        pairs[2 * b] = hex[b >> 4];
        pairs[2 * b + 1] = hex[b & 0xf];
    }
    return pairs;
}();

// Writes value as eight lowercase hex digits, a byte at a time.
static void put_hex_group(char *out, std::uint32_t value)
{
    for (int byte = 0; byte < 4; ++byte)
        std::memcpy(out + 2 * byte, &hex_pairs[2 * (value >> (24 - 8 * byte) & 0xff)], 2);
}

void write_bin_frac_part(std::FILE *stream, const bin_frac_part *bin, int carry)
{
    // The line is built a few thousand groups at a time, so that a large
    // count costs one fwrite per chunk and the buffer stays the same size
    // whatever the count. Every group but the first goes out after a space;
    // the first chunk also holds "1 " and the first group. The buffer is
    // static: its 72 KiB would not fit a small stack.
    constexpr std::int32_t chunk_groups = 8192;
    static char buf[2 + 8 + 9 * chunk_groups];
    std::size_t n = 0;
    if (carry) {
        buf[n++] = '1';
        buf[n++] = ' ';
    }
    // Group g holds limbs g * limbs_per_group onward; only the last group
    // may have fewer than limbs_per_group of them.
    // The limbs and their count in locals: the stores into the static buffer
    // are char stores, which may alias the record, so the record's fields
    // would be read again after every one.
    const limb_t *const limbs = bin->data;
    const std::int32_t len = bin->len;
    const std::int32_t groups = len / limbs_per_group + (len % limbs_per_group != 0);
    const auto group = [limbs, len](std::int32_t g) {
        const std::int32_t left = len - g * limbs_per_group;
        return group_value(limbs + g * limbs_per_group, left < limbs_per_group ? left : limbs_per_group);
    };
    if (groups > 0) {
        put_hex_group(buf + n, group(0));
        n += 8;
    }
    for (std::int32_t first = 1; first < groups; first += chunk_groups) {
        const std::int32_t end = groups - first < chunk_groups ? groups : first + chunk_groups;
        for (std::int32_t g = first; g < end; ++g, n += 9) {
            buf[n] = ' ';
            put_hex_group(buf + n + 1, group(g));
        }
        if (std::fwrite(buf, 1, n, stream) != n)
            return;
        n = 0;
    }
    if (n > 0)
        std::fwrite(buf, 1, n, stream);
}
