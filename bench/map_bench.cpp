// In-process benchmark of the map library: each operation against the plain
// memset, fwrite or fread that moves the same bytes, the two timed in one
// batch in wall-clock time (timing.h), with the ratio of their medians.
// Prints one tab-separated row per case (name, target, ours seconds,
// reference seconds, ratio, repetitions, status) for run_bench, which
// prints the table.
//
//   map_bench DIR [--list] [--pairs=N] [--budget=SECONDS] [CASE ...]
//
// DIR holds the picture and hex files written while measuring.  --list prints
// each case's name and what it measures, tab-separated.  --pairs=N gives
// each operation N repetitions; --budget, which run_bench hands on, is taken
// and left unused, as the timing sizes the repetitions by the calls' time.
// A CASE names a case whole or up to a '-' ("map-unaligned"); one that
// names none is refused.
#include "bench_stats.h"
#include "map_model.h"
#include "read_file.h"
#include "roomgrid.h"
#include "timing.h"

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// Keeps the compiler from dropping a memset whose bytes nothing reads.
void keep(const void* p)
{
    asm volatile("" : : "r"(p) : "memory");
}

struct bench_case {
    std::string name;
    std::string target;          // "" when none is set
    std::function<bool()> ours;  // false when the operation failed
    std::function<bool()> ref;
    std::function<std::string()> check;  // "" when ours does what it must, else what differs
    std::function<void()> reset;         // untimed, before every timed call
};

bench_case named(const std::string& name, const std::string& target)
{
    bench_case c;
    c.name = name;
    c.target = target;
    return c;
}

// One of the case's operations as the timing takes it, in wall-clock time
// (the files' operations wait on the kernel); failed is set when any of its
// calls fails.
timed_call timed(const bench_case& c, const std::string& side, const std::function<bool()>& op, bool& failed,
                 const options& opt)
{
    return {c.name + "/" + side, [&op, &failed] { failed = !op() || failed; }, c.reset, opt.forced_pairs, true};
}

void report(std::FILE* out, const bench_case& c, const options& opt)
{
    std::string status = c.check();
    if (!status.empty()) {
        std::fprintf(stderr, "map_bench: %s: %s\n", c.name.c_str(), status.c_str());
        status = "MISMATCH";
    }
    bool failed = false;
    std::vector<int> counts;
    const std::vector<double> t =
        median_seconds({timed(c, "ours", c.ours, failed, opt), timed(c, "ref", c.ref, failed, opt)}, &counts);
    if (failed || t[0] <= 0 || t[1] <= 0) {
        std::fprintf(out, "%s\t%s\t0\t0\t0\t0\tFAILED\n", c.name.c_str(), c.target.c_str());
        return;
    }
    const double ratio = t[0] / t[1];
    if (status.empty() && !c.target.empty())
        status = ratio <= std::stod(c.target) ? "ok" : "over";
    std::fprintf(out, "%s\t%s\t%.9f\t%.9f\t%.6f\t%d\t%s\n", c.name.c_str(), c.target.c_str(), t[0], t[1],
                 ratio, std::min(counts[0], counts[1]), status.c_str());
}

void report_selected(std::FILE* out, const std::vector<bench_case>& cases,
                     const std::vector<std::string>& filters, const options& opt)
{
    for (const bench_case& c : cases)
        if (case_selected(c.name, filters))
            report(out, c, opt);
}

// A solid square map; without storage for it the benchmark cannot run.
dungeon_map solid_map(int32_t side)
{
    dungeon_map map{};
    make_solid_map(&map, side, side);
    if (map.data == nullptr) {
        std::fprintf(stderr, "map_bench: no storage for a %dx%d map\n", side, side);
        std::exit(2);
    }
    return map;
}

// A rectangle as set_region takes it: m columns from x, n rows from y.
struct rect {
    int32_t x, y, m, n;
};

// The rectangle's part inside a width-by-height map as half-open ranges.
struct clipped {
    int64_t x0, x1, y0, y1;
};

