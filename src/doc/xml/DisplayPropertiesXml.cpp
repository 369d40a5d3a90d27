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

namespace {

// The item kinds whose default plot style and table style the handlers below start from.
constexpr int kPlotBoxKind = 30;
constexpr int kTableBoxKind = 31;
// The stem of the per-curve list names. An underscore and the curve's id follow, so curve 2 uses
// plot_layer_properties_2; the layer handler that fills a list and the plot handler that reads it
// must build the name alike.
const std::wstring kPlotLayerList = L"plot_layer_properties";

// The text whole as a base-10 int; false (value untouched) when empty, not a
// whole number or out of range.
bool ReadWholeInt(const std::wstring& text, int& value)
{
    if (text.empty())
        return false;
    const wchar_t* const begin = text.c_str();
    wchar_t* end = nullptr;
    // wcstol reports overflow through errno but does not clear it on success, so a value left by
    // an earlier call would reject a good number.
    errno = 0;
    const long read = std::wcstol(begin, &end, 10);
    // The end pointer tells whether the whole text was used: "12" passes, "12px" stops at the p
    // and fails, and "abc" does not move it at all. The INT limits matter where long is wider than
    // int.
    if (end == begin || *end != L'\0' || errno == ERANGE || read < INT_MIN || read > INT_MAX)
        return false;
    value = static_cast<int>(read);
    return true;
}

// The six attributes of a font under a prefix, in reading order.
wxFont ReadFont(vnXMLHandler::AttributeMap& attributes, const std::wstring& prefix)
{
    using H = vnDocXmlParser::vnDocXmlHandler;
    // The prefix lets one element carry two fonts: with title_font_ the size is read from
    // title_font_size, with an empty prefix from size. The six names must match those WriteFont
    // puts out.
    return H::ParseFont(
        H::GetAttribute(attributes, prefix + L"size"), H::GetAttribute(attributes, prefix + L"family"),
        H::GetAttribute(attributes, prefix + L"style"), H::GetAttribute(attributes, prefix + L"weight"),
        H::GetAttribute(attributes, prefix + L"underline"), H::GetAttribute(attributes, prefix + L"name"));
}

// A font under prefix when its size is given; an invalid font otherwise.
wxFont ReadOptionalFont(vnXMLHandler::AttributeMap& attributes, const std::wstring& prefix)
{
    // The size stands for the presence of the whole font. WriteFont leaves all six attributes out
    // for an invalid font, so such a font comes back as invalid.
    if (vnXMLHandler::GetAttribute(attributes, prefix + L"size").empty())
        return wxFont();
    return ReadFont(attributes, prefix);
}

// The base of the handlers whose start tag does all the work: the record of
// the open item (or the reader's current record when no item is open) takes
// the element's attributes, and both the reader and the item get the result.
class DXH_PropertyGroup : public vnDocXmlParser::vnDocXmlHandler
{
public:
    using vnDocXmlHandler::vnDocXmlHandler;

