// Display-properties records in document XML, both ways: the writer puts one
// element per property group under an item's element (and the per-kind
// defaults under "settings"); the handlers fold the elements back into a
// record and hand it to the item whose element is open.

#include "doc/items/vnDisplayProperties.h"
#include "doc/items/vnItem.h"
#include "doc/xml/vnDocXmlOutputVisitor.h"
#include "doc/xml/vnDocXmlParser.h"
#include "wxext/wxXmlOutputStream.h"

#include <cerrno>
#include <climits>
#include <cwchar>
#include <memory>
#include <span>

namespace {

// Reads and writes display-property elements from shared tables, so that an attribute name, its
// setter and its getter stay together for both directions. On reading, a property group copies a
// record, changes the copy and stores it back in the parser and, where allowed, in the open item.
// Plot and table styles are built from a default style and then handed to the open item. Curve
// pens arrive in child elements, so they wait in the parser's child-reference lists until the
// plot's end tag. On writing, a record with no properties gives no output, and masks decide which
// groups and attributes appear for a kind.
constexpr int kPlotBoxKind = 30;
// An empty record is asked for its table style under this kind, which gives the table handler its
// starting values.
constexpr int kTableBoxKind = 31;
// Stem of the list names shared by the two plot handlers. Curve 0 uses "plot_layer_properties_0",
// curve 1 "plot_layer_properties_1" and so on; both handlers must build the name the same way or
// the pens are not found.
const std::wstring kPlotLayerList = L"plot_layer_properties";

// The text whole as a base-10 int; false (value untouched) when empty, not a
// whole number or out of range.
bool ReadWholeInt(const std::wstring& text, int& value)
{
    if (text.empty())
        return false;
    const wchar_t* const begin = text.c_str();
    wchar_t* end = nullptr;
    // wcstol sets errno only on failure and does not clear it, so an ERANGE left by an earlier
    // call would otherwise reject a good number.
    errno = 0;
    const long read = std::wcstol(begin, &end, 10);
    // Text left after the digits fails, so "12px" and "12 " are refused, while " 12" passes
    // because wcstol skips leading blanks. Both range tests are needed: ERANGE catches what
    // overflows long, and the INT limits catch what fits a 64-bit long but not an int.
    if (end == begin || *end != L'\0' || errno == ERANGE || read < INT_MIN || read > INT_MAX)
        return false;
    value = static_cast<int>(read);
    return true;
}

// The six attributes of a font under a prefix, in reading order.
wxFont ReadFont(vnXMLHandler::AttributeMap& attributes, const std::wstring& prefix)
{
    using H = vnDocXmlParser::vnDocXmlHandler;
    // The prefix lets one element hold two fonts: "title_font_" gives "title_font_size" and the
    // like, while an empty prefix gives the bare names "size", "family" and so on. WriteFont
    // builds the same names.
    return H::ParseFont(
        H::GetAttribute(attributes, prefix + L"size"), H::GetAttribute(attributes, prefix + L"family"),
        H::GetAttribute(attributes, prefix + L"style"), H::GetAttribute(attributes, prefix + L"weight"),
        H::GetAttribute(attributes, prefix + L"underline"), H::GetAttribute(attributes, prefix + L"name"));
}

// A font under prefix when its size is given; an invalid font otherwise.
wxFont ReadOptionalFont(vnXMLHandler::AttributeMap& attributes, const std::wstring& prefix)
{
    // The size stands for the whole font. WriteFont writes nothing for an invalid font, so a
    // missing size brings the invalid font back on reading.
    if (vnXMLHandler::GetAttribute(attributes, prefix + L"size").empty())
        return wxFont();
    return ReadFont(attributes, prefix);
}

// One attribute of a property group that reads and writes as a plain
// colour, whole number or flag; the groups' tables list them in writing order.
struct PropertyField
{
    // Selects which setter and getter pair ReadFields and the writer call. A new kind needs a case
    // in both switches, a pair of pointers and a builder function.
    enum class Kind { Colour, Int, Bool };

