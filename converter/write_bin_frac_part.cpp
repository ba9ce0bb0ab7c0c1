#include "write_bin_frac_part.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

constexpr int group_bits = 32;
constexpr int limbs_per_group = group_bits / limb_bits;
static_assert(group_bits % limb_bits == 0);

// Group g packs limbs g * limbs_per_group onward, the lower index in the
// higher bits; limbs past the end count as zero.
static std::uint32_t group_value(const bin_frac_part *bin, std::int32_t g)
{
    std::uint32_t value = 0;
    for (int j = 0; j < limbs_per_group; ++j) {
        const std::int32_t i = g * limbs_per_group + j;
        const std::uint32_t limb = i < bin->len ? bin->data[i] : 0;
        value |= limb << (group_bits - limb_bits * (j + 1));
    }
    return value;
}

// Writes value as eight lowercase hex digits. The nibbles are spread one
// to a byte, the lowest in the lowest byte, then each byte n becomes '0' + n,
// plus 'a' - '0' - 10 = 39 when n >= 10, which is when n + 6 carries into
// bit 4; all eight at once, as no byte ever carries into the next.
static void put_hex_group(char *out, std::uint32_t value)
{
    std::uint64_t x = value;
    x = (x | x << 16) & 0x0000ffff0000ffff;
    x = (x | x << 8) & 0x00ff00ff00ff00ff;
    x = (x | x << 4) & 0x0f0f0f0f0f0f0f0f;
    const std::uint64_t ten_up = (x + 0x0606060606060606) >> 4 & 0x0101010101010101;
    x += 0x3030303030303030 + ten_up * 39;
    // The first digit is the top nibble; it goes to the lowest address.
    if constexpr (std::endian::native == std::endian::little)
        x = __builtin_bswap64(x);
    std::memcpy(out, &x, sizeof x);
}

void write_bin_frac_part(std::FILE *stream, const bin_frac_part *bin, int carry)
{
    // The line is built a few thousand groups at a time, so that a large
    // count costs one fwrite per chunk and the buffer stays the same size
    // whatever the count. Every group but the first goes out after a space.
    constexpr std::int32_t chunk_groups = 8192;
    char buf[10 + 9 * chunk_groups];
    std::size_t n = 0;
    if (carry) {
        buf[n++] = '1';
        buf[n++] = ' ';
    }
    const std::int32_t groups = bin->len / limbs_per_group + (bin->len % limbs_per_group != 0);
    if (groups > 0) {
        put_hex_group(buf + n, group_value(bin, 0));
        n += 8;
    }
    for (std::int32_t first = 1; first < groups; first += chunk_groups) {
        const std::int32_t end = groups - first < chunk_groups ? groups : first + chunk_groups;
        for (std::int32_t g = first; g < end; ++g, n += 9) {
            buf[n] = ' ';
            put_hex_group(buf + n + 1, group_value(bin, g));
        }
        if (std::fwrite(buf, 1, n, stream) != n)
            return;
        n = 0;
    }
    if (n > 0)
        std::fwrite(buf, 1, n, stream);
}