    void StartElement(const std::wstring& /*name*/, AttributeMap& attributes) override
    {
        // Each group starts from a full copy and changes only its own properties, so the groups
        // add up: a line group read after a fill group keeps the fill.
        vnDisplayProperties record = parser->GetDisplayProperties();
        // The reader does not own the item. Locking yields null when there is none or it is gone,
        // and otherwise keeps it alive until this start tag is done.
        const vnItemPtr item = ChangesItem() ? parser->GetCurrentItem().lock() : vnItemPtr();
        if (item)
            record = *item->GetDisplayProperties();
        Read(attributes, record);
        // The reader's record follows the item's, so after a group was read for an open item the
        // reader holds that item's full record, not just the group.
        parser->SetDisplayProperties(record);
        if (item)
            item->SetDisplayProperties(record);
    }

protected:
    // An implementation must leave a property alone when its attribute is absent or does not read,
    // because the record arrives with values that earlier elements may have set.
    virtual void Read(AttributeMap& attributes, vnDisplayProperties& record) = 0;
    // Returning false keeps the item out of both steps: its record is not the starting point and
    // does not receive the result.
    virtual bool ChangesItem() const { return true; }
};

// Colour and style are taken independently, so an element with just one of them leaves the other
// as the record had it.
class DXH_FillProperties : public DXH_PropertyGroup
{
public:
    using DXH_PropertyGroup::DXH_PropertyGroup;

protected:
    void Read(AttributeMap& attributes, vnDisplayProperties& record) override
    {
        // An empty text counts as absent here and in the other groups, and is not handed to the
        // parser, whose result would replace the record's value.
        const std::wstring& colour = GetAttribute(attributes, L"color");
        if (!colour.empty())
            record.SetFillColour(ParseColour(colour));
        int style = 0;
        if (ReadWholeInt(GetAttribute(attributes, L"style"), style))
            record.SetFillStyle(style);
    }
};

// Reads two layouts: a plain style with a width of its own, and a style with the width packed into
// it. The width attribute is read last and so wins over a packed one.
class DXH_LineProperties : public DXH_PropertyGroup
{
public:
    using DXH_PropertyGroup::DXH_PropertyGroup;

protected:
    void Read(AttributeMap& attributes, vnDisplayProperties& record) override
    {
        const std::wstring& colour = GetAttribute(attributes, L"color");
        if (!colour.empty())
            record.SetLineColour(ParseColour(colour));
        // Older files pack the width above the low twelve bits of the style.
        int style = 0;
        if (ReadWholeInt(GetAttribute(attributes, L"style"), style)) {
            // A style of 8193 is 2 * 4096 + 1, so the shift gives width 2 and the mask 4095 leaves
            // style 1.
            const int packedWidth = style >> 12;
            // A style below 4096 has no packed width; the record's width must stay as it is, not
            // become 0.
            if (packedWidth == 0) {
                record.SetLineStyle(style);
            } else {
                record.SetLineStyle(style & 4095);
                record.SetLineWidth(packedWidth);
            }
        }
        int width = 0;
        // A width below 1 is raised to 1, so a written 0 gives a line of width 1. A width that
        // does not read keeps the packed or earlier one.
        if (ReadWholeInt(GetAttribute(attributes, L"width"), width))
            record.SetLineWidth(width < 1 ? 1 : width);
    }
};

// Placement is kept as the number in the file and the arrowheads as a flag; either may be given
// without the other.
class DXH_ArrowProperties : public DXH_PropertyGroup
{
public:
    using DXH_PropertyGroup::DXH_PropertyGroup;

protected:
    void Read(AttributeMap& attributes, vnDisplayProperties& record) override
    {
        int placement = 0;
        if (ReadWholeInt(GetAttribute(attributes, L"arrow_placement"), placement))
            record.SetArrowPlacement(placement);
        const std::wstring& show = GetAttribute(attributes, L"show_arrowheads");
        if (!show.empty())
            record.SetShowArrowheads(ParseBool(show));
    }
};

// The size here is a whole number for the point itself, unlike the size in text_properties, which
// belongs to a font.
class DXH_PointProperties : public DXH_PropertyGroup
{
public:
    using DXH_PropertyGroup::DXH_PropertyGroup;

protected:
    void Read(AttributeMap& attributes, vnDisplayProperties& record) override
    {
        const std::wstring& colour = GetAttribute(attributes, L"color");
        if (!colour.empty())
            record.SetPointColour(ParseColour(colour));
        int size = 0;
        if (ReadWholeInt(GetAttribute(attributes, L"size"), size))
            record.SetPointSize(size);
    }
};

// The colour can change alone, but the font is replaced as a whole: the old font's face or weight
// is not merged with the new attributes.
class DXH_TextProperties : public DXH_PropertyGroup
{
public:
    using DXH_PropertyGroup::DXH_PropertyGroup;

protected:
    void Read(AttributeMap& attributes, vnDisplayProperties& record) override
    {
        const std::wstring& colour = GetAttribute(attributes, L"color");
        if (!colour.empty())
            record.SetTextColour(ParseColour(colour));
        // Without a size the other font attributes are ignored and the record keeps its font.
        if (!GetAttribute(attributes, L"size").empty())
            record.SetTextFont(ReadFont(attributes, L""));
    }
};

// An element without the attribute neither shows nor hides the item; the record keeps the
// visibility it had.
class DXH_VisibleProperties : public DXH_PropertyGroup
{
public:
    using DXH_PropertyGroup::DXH_PropertyGroup;

protected:
    void Read(AttributeMap& attributes, vnDisplayProperties& record) override
    {
        const std::wstring& visible = GetAttribute(attributes, L"visible");
        if (!visible.empty())
            record.SetVisible(ParseBool(visible));
    }
};

// The units travel as words and are stored as 0, 1 or 2, the same numbering WriteAxisProperties
// turns back into words. Both places must change together.
class DXH_AxisProperties : public DXH_PropertyGroup
{
public:
    using DXH_PropertyGroup::DXH_PropertyGroup;

protected:
    void Read(AttributeMap& attributes, vnDisplayProperties& record) override
    {
        const std::wstring& units = GetAttribute(attributes, L"units");
        // There is no final else: an absent or unknown word leaves the units of the record in
        // place.
        if (units == L"decimal")
            record.SetAxisUnits(0);
        else if (units == L"degrees")
            record.SetAxisUnits(1);
        else if (units == L"radians")
            record.SetAxisUnits(2);
        int subdivisions = 0;
        if (ReadWholeInt(GetAttribute(attributes, L"subdivisions"), subdivisions))
            record.SetAxisSubdivisions(subdivisions);
    }
};

// Collects properties of three forms: a word for the equation style, flags, and whole numbers.
// Each is tested separately, so one that is missing or does not read has no effect on the rest.
class DXH_MiscProperties : public DXH_PropertyGroup
{
public:
    using DXH_PropertyGroup::DXH_PropertyGroup;

protected:
    void Read(AttributeMap& attributes, vnDisplayProperties& record) override
    {
        const std::wstring& equationStyle = GetAttribute(attributes, L"line_eq_style");
        // Mirrors the writer, which puts out homogeneous for 0 and slope_intercept for any other
        // value. Another word changes nothing.
        if (equationStyle == L"homogeneous")
            record.SetLineEquationStyle(0);
        else if (equationStyle == L"slope_intercept")
            record.SetLineEquationStyle(1);
        const std::wstring& pinned = GetAttribute(attributes, L"pinned");
        if (!pinned.empty())
            record.SetPinned(ParseBool(pinned));
        const std::wstring& permanent = GetAttribute(attributes, L"permanent");
        if (!permanent.empty())
            record.SetPermanent(ParseBool(permanent));
        const std::wstring& touchBoard = GetAttribute(attributes, L"smartboard");
        if (!touchBoard.empty())
            record.SetTouchBoardMode(ParseBool(touchBoard));
        const std::wstring& hideSymbol = GetAttribute(attributes, L"hide_symbol");
        if (!hideSymbol.empty())
            record.SetHideSymbol(ParseBool(hideSymbol));
        // One variable serves three reads. A failed read leaves the previous number in it, which
        // does no harm because each setter runs only after its own read succeeded.
        int value = 0;
        if (ReadWholeInt(GetAttribute(attributes, L"angle_degrees"), value))
            record.SetAngleDegrees(value);
        if (ReadWholeInt(GetAttribute(attributes, L"transparency"), value))
            record.SetTransparency(value);
        if (ReadWholeInt(GetAttribute(attributes, L"tic_count"), value))
            record.SetTicCount(value);
        // The record keeps a number, but the text is read as a flag, so the style set here is 1 or
        // 0.
        const std::wstring& congruenceStyle = GetAttribute(attributes, L"angle_congruence_style");
        if (!congruenceStyle.empty())
            record.SetAngleCongruenceStyle(ParseBool(congruenceStyle) ? 1 : 0);
    }
};

// The transparency is the same property that misc_properties can set. When both elements stand
// under one item the later one decides; the writer gives both the same value.
class DXH_EnvelopeProperties : public DXH_PropertyGroup
{
public:
    using DXH_PropertyGroup::DXH_PropertyGroup;

protected:
    void Read(AttributeMap& attributes, vnDisplayProperties& record) override
    {
        int transparency = 0;
        if (ReadWholeInt(GetAttribute(attributes, L"transparency"), transparency))
            record.SetTransparency(transparency);
        const std::wstring& hide = GetAttribute(attributes, L"hide_during_drag");
        if (!hide.empty())
            record.SetHideDuringDrag(ParseBool(hide));
    }
};

// Changes only the reader's current record: an item made at its end tag
// takes the math options with it, one made at its start tag is not touched.
class DXH_MathProperties : public DXH_PropertyGroup
{
public:
    using DXH_PropertyGroup::DXH_PropertyGroup;

protected:
    bool ChangesItem() const override { return false; }