    vnDisplayPropertyId id;
    const wchar_t* name;
    Kind kind;
    // Only the pair that matches the kind is set by the builder functions below; the other
    // pointers stay null and must not be called. The getters take the item kind, the setters do
    // not.
    void (vnDisplayProperties::*setColour)(const wxColour&) = nullptr;
    wxColour (vnDisplayProperties::*getColour)(int) const = nullptr;
    void (vnDisplayProperties::*setInt)(int) = nullptr;
    int (vnDisplayProperties::*getInt)(int) const = nullptr;
    void (vnDisplayProperties::*setBool)(bool) = nullptr;
    bool (vnDisplayProperties::*getBool)(int) const = nullptr;
};

constexpr PropertyField ColourField(vnDisplayPropertyId id, const wchar_t* name,
                                    void (vnDisplayProperties::*set)(const wxColour&),
                                    wxColour (vnDisplayProperties::*get)(int) const)
{
    // The values are placed by position, so the order of the members in PropertyField must match
    // this and the next two functions.
    return {id, name, PropertyField::Kind::Colour, set, get};
}

constexpr PropertyField IntField(vnDisplayPropertyId id, const wchar_t* name,
                                 void (vnDisplayProperties::*set)(int),
                                 int (vnDisplayProperties::*get)(int) const)
{
    // The two nulls step over the colour pair so that set and get land in the int pair.
    return {id, name, PropertyField::Kind::Int, nullptr, nullptr, set, get};
}

constexpr PropertyField BoolField(vnDisplayPropertyId id, const wchar_t* name,
                                  void (vnDisplayProperties::*set)(bool),
                                  bool (vnDisplayProperties::*get)(int) const)
{
    // Four nulls step over the colour and int pairs.
    return {id, name, PropertyField::Kind::Bool, nullptr, nullptr, nullptr, nullptr, set, get};
}

using Fields = std::span<const PropertyField>;
using P = vnDisplayProperties;

// The tables drive both directions. Renaming an attribute here changes what is written and also
// what is looked for, so files saved under the old name would lose that property on reading.
constexpr PropertyField kFillFields[] = {
    ColourField(kFillColourId, L"color", &P::SetFillColour, &P::GetFillColour),
    IntField(kFillStyleId, L"style", &P::SetFillStyle, &P::GetFillStyle),
};
// The colour alone reads plainly: the style may carry a packed width.
constexpr PropertyField kLineFields[] = {
    ColourField(kLineColourId, L"color", &P::SetLineColour, &P::GetLineColour),
    IntField(kLineStyleId, L"style", &P::SetLineStyle, &P::GetLineStyle),
    IntField(kLineWidthId, L"width", &P::SetLineWidth, &P::GetLineWidth),
};
constexpr PropertyField kArrowFields[] = {
    IntField(kArrowPlacementId, L"arrow_placement", &P::SetArrowPlacement, &P::GetArrowPlacement),
    BoolField(kShowArrowheadsId, L"show_arrowheads", &P::SetShowArrowheads, &P::GetShowArrowheads),
};
constexpr PropertyField kPointFields[] = {
    ColourField(kPointColourId, L"color", &P::SetPointColour, &P::GetPointColour),
    IntField(kPointSizeId, L"size", &P::SetPointSize, &P::GetPointSize),
};
constexpr PropertyField kTextFields[] = {
    ColourField(kTextColourId, L"color", &P::SetTextColour, &P::GetTextColour),
};
constexpr PropertyField kVisibleFields[] = {
    BoolField(kVisibleId, L"visible", &P::SetVisible, &P::IsVisible),
};
// Between the equation style, first, and the congruence style, last.
constexpr PropertyField kMiscFields[] = {
    BoolField(kPinnedId, L"pinned", &P::SetPinned, &P::IsPinned),
    BoolField(kPermanentId, L"permanent", &P::SetPermanent, &P::IsPermanent),
    IntField(kAngleDegreesId, L"angle_degrees", &P::SetAngleDegrees, &P::GetAngleDegrees),
    IntField(kTransparencyId, L"transparency", &P::SetTransparency, &P::GetTransparency),
    BoolField(kTouchBoardModeId, L"smartboard", &P::SetTouchBoardMode, &P::GetTouchBoardMode),
    IntField(kTicCountId, L"tic_count", &P::SetTicCount, &P::GetTicCount),
    BoolField(kHideSymbolId, L"hide_symbol", &P::SetHideSymbol, &P::GetHideSymbol),
};
// Transparency is also listed in the misc table. The writer tests each field by its own id, so
// when both elements are written both carry it, with the same value from the same getter.
constexpr PropertyField kEnvelopeFields[] = {
    IntField(kTransparencyId, L"transparency", &P::SetTransparency, &P::GetTransparency),
    BoolField(kHideDuringDragId, L"hide_during_drag", &P::SetHideDuringDrag, &P::GetHideDuringDrag),
};
// After the angle mode.
constexpr PropertyField kMathFields[] = {
    IntField(kIntermediateVariableComplexityId, L"iv_complexity", &P::SetIntermediateVariableComplexity,
             &P::GetIntermediateVariableComplexity),
    IntField(kDecimalDigitsId, L"decimal_digits", &P::SetDecimalDigits, &P::GetDecimalDigits),
};

// Each field whose attribute is there and reads takes its value; the others
// keep theirs.
void ReadFields(vnXMLHandler::AttributeMap& attributes, Fields fields, vnDisplayProperties& record)
{
    // Table order has no effect here because attributes are looked up by name; it only sets the
    // order of writing.
    for (const PropertyField& field : fields) {
        const std::wstring& text = vnXMLHandler::GetAttribute(attributes, field.name);
        int value = 0;
        switch (field.kind) {
        case PropertyField::Kind::Colour:
            // Colours and flags need this test for an absent attribute, since their parsers would
            // be handed empty text. The int case needs none, because ReadWholeInt refuses empty
            // text and leaves the record alone.
            if (!text.empty())
                (record.*field.setColour)(vnDocXmlParser::vnDocXmlHandler::ParseColour(text));
            break;
        case PropertyField::Kind::Int:
            if (ReadWholeInt(text, value))
                (record.*field.setInt)(value);
            break;
        case PropertyField::Kind::Bool:
            if (!text.empty())
                (record.*field.setBool)(vnXMLHandler::ParseBool(text));
            break;
        }
    }
}

// Older files pack the width above the low twelve bits of the style.
void ReadLineStyleAndWidth(vnXMLHandler::AttributeMap& attributes, vnDisplayProperties& record)
{
    int style = 0;
    if (ReadWholeInt(vnXMLHandler::GetAttribute(attributes, L"style"), style)) {
        // A style of 8193 is 2 * 4096 + 1, so the shift gives width 2 and the mask with 4095 gives
        // style 1. A style of 3 shifts to 0 and is taken as it stands, with the record's width
        // left unchanged.
        const int packedWidth = style >> 12;
        if (packedWidth == 0) {
            record.SetLineStyle(style);
        } else {
            record.SetLineStyle(style & 4095);
            record.SetLineWidth(packedWidth);
        }
    }
    // Read after the style so that a width of its own wins over a packed one. Anything below 1
    // becomes 1: "0" sets a width of 1, while a missing or unreadable width changes nothing.
    int width = 0;
    if (ReadWholeInt(vnXMLHandler::GetAttribute(attributes, L"width"), width))
        record.SetLineWidth(width < 1 ? 1 : width);
}

void ReadTextFont(vnXMLHandler::AttributeMap& attributes, vnDisplayProperties& record)
{
    // Without a size the record keeps the font it had, instead of taking an invalid one.
    if (!vnXMLHandler::GetAttribute(attributes, L"size").empty())
        record.SetTextFont(ReadFont(attributes, L""));
}

void ReadAxis(vnXMLHandler::AttributeMap& attributes, vnDisplayProperties& record)
{
    // The words match those in WriteAxisProperties: 0 is decimal, 1 degrees, 2 radians. Other
    // text, or none, leaves the record's units as they were.
    const std::wstring& units = vnXMLHandler::GetAttribute(attributes, L"units");
    if (units == L"decimal")
        record.SetAxisUnits(0);
    else if (units == L"degrees")
        record.SetAxisUnits(1);
    else if (units == L"radians")
        record.SetAxisUnits(2);
    int subdivisions = 0;
    if (ReadWholeInt(vnXMLHandler::GetAttribute(attributes, L"subdivisions"), subdivisions))
        record.SetAxisSubdivisions(subdivisions);
}

void ReadMisc(vnXMLHandler::AttributeMap& attributes, vnDisplayProperties& record)
{
    // Only the two known words change the style, to 0 or 1; the writer uses the same pair.
    const std::wstring& equationStyle = vnXMLHandler::GetAttribute(attributes, L"line_eq_style");
    if (equationStyle == L"homogeneous")
        record.SetLineEquationStyle(0);
    else if (equationStyle == L"slope_intercept")
        record.SetLineEquationStyle(1);
    // An absent attribute keeps the record's congruence style, so the empty test must come before
    // ParseBool turns the text into 1 or 0.
    const std::wstring& congruenceStyle = vnXMLHandler::GetAttribute(attributes, L"angle_congruence_style");
    if (!congruenceStyle.empty())
        record.SetAngleCongruenceStyle(vnXMLHandler::ParseBool(congruenceStyle) ? 1 : 0);
}

void ReadAngleMode(vnXMLHandler::AttributeMap& attributes, vnDisplayProperties& record)
{
    // The setter takes 1 for degrees and 0 for radians; other text leaves the mode as it was.
    const std::wstring& mode = vnXMLHandler::GetAttribute(attributes, L"angle_mode");
    if (mode == L"degrees")
        record.SetAngleModeDegrees(1);
    else if (mode == L"radians")
        record.SetAngleModeDegrees(0);
}

// A handler whose start tag does all the work: the record of the open item
// (or the reader's current record when no item is open, or when the group
// changes only the reader's record) takes the group's plain fields, then its
// own reading, and both the reader and the item get the result.
class DXH_PropertyGroup : public vnDocXmlParser::vnDocXmlHandler
{
public:
    using ReadOwn = void (*)(AttributeMap& attributes, vnDisplayProperties& record);

