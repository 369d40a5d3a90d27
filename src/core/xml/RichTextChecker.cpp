/*
 * Turns rich text XML into a newly written document that holds just the elements, attributes and
 * values the code knows. RichTextChecker::Check parses the input into a DOM, merges the attributes
 * of its layout boxes and then passes each paragraph to Writer, which appends to one output
 * string. Layout, paragraph, run and picture attributes go through CheckAttribute, which looks the
 * name up in Rules and returns a normalised value, or nothing if the attribute is to be left out.
 * Bad attributes, symbols and images are dropped without an error; a failed parse or a wrong root
 * element makes the whole check fail.
 */
#include "xml/RichTextChecker.h"

#include "xml/XMLChString.h"
#include "xml/vnXMLDOM.h"

#include <xercesc/dom/DOMAttr.hpp>
#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMNamedNodeMap.hpp>
#include <xercesc/dom/DOMNode.hpp>

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

using Element = RichTextChecker::Element;
using Attributes = std::vector<std::pair<std::wstring, std::wstring>>;

// What an attribute's value must be, and how an out-of-range one is treated.
enum class Kind {
    Text,           // any text but the empty one
    FontSize,       // points or pixels, 1 to kMaxFontSize; larger ones clamp
    FontWeight,     // 100 to 1000 in hundreds; others round and clamp
    FontFamily,     // the toolkit's families, 70 to 76
    FontStyle,      // normal 90, italic 93, slant 94
    Flag,           // any integer, written 0 or 1
    Shown,          // "1" shown, anything else hidden
    Colour,         // "#RRGGBB", rgb(r, g, b) or an HTML colour name
    BorderColour,   // a colour, or the RGB number the writer writes
    Dimension,      // "value,flags" with one unit and one position
    Effects,        // text effect bits; unknown bits are cleared
    Alignment,      // 0 to 4
    Indent,         // tenths of a millimetre, clamped to +-kMaxLength
    Spacing,        // tenths of a millimetre, clamped to 0..kMaxLength
    LineSpacing,    // tenths of a line, clamped to 0..1000
    BulletStyle,    // bullet style bits; unknown bits are cleared
    BulletNumber,   // clamped to 0..kMaxBulletNumber
    BulletSymbol,   // a character's code point
    Tabs,           // comma-separated positions, each clamped to 0..kMaxLength
    OutlineLevel,   // clamped to 0..9
    BorderStyle,    // 0 to 8
    Collapse,       // 0 or 1
    Whitespace,     // 0 to 5
    VerticalAlign,  // top, centre, bottom, none
    Float,          // left, right, none
    Clear,          // left, right, both, none
    Partial,        // "true" only
};

// Which elements read an attribute: character and box attributes are read
// everywhere, paragraph attributes by the layout box and paragraphs only.
enum class Scope {
    All,
    Paragraphs,
    Layout,
};

// One entry of the attribute table: kind selects the value check in CheckAttribute, and scope is
// tested before it, so a good value on the wrong element is still dropped.
struct Rule
{
    Kind kind;
    Scope scope;
};

// These limits bound what is written, not what is read: ParseInteger accepts larger numbers and
// the callers clamp them. kMaxLength is in tenths of a millimetre, so 100000 is ten metres.
constexpr long long kMaxLength = 100000;
constexpr long long kMaxBulletNumber = 1000000;
constexpr long long kMaxDimension = 100000;
// The two masks list the bits that survive Masked; a bit outside them is cleared while the rest of
// the value is kept.
constexpr unsigned kKnownEffects = 0x17FF;
constexpr unsigned kKnownBulletStyles = 0x7FFF;

