#pragma once
// The toolkit data objects the program puts on the clipboard, and the one
// custom object it reads back: an expression in the program's binary form,
// in the clipboard format registered as "SymExpression". Every function hands
// a new object (or none) to the caller, who adds it to a composite or deletes
// it. Clipboard data is untrusted: the binary form is read back only through
// the length-checked reader.

#include <wx/dataobj.h>
#include <wx/string.h>

class SymExpression;

namespace vnDataObjectFactory {

// Sets the format to the registered "SymExpression" format and returns it.
wxDataFormat& MakeSymExpressionDataFormat(wxDataFormat& format);

// A text object holding the text, also when it is empty.
wxTextDataObject* CreateTextData(const wxString& text);
// None for an empty text.
wxTextDataObject* CreateTextDataIfAny(const wxString& text);

// A "SymExpression" object holding the expression's binary form; empty when
// the expression gives no bytes.
wxCustomDataObject* CreateSymExpressionData(const SymExpression& expression);
// The expression an object of the "SymExpression" format holds; empty for
// another format or bytes that do not read as an expression.
SymExpression GetSymExpression(const wxDataObjectSimple& data);
// The same for bytes taken from the clipboard in that format.
SymExpression ReadSymExpression(const void* bytes, size_t size);

} // namespace vnDataObjectFactory
