#pragma once
// The toolkit data objects the program puts on the clipboard, and the one
// custom object it reads back: an expression in the program's binary form,
// in the clipboard format registered as "SymExpression". Every function hands
// a new object (or none) to the caller, who adds it to a composite or deletes
// it. Clipboard data is untrusted: the binary form is read back only through
// the length-checked reader.
//
// Copy puts, in this order: the selection as the program's XML ("XML"), the
// single selected result's MathML (or a label's anchor name) as text, a
// bitmap of its formulas and their SVG picture ("image/svg+xml").

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include <wx/dataobj.h>
#include <wx/string.h>

#include "doc/items/vnItemVisitor.h"
#include "expr/core/SymExpression.h"
#include "layout/MUIObjectRef.h"

class vnDoc;
class vnResult;

namespace vnDataObjectFactory {

// Text syntaxes of a copied result (a code outside 1..9 is 0).
enum SyntaxCode {
    kSemanticsMathML = 0,
    kContentMathML = 1,
    kPresentationMathML = 2,
    kMathematicaInput = 3,
    kMapleInput = 4,
    kDeriveInput = 5,
    kMupadInput = 6,
    kMaximaInput = 7,
    kNspireInput = 8,
    kLinearInput = 9,
};

// Sets the format to the registered "XML" format and returns it.
wxDataFormat& MakeXMLDataFormat(wxDataFormat& format);
// The document's selected items as the program's XML (UTF-16); empty when
// the writer failed.
wxCustomDataObject* CreateXMLData(vnDoc& doc);

// The expression written in the syntax of the code.
std::wstring ExpressionText(const SymExpression& expression, int code);

// Writes the first selected result or annotation formula met, in the syntax
// of its code; later visits do nothing.
class MathMLVisitor : public vnItemVisitor
{
public:
    explicit MathMLVisitor(int code) : m_code(code < 1 || code > 9 ? 0 : code) {}
    void VisitItem(vnItem& item, const vnItemRef& self) override;
    void WriteResult(const vnItemRef& item, const vnResult& result);
    void WriteAnnotation(const vnItemRef& item, const MUIObjectRef& layout);
    const std::wstring& GetText() const { return m_text; }

private:
    std::wstring m_text;
    int m_code;
};

// The first selected result (in priority order) as text in the code's
// syntax; none without a document or such a result.
wxTextDataObject* CreateResultText(vnDoc* doc, int code);
// The anchor name of the single selected label; none otherwise.
wxTextDataObject* CreateLabelTextData(vnDoc* doc);

// A formula of a picture: an expression or a formula layout.
using Formula = std::variant<SymExpression, MUIObjectRef>;
using FormulaList = std::vector<Formula>;
// The formulas of the single selected item: its symbolic values, or an
// annotation's own formula.
void GetSelectedFormulas(vnDoc* doc, FormulaList& list);
// The formulas stacked left-aligned top to bottom in the text style of
// expressions; a picture (sum of widths + 1) by (sum of heights + 1). None
// for an empty list or when no device could be made.
wxBitmapDataObject* CreateFormulaBitmap(const FormulaList& list);
// The same picture as SVG, offered as "image/svg+xml".
wxDataObjectSimple* CreateFormulaMetafile(const FormulaList& list);
wxBitmapDataObject* CreateSelectionBitmap(vnDoc* doc);
wxDataObjectSimple* CreateSelectionMetafile(vnDoc* doc);
wxDataObjectSimple* CreateExpressionMetafile(const SymExpression& expression);

// What Copy puts into the composite, in this order: the "XML" object (with
// nothing selected, of every item, which are then left unselected and the
// modified flag as it was); for a single selected item its result text in
// the plain syntax, else a label's anchor name; the formula bitmap; the
// formula SVG. False when a picture is missing: the caller adds its own
// picture of the selection's region.
bool FillCopyData(vnDoc& doc, wxDataObjectComposite& composite);
// Copy As: only the first selected result in the code's syntax; false when
// there is none.
bool FillCopyAsData(vnDoc& doc, int code, wxDataObjectComposite& composite);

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
