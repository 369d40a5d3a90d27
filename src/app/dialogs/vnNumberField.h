#pragma once
// The dialogs' fields that hold a number: the text is taken when it is a
// number or a formula of numbers (2*pi, 1/2, -sqrt(2)), and otherwise refused
// with a message that says why, after which the field takes the focus with
// its whole text selected for correcting. The domain dialogs' start, end and
// step count fields read through it.

class SCReal;
class wxString;
class wxTextCtrl;
class wxWindow;

// Reads the field's number into value; false for a text it does not take,
// with the message shown over the parent when show is set. name is the
// field's label as the messages write it, e.g. "<Start>".
bool ReadNumberField(wxTextCtrl* field, const wxString& name, SCReal& value, bool show, wxWindow* parent);

// Shows the message and caption (translated here) in an error box over the
// parent when show is set; then the control, when given, takes the focus
// with its whole text selected.
void RefuseField(wxWindow* control, const wxString& caption, const wxString& message, bool show,
                 wxWindow* parent);
