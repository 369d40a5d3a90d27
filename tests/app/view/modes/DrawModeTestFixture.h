#pragma once
// The view fixture with a drawing tool chosen through its command: the tool's
// mode, the name of the history's last entry, and the pointer entering or
// leaving the canvas.

#include <memory>
#include <string>

#include <wx/xrc/xmlres.h>

#include "doc/xml/vnDocIO.h"
#include "view/ViewTestFixture.h"

class DrawModeTestFixture : public ViewTestFixture
{
protected:
    // Chooses the tool and answers its mode as the class asked for; none
    // when the current mode is of another class. The view's first paint
    // (which clears the history) comes before the history's start, so that
    // every later step adds one entry.
    template <class ModeClass> std::shared_ptr<ModeClass> Use(const char* tool)
    {
        Paint();
        StartHistory();
        Command(tool);
        return std::dynamic_pointer_cast<ModeClass>(view->GetMode());
    }
    // Undo snapshots through the document file format, so that every kind
    // of item comes back on Undo (the test codec keeps points, segments and
    // circles only).
    void UseFileFormatSnapshots() { doc->SetCodec(std::make_shared<vnDocIO>()); }
    std::string LastLabel() { return History().GetCurrentCommand()->GetName().ToStdString(); }
    // The pointer enters (or leaves) the canvas at the pixel.
    void Cross(bool entering, const wxPoint& at)
    {
        Mouse(entering ? wxEVT_ENTER_WINDOW : wxEVT_LEAVE_WINDOW, at);
    }
    // Pixels that are not white: what the drawing and the overlay cover.
    static int Covered(const wxImage& image)
    {
        int count = 0;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                count += !IsWhite(At(image, wxPoint(x, y)));
        return count;
    }
    // Esc as the canvas hands it to the view.
    void Escape()
    {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = WXK_ESCAPE;
        key.SetEventObject(canvas);
        canvas->GetEventHandler()->ProcessEvent(key);
    }
    // Undo as the menu sends it; true when something handled it.
    bool Undo()
    {
        wxCommandEvent undo(wxEVT_MENU, wxID_UNDO);
        return view->ProcessEvent(undo);
    }
};
