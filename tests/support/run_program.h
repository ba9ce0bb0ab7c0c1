// Running a program under test as a child process, with its standard input
// and output on pipes or on given descriptors.
#ifndef BITEXACT_RUN_PROGRAM_H
#define BITEXACT_RUN_PROGRAM_H

#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

// Starts argv[0] with standard input on in_fd and standard output on out_fd;
// every other descriptor of this process is expected to be close-on-exec.
// Returns the child's pid; fails the current test and returns -1 when the
// program cannot be started.
pid_t spawn_program(const std::vector<std::string> &argv, int in_fd, int out_fd);

// Waits for the child and returns its wait status.
int wait_program(pid_t pid);

// Reads the descriptor to its end.
std::string read_all(int fd);

// A child started with its standard input and output on pipes: the caller
// writes to in and reads from out, closes both and waits for pid.
struct piped_program {
    pid_t pid;
    int in;
    int out;
};

// Starts the program on two pipes; fails the current test and returns
// pid -1 (and no descriptors) when it cannot.
piped_program start_piped(const std::vector<std::string> &argv);

struct run_result {
    std::string out;
    int status;  // as from waitpid
};

// Runs the program with input written to its standard input through a pipe
// and its standard output collected through another, both at once, so that
// neither side blocks however large the streams are.
run_result run_piped(const std::vector<std::string> &argv, std::string_view input);

// Runs the program with standard input on in_fd, as the caller set it up,
// and its standard output collected through a pipe.
run_result run_on_input(const std::vector<std::string> &argv, int in_fd);

// Runs the program on input (at most a pipe's 64 KiB) with standard output
// on a pipe whose reading end is closed before it starts, as when a reader
// such as head has gone; returns its wait status.
int run_to_closed_pipe(const std::vector<std::string> &argv, std::string_view input);

// An input as a failure message shows it: its first 40 bytes in quotes,
// every byte that is not printable as '?', and the length of a longer one.
std::string shown(std::string_view input);

#endif
