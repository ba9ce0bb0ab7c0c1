// A stream holding given text, for the checks of readers that take a
// FILE. Header-only, so that tests of either limb width use it alike.
#ifndef BITEXACT_TEXT_STREAM_H
#define BITEXACT_TEXT_STREAM_H

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

// A temporary file holding text, read from its start. With buffer > 0 the
// stream reads through a buffer of that many bytes, so that a reader meets
// the text in blocks of that size; with buffer_none it is unbuffered, so
// that every byte comes by a read of its own; by default the stream's own.
class text_stream {
public:
    static constexpr std::size_t buffer_none = static_cast<std::size_t>(-1);

    explicit text_stream(std::string_view text, std::size_t buffer = 0) : f_(std::tmpfile())
    {
        if (f_ == nullptr)
            std::abort();
        if (buffer == buffer_none) {
            if (std::setvbuf(f_, nullptr, _IONBF, 0) != 0)
                std::abort();
        } else if (buffer > 0) {
            buf_.resize(buffer);
            if (std::setvbuf(f_, buf_.data(), _IOFBF, buffer) != 0)
                std::abort();
        }
        if (std::fwrite(text.data(), 1, text.size(), f_) != text.size())
            std::abort();
        std::rewind(f_);
    }
    ~text_stream() { std::fclose(f_); }
    text_stream(const text_stream &) = delete;
    text_stream &operator=(const text_stream &) = delete;

    std::FILE *get() const { return f_; }

    // What is left unread.
    std::string rest() const
    {
        std::string s;
        for (int c; (c = std::getc(f_)) != EOF;)
            s += static_cast<char>(c);
        return s;
    }

private:
    std::FILE *f_;
    std::vector<char> buf_;
};

#endif
