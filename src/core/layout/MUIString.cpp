/*
 * Holds a line of characters as a leaf of the formula tree, with a caret position before, between
 * and after the characters. Cuts and joins answer new runs or existing objects and never alter the
 * stored text; two texts are merged only when MUIRunText finds that the other side is a run too.
 * Caret points come from the measured width of a text prefix, and CursorAt searches those same
 * points to turn a coordinate back into a position. An empty run is measured and drawn as a
 * placeholder. For MathML the text is first split into runs, each of which becomes one token
 * element.
 */
#include "layout/MUIString.h"

#include <algorithm>
#include <utility>

#include "layout/MUICursor.h"
#include "layout/MUILinearObject.h"
#include "layout/MathDisplaySystem.h"
#include "layout/MathMLTokenRuns.h"

namespace {

constexpr wchar_t kMiddleDot = 0x00B7;

// Both the splitting into runs and the choice of element use this set, so a sign added here also
// starts to break up names that contain it.
bool IsOperatorChar(wchar_t c)
{
    switch (c) {
    case L'&':
    case L'(':
    case L')':
    case L'*':
    case L'+':
    case L'-':
    case L'/':
    case L'<':
    case L'=':
    case L'>':
    case L'|':
    case kMiddleDot:
        return true;
    default:
        return false;
    }
}

bool IsDecimalDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

void AppendOperatorToken(std::wstring& out, wchar_t c)
{
    out += L"<mo>";
    // These three characters are markup in XML and must be written as entities.
    switch (c) {
    case L'&':
        out += L"&amp;";
        break;
    case L'<':
        out += L"&lt;";
        break;
    case L'>':
        out += L"&gt;";
        break;
    default:
        out += c;
    }
    out += L"</mo>";
}

// Writes each run of the text as its token: an operator sign as <mo>, a
// number as <mn>, anything else as <mi>.
std::wstring MathMLTokens(const std::wstring& text)
{
    std::wstring out;
    for (const std::wstring& run : MathMLTokenRuns(text)) {
        // Runs hold at least one character, so run[0] exists, and an operator sign forms a run of
        // its own.
        if (run.size() == 1 && IsOperatorChar(run[0]))
            AppendOperatorToken(out, run[0]);
        else if (IsDecimalDigit(run[0]))
            out += L"<mn>" + run + L"</mn>";
        else
            out += L"<mi>" + run + L"</mi>";
    }
    return out;
}

} // namespace

std::vector<std::wstring> MathMLTokenRuns(const std::wstring& text)
{
    // The first character of what is left decides the kind of the next run.
    std::vector<std::wstring> runs;
    std::size_t i = 0;
    while (i < text.size()) {
        // Starting one past i gives every run at least one character, which also guarantees that
        // the loop advances.
        std::size_t end = i + 1;
        // Digits and points extend a number, so "2.5x+10" splits into "2.5", "x", "+" and "10".
        if (IsDecimalDigit(text[i])) {
            while (end < text.size() && (IsDecimalDigit(text[end]) || text[end] == L'.'))
                ++end;
        } else if (!IsOperatorChar(text[i])) {
            // Only an operator sign ends this kind of run; digits do not, so "x2+1" gives "x2",
            // "+" and "1".
            while (end < text.size() && !IsOperatorChar(text[end]))
                ++end;
        }
        runs.push_back(text.substr(i, end - i));
        i = end;
    }
    return runs;
}

MUIString::MUIString(std::wstring text) : m_text(std::move(text)) {}

MUIObjectRef MUIString::CreateFromText(const std::wstring& text)
{
    return MUIObjectRef(new MUIString(text));
}

MUIObjectRef MUIString::Left(int position) const
{
    if (position <= 0)
        return CreateFromText(std::wstring());
    if (position < GetLength())
        return CreateFromText(m_text.substr(0, static_cast<std::size_t>(position)));
    return Self();
}

void MUIString::Layout(int level)
{
    ResetOffsets();
    int width = 0;
    int height = 0;
    MathDisplaySystem& display = MathDisplaySystem::GetCurrent();
    if (m_text.empty())
        display.GetPlaceholderExtent(level, width, height);
    else
        display.GetTextExtent(m_text, level, width, height);
    m_box.width = width;
    m_box.height = height;
    m_box.axis = height / 2;
}

void MUIString::Draw(int level, int x, int y)
{
    PlaceAt(x, y);
    MathDisplaySystem& display = MathDisplaySystem::GetCurrent();
    if (m_text.empty())
        display.DrawPlaceholder(m_box.absoluteX, m_box.absoluteY, m_box.width, m_box.height);
    else
        display.DrawText(m_text, level, m_box.absoluteX, m_box.absoluteY);
}