    // The fields are held as a span, which does not own them. They must outlive the handler, as
    // the constant tables in this namespace do.
    DXH_PropertyGroup(vnDocXmlParser* owner, Fields fields, ReadOwn readOwn, bool changesItem)
        : vnDocXmlHandler(owner), m_fields(fields), m_readOwn(readOwn), m_changesItem(changesItem)
    {
    }

    void StartElement(const std::wstring& /*name*/, AttributeMap& attributes) override
    {
        // The reader's record is only the starting point; an open item's own record replaces it
        // below. Starting from the item keeps the properties that earlier group elements gave it,
        // since each element changes just its own group.
        vnDisplayProperties record = parser->GetDisplayProperties();
        // Locking turns the weak reference into a shared pointer that keeps the item alive until
        // the result is stored. When changesItem is false the pointer stays null, so both later
        // item steps are skipped.
        const vnItemPtr item = m_changesItem ? parser->GetCurrentItem().lock() : vnItemPtr();
        if (item)
            record = *item->GetDisplayProperties();
        ReadFields(attributes, m_fields, record);
        if (m_readOwn != nullptr)
            m_readOwn(attributes, record);
        // The parser gets the complete record, not just this group, so the next group element or
        // an item built at its end tag continues from it.
        parser->SetDisplayProperties(record);
        if (item)
            item->SetDisplayProperties(record);
    }

private:
    Fields m_fields;
    ReadOwn m_readOwn;
    bool m_changesItem;
};

// The defaults suit a group that needs no reading of its own and that changes the open item.
void RegisterGroup(vnDocXmlParser& parser, const wchar_t* element, Fields fields,
                   DXH_PropertyGroup::ReadOwn readOwn = nullptr, bool changesItem = true)
{
    parser.RegisterHandler(element,
                           std::make_shared<DXH_PropertyGroup>(&parser, fields, readOwn, changesItem));
}

// Gives the open item a style read into a copy of its record; without a live
// item the style is dropped.
template <class Apply> void HandStyleToCurrentItem(vnDocXmlParser& parser, const Apply& apply)
{
    // Unlike a property group, a style without an item does not reach the parser's record either;
    // the function leaves before anything is stored.
    const vnItemPtr item = parser.GetCurrentItem().lock();
    if (!item)
        return;
    vnDisplayProperties record = *item->GetDisplayProperties();
    apply(record);
    parser.SetDisplayProperties(record);
    item->SetDisplayProperties(record);
}

class DXH_PlotProperties : public vnDocXmlParser::vnDocXmlHandler
{
public:
    using vnDocXmlHandler::vnDocXmlHandler;

