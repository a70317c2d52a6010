// Starts a program under X and measures its start-up from outside, as a user would see it: when its
// windows are mapped, how long it takes to react to a press, and how much memory it has needed.
//
//   startup_probe --program PATH --floor PATH [--runs N] [--settle MS] [--trace FILE]
//
// Each run starts the floor program (a window with one label) and then the program itself, both
// with a monotonic time stamp taken just before fork(). For the program the probe waits for the
// splash window ("Zastavka"), its closing and the hub ("Допомога"), reads VmHWM from
// /proc/PID/status once the hub has settled, presses Enter for "Розрахувати ", types the worked
// example into the first window, clicks "Далі>", and times the core-type dialog and, after its
// "Ok", the transformer window. It prints the median of every figure and the ratios to the floor.
// With --trace the program is asked for its own start-up time stamps (VALVORIX_STARTUP_TRACE=FILE)
// and the median time of each of its steps after exec is printed as well: the profile of the start.
#include "x_session.h"

#include <X11/keysym.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <signal.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using probe::Clock;
using probe::WindowEvent;
using probe::XSession;

constexpr int kWindowTimeoutMs = 20000;

// Window titles of the program, as its windows set them.
const std::string kSplashTitle = "Zastavka";
const std::string kHubTitle = "Допомога";
const std::string kFirstWindowTitlePrefix = "Розрахунок вихідного каскаду";
const std::string kCoreTypeTitle = "Вибір типу осердя";
const std::string kTransformerTitle = "Дані про трансформатор";
const std::string kFloorTitle = "floor";

// The worked example in the first window's tab order, from the output power field on:
// Pout, Flow, Fhigh, Rn, Kkd, M, then the tube's Ea, Uc1, PaMax, Ri, UaMin, IaMax, IaMin, IaNorm.
const char *const kExampleInTabOrder[] = {"40",  "60", "20000", "90", "85",  "2",  "400",
                                          "-30", "20", "15000", "80", "170", "12", "60"};
// Centres of the buttons in their windows' client areas.
constexpr int kNextButtonX = 380 + 96 / 2, kNextButtonY = 362 + 42 / 2;    // TForm1 "Далі>"
constexpr int kCoreOkButtonX = 88 + 75 / 2, kCoreOkButtonY = 162 + 29 / 2; // TForm19 "Ok"

