#include "filter_case.h"

#include "case_files.h"
#include "measure.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <vector>

namespace {

// The filter's input: rows of "@ " and 4096 random cells; the expected output
// is each row's cells as hex, which for 64 cells drawn from one 64-bit word
// (first cell in the top bit) is that word in hex.
constexpr int picture_rows = 16384;  // 16384 * 4096 cells = 64 Mi cells
constexpr int words_per_row = 4096 / 64;

void write_picture(const std::string& picture_path, const std::string& hex_path)
{
    // The fixed seed gives the same picture on every run. Each call of the lambda appends one row
    // and returns whether another follows, so call 16384 is the last.
    std::mt19937_64 rng(0x5eed1000u);
    int line = 0;
    write_file(picture_path, [&](std::string& picture) {
        picture += "@ ";
        for (int w = 0; w < words_per_row; ++w) {
            const std::uint64_t bits = rng();
            // The top bit goes first, as hex digits are written: a word that starts with the cells
            // #..# has the first digit 9.
            for (int b = 63; b >= 0; --b)
                picture.push_back((bits >> b) & 1 ? '#' : '.');
        }
        picture += '\n';
        return ++line < picture_rows;
    });
    // The same generator again gives the same words.
    rng.seed(0x5eed1000u);
    // The count ran to picture_rows above; without the reset the hex file would end after one row.
    line = 0;
    write_file(hex_path, [&](std::string& hex_row) {
        for (int w = 0; w < words_per_row; ++w) {
            // Sixteen digits and the terminating zero. The padding to 16 matters, since leading
            // empty cells must still appear as 0 digits.
            char word[17];
            std::snprintf(word, sizeof word, "%016" PRIx64, rng());
            hex_row += word;
        }
        hex_row += '\n';
        return ++line < picture_rows;
    });
}

// Measures nibblepack; its row, or one that says why it did not run.
row nibblepack_row(const program_set& progs, const std::string& dir, const options& opt)
{
    if (!progs.runnable("nibblepack"))
        return status_row("nibblepack", "nibblepack", "SKIP: " + progs.missing("nibblepack"));
    const std::string picture = dir + "/picture.in";
    const std::string hex = dir + "/picture.hex";
    write_picture(picture, hex);
    std::vector<contender> cmds{command({"tr", "#.", "10"}), command({progs.path.at("nibblepack")})};
    const measurement m = measure(cmds, picture, hex, dir, opt);
    std::filesystem::remove(picture);
    std::filesystem::remove(hex);
    if (!m.failure.empty() || m.rounds == 0)
        return status_row("nibblepack", "nibblepack", "FAILED: " + m.failure);
    row r;
    r.name = "nibblepack";
    r.program = "nibblepack";
    r.ours = times_of(cmds[1].seconds);
    r.ref = times_of(cmds[0].seconds);
    r.vs_ref = {median_ratio(cmds[1].seconds, cmds[0].seconds), 0.4};
    r.ours_kib = cmds[1].peak_kib;
    r.ref_kib = cmds[0].peak_kib;
    r.rounds = m.rounds;
    if (!cmds[1].mismatch.empty()) {
        std::fprintf(stderr, "\n*** MISMATCH in nibblepack: %s ***\n\n", cmds[1].mismatch.c_str());
        r.status = "MISMATCH";
    }
    return r;
}

}  // namespace

void list_filter_case(case_list& cases)
{
    cases.emplace_back("nibblepack", "a 4096x16384-cell picture to hex digits, against tr '#.' '10'");
}

void plan_filter_case(std::vector<unit>& units, const selection& chosen, const program_set& progs,
                      const std::string& dir, const options& opt)
{
    if (chosen.has("nibblepack"))
        units.push_back({{"nibblepack"},
                         [&progs, dir, opt] { return std::vector<row>{nibblepack_row(progs, dir, opt)}; },
                         "filter", 4096.0 * picture_rows});
}
