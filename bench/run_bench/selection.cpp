/*
 * Gathers the names each argument matches into one set, so overlapping arguments add a case once.
 */
#include "selection.h"

#include <algorithm>

selection select_cases(const case_list& cases, const std::vector<std::string>& args, std::string& unmatched)
{
    selection s;
    if (args.empty())
        for (const auto& c : cases)
            s.names.insert(c.first);
    for (const std::string& a : args) {
        const bool whole_name =
            std::any_of(cases.begin(), cases.end(), [&](const auto& c) { return c.first == a; });
        bool any = false;
        for (const auto& c : cases)
            if (whole_name ? c.first == a : c.first.find(a) != std::string::npos) {
                s.names.insert(c.first);
                any = true;
            }
        if (!any)
            unmatched = a;
    }
    // Names come only from the list, so equal sizes mean full coverage, even when arguments chose
    // every case one by one.
    s.whole = s.names.size() == cases.size();
    return s;
}