clipped clip(const rect& r, int32_t width, int32_t height)
{
    return {std::max<int64_t>(r.x, 0), std::min<int64_t>(int64_t{r.x} + r.m, width),
            std::max<int64_t>(r.y, 0), std::min<int64_t>(int64_t{r.y} + r.n, height)};
}

// The slowest honest model: one cell at a time, outside cells skipped.
std::vector<unsigned char> naive_cleared(const dungeon_map& map, const std::vector<rect>& rects)
{
    const std::size_t row_bytes = static_cast<std::size_t>(map.x / 8);
    std::vector<unsigned char> cells(row_bytes * static_cast<std::size_t>(map.y), 0xFF);
    for (const rect& r : rects) {
        const clipped c = clip(r, map.x, map.y);
        for (int64_t cy = c.y0; cy < c.y1; ++cy)
            for (int64_t cx = c.x0; cx < c.x1; ++cx)
                cells[row_bytes * static_cast<std::size_t>(cy) + static_cast<std::size_t>(cx / 8)] &=
                    static_cast<unsigned char>(~(0x80u >> (cx % 8)));
    }
    return cells;
}

std::size_t map_bytes(const dungeon_map& map)
{
    return static_cast<std::size_t>(map.x / 8) * static_cast<std::size_t>(map.y);
}

// set_region over each rectangle against a memset of the bytes each row of
// it covers, both alternating between clearing and filling.
bench_case region_case(const std::string& name, const std::string& target, const dungeon_map& map,
                       const std::vector<rect>& rects)
{
    const auto ours_val = std::make_shared<int32_t>(0);
    const auto ref_val = std::make_shared<int>(0);
    const std::size_t row_bytes = static_cast<std::size_t>(map.x / 8);
    bench_case c = named(name, target);
    c.ours = [&map, rects, ours_val] {
        for (const rect& r : rects)
            set_region(&map, r.x, r.y, r.m, r.n, *ours_val);
        *ours_val ^= 1;
        return true;
    };
    c.ref = [&map, rects, ref_val, row_bytes] {
        const int fill = *ref_val ? 0xFF : 0;
        for (const rect& r : rects) {
            const clipped k = clip(r, map.x, map.y);
            if (k.x0 >= k.x1)
                continue;
            const auto first = static_cast<std::size_t>(k.x0 / 8);
            const auto count = static_cast<std::size_t>((k.x1 - 1) / 8) + 1 - first;
            for (int64_t cy = k.y0; cy < k.y1; ++cy)
                std::memset(map.data + row_bytes * static_cast<std::size_t>(cy) + first, fill, count);
        }
        keep(map.data);
        *ref_val ^= 1;
        return true;
    };
    c.check = [&map, rects] {
        std::memset(map.data, 0xFF, map_bytes(map));
        for (const rect& r : rects)
            set_region(&map, r.x, r.y, r.m, r.n, 0);
        const std::vector<unsigned char> model = naive_cleared(map, rects);
        return std::memcmp(model.data(), map.data, model.size()) == 0
                   ? std::string()
                   : "cells differ from a cell-by-cell model";
    };
    return c;
}

// Many small rectangles at odd columns with odd widths, some running over
// the edges: the masked edge bytes and the clipping dominate.
std::vector<rect> small_rects(int32_t width, int32_t height)
{
    std::mt19937_64 rng(0x5eed2000u);
    std::vector<rect> rects;
    for (int i = 0; i < 8192; ++i) {
        const auto x = static_cast<int32_t>(2 * (rng() % static_cast<uint64_t>(width / 2 + 64)) + 1) - 64;
        const auto y = static_cast<int32_t>(rng() % static_cast<uint64_t>(height + 16)) - 16;
        const auto m = static_cast<int32_t>(2 * (rng() % 128) + 1);
        const auto n = static_cast<int32_t>(rng() % 64 + 1);
        rects.push_back({x, y, m, n});
    }
    return rects;
}

