#pragma once
// Exact values and formula displays inside document XML: "symscalar" carries a
// value as content MathML, "annotation" a formula display as presentation
// MathML. Both stand inside the element of the item that owns them.

#include <wx/string.h>

class SymExpression;
class wxXmlOutputStream;

// One "symscalar" element; nothing when the expression holds no value.
void WriteSymScalarElement(wxXmlOutputStream& stream, const wxString& name, const SymExpression& expression,
                           bool evaluate);
