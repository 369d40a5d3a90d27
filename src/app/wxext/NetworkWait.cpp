#include "wxext/NetworkWait.h"

#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/evtloop.h>
#include <wx/progdlg.h>
#include <wx/utils.h>

NetworkWait::NetworkWait(const wxString& title, const wxString& message, bool withWindow)
    : m_title(title), m_message(message), m_withWindow(withWindow)
{
}

NetworkWait::~NetworkWait()
{
    Rest();
}

void NetworkWait::Rest()
{
    m_window.reset();
    m_disabler.reset();
    m_busy.reset();
}

bool NetworkWait::Tick()
{
    if (m_cancelled)
        return false;
    const auto now = std::chrono::steady_clock::now();
    if (!m_busy) {
        m_start = now;
        m_busy = std::make_unique<wxBusyCursor>();
        // Input would start other work in the middle of this one.
        m_disabler = std::make_unique<wxWindowDisabler>();
    }
    // A short wait handles only the native events; one that lasts shows its
    // window and handles the queued events as well.
    const bool lasting = now - m_start >= kWindowDelay;
    if (m_withWindow && !m_window && lasting) {
        // The window is made after the disabler, so it alone takes input.
        m_window = std::make_unique<wxProgressDialog>(m_title, m_message, 100, nullptr,
                                                      wxPD_CAN_ABORT | wxPD_AUTO_HIDE | wxPD_ELAPSED_TIME);
    }
    if (m_window && !m_window->Pulse())
        m_cancelled = true;
    // Native events (repaints, the Cancel button, timers, socket readiness)
    // and then wxWidgets' own queued events (the link's socket events among
    // them); never the idle time, which ends the busy spells of the windows
    // that wait here.
    if (wxTheApp != nullptr) {
        constexpr long kCategories = wxEVT_CATEGORY_UI | wxEVT_CATEGORY_USER_INPUT | wxEVT_CATEGORY_SOCKET |
                                     wxEVT_CATEGORY_TIMER | wxEVT_CATEGORY_THREAD;
        if (wxEventLoopBase* loop = wxEventLoopBase::GetActive()) {
            loop->YieldFor(kCategories);
        } else if (wxAppTraits* traits = wxTheApp->GetTraits()) {
            const std::unique_ptr<wxEventLoopBase> loop(traits->CreateEventLoop());
            if (loop)
                loop->YieldFor(kCategories);
        }
        if (lasting)
            wxTheApp->ProcessPendingEvents();
    }
    if (m_window && m_window->WasCancelled())
        m_cancelled = true;
    return !m_cancelled;
}
