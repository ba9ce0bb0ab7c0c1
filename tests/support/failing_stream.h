// A stream whose reading fails after a given text, for the checks that a
// reader takes a failed read for what it is.
#ifndef BITEXACT_FAILING_STREAM_H
#define BITEXACT_FAILING_STREAM_H

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <sys/types.h>

// Reads text, at most block bytes a read, so that a reader meets it in
// blocks of that size; then fails: every read past the text returns -1 with
// errno EIO. block > 0.
class failing_stream {
public:
    explicit failing_stream(std::string_view text, std::size_t block = static_cast<std::size_t>(-1));
    ~failing_stream();
    failing_stream(const failing_stream &) = delete;
    failing_stream &operator=(const failing_stream &) = delete;

    std::FILE *get() const { return f_; }

    // How many reads have failed so far.
    int failed_reads() const { return failed_; }

private:
    static ssize_t read(void *cookie, char *buf, std::size_t size);

    std::string text_;
    std::size_t block_;
    std::size_t at_ = 0;
    int failed_ = 0;
    std::FILE *f_;
};

#endif