    void Reset() override
    {
        vnDocXmlHandler::Reset();
        // An empty record asked for the plot-box kind gives the default style. Setting it again at
        // each reset keeps one plot's title, colours and pens out of the next.
        m_style = vnDisplayProperties().GetPlotStyle(kPlotBoxKind);
    }

    // Reset has put the plot-box default style in place.
    void StartElement(const std::wstring& /*name*/, AttributeMap& attributes) override
    {
        // Attributes that are absent or do not read keep the default style's.
        const std::wstring& titleColour = GetAttribute(attributes, L"title_color");
        if (!titleColour.empty())
            m_style.titleColour = ParseColour(titleColour);
        // The title and its font are replaced in every case, unlike the other values here: without
        // "title_font_size" the title font becomes invalid rather than staying at the default.
        m_style.title = GetAttribute(attributes, L"title");
        m_style.titleFont = ReadOptionalFont(attributes, L"title_font_");
        const std::wstring& axesColour = GetAttribute(attributes, L"axes_color");
        if (!axesColour.empty())
            m_style.axesColour = ParseColour(axesColour);
        const std::wstring& axesFontColour = GetAttribute(attributes, L"axes_font_color");
        if (!axesFontColour.empty())
            m_style.axesFontColour = ParseColour(axesFontColour);
        if (!GetAttribute(attributes, L"size").empty())
            m_style.axesFont = ReadFont(attributes, L"");
        // A failed read leaves its target untouched, so the default width and pen style survive
        // missing or malformed text and the result need not be tested.
        ReadWholeInt(GetAttribute(attributes, L"axes_width"), m_style.axesWidth);
        ReadWholeInt(GetAttribute(attributes, L"axes_style"), m_style.axesPenStyle);
    }

