/*
 * Builds the clipboard and drag data for a document's selection: its XML, the selected result as
 * text in a chosen syntax, and pictures of its formulas as bitmap and SVG. Text is made by a
 * visitor that walks the document and keeps the first text a selected item yields; pictures are
 * made by collecting formulas, measuring them and then drawing them with the same style.
 * FillCopyData and FillCopyAsData put the pieces into a composite, which takes ownership of what
 * is added. A separate pair of routines writes a single expression to bytes and reads it back.
 */
#include "export/vnDataObjectFactory.h"

#include <cstdint>
#include <memory>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include "doc/eval/vnResult.h"
#include "doc/items/vnDisplayProperties.h"
#include "doc/items/vnEquation.h"
#include "doc/items/vnItem.h"
#include "doc/items/vnLabel.h"
#include "doc/vnDoc.h"
#include "doc/xml/vnDocIO.h"
#include "draw/AngleMode.h"
#include "draw/LabelBox.h"
#include "draw/vnValueRef.h"
#include "draw/vqDC.h"
#include "draw/vqMath2D.h"
#include "draw/vqMath2DStyle.h"
#include "export/vnMetafileDC.h"
#include "expr/core/DisplayOptions.h"
#include "expr/core/SCBufObject.h"
#include "expr/core/SymExpression.h"
#include "layout/MathMLText.h"
#include "layout/NormalizeLinearText.h"
#include "wxext/wxGCDCEx.h"

namespace {

// Display kind of expressions, whose text style the formula pictures take.
constexpr int kExpressionKind = 5;

// Shared by the three MathML forms in ExpressionText, so that they differ only in which parts they
// carry, not in how the value is written.
DisplayOptions MathMLOptionsRecord()
{
    DisplayOptions options;
    options.withDefinitions = true;
    options.degreeForm = false;
    options.digits = 7;
    return options;
}

// Taken from default display properties, not from the selected item, so a formula's picture does
// not depend on the colour or font set for that item. The same style must go to measuring and
// drawing, or the boxes would not fit the measured sizes.
vqMath2DStyle FormulaStyle()
{
    const vnDisplayProperties defaults;
    vqMath2DStyle style;
    style.font = defaults.GetTextFont(kExpressionKind);
    style.colour = defaults.GetTextColour(kExpressionKind);
    return style;
}

// The formula's label box with its top-left corner at the point.
std::unique_ptr<LabelBox> BoxOf(vqMath2D& math, const vnDataObjectFactory::Formula& formula,
                                const wxPoint& at, const vqMath2DStyle& style)
{
    // A formula holds either an expression or a ready layout; the pointer form of get_if tests for
    // the first without throwing, which leaves the layout for the get below.
    if (const auto* expression = std::get_if<SymExpression>(&formula))
        return std::make_unique<LabelBox>(&math, *expression, at, LabelBox::kByCorner, style);
    return std::make_unique<LabelBox>(&math, std::get<MUIObjectRef>(formula), at, LabelBox::kByCorner, style);
}

// The sizes of the formulas measured with the style; false when none has one.
bool MeasureFormulas(const vnDataObjectFactory::FormulaList& list, const vqMath2DStyle& style,
                     std::vector<wxSize>& sizes, wxSize& total)
{
    // A memory DC can only be used with a bitmap selected into it, so one pixel is enough here:
    // nothing is drawn, the DC only serves to measure text.
    wxBitmap pixel(1, 1);
    wxMemoryDC memory(pixel);
    if (!memory.IsOk())
        return false;
    wxGCDCEx gc(memory);
    gc.GetImplEx(&memory);
    vqDC measuring(&gc);
    CurrentDisplayScope scope;
    vqMath2D math(&measuring, &style);
    total = wxSize(0, 0);
    for (const auto& formula : list) {
        const wxSize size = BoxOf(math, formula, wxPoint(0, 0), style)->GetRect().GetSize();
        // One size is appended per formula, in list order. DrawFormulas reads them by the same
        // index, so the vector must come in empty and no formula may be skipped.
        sizes.push_back(size);
        total.x += size.x;
        total.y += size.y;
    }
    return total.x > 0 && total.y > 0;
}

// Draws the formulas left-aligned one under the other.
void DrawFormulas(wxDC& dc, const vnDataObjectFactory::FormulaList& list, const std::vector<wxSize>& sizes,
                  const vqMath2DStyle& style)
{
    vqDC surface(&dc);
    CurrentDisplayScope scope;
    vqMath2D math(&surface, &style);
    // Each formula starts where the one before it ended: with heights 20 and 30 the first is drawn
    // at y = 0, the second at y = 20, and the stack ends at 50.
    int y = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        const wxSize size = sizes[i];
        const std::unique_ptr<LabelBox> box = BoxOf(math, list[i], wxPoint(0, y), style);
        surface.DrawLabel(math, *box, style);
        y += size.y;
    }
}

