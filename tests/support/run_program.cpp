/*
 * Starts child programs with posix_spawn and collects their output and wait status. The runners
 * share spawn_program and wait_program and differ in how they set up the two standard streams.
 * After spawning, each closes its own copies of the child's ends, since a pipe reports its end
 * only when the last writer has closed it. Where output is collected, it is drained before the
 * wait, because a child blocked on a full pipe would never exit.
 */
#include "run_program.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

pid_t spawn_program(const std::vector<std::string> &argv, int in_fd, int out_fd)
{
    // A child whose reader has gone must not take this process down with
    // SIGPIPE; the child itself gets the default action back.
    std::signal(SIGPIPE, SIG_IGN);

    std::vector<char *> args;
    for (const std::string &a : argv)
        args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attr;
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawn_file_actions_init(&actions);
    // dup2 clears close-on-exec on the copy, so descriptors 0 and 1 survive the exec while the
    // O_CLOEXEC originals vanish from the child.
    posix_spawn_file_actions_adddup2(&actions, in_fd, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out_fd, STDOUT_FILENO);
    posix_spawnattr_init(&attr);
    // An ignored signal stays ignored across exec, so the reset has to be asked for explicitly.
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF);

    pid_t pid = -1;
    // posix_spawn returns the error number instead of setting errno, and does not search PATH for
    // argv[0].
    const int err = posix_spawn(&pid, args[0], &actions, &attr, args.data(), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    if (err != 0) {
        ADD_FAILURE() << "cannot start " << argv[0] << ": " << std::strerror(err);
        return -1;
    }
    return pid;
}

int wait_program(pid_t pid)
{
    int status = -1;
    // If waitpid fails for a reason other than an interruption, status stays -1.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    return status;
}

std::string read_all(int fd)
{
    std::string out;
    char buf[1 << 16];
    for (;;) {
        const ssize_t r = read(fd, buf, sizeof buf);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0) {
            EXPECT_EQ(r, 0) << "read: " << std::strerror(errno);
            return out;
        }
        out.append(buf, static_cast<std::size_t>(r));
    }
}

piped_program start_piped(const std::vector<std::string> &argv)
{
    int to_child[2], from_child[2];
    if (pipe2(to_child, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return {-1, -1, -1};
    }
    if (pipe2(from_child, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        close(to_child[0]);
        close(to_child[1]);
        return {-1, -1, -1};
    }
    const pid_t pid = spawn_program(argv, to_child[0], from_child[1]);
    close(to_child[0]);
    close(from_child[1]);
    return {pid, to_child[1], from_child[0]};
}

run_result run_piped(const std::vector<std::string> &argv, std::string_view input)
{
    const piped_program child = start_piped(argv);
    // Only a failed pipe2 leaves in at -1. After a failed spawn both descriptors are open, and the
    // loop below meets EPIPE and end of file on them.
    if (child.in < 0)
        return {"", -1};
    const pid_t pid = child.pid;

    // Feed and drain together: a child that writes while we only write (or
    // the reverse) would fill a pipe and stall both.
    std::string out;
    int in_fd = child.in;
    const int out_fd = child.out;
    // A blocking write of more than the pipe can take would stop the draining below.
    fcntl(in_fd, F_SETFL, O_NONBLOCK);
    if (input.empty()) {
        close(in_fd);
        in_fd = -1;
    }
    bool out_open = true;
    char buf[1 << 16];
    while (out_open) {
        pollfd fds[2] = {{out_fd, POLLIN, 0}, {in_fd, POLLOUT, 0}};
        if (poll(fds, in_fd >= 0 ? 2 : 1, -1) < 0) {
            if (errno == EINTR)
                continue;
            ADD_FAILURE() << "poll: " << std::strerror(errno);
            break;
        }
        // Any event counts, as POLLERR comes when the reader has gone, and the write then yields
        // EPIPE.
        if (in_fd >= 0 && fds[1].revents != 0) {
            const ssize_t w = write(in_fd, input.data(), input.size());
            if (w > 0)
                input.remove_prefix(static_cast<std::size_t>(w));
            // EPIPE: the child stopped reading; its status will tell.
            if (input.empty() || (w < 0 && errno != EAGAIN && errno != EINTR)) {
                close(in_fd);
                in_fd = -1;
            }
        }
        if (fds[0].revents != 0) {
            const ssize_t r = read(out_fd, buf, sizeof buf);
            if (r > 0)
                out.append(buf, static_cast<std::size_t>(r));
            else if (r == 0 || (errno != EINTR && errno != EAGAIN))
                out_open = false;
        }
    }
    // The child may close its output with input still unread; closing here gives it end of file
    // before the wait.
    if (in_fd >= 0)
        close(in_fd);
    close(out_fd);
    return {out, pid < 0 ? -1 : wait_program(pid)};
}

run_result run_on_input(const std::vector<std::string> &argv, int in_fd)
{
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return {"", -1};
    }
    const pid_t pid = spawn_program(argv, in_fd, out[1]);
    close(out[1]);
    std::string text = read_all(out[0]);
    close(out[0]);
    return {text, pid < 0 ? -1 : wait_program(pid)};
}

int run_to_closed_pipe(const std::vector<std::string> &argv, std::string_view input)
{
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return -1;
    }
    EXPECT_EQ(write(in[1], input.data(), input.size()), static_cast<ssize_t>(input.size()))
        << "the pipe is full";
    close(in[1]);
    // Closed before the spawn, so that even the child's first write finds no reader.
    close(out[0]);
    const pid_t pid = spawn_program(argv, in[0], out[1]);
    close(in[0]);
    close(out[1]);
    return pid < 0 ? -1 : wait_program(pid);
}

std::string shown(std::string_view input)
{
    std::string head(input.substr(0, 40));
    // The two comparisons catch bytes from 0x80 up whether char is signed or not.
    for (char &c : head)
        if (c < ' ' || c > '~')
            c = '?';
    // For 100 bytes this gives 40 characters, then ..." (100 bytes); exactly 40 bytes get just the
    // closing quote.
    return "\"" + head +
           (input.size() > head.size() ? "...\" (" + std::to_string(input.size()) + " bytes)" : "\"");
}
