#pragma once
// A walk over a dialog's sizers and controls (wxDialogEx::Accept). Every
// operation of the base does nothing; a visitor overrides what it needs.
// Depth is that of the item being visited: 0 for the dialog's top sizer.

#include <vector>

class wxBitmapButton;
class wxBoxSizer;
class wxButton;
class wxCheckBox;
class wxCheckListBox;
class wxChoice;
class wxComboBox;
class wxControl;
class wxDialog;
class wxFlexGridSizer;
class wxGauge;
class wxGridSizer;
class wxListBox;
class wxListCtrl;
class wxNotebook;
class wxRadioBox;
class wxRadioButton;
class wxScrollBar;
class wxSizer;
class wxSlider;
class wxSpinButton;
class wxSpinCtrl;
class wxStaticBitmap;
class wxStaticBox;
class wxStaticBoxSizer;
class wxStaticLine;
class wxStaticText;
class wxTextCtrl;
class wxTreeCtrl;

class wxDialogExVisitor
{
public:
    virtual ~wxDialogExVisitor() = default;

    virtual void Begin(wxDialog*) {}
    virtual void VisitSizer(wxSizer*) {}
    virtual void VisitControl(wxControl*) {}
    virtual void End(wxDialog*) {}

    virtual void VisitBoxSizer(wxBoxSizer*) {}
    virtual void VisitFlexGridSizer(wxFlexGridSizer*) {}
    virtual void VisitGridSizer(wxGridSizer*) {}
    virtual void VisitStaticBoxSizer(wxStaticBoxSizer*) {}

    virtual void VisitBitmapButton(wxBitmapButton*) {}
    virtual void VisitButton(wxButton*) {}
    virtual void VisitCheckBox(wxCheckBox*) {}
    virtual void VisitCheckListBox(wxCheckListBox*) {}
    virtual void VisitChoice(wxChoice*) {}
    virtual void VisitComboBox(wxComboBox*) {}
    virtual void VisitGauge(wxGauge*) {}
    virtual void VisitListBox(wxListBox*) {}
    virtual void VisitListCtrl(wxListCtrl*) {}
    virtual void VisitNotebook(wxNotebook*) {}
    virtual void VisitRadioBox(wxRadioBox*) {}
    virtual void VisitRadioButton(wxRadioButton*) {}
    virtual void VisitScrollBar(wxScrollBar*) {}
    virtual void VisitSlider(wxSlider*) {}
    virtual void VisitSpinButton(wxSpinButton*) {}
    virtual void VisitSpinCtrl(wxSpinCtrl*) {}
    virtual void VisitStaticBitmap(wxStaticBitmap*) {}
    virtual void VisitStaticBox(wxStaticBox*) {}
    virtual void VisitStaticLine(wxStaticLine*) {}
    virtual void VisitStaticText(wxStaticText*) {}
    virtual void VisitTextCtrl(wxTextCtrl*) {}
    virtual void VisitTreeCtrl(wxTreeCtrl*) {}
    virtual void VisitOtherControl(wxControl*) {}

    int m_depth = 0;
};

// Finds the sizer that directly holds the first control (in walk order) with
// a given window id, or, with a target sizer, the sizer that holds that one.
class FindSizerParentVisitor : public wxDialogExVisitor
{
public:
    explicit FindSizerParentVisitor(int id, wxSizer* target = nullptr) : m_id(id), m_target(target) {}

    void VisitSizer(wxSizer* sizer) override;
    void VisitControl(wxControl* control) override;

    bool IsFound() const { return m_found; }
    wxSizer* GetResult() const { return m_result; }

private:
    void FoundAtDepth();

    bool m_found = false;
    int m_id;
    wxSizer* m_target;
    wxSizer* m_result = nullptr;
    std::vector<wxSizer*> m_sizerPath; // the sizer being walked at each depth
};
