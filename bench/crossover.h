// The choice of a crossover from timings, as GMP's tuneup makes it: over a
// range of sizes, the least size from which the new route is taken at the
// least total badness, so that one noisy size cannot move it far.
#ifndef BITEXACT_CROSSOVER_H
#define BITEXACT_CROSSOVER_H

#include <cstddef>
#include <vector>

// For ratios[i] = time of the new route / time of the old at the i-th of
// increasing sizes: the least index t minimising the badness of taking the
// old route below t and the new from t on, where a size taken by the slower
// route costs the log of its ratio. ratios.size() means never the new route.
std::size_t least_badness_index(const std::vector<double>& ratios);

#endif
