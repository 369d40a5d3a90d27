#pragma once
// A drawing view of a test document on a canvas in a plain frame: helpers
// that paint the view into a memory bitmap (recording and drawing as a paint
// does), read its pixels, and convert model points to canvas pixels. Later
// view and image tests extend this fixture rather than copy it.

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/xrc/xmlres.h>

#include "doc/DocTestFixture.h"
#include "doc/vnDocUndo.h"
#include "draw/vnZoom.h"
#include "draw/vqDC.h"
#include "view/modes/vnDrawViewMode.h"
#include "view/vnCanvas.h"
#include "view/vnDrawView.h"

// A drawing context whose character width is 10 pixels whatever the font,
// so that sizes measured in characters are known.
class FixedMetricsDC : public vqDC
{
public:
    using vqDC::vqDC;
    int GetCharWidth() const override { return 10; }
    int GetCharWidthOf(const wxFont&) override { return 10; }
};

// A mode that only answers its kind and counts what the view asks of it.
class KindMode : public vnDrawView::Mode
{
public:
    explicit KindMode(int kind, bool followsPointer = false) : m_kind(kind), m_followsPointer(followsPointer)
    {
    }
    int GetKind() const override { return m_kind; }
    bool OverlayFollowsPointer() const override { return m_followsPointer; }
    void DrawOverlay(vqDC&, vnZoom*) override { ++overlays; }
    void Activate() override { ++activations; }
    void Deactivate() override { ++deactivations; }
    void Cancel() override { ++cancels; }
    void OnMouseEvent(wxMouseEvent&) override { ++mouseEvents; }
    void OnKeyDown(wxKeyEvent&) override { ++keyDowns; }
    void OnChar(wxKeyEvent& event) override
    {
        charCodes.push_back(event.GetKeyCode());
        chars.push_back(static_cast<wchar_t>(event.GetUnicodeKey()));
        shifts.push_back(event.ShiftDown());
    }
    void OnSelectionCleared() override { ++selectionCleared; }

    int overlays = 0;
    int activations = 0;
    int deactivations = 0;
    int cancels = 0;
    int mouseEvents = 0;
    int keyDowns = 0;
    int selectionCleared = 0;
    std::vector<int> charCodes;
    std::wstring chars;
    std::vector<bool> shifts;

private:
    int m_kind;
    bool m_followsPointer;
};

class ViewTestFixture : public DocTestFixture
{
protected:
    static constexpr int kWidth = 400;
    static constexpr int kHeight = 300;

    void SetUp() override
    {
        DocTestFixture::SetUp();
        vnDisplayProperties::InitDefaults();
        frame = new wxFrame(nullptr, wxID_ANY, "view");
        frame->SetClientSize(kWidth, kHeight);
        view = new vnDrawView;
        view->SetDocument(doc);
        canvas = new vnCanvas(view, frame, wxPoint(0, 0), wxSize(kWidth, kHeight));
        view->SetCanvas(canvas);
        Zoom().UpdateRegion();
    }

    void TearDown() override
    {
        // The document must not see its last view go (it would delete itself).
        doc->GetViews().DeleteObject(view);
        view->SetDocument(nullptr);
        delete view;
        frame->Destroy();
        DocTestFixture::TearDown();
    }

    vnZoom& Zoom() { return *canvas->GetZoom(); }

