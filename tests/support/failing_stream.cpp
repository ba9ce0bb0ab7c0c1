/*
 * Backs a stdio stream with a read callback through fopencookie, serving the text piecemeal and
 * then failing where an ordinary stream would report its end.
 */
#include "failing_stream.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

failing_stream::failing_stream(std::string_view text, std::size_t block)
    : text_(text),
      block_(block),
      f_(fopencookie(this, "r", {&failing_stream::read, nullptr, nullptr, nullptr}))
{
    if (f_ == nullptr || block_ == 0)
        std::abort();
}

failing_stream::~failing_stream()
{
    std::fclose(f_);
}

ssize_t failing_stream::read(void *cookie, char *buf, std::size_t size)
{
    auto *s = static_cast<failing_stream *>(cookie);
    if (s->at_ == s->text_.size()) {
        ++s->failed_;
        errno = EIO;
        return -1;
    }
    // Never 0 here, as stdio would take that for end of file.
    const std::size_t n = std::min({size, s->block_, s->text_.size() - s->at_});
    std::memcpy(buf, s->text_.data() + s->at_, n);
    s->at_ += n;
    return static_cast<ssize_t>(n);
}