    void Read(AttributeMap& attributes, vnDisplayProperties& record) override
    {
        // The mode is stored as the answer to "degrees?": degrees gives 1, radians gives 0, and
        // other text leaves the record as it was.
        const std::wstring& mode = GetAttribute(attributes, L"angle_mode");
        if (mode == L"degrees")
            record.SetAngleModeDegrees(1);
        else if (mode == L"radians")
            record.SetAngleModeDegrees(0);
        int value = 0;
        if (ReadWholeInt(GetAttribute(attributes, L"iv_complexity"), value))
            record.SetIntermediateVariableComplexity(value);
        if (ReadWholeInt(GetAttribute(attributes, L"decimal_digits"), value))
            record.SetDecimalDigits(value);
    }
};

// Gives the open item a style read into a copy of its record; without a live
// item the style is dropped.
template <class Apply> void HandStyleToCurrentItem(vnDocXmlParser& parser, const Apply& apply)
{
    // Unlike the property groups, this does not fall back to the reader's record: without an item
    // neither the item nor the reader changes.
    const vnItemPtr item = parser.GetCurrentItem().lock();
    if (!item)
        return;
    // Working on a copy of the full record keeps the item's other properties when the plot or
    // table style is set.
    vnDisplayProperties record = *item->GetDisplayProperties();
    apply(record);
    parser.SetDisplayProperties(record);
    item->SetDisplayProperties(record);
}

// Builds the style over the whole span of the element: the start tag reads the title and axes, the
// nested layer elements leave their texts with the reader, and the end tag adds the curves and
// hands the result to the item. The half-built style therefore lives in a member.
class DXH_PlotProperties : public vnDocXmlParser::vnDocXmlHandler
{
public:
    using vnDocXmlHandler::vnDocXmlHandler;