    // Paints the whole view into a fresh white bitmap as the canvas does.
    wxImage Paint()
    {
        wxBitmap bitmap(kWidth, kHeight, 24);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            FixedMetricsDC surface(&dc);
            surface.SetVisibleRect(Zoom().ToPixelRect(Zoom().GetRegion()));
            view->Draw(surface);
        }
        return bitmap.ConvertToImage();
    }

    // A menu (or check box, with its state) command of the view by name.
    void Command(const char* name, bool checked = false)
    {
        wxCommandEvent event(wxEVT_MENU, XRCID(name));
        event.SetInt(checked ? 1 : 0);
        view->ProcessEvent(event);
    }
    struct UiState
    {
        bool enabled = false;
        bool checked = false;
        bool answered = false;
    };
    // What the view's update-UI handler says of the command.
    UiState Update(const char* name) { return Update(XRCID(name)); }
    UiState Update(int id)
    {
        wxUpdateUIEvent event(id);
        event.Enable(false);
        event.Check(false);
        UiState state;
        state.answered = view->ProcessEvent(event) || event.GetSetEnabled();
        state.enabled = event.GetSetEnabled() && event.GetEnabled();
        state.checked = event.GetSetChecked() && event.GetChecked();
        return state;
    }
    // The program's menu resource: the menu bar and the drawing's context
    // menus with their conversions.
    static wxString MenuResourcePath()
    {
        const char* source = std::getenv("CORVANE_SOURCE_DIR");
        return source ? wxString(source) + "/res/vn_main_menubar.xrc" : wxString();
    }
    static bool LoadMenus()
    {
        const wxString path = MenuResourcePath();
        if (path.empty())
            return false;
        wxXmlResource::Get()->InitAllHandlers();
        // Loaded once: a test may unload it.
        wxXmlResource::Get()->Unload(path);
        return wxXmlResource::Get()->Load(path);
    }

    // A left-button mouse event handed to the canvas as the toolkit does,
    // then the events it posted; `down` tells whether the left button is held.
    void LeftMouse(wxEventType type, const wxPoint& at, bool down, int modifiers = wxMOD_NONE)
    {
        wxMouseEvent event(type);
        event.SetPosition(at);
        event.m_leftDown = down;
        event.m_controlDown = (modifiers & wxMOD_CONTROL) != 0;
        event.m_shiftDown = (modifiers & wxMOD_SHIFT) != 0;
        event.SetEventObject(canvas);
        canvas->GetEventHandler()->ProcessEvent(event);
        wxTheApp->ProcessPendingEvents();
    }
    // One idle step of the view, as the event loop gives it between events.
    void Idle()
    {
        wxIdleEvent idle;
        view->ProcessEvent(idle);
    }
    // A left click (press and release) at the pixel, moved by `travel`.
    void Click(const wxPoint& at, int modifiers = wxMOD_NONE, const wxPoint& travel = wxPoint())
    {
        LeftMouse(wxEVT_LEFT_DOWN, at, true, modifiers);
        if (travel != wxPoint())
            LeftMouse(wxEVT_MOTION, at + travel, true, modifiers);
        LeftMouse(wxEVT_LEFT_UP, at + travel, false, modifiers);
    }

    wxPoint Pixel(double x, double y) { return Zoom().ToPixel(s_point(SCReal(x), SCReal(y))); }
    static wxColour At(const wxImage& image, const wxPoint& p)
    {
        return wxColour(image.GetRed(p.x, p.y), image.GetGreen(p.x, p.y), image.GetBlue(p.x, p.y));
    }
    static bool IsWhite(const wxColour& c) { return c.Red() > 245 && c.Green() > 245 && c.Blue() > 245; }
    // Pixels darker than mid grey.
    static int DarkPixels(const wxImage& image)
    {
        int count = 0;
        for (int y = 0; y < image.GetHeight(); ++y)
            for (int x = 0; x < image.GetWidth(); ++x)
                if (image.GetRed(x, y) + image.GetGreen(x, y) + image.GetBlue(x, y) < 3 * 128)
                    ++count;
        return count;
    }

    // The shapes the last paint recorded for the item; none when it drew nothing.
    const ShapeRecorder* Shapes(const vnItemRef& item) { return view->GetPickSet().FindShapes(item); }
    // Whether the item's part (-1: any) was recorded within `radius` pixels
    // of the pixel.
    bool Hits(const vnItemRef& item, int part, const wxPoint& p, int radius = 1)
    {
        const ShapeRecorder* shapes = Shapes(item);
        return shapes &&
               shapes->Intersects(wxRect(p.x - radius, p.y - radius, 2 * radius + 1, 2 * radius + 1), part);
    }
    // Pixels per model unit along x.
    double Scale() { return Pixel(1, 0).x - Pixel(0, 0).x; }

    // Stores the document's first snapshot, so that every later step adds
    // exactly one entry to the history.
    void StartHistory() { vnDocUndo first(doc); }

    // A mouse event as the canvas hands it to the view: the left button
    // held or not, Shift held or not.
    void Mouse(wxEventType type, const wxPoint& at, bool leftDown = false, bool shift = false)
    {
        wxMouseEvent event(type);
        event.SetPosition(at);
        event.m_leftDown = leftDown || type == wxEVT_LEFT_DOWN;
        event.m_shiftDown = shift;
        event.SetEventObject(canvas);
        canvas->GetEventHandler()->ProcessEvent(event);
    }
    // A drawing tool's left click: the pointer comes to the pixel, presses
    // and releases.
    void ToolClick(const wxPoint& at, bool shift = false)
    {
        Mouse(wxEVT_MOTION, at, false, shift);
        Mouse(wxEVT_LEFT_DOWN, at, true, shift);
        Mouse(wxEVT_LEFT_UP, at, false, shift);
    }
    // Press at one pixel, drag to the other and release there.
    void Drag(const wxPoint& from, const wxPoint& to)
    {
        Mouse(wxEVT_MOTION, from);
        Mouse(wxEVT_LEFT_DOWN, from, true);
        Mouse(wxEVT_MOTION, to, true);
        Mouse(wxEVT_LEFT_UP, to);
    }

    wxFrame* frame = nullptr;
    vnDrawView* view = nullptr;
    vnCanvas* canvas = nullptr;
};
