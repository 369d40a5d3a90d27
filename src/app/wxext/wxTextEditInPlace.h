#pragma once
// A borderless modal editor placed over a value or label where it stands in
// the drawing: one single-line text control whose client area starts exactly
// at the requested point and that grows and shrinks with its text between its
// initial width and a maximum. Enter or a loss of focus accepts (key 13),
// Escape cancels (key 27); the end is reported once to the requester's
// callback.

#include <memory>

#include <wx/dialog.h>
#include <wx/textctrl.h>

class wxFocusEvent;
class wxKeyEvent;

class wxTextEditInPlace : public wxDialog
{
public:
    // Told once when the edit ends: key 13 accepted (Enter or focus lost),
    // 27 cancelled (Escape).
    class Callback
    {
    public:
        virtual ~Callback() = default;
        virtual void OnEditEnd(wxTextEditInPlace* editor, int keyCode) = 0;
    };

    // The editor's text control; until the editor has been placed its
    // handlers only let the events go on.
    class TextCtrlInPlace : public wxTextCtrl
    {
    public:
        TextCtrlInPlace(wxTextEditInPlace* editor, const wxSize& size);

        bool IsActive() const { return m_active; }
        void SetActive(bool active) { m_active = active; }

    private:
        void OnKeyDown(wxKeyEvent& event);
        void OnKillFocus(wxFocusEvent& event);
        void OnTextChanged(wxCommandEvent& event);

        bool m_active = false;
        wxDECLARE_EVENT_TABLE();
    };

    // position is the screen point where the control's client area begins;
    // size its initial client size. The callback is borrowed; the owner
    // handle keeps the callback's owner alive until the edit has ended.
    wxTextEditInPlace(wxWindow* parent, const wxPoint& position, const wxSize& size, int maxWidth,
                      const wxFont& font, Callback* callback, std::shared_ptr<void> owner);
    ~wxTextEditInPlace() override;

    // Puts the text in, selected whole so that typing replaces it, and fits
    // the control to it.
    void SetValue(const wxString& text);
    wxString GetValue() const;
    // Shown where it was placed.
    bool Show(bool show = true) override;
    // The control's width follows its text: the text's width and one "X",
    // kept within the initial and the maximum width.
    void FitToText();

    TextCtrlInPlace* GetTextCtrl() const { return m_text; }
    int GetMinWidth() const { return m_minWidth; }
    int GetMaxWidth() const { return m_maxWidth; }

private:
    void OnKey(wxKeyEvent& event);
    void OnFocusLost(wxFocusEvent& event);
    // Leaves the modal loop (when still in it) and reports the key once.
    void EndEdit(int returnCode, int keyCode);

    TextCtrlInPlace* m_text = nullptr;
    Callback* m_callback = nullptr;
    std::shared_ptr<void> m_owner;
    int m_minWidth = 0;
    int m_maxWidth = 0;
    int m_margin = 0;
    // Where the dialog was placed; it moves back there once it is shown.
    wxPoint m_placedAt;
    wxDECLARE_EVENT_TABLE();
};