    void Reset() override
    {
        vnDocXmlHandler::Reset();
        // One handler object serves the elements of this name, so without this a second plot would
        // start with the colours and curves of the first.
        m_style = vnDisplayProperties().GetPlotStyle(kPlotBoxKind);
    }

    // Reset has put the plot-box default style in place.
    void StartElement(const std::wstring& /*name*/, AttributeMap& attributes) override
    {
        // Attributes that are absent or do not read keep the default style's.
        const std::wstring& titleColour = GetAttribute(attributes, L"title_color");
        if (!titleColour.empty())
            m_style.titleColour = ParseColour(titleColour);
        // The title and its font do not fall back to the default style: an absent title becomes
        // empty and an absent title size gives an invalid font.
        m_style.title = GetAttribute(attributes, L"title");
        m_style.titleFont = ReadOptionalFont(attributes, L"title_font_");
        const std::wstring& axesColour = GetAttribute(attributes, L"axes_color");
        if (!axesColour.empty())
            m_style.axesColour = ParseColour(axesColour);
        const std::wstring& axesFontColour = GetAttribute(attributes, L"axes_font_color");
        if (!axesFontColour.empty())
            m_style.axesFontColour = ParseColour(axesFontColour);
        // The attributes without a prefix describe the axes font. It is replaced only when a size
        // is given.
        if (!GetAttribute(attributes, L"size").empty())
            m_style.axesFont = ReadFont(attributes, L"");
        // The result can be ignored because a failed read leaves the default already in the field.
        ReadWholeInt(GetAttribute(attributes, L"axes_width"), m_style.axesWidth);
        ReadWholeInt(GetAttribute(attributes, L"axes_style"), m_style.axesPenStyle);
    }

