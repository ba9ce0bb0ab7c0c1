/*
 * Sorts the rows of two runs into the order of the case list. add_ranked pairs a row with its
 * case's index there, for the earlier rows first, less the cases measured again, then for the new
 * ones. The stable sort compares ranks alone, so rows of equal rank stay in the order they were
 * added.
 */
#include "merge.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace {

// Appends the rows to ranked, each with its case's place in the list, or
// the place of the row before it.
void add_ranked(std::vector<std::pair<std::size_t, row>>& ranked,
                const std::map<std::string, std::size_t>& place, const std::vector<row>& rows,
                const std::set<std::string>& left_out)
{
    std::size_t rank = 0;
    for (const row& r : rows) {
        const auto it = place.find(r.name);
        if (it != place.end())
            rank = it->second;
        // A row left out still sets the rank: with cases a, b, earlier rows a, b, x and b measured
        // again, x ranks 1, not 0.
        if (left_out.count(r.name) == 0)
            ranked.emplace_back(rank, r);
    }
}

}  // namespace

std::vector<row> merge_rows(const case_list& cases, const std::vector<row>& earlier,
                            const std::vector<row>& measured)
{
    std::map<std::string, std::size_t> place;
    for (std::size_t i = 0; i < cases.size(); ++i)
        place.emplace(cases[i].first, i);
    std::set<std::string> replaced;
    for (const row& r : measured)
        replaced.insert(r.name);
    std::vector<std::pair<std::size_t, row>> ranked;
    add_ranked(ranked, place, earlier, replaced);
    add_ranked(ranked, place, measured, {});
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<row> rows;
    for (auto& [rank, r] : ranked)
        rows.push_back(std::move(r));
    return rows;
}
