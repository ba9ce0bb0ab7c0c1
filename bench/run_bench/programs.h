// The programs the runner runs, by name: where each is built, or where
// NAME=PATH on the command line put it.
#ifndef BITEXACT_BENCH_PROGRAMS_H
#define BITEXACT_BENCH_PROGRAMS_H

#include <unistd.h>

#include <map>
#include <string>

struct program_set {
    std::map<std::string, std::string> path;  // "" for a program not built
    bool runnable(const std::string& name) const
    {
        const std::string& p = path.at(name);
        return !p.empty() && access(p.c_str(), X_OK) == 0;
    }
    // Why a program that is not runnable is not.
    std::string missing(const std::string& name) const
    {
        const std::string& p = path.at(name);
        return p.empty() ? "not built" : p + " missing";
    }
};

#endif
