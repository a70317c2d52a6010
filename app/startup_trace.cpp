#include "app/startup_trace.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace app {

namespace {

std::FILE *traceFile()
{
    static std::FILE *const file = [] {
        const char *path = std::getenv("VALVORIX_STARTUP_TRACE");
        return path && *path ? std::fopen(path, "a") : nullptr;
    }();
    return file;
}

} // namespace

void traceStartup(const char *step)
{
    std::FILE *file = traceFile();
    if (!file)
        return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(file, "%lld %s\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec, step);
    std::fflush(file);
}

} // namespace app
