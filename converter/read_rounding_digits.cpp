#include "read_rounding_digits.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <cstddef>

namespace {

// Digits are checked a chunk at a time: a fixed count with no branch
// inside, which the compiler turns into a few vector operations.
constexpr std::size_t scan_chunk = 64;

// The length of the run of digit characters at the start of p[0, n); sets
// *nonzero when one of them is not '0' (never clears it).
std::size_t scan_digits(const unsigned char *p, std::size_t n, bool *nonzero)
{
    std::size_t i = 0;
    unsigned char any = 0;
    // p[0, i) are digits, and any is not 0 exactly when one of them is not '0'.
    for (; n - i >= scan_chunk; i += scan_chunk) {
        unsigned char top = 0;
        unsigned char chunk_any = 0;
        for (std::size_t j = 0; j < scan_chunk; ++j) {
            const auto v = static_cast<unsigned char>(p[i + j] - '0');
            top = std::max(top, v);
            chunk_any |= v;
        }
        if (top > 9)
            break;
        any |= chunk_any;
    }
    for (; i < n && static_cast<unsigned char>(p[i] - '0') <= 9; ++i)
        any |= static_cast<unsigned char>(p[i] - '0');
    if (any != 0)
        *nonzero = true;
    return i;
}

// The bytes at the front of the stream's buffer, [*p, *p + n): those the
// next getc calls return before the stream reads again. None where the
// buffer cannot be seen; then every byte comes by getc.
std::size_t buffered_bytes(std::FILE *stream, const unsigned char **p)
{
#if defined(__GLIBC__)
    // glibc's getc_unlocked is this very read of the buffer's public fields
    // (__getc_unlocked_body, bits/types/struct_FILE.h), here a block at once.
    *p = reinterpret_cast<const unsigned char *>(stream->_IO_read_ptr);
    return static_cast<std::size_t>(stream->_IO_read_end - stream->_IO_read_ptr);
#else
    (void)stream;
    *p = nullptr;
    return 0;
#endif
}

// Marks the first n bytes that buffered_bytes gave as read.
void consume_buffered(std::FILE *stream, std::size_t n)
{
#if defined(__GLIBC__)
    stream->_IO_read_ptr += n;
#else
    (void)stream;
    assert(n == 0);
#endif
}

// Appends the digit characters p[0, n) to dec, within most digits.
void store_digits(dec_frac_part *dec, const unsigned char *p, std::size_t n, std::int32_t most)
{
    const auto len = dec->len + static_cast<std::int32_t>(n);
    reserve_dec_frac_part(dec, len, most);
    for (std::size_t i = 0; i < n; ++i)
        dec->data[static_cast<std::size_t>(dec->len) + i] = static_cast<unsigned char>(p[i] - '0');
    dec->len = len;
}

// Takes the digits at the front of the stream's buffer, a block at a time
// while it holds any: into dec while it holds fewer than keep, past that
// only into *sticky, set when one of them is not '0'. Returns whether a non-digit ended
// the run; it is left unread in the buffer.
bool take_buffered_digits(std::FILE *stream, dec_frac_part *dec, std::int32_t keep, bool *sticky)
{
    const unsigned char *p;
    for (std::size_t n; (n = buffered_bytes(stream, &p)) > 0;) {
        // Before keep the run is stored, up to the room left; past it, only
        // scanned.
        const bool head = dec->len < keep;
        const std::size_t limit = head ? std::min(n, static_cast<std::size_t>(keep - dec->len)) : n;
        bool any = false;
        const std::size_t run = scan_digits(p, limit, &any);
        if (head)
            store_digits(dec, p, run, keep + 1);
        else
            *sticky = *sticky || any;
        consume_buffered(stream, run);
        if (run < limit)
            return true;
    }
    return false;
}

}  // namespace

// Why N + 1 digits and one sticky digit decide (N = nbits), for a fraction
// x of any length: x * 2^N rounds half to even to k on the open interval
// between the rounding points (2k - 1) / 2^(N+1) and (2k + 1) / 2^(N+1),
// each a multiple of 2^-(N+1) = 5^(N+1) * 10^-(N+1), hence of 10^-(N+1).
// Let x' be x cut after digit N + 1: x lies in [x', x' + 10^-(N+1)), which
// holds no rounding point but possibly x' itself. So when x' is no point, x
// and x' round alike; when it is one, x = x' (every later digit 0) is the
// tie, and x > x' rounds as every value of (x', x' + 10^-(N+1)) does. dec
// holds x' in the first case, and x' + 10^-(N+2), in that same open
// interval, when a later digit is not 0; the zeros among the first N + 1
// digits are kept, so that its 1 stands at place N + 2 exactly.
int read_rounding_digits(std::FILE *stream, dec_frac_part *dec, std::int32_t nbits)
{
    assert(nbits >= 1 && nbits <= INT32_MAX - 2);
    int c;
    const int found = start_dec_frac_part(stream, dec, &c);
    if (found != 1)
        return found;
    const std::int32_t keep = nbits + 1;
    bool sticky = false;  // a digit past the first keep is not 0
    // Each turn takes the digit c just read, then what the stream's buffer
    // holds; when that is empty one getc refills it (one read, which returns
    // what is available) or meets the end of the input. The programs are
    // single-threaded, so the stream's lock is not taken for each.
    for (;;) {
        const auto digit = static_cast<unsigned char>(c);
        if (dec->len < keep)
            store_digits(dec, &digit, 1, keep + 1);
        else
            sticky = sticky || digit != '0';
        if (take_buffered_digits(stream, dec, keep, &sticky))
            break;
        c = getc_unlocked(stream);
        if (!std::isdigit(c)) {
            if (c != EOF)
                std::ungetc(c, stream);
            break;
        }
    }
    if (sticky) {
        reserve_dec_frac_part(dec, keep + 1, keep + 1);
        dec->data[keep] = 1;
        dec->len = keep + 1;
    }
    return 1;
}
