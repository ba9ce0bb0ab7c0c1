#include "read_bit_count.h"

#include <cctype>

int read_bit_count(std::FILE *stream, std::int32_t *count)
{
    int c;
    do
        c = std::getc(stream);
    while (std::isspace(c));
    const bool negative = c == '-';
    if (c == '+' || c == '-')
        c = std::getc(stream);
    if (!std::isdigit(c)) {
        if (c != EOF)
            std::ungetc(c, stream);
        return 0;
    }
    // Every magnitude above 2^31 is out of range, so growth stops once past
    // it; the last step takes it at most to 10 * 2^31 + 9, far inside int64.
    constexpr std::int64_t past = std::int64_t{1} << 31;
    std::int64_t magnitude = 0;
    do {
        if (magnitude <= past)
            magnitude = magnitude * 10 + (c - '0');
        c = std::getc(stream);
    } while (std::isdigit(c));
    if (c != EOF)
        std::ungetc(c, stream);
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX)
        return 0;
    *count = static_cast<std::int32_t>(value);
    return 1;
}
