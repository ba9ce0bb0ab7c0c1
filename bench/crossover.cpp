#include "crossover.h"

#include <cmath>

std::size_t least_badness_index(const std::vector<double>& ratios)
{
    // badness(t) = the sum of the old route's losses below t and the new
    // route's from t on; from t to t + 1 size t changes sides
    double badness = 0;
    for (double r : ratios)
        badness += std::fmax(0.0, std::log(r));
    double least = badness;
    std::size_t best = 0;
    for (std::size_t t = 0; t < ratios.size(); ++t) {
        const double loss = std::log(ratios[t]);
        badness += std::fmax(0.0, -loss) - std::fmax(0.0, loss);
        if (badness < least - 1e-12) {  // ties, up to rounding, keep the least
            least = badness;
            best = t + 1;
        }
    }
    return best;
}
