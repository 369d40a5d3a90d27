// The drawing view's stack of interaction modes: the mode on top receives
// the canvas's events; tool commands replace the stack, temporary modes are
// pushed over it and pop themselves. Also the tool commands that install
// modes, their buttons' check marks, and the lock a constraint conflict puts
// on the program.

#include <wx/menu.h>
#include <wx/xrc/xmlres.h>

#include "view/vnViewFrame.h"
#include "dialogs/vnOutputWindow.h"
#include "doc/items/vnAttachedItem.h"
#include "doc/items/vnItemVisitor.h"
#include "doc/items/vnLine.h"
#include "doc/vnDoc.h"
#include "doc/vnDocItemLookup.h"
#include "doc/vnDocUndo.h"
#include "view/modes/DragGridMode.h"
#include "view/modes/DrawCircleMode.h"
#include "view/modes/DrawConicModes.h"
#include "view/modes/DrawLineInfiniteMode.h"
#include "view/modes/DrawLineMode.h"
#include "view/modes/HideShowMode.h"
#include "view/modes/InsertModes.h"
#include "view/modes/ResolveConstraintConflictMode.h"
#include "view/modes/SelectMode.h"
#include "view/modes/TemporaryModes.h"
#include "view/modes/TraceCurveMode.h"
#include "view/modes/TransformModes.h"
#include "view/vnCanvas.h"
#include "view/vnDrawView.h"

namespace {

constexpr int kAxesKind = 11;

// Tells the drawing and annotation tool panels about the current mode.
void NotifyModePanels(int kind, int value)
{
    vnViewFrame* frame = GetViewFrame();
    if (!frame)
        return;
    vnToolPanelMessage message;
    message.kind = kind;
    message.value = value;
    frame->NotifyToolPanel(XRCID("wxID_PANEL_DRAWING_AUI"), message);
    frame->NotifyToolPanel(XRCID("wxID_PANEL_ANNOTATIONS_AUI"), message);
}

// Finds a constraint that holds on a coordinate axis.
class AxisConstraintVisitor : public vnItemVisitor
{
public:
    AxisConstraintVisitor(const vnItem::ItemLookup& lookup, vnItemRef horizontal, vnItemRef vertical)
        : m_lookup(lookup), m_horizontal(std::move(horizontal)), m_vertical(std::move(vertical))
    {
    }
    void VisitItem(vnItem& item, const vnItemRef&) override
    {
        if (found || item.GetConstraintKind() == kNotAConstraint)
            return;
        for (const vnItemRef& parent : item.GetParentItems(m_lookup)) {
            const vnItemPtr p = parent.lock();
            if (p && (p == m_horizontal.lock() || p == m_vertical.lock()))
                found = true;
        }
    }
    bool found = false;

private:
    const vnItem::ItemLookup& m_lookup;
    vnItemRef m_horizontal;
    vnItemRef m_vertical;
};

} // namespace

vnDrawView::ModePtr vnDrawView::GetMode() const
{
    return m_modes.empty() ? nullptr : m_modes.front();
}

int vnDrawView::GetModeKind() const
{
    return m_modes.empty() ? -1 : m_modes.front()->GetKind();
}

void vnDrawView::PushMode(const ModePtr& mode)
{
    if (!mode)
        return;
    const ModePtr old = GetMode();
    m_modes.push_front(mode);
    OnModeChanged(old);
}

void vnDrawView::PopMode()
{
    if (m_modes.empty())
        return;
    const ModePtr old = GetMode();
    m_modes.pop_front();
    OnModeChanged(old);
}

void vnDrawView::SetMode(ModePtr mode)
{
    if (!mode)
        return;
    if (!m_modes.empty() && mode->GetKind() == GetModeKind())
        mode = std::make_shared<SelectMode>(this);
    ClearModes();
    PushMode(mode);
}

void vnDrawView::ClearModes()
{
    while (!m_modes.empty())
        PopMode();
    NotifyModePanels(0, 0);
}