// The map's cells copied one by one into the naive model of the tests, whose
// picture and hex file the library's must match.
map_model model_of(const dungeon_map& map)
{
    map_model model(map.x, map.y);
    for (int32_t cy = 0; cy < map.y; ++cy)
        for (int32_t cx = 0; cx < map.x; ++cx)
            model.at(cx, cy) = static_cast<unsigned char>(get_room(&map, cx, cy));
    return model;
}

bool write_all(std::FILE* f, const std::string& s)
{
    return std::fwrite(s.data(), 1, s.size(), f) == s.size() && std::fflush(f) == 0;
}

// print_map with standard output sent to a file, emptied before every call,
// against one fwrite of the picture's bytes to the same file.
bench_case print_case(const dungeon_map& map, const std::string& path, const std::string& picture)
{
    bench_case c = named("map-print", "4");
    c.reset = [] {
        std::fflush(stdout);
        if (ftruncate(fileno(stdout), 0) != 0)
            std::perror("map_bench: ftruncate");
        std::rewind(stdout);
    };
    c.ours = [&map] {
        print_map(&map);
        return std::fflush(stdout) == 0;
    };
    c.ref = [&picture] { return write_all(stdout, picture); };
    c.check = [&map, path, &picture, reset = c.reset] {
        reset();
        print_map(&map);
        std::fflush(stdout);
        return read_file(path) == picture ? std::string() : "the picture differs from a cell-by-cell model";
    };
    return c;
}

// save_map against fopen, one fwrite of the hex file's bytes and fclose, in
// the same directory.
bench_case save_case(const dungeon_map& map, const std::string& dir, const std::string& hex)
{
    bench_case c = named("map-save", "4");
    const std::string ours_path = dir + "/save-ours.hex";
    const std::string ref_path = dir + "/save-ref.hex";
    c.ours = [&map, ours_path] { return save_map(&map, ours_path.c_str()) == 1; };
    c.ref = [ref_path, &hex] {
        std::FILE* f = std::fopen(ref_path.c_str(), "w");
        if (f == nullptr)
            return false;
        const bool ok = write_all(f, hex);
        return std::fclose(f) == 0 && ok;
    };
    c.check = [&map, ours_path, &hex] {
        if (save_map(&map, ours_path.c_str()) != 1)
            return std::string("save_map failed");
        return read_file(ours_path) == hex ? std::string() : "the hex file differs from a byte-by-byte model";
    };
    return c;
}

// load_map of the saved hex file (and releasing the map) against fopen, one
// fread of the file's bytes and fclose: the least any reader of the file does.
bench_case load_case(const dungeon_map& map, const std::string& dir, const std::string& hex)
{
    bench_case c = named("map-load", "");
    const std::string path = dir + "/load.hex";
    std::FILE* saved = std::fopen(path.c_str(), "w");
    if (saved == nullptr || !write_all(saved, hex) || std::fclose(saved) != 0)
        std::perror("map_bench: load.hex");
    c.ours = [&map, path] {
        dungeon_map loaded{};
        const bool ok = load_map(&loaded, map.x, map.y, path.c_str()) == 1;
        keep(loaded.data);
        clear_map(&loaded);
        return ok;
    };
    c.ref = [path, &hex] {
        std::vector<char> text(hex.size() + 1);
        std::FILE* f = std::fopen(path.c_str(), "r");
        if (f == nullptr)
            return false;
        const bool ok = std::fread(text.data(), 1, text.size(), f) == hex.size();
        keep(text.data());
        return std::fclose(f) == 0 && ok;
    };
    c.check = [&map, path] {
        dungeon_map loaded{};
        if (load_map(&loaded, map.x, map.y, path.c_str()) != 1)
            return std::string("load_map failed");
        const bool same = std::memcmp(loaded.data, map.data, map_bytes(map)) == 0;
        clear_map(&loaded);
        return same ? std::string() : "the loaded bytes differ from the saved map's";
    };
    return c;
}

}  // namespace

