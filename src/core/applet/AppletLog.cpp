#include "applet/AppletLog.h"

#include <cstdio>
#include <utility>

namespace {

AppletLogSink& Sink()
{
    static AppletLogSink sink;
    return sink;
}

} // namespace

AppletLogSink SetAppletLogSink(AppletLogSink sink)
{
    return std::exchange(Sink(), std::move(sink));
}

void AppletLog(const std::wstring& line)
{
    if (Sink()) {
        Sink()(line);
        return;
    }
    std::fprintf(stderr, "%ls\n", line.c_str());
}
