#pragma once
// A dialog of the Test menu: an expression typed in the program's linear
// syntax, and on Evaluate the expression as the algebra parses and
// simplifies it, written back in the same syntax. It needs no document.

#include "wxext/wxDialogEx.h"

class wxCommandEvent;

class vnTestExpressionDialog : public wxDialogEx
{
public:
    // Loads the layout "DIALOG_TEST_EXPRESSION" over the parent.
    explicit vnTestExpressionDialog(wxWindow* parent);

    // Whether the layout was there.
    bool IsLoaded() const { return m_loaded; }

    // Parses the expression field, simplified, into the result field. A text
    // that does not parse shows the parser's error value; nothing happens
    // when either field is missing.
    void OnEvaluate(wxCommandEvent& event);

    // Builds, runs and destroys the dialog over the parent; nothing, with a
    // log line, when the layout is missing.
    static void Run(wxWindow* parent);

private:
    bool m_loaded = false;
};
