// tune_converter_w64, tune_converter_w32: the converter's route crossovers
// (route_params.h) on the core of one limb width, for tune --converter:
// dectobin (old) against convert_binary (new) on random digits over a grid
// of bit counts and digit counts, and the three crossovers of
// takes_binary_route that take the faster route at the least total badness
// over the grid. Each value goes to standard output as "field value". With
// --generic, on the library's portable kernels throughout, the IFMA base
// case off.
#include "bignum/detail/dispatch.h"
#include "bin_frac_part.h"
#include "convert_dec_frac_part.h"
#include "dec_frac_part.h"
#include "dectobin.h"
#include "limb.h"
#include "timing.h"
#include "tune_routes.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

namespace {

struct grid_point {
    std::int32_t nbits;
    std::int32_t len;
};

// The sweep on a copy of the digits, which it consumes, and the binary
// route, each on len random digits to nbits bits.
route_pair conversion_routes(grid_point p)
{
    const auto len = static_cast<std::size_t>(p.len);
    auto digits = std::make_shared<std::vector<unsigned char>>(len);
    for (unsigned char& d : *digits)
        d = static_cast<unsigned char>(tune_rng()() % 10);
    digits->back() = static_cast<unsigned char>(1 + tune_rng()() % 9);
    auto copy = std::make_shared<std::vector<unsigned char>>(len);
    return {[digits, copy, p] {
                std::memcpy(copy->data(), digits->data(), digits->size());
                dec_frac_part dec{copy->data(), p.len, p.len};
                bin_frac_part bin{};
                dectobin(&bin, &dec, p.nbits);
                std::free(bin.data);
            },
            [digits, p] {
                bin_frac_part bin{};
                convert_binary(&bin, digits->data(), p.len, false, p.nbits, nullptr, nullptr);
                std::free(bin.data);
            }};
}

// Seconds of the sweep per bit and digit, from one conversion long enough
// for the clock to time alone.
double sweep_seconds_per_work()
{
    const grid_point probe{100000, 100000};
    const route_pair p = conversion_routes(probe);
    p.old_route();
    const auto start = std::chrono::steady_clock::now();
    p.old_route();
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return s / (double{1e5} * 1e5);
}

// The shapes the programs convert: heads of K + 1 places, which every
// input longer than that takes, and whole inputs of fewer digits, from 10
// up in steps of about 3; at bit counts from 100 to 10^7 (below about 650
// bits a head has more places than a third of the bits). Without the points
// whose sweep would take more than half a second: the binary route wins
// there by far.
std::vector<grid_point> grid()
{
    const double per_work = sweep_seconds_per_work();
    std::vector<grid_point> points;
    for (std::int32_t nbits :
         {100, 200, 300, 500, 1000, 3000, 10000, 30000, 100000, 300000, 1000000, 3000000, 10000000}) {
        const auto head = static_cast<std::int32_t>(convert_head_digits(nbits) + 1);
        std::vector<std::int32_t> lens = {head};
        for (std::int32_t len : {10, 30, 100, 300, 1000, 3000, 10000, 30000, 100000, 300000, 1000000})
            if (len < head)
                lens.push_back(len);
        std::sort(lens.begin(), lens.end());
        for (std::int32_t len : lens)
            if (per_work * nbits * len <= 0.5)
                points.push_back({nbits, len});
    }
    return points;
}

// The badness over the grid of the route choice under c: each point taken
// by the slower route costs the log of the ratio of the two.
double badness(const std::vector<grid_point>& points, const std::vector<double>& ratios,
               const route_crossovers& c)
{
    double sum = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double loss = std::log(ratios[i]);
        sum += std::fmax(0.0, takes_binary_route(points[i].nbits, points[i].len, c) ? loss : -loss);
    }
    return sum;
}

// The grid's values, and one past the largest (never the binary route).
std::vector<std::int64_t> candidates(const std::set<std::int64_t>& values)
{
    std::vector<std::int64_t> v(values.begin(), values.end());
    v.push_back(v.back() + 1);
    return v;
}

}  // namespace

int main(int argc, char** argv)
{
    init_timing(&argc, argv);
    const bool generic = argc == 2 && std::strcmp(argv[1], "--generic") == 0;
    if (argc != 1 && !generic) {
        std::fprintf(stderr, "usage: %s [--generic]\n", argv[0]);
        return 2;
    }
    bignum::detail::kernels_force_portable(generic);
    bignum::detail::force_no_ifma(generic);
    const std::vector<grid_point> points = grid();
    std::vector<std::string> labels;
    std::vector<route_pair> pairs;
    std::set<std::int64_t> lens, works, bits;
    for (const grid_point& p : points) {
        labels.push_back(std::to_string(p.nbits) + "x" + std::to_string(p.len));
        pairs.push_back(conversion_routes(p));
        lens.insert(p.len);
        works.insert(static_cast<std::int64_t>(p.nbits) * p.len);
        bits.insert(p.nbits);
    }
    const std::vector<double> ratios =
        time_ratios("convert_binary (new) against dectobin, nbits x digits, " + std::to_string(limb_bits) +
                        "-bit limbs",
                    labels, pairs);
    // the least of each, in this order, among the choices of least badness
    route_crossovers best{};
    double least = INFINITY;
    for (std::int64_t d : candidates(lens))
        for (std::int64_t w : candidates(works))
            for (std::int64_t b : candidates(bits)) {
                const route_crossovers c{d, w, b};
                const double x = badness(points, ratios, c);
                if (x < least - 1e-12) {
                    least = x;
                    best = c;
                }
            }
    print_value("digits", best.digits);
    print_value("work", best.work);
    print_value("bits", best.bits);
    return 0;
}
