// kresto-bench-rss: runs a command and reports its peak resident memory and its CPU time, for
// machines without /usr/bin/time and for CPU times finer than its hundredths. Usage:
// kresto-bench-rss OUTPUT_FILE COMMAND [ARGS...]; writes "Maximum resident set size (kbytes): N",
// "User time (seconds): S" and "System time (seconds): S" to OUTPUT_FILE (the lines that
// /usr/bin/time -v prints) and exits with the command's status.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fputs("Usage: kresto-bench-rss OUTPUT_FILE COMMAND [ARGS...]\n", stderr);
        return 2;
    }
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("kresto-bench-rss: fork");
        return 125;
    }
    if (pid == 0) {
        execvp(argv[2], argv + 2);
        std::fprintf(stderr, "kresto-bench-rss: %s: %s\n", argv[2], std::strerror(errno));
        _exit(127);
    }
    int stan = 0;
    rusage zuzycie{};
    while (wait4(pid, &stan, 0, &zuzycie) < 0) {
        if (errno != EINTR) {
            std::perror("kresto-bench-rss: wait4");
            return 125;
        }
    }
    std::FILE* f = std::fopen(argv[1], "w");
    if (f == nullptr) {
        std::perror("kresto-bench-rss: output file");
        return 125;
    }
    // On Linux ru_maxrss is in kilobytes.
    std::fprintf(f, "Maximum resident set size (kbytes): %ld\n", zuzycie.ru_maxrss);
    std::fprintf(f, "User time (seconds): %ld.%06ld\n", static_cast<long>(zuzycie.ru_utime.tv_sec),
                 static_cast<long>(zuzycie.ru_utime.tv_usec));
    std::fprintf(f, "System time (seconds): %ld.%06ld\n", static_cast<long>(zuzycie.ru_stime.tv_sec),
                 static_cast<long>(zuzycie.ru_stime.tv_usec));
    std::fclose(f);
    if (WIFEXITED(stan)) return WEXITSTATUS(stan);
    return 128 + (WIFSIGNALED(stan) ? WTERMSIG(stan) : 0);
}
