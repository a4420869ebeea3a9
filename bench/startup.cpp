// Start-up, peak memory and the splash hand-over, seen from outside as the
// user sees them: an X client that watches the root window for windows being
// mapped (MapNotify through SubstructureNotify; under a window manager that
// is the frame, the moment the window can be seen).
//
//   bench_startup <runs> <floor program> <korvello program>
//
// Each run spawns the floor, then korvello, so a drift of the machine falls
// on both. Start-up is exec to the first window mapped; peak memory is the
// process's VmHWM one second after that, while the splash is still shown;
// for korvello the hand-over is the time from the splash being mapped to the
// main window being mapped, less the splash's 5000 ms. Prints table rows and
// the medians.

#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double millisecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

class MapWatch {
public:
    MapWatch()
    {
        connection_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection_)) {
            std::fputs("bench_startup: no X server; set DISPLAY\n", stderr);
            std::exit(EXIT_FAILURE);
        }
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root, XCB_CW_EVENT_MASK, &mask);
        xcb_aux_sync();
    }
    ~MapWatch() { xcb_disconnect(connection_); }

    // Forgets what happened before now.
    void drain()
    {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_))
            std::free(event);
    }

    // When the next top-level window was mapped, or nothing by the deadline.
    std::optional<Clock::time_point> nextMap(Clock::time_point deadline)
    {
        while (Clock::now() < deadline) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
                std::free(event);
                if (mapped)
                    return Clock::now();
            }
            // 0.2 ms: fine enough for figures of tens of milliseconds, and
            // leaves the CPU to the program being measured.
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return std::nullopt;
    }

private:
    void xcb_aux_sync() { std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr)); }

    xcb_connection_t* connection_ = nullptr;
};

// Kilobytes from the kernel's count for the process.
long peakKilobytes(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

struct Run {
    double startupMs = 0;
    long peakKb = 0;
    std::optional<double> handOverMs; // map to map
};

std::optional<Run> measure(MapWatch& watch, const char* program, bool waitForHandOver)
{
    watch.drain();
    char* argv[] = {const_cast<char*>(program), nullptr};
    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0) {
        std::fprintf(stderr, "bench_startup: cannot start %s: %s\n", program, std::strerror(errno));
        return std::nullopt;
    }
    Run run;
    std::optional<Clock::time_point> mapped = watch.nextMap(start + std::chrono::seconds(10));
    if (mapped) {
        run.startupMs = millisecondsBetween(start, *mapped);
        std::this_thread::sleep_until(*mapped + std::chrono::seconds(1));
        run.peakKb = peakKilobytes(pid);
        if (waitForHandOver)
            if (std::optional<Clock::time_point> main = watch.nextMap(*mapped + std::chrono::seconds(10)))
                run.handOverMs = millisecondsBetween(*mapped, *main);
    }
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!mapped) {
        std::fprintf(stderr, "bench_startup: %s never mapped a window\n", program);
        return std::nullopt;
    }
    return run;
}

void row(const char* what, const std::string& korvello, const std::string& floor, const std::string& compared,
         const char* goal, bool met)
{
    std::printf("| %-40s | %12s | %10s | %12s | %-14s | %-6s |\n", what, korvello.c_str(), floor.c_str(),
                compared.c_str(), goal, met ? "met" : "MISSED");
}

std::string format(const char* pattern, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 4) {
        std::fputs("usage: bench_startup <runs> <floor program> <korvello program>\n", stderr);
        return EXIT_FAILURE;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    MapWatch watch;
    std::vector<double> floorStartup, korvelloStartup, handOver;
    std::vector<double> floorPeak, korvelloPeak;
    for (int i = 0; i < runs; ++i) {
        const std::optional<Run> floor = measure(watch, argv[2], false);
        const std::optional<Run> korvello = measure(watch, argv[3], true);
        if (!floor || !korvello)
            return EXIT_FAILURE;
        floorStartup.push_back(floor->startupMs);
        floorPeak.push_back(double(floor->peakKb));
        korvelloStartup.push_back(korvello->startupMs);
        korvelloPeak.push_back(double(korvello->peakKb));
        if (korvello->handOverMs)
            handOver.push_back(*korvello->handOverMs - 5000);
        std::fprintf(stderr, "run %d: floor %.1f ms %ld kB, korvello %.1f ms %ld kB, hand-over %+.1f ms\n", i + 1,
                     floor->startupMs, floor->peakKb, korvello->startupMs, korvello->peakKb,
                     korvello->handOverMs ? *korvello->handOverMs - 5000 : 0.0);
    }
    const double startup = median(korvelloStartup), floorStart = median(floorStartup);
    const double peak = median(korvelloPeak) / 1024, floorPeakMb = median(floorPeak) / 1024;
    row("start-up: exec to splash mapped", format("%.1f ms", startup), format("%.1f ms", floorStart),
        format("%.2fx", startup / floorStart), "<= 1.15x", startup <= 1.15 * floorStart);
    row("peak memory while the splash shows", format("%.1f MB", peak), format("%.1f MB", floorPeakMb),
        format("%+.1f MB", peak - floorPeakMb), "<= +8 MB", peak - floorPeakMb <= 8);
    const double late = median(handOver);
    row("hand-over: main mapped after 5000 ms", handOver.empty() ? "none" : format("%+.1f ms", late), "", "",
        "within 20 ms", !handOver.empty() && late <= 20 && late >= -20);
    return EXIT_SUCCESS;
}
