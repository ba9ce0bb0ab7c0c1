#include "converter_run.h"

#include "case_files.h"

#include <algorithm>
#include <filesystem>
#include <random>

void write_converter_input(const std::string& path, const converter_input& in)
{
    std::mt19937_64 rng(in.seed);
    std::int64_t written = -1;  // -1: the count is still to be written
    write_file(path, [&](std::string& text) {
        if (written < 0) {
            text = std::to_string(in.nbits) + " ";
            written = 0;
            return true;
        }
        constexpr std::int64_t chunk = 1 << 16;
        for (const std::int64_t end = std::min(in.ndigits, written + chunk); written < end; ++written)
            text.push_back(in.digit != 0 ? in.digit : static_cast<char>('0' + rng() % 10));
        if (written < in.ndigits)
            return true;
        if (text.back() == '0')
            text.back() = '7';
        text.push_back('\n');
        return false;
    });
}

std::vector<contender> converters_on(const converter_input& in, const std::vector<std::string>& chosen,
                                     bool with_floor, const program_set& progs, const std::string& dir,
                                     const options& opt, measurement& m)
{
    std::vector<contender> cmds;
    cmds.push_back(command({progs.path.at("gmp_radix")}));
    for (const std::string& p : chosen)
        cmds.push_back(command({progs.path.at(p)}));
    if (with_floor)
        cmds.push_back(command({progs.path.at("startup_floor")}, false));
    const std::string input = dir + "/conv-" + in.name + ".in";
    write_converter_input(input, in);
    m = measure(cmds, input, "", dir, opt);
    std::filesystem::remove(input);
    return cmds;
}
