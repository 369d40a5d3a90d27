// The frame's update check: Help > Check for Updates.

#include "app/vnFrame.h"
#include "app/vnUpdateChecker.h"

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