    void EndElement(const std::wstring& /*name*/, std::wstring /*text*/) override
    {
        for (int i = 0; i < PlotStyle::kCurveCount; ++i) {
            const std::wstring list = kPlotLayerList + L"_" + std::to_wstring(i);
            // A layer element always leaves three texts, so another count means this curve had
            // none, and it keeps its default pen.
            if (parser->GetChildReferenceCount(list) != 3)
                continue;
            // Starting from the curve's present width and pen style lets a text that does not read
            // keep them. The colour has no such start value; its text is parsed as it stands.
            int width = m_style.GetCurveWidth(i);
            int penStyle = m_style.GetCurvePenStyle(i);
            ReadWholeInt(parser->GetChildReference(list, 1), width);
            ReadWholeInt(parser->GetChildReference(list, 2), penStyle);
            m_style.SetCurveStyle(i, ParseColour(parser->GetChildReference(list, 0)), width, penStyle);
        }
        // A lambda cannot capture a member by its own name, so a local copy is handed over by
        // reference; it lives until the call returns.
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
        // The id is used as text, not as a number: "3" meets the name the plot handler builds for
        // curve 3, while "03" would fill a list that handler does not ask for.
        const std::wstring list = kPlotLayerList + L"_" + GetAttribute(attributes, L"id");
        // A repeated id would otherwise pile up six texts and fail the test for exactly three;
        // with the clearing, the last element of that id counts.
        parser->ClearChildReferences(list);
        // The positions are fixed: 0 colour, 1 width, 2 pen style. An absent attribute is still
        // added, as empty text, so the count and the positions hold.
        parser->AddChildReference(list, GetAttribute(attributes, L"layer_color"));
        parser->AddChildReference(list, GetAttribute(attributes, L"layer_width"));
        parser->AddChildReference(list, GetAttribute(attributes, L"layer_style"));
    }
};

// A table style has no nested elements, so the start tag can finish it, and a local variable is
// enough where the plot handler needs a member and a reset.
class DXH_TableProperties : public vnDocXmlParser::vnDocXmlHandler
{
public:
    using vnDocXmlHandler::vnDocXmlHandler;

    void StartElement(const std::wstring& /*name*/, AttributeMap& attributes) override
    {
        TextStyle style = vnDisplayProperties().GetTableStyle(kTableBoxKind);
        const std::wstring& titleColour = GetAttribute(attributes, L"title_color");
        if (!titleColour.empty())
            style.titleColour = ParseColour(titleColour);
        // As with plots, an absent title becomes empty and does not keep the default's text.
        style.title = GetAttribute(attributes, L"title");
        style.titleFont = ReadOptionalFont(attributes, L"title_font_");
        const std::wstring& fontColour = GetAttribute(attributes, L"table_font_color");
        if (!fontColour.empty())
            style.fontColour = ParseColour(fontColour);
        if (!GetAttribute(attributes, L"size").empty())
            style.font = ReadFont(attributes, L"");
        ReadWholeInt(GetAttribute(attributes, L"horz_alignment"), style.horizontalAlignment);
        ReadWholeInt(GetAttribute(attributes, L"vert_alignment"), style.verticalAlignment);
        // The number starts from the default flag, so an absent or unreadable attribute keeps it.
        // Of the numbers that read, 1 shows the labels and any other, such as 0 or 2, hides them.
        int showLabels = style.showRowLabels ? 1 : 0;
        ReadWholeInt(GetAttribute(attributes, L"show_labels"), showLabels);
        style.showRowLabels = showLabels == 1;
        HandStyleToCurrentItem(*parser,
                               [&style](vnDisplayProperties& record) { record.SetTableStyle(style); });
    }
};

template <class Handler> void Register(vnDocXmlParser& parser, const wchar_t* name)
{
    // The handler is given the parser's address and works through it, so the parser must outlive
    // the handler.
    parser.RegisterHandler(name, std::make_shared<Handler>(&parser));
}

} // namespace

// The names must equal the element names the writer below puts out; a group added to one side
// needs its counterpart on the other.
void RegisterDisplayPropertiesElementHandlers(vnDocXmlParser& parser)
{
    Register<DXH_FillProperties>(parser, L"fill_properties");
    Register<DXH_LineProperties>(parser, L"line_properties");
    Register<DXH_ArrowProperties>(parser, L"arrow_properties");
    Register<DXH_PointProperties>(parser, L"point_properties");
    Register<DXH_TextProperties>(parser, L"text_properties");
    Register<DXH_VisibleProperties>(parser, L"visible_properties");
    Register<DXH_MiscProperties>(parser, L"misc_properties");
    Register<DXH_EnvelopeProperties>(parser, L"envelope_properties");
    Register<DXH_MathProperties>(parser, L"math_properties");
    Register<DXH_AxisProperties>(parser, L"axis_properties");
    Register<DXH_PlotProperties>(parser, L"plot_properties");
    Register<DXH_PlotLayerProperties>(parser, L"plot_layer_properties");
    Register<DXH_TableProperties>(parser, L"table_properties");
}

// ---- Writer ----

