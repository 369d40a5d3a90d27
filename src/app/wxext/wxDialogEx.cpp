/*
 * Stores and restores a dialog's place, and walks its layout for a visitor. Accept starts at the
 * top sizer; WalkSizer and WalkWindow then call each other down the tree, reporting an item before
 * its children and keeping the visitor's m_depth in step. FindSizerParent runs on that walk: its
 * visitor records the sizer met at each depth and, on a match, looks one level up.
 */
#include "wxext/wxDialogEx.h"

#include "wxext/wxDialogExVisitor.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/confbase.h>
#include <wx/dcscreen.h>
#include <wx/gauge.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/scrolbar.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/spinctrl.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(wxDialogEx, wxDialog);

namespace {

// Calls the typed visit of the most derived class in the list; classes that
// derive from a later one in the toolkit are tested first (a combo box is a
// choice on some ports, a bitmap button always a button).
template <class T>
bool TryVisit(wxControl* control, wxDialogExVisitor& v, void (wxDialogExVisitor::*visit)(T*))
{
    // The cast tests the real class at run time; the call through the member pointer is still
    // virtual, so it reaches the visitor's override.
    if (T* typed = dynamic_cast<T*>(control)) {
        (v.*visit)(typed);
        return true;
    }
    return false;
}

void VisitTypedControl(wxControl* c, wxDialogExVisitor& v)
{
    using V = wxDialogExVisitor;
    // The chain stops at the first match, so a control gets exactly one typed visit. The comma
    // expression at the end turns the void fallback into a value that || accepts.
    TryVisit(c, v, &V::VisitBitmapButton) || TryVisit(c, v, &V::VisitButton) ||
        TryVisit(c, v, &V::VisitCheckBox) || TryVisit(c, v, &V::VisitCheckListBox) ||
        TryVisit(c, v, &V::VisitComboBox) || TryVisit(c, v, &V::VisitChoice) ||
        TryVisit(c, v, &V::VisitGauge) || TryVisit(c, v, &V::VisitListBox) ||
        TryVisit(c, v, &V::VisitListCtrl) || TryVisit(c, v, &V::VisitNotebook) ||
        TryVisit(c, v, &V::VisitRadioBox) || TryVisit(c, v, &V::VisitRadioButton) ||
        TryVisit(c, v, &V::VisitScrollBar) || TryVisit(c, v, &V::VisitSlider) ||
        TryVisit(c, v, &V::VisitSpinButton) || TryVisit(c, v, &V::VisitSpinCtrl) ||
        TryVisit(c, v, &V::VisitStaticBitmap) || TryVisit(c, v, &V::VisitStaticBox) ||
        TryVisit(c, v, &V::VisitStaticLine) || TryVisit(c, v, &V::VisitStaticText) ||
        TryVisit(c, v, &V::VisitTextCtrl) || TryVisit(c, v, &V::VisitTreeCtrl) ||
        (v.VisitOtherControl(c), true);
}

void WalkWindow(wxWindow* window, wxDialogExVisitor& v);

// Reports the sizer twice, first as a plain sizer and then by class. A static box sizer is also a
// box sizer, and a flex grid sizer also a grid sizer, so the derived class is tested first.
void WalkSizer(wxSizer* sizer, wxDialogExVisitor& v)
{
    v.VisitSizer(sizer);
    if (auto* s = dynamic_cast<wxStaticBoxSizer*>(sizer))
        v.VisitStaticBoxSizer(s);
    else if (auto* b = dynamic_cast<wxBoxSizer*>(sizer))
        v.VisitBoxSizer(b);
    else if (auto* f = dynamic_cast<wxFlexGridSizer*>(sizer))
        v.VisitFlexGridSizer(f);
    else if (auto* g = dynamic_cast<wxGridSizer*>(sizer))
        v.VisitGridSizer(g);
    ++v.m_depth;
    // Spacers are neither sizer nor window and are passed over.
    for (wxSizerItem* item : sizer->GetChildren()) {
        if (item->IsSizer())
            WalkSizer(item->GetSizer(), v);
        else if (item->IsWindow())
            WalkWindow(item->GetWindow(), v);
    }
    --v.m_depth;
}

// Descends through child windows, not through a sizer the window may have. A window that is no
// control gets no visit, yet its children still count as one level deeper.
void WalkWindow(wxWindow* window, wxDialogExVisitor& v)
{
    if (auto* control = dynamic_cast<wxControl*>(window)) {
        v.VisitControl(control);
        VisitTypedControl(control, v);
    }
    ++v.m_depth;
    for (wxWindow* child : window->GetChildren())
        WalkWindow(child, v);
    --v.m_depth;
}

} // namespace

