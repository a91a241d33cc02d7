// bench_startup_launch PROGRAM [ARG...]: starts PROGRAM with QUELVAR_STARTUP_PROBE=1, reads the line its
// probe prints once the first window has painted, and prints
//   ms=<from just before exec to that paint> cpu=<the program's processor time by then, ms>
//   mb=<peak resident memory at that moment, MiB>
// The probe's monotonic clock and ours are the same system-wide clock.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

long long monotonicNs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

long long field(const std::string &text, const char *name)
{
    const std::size_t at = text.find(name);
    return at == std::string::npos ? -1 : std::atoll(text.c_str() + at + std::strlen(name));
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [ARG...]\n", argv[0]);
        return 2;
    }
    int out[2];
    if (pipe(out) != 0)
        return 1;
    setenv("QUELVAR_STARTUP_PROBE", "1", 1);
    const long long start = monotonicNs();
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execv(argv[1], argv + 1);
        std::perror(argv[1]);
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buffer[512];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, std::size_t(n));
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);

    const long long painted = field(text, "monotonic_ns=");
    const long long peakKb = field(text, "vmhwm_kb=");
    const std::size_t cpuAt = text.find("cpu_ms=");
    const double cpuMs = cpuAt == std::string::npos ? -1 : std::atof(text.c_str() + cpuAt + 7);
    if (painted < 0 || peakKb < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s gave no start-up report (status %d): %s\n", argv[1], status, text.c_str());
        return 1;
    }
    std::printf("ms=%.2f cpu=%.1f mb=%.2f\n", double(painted - start) / 1e6, cpuMs, double(peakKb) / 1024.0);
    return 0;
}