bool vnDocXmlOutputVisitor::ShouldWriteProperty(const vnDisplayProperties& record, int kind,
                                                const vnPropertyMask& properties)
{
    // Either reason is enough: the property applies to the kind, or the record holds it. An
    // applicable property is thus written even when the record has no value of its own, with
    // whatever the getter answers for the kind.
    return (properties & GetApplicablePropertiesMask(kind)).any() || record.HasProperty(properties);
}

void vnDocXmlOutputVisitor::WriteFont(const wxFont& font, const wxString& prefix)
{
    // Writing nothing is how an invalid font is recorded; the reader takes the missing size as "no
    // font".
    if (!font.IsOk())
        return;
    m_stream->WriteAttribute(prefix + "size", static_cast<long>(font.GetPointSize()));
    m_stream->WriteAttribute(prefix + "family", static_cast<long>(font.GetFamily()));
    m_stream->WriteAttribute(prefix + "style", static_cast<long>(font.GetStyle()));
    // The numeric weight is a value such as 400 for normal or 700 for bold, not one of the named
    // weight constants.
    m_stream->WriteAttribute(prefix + "weight", static_cast<long>(font.GetNumericWeight()));
    m_stream->WriteAttribute(prefix + "underline", static_cast<long>(font.GetUnderlined() ? 1 : 0));
    m_stream->WriteAttribute(prefix + "name", font.GetFaceName());
}

