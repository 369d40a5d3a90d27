/*
 * Builds a formula layout from presentation MathML with a stack of finished layouts.
 * ReadPresentationMathML cleans the text, parses it and lets the visitor walk the elements: leaf
 * elements push text, and the end of a structural element pops its parts and pushes the combined
 * layout. m_frames runs beside this stack and keeps what the end of an element needs from its
 * start, such as the stack height at an mrow. The end of math takes the topmost layout as the
 * result. Past the depth bound the visitor only keeps counting, and the caller refuses the text.
 */
#include "parse/SCMuiObjectVisitor.h"

#include <cwchar>

#include <xercesc/dom/DOMAttr.hpp>

#include "layout/MUIAbs.h"
#include "layout/MUIArray.h"
#include "layout/MUIDivide.h"
#include "layout/MUILinearObject.h"
#include "layout/MUIParentheses.h"
#include "layout/MUISqrt.h"
#include "layout/MUIString.h"
#include "layout/MUISubscript.h"
#include "layout/MUISuperscript.h"
#include "layout/MathMLTokenRuns.h"
#include "parse/AlgebraParser.h"
#include "parse/MathMLEntityMap.h"
#include "xml/XMLChString.h"

namespace {

std::wstring Wide(const XMLCh* text)
{
    return XMLChString(text).GetString();
}

// The fallback stands in only for an absent attribute; one that is present but empty gives an
// empty string.
std::wstring AttributeOr(const xercesc::DOMElement* element, const wchar_t* name, const wchar_t* fallback)
{
    XMLChString xmlName{std::wstring(name)};
    const xercesc::DOMAttr* attr = element->getAttributeNode(xmlName.GetXMLCh());
    return attr == nullptr ? std::wstring(fallback) : Wide(attr->getValue());
}

// The whole text as a decimal integer.
bool ReadCount(const std::wstring& text, long& value)
{
    // Needed because wcstol reads nothing from an empty text and leaves end at its start, which
    // the test below would take for a complete number.
    if (text.empty())
        return false;
    wchar_t* end = nullptr;
    value = std::wcstol(text.c_str(), &end, 10);
    return end == text.c_str() + text.size();
}

} // namespace

SCMuiObjectVisitor::SCMuiObjectVisitor() : m_result(MUIString::CreateFromText(std::wstring())) {}

void SCMuiObjectVisitor::PushFrame(const std::wstring& name, std::map<std::wstring, std::wstring> attributes)
{
    m_frames.push_back({name, std::move(attributes)});
}

SCMuiObjectVisitor::Frame SCMuiObjectVisitor::PopFrame()
{
    // An empty frame has no attributes, so the end of an mrow finds no "stacksize" in it and
    // builds nothing.
    if (m_frames.empty())
        return {};
    Frame frame = std::move(m_frames.back());
    m_frames.pop_back();
    return frame;
}

MUIObjectRef SCMuiObjectVisitor::PopObject()
{
    if (m_objects.empty())
        return MUIString::CreateFromText(std::wstring());
    MUIObjectRef object = m_objects.back();
    m_objects.pop_back();
    return object;
}

void SCMuiObjectVisitor::StartElement(xercesc::DOMElement* element)
{
    // The layouts are walked recursively later on, so their depth is bounded.
    if (++m_depth > AlgebraParser::kMaxNestingDepth)
        m_tooDeep = true;
    // m_tooDeep is not reset, so nothing is pushed after the first element past the bound, even
    // when the walk comes back up.
    if (m_tooDeep)
        return;
    const std::wstring name = Wide(element->getTagName());
    if (name == L"mrow") {
        // Remembers how many layouts were there before the row; those above that height at its end
        // are the row's own.
        PushFrame(name, {{L"stacksize", std::to_wstring(m_objects.size())}});
    } else if (name == L"msqrt" || name == L"mfrac" || name == L"msub" || name == L"msup") {
        PushFrame(name);
    } else if (name == L"mtr") {
        PushFrame(name);
        ++m_rows;
    } else if (name == L"mtable") {
        PushFrame(name);
        m_rows = 0;
    } else if (name == L"mfenced") {
        PushFrame(name, {{L"open", AttributeOr(element, L"open", L"(")},
                         {L"close", AttributeOr(element, L"close", L")")}});
    }
}