// The table is built on the first call and shared afterwards; it is const, so later calls only
// read it. An attribute whose name has no entry here is dropped, so a new attribute needs a rule
// before it can reach the output.
const std::unordered_map<std::wstring, Rule>& Rules()
{
    static const std::unordered_map<std::wstring, Rule> rules = [] {
        std::unordered_map<std::wstring, Rule> r = {
            {L"fontface", {Kind::Text, Scope::All}},
            {L"fontfamily", {Kind::FontFamily, Scope::All}},
            {L"fontstyle", {Kind::FontStyle, Scope::All}},
            {L"fontsize", {Kind::FontSize, Scope::All}},
            {L"fontpointsize", {Kind::FontSize, Scope::All}},
            {L"fontpixelsize", {Kind::FontSize, Scope::All}},
            {L"fontweight", {Kind::FontWeight, Scope::All}},
            {L"fontunderlined", {Kind::Flag, Scope::All}},
            {L"textcolor", {Kind::Colour, Scope::All}},
            {L"bgcolor", {Kind::Colour, Scope::All}},
            {L"characterstyle", {Kind::Text, Scope::All}},
            {L"texteffects", {Kind::Effects, Scope::All}},
            {L"texteffectflags", {Kind::Effects, Scope::All}},
            {L"url", {Kind::Text, Scope::All}},
            {L"show", {Kind::Shown, Scope::All}},
            {L"alignment", {Kind::Alignment, Scope::Paragraphs}},
            {L"leftindent", {Kind::Indent, Scope::Paragraphs}},
            {L"leftsubindent", {Kind::Indent, Scope::Paragraphs}},
            {L"rightindent", {Kind::Indent, Scope::Paragraphs}},
            {L"parspacingbefore", {Kind::Spacing, Scope::Paragraphs}},
            {L"parspacingafter", {Kind::Spacing, Scope::Paragraphs}},
            {L"linespacing", {Kind::LineSpacing, Scope::Paragraphs}},
            {L"bulletstyle", {Kind::BulletStyle, Scope::Paragraphs}},
            {L"bulletnumber", {Kind::BulletNumber, Scope::Paragraphs}},
            {L"bulletsymbol", {Kind::BulletSymbol, Scope::Paragraphs}},
            {L"bullettext", {Kind::Text, Scope::Paragraphs}},
            {L"bulletfont", {Kind::Text, Scope::Paragraphs}},
            {L"bulletname", {Kind::Text, Scope::Paragraphs}},
            {L"parstyle", {Kind::Text, Scope::Paragraphs}},
            {L"liststyle", {Kind::Text, Scope::Paragraphs}},
            {L"boxstyle", {Kind::Text, Scope::Paragraphs}},
            {L"tabs", {Kind::Tabs, Scope::Paragraphs}},
            {L"pagebreak", {Kind::Flag, Scope::Paragraphs}},
            {L"outlinelevel", {Kind::OutlineLevel, Scope::Paragraphs}},
            {L"partialparagraph", {Kind::Partial, Scope::Layout}},
            {L"width", {Kind::Dimension, Scope::All}},
            {L"height", {Kind::Dimension, Scope::All}},
            {L"minwidth", {Kind::Dimension, Scope::All}},
            {L"minheight", {Kind::Dimension, Scope::All}},
            {L"maxwidth", {Kind::Dimension, Scope::All}},
            {L"maxheight", {Kind::Dimension, Scope::All}},
            {L"corner-radius", {Kind::Dimension, Scope::All}},
            {L"verticalalignment", {Kind::VerticalAlign, Scope::All}},
            {L"float", {Kind::Float, Scope::All}},
            {L"clear", {Kind::Clear, Scope::All}},
            {L"collapse-borders", {Kind::Collapse, Scope::All}},
            {L"whitespace-mode", {Kind::Whitespace, Scope::All}},
        };
        // Adds the names that differ by side only: three box names and two line names with three
        // properties each, for four sides, which makes 36 entries such as "margin-left" and
        // "border-top-color".
        for (const wchar_t* side : {L"-left", L"-right", L"-top", L"-bottom"}) {
            for (const wchar_t* box : {L"margin", L"padding", L"position"})
                r[std::wstring(box) + side] = {Kind::Dimension, Scope::All};
            for (const wchar_t* line : {L"border", L"outline"}) {
                r[std::wstring(line) + side + L"-style"] = {Kind::BorderStyle, Scope::All};
                r[std::wstring(line) + side + L"-color"] = {Kind::BorderColour, Scope::All};
                r[std::wstring(line) + side + L"-width"] = {Kind::Dimension, Scope::All};
            }
        }
        return r;
    }();
    return rules;
}

// A decimal integer: an optional sign and digits, nothing else. Values past
// a trillion read as a trillion, which every range clamps.
std::optional<long long> ParseInteger(const std::wstring& text)
{
    // Blanks are refused too, so callers that allow them around a number must trim first.
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == L'-' || text[i] == L'+'))
        negative = text[i++] == L'-';
    // Catches both the empty string and a sign with no digits after it.
    if (i == text.size())
        return std::nullopt;
    constexpr long long kHuge = 1000000000000LL;
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < L'0' || text[i] > L'9')
            return std::nullopt;
        // Capping at each digit keeps the product far below the limit of long long however many
        // digits follow: the largest step is ten trillion plus nine. The loop still runs to the
        // end, so a stray letter after a huge number is refused.
        value = std::min(kHuge, value * 10 + (text[i] - L'0'));
    }
    return negative ? -value : value;
}

std::wstring Decimal(long long value)
{
    return std::to_wstring(value);
}

// Moves an integer into the range and writes it in plain form: with 0 to 9, "+07" becomes "7" and
// "12" becomes "9". Text that is no integer gives nothing, so the attribute is dropped and not set
// to a limit. low must not exceed high, as std::clamp requires.
std::optional<std::wstring> Clamped(const std::wstring& value, long long low, long long high)
{
    const auto number = ParseInteger(value);
    if (!number)
        return std::nullopt;
    return Decimal(std::clamp(*number, low, high));
}

// For values that stand for choices. A number outside the list is dropped, since the nearest
// allowed number would mean something unrelated.
std::optional<std::wstring> OneOf(const std::wstring& value, std::initializer_list<long long> allowed)
{
    const auto number = ParseInteger(value);
    if (!number || std::find(allowed.begin(), allowed.end(), *number) == allowed.end())
        return std::nullopt;
    return Decimal(*number);
}

// Keeps the known bits of a 32-bit flag word. With kKnownBulletStyles, 32769 (0x8001) becomes "1".
// If no known bit is left the result is "0", which is still written; negative numbers and those
// over 32 bits are dropped.
std::optional<std::wstring> Masked(const std::wstring& value, unsigned known)
{
    const auto number = ParseInteger(value);
    if (!number || *number < 0 || *number > 0xFFFFFFFFLL)
        return std::nullopt;
    return Decimal(static_cast<long long>(static_cast<unsigned>(*number) & known));
}