void vnDrawView::OnModeChanged(const ModePtr& old)
{
    if (old)
        old->Deactivate();
    vnCanvas* canvas = m_canvas.get();
    if (canvas && canvas->HasCapture())
        canvas->ReleaseMouse();
    const ModePtr current = GetMode();
    if (current) {
        if (vnViewFrame* frame = GetViewFrame())
            frame->SetStatusTextOf(1, current->GetStatusText());
        if (canvas && current->GetCursor())
            canvas->SetCursor(*current->GetCursor());
        current->Activate();
        NotifyModePanels(1, current->GetKind());
    }
    m_keyStates = {};
    if (canvas)
        canvas->Refresh(false);
}

void vnDrawView::SetConflictLock(bool on)
{
    if (on == m_conflictLock)
        return;
    if (vnViewFrame* frame = GetViewFrame())
        frame->SetLocked(on);
    SuppressOutputPane(on);
    m_conflictLock = on;
}

void vnDrawView::SuppressOutputPane(bool on)
{
    if (on == m_outputSuppressed)
        return;
    if (on)
        ShowOutputPane(false);
    else if (m_outputWindow && !m_outputWindow->IsEmpty())
        ShowOutputPane(true);
    m_outputSuppressed = on;
}

bool vnDrawView::FinishEditing()
{
    switch (GetModeKind()) {
    case 15:
    case 16:
    case 18:
    case 19:
        PopMode();
        break;
    default:
        break;
    }
    vnDoc* doc = GetDoc();
    if (!doc)
        return true;
    if (std::shared_ptr<vnDocConstraintAddedReport> conflict = doc->TakeConflictReport()) {
        StartConflictResolution(conflict);
        return false;
    }
    return true;
}

void vnDrawView::StartConflictResolution(const std::shared_ptr<vnDocConstraintAddedReport>& conflict)
{
    vnDoc* doc = GetDoc();
    if (!doc || !conflict || m_conflictInProgress)
        return;
    SetConflictLock(true);
    m_conflictInProgress = true;
    // A conflict that involves an axis must show the axes.
    if (!m_axesProperties.IsVisible(kAxesKind)) {
        vnItemRef horizontal, vertical;
        doc->GetAxes(horizontal, vertical);
        if (!horizontal.expired() || !vertical.expired()) {
            const std::shared_ptr<vnDoc::ItemLookup> lookup = doc->CreateItemLookup();
            AxisConstraintVisitor visitor(*lookup, horizontal, vertical);
            doc->VisitItems(visitor, 0);
            if (visitor.found)
                m_axesProperties.SetVisible(true);
        }
    }
    PushMode(std::make_shared<ResolveConstraintConflictMode>(this, conflict));
}

void vnDrawView::OnActivateView(bool activate, wxView*, wxView*)
{
    if (!activate)
        return;
    SetMode(std::make_shared<SelectMode>(this));
    m_backgroundStale = true;
}

// ---- Tool commands ----

int vnDrawView::CheckedCommandOfKind(int kind)
{
    switch (kind) {
    case 0:
    case 1:
        return XRCID("EDIT_SELECT_MODE");
    case 3:
        return XRCID("EDIT_DRAG_GRID_MODE");
    case 4:
        return XRCID("DRAW_POINT_MODE");
    case 5:
        return XRCID("DRAW_LINE_SEGMENT_MODE");
    case 6:
        return XRCID("DRAW_LINE_INFINITE_MODE");
    case 7:
        return XRCID("DRAW_POLYGON_MODE");
    case 8:
        return XRCID("DRAW_LINE_VECTOR_MODE");
    case 9:
        return XRCID("DRAW_CIRCLE_MODE");
    case 10:
        return XRCID("DRAW_ELLIPSE_MODE");
    case 11:
        return XRCID("DRAW_HYPERBOLA_MODE");
    case 12:
        return XRCID("DRAW_PARABOLA_MODE");
    case 23:
        return XRCID("DRAW_TEXT_MODE");
    case 24:
        return XRCID("DRAW_EXPRESSION_MODE");
    case 25:
        return XRCID("DRAW_EXPRESSION_ANNOTATION_MODE");
    case 30:
        return XRCID("VIEW_PAN_MODE");
    case 32:
        return XRCID("DRAW_PICTURE_MODE");
    case 33:
        return XRCID("DRAW_PLOT_MODE");
    case 34:
        return XRCID("DRAW_TABLE_MODE");
    case 36:
        return XRCID("DRAW_CURVE_APPROXIMATION");
    case 38:
        return XRCID("DRAW_ARC");
    case 40:
        return XRCID("DRAW_NGON_MODE");
    default:
        return wxID_NONE;
    }
}

