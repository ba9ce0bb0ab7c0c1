// The map library driven by a byte string read as a program of calls:
// make_solid_map, clear_map, set_room, set_region, get_room, print_map,
// save_map and load_map, with sizes and positions from small to INT32_MIN and
// INT32_MAX. A naive grid of cells follows every call, and the record, the
// storage, the picture and the hex file must match what the grid says after
// each one. load_map is given arbitrary text for the map's size: it must
// accept exactly the texts laid out as the grid's hex file, holding the bytes
// that its digits say, and save them back to the same text.
#include "fuzz_check.h"
#include "map_model.h"
#include "read_file.h"
#include "roomgrid.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Maps of at most this many bytes are made, so that a run stays fast; a
// size that cannot be held at all is still tried, as it costs nothing.
constexpr std::int64_t max_fuzz_bytes = 512;
// Pictures of more characters than this are not printed. Every map with
// bytes has a smaller one (at most 4096 cells in 512 rows); a map of width
// 0 has none, but up to INT32_MAX rows of "@ ".
constexpr std::int64_t max_fuzz_picture = std::int64_t{1} << 16;

// The sizes and positions where the arithmetic turns: the ends of the 32-bit
// range, the byte edges, and counts whose storage passes INT32_MAX bytes.
constexpr std::int32_t extremes[] = {
    INT32_MIN,
    INT32_MIN + 1,
    -65536,
    -9,
    -8,
    -1,
    INT32_MAX,
    INT32_MAX - 1,
    INT32_MAX - 7,
    INT32_MAX - 8,
    1 << 16,
    (1 << 16) + 1,
    1 << 19,
    1 << 24,
    1 << 28,
    (1 << 28) + 1,
    1 << 30,
    72,
    80,
    255,
    256,
    257,
    511,
    512,
    513,
    560,
    1023,
    1024,
    4095,
    4096,
    4097,
};
constexpr std::uint8_t extreme_base = 0xE0;

struct byte_reader {
    const std::uint8_t *p;
    std::size_t left;

    bool done() const { return left == 0; }
    std::uint8_t byte()
    {
        if (left == 0)
            return 0;
        --left;
        return *p++;
    }
    // A byte below 0xE0 is a small value -4 to 67, around every byte edge of
    // the small maps; the bytes above pick an extreme or, past the table,
    // stand before four raw bytes.
    std::int32_t value()
    {
        const std::uint8_t b = byte();
        if (b < extreme_base)
            return b % 72 - 4;
        if (const auto i = static_cast<std::size_t>(b - extreme_base); i < std::size(extremes))
            return extremes[i];
        std::uint32_t raw = 0;
        for (int i = 0; i < 4; ++i)
            raw = raw << 8 | byte();
        return static_cast<std::int32_t>(raw);
    }
};

// Standard output goes to a temporary file for the whole run, so that each
// picture can be read back.
struct captured_stdout {
    std::FILE *sink = std::tmpfile();

    captured_stdout()
    {
        fuzz_check(sink != nullptr && dup2(fileno(sink), STDOUT_FILENO) == STDOUT_FILENO,
                   "redirecting stdout");
    }

    std::string around_print(const dungeon_map &map)
    {
        fuzz_check(std::fflush(stdout) == 0 && ftruncate(STDOUT_FILENO, 0) == 0, "emptying stdout");
        std::rewind(stdout);
        print_map(&map);
        fuzz_check(std::fflush(stdout) == 0, "flushing stdout");
        return read_from(STDOUT_FILENO);
    }

    static std::string read_from(int fd)
    {
        std::string text;
        char block[4096];
        for (off_t at = 0;;) {
            const ssize_t n = pread(fd, block, sizeof block, at);
            fuzz_check(n >= 0, "reading back");
            if (n == 0)
                return text;
            text.append(block, static_cast<std::size_t>(n));
            at += n;
        }
    }
};

// A directory of this process for the hex files, a path in a directory
// that does not exist, and a file for the texts given to load_map.
struct save_paths {
    std::string dir, file, missing, text;

    save_paths()
    {
        char name[] = "/tmp/fuzz_map.XXXXXX";
        fuzz_check(mkdtemp(name) != nullptr, "mkdtemp");
        dir = name;
        file = dir + "/map.hex";
        missing = dir + "/missing/map.hex";
        text = dir + "/text.hex";
    }
    ~save_paths()
    {
        std::remove(file.c_str());
        std::remove(text.c_str());
        rmdir(dir.c_str());
    }
};

void write_file(const std::string &path, const std::string &text)
{
    std::FILE *f = std::fopen(path.c_str(), "wb");
    fuzz_check(f != nullptr, "opening the text file");
    fuzz_check(std::fwrite(text.data(), 1, text.size(), f) == text.size(), "writing the text file");
    fuzz_check(std::fclose(f) == 0, "closing the text file");
}

