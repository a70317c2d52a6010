// valvorix-calc --batch over 100 000 rows of a generated CSV file, and the same rows in process;
// and a line of 64 MiB of commas, by the command and in process with the memory it takes.
#include "cli/batch_run.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

constexpr int kRows = 100000;

// Variations of the worked case: most rows are designed, some cores are too small, some
// efficiencies too low for the wire, and every tenth row holds a field that is not a number.
std::string generateCsv()
{
    std::string csv =
        "Pout,Ea,Flow,Fhigh,Rn,Kkd,M,Uc1,PaMax,Ri,UaMin,IaMax,IaMin,IaNorm,CoreA,CoreB,CoreY,CoreH,Iz,Efficiency\n";
    for (int i = 0; i < kRows; ++i) {
        csv += std::to_string(34 + i % 13);
        csv += i % 10 == 9 ? ",4O0" : ",400";
        csv += ",60,20000,90,85,2,-30,20,15000,80,170,12,60,";
        csv += "\"" + std::to_string(2 + i % 4) + "," + std::to_string(i % 10) + "\",6,\"1,5\",\"4,5\",";
        csv += std::to_string(40 + i % 60) + ",\"" + std::to_string(72 + i % 20) + ",5\"\n";
    }
    return csv;
}

// A folder of the benchmark's own (mkdtemp: a fresh name, mode 0700), removed with its files.
class PrivateFolder {
public:
    PrivateFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "valvorix-batch-bench-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        m_path = pattern;
    }
    ~PrivateFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    PrivateFolder(const PrivateFolder &) = delete;
    PrivateFolder &operator=(const PrivateFolder &) = delete;

    std::filesystem::path write(const char *name, const std::string &bytes) const
    {
        const std::filesystem::path file = m_path / name;
        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
        return file;
    }

private:
    std::filesystem::path m_path;
};

struct CommandRun {
    int status = -1;    // the exit status, -1 when it did not exit normally
    long maxRssKiB = 0; // the command's peak resident memory
};

// valvorix-calc --separator=, --batch FILE, its output thrown away; started directly, no shell.
CommandRun runBatchCommand(const std::filesystem::path &file)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string program = VALVORIX_CALC_PATH;
    std::string separator = "--separator=,";
    std::string batch = "--batch";
    std::string name = file.string();
    std::vector<char *> argv{program.data(), separator.data(), batch.data(), name.data(), nullptr};
    pid_t pid = 0;
    CommandRun run;
    if (::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        if (::waitpid(pid, &status, 0) == pid)
            run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

// The worked rows with a line of 64 MiB of commas after the first.
std::string longLineCsv()
{
    const std::string csv = generateCsv();
    const std::size_t firstRow = csv.find('\n') + 1;
    const std::size_t secondRow = csv.find('\n', firstRow) + 1;
    return csv.substr(0, secondRow) + std::string(std::size_t(64) << 20, ',') + "\n" +
           csv.substr(secondRow, csv.find('\n', secondRow) + 1 - secondRow);
}

void BM_CommandBatch(benchmark::State &state)
{
    const PrivateFolder folder;
    const std::filesystem::path file = folder.write("rows.csv", generateCsv());
    for (auto _ : state) {
        if (runBatchCommand(file).status != 0) // the generated rows are all computable
            state.SkipWithError("valvorix-calc --batch failed");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_CommandBatch)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

void BM_InProcessBatch(benchmark::State &state)
{
    const std::string csv = generateCsv();
    for (auto _ : state) {
        std::istringstream in(csv);
        std::ostringstream out, err;
        benchmark::DoNotOptimize(runBatch(in, BatchSettings{CoreType::ShShaped, ','}, out, err));
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_InProcessBatch)->Unit(benchmark::kMillisecond)->MinTime(3);

// One line of 64 MiB of commas between two designed rows: the command names the line and goes on.
void BM_CommandBatchLongLine(benchmark::State &state)
{
    const PrivateFolder folder;
    const std::filesystem::path file = folder.write("long.csv", longLineCsv());
    for (auto _ : state) {
        if (runBatchCommand(file).status != 65) // the long line is a row that cannot be run
            state.SkipWithError("valvorix-calc --batch did not refuse the long line");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(file)));
}
BENCHMARK(BM_CommandBatchLongLine)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The same rows made as they are read, so that only the batch holds memory: "peakGrowth_MiB" is how
// far the batch raised this process's peak resident memory above what it held before (Linux).
class LongLineSource : public std::streambuf {
public:
    explicit LongLineSource(std::string head, std::size_t commas, std::string tail)
        : m_head(std::move(head)), m_tail(std::move(tail)), m_commas(commas), m_chunk(64 * 1024, ',')
    {
    }

protected:
    int_type underflow() override
    {
        std::string *next = nullptr;
        if (m_part == 0) {
            next = &m_head;
        } else if (m_part <= m_commas / m_chunk.size()) {
            next = &m_chunk;
        } else if (m_part == m_commas / m_chunk.size() + 1) {
            next = &m_tail;
        } else {
            return traits_type::eof();
        }
        ++m_part;
        setg(next->data(), next->data(), next->data() + next->size());
        return traits_type::to_int_type(*gptr());
    }

private:
    std::string m_head, m_tail;
    std::size_t m_commas;
    std::string m_chunk;
    std::size_t m_part = 0;
};

// A line of /proc/self/status, in KiB; -1 when missing.
long statusKiB(const char *field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::atol(line.c_str() + std::strlen(field));
    return -1;
}

void BM_InProcessBatchLongLine(benchmark::State &state)
{
    const std::string csv = generateCsv();
    const std::size_t firstRow = csv.find('\n') + 1;
    const std::size_t secondRow = csv.find('\n', firstRow) + 1;
    const std::string head = csv.substr(0, secondRow);
    const std::string tail = "\n" + csv.substr(secondRow, csv.find('\n', secondRow) + 1 - secondRow);
    const bool peakReset = static_cast<bool>(std::ofstream("/proc/self/clear_refs") << "5" << std::flush);
    const long before = statusKiB("VmRSS:");
    for (auto _ : state) {
        LongLineSource source(head, std::size_t(64) << 20, tail);
        std::istream in(&source);
        std::ostringstream out, err;
        benchmark::DoNotOptimize(runBatch(in, BatchSettings{CoreType::ShShaped, ','}, out, err));
    }
    if (peakReset && before > 0)
        state.counters["peakGrowth_MiB"] = static_cast<double>(statusKiB("VmHWM:") - before) / 1024.0;
    state.SetBytesProcessed(state.iterations() * (std::int64_t(64) << 20));
}
BENCHMARK(BM_InProcessBatchLongLine)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
