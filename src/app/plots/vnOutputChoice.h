#pragma once
// What the plot and table definition dialogs share: the list of the
// document's measurements and expressions that depend on a variable, kept
// selected across a change of variable, and the lookup of a chosen name.

#include <wx/arrstr.h>
#include <wx/string.h>

class vnDoc;
class vnResult;
class wxListBox;

// The names of the measurements, then the expressions (each group ordered by
// name), whose value depends on the document variable of that name.
wxArrayString ListResultsOfVariable(vnDoc& doc, const wxString& variable);

// The list takes the names; the remembered entries still present are
// selected again, else the first entry.
void RefillResultList(wxListBox& list, const wxArrayString& names, const wxArrayString& remembered);

// The texts of the selected entries, in list order.
wxArrayString SelectedTexts(const wxListBox& list);

// The result of the name among the measurements, else the expressions: a
// name both a measurement and an expression is the measurement's.
bool FindOutputResult(vnDoc& doc, const wxString& name, vnResult& result);

// A finite real number of the whole text (C form first, then the user's
// locale), or a formula of numbers such as 2*pi or 1/2 with a finite value.
bool ParseReal(const wxString& text, double& value);
