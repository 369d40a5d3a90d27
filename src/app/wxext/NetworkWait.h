#pragma once
// Keeps the program answering while a request waits for the network. Each
// Tick (a transfer's idle callback) shows the busy cursor, keeps input away
// from the program's windows and handles the native events (repaints,
// timers, socket readiness); once the wait has lasted kWindowDelay it also
// handles the queued events (the algebra link's among them), and a wait that
// the user asked for shows a small window with a pulsing gauge and a Cancel
// button. The idle time is never handled: the windows' busy spells last
// through the wait. GUI thread only.

#include <wx/string.h>

#include <chrono>
#include <functional>
#include <memory>

class wxBusyCursor;
class wxProgressDialog;
class wxWindowDisabler;

class NetworkWait
{
public:
    static constexpr std::chrono::milliseconds kWindowDelay{500};

    // title and message: the window's texts; withWindow false never shows
    // one (a wait nobody asked for).
    NetworkWait(const wxString& title, const wxString& message, bool withWindow = true);
    ~NetworkWait();
    NetworkWait(const NetworkWait&) = delete;
    NetworkWait& operator=(const NetworkWait&) = delete;

    // Lets the program answer; false once the user pressed Cancel.
    bool Tick();
    // Gives the windows back (before a question is put); the next Tick takes
    // them again.
    void Rest();
    bool WasCancelled() const { return m_cancelled; }
    // Tick, as a request's idle callback.
    std::function<bool()> IdleFunction()
    {
        return [this] { return Tick(); };
    }

private:
    wxString m_title;
    wxString m_message;
    bool m_withWindow;
    bool m_cancelled = false;
    std::chrono::steady_clock::time_point m_start{};
    std::unique_ptr<wxBusyCursor> m_busy;
    std::unique_ptr<wxWindowDisabler> m_disabler;
    std::unique_ptr<wxProgressDialog> m_window;
};
