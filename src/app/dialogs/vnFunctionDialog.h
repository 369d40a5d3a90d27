#pragma once
// The function dialog: a Cartesian function Y = f(X), a polar function
// r = f(T) or a parametric curve X = f(T), Y = g(T), with its domain. The
// function generator asks it for a new function (type, equations, range);
// an existing function is edited in place, its type fixed, and a function
// made as the image of a transformation shows its computed equations in
// disabled fields so that only its domain can change. In degree mode the
// trigonometric calls typed are rewritten for radians before they leave.

#include "dialogs/vnDomainDialog.h"
#include "doc/items/vnItem.h"
#include "expr/core/SymExpression.h"

class vnDoc;
class wxChoice;
class wxCommandEvent;
class wxStaticText;

class vnFunctionDialog : public vnDomainDialog
{
public:
    // Type codes: the order of the type choice and of vnFunction's kinds.
    enum Type { kCartesian = 0, kPolar = 1, kParametric = 2 };
    // Longer equations are refused before they are parsed.
    static constexpr std::size_t kMaxEquationLength = 4000;

    explicit vnFunctionDialog(vnDoc* doc) : m_doc(doc) {}

    // Loads the layout, selects the type and fills the fields from the item
    // (empty: the type's defaults). An existing function keeps its type.
    // False without a document or when the layout or a control is missing.
    bool CreateControls(const vnItemRef& item, int type);
    // Labels, enabled states and texts of the selected type, from the item
    // when given, else the defaults.
    void SetupForType(const vnItemRef& item);
    void OnTypeSelected(wxCommandEvent& event);

    // The field's equation: it must parse, hold no "=", not evaluate to an
    // error, and stay within kMaxEquationLength; else the equation message.
    bool ValidateEquation(wxTextCtrl* field, SymExpression* result, bool show);
    // Range and equations of the selected type, with messages; on success
    // the equations are in radians. An empty Cartesian domain leaves start
    // and end as they were.
    bool ValidateAll(SymExpression* first, SymExpression* second, SCReal* start, SCReal* end);
    bool Validate() override;
    // The fields go to the function as one edit; false when they do not
    // read or the document refused them.
    bool ApplyToFunction(const vnItemRef& function);
    // Shows the dialog for an existing function; true when the user pressed
    // OK, with *applied telling whether the document took the edit.
    bool EditFunction(const vnItemRef& item, bool* applied);
    // Asks for a new function: true after OK with the type, the equation
    // (Cartesian, polar) or X and Y (parametric; the second is otherwise
    // zero), and the range (left as given for an empty Cartesian domain).
    bool AskNewFunction(int* type, SymExpression* first, SymExpression* second, SCReal* start, SCReal* end);
    // In degree mode, trigonometric calls become calls in radians.
    void ConvertFromDegrees(SymExpression& first, SymExpression& second) const;

    wxChoice* GetTypeChoice() const { return m_type; }
    wxTextCtrl* GetFirstField() const { return m_first; }
    wxTextCtrl* GetSecondField() const { return m_second; }
    wxStaticText* GetFirstLabel() const { return m_firstName; }
    wxStaticText* GetSecondLabel() const { return m_secondName; }

private:
    wxChoice* m_type = nullptr;
    wxTextCtrl* m_first = nullptr;
    wxTextCtrl* m_second = nullptr;
    wxStaticText* m_firstName = nullptr;
    wxStaticText* m_secondName = nullptr;
    wxStaticText* m_startName = nullptr;
    wxStaticText* m_endName = nullptr;
    vnDoc* m_doc;
};
