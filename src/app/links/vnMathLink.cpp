/*
 * Keeps the kernel program's path in the configuration and finds the link session through the
 * running application object.
 */
#include "links/vnMathLink.h"

#include "wxext/wxConfigEx.h"

#include <wx/app.h>

namespace {

constexpr const char* kKernelPathKey = "Mathematica";

} // namespace

wxString vnMathLink::ReadKernelPath()
{
    wxConfigEx* config = wxConfigEx::Get(false);
    if (!config)
        return wxString();
    // Whatever group another reader left current, the key is in the root.
    config->SetPath("/");
    return config->Read(kKernelPathKey, wxString());
}

void vnMathLink::WriteKernelPath(const wxString& path)
{
    if (wxConfigEx* config = wxConfigEx::Get(false)) {
        config->SetPath("/");
        config->Write(kKernelPathKey, path);
    }
}

vnMathLinkSession* vnMathLinkSession::Get()
{
    // Null both without an application object and when its class does not also derive from
    // vnMathLinkSession.
    return dynamic_cast<vnMathLinkSession*>(wxApp::GetInstance());
}