double msBetween(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

long vmHwmKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

pid_t start(const std::string &path, const std::string &traceFile = {})
{
    const pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error("fork failed");
    if (pid == 0) {
        if (!traceFile.empty())
            setenv("VALVORIX_STARTUP_TRACE", traceFile.c_str(), 1);
        execl(path.c_str(), path.c_str(), static_cast<char *>(nullptr));
        std::perror(path.c_str());
        _exit(127);
    }
    return pid;
}

void stop(pid_t pid)
{
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
}

auto mapOf(const std::string &title)
{
    return [title](const WindowEvent &e) { return e.kind == WindowEvent::Kind::Map && e.title == title; };
}

WindowEvent expect(std::optional<WindowEvent> event, const std::string &what)
{
    if (!event)
        throw std::runtime_error("timed out waiting for " + what);
    return *event;
}

using Figures = std::map<std::string, double>;

Figures runFloor(XSession &x, const std::string &path, int settleMs)
{
    const std::size_t from = x.logSize();
    const auto t0 = Clock::now();
    const pid_t pid = start(path);
    Figures f;
    try {
        const WindowEvent shown = expect(x.waitFor(from, mapOf(kFloorTitle), kWindowTimeoutMs), "the floor window");
        f["mapped"] = msBetween(t0, shown.at);
        x.pump(settleMs);
        f["hwm"] = static_cast<double>(vmHwmKiB(pid)) / 1024.0;
    } catch (...) {
        stop(pid);
        throw;
    }
    stop(pid);
    return f;
}

// The program's own time stamps ("<CLOCK_MONOTONIC ns> <step>" lines), as milliseconds after t0, in
// the order written; the file is removed.
std::vector<std::pair<std::string, double>> readTrace(const std::string &file, Clock::time_point t0)
{
    std::vector<std::pair<std::string, double>> steps;
    std::ifstream in(file);
    long long ns = 0;
    std::string step;
    const long long t0ns = std::chrono::duration_cast<std::chrono::nanoseconds>(t0.time_since_epoch()).count();
    while (in >> ns && std::getline(in >> std::ws, step))
        steps.emplace_back(step, static_cast<double>(ns - t0ns) / 1e6);
    std::remove(file.c_str());
    return steps;
}

using Trace = std::vector<std::pair<std::string, double>>;

Figures runProgram(XSession &x, const std::string &path, int settleMs, const std::string &traceFile, Trace &trace)
{
    const std::size_t from = x.logSize();
    if (!traceFile.empty())
        std::remove(traceFile.c_str());
    const auto t0 = Clock::now();
    const pid_t pid = start(path, traceFile);
    Figures f;
    try {
        // Anything mapped before the splash is a start-up message: the run would measure the reader.
        const WindowEvent first =
            expect(x.waitFor(
                       from, [](const WindowEvent &e) { return e.kind == WindowEvent::Kind::Map; }, kWindowTimeoutMs),
                   "the first window");
        if (first.title != kSplashTitle)
            throw std::runtime_error("\"" + first.title + "\" came before the splash (a start-up message?)");
        f["splash"] = msBetween(t0, first.at);
        const Window splash = first.window;
        const WindowEvent closed = expect(
            x.waitFor(
                first.index + 1,
                [splash](const WindowEvent &e) { return e.kind == WindowEvent::Kind::Unmap && e.window == splash; },
                kWindowTimeoutMs),
            "the splash to close");
        f["splashShown"] = msBetween(first.at, closed.at);
        const WindowEvent hub = expect(x.waitFor(closed.index + 1, mapOf(kHubTitle), kWindowTimeoutMs), "the hub");
        f["hub"] = msBetween(closed.at, hub.at);
        x.pump(settleMs);
        f["hwm"] = static_cast<double>(vmHwmKiB(pid)) / 1024.0;
        if (!traceFile.empty()) {
            trace = readTrace(traceFile, t0);
            trace.emplace_back("splash mapped (seen by the X server)", f["splash"]);
            trace.emplace_back("splash unmapped", msBetween(t0, closed.at));
            trace.emplace_back("hub mapped", msBetween(t0, hub.at));
            std::stable_sort(trace.begin(), trace.end(),
                             [](const auto &a, const auto &b) { return a.second < b.second; });
        }

        // "Розрахувати " has the hub's focus.
        int hx = 0, hy = 0;
        x.origin(hub.window, hx, hy);
        x.movePointer(hx + 600, hy + 60);
        const std::size_t beforeFirst = x.logSize();
        x.key(XK_Return);
        const WindowEvent form1 =
            expect(x.waitFor(
                       beforeFirst,
                       [](const WindowEvent &e) {
                           return e.kind == WindowEvent::Kind::Map && e.title.rfind(kFirstWindowTitlePrefix, 0) == 0;
                       },
                       kWindowTimeoutMs),
                   "the first window");
        x.pump(settleMs);
        int fx = 0, fy = 0;
        x.origin(form1.window, fx, fy);
        x.movePointer(fx + 600, fy + 250);
        for (const char *value : kExampleInTabOrder) {
            x.key(XK_End);
            x.key(XK_Home, true);
            x.type(value);
            x.key(XK_Tab);
        }
        x.sync();
        x.pump(settleMs); // every key handled before the press that is timed

        std::size_t mark = x.logSize();
        x.click(fx + kNextButtonX, fy + kNextButtonY);
        x.sync();
        const auto pressed = Clock::now();
        const WindowEvent coreType = expect(x.waitFor(mark, mapOf(kCoreTypeTitle), kWindowTimeoutMs),
                                            "the core-type dialog after \"Далі>\" (did the check pass?)");
        f["next"] = msBetween(pressed, coreType.at);
        x.pump(settleMs);

        int cx = 0, cy = 0;
        x.origin(coreType.window, cx, cy);
        mark = x.logSize();
        x.click(cx + kCoreOkButtonX, cy + kCoreOkButtonY);
        x.sync();
        const auto ok = Clock::now();
        const WindowEvent transformer =
            expect(x.waitFor(mark, mapOf(kTransformerTitle), kWindowTimeoutMs), "the transformer window");
        f["transformer"] = msBetween(ok, transformer.at);
    } catch (...) {
        stop(pid);
        throw;
    }
    stop(pid);
    return f;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double medianOf(const std::vector<Figures> &runs, const std::string &key)
{
    std::vector<double> v;
    for (const Figures &f : runs)
        if (auto it = f.find(key); it != f.end())
            v.push_back(it->second);
    return median(v);
}

// The median time after exec of each step the program stamped, in the order of the first run, with
// the step's own share (from the step before).
void printTrace(const std::vector<Trace> &traces)
{
    if (traces.empty() || traces.front().empty())
        return;
    std::printf("\nThe program's own time stamps (VALVORIX_STARTUP_TRACE), median over the runs\n\n");
    std::printf("| step done | after exec | step |\n|---|---:|---:|\n");
    double before = 0;
    for (std::size_t i = 0; i < traces.front().size(); ++i) {
        const std::string &step = traces.front()[i].first;
        std::vector<double> at;
        for (const Trace &t : traces)
            for (const auto &[name, ms] : t)
                if (name == step) {
                    at.push_back(ms);
                    break;
                }
        const double m = median(at);
        std::printf("| %s | %.1f ms | %.1f ms |\n", step.c_str(), m, m - before);
        before = m;
    }
}

} // namespace

int main(int argc, char *argv[])
{
    std::string program, floor, traceFile;
    int runs = 10, settleMs = 300;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--program")
            program = argv[i + 1];
        else if (option == "--floor")
            floor = argv[i + 1];
        else if (option == "--runs")
            runs = std::atoi(argv[i + 1]);
        else if (option == "--settle")
            settleMs = std::atoi(argv[i + 1]);
        else if (option == "--trace")
            traceFile = argv[i + 1];
    }
    if (program.empty() || floor.empty() || runs < 1) {
        std::fprintf(stderr,
                     "usage: startup_probe --program PATH --floor PATH [--runs N] [--settle MS] [--trace FILE]\n");
        return 2;
    }
    try {
        XSession x;
        std::vector<Figures> floorRuns, programRuns;
        std::vector<Trace> traces;
        for (int i = 0; i < runs; ++i) {
            floorRuns.push_back(runFloor(x, floor, settleMs));
            traces.emplace_back();
            programRuns.push_back(runProgram(x, program, settleMs, traceFile, traces.back()));
            std::fprintf(stderr, "run %d: splash %.1f ms, floor %.1f ms, hub %.1f MiB / %.1f MiB, Далі> %.1f ms\n",
                         i + 1, programRuns.back()["splash"], floorRuns.back()["mapped"], programRuns.back()["hwm"],
                         floorRuns.back()["hwm"], programRuns.back()["next"]);
        }
        const double floorMapped = medianOf(floorRuns, "mapped");
        const double floorHwm = medianOf(floorRuns, "hwm");
        const double splash = medianOf(programRuns, "splash");
        const double hwm = medianOf(programRuns, "hwm");
        std::printf("Median of %d runs (floor: a Qt Widgets window with one label, run alternately)\n\n", runs);
        std::printf("| measure | Valvorix | floor | ratio | goal |\n|---|---:|---:|---:|---|\n");
        std::printf("| exec → splash mapped (floor: its window) | %.1f ms | %.1f ms | %.2f | ≤ 1.5 |\n", splash,
                    floorMapped, splash / floorMapped);
        std::printf("| peak resident memory (VmHWM) at the hub | %.1f MiB | %.1f MiB | %.2f | ≤ 1.3 |\n", hwm, floorHwm,
                    hwm / floorHwm);
        std::printf("| \"Далі>\" on the first window → TForm19 mapped | %.1f ms | | | ≤ 20 ms |\n",
                    medianOf(programRuns, "next"));
        std::printf("| TForm19 \"Ok\" → TForm2 mapped | %.1f ms | | | |\n", medianOf(programRuns, "transformer"));
        std::printf("| splash closed → hub mapped | %.1f ms | | | |\n", medianOf(programRuns, "hub"));
        std::printf("| splash on screen (the program's own pause) | %.0f ms | | | 3000 by design |\n",
                    medianOf(programRuns, "splashShown"));
        if (!traceFile.empty())
            printTrace(traces);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "startup_probe: %s\n", e.what());
        return 1;
    }
    return 0;
}
