// Runs two programs as whole processes, alternating A B A B, and writes what each run took
// as JSON: wall time, processor time (user + system), peak resident memory, success.
//   bench_process_pairs OUT.json PAIRS -- A ARGS... -- B ARGS...
// Standard output of both goes to /dev/null. The runs start from this small program because
// a child's peak memory includes what its parent held before the child started the program.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Run {
    bool ok = false;
    double wallSeconds = 0;
    double cpuSeconds = 0;
    long peakKb = 0;
};

Run RunOnce(const std::vector<char*>& command) {
    Run run;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execvp(command[0], command.data());
        _exit(127);
    }
    if (pid < 0) return run;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return run;
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    run.peakKb = usage.ru_maxrss;
    return run;
}

void Write(std::FILE* out, const Run& run) {
    std::fprintf(out, "{\"ok\": %s, \"wall_s\": %.6f, \"cpu_s\": %.6f, \"peak_kb\": %ld}", run.ok ? "true" : "false",
                 run.wallSeconds, run.cpuSeconds, run.peakKb);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> a, b;
    std::vector<char*>* filling = nullptr;
    for (int i = 3; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0 && filling != &b) {
            filling = filling ? &b : &a;
            continue;
        }
        if (filling) filling->push_back(argv[i]);
    }
    if (argc < 3 || a.empty() || b.empty()) {
        std::fprintf(stderr, "usage: bench_process_pairs OUT.json PAIRS -- A ARGS... -- B ARGS...\n");
        return 2;
    }
    a.push_back(nullptr);
    b.push_back(nullptr);
    const int pairs = std::stoi(argv[2]);
    std::FILE* out = std::fopen(argv[1], "w");
    if (!out) return 1;
    std::fprintf(out, "{\"pairs\": [\n");
    for (int i = 0; i < pairs; ++i) {
        const Run first = RunOnce(a);
        const Run second = RunOnce(b);
        std::fprintf(out, "  {\"a\": ");
        Write(out, first);
        std::fprintf(out, ", \"b\": ");
        Write(out, second);
        std::fprintf(out, "}%s\n", i + 1 < pairs ? "," : "");
    }
    std::fprintf(out, "]}\n");
    return std::fclose(out) == 0 ? 0 : 1;
}
