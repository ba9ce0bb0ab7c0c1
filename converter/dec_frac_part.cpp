#include "dec_frac_part.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <cstdint>
#include <cstdlib>

std::int32_t grow_dec_frac_cap(std::int32_t cap)
{
    if (cap == 0)
        return 16;
    if (cap == INT32_MAX)
        return 0;
    return cap > INT32_MAX / 2 ? INT32_MAX : 2 * cap;
}

void reserve_dec_frac_part(dec_frac_part *dec, std::int32_t need, std::int32_t most)
{
    assert(need <= most);
    if (dec->cap >= need)
        return;
    // cap < need <= INT32_MAX, so every step grows.
    std::int32_t cap = dec->cap;
    while (cap < need)
        cap = std::min(grow_dec_frac_cap(cap), most);
    // realloc keeps the digits; on failure the old block is left as it was
    // and never written through.
    void *data = std::realloc(dec->data, static_cast<std::size_t>(cap));
    if (data == nullptr)
        std::abort();
    dec->data = static_cast<unsigned char *>(data);
    dec->cap = cap;
}

// Makes room for one more digit; none fits past INT32_MAX.
static void grow_dec_frac_part(dec_frac_part *dec)
{
    if (dec->cap == INT32_MAX)
        std::abort();
    reserve_dec_frac_part(dec, dec->cap + 1, INT32_MAX);
}

int start_dec_frac_part(std::FILE *stream, dec_frac_part *dec, int *first)
{
    *dec = dec_frac_part{nullptr, 0, 0};
    int c;
    do
        c = std::getc(stream);
    while (std::isspace(c));
    if (c == EOF)
        return -1;
    if (!std::isdigit(c)) {
        std::ungetc(c, stream);
        return 0;
    }
    *first = c;
    return 1;
}

int read_dec_frac_part(std::FILE *stream, dec_frac_part *dec)
{
    int c;
    const int found = start_dec_frac_part(stream, dec, &c);
    if (found != 1)
        return found;
    // The programs are single-threaded, so the digits, which may run to
    // millions, are read without taking the stream's lock for each.
    do {
        if (dec->len == dec->cap)
            grow_dec_frac_part(dec);
        dec->data[dec->len++] = static_cast<unsigned char>(c - '0');
        c = getc_unlocked(stream);
    } while (std::isdigit(c));
    if (c != EOF)
        std::ungetc(c, stream);
    return 1;
}

void normalize_dec_frac_part(dec_frac_part *dec)
{
    while (dec->len > 0 && dec->data[dec->len - 1] == 0)
        --dec->len;
}

void write_dec_frac_part(std::FILE *stream, const dec_frac_part *dec)
{
    for (std::int32_t i = 0; i < dec->len; ++i)
        if (std::putc('0' + dec->data[i], stream) == EOF)
            return;
}
