// Reading back a file that the code under test wrote.
#ifndef BITEXACT_READ_FILE_H
#define BITEXACT_READ_FILE_H

#include <string>

// The whole content of the file at path, or "" when it cannot be opened or
// read to its end. Every file the checks read back is not empty when it is
// right (a hex file ends in a newline), so a file that is missing or cannot
// be read never passes for the right one.
std::string read_file(const std::string &path);

#endif
