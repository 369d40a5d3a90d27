#pragma once
// What the benchmarks of whole figures read from the process: its CPU time
// (the workers' included), its resident memory and the peak of it, and the
// wait for the background results that the program's event loop would
// hand to the document.

#include <sys/resource.h>
#include <sys/time.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include <wx/app.h>

#include "doc/eval/vnBackgroundEvaluate.h"

namespace process_measures {

inline double CpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

// A field of /proc/self/status in MB ("VmRSS", "VmHWM").
inline double StatusMegabytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.compare(0, key.size(), key) == 0)
            return std::stod(line.substr(key.size())) / 1024.0;
    return 0;
}

// The peak resident size starts again from the current one.
inline void ResetPeakResidentSize()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Lets the workers end and hands their results to the document, as the
// program's event loop does.
inline void WaitForResults()
{
    for (;;) {
        if (wxTheApp)
            wxTheApp->ProcessPendingEvents();
        if (vnBackgroundEvaluate::GetRunningCount() == 0) {
            if (wxTheApp)
                wxTheApp->ProcessPendingEvents();
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

} // namespace process_measures
