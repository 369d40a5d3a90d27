// The frame's update check: Help > Check for Updates.

#include "shell/vnFrame.h"
#include "shell/vnUpdateChecker.h"

void vnFrame::OnCheckForUpdates(wxCommandEvent&)
{
    vnUpdateChecker checker;
    if (checker.Check(vnUpdateChecker::kAskNow | vnUpdateChecker::kReportAll))
        checker.Run(this);
}

void vnFrame::OnUpdateCheckForUpdates(wxUpdateUIEvent& event)
{
    event.Enable(vnUpdateChecker::IsServiceConfigured());
}