    void EndElement(const std::wstring& /*name*/, std::wstring /*text*/) override
    {
        // The work waits for the end tag because the curve elements are children, and their
        // handler has filled the lists only by now.
        for (int i = 0; i < PlotStyle::kCurveCount; ++i) {
            const std::wstring list = kPlotLayerList + L"_" + std::to_wstring(i);
            // A curve whose element was absent has no three texts in its list and keeps the
            // default pen.
            if (parser->GetChildReferenceCount(list) != 3)
                continue;
            // Width and pen style start from the present curve, so text that is not a number falls
            // back to the default while the colour is still taken.
            int width = m_style.GetCurveWidth(i);
            int penStyle = m_style.GetCurvePenStyle(i);
            ReadWholeInt(parser->GetChildReference(list, 1), width);
            ReadWholeInt(parser->GetChildReference(list, 2), penStyle);
            m_style.SetCurveStyle(i, ParseColour(parser->GetChildReference(list, 0)), width, penStyle);
        }
        // The lambda refers to this local copy, which is enough because HandStyleToCurrentItem
        // runs it before returning.
        const PlotStyle style = m_style;
        HandStyleToCurrentItem(*parser,
                               [&style](vnDisplayProperties& record) { record.SetPlotStyle(style); });
    }

private:
    PlotStyle m_style;
};

// One curve's pen, kept as three texts until the enclosing "plot_properties"
// ends.
class DXH_PlotLayerProperties : public vnDocXmlParser::vnDocXmlHandler
{
public:
    using vnDocXmlHandler::vnDocXmlHandler;

