#include "shell/vnStartupProbe.h"

#include "shell/vnFrame.h"
#include "view/vnCanvas.h"
#include "wxext/wxAuiNotebookEx.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/display.h>
#include <wx/statusbr.h>
#include <wx/timer.h>

namespace {

// Fallback when the process table cannot be read: the time this library was loaded.
const auto g_loaded = std::chrono::steady_clock::now();
// What Install set up: nothing, the timing that ends the run at the first
// paint, or the screen report written shortly after it.
enum class Measuring { kNone, kTiming, kScreenReport };
Measuring g_measuring = Measuring::kNone;

// Steps waiting for the first painted canvas, in the order they were asked for.
std::vector<std::function<void()>>& PendingSteps()
{
    static std::vector<std::function<void()>> steps;
    return steps;
}

// Queues the waiting steps on the event loop.
void RunPendingSteps()
{
    std::vector<std::function<void()>> due;
    due.swap(PendingSteps());
    for (std::function<void()>& each : due)
        wxTheApp->CallAfter(std::move(each));
}

std::string RectText(const wxRect& r)
{
    std::ostringstream out;
    out << r.x << ',' << r.y << ',' << r.width << ',' << r.height;
    return out.str();
}

void CloseMainFrame()
{
    if (vnFrame* frame = GetMainFrame())
        frame->Close(true);
}

void WriteScreenReport(const wxString& folder)
{
    vnFrame* frame = GetMainFrame();
    if (!frame)
        return;
    const wxRect screen = wxDisplay().GetGeometry();
    wxBitmap shot(screen.width, screen.height);
    {
        wxScreenDC screenDC;
        wxMemoryDC memory(shot);
        memory.Blit(0, 0, screen.width, screen.height, &screenDC, screen.x, screen.y);
    }
    shot.SaveFile(folder + "/screen.png", wxBITMAP_TYPE_PNG);

    std::ofstream report((folder + "/report.txt").utf8_string());
    report << "title=" << frame->GetTitle().utf8_string() << '\n';
    report << "status="
           << (frame->GetStatusBar() ? frame->GetStatusBar()->GetStatusText(0).utf8_string() : "") << '\n';
    wxAuiNotebookEx* notebook = frame->GetNotebook();
    report << "pages=" << (notebook ? notebook->GetPageCount() : 0) << '\n';
    if (notebook && notebook->GetCurrentPage()) {
        wxWindow* page = notebook->GetCurrentPage();
        report << "canvas=" << RectText(wxRect(page->GetScreenPosition(), page->GetClientSize())) << '\n';
    }
    report << "frame=" << RectText(frame->GetScreenRect()) << '\n';
    report << "screen=" << RectText(screen) << '\n';
    report << "layout=" << frame->GetAuiManager().SavePerspective().utf8_string() << '\n';
}

} // namespace

namespace vnStartupProbe {

long ElapsedMilliseconds()
{
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t close = text.rfind(')');
    timespec now{};
    if (close != std::string::npos && clock_gettime(CLOCK_BOOTTIME, &now) == 0) {
        std::istringstream fields(text.substr(close + 2));
        std::string field;
        // Field 22 of the table is the start time; the first two precede ')'.
        for (int i = 3; i <= 22 && fields >> field; ++i) {
            if (i == 22) {
                const double ticks = std::strtod(field.c_str(), nullptr);
                const double started = ticks * 1000.0 / sysconf(_SC_CLK_TCK);
                const double current = now.tv_sec * 1000.0 + now.tv_nsec / 1e6;
                return static_cast<long>(current - started + 0.5);
            }
        }
    }
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - g_loaded)
            .count());
}

long CpuMilliseconds()
{
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0)
        return -1;
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return static_cast<long>(ms(usage.ru_utime) + ms(usage.ru_stime) + 0.5);
}

void Install()
{
    g_measuring = Measuring::kNone;
    PendingSteps().clear();
    const char* probe = std::getenv("CORVANE_STARTUP_PROBE");
    const char* report = std::getenv("CORVANE_SCREEN_REPORT");
    if (probe && *probe && std::string(probe) != "0") {
        g_measuring = Measuring::kTiming;
        vnCanvas::SetFirstPaintHook([] {
            const long elapsed = ElapsedMilliseconds();
            std::printf("first paint: %ld ms\nfirst paint cpu: %ld ms\n", elapsed, CpuMilliseconds());
            std::fflush(stdout);
            wxTheApp->CallAfter([] { CloseMainFrame(); });
        });
    } else if (report && *report) {
        g_measuring = Measuring::kScreenReport;
        const wxString folder = wxString::FromUTF8(report);
        vnCanvas::SetFirstPaintHook([folder] {
            // The grab shows the window as a person sees it then.
            RunPendingSteps();
            // Let the rest of the window paint before the grab.
            auto* timer = new wxTimer;
            timer->Bind(wxEVT_TIMER, [timer, folder](wxTimerEvent&) {
                WriteScreenReport(folder);
                timer->Stop();
                wxTheApp->CallAfter([timer] {
                    delete timer;
                    CloseMainFrame();
                });
            });
            timer->StartOnce(500);
        });
    }
}

void Uninstall()
{
    g_measuring = Measuring::kNone;
    PendingSteps().clear();
    vnCanvas::SetFirstPaintHook(nullptr);
}

void AfterFirstPaint(std::function<void()> step)
{
    if (g_measuring == Measuring::kTiming || !step)
        return;
    std::vector<std::function<void()>>& steps = PendingSteps();
    steps.push_back(std::move(step));
    // One hook for all of them: the canvas holds a single one (the screen
    // report's runs them too).
    if (steps.size() > 1 || g_measuring == Measuring::kScreenReport)
        return;
    vnCanvas::SetFirstPaintHook([] { RunPendingSteps(); });
}

} // namespace vnStartupProbe
