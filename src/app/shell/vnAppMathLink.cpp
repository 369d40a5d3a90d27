#include "shell/vnApp.h"

#include <wx/filename.h>

// ==== The application's one link ====

vnMathLink::Link vnApp::GetMathLink()
{
    if (m_mathLink)
        return m_mathLink;
    // The kernel is launched only from a stored path that names a file; the
    // path is never asked for.
    if (!HasMathLink())
        return nullptr;
    const wxString kernel = vnMathLink::ReadKernelPath();
    if (kernel.empty() || !wxFileName::FileExists(kernel))
        return nullptr;
    if (!m_mathEnvironment)
        m_mathEnvironment = m_mathLinkLibrary->Initialize();
    if (!m_mathEnvironment)
        return nullptr;
    // The kernel's path is one argument of its own, never pieced into a
    // command line.
    const std::vector<std::string> arguments = {"-linkname", kernel.utf8_string(), "-linkmode", "launch"};
    m_mathLink = m_mathLinkLibrary->OpenArgv(m_mathEnvironment, arguments);
    if (m_mathLink)
        m_mathLinkLibrary->Connect(m_mathLink);
    return m_mathLink;
}

bool vnApp::CloseMathLink(bool sendExit)
{
    const bool wasOpen = m_mathLink != nullptr;
    if (wasOpen) {
        if (sendExit) {
            m_mathLinkLibrary->NewPacket(m_mathLink);
            m_mathLinkLibrary->PutFunction(m_mathLink, "Exit", 0);
            m_mathLinkLibrary->EndPacket(m_mathLink);
            m_mathLinkLibrary->Flush(m_mathLink);
        }
        m_mathLinkLibrary->Close(m_mathLink);
    }
    // An environment left by a launch that failed half way goes too.
    if (m_mathEnvironment)
        m_mathLinkLibrary->Deinitialize(m_mathEnvironment);
    m_mathLink = nullptr;
    m_mathEnvironment = nullptr;
    return wasOpen;
}

void vnApp::SetMathLinkLibrary(std::unique_ptr<vnMathLink> library)
{
    CloseMathLink(false);
    m_mathLinkLibrary = library ? std::move(library) : std::make_unique<vnNullMathLink>();
}
