/*
 * Holds a plain, unowned pointer to the installed frame; its window is null while none is
 * installed.
 */
#include "view/vnViewFrame.h"

#include <wx/frame.h>

namespace {

vnViewFrame* g_viewFrame = nullptr;

} // namespace

vnViewFrame* GetViewFrame()
{
    return g_viewFrame;
}

void SetViewFrame(vnViewFrame* frame)
{
    g_viewFrame = frame;
}

wxWindow* GetViewFrameWindow()
{
    return g_viewFrame ? g_viewFrame->GetFrameWindow() : nullptr;
}
