/*
 * Forks a child that redirects its standard input and output, caps its CPU time and execs the
 * command, while the parent reaps it and turns its status into a failure text. The child reports a
 * failed setup as exit status 126 and a failed exec as 127, since it shares no memory with the
 * parent.
 */
#include "timed_run.h"

#include "bench_stats.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// A run that has used this much CPU is hung, not slow: SIGXCPU ends it.  The
// limit leaves room above the slowest run measured so far, radixnarrow on
// case i with the decimal sweep alone.
constexpr rlim_t cpu_limit_seconds = 2400;

}  // namespace

timed_run run_once(const std::vector<std::string>& argv, const std::string& in_path,
                   const std::string& out_path)
{
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    // execvp needs the null end; the pointers borrow argv's strings.
    args.push_back(nullptr);

    timed_run r;
    const double start = now_seconds();
    const pid_t pid = fork();
    if (pid < 0) {
        r.failure = std::string("fork: ") + std::strerror(errno);
        return r;
    }
    if (pid == 0) {
        const int in = open(in_path.c_str(), O_RDONLY);
        const int out =
            out_path.empty() ? dup(1) : open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // The soft limit sends SIGXCPU at 2400 CPU seconds; a child that survives it is killed at
        // the hard limit, 2410.
        const rlimit cpu{cpu_limit_seconds, cpu_limit_seconds + 10};
        // _exit, unlike exit, leaves the stdio buffers copied from the runner unflushed, so their
        // text is not written twice.
        if (in < 0 || out < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || setrlimit(RLIMIT_CPU, &cpu) != 0)
            _exit(126);
        close(in);
        close(out);
        execvp(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    // A signal can interrupt the wait, so EINTR tries again.
    while (wait4(pid, &status, 0, &usage) < 0) {
        if (errno != EINTR) {
            r.failure = std::string("wait4: ") + std::strerror(errno);
            return r;
        }
    }
    r.seconds = now_seconds() - start;
    r.maxrss_kib = usage.ru_maxrss;
    if (WIFSIGNALED(status))
        r.failure = std::string("killed by ") + strsignal(WTERMSIG(status));
    else if (WEXITSTATUS(status) == 126 || WEXITSTATUS(status) == 127)
        r.failure = "could not start " + argv[0];
    else if (WEXITSTATUS(status) != 0)
        r.failure = "exit status " + std::to_string(WEXITSTATUS(status));
    return r;
}
