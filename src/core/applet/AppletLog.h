#pragma once
// Where the applet model and its figure objects report what they leave out
// (an engine object without an exact value, a traced curve whose range is
// not finite). The core has no toolkit log: the application installs its
// own sink; without one the lines go to the standard error stream. Used on
// the GUI thread only.

#include <functional>
#include <string>

using AppletLogSink = std::function<void(const std::wstring& line)>;

// Installs the sink (an empty one restores the standard error stream) and
// answers the one it replaces.
AppletLogSink SetAppletLogSink(AppletLogSink sink);
// Hands one line to the sink.
void AppletLog(const std::wstring& line);
