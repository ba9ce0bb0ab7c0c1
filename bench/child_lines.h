// The drivers' way to their programs per word width: run one and read what
// it prints.
#ifndef BITEXACT_CHILD_LINES_H
#define BITEXACT_CHILD_LINES_H

#include <functional>
#include <string>

// Runs the program at path with args (words for the shell) and hands each
// line it prints on standard output to each, without its newline, as it
// comes (its standard error passes through); false when it cannot be run
// or does not exit with status 0.
bool child_lines(const std::string& path, const std::string& args,
                 const std::function<void(const std::string&)>& each);

#endif