// The value of a lowercase hex digit, or -1 for any other character.
int hex_digit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Loads text for an x-by-y map. The grid's hex file of a solid map is the
// form: where it has an 'f' the text must have a digit, elsewhere the same
// character. An accepted text gives the bytes of its digits, in order, and
// saves back to itself; any other leaves the map empty with errno EINVAL.
void check_load(const std::string &text, std::int32_t x, std::int32_t y, const save_paths &paths)
{
    const std::string form = map_model(x, y).hex_file();
    bool fits = text.size() == form.size();
    std::vector<unsigned char> bytes;
    for (std::size_t i = 0; fits && i < form.size(); ++i) {
        if (form[i] != 'f') {
            fits = text[i] == form[i];
            continue;
        }
        const int high = hex_digit(text[i]), low = hex_digit(text[i + 1]);
        fits = high >= 0 && low >= 0;
        bytes.push_back(static_cast<unsigned char>(high << 4 | low));
        ++i;
    }
    write_file(paths.text, text);
    dungeon_map loaded{};
    errno = 0;
    const int result = load_map(&loaded, x, y, paths.text.c_str());
    if (!fits) {
        fuzz_check(result == 0 && errno == EINVAL, "load_map refuses the text");
        fuzz_check(loaded.data == nullptr && loaded.x == 0 && loaded.y == 0,
                   "a refused text leaves the map empty");
        return;
    }
    fuzz_check(result == 1 && loaded.x == x && loaded.y == y, "load_map accepts the text");
    fuzz_check(bytes.empty() ? loaded.data == nullptr
                             : std::memcmp(loaded.data, bytes.data(), bytes.size()) == 0,
               "the loaded bytes");
    fuzz_check(save_map(&loaded, paths.file.c_str()) == 1 && read_file(paths.file) == text,
               "the loaded map saves back to the text");
    clear_map(&loaded);
}

// released: after clear_map, when only make_solid_map or clear_map may follow.
void check_same(const dungeon_map &map, const map_model &model, bool released)
{
    fuzz_check(map.x == model.x && map.y == model.y, "the size");
    if (released || model.bytes() == 0) {
        fuzz_check(map.data == nullptr, "no storage");
        return;
    }
    fuzz_check(map.data != nullptr, "the storage is there");
    const std::vector<unsigned char> want = model.storage();
    fuzz_check(std::memcmp(map.data, want.data(), want.size()) == 0, "the storage bytes");
}

// Whether the map was made; a size held but too big for a fast run is not
// tried, and leaves the map and the model as they were.
bool make(dungeon_map &map, map_model &model, std::int32_t x, std::int32_t y)
{
    // A negative size or more than INT32_MAX bytes leaves the map empty.
    const std::int64_t bytes = map_model::storage_bytes(x, y);
    const bool held = x >= 0 && y >= 0 && bytes <= INT32_MAX;
    if (held && bytes > max_fuzz_bytes)
        return false;
    // The previous storage is the caller's to release, and this is the caller.
    clear_map(&map);
    make_solid_map(&map, x, y);
    model = held ? map_model(x, y) : map_model{};
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static captured_stdout out;
    static save_paths paths;
    static const bool have_dev_full = access("/dev/full", W_OK) == 0;

    byte_reader in{data, size};
    dungeon_map map{};
    map_model model;
    bool released = false;
    while (!in.done()) {
        const int op = in.byte() % 8;
        if (released && op > 1)
            continue;
        switch (op) {
        case 0: {
            const std::int32_t x = in.value();
            if (make(map, model, x, in.value()))
                released = false;
            break;
        }
        case 1:
            clear_map(&map);
            released = true;
            break;
        case 2: {
            const std::int32_t x = in.value(), y = in.value(), val = in.value();
            set_room(&map, x, y, val);
            model.set_room(x, y, val);
            break;
        }
        case 3: {
            const std::int32_t x = in.value(), y = in.value(), m = in.value(), n = in.value(),
                               val = in.value();
            set_region(&map, x, y, m, n, val);
            model.set_region(x, y, m, n, val);
            break;
        }
        case 4: {
            const std::int32_t x = in.value(), y = in.value();
            fuzz_check(get_room(&map, x, y) == (model.get(x, y) ? 1 : 0), "get_room");
            break;
        }
        case 5:
            if ((std::int64_t{model.x} + 3) * model.y <= max_fuzz_picture)
                fuzz_check(out.around_print(map) == model.picture(), "the picture");
            break;
        case 6: {
            // Mostly a file that can be written; sometimes a path that cannot
            // be opened, or a device where every write fails.
            const std::uint8_t where = in.byte() % 8;
            if (where == 7) {
                fuzz_check(save_map(&map, paths.missing.c_str()) == 0, "saving into a missing directory");
                fuzz_check(access(paths.missing.c_str(), F_OK) != 0, "nothing created");
            } else if (where == 6 && have_dev_full) {
                fuzz_check(save_map(&map, "/dev/full") == 0, "saving to a full device");
            } else {
                fuzz_check(save_map(&map, paths.file.c_str()) == 1, "save_map's result");
                fuzz_check(read_file(paths.file) == model.hex_file(), "the hex file");
            }
            break;
        }
        case 7: {
            // Two bytes of length, then up to that many bytes of text.
            const std::size_t want = std::size_t{in.byte()} << 8 | in.byte();
            std::string text;
            while (text.size() < want && !in.done())
                text += static_cast<char>(in.byte());
            check_load(text, model.x, model.y, paths);
            break;
        }
        }
        check_same(map, model, released);
    }
    clear_map(&map);
    return 0;
}