    void StartElement(const std::wstring& /*name*/, AttributeMap& attributes) override
    {
        // The id is used as text, not as a number. "3" gives the name that the plot handler looks
        // up for curve 3, whereas "03" gives one that it never asks for.
        const std::wstring list = kPlotLayerList + L"_" + GetAttribute(attributes, L"id");
        // Clearing first makes a repeated id replace the earlier pen. Without it the list would
        // grow to six texts and fail the plot handler's test for exactly three.
        parser->ClearChildReferences(list);
        // The order is a contract with DXH_PlotProperties, which reads colour at 0, width at 1 and
        // pen style at 2.
        parser->AddChildReference(list, GetAttribute(attributes, L"layer_color"));
        parser->AddChildReference(list, GetAttribute(attributes, L"layer_width"));
        parser->AddChildReference(list, GetAttribute(attributes, L"layer_style"));
    }
};

class DXH_TableProperties : public vnDocXmlParser::vnDocXmlHandler
{
public:
    using vnDocXmlHandler::vnDocXmlHandler;

    void StartElement(const std::wstring& /*name*/, AttributeMap& attributes) override
    {
        // The style is a local and is handed over at the start tag, since it depends on attributes
        // alone and has no children to wait for.
        TextStyle style = vnDisplayProperties().GetTableStyle(kTableBoxKind);
        const std::wstring& titleColour = GetAttribute(attributes, L"title_color");
        if (!titleColour.empty())
            style.titleColour = ParseColour(titleColour);
        style.title = GetAttribute(attributes, L"title");
        style.titleFont = ReadOptionalFont(attributes, L"title_font_");
        const std::wstring& fontColour = GetAttribute(attributes, L"table_font_color");
        if (!fontColour.empty())
            style.fontColour = ParseColour(fontColour);
        if (!GetAttribute(attributes, L"size").empty())
            style.font = ReadFont(attributes, L"");
        ReadWholeInt(GetAttribute(attributes, L"horz_alignment"), style.horizontalAlignment);
        ReadWholeInt(GetAttribute(attributes, L"vert_alignment"), style.verticalAlignment);
        // Seeded from the default so that a missing attribute keeps it. Once read, only 1 shows
        // the labels; 0 or 2 hides them.
        int showLabels = style.showRowLabels ? 1 : 0;
        ReadWholeInt(GetAttribute(attributes, L"show_labels"), showLabels);
        style.showRowLabels = showLabels == 1;
        HandStyleToCurrentItem(*parser,
                               [&style](vnDisplayProperties& record) { record.SetTableStyle(style); });
    }
};

template <class Handler> void Register(vnDocXmlParser& parser, const wchar_t* name)
{
    parser.RegisterHandler(name, std::make_shared<Handler>(&parser));
}

} // namespace

// The element names must match those the writer starts, or saved groups would find no handler
// here.
void RegisterDisplayPropertiesElementHandlers(vnDocXmlParser& parser)
{
    RegisterGroup(parser, L"fill_properties", kFillFields);
    // Only the colour goes through the table. Leaving style and width to ReadLineStyleAndWidth
    // keeps a packed style or a width below 1 from reaching the setters.
    RegisterGroup(parser, L"line_properties", Fields(kLineFields).first(1), &ReadLineStyleAndWidth);
    RegisterGroup(parser, L"arrow_properties", kArrowFields);
    RegisterGroup(parser, L"point_properties", kPointFields);
    RegisterGroup(parser, L"text_properties", kTextFields, &ReadTextFont);
    RegisterGroup(parser, L"visible_properties", kVisibleFields);
    RegisterGroup(parser, L"misc_properties", kMiscFields, &ReadMisc);
    RegisterGroup(parser, L"envelope_properties", kEnvelopeFields);
    // Changes only the reader's current record: an item made at its end tag
    // takes the math options with it, one made at its start tag is not touched.
    RegisterGroup(parser, L"math_properties", kMathFields, &ReadAngleMode, false);
    // An empty table makes the plain reading do nothing, so ReadAxis does all of it. The matching
    // writer is WriteAxisProperties, which is separate from WriteDisplayProperties.
    RegisterGroup(parser, L"axis_properties", {}, &ReadAxis);
    Register<DXH_PlotProperties>(parser, L"plot_properties");
    Register<DXH_PlotLayerProperties>(parser, L"plot_layer_properties");
    Register<DXH_TableProperties>(parser, L"table_properties");
}

