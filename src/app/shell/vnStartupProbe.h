#pragma once
// Start-up measurements of the built program, asked for through the
// environment. With CORVANE_STARTUP_PROBE=1 the first painted canvas prints
// "first paint: <n> ms" (milliseconds since the process started), then
// "first paint cpu: <n> ms" (processor time the process used by then, all its
// threads, user and system), and the program ends. With
// CORVANE_SCREEN_REPORT=<folder> it writes, shortly after the first paint, a
// grab of the whole screen (screen.png) and what the main window shows
// (report.txt: title, status text, page count, canvas and frame rectangles in
// screen pixels), then ends.

#include <functional>

namespace vnStartupProbe {

// Milliseconds since the process started.
long ElapsedMilliseconds();
// Processor milliseconds the process has used so far, or -1.
long CpuMilliseconds();
void Install();
void Uninstall();
// Runs step once the first canvas has painted, from the event loop (not from
// inside the paint); several steps run in the order they were given. A timing
// run ends at the first paint: there the steps never run; the screen report
// runs them before its grab.
void AfterFirstPaint(std::function<void()> step);

} // namespace vnStartupProbe