void vnDrawView::OnSelectModeCommand(wxCommandEvent&)
{
    SetMode(std::make_shared<SelectMode>(this));
}

void vnDrawView::OnDragGridModeCommand(wxCommandEvent&)
{
    if (GetModeKind() != DragGridMode::kMoveKind)
        SetMode(std::make_shared<DragGridMode>(this, false, true));
}

void vnDrawView::OnPanModeCommand(wxCommandEvent&)
{
    if (GetModeKind() != DragGridMode::kPanKind)
        SetMode(std::make_shared<DragGridMode>(this, true, true));
}

void vnDrawView::OnMoveOrPanMode(wxCommandEvent& event)
{
    if (ZoomButtonsScaleGeometry())
        OnDragGridModeCommand(event);
    else
        OnPanModeCommand(event);
}

void vnDrawView::OnDrawModeCommand(wxCommandEvent& event)
{
    const int id = event.GetId();
    ModePtr mode;
    if (id == XRCID("DRAW_POINT_MODE"))
        mode = std::make_shared<DrawPointMode>(this);
    else if (id == XRCID("DRAW_LINE_INFINITE_MODE"))
        mode = std::make_shared<DrawLineInfiniteMode>(this);
    else if (id == XRCID("DRAW_LINE_SEGMENT_MODE"))
        mode = std::make_shared<DrawLineMode>(this);
    else if (id == XRCID("DRAW_POLYGON_MODE"))
        mode = std::make_shared<DrawPolyLineMode>(this);
    else if (id == XRCID("DRAW_LINE_VECTOR_MODE"))
        mode = std::make_shared<DrawVectorMode>(this);
    else if (id == XRCID("DRAW_CIRCLE_MODE"))
        mode = std::make_shared<DrawCircleMode>(this);
    else if (id == XRCID("DRAW_NGON_MODE"))
        mode = std::make_shared<DrawNgonMode>(this);
    else if (id == XRCID("DRAW_ELLIPSE_MODE"))
        mode = std::make_shared<DrawCentralConicMode>(this, DrawCentralConicMode::kEllipse);
    else if (id == XRCID("DRAW_HYPERBOLA_MODE"))
        mode = std::make_shared<DrawCentralConicMode>(this, DrawCentralConicMode::kHyperbola);
    else if (id == XRCID("DRAW_PARABOLA_MODE"))
        mode = std::make_shared<DrawParabolaMode>(this);
    else if (id == XRCID("DRAW_TEXT_MODE"))
        mode = std::make_shared<TextMode>(this);
    else if (id == XRCID("DRAW_PICTURE_MODE"))
        mode = std::make_shared<PictureMode>(this);
    else if (id == XRCID("DRAW_PLOT_MODE"))
        mode = std::make_shared<PlotMode>(this);
    else if (id == XRCID("DRAW_TABLE_MODE"))
        mode = std::make_shared<TableMode>(this);
    else if (id == XRCID("DRAW_EXPRESSION_MODE"))
        mode = std::make_shared<ExpressionMode>(this, false);
    else if (id == XRCID("DRAW_EXPRESSION_ANNOTATION_MODE"))
        mode = std::make_shared<ExpressionMode>(this, true);
    else if (id == XRCID("DRAW_CURVE_APPROXIMATION"))
        mode = std::make_shared<DrawCurveApproximationMode>(this);
    else if (id == XRCID("DRAW_ARC"))
        mode = std::make_shared<DrawArcMode>(this);
    if (!mode)
        return;
    ClearSelection();
    SetMode(mode);
}