// ---- Writer ----

bool vnDocXmlOutputVisitor::ShouldWriteProperty(const vnDisplayProperties& record, int kind,
                                                const vnPropertyMask& properties)
{
    // A property counts when it applies to the kind, even if the record does not hold it, or when
    // the record holds it although the kind does not call for it. Applicable properties are
    // therefore spelled out in the file with whatever the getter gives for that kind.
    return (properties & GetApplicablePropertiesMask(kind)).any() || record.HasProperty(properties);
}

void vnDocXmlOutputVisitor::WriteFont(const wxFont& font, const wxString& prefix)
{
    // Leaving out all six attributes is how an invalid font is stored; the readers test for the
    // size.
    if (!font.IsOk())
        return;
    m_stream->WriteAttribute(prefix + "size", static_cast<long>(font.GetPointSize()));
    m_stream->WriteAttribute(prefix + "family", static_cast<long>(font.GetFamily()));
    m_stream->WriteAttribute(prefix + "style", static_cast<long>(font.GetStyle()));
    m_stream->WriteAttribute(prefix + "weight", static_cast<long>(font.GetNumericWeight()));
    m_stream->WriteAttribute(prefix + "underline", static_cast<long>(font.GetUnderlined() ? 1 : 0));
    m_stream->WriteAttribute(prefix + "name", font.GetFaceName());
}