int main(int argc, char** argv)
{
    init_timing(&argc, argv);
    const char* const usage = "usage: map_bench DIR [--list] [--pairs=N] [--budget=SECONDS] [CASE ...]\n";
    if (argc < 2) {
        std::fputs(usage, stderr);
        return 2;
    }
    const std::string dir = argv[1];
    options opt;
    bool list = false;
    std::vector<std::string> filters;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--list") {
            list = true;
        } else if (!parse_option(a, opt)) {
            if (a.rfind("-", 0) == 0) {
                std::fputs(usage, stderr);
                return 2;
            }
            filters.push_back(a);
        }
    }
    const std::vector<std::string> big_names{"map-whole", "map-unaligned-big", "map-unaligned-small"};
    const std::vector<std::string> text_names{"map-print", "map-save", "map-load"};
    const std::vector<std::pair<std::string, std::string>> described{
        {"map-whole", "set_region clearing and filling a whole 16384x16384 map, against memset of its bytes"},
        {"map-unaligned-big", "set_region on one rectangle 3 cells in from the edges, against memset of the "
                              "bytes it covers"},
        {"map-unaligned-small", "set_region on 8192 small rectangles at odd columns, some over the edges, "
                                "against memset of the bytes each row covers"},
        {"map-print", "print_map of a random 4096x4096 map to a file, against one fwrite of the picture"},
        {"map-save", "save_map of a random 4096x4096 map, against fopen, one fwrite of the hex file, fclose"},
        {"map-load", "load_map of a random 4096x4096 map's hex file, against fopen, one fread of it, fclose"},
    };
    for (const std::string& f : filters)
        if (std::none_of(described.begin(), described.end(),
                         [&](const auto& d) { return names_case(f, d.first); })) {
            std::fprintf(stderr, "map_bench: no case %s\n", f.c_str());
            return 2;
        }
    if (list) {
        for (const auto& [name, what] : described)
            std::printf("%s\t%s\n", name.c_str(), what.c_str());
        return 0;
    }

    // The rows go to the original standard output; print_map's picture goes
    // to a file that standard output is then pointed at.
    std::FILE* rows = fdopen(dup(STDOUT_FILENO), "w");
    if (rows == nullptr) {
        std::perror("map_bench: stdout");
        return 2;
    }
    const auto selected = [&](const std::vector<std::string>& names) {
        for (const std::string& n : names)
            if (case_selected(n, filters))
                return true;
        return false;
    };

    if (selected(big_names)) {
        dungeon_map big = solid_map(16384);
        const std::vector<bench_case> cases{
            region_case("map-whole", "3", big, {{0, 0, 16384, 16384}}),
            region_case("map-unaligned-big", "", big, {{3, 1, 16377, 16381}}),
            region_case("map-unaligned-small", "", big, small_rects(big.x, big.y)),
        };
        report_selected(rows, cases, filters, opt);
        clear_map(&big);
    }

    if (selected(text_names)) {
        dungeon_map map = solid_map(4096);
        std::mt19937_64 rng(0x5eed3000u);
        for (std::size_t i = 0; i < map_bytes(map); ++i)
            map.data[i] = static_cast<unsigned char>(rng());
        const std::string picture_path = dir + "/print.out";
        if (std::freopen(picture_path.c_str(), "w", stdout) == nullptr) {
            std::perror("map_bench: picture file");
            return 2;
        }
        const map_model model = model_of(map);
        const std::string picture = model.picture();
        const std::string hex = model.hex_file();
        const std::vector<bench_case> cases{print_case(map, picture_path, picture), save_case(map, dir, hex),
                                            load_case(map, dir, hex)};
        report_selected(rows, cases, filters, opt);
        clear_map(&map);
        for (const char* f : {"/print.out", "/save-ours.hex", "/save-ref.hex", "/load.hex"})
            std::remove((dir + f).c_str());
    }
    return std::fclose(rows) == 0 ? 0 : 2;
}