void vnDrawView::OnToggleShowCommand(wxCommandEvent&)
{
    if (GetDoc())
        PushMode(std::make_shared<HideShowMode>(this));
}

void vnDrawView::OnCopyMarqueeCommand(wxCommandEvent&)
{
    auto mode = std::make_shared<CopyMarqueeMode>(this);
    ClearSelection();
    PushMode(mode);
}

void vnDrawView::OnTransformCommand(wxCommandEvent& event)
{
    const int id = event.GetId();
    ModePtr mode;
    // Each takes the selection before it is cleared.
    if (id == XRCID("CONSTRUCT_DILATION"))
        mode = std::make_shared<DilationMode>(this);
    else if (id == XRCID("CONSTRUCT_REFLECTION"))
        mode = std::make_shared<ReflectionMode>(this);
    else if (id == XRCID("CONSTRUCT_ROTATION"))
        mode = std::make_shared<RotationMode>(this);
    else if (id == XRCID("CONSTRUCT_TRANSLATION"))
        mode = std::make_shared<TranslationMode>(this);
    if (!mode)
        return;
    ClearSelection();
    PushMode(mode);
}

// ---- Update-UI ----

void vnDrawView::OnUpdateModeButton(wxUpdateUIEvent& event)
{
    const int checked = CheckedCommandOfKind(GetModeKind());
    event.Check(checked != wxID_NONE && event.GetId() == checked);
    event.Enable(!m_conflictLock);
}

void vnDrawView::OnUpdateMoveOrPan(wxUpdateUIEvent& event)
{
    const int kind = GetModeKind();
    event.Check(kind == DragGridMode::kMoveKind || kind == DragGridMode::kPanKind);
    const wxString help =
        ZoomButtonsScaleGeometry() ? wxGetTranslation("Move geometry") : wxGetTranslation("Pan by dragging");
    if (wxMenu* menu = event.GetEventObject() ? dynamic_cast<wxMenu*>(event.GetEventObject()) : nullptr)
        if (wxMenuItem* item = menu->FindItem(event.GetId()))
            item->SetHelp(help);
    event.Enable(!m_conflictLock);
}

void vnDrawView::OnUpdateMoveAvailable(wxUpdateUIEvent& event)
{
    // Something to move: any item besides the axes, which stay put.
    class AnyMovable : public vnItemVisitor
    {
    public:
        void VisitItem(vnItem& item, const vnItemRef&) override
        {
            found = found || !dynamic_cast<vnLineAxis*>(&item);
        }
        bool found = false;
    } movable;
    if (!m_conflictLock)
        VisitItems(movable, 1);
    const int checked = CheckedCommandOfKind(GetModeKind());
    event.Check(checked != wxID_NONE && event.GetId() == checked);
    event.Enable(movable.found);
}

void vnDrawView::OnUpdateToggleShow(wxUpdateUIEvent& event)
{
    event.Enable(true);
}

void vnDrawView::OnUpdateAlign(wxUpdateUIEvent& event)
{
    bool attached = false;
    if (vnDoc* doc = GetDoc()) {
        vnItemRefList selection;
        doc->GetSelection(selection);
        for (const vnItemRef& ref : selection)
            if (std::dynamic_pointer_cast<vnAttachedItem>(ref.lock())) {
                attached = true;
                break;
            }
    }
    event.Enable(attached);
}

void vnDrawView::EnableIfUnlocked(wxUpdateUIEvent& event)
{
    event.Enable(!m_conflictLock);
}