// Uses the low eight bits of each part only, so callers check that the parts are 0 to 255. The
// digits are upper case, which gives each colour one spelling whatever form it came in.
std::wstring HexColour(unsigned red, unsigned green, unsigned blue)
{
    static const wchar_t digits[] = L"0123456789ABCDEF";
    std::wstring out = L"#";
    for (const unsigned c : {red, green, blue}) {
        out += digits[(c >> 4) & 0xF];
        out += digits[c & 0xF];
    }
    return out;
}

// Returns -1 for anything that is no hex digit; callers must test for it before they combine two
// digits.
int HexDigit(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    if (c >= L'A' && c <= L'F')
        return c - L'A' + 10;
    return -1;
}

// Changes ASCII letters only, so the result does not depend on the locale.
std::wstring Lower(std::wstring text)
{
    for (wchar_t& c : text)
        if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c - L'A' + L'a');
    return text;
}

// Strips the four blanks of XML and no other white space; a text of blanks alone becomes empty.
std::wstring Trimmed(const std::wstring& text)
{
    const auto blank = [](wchar_t c) { return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r'; };
    std::size_t begin = 0, end = text.size();
    while (begin < end && blank(text[begin]))
        ++begin;
    while (end > begin && blank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

// "#RRGGBB"; "rgb(r, g, b)" with each part 0 to 255; or one of the sixteen
// colour names of HTML 4.01, in any case. Anything else is no colour.
std::optional<std::wstring> ParseColour(const std::wstring& value)
{
    // A leading '#' settles the form: the value must then be exactly seven characters long, and a
    // bad digit does not fall through to the other forms.
    if (!value.empty() && value[0] == L'#') {
        if (value.size() != 7)
            return std::nullopt;
        unsigned parts[3];
        for (int p = 0; p < 3; ++p) {
            const int high = HexDigit(value[1 + 2 * p]), low = HexDigit(value[2 + 2 * p]);
            if (high < 0 || low < 0)
                return std::nullopt;
            parts[p] = static_cast<unsigned>(high * 16 + low);
        }
        return HexColour(parts[0], parts[1], parts[2]);
    }
    const std::wstring lower = Lower(Trimmed(value));
    // The length test makes sure something stands between the brackets, since "rgb()" has just
    // five characters. For "rgb(1,2,3)", ten characters long, the inner part is the five from
    // index 4, "1,2,3".
    if (lower.size() > 5 && lower.compare(0, 4, L"rgb(") == 0 && lower.back() == L')') {
        std::vector<long long> parts;
        std::wstring inner = lower.substr(4, lower.size() - 5);
        std::size_t start = 0;
        for (;;) {
            const std::size_t comma = inner.find(L',', start);
            // At the last part comma is npos, and npos minus start is still longer than the rest,
            // so substr takes everything to the end. An empty part, as in "1,,3", fails in
            // ParseInteger.
            const auto part = ParseInteger(Trimmed(inner.substr(start, comma - start)));
            if (!part || *part < 0 || *part > 255)
                return std::nullopt;
            parts.push_back(*part);
            if (comma == std::wstring::npos)
                break;
            start = comma + 1;
        }
        // The number of parts is checked after the loop, so two or four valid parts are refused as
        // well.
        if (parts.size() != 3)
            return std::nullopt;
        return HexColour(static_cast<unsigned>(parts[0]), static_cast<unsigned>(parts[1]),
                         static_cast<unsigned>(parts[2]));
    }
    static const std::unordered_map<std::wstring, std::wstring> names = {
        {L"aqua", L"#00FFFF"},   {L"black", L"#000000"}, {L"blue", L"#0000FF"},   {L"fuchsia", L"#FF00FF"},
        {L"gray", L"#808080"},   {L"green", L"#008000"}, {L"lime", L"#00FF00"},   {L"maroon", L"#800000"},
        {L"navy", L"#000080"},   {L"olive", L"#808000"}, {L"purple", L"#800080"}, {L"red", L"#FF0000"},
        {L"silver", L"#C0C0C0"}, {L"teal", L"#008080"},  {L"white", L"#FFFFFF"},  {L"yellow", L"#FFFF00"},
    };
    // The lookup uses the trimmed, lower-case text, so " Red " finds "red".
    const auto named = names.find(lower);
    if (named == names.end())
        return std::nullopt;
    return named->second;
}

// A border's colour: a colour as above, or the number (red in the lowest
// byte) that the writer writes for it.
std::optional<std::wstring> ParseBorderColour(const std::wstring& value)
{
    // The number is tried first; "#FF0000" and names are no integers and go on to ParseColour. A
    // number that is out of range is refused outright.
    if (const auto number = ParseInteger(value)) {
        if (*number < 0 || *number > 0xFFFFFF)
            return std::nullopt;
        const auto rgb = static_cast<unsigned>(*number);
        // Red comes from the lowest byte, the reverse of the "#RRGGBB" order: 255 gives "#FF0000",
        // and 16711680 (0xFF0000) gives "#0000FF".
        return HexColour(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
    }
    return ParseColour(value);
}

// "value,flags": the flags must mark the value valid and name exactly one
// unit (tenths of a millimetre, pixels, percent, points, hundredths of a
// point) and at most one position; the value is clamped to +-kMaxDimension.
std::optional<std::wstring> ParseDimension(const std::wstring& value)
{
    const std::size_t comma = value.find(L',');
    if (comma == std::wstring::npos)
        return std::nullopt;
    const auto number = ParseInteger(value.substr(0, comma));
    // Takes everything after the first comma, so a second comma makes this part no integer and the
    // whole value is dropped.
    const auto flags = ParseInteger(value.substr(comma + 1));
    if (!number || !flags || *flags < 0 || *flags > 0xFFFF)
        return std::nullopt;
    // The masks split the flags into validity, unit and position. For "250,4097" the flags are
    // 0x1001: valid, unit 0x1, no position, and the value is kept. 4096 (0x1000) names no unit and
    // 4099 (0x1003) sets two unit bits, so both are refused.
    constexpr long long kValid = 0x1000, kUnits = 0x010F, kPosition = 0x00F0;
    // A bit outside the three masks refuses the value here, unlike in Masked, where unknown bits
    // are cleared.
    if ((*flags & kValid) == 0 || (*flags & ~(kValid | kUnits | kPosition)) != 0)
        return std::nullopt;
    const long long unit = *flags & kUnits, position = *flags & kPosition;
    if (unit != 0x1 && unit != 0x2 && unit != 0x4 && unit != 0x8 && unit != 0x100)
        return std::nullopt;
    if (position != 0 && position != 0x10 && position != 0x20 && position != 0x40)
        return std::nullopt;
    // Only the number is clamped; the flags have passed every test and are written back with the
    // same meaning.
    return Decimal(std::clamp(*number, -kMaxDimension, kMaxDimension)) + L"," + Decimal(*flags);
}

// A character the toolkit may hold: a Unicode scalar value other than NUL.
bool IsCharacter(long long code)
{
    // The gap from 0xD800 to 0xDFFF is the surrogate range, whose code points are no characters on
    // their own.
    return code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
}

// Each position is clamped on its own, but one part that is no integer drops the whole list.
// "100,-5,200000" becomes "100,0,100000". Order and repeated positions are kept, and an empty
// value gives nothing.
std::optional<std::wstring> ParseTabs(const std::wstring& value)
{
    std::wstring out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = value.find(L',', start);
        const auto tab = ParseInteger(value.substr(start, comma - start));
        if (!tab)
            return std::nullopt;
        if (!out.empty())
            out += L',';
        out += Decimal(std::clamp(*tab, 0LL, kMaxLength));
        if (comma == std::wstring::npos)
            return out;
        start = comma + 1;
    }
}

// The match is exact, with no trimming or change of case, so "Left" is dropped where "left" is
// allowed.
std::optional<std::wstring> Keyword(const std::wstring& value, std::initializer_list<const wchar_t*> allowed)
{
    for (const wchar_t* word : allowed)
        if (value == word)
            return value;
    return std::nullopt;
}

// ---- writing ----

// Escapes text for an attribute value in double quotes or for character
// data: markup characters and the blanks that a reader would fold.
void AppendEscaped(std::wstring& out, const std::wstring& text, bool attribute)
{
    for (const wchar_t c : text) {
        switch (c) {
        case L'&': out += L"&amp;"; break;
        case L'<': out += L"&lt;"; break;
        case L'>': out += L"&gt;"; break;
        case L'"':
            out += attribute ? L"&quot;" : L"\"";
            break;
        // Escaped in both places, because an XML parser turns a literal carriage return into a
        // line feed, while a character reference comes through unchanged.
        case L'\r': out += L"&#13;"; break;
        case L'\t':
            // In an attribute a parser replaces a literal tab or line feed with a blank, so both
            // need a reference there; in character data they survive as they are.
            out += attribute ? L"&#9;" : L"\t";
            break;
        case L'\n':
            out += attribute ? L"&#10;" : L"\n";
            break;
        default: out += c; break;
        }
    }
}

// Whether XML 1.0 can carry the character in text.
bool IsXmlCharacter(wchar_t c)
{
    const auto code = static_cast<std::uint32_t>(c);
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
           (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

// This is the qualified name, prefix included, so an element with a namespace prefix does not
// match the plain names compared against here.
std::wstring Name(const xercesc::DOMNode* node)
{
    return XMLChString(node->getNodeName()).GetString();
}

// Meant for attributes and character data nodes, which have a value; an element's node value is
// null in the DOM.
std::wstring Value(const xercesc::DOMNode* node)
{
    return XMLChString(node->getNodeValue()).GetString();
}

// The type test also makes a later cast to DOMElement valid: callers cast a node only after this
// or the same test.
bool IsElement(const xercesc::DOMNode* node, const wchar_t* name)
{
    return node->getNodeType() == xercesc::DOMNode::ELEMENT_NODE && Name(node) == name;
}

// CDATA sections count as text here; RunText tells them apart where blanks matter.
bool IsCharacterData(const xercesc::DOMNode* node)
{
    const auto type = node->getNodeType();
    return type == xercesc::DOMNode::TEXT_NODE || type == xercesc::DOMNode::CDATA_SECTION_NODE;
}

// True for the empty string as well.
bool IsBlank(const std::wstring& text)
{
    return std::all_of(text.begin(), text.end(),
                       [](wchar_t c) { return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r'; });
}

// The attributes of an element that the toolkit reads there, checked.
Attributes CheckedAttributes(const xercesc::DOMElement* element, Element where)
{
    Attributes out;
    const xercesc::DOMNamedNodeMap* attributes = element->getAttributes();
    if (attributes == nullptr)
        return out;
    for (XMLSize_t i = 0; i < attributes->getLength(); ++i) {
        const xercesc::DOMNode* attribute = attributes->item(i);
        const std::wstring name = Name(attribute);
        // The name is looked up exactly as spelled in the input. One that passes is a key of
        // Rules, which is why AppendAttributes can write names without escaping them.
        if (auto value = RichTextChecker::CheckAttribute(where, name, Value(attribute)))
            out.emplace_back(name, std::move(*value));
    }
    return out;
}

// Later values of a name replace earlier ones in place, as the reader sets
// them one after the other.
void Merge(Attributes& into, const Attributes& from)
{
    // Names stay unique in the merged list, as XML requires within one tag. If one box has
    // alignment 1 and a later box alignment 2, the entry keeps its place and ends as 2.
    for (const auto& attribute : from) {
        const auto found = std::find_if(into.begin(), into.end(),
                                        [&attribute](const auto& a) { return a.first == attribute.first; });
        if (found == into.end())
            into.push_back(attribute);
        else
            found->second = attribute.second;
    }
}

// Values are escaped but names are not, so the list must come from CheckedAttributes, not from
// Properties, whose names are free text.
void AppendAttributes(std::wstring& out, const Attributes& attributes)
{
    for (const auto& [name, value] : attributes) {
        out += L' ';
        out += name;
        out += L"=\"";
        AppendEscaped(out, value, true);
        out += L'"';
    }
}

// Starts a new line with two blanks for each level. It is used between elements, not inside the
// text of a run, where blanks would count.
void Indent(std::wstring& out, int level)
{
    out += L'\n';
    out.append(static_cast<std::size_t>(2 * level), L' ');
}

// The named properties of an element, from all its "properties" children.
Attributes Properties(const xercesc::DOMElement* element)
{
    // Names and values are taken as they stand, without a rule, and a repeated name stays in the
    // list; AppendProperties escapes both when it writes them.
    Attributes out;
    for (const xercesc::DOMNode* child = element->getFirstChild(); child; child = child->getNextSibling()) {
        if (!IsElement(child, L"properties"))
            continue;
        for (const xercesc::DOMNode* p = child->getFirstChild(); p; p = p->getNextSibling()) {
            if (!IsElement(p, L"property"))
                continue;
            const auto* property = static_cast<const xercesc::DOMElement*>(p);
            const std::wstring name = XMLChString(property->getAttribute(u"name")).GetString();
            const std::wstring value = XMLChString(property->getAttribute(u"value")).GetString();
            out.emplace_back(name, value);
        }
    }
    return out;
}

// Writes one "properties" element even if the input had several, and nothing at all if there are
// no properties. Each entry is written with the type "string", whatever type the input gave.
void AppendProperties(std::wstring& out, const xercesc::DOMElement* element, int level)
{
    const Attributes properties = Properties(element);
    if (properties.empty())
        return;
    Indent(out, level);
    out += L"<properties>";
    for (const auto& [name, value] : properties) {
        Indent(out, level + 1);
        out += L"<property name=\"";
        AppendEscaped(out, name, true);
        out += L"\" type=\"string\" value=\"";
        AppendEscaped(out, value, true);
        out += L"\"/>";
    }
    Indent(out, level);
    out += L"</properties>";
}

// The text of a "text" element as the toolkit's reader takes it: after any
// properties, the character data nodes that are not blank, each without one
// final line feed and one quote at either end.
std::wstring RunText(const xercesc::DOMElement* element)
{
    const xercesc::DOMNode* start = element->getFirstChild();
    bool trimFirst = false;
    // Finds the first "properties" child and starts the text after it, so character data in front
    // of it is ignored. Without such a child the text starts at the first node.
    for (const xercesc::DOMNode* n = start; n; n = n->getNextSibling()) {
        if (IsElement(n, L"properties")) {
            start = n->getNextSibling();
            trimFirst = true;
            break;
        }
    }
    std::wstring text;
    for (const xercesc::DOMNode* n = start; n; n = n->getNextSibling()) {
        if (!IsCharacterData(n))
            continue;
        std::wstring part = Value(n);
        const bool plain = n->getNodeType() == xercesc::DOMNode::TEXT_NODE;
        // Drops the line breaks and indentation between nodes. A blank CDATA section is kept,
        // because plain is false for it.
        if (plain && IsBlank(part))
            continue;
        // Trims the first node kept after the properties, and only if it is plain text: layout
        // blanks there would otherwise hide the quotes from the tests below. The flag is cleared
        // for CDATA too, so later nodes are left untrimmed.
        if (trimFirst) {
            if (plain)
                part = Trimmed(part);
            trimFirst = false;
        }
        // The line feed must go first, or the closing quote would not be last: a quoted Hi with a
        // line feed after it ends as Hi. One quote goes at each end, so doubled quotes leave one
        // behind. Each test checks for empty again, as a part may be a single quote.
        if (!part.empty() && part.back() == L'\n')
            part.pop_back();
        if (!part.empty() && part.front() == L'"')
            part.erase(0, 1);
        if (!part.empty() && part.back() == L'"')
            part.pop_back();
        text += part;
    }
    return text;
}

// Joins direct children only; text inside nested elements is left out.
std::wstring AllCharacterData(const xercesc::DOMNode* element)
{
    std::wstring text;
    for (const xercesc::DOMNode* n = element->getFirstChild(); n; n = n->getNextSibling())
        if (IsCharacterData(n))
            text += Value(n);
    return text;
}

// The code is written as a decimal number; callers check it with IsCharacter first. The symbol
// carries the attributes of its run, so it keeps the same look.
void AppendSymbol(std::wstring& out, const Attributes& attributes, long long code, int level)
{
    Indent(out, level);
    out += L"<symbol";
    AppendAttributes(out, attributes);
    out += L'>';
    out += Decimal(code);
    out += L"</symbol>";
}

// A run of text in quotes, so that blanks at its ends survive; characters
// that XML cannot carry go into symbols of their own, as the writer does.
void AppendRun(std::wstring& out, const Attributes& attributes, const std::wstring& text, int level)
{
    std::size_t begin = 0;
    // Writes the characters from begin up to end as one "text" element. It skips an empty piece,
    // as between two unwritable characters in a row, unless the whole text is empty, where one
    // empty run is wanted. It reads begin by reference, so begin must move only after the call.
    const auto flush = [&](std::size_t end) {
        if (end == begin && !(begin == 0 && text.empty()))
            return;
        Indent(out, level);
        out += L"<text";
        AppendAttributes(out, attributes);
        out += L">\"";
        // Quotes inside the text stay bare: RunText takes off one quote at either end, which are
        // the two added here.
        AppendEscaped(out, text.substr(begin, end - begin), false);
        out += L"\"</text>";
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (IsXmlCharacter(text[i]))
            continue;
        // For A, code 1, B this writes a run with A, then a symbol 1, and the last flush writes B.
        // A code that IsCharacter refuses too is left out, and the text is still split there.
        flush(i);
        if (IsCharacter(static_cast<long long>(static_cast<std::uint32_t>(text[i]))))
            AppendSymbol(out, attributes, static_cast<std::uint32_t>(text[i]), level);
        begin = i + 1;
    }
    // When the text ends in an unwritable character, begin equals the size and nothing is left to
    // write.
    if (begin < text.size() || text.empty())
        flush(text.size());
}

// Turns pairs of hex digits of either case into bytes: "4a" gives 4 * 16 + 10 = 74. Empty text and
// an odd length fail. After a failure bytes may be partly filled and must not be used.
bool DecodeHex(const std::wstring& text, std::string& bytes)
{
    if (text.empty() || text.size() % 2 != 0)
        return false;
    bytes.resize(text.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const int high = HexDigit(text[2 * i]), low = HexDigit(text[2 * i + 1]);
        if (high < 0 || low < 0)
            return false;
        bytes[i] = static_cast<char>(high * 16 + low);
    }
    return true;
}

void AppendHex(std::wstring& out, const std::string& bytes)
{
    static const wchar_t digits[] = L"0123456789ABCDEF";
    out.reserve(out.size() + 2 * bytes.size());
    for (const char b : bytes) {
        // char may be signed, and a byte from 0x80 up would then shift to a negative index; the
        // cast keeps the index within 0 to 15.
        const auto byte = static_cast<unsigned char>(b);
        out += digits[byte >> 4];
        out += digits[byte & 0xF];
    }
}

// Writes paragraphs and their content for one call of Check. It keeps no state between paragraphs
// except the picture check, and appends to the string it is given.
class Writer
{
public:
    explicit Writer(const RichTextChecker::PictureCheck& pictureCheck) : pictureCheck_(pictureCheck) {}

    void Paragraph(std::wstring& out, const xercesc::DOMElement* paragraph)
    {
        constexpr int level = 2;
        Indent(out, level);
        out += L"<paragraph";
        AppendAttributes(out, CheckedAttributes(paragraph, Element::Paragraph));
        out += L'>';
        // Properties are collected here ahead of the loop, which has no branch for them and passes
        // over the element.
        AppendProperties(out, paragraph, level + 1);
        bool any = false;
        for (const xercesc::DOMNode* n = paragraph->getFirstChild(); n; n = n->getNextSibling()) {
            if (n->getNodeType() != xercesc::DOMNode::ELEMENT_NODE)
                continue;
            const auto* child = static_cast<const xercesc::DOMElement*>(n);
            const std::wstring name = Name(child);
            // Runs, symbols and images are written in the order they stand in. An element with
            // another name is left out together with its content.
            if (name == L"text") {
                AppendRun(out, CheckedAttributes(child, Element::Run), RunText(child), level + 1);
                any = true;
            } else if (name == L"symbol") {
                // The content must be one decimal code, with blanks around it allowed: "65" stands
                // for A. A bad code drops the symbol and does not count as content.
                const auto code = ParseInteger(Trimmed(AllCharacterData(child)));
                if (code && IsCharacter(*code)) {
                    AppendSymbol(out, CheckedAttributes(child, Element::Run), *code, level + 1);
                    any = true;
                }
            } else if (name == L"image") {
                // Picture must stand first: with the operands swapped, the short circuit would
                // skip every image that follows other content.
                any = Picture(out, child, level + 1) || any;
            }
        }
        // A paragraph always holds a run, empty when it has no text.
        if (!any)
            AppendRun(out, Attributes(), std::wstring(), level + 1);
        Indent(out, level);
        out += L"</paragraph>";
    }

private:
    // Returns whether an image was written. All checks come before the first append, so on false
    // the output is unchanged and the paragraph goes on without the image.
    bool Picture(std::wstring& out, const xercesc::DOMElement* image, int level)
    {
        // Without a picture check no image is accepted.
        if (!pictureCheck_)
            return false;
        // The reader's default type is PNG (15).
        long long type = 15;
        // getAttribute gives an empty string for a missing attribute, which leaves the default
        // type in place; a type that is present but bad drops the image.
        const std::wstring typeText = XMLChString(image->getAttribute(u"imagetype")).GetString();
        if (!typeText.empty()) {
            const auto given = ParseInteger(typeText);
            // The range also keeps the type small enough for the cast to int below.
            if (!given || *given <= 0 || *given > 64)
                return false;
            type = *given;
        }
        // The last character data of the last "data" child, as the reader
        // takes it.
        std::wstring hex;
        for (const xercesc::DOMNode* n = image->getFirstChild(); n; n = n->getNextSibling()) {
            if (!IsElement(n, L"data"))
                continue;
            // Each child overwrites the one before, so the last one decides: if it is a comment or
            // an element, hex ends empty and the image is dropped.
            for (const xercesc::DOMNode* d = n->getFirstChild(); d; d = d->getNextSibling())
                hex = IsCharacterData(d) ? Value(d) : std::wstring();
        }
        std::string bytes;
        // The order matters: the picture check sees the bytes only once they have been decoded in
        // full.
        if (!DecodeHex(Trimmed(hex), bytes) || !pictureCheck_(static_cast<int>(type), bytes))
            return false;
        Indent(out, level);
        // The type is written by hand because Rules has no entry for it. CheckedAttributes
        // therefore leaves it out, and the name cannot appear twice in the tag.
        out += L"<image imagetype=\"" + Decimal(type) + L"\"";
        AppendAttributes(out, CheckedAttributes(image, Element::Picture));
        out += L'>';
        AppendProperties(out, image, level + 1);
        Indent(out, level + 1);
        out += L"<data>";
        // The data is encoded anew from the bytes that were checked, not copied from the input
        // text.
        AppendHex(out, bytes);
        out += L"</data>";
        Indent(out, level);
        out += L"</image>";
        return true;
    }

    // A reference, so the picture check must outlive the writer; Check creates the writer as a
    // local and passes its own member.
    const RichTextChecker::PictureCheck& pictureCheck_;
};

} // namespace

RichTextChecker::RichTextChecker(PictureCheck pictureCheck) : pictureCheck_(std::move(pictureCheck)) {}

// Gives the value to write, which may differ from the input, or nothing if the attribute is to be
// dropped. Names are matched exactly, case included.
std::optional<std::wstring> RichTextChecker::CheckAttribute(Element element, const std::wstring& name,
                                                            const std::wstring& value)
{
    const auto found = Rules().find(name);
    if (found == Rules().end())
        return std::nullopt;
    const Rule& rule = found->second;
    // Runs and pictures get only the attributes with Scope::All; paragraphs also get
    // Scope::Paragraphs, and the layout box gets all three scopes.
    if (rule.scope == Scope::Layout && element != Element::Layout)
        return std::nullopt;
    if (rule.scope == Scope::Paragraphs && element != Element::Layout && element != Element::Paragraph)
        return std::nullopt;
    // There is no default case, so a compiler can warn when a new Kind is not handled.
    switch (rule.kind) {
    case Kind::Text:
        if (value.empty())
            return std::nullopt;
        return value;
    case Kind::FontSize: {
        const auto size = ParseInteger(value);
        // Zero and negative sizes are dropped, while sizes that are too large are reduced to the
        // limit.
        if (!size || *size <= 0)
            return std::nullopt;
        return Decimal(std::min<long long>(*size, kMaxFontSize));
    }
    case Kind::FontWeight: {
        auto weight = ParseInteger(value);
        if (!weight || *weight <= 0)
            return std::nullopt;
        // The toolkit's old constants for normal, light and bold.
        if (*weight == 90)
            return L"400";
        if (*weight == 91)
            return L"300";
        if (*weight == 92)
            return L"700";
        // Rounds to the nearest hundred, halves upwards: 449 gives 400 and 450 gives 500. 49
        // rounds to 0 and is raised to 100. The three old constants must be handled before this,
        // or each of them would become 100.
        return Decimal(std::clamp((*weight + 50) / 100 * 100, 100LL, 1000LL));
    }
    case Kind::FontFamily: return OneOf(value, {70, 71, 72, 73, 74, 75, 76});
    case Kind::FontStyle: return OneOf(value, {90, 93, 94});
    case Kind::Flag: {
        const auto flag = ParseInteger(value);
        if (!flag)
            return std::nullopt;
        // Any integer but zero counts as set, so "5" and "-1" both become "1"; text that is no
        // integer is dropped.
        return *flag != 0 ? L"1" : L"0";
    }
    // This kind is never dropped: even an empty value gives "0", which means hidden.
    case Kind::Shown: return value == L"1" ? L"1" : L"0";
    case Kind::Colour: return ParseColour(value);
    case Kind::BorderColour: return ParseBorderColour(value);
    case Kind::Dimension: return ParseDimension(value);
    case Kind::Effects: return Masked(value, kKnownEffects);
    case Kind::Alignment: return OneOf(value, {0, 1, 2, 3, 4});
    case Kind::Indent: return Clamped(value, -kMaxLength, kMaxLength);
    case Kind::Spacing: return Clamped(value, 0, kMaxLength);
    case Kind::LineSpacing: return Clamped(value, 0, 1000);
    case Kind::BulletStyle: return Masked(value, kKnownBulletStyles);
    case Kind::BulletNumber: return Clamped(value, 0, kMaxBulletNumber);
    case Kind::BulletSymbol: {
        const auto code = ParseInteger(value);
        if (!code || !IsCharacter(*code))
            return std::nullopt;
        return Decimal(*code);
    }
    case Kind::Tabs: return ParseTabs(value);
    case Kind::OutlineLevel: return Clamped(value, 0, 9);
    case Kind::BorderStyle: return OneOf(value, {0, 1, 2, 3, 4, 5, 6, 7, 8});
    case Kind::Collapse: return OneOf(value, {0, 1});
    case Kind::Whitespace: return OneOf(value, {0, 1, 2, 3, 4, 5});
    case Kind::VerticalAlign: return Keyword(value, {L"top", L"centre", L"bottom", L"none"});
    case Kind::Float: return Keyword(value, {L"left", L"right", L"none"});
    case Kind::Clear: return Keyword(value, {L"left", L"right", L"both", L"none"});
    case Kind::Partial: return Keyword(value, {L"true"});
    }
    // Every Kind returns inside the switch; this covers the path the compiler cannot rule out.
    return std::nullopt;
}

// Returns true with a complete document in checked, or false with checked empty. The two strings
// must be different objects, since checked is cleared before text is parsed.
bool RichTextChecker::Check(const std::wstring& text, std::wstring& checked) const
{
    checked.clear();
    vnXMLDOM dom;
    // The depth limit has to be set before Parse for it to apply to this document.
    dom.SetMaxElementDepth(kMaxDepth);
    if (!dom.Parse(text))
        return false;
    const xercesc::DOMElement* root = dom.GetDocument()->getDocumentElement();
    // Only the root's name is tested; its version and namespace are not read, since the output
    // writes its own.
    if (root == nullptr || Name(root) != L"richtext")
        return false;

    // The layout boxes' attributes, merged in order, and their paragraphs.
    Attributes layout;
    // The output has one layout box, so its opening tag needs the merged attributes of all boxes
    // before any paragraph can follow. Hence a first pass collects and a second one writes. The
    // pointers refer to nodes of dom's document and must not be used after dom is gone.
    std::vector<const xercesc::DOMElement*> boxes;
    for (const xercesc::DOMNode* n = root->getFirstChild(); n; n = n->getNextSibling()) {
        if (!IsElement(n, L"paragraphlayout"))
            continue;
        const auto* box = static_cast<const xercesc::DOMElement*>(n);
        Merge(layout, CheckedAttributes(box, Element::Layout));
        boxes.push_back(box);
    }

    std::wstring out;
    // A starting size to save reallocations; the string still grows when escaping or indentation
    // needs more.
    out.reserve(text.size() + 256);
    out += L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += L"<richtext version=\"1.0.0.0\" xmlns=\"http://www.wxwidgets.org\">";
    Indent(out, 1);
    out += L"<paragraphlayout";
    AppendAttributes(out, layout);
    out += L'>';
    Writer writer(pictureCheck_);
    bool any = false;
    for (const xercesc::DOMElement* box : boxes) {
        // The properties of each box come directly before that box's own paragraphs, so those of a
        // second box follow the first box's paragraphs.
        AppendProperties(out, box, 2);
        for (const xercesc::DOMNode* n = box->getFirstChild(); n; n = n->getNextSibling()) {
            // Anything in a box other than a paragraph is left out here; its properties were
            // written just above.
            if (!IsElement(n, L"paragraph"))
                continue;
            writer.Paragraph(out, static_cast<const xercesc::DOMElement*>(n));
            any = true;
        }
    }
    // A layout box always holds a paragraph, as the toolkit's own do.
    if (!any) {
        Indent(out, 2);
        out += L"<paragraph>";
        AppendRun(out, Attributes(), std::wstring(), 3);
        Indent(out, 2);
        out += L"</paragraph>";
    }
    Indent(out, 1);
    out += L"</paragraphlayout>\n</richtext>\n";
    // The result is handed over only once it is complete, so the caller never sees part of a
    // document.
    checked = std::move(out);
    return true;
}