void SCMuiObjectVisitor::EndElement(xercesc::DOMElement* element)
{
    // Stands before the test so that every start that was counted is matched.
    --m_depth;
    if (m_tooDeep)
        return;
    const std::wstring name = Wide(element->getTagName());
    if (name == L"mrow") {
        const Frame frame = PopFrame();
        long s = 0;
        const auto found = frame.attributes.find(L"stacksize");
        if (found == frame.attributes.end() || !ReadCount(found->second, s) || s < 0)
            return;
        const std::size_t base = static_cast<std::size_t>(s);
        // With a base of 2 and 5 layouts on the stack, the upper three become one row and 3
        // layouts remain. A single child stays as it is, without a row around it, and an empty
        // mrow adds nothing.
        if (m_objects.size() > base + 1) {
            auto* row = new MUILinearObject();
            for (std::size_t i = base; i < m_objects.size(); ++i)
                row->AppendChild(m_objects[i]);
            // The children must be in the row before the stack lets go of them.
            m_objects.resize(base);
            m_objects.emplace_back(row);
        }
    } else if (name == L"msqrt") {
        PopFrame();
        m_objects.emplace_back(new MUISqrt(PopObject()));
    } else if (name == L"mfrac" || name == L"msub" || name == L"msup") {
        PopFrame();
        // The stack gives the parts back in reverse, so the denominator, subscript or exponent
        // comes off first.
        const MUIObjectRef second = PopObject();
        const MUIObjectRef first = PopObject();
        if (name == L"mfrac")
            m_objects.emplace_back(new MUIDivide(first, second));
        else if (name == L"msub")
            m_objects.emplace_back(new MUISubscript(first, second));
        else
            m_objects.emplace_back(new MUISuperscript(first, second));
    } else if (name == L"mtr") {
        PopFrame();
    } else if (name == L"mtable") {
        PopFrame();
        const int rows = m_rows;
        auto* table = new MUIArray(rows, 1);
        // The last row lies on top, so the cells are filled from the bottom up: 3 rows take r = 2,
        // 1, 0.
        for (int r = rows - 1; r >= 0; --r)
            table->SetCell(r, 0, PopObject());
        m_objects.emplace_back(table);
    } else if (name == L"mfenced") {
        const Frame frame = PopFrame();
        const MUIObjectRef content = PopObject();
        const auto open = frame.attributes.find(L"open");
        // A bar as the opening sign makes an absolute value; another opening, "[" for example,
        // still gives parentheses.
        if (open != frame.attributes.end() && open->second == L"|")
            m_objects.emplace_back(new MUIAbs(content));
        else
            m_objects.emplace_back(new MUIParentheses(content));
    } else if (name == L"mi" || name == L"mn" || name == L"mo") {
        const xercesc::DOMNode* child = element->getFirstChild();
        const std::wstring text = child == nullptr ? std::wstring() : Wide(child->getNodeValue());
        // A token holding what the writer writes as several (a number and
        // a name, say) reads as the row of those tokens, as it reads back
        // once written, so that writing and reading it again keeps it.
        const std::vector<std::wstring> runs = MathMLTokenRuns(text);
        if (runs.size() < 2) {
            m_objects.push_back(MUIString::CreateFromText(text));
        } else {
            auto* row = new MUILinearObject();
            m_objects.emplace_back(row);
            for (const std::wstring& run : runs)
                row->AppendChild(MUIString::CreateFromText(run));
        }
    } else if (name == L"math") {
        // Only the topmost layout counts, so several items directly inside math need an mrow
        // around them to be kept together.
        m_result = PopObject();
    }
}

bool ReadPresentationMathML(const std::wstring& text, MUIObjectRef& result)
{
    std::wstring copy;
    copy.reserve(text.size());
    for (wchar_t c : text) {
        // These characters are dropped, not turned into spaces, so a token broken across two lines
        // is joined again.
        if (c != L'\t' && c != L'\n' && c != L'\r' && c != L'\f')
            copy += c;
    }
    // Must come before the parse: XML itself defines only five entity names.
    copy = ReplaceMathMLEntities(copy);

    // Every element is a level of the layout, so the parse itself stops at
    // the layout bound; the library's cost grows with the square of the depth.
    vnXMLDOM::DOMParser parser;
    parser.SetMaxElementDepth(AlgebraParser::kMaxNestingDepth);
    if (!parser.Parse(copy))
        return false;
    SCMuiObjectVisitor visitor;
    parser.Traverse(visitor);
    if (visitor.TooDeep())
        return false;
    // The caller's layout is replaced only here, after both refusals above.
    result = visitor.GetResult();
    return true;
}