MUIObjectRef MUIString::AppendString(const MUIObjectRef& run) const
{
    const std::wstring* other = MUIRunText(run);
    // No text means an empty reference or an object of another type; the base version then answers
    // this run itself or a row.
    if (!other)
        return MUIObject::AppendString(run);
    return CreateFromText(m_text + *other);
}

MUIObjectRef MUIString::PrependString(const MUIObjectRef& run) const
{
    const std::wstring* other = MUIRunText(run);
    if (!other)
        return MUIObject::PrependString(run);
    return CreateFromText(*other + m_text);
}

MUIObjectRef MUIString::Parenthesize() const
{
    // The parentheses become ordinary characters of the run, so the result stays one run, two
    // positions longer, instead of a fence object.
    return CreateFromText(L"(" + m_text + L")");
}

MUICursor MUIString::CursorAt(int x, int /*y*/) const
{
    const int length = GetLength();
    if (length == 0)
        return MUICursor(Self(), 0);
    // Estimate from the average character width, then walk to the two carets
    // around x and take the nearer one. The midpoint is taken between those
    // two neighbours, so a walk over several characters of uneven width still
    // ends on the nearest caret.
    const int average = std::max(1, m_box.width / length);
    int n = (x - m_box.absoluteX) / average;
    if (n < 0)
        return MUICursor(Self(), 0);
    // n equal to length is allowed, since the last caret stands after the last character.
    if (n > length)
        return MUICursor(Self(), length);
    const int x0 = CaretX(n);
    if (x0 == x)
        return MUICursor(Self(), n);
    if (x0 < x) {
        int before = x0;
        for (;;) {
            if (++n > length)
                return MUICursor(Self(), length);
            const int x1 = CaretX(n);
            // With carets at 20 and 30 the midpoint is 25: x = 24 gives the left one, n - 1, and x
            // = 25 the right one, n.
            if (x1 >= x)
                return MUICursor(Self(), x < (before + x1) / 2 ? n - 1 : n);
            before = x1;
        }
    }
    // The estimate lies right of x, so the walk goes left until a caret falls below x; the two
    // neighbours are then n and n + 1.
    int after = x0;
    for (;;) {
        // Even the first caret is not left of x. This also catches points slightly left of the
        // box, where the division rounds to 0.
        if (n == 0)
            return MUICursor(Self(), 0);
        const int x1 = CaretX(--n);
        if (x1 < x)
            return MUICursor(Self(), x < (x1 + after) / 2 ? n : n + 1);
        after = x1;
    }
}

void MUIString::GetCursorPosition(int position, int& x, int& y) const
{
    x = CaretX(position);
    y = MiddleY();
}

int MUIString::CaretX(int position) const
{
    if (position <= 0)
        return m_box.absoluteX;
    if (position > GetLength())
        return m_box.absoluteX + m_box.width;
    int width = 0;
    int height = 0;
    // The prefix is measured at m_level, which Draw does not set here, so SetPosition must have
    // run with the level used for Layout or the carets drift away from the glyphs.
    MathDisplaySystem::GetCurrent().GetTextPrefixExtent(m_text, position, m_level, width, height);
    return m_box.absoluteX + width;
}

int MUIString::GetLength() const
{
    return static_cast<int>(m_text.size());
}

MUIObjectRef MUIString::Concat(const MUIObjectRef& other) const
{
    // An empty run gives way entirely to other, so its placeholder does not survive the join.
    if (m_text.empty())
        return other ? other : Self();
    if (!other || other->IsEmpty())
        return Self();
    if (const std::wstring* text = MUIRunText(other))
        return CreateFromText(m_text + *text);
    MUIObjectRef row(new MUILinearObject(Self()));
    return row->Concat(other);
}

MUIObjectRef MUIString::Right(int position) const
{
    if (position <= 0)
        return Self();
    if (position >= GetLength())
        return CreateFromText(std::wstring());
    return CreateFromText(m_text.substr(static_cast<std::size_t>(position)));
}

std::wstring MUIString::GetLinearText() const
{
    return m_text;
}

std::wstring MUIString::GetMathML() const
{
    if (m_text.empty())
        return L"<mrow><mi></mi></mrow>";
    // The mrow makes several tokens count as one element, which matters inside parents with a
    // fixed number of children, such as a fraction.
    return L"<mrow>" + MathMLTokens(m_text) + L"</mrow>";
}

const std::wstring* MUIRunText(const MUIObjectRef& ref)
{
    if (!ref || ref->GetType() != kMUIString)
        return nullptr;
    // The pointer leads into the object's own text and is valid only while that object lives. An
    // empty run gives a pointer to an empty string, whereas a null pointer means no text run at
    // all.
    return &static_cast<const MUIString*>(ref.Get())->GetText();
}