void vnDocXmlOutputVisitor::WriteDisplayProperties(const vnDisplayProperties& record, int kind)
{
    // This test must come first: applicability alone would make ShouldWriteProperty true, and an
    // empty record would be written out as a full set of defaults.
    if (!record.HasAnyProperty())
        return;
    const auto holds = [&](const vnPropertyMask& mask) { return ShouldWriteProperty(record, kind, mask); };
    // The group mask decides whether an element is opened, and the single id decides each
    // attribute inside it, so a group can be written with some of its attributes.
    const auto holdsId = [&](vnDisplayPropertyId id) { return holds(PropertyMask(id)); };
    const auto writeBool = [this](const wxString& name, bool value) {
        m_stream->WriteAttribute(name, static_cast<long>(value ? 1 : 0));
    };

    if (holds(FillGroup)) {
        m_stream->StartElement("fill_properties");
        if (holdsId(kFillColourId))
            WriteColour(record.GetFillColour(kind), "color");
        if (holdsId(kFillStyleId))
            WriteIntAttribute("style", record.GetFillStyle(kind));
        m_stream->EndElement();
    }
    if (holds(LineGroup)) {
        m_stream->StartElement("line_properties");
        if (holdsId(kLineColourId))
            WriteColour(record.GetLineColour(kind), "color");
        // Style and width go out as separate attributes. A style below 4096 reads back unchanged,
        // and the width, read after it, has the last word.
        if (holdsId(kLineStyleId))
            WriteIntAttribute("style", record.GetLineStyle(kind));
        if (holdsId(kLineWidthId))
            WriteIntAttribute("width", record.GetLineWidth(kind));
        m_stream->EndElement();
    }
    if (holds(ArrowGroup)) {
        m_stream->StartElement("arrow_properties");
        if (holdsId(kArrowPlacementId))
            WriteIntAttribute("arrow_placement", record.GetArrowPlacement(kind));
        if (holdsId(kShowArrowheadsId))
            writeBool("show_arrowheads", record.GetShowArrowheads(kind));
        m_stream->EndElement();
    }
    if (holds(PointGroup)) {
        m_stream->StartElement("point_properties");
        if (holdsId(kPointColourId))
            WriteColour(record.GetPointColour(kind), "color");
        if (holdsId(kPointSizeId))
            WriteIntAttribute("size", record.GetPointSize(kind));
        m_stream->EndElement();
    }
    if (holds(TextGroup)) {
        m_stream->StartElement("text_properties");
        if (holdsId(kTextColourId))
            WriteColour(record.GetTextColour(kind), "color");
        // The empty prefix gives the plain names size, family and so on, which the text handler
        // expects. An invalid font leaves just the colour in the element.
        if (holdsId(kTextFontId))
            WriteFont(record.GetTextFont(kind), "");
        m_stream->EndElement();
    }
    // This element holds a single property, so one test covers both the element and its attribute.
    if (holdsId(kVisibleId)) {
        m_stream->StartElement("visible_properties");
        writeBool("visible", record.IsVisible(kind));
        m_stream->EndElement();
    }
    if (holds(MiscGroup)) {
        m_stream->StartElement("misc_properties");
        if (holdsId(kLineEquationStyleId))
            m_stream->WriteAttribute("line_eq_style",
                                     record.GetLineEquationStyle(kind) ? L"slope_intercept" : L"homogeneous");
        if (holdsId(kPinnedId))
            writeBool("pinned", record.IsPinned(kind));
        if (holdsId(kPermanentId))
            writeBool("permanent", record.IsPermanent(kind));
        if (holdsId(kAngleDegreesId))
            WriteIntAttribute("angle_degrees", record.GetAngleDegrees(kind));
        if (holdsId(kTransparencyId))
            WriteIntAttribute("transparency", record.GetTransparency(kind));
        if (holdsId(kTouchBoardModeId))
            writeBool("smartboard", record.GetTouchBoardMode(kind));
        if (holdsId(kTicCountId))
            WriteIntAttribute("tic_count", record.GetTicCount(kind));
        if (holdsId(kHideSymbolId))
            writeBool("hide_symbol", record.GetHideSymbol(kind));
        if (holdsId(kAngleCongruenceStyleId))
            WriteIntAttribute("angle_congruence_style", record.GetAngleCongruenceStyle(kind));
        m_stream->EndElement();
    }
    if (holds(EnvelopeGroup)) {
        m_stream->StartElement("envelope_properties");
        // The same property as in misc_properties, tested and fetched in the same way, so the two
        // elements cannot disagree.
        if (holdsId(kTransparencyId))
            WriteIntAttribute("transparency", record.GetTransparency(kind));
        if (holdsId(kHideDuringDragId))
            writeBool("hide_during_drag", record.GetHideDuringDrag(kind));
        m_stream->EndElement();
    }
    if (holds(MathGroup)) {
        // On reading, this element changes the reader's current record and not the open item.
        m_stream->StartElement("math_properties");
        if (holdsId(kAngleModeDegreesId))
            m_stream->WriteAttribute("angle_mode", record.IsAngleModeDegrees(kind) ? L"degrees" : L"radians");
        if (holdsId(kIntermediateVariableComplexityId))
            WriteIntAttribute("iv_complexity", record.GetIntermediateVariableComplexity(kind));
        if (holdsId(kDecimalDigitsId))
            WriteIntAttribute("decimal_digits", record.GetDecimalDigits(kind));
        m_stream->EndElement();
    }
    // Plot and table styles are written only when the record holds them; applicability is not
    // asked, so a kind's default style is not spelled out for each item.
    if (record.HasProperty(PropertyMask(kPlotStyleId))) {
        const PlotStyle style = record.GetPlotStyle(kind);
        m_stream->StartElement("plot_properties");
        WriteColour(style.axesColour, "axes_color");
        WriteColour(style.axesFontColour, "axes_font_color");
        WriteIntAttribute("axes_style", style.axesPenStyle);
        WriteIntAttribute("axes_width", style.axesWidth);
        m_stream->WriteAttribute("title", style.title);
        WriteColour(style.titleColour, "title_color");
        // Both fonts share this element: the prefix keeps the title's attributes apart from those
        // of the axes font, which has none.
        WriteFont(style.titleFont, "title_font_");
        WriteFont(style.axesFont, "");
        // The curves must follow the attributes, since a child element closes the parent's start
        // tag. Each curve gets an element, with ids from 0 to kCurveCount - 1, the range the plot
        // handler looks up.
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
    if (record.HasProperty(PropertyMask(kTableStyleId))) {
        const TextStyle style = record.GetTableStyle(kind);
        m_stream->StartElement("table_properties");
        WriteFont(style.font, "");
        WriteColour(style.fontColour, "table_font_color");
        // Written as 1 or 0; the table handler shows labels for 1 alone.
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
    // Both answers are needed before the element is opened, so that an axis with neither property
    // leaves no empty element behind.
    const bool units = ShouldWriteProperty(record, kind, PropertyMask(kAxisUnitsId));
    const bool subdivisions = ShouldWriteProperty(record, kind, PropertyMask(kAxisSubdivisionsId));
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
        // A number outside 0 to 2 has no word, so the attribute is left out and reading the
        // element keeps the units the record then has.
        default:
            break;
        }
    }
    if (subdivisions)
        WriteIntAttribute("subdivisions", record.GetAxisSubdivisions(kind));
    m_stream->EndElement();
}