bool wxDialogEx::SavePosition(const wxString& path)
{
    // False keeps the toolkit from creating a configuration merely to store a position.
    wxConfigBase* config = wxConfigBase::Get(false);
    if (!config)
        return false;
    // The path stays the current group of the shared configuration afterwards, which is why other
    // users set an absolute path of their own.
    config->SetPath(path);
    const wxPoint at = GetPosition();
    config->Write("Show", IsShown());
    config->Write("X", long(at.x));
    return config->Write("Y", long(at.y));
}

bool wxDialogEx::RestorePosition(const wxString& path)
{
    wxConfigBase* config = wxConfigBase::Get(false);
    if (!config)
        return false;
    config->SetPath(path);
    long x = 0;
    long y = 0;
    if (!config->Read("X", &x) || !config->Read("Y", &y))
        return false;
    const wxSize size = GetSize();
    const wxSize screen = wxScreenDC().GetSize();
    // On a screen 1920 wide, a dialog 400 wide stored at X = -390 still shows 10 pixels and is
    // moved there; at -400 it would be out of sight, so it stays where it is. The shown state is
    // restored in both cases.
    if (wxRect(int(x), int(y), size.x, size.y).Intersects(wxRect(0, 0, screen.x, screen.y)))
        Move(int(x), int(y));
    bool show = false;
    // A missing Show entry counts as false and hides the dialog.
    config->Read("Show", &show, false);
    Show(show);
    return true;
}

void wxDialogEx::Accept(wxDialogExVisitor& visitor)
{
    // Resetting the depth lets one visitor be used for several walks. A dialog without a sizer
    // yields just Begin and End.
    visitor.m_depth = 0;
    visitor.Begin(this);
    if (wxSizer* top = GetSizer())
        WalkSizer(top, visitor);
    visitor.End(this);
}

wxSizer* wxDialogEx::FindSizerParent(int id)
{
    FindSizerParentVisitor visitor(id);
    Accept(visitor);
    return visitor.GetResult();
}

void FindSizerParentVisitor::FoundAtDepth()
{
    // A control placed in the top sizer is visited at depth 1, so its holder is entry 0. The top
    // sizer itself, at depth 0, has no holder: it counts as found with a null result.
    const int parent = m_depth - 1;
    if (parent >= 0 && parent < int(m_sizerPath.size()))
        m_result = m_sizerPath[parent];
    m_found = true;
}

void FindSizerParentVisitor::VisitSizer(wxSizer* sizer)
{
    // The walk cannot be stopped early, so this flag makes the remaining visits do nothing and
    // keeps the first match.
    if (m_found)
        return;
    if (int(m_sizerPath.size()) <= m_depth)
        m_sizerPath.resize(m_depth + 1, nullptr);
    // A later sizer at the same depth replaces the earlier one. The entry must be set before the
    // sizer's children are visited, since they look it up.
    m_sizerPath[m_depth] = sizer;
    if (m_target && m_target == sizer)
        FoundAtDepth();
}

void FindSizerParentVisitor::VisitControl(wxControl* control)
{
    // With a target sizer set, the id plays no part in the search.
    if (m_found || m_target)
        return;
    if (control->GetId() == m_id)
        FoundAtDepth();
}
