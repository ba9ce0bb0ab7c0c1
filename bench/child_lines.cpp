/*
 * Runs a program through the shell and splits what it prints into lines for a callback.
 */
#include "child_lines.h"

#include <sys/wait.h>

#include <cstdio>

bool child_lines(const std::string& path, const std::string& args,
                 const std::function<void(const std::string&)>& each)
{
    const std::string command = "'" + path + "' " + args;
    std::FILE* out = popen(command.c_str(), "r");
    if (out == nullptr)
        return false;
    std::string line;
    for (int c; (c = std::getc(out)) != EOF;) {
        if (c != '\n') {
            line += static_cast<char>(c);
            continue;
        }
        each(line);
        line.clear();
    }
    const int status = pclose(out);
    // Text left after the last newline is not handed to the callback and makes the result false,
    // whatever the exit status.
    return line.empty() && status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