void vnDocXmlOutputVisitor::WriteDisplayProperties(const vnDisplayProperties& record, int kind)
{
    // This comes before the masks, so an empty record writes nothing, not even the properties that
    // apply to its kind.
    if (!record.HasAnyProperty())
        return;
    const auto holds = [&](const vnPropertyMask& mask) { return ShouldWriteProperty(record, kind, mask); };
    const auto holdsId = [&](vnDisplayPropertyId id) { return holds(PropertyMask(id)); };
    const auto writeBool = [this](const wxString& name, bool value) {
        m_stream->WriteAttribute(name, static_cast<long>(value ? 1 : 0));
    };

    const auto writeFields = [&](Fields fields) {
        for (const PropertyField& field : fields) {
            // The test is repeated for each field because a group may be written for the sake of
            // one member. If a record and kind call for the fill colour but not the fill style,
            // "fill_properties" holds "color" alone.
            if (!holdsId(field.id))
                continue;
            const wxString name(field.name);
            switch (field.kind) {
            case PropertyField::Kind::Colour:
                WriteColour((record.*field.getColour)(kind), name);
                break;
            case PropertyField::Kind::Int:
                WriteIntAttribute(name, (record.*field.getInt)(kind));
                break;
            case PropertyField::Kind::Bool:
                writeBool(name, (record.*field.getBool)(kind));
                break;
            }
        }
    };
    const auto writeGroup = [&](const vnPropertyMask& group, const char* element, Fields fields) {
        if (!holds(group))
            return;
        m_stream->StartElement(element);
        writeFields(fields);
        m_stream->EndElement();
    };

    writeGroup(FillGroup, "fill_properties", kFillFields);
    writeGroup(LineGroup, "line_properties", kLineFields);
    writeGroup(ArrowGroup, "arrow_properties", kArrowFields);
    writeGroup(PointGroup, "point_properties", kPointFields);
    // Written by hand because the font spans six attributes and has no place in the field table.
    // It takes the bare names, which is why ReadTextFont uses an empty prefix.
    if (holds(TextGroup)) {
        m_stream->StartElement("text_properties");
        writeFields(kTextFields);
        if (holdsId(kTextFontId))
            WriteFont(record.GetTextFont(kind), "");
        m_stream->EndElement();
    }
    writeGroup(PropertyMask(kVisibleId), "visible_properties", kVisibleFields);
    // The two styles outside the table go before and after it, so the order of the attributes
    // stays fixed.
    if (holds(MiscGroup)) {
        m_stream->StartElement("misc_properties");
        if (holdsId(kLineEquationStyleId))
            m_stream->WriteAttribute("line_eq_style",
                                     record.GetLineEquationStyle(kind) ? L"slope_intercept" : L"homogeneous");
        writeFields(kMiscFields);
        if (holdsId(kAngleCongruenceStyleId))
            WriteIntAttribute("angle_congruence_style", record.GetAngleCongruenceStyle(kind));
        m_stream->EndElement();
    }
    writeGroup(EnvelopeGroup, "envelope_properties", kEnvelopeFields);
    if (holds(MathGroup)) {
        m_stream->StartElement("math_properties");
        if (holdsId(kAngleModeDegreesId))
            m_stream->WriteAttribute("angle_mode", record.IsAngleModeDegrees(kind) ? L"degrees" : L"radians");
        writeFields(kMathFields);
        m_stream->EndElement();
    }
    // Tests only what the record itself holds, not what applies to the kind, so a default plot
    // style is not written out. The table style below follows the same rule.
    if (record.HasProperty(PropertyMask(kPlotStyleId))) {
        const PlotStyle style = record.GetPlotStyle(kind);
        m_stream->StartElement("plot_properties");
        WriteColour(style.axesColour, "axes_color");
        WriteColour(style.axesFontColour, "axes_font_color");
        WriteIntAttribute("axes_style", style.axesPenStyle);
        WriteIntAttribute("axes_width", style.axesWidth);
        m_stream->WriteAttribute("title", style.title);
        WriteColour(style.titleColour, "title_color");
        WriteFont(style.titleFont, "title_font_");
        WriteFont(style.axesFont, "");
        // The curve elements come after the last attribute of "plot_properties", since attributes
        // belong to the start tag and cannot follow a child. Every curve is written with its index
        // as id, the number from which the reader rebuilds the list name.
        for (int i = 0; i < PlotStyle::kCurveCount; ++i) {
            m_stream->StartElement("plot_layer_properties");
            WriteIntAttribute("id", i);
            WriteColour(style.GetCurveColour(i), "layer_color");
            WriteIntAttribute("layer_style", style.GetCurvePenStyle(i));
            WriteIntAttribute("layer_width", style.GetCurveWidth(i));
            m_stream->EndElement();
        }
        m_stream->EndElement();
    }
    // The two fonts share one element: the table font has bare names and the title font the
    // "title_font_" prefix, as DXH_TableProperties expects.
    if (record.HasProperty(PropertyMask(kTableStyleId))) {
        const TextStyle style = record.GetTableStyle(kind);
        m_stream->StartElement("table_properties");
        WriteFont(style.font, "");
        WriteColour(style.fontColour, "table_font_color");
        writeBool("show_labels", style.showRowLabels);
        WriteIntAttribute("horz_alignment", style.horizontalAlignment);
        WriteIntAttribute("vert_alignment", style.verticalAlignment);
        m_stream->WriteAttribute("title", style.title);
        WriteColour(style.titleColour, "title_color");
        WriteFont(style.titleFont, "title_font_");
        m_stream->EndElement();
    }
}

void vnDocXmlOutputVisitor::WriteAxisProperties(const vnDisplayProperties& record, int kind)
{
    if (!record.HasAnyProperty())
        return;
    const bool units = ShouldWriteProperty(record, kind, PropertyMask(kAxisUnitsId));
    const bool subdivisions = ShouldWriteProperty(record, kind, PropertyMask(kAxisSubdivisionsId));
    // Avoids an empty element when neither property is called for.
    if (!units && !subdivisions)
        return;
    m_stream->StartElement("axis_properties");
    if (units) {
        switch (record.GetAxisUnits(kind)) {
        case 0:
            m_stream->WriteAttribute("units", L"decimal");
            break;
        case 1:
            m_stream->WriteAttribute("units", L"degrees");
            break;
        case 2:
            m_stream->WriteAttribute("units", L"radians");
            break;
        // Units outside 0 to 2 have no word, so the attribute is left out and the reader keeps the
        // units it already has.
        default:
            break;
        }
    }
    if (subdivisions)
        WriteIntAttribute("subdivisions", record.GetAxisSubdivisions(kind));
    m_stream->EndElement();
}