// The forms that a reader evaluates, whose trigonometric functions work in
// radians: content MathML and the algebra systems.
bool TakesRadianTrigs(int code)
{
    using namespace vnDataObjectFactory;
    // The range test relies on the codes from kMathematicaInput to kNspireInput standing together
    // in the enumeration; a code placed between them would have its trigonometric calls rewritten
    // too.
    return code == kContentMathML || (code >= kMathematicaInput && code <= kNspireInput);
}

} // namespace

namespace vnDataObjectFactory {

wxDataFormat& MakeXMLDataFormat(wxDataFormat& format)
{
    format.SetId("XML");
    return format;
}

// Returns a new object that the caller owns until it hands it to a composite.
wxCustomDataObject* CreateXMLData(vnDoc& doc)
{
    wxDataFormat format;
    auto* data = new wxCustomDataObject(MakeXMLDataFormat(format));
    vnDocIO().WriteClipboard(doc, *data);
    return data;
}

// Turns one expression into the text of one form; an empty expression gives an empty text. The two
// flags of the MathML calls choose the presentation and the content part, and the default branch,
// which also serves kSemanticsMathML, asks for both.
std::wstring ExpressionText(const SymExpression& expression, int code)
{
    const SymExpressionObject* value = expression.Get();
    if (!value)
        return std::wstring();
    switch (code) {
    case kContentMathML:
        return MathMLWithContentAnnotation(*value, false, true, MathMLOptionsRecord());
    case kPresentationMathML:
        return MathMLWithContentAnnotation(*value, true, false, MathMLOptionsRecord());
    case kMathematicaInput:
        return value->GetMathematicaText();
    case kMapleInput:
        return value->GetMapleText();
    case kDeriveInput:
        return value->GetDeriveText();
    case kMupadInput:
        return value->GetMupadText();
    case kMaximaInput:
        return value->GetMaximaText();
    case kNspireInput:
        return value->GetNspireText();
    case kLinearInput:
        return value->GetText(15);
    default:
        return MathMLWithContentAnnotation(*value, true, true, MathMLOptionsRecord());
    }
}

// The first selected item that yields a text wins, since later visits return at once when m_text
// is filled. An item without a usable result leaves it empty, so the next selected item gets its
// turn. The order of the tests matters: an equation is tried by its shown result first and falls
// through to the general cases only when that holds no expression.
void MathMLVisitor::VisitItem(vnItem& item, const vnItemRef& self)
{
    if (!m_text.empty() || !item.IsSelected())
        return;
    // An equation is copied as the equation it shows: its result may hold
    // only the left side of "= 0", or only the right sides of X = and Y =.
    if (auto* equation = dynamic_cast<vnEquation*>(&item)) {
        equation->UpdateFormula();
        const vnResult& shown = equation->GetShownResultRaw();
        if (!shown.GetValue2().GetExpression(kAngleModeRadians).IsEmpty()) {
            WriteResult(self, shown);
            return;
        }
    }
    if (const auto* holder = dynamic_cast<const vnItemSymbolicResult*>(&item)) {
        WriteResult(self, holder->GetCurrentResult());
        return;
    }
    if (const auto* annotation = dynamic_cast<const vnAnnotation*>(&item)) {
        WriteAnnotation(self, annotation->GetFormula());
        return;
    }
    // Constraints answer their value as their first result.
    if (item.GetResultCount() > 0)
        WriteResult(self, item.GetResult(0));
}

// Does nothing for an item that is gone or not selected, or for a result that is not complete. The
// angle mode decides which expression is taken: in degrees, sin(30) means 0.5, but a reader
// working in radians would compute about -0.99, hence the rewriting for such forms before the text
// is made.
void MathMLVisitor::WriteResult(const vnItemRef& item, const vnResult& result)
{
    if (!m_text.empty())
        return;
    const vnItemPtr locked = item.lock();
    if (!locked || !locked->IsSelected() || result.kind != kResultComplete)
        return;
    // The plain copy carries radians; the algebra systems get the document's angles.
    const int mode = m_code == kSemanticsMathML ? kAngleModeRadians : GetAngleMode();
    SymExpression expression = result.GetValue2().GetExpression(mode);
    // The degree form's trigonometric calls take and give degrees, but the
    // functions of content MathML and the algebra systems take and give
    // radians: their calls are rewritten so that the text has the value the
    // figure shows, an angle still in degrees.
    if (mode == kAngleModeDegrees && TakesRadianTrigs(m_code) && !expression.IsEmpty())
        expression = SymExpression(expression.Get()->ToRadianTrigs());
    m_text = ExpressionText(expression, m_code);
}

// An annotation that can be read as an expression is wrapped as a complete result, so that it
// passes the check in WriteResult and gets the same angle handling as a computed one. Otherwise
// its linear text is used: as an mtext element where the form has a presentation part, as an empty
// math element for content alone, and as it stands for the remaining forms.
void MathMLVisitor::WriteAnnotation(const vnItemRef& item, const MUIObjectRef& layout)
{
    if (!m_text.empty() || !layout)
        return;
    const vnItemPtr locked = item.lock();
    if (!locked || !locked->IsSelected())
        return;
    SymExpression expression;
    if (::ToExpression(layout, expression, true, false) && !expression.IsEmpty()) {
        WriteResult(item, vnResult(expression, kResultComplete));
        return;
    }
    const std::wstring linear = layout->GetLinearText();
    switch (m_code) {
    case kSemanticsMathML:
        m_text =
            L"<math><semantics><mrow><mtext>" + linear +
            L"</mtext></mrow><annotation-xml encoding='MathML-Content'></annotation-xml></semantics></math>";
        break;
    case kContentMathML:
        m_text = L"<math></math>";
        break;
    case kPresentationMathML:
        m_text = L"<math><mrow><mtext>" + linear + L"</mtext></mrow></math>";
        break;
    default:
        m_text = linear;
        break;
    }
}

// Null when there is no document or when no selected item yields a text, so callers can test the
// pointer instead of checking for an empty string.
wxTextDataObject* CreateResultText(vnDoc* doc, int code)
{
    if (!doc)
        return nullptr;
    MathMLVisitor visitor(code);
    doc->Accept(visitor, false);
    return CreateTextDataIfAny(visitor.GetText());
}

wxTextDataObject* CreateLabelTextData(vnDoc* doc)
{
    if (!doc)
        return nullptr;
    const vnItemPtr item = doc->GetSingleSelectedItem().lock();
    // Casting a null pointer gives null, so a missing single selection needs no test of its own.
    const auto* label = dynamic_cast<const vnLabel*>(item.get());
    return label ? CreateTextDataIfAny(label->GetAnchorName()) : nullptr;
}

// Appends to the list without clearing it. Empty values are left out, so the list may be shorter
// than the item's value count.
void GetSelectedFormulas(vnDoc* doc, FormulaList& list)
{
    if (!doc)
        return;
    const vnItemPtr item = doc->GetSingleSelectedItem().lock();
    if (!item)
        return;
    const int count = item->GetSymbolicValueCount();
    for (int i = 0; i < count; ++i) {
        const SymExpression value = item->GetSymbolicValue(i);
        if (!value.IsEmpty())
            list.emplace_back(value);
    }
    // The layout is used only for an annotation that reports no symbolic values; one whose values
    // are all empty adds nothing.
    if (count <= 0)
        if (const auto* annotation = dynamic_cast<const vnAnnotation*>(item.get()))
            if (const MUIObjectRef layout = annotation->GetFormula())
                list.emplace_back(layout);
}

wxBitmapDataObject* CreateFormulaBitmap(const FormulaList& list)
{
    if (list.empty())
        return nullptr;
    const vqMath2DStyle style = FormulaStyle();
    std::vector<wxSize> sizes;
    wxSize total;
    // Both sides must stay below the limit because the bitmap is made one pixel larger each way: a
    // total height of 50 gives 51 rows.
    if (!MeasureFormulas(list, style, sizes, total) || total.x >= vnMetafileDC::kMaxSide ||
        total.y >= vnMetafileDC::kMaxSide)
        return nullptr;
    wxBitmap bitmap(total.x + 1, total.y + 1);
    if (!bitmap.IsOk())
        return nullptr;
    {
        // The inner block ends the drawing contexts before the bitmap is handed on; a bitmap still
        // selected into a memory DC must not be used elsewhere.
        wxMemoryDC memory(bitmap);
        if (!memory.IsOk())
            return nullptr;
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
        wxGCDCEx gc(memory);
        gc.GetImplEx(&memory);
        DrawFormulas(gc, list, sizes, style);
    }
    return new wxBitmapDataObject(bitmap);
}

wxDataObjectSimple* CreateFormulaMetafile(const FormulaList& list)
{
    if (list.empty())
        return nullptr;
    const vqMath2DStyle style = FormulaStyle();
    std::vector<wxSize> sizes;
    wxSize total;
    if (!MeasureFormulas(list, style, sizes, total))
        return nullptr;
    vnMetafileDC svg(total.x + 1, total.y + 1);
    if (!svg.IsOk())
        return nullptr;
    DrawFormulas(*svg.GetDC(), list, sizes, style);
    // Close has to succeed before the bytes are taken; on failure no data object is made.
    return svg.Close() ? MakeSvgDataObject(svg.GetBytes()) : nullptr;
}

wxBitmapDataObject* CreateSelectionBitmap(vnDoc* doc)
{
    FormulaList list;
    GetSelectedFormulas(doc, list);
    return CreateFormulaBitmap(list);
}

wxDataObjectSimple* CreateSelectionMetafile(vnDoc* doc)
{
    FormulaList list;
    GetSelectedFormulas(doc, list);
    return CreateFormulaMetafile(list);
}

wxDataObjectSimple* CreateExpressionMetafile(const SymExpression& expression)
{
    if (expression.IsEmpty())
        return nullptr;
    return CreateFormulaMetafile(FormulaList{expression});
}

namespace {

// Whether any item is selected (items keep their own flags).
class AnySelected : public vnItemVisitor
{
public:
    // Once set, the flag stays set, whatever items follow.
    void VisitItem(vnItem& item, const vnItemRef&) override { found = found || item.IsSelected(); }
    bool found = false;
};

} // namespace

// With nothing selected the whole document is copied, as XML alone, and the result is true.
// Otherwise the result tells whether both pictures were made, not whether anything was added: the
// XML is in the composite in either case, and a single picture is still added when the other is
// missing.
bool FillCopyData(vnDoc& doc, wxDataObjectComposite& composite)
{
    AnySelected any;
    doc.Accept(any, false);
    if (!any.found) {
        // The flag is saved before the temporary selection and put back after it, so that copying
        // leaves the document's modified state as it was.
        const bool modified = doc.IsModified();
        doc.SelectAll();
        composite.Add(CreateXMLData(doc));
        doc.ClearSelection();
        doc.Modify(modified);
        return true;
    }
    composite.Add(CreateXMLData(doc));
    if (!doc.GetSingleSelectedItem().expired()) {
        wxTextDataObject* text = CreateResultText(&doc, kSemanticsMathML);
        // The label's anchor name is a fallback, tried only when the selected item has no result
        // text.
        if (!text)
            text = CreateLabelTextData(&doc);
        if (text)
            composite.Add(text);
    }
    wxBitmapDataObject* bitmap = CreateSelectionBitmap(&doc);
    wxDataObjectSimple* svg = CreateSelectionMetafile(&doc);
    if (bitmap)
        composite.Add(bitmap);
    if (svg)
        composite.Add(svg);
    return bitmap && svg;
}

// On false the composite is left untouched.
bool FillCopyAsData(vnDoc& doc, int code, wxDataObjectComposite& composite)
{
    wxTextDataObject* text = CreateResultText(&doc, code);
    if (!text)
        return false;
    composite.Add(text);
    return true;
}

wxDataFormat& MakeSymExpressionDataFormat(wxDataFormat& format)
{
    format.SetId("SymExpression");
    return format;
}

wxTextDataObject* CreateTextData(const wxString& text)
{
    return new wxTextDataObject(text);
}

wxTextDataObject* CreateTextDataIfAny(const wxString& text)
{
    return text.empty() ? nullptr : CreateTextData(text);
}

// An empty expression still gives an object of the right format, only without data;
// GetSymExpression reads a size of 0 back as an empty expression.
wxCustomDataObject* CreateSymExpressionData(const SymExpression& expression)
{
    wxDataFormat format;
    auto* data = new wxCustomDataObject(MakeSymExpressionDataFormat(format));
    if (expression.IsEmpty())
        return data;
    const RefCountPtr<SCBufObject> buffer = expression.WriteToBuffer();
    if (buffer && buffer->GetSize() > 0)
        data->SetData(buffer->GetSize(), buffer->GetBytes());
    return data;
}

SymExpression ReadSymExpression(const void* bytes, size_t size)
{
    SymExpression expression;
    if (!bytes || size == 0)
        return expression;
    // Any code but 0 means the bytes could not be read; a fresh expression is returned so that
    // nothing half-read gets out.
    if (expression.ReadFromBuffer(static_cast<const uint8_t*>(bytes), size) != 0)
        return SymExpression();
    return expression;
}

SymExpression GetSymExpression(const wxDataObjectSimple& data)
{
    wxDataFormat format;
    // The format is compared first, since bytes of another format must not be parsed as an
    // expression.
    if (data.GetFormat() != MakeSymExpressionDataFormat(format))
        return SymExpression();
    const size_t size = data.GetDataSize();
    if (size == 0)
        return SymExpression();
    std::unique_ptr<uint8_t[]> bytes(new uint8_t[size]);
    if (!data.GetDataHere(bytes.get()))
        return SymExpression();
    return ReadSymExpression(bytes.get(), size);
}

} // namespace vnDataObjectFactory
