/*
 * Runs a small modal dialog that sends a typed expression through the algebra parser and shows the
 * simplified form as text. Run drives it: the constructor loads the layout and binds Evaluate only
 * if that worked, then each press parses the field afresh, with nothing kept between presses.
 */
#include "dialogs/vnTestExpressionDialog.h"

#include <wx/button.h>
#include <wx/log.h>
#include <wx/textctrl.h>
#include <wx/xrc/xmlres.h>

#include "expr/core/SymExpression.h"
#include "expr/core/SymExpressionObject.h"
#include "parse/AlgebraParser.h"
#include "wxext/vnPrompts.h"

namespace {

constexpr int kDigits = 15;
// The parser mode of typed values: unknown names apply generic functions.
constexpr int kParserMode = 1;

wxTextCtrl* FindTextField(wxWindow& dialog, const char* name)
{
    return dynamic_cast<wxTextCtrl*>(dialog.FindWindow(XRCID(name)));
}

} // namespace

vnTestExpressionDialog::vnTestExpressionDialog(wxWindow* parent)
{
    m_loaded = wxXmlResource::Get()->LoadDialog(this, parent, "DIALOG_TEST_EXPRESSION");
    if (!m_loaded)
        return;
    Bind(wxEVT_BUTTON, &vnTestExpressionDialog::OnEvaluate, this, XRCID("DTE_EVALUATE"));
}

void vnTestExpressionDialog::OnEvaluate(wxCommandEvent&)
{
    wxTextCtrl* expression = FindTextField(*this, "DTE_EXPRESSION");
    wxTextCtrl* result = FindTextField(*this, "DTE_RESULT");
    if (!expression || !result)
        return;
    AlgebraParser parser(kParserMode);
    SymExpression parsed = parser.Parse(expression->GetValue().ToStdWstring(), true);
    // An empty expression has no object to simplify, and below it shows as blank text.
    if (!parsed.IsEmpty())
        parsed = parsed.Get()->Simplified();
    result->ChangeValue(parsed.IsEmpty() ? wxString() : wxString(parsed.GetText(kDigits)));
}

void vnTestExpressionDialog::Run(wxWindow* parent)
{
    vnTestExpressionDialog* dialog = new vnTestExpressionDialog(parent);
    if (!dialog->IsLoaded()) {
        wxLogDebug("The test dialog's layout DIALOG_TEST_EXPRESSION is missing.");
        // Never shown, so deleted directly; a dialog that ran goes through Destroy, which
        // wxWidgets recommends for top-level windows.
        delete dialog;
        return;
    }
    vnPrompts::Get().ShowDialog(*dialog);
    dialog->Destroy();
}
