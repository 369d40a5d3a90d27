#include "draw/vqMath2D.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include <wx/brush.h>
#include <wx/pen.h>

#include "draw/vqDC.h"
#include "draw/vqMath2DStyle.h"

namespace {

constexpr wchar_t kSumSign = L'\u03A3';
constexpr wchar_t kIntegralSign = L'\u222B';

// A metric that scales with the character size, never below one pixel.
int Scaled(int size, double factor)
{
    return std::max(1, static_cast<int>(std::trunc(size * factor)));
}

double LevelFactor(int level)
{
    switch (level) {
    case 1:
        return 0.75;
    case 2:
        return 0.55;
    default:
        return level <= 0 ? 1.0 : 0.5;
    }
}

wxString OneChar(wchar_t c)
{
    return wxString(c);
}

// Character sizes by font (its description and the context's resolution)
// and character: formulas are measured and drawn one character at a time on
// every pass, and the toolkit measures each anew. Dropped when large.
class GlyphSizes
{
public:
    wxSize Get(wxDC& dc, const std::wstring& font, wchar_t c)
    {
        Key key{font, c};
        const auto found = m_sizes.find(key);
        if (found != m_sizes.end())
            return found->second;
        wxCoord w = 0, h = 0;
        dc.GetTextExtent(OneChar(c), &w, &h);
        if (m_sizes.size() >= kLimit)
            m_sizes.clear();
        m_sizes.emplace(std::move(key), wxSize(w, h));
        return wxSize(w, h);
    }

private:
    static constexpr std::size_t kLimit = 8192;
    struct Key
    {
        std::wstring font;
        wchar_t c;
        bool operator==(const Key& other) const = default;
    };
    struct Hash
    {
        std::size_t operator()(const Key& k) const { return std::hash<std::wstring>()(k.font) * 31 + k.c; }
    };
    std::unordered_map<Key, wxSize, Hash> m_sizes;
};

GlyphSizes& Glyphs()
{
    static GlyphSizes sizes;
    return sizes;
}

// The scaled fonts of the script levels by base font and level: names and
// formulas select them on every pass, and a font made anew each time gets
// font data of its own, which the toolkit and the font-key cache take for a
// font never seen. An entry holds its base font, so the data it is found by
// stays alive and unchanged.
class LevelFonts
{
public:
    const wxFont& Get(const wxFont& base, int level, double factor)
    {
        const wxObjectRefData* data = base.GetRefData();
        for (const Entry& entry : m_entries)
            if (entry.used && entry.data == data && entry.level == level)
                return entry.scaled;
        Entry& entry = m_entries[m_next];
        m_next = (m_next + 1) % kSize;
        entry.used = true;
        entry.base = base;
        entry.data = data;
        entry.level = level;
        entry.scaled = base;
        entry.scaled.SetPointSize(std::max(1, static_cast<int>(std::trunc(base.GetPointSize() * factor))));
        return entry.scaled;
    }

private:
    static constexpr std::size_t kSize = 16;
    struct Entry
    {
        bool used = false;
        wxFont base;
        const wxObjectRefData* data = nullptr;
        int level = 0;
        wxFont scaled;
    };
    Entry m_entries[kSize];
    std::size_t m_next = 0;
};

LevelFonts& ScaledFonts()
{
    // Never destroyed: the fonts it holds must not outlive the toolkit.
    static LevelFonts* const fonts = new LevelFonts;
    return *fonts;
}

// Keeps the pen and brush of a device context and puts them back.
class PenBrushKeeper
{
public:
    explicit PenBrushKeeper(vqDC& dc) : m_dc(dc), m_pen(dc.GetDC()->GetPen()), m_brush(dc.GetDC()->GetBrush())
    {
    }
    ~PenBrushKeeper()
    {
        m_dc.SetBrush(m_brush);
        m_dc.SetPen(m_pen);
    }
    PenBrushKeeper(const PenBrushKeeper&) = delete;
    PenBrushKeeper& operator=(const PenBrushKeeper&) = delete;

private:
    vqDC& m_dc;
    wxPen m_pen;
    wxBrush m_brush;
};

} // namespace

vqMath2D::vqMath2D(vqDC* dc, const vqMath2DStyle* style)
    : m_dc(dc), m_font(style && style->font.IsOk() ? &style->font : nullptr)
{
    SetLevelFont(0);
    ComputeMetrics();
}

void vqMath2D::ComputeMetrics()
{
    if (!m_dc)
        return;
    const int cw = m_dc->GetCharWidth();
    const int ch = m_dc->GetCharHeight();
    m_fractionGap = Scaled(ch, 0.3);
    m_fractionSideGap = Scaled(cw, 0.5);
    m_fractionBarInset = Scaled(cw, 0.25);
    m_leftParenthesisInset = Scaled(cw, 0.25);
    m_parenthesisWidth = cw;
    m_parenthesisExtraHeight = Scaled(ch, 0.15);
    m_scriptShift = Scaled(ch, 0.5);
    m_radicalStroke = Scaled(cw, 0.4);
    m_radicalTick = Scaled(cw, 0.2);
    m_radicalLeft = Scaled(cw, 0.875);
    m_radicalRightGap = Scaled(cw, 0.25);
    m_radicalTop = Scaled(ch, 0.1);
    m_radicalTopGap = Scaled(ch, 0.05);
}

void vqMath2D::SetLevelFont(int level)
{
    if (!m_dc)
        return;
    if (!m_font) {
        // Text goes in the context's own font.
        if (m_dc->GetDC())
            m_fontKey = FontMetricsKey(m_dc->GetDC()->GetFont(), *m_dc->GetDC());
        return;
    }
    const double factor = LevelFactor(level);
    // Still selected: the context holds the very font object chosen last.
    if (level == m_fontLevel && m_dc->GetDC() &&
        m_dc->GetDC()->GetFont().GetRefData() == m_levelFont.GetRefData())
        return;
    const wxFont font = factor != 1.0 ? ScaledFonts().Get(*m_font, level, factor) : *m_font;
    m_dc->SetFont(font);
    m_levelFont = font;
    m_fontLevel = level;
    if (m_dc->GetDC())
        m_fontKey = FontMetricsKey(font, *m_dc->GetDC());
}

void vqMath2D::SetSignFont()
{
    if (!m_dc || !m_font)
        return;
    wxFont font(*m_font);
    font.SetPointSize(2 * font.GetPointSize());
    m_dc->SetFont(font);
    m_fontLevel = -1;
}

void vqMath2D::GetTextExtent(const std::wstring& text, int level, int& width, int& height)
{
    if (!m_dc || !m_dc->GetDC())
        return;
    SetLevelFont(level);
    // Character by character, as DrawText places them: no kerning.
    int w = 0, h = 0;
    for (wchar_t c : text) {
        const wxSize size = Glyphs().Get(*m_dc->GetDC(), m_fontKey, c);
        w += size.x;
        h = std::max(h, size.y);
    }
    width = w;
    height = h;
}

int vqMath2D::GetFractionGap(int)
{
    return m_fractionGap;
}

int vqMath2D::GetFractionSideGap(int)
{
    return m_fractionSideGap;
}

int vqMath2D::GetScriptShift(int)
{
    return m_scriptShift;
}

int vqMath2D::SignHeight(wchar_t sign)
{
    if (!m_dc || !m_dc->GetDC())
        return 0;
    SetSignFont();
    wxCoord w = 0, h = 0;
    m_dc->GetDC()->GetTextExtent(OneChar(sign), &w, &h);
    return h;
}

int vqMath2D::GetSumSignHeight(int)
{
    return SignHeight(kSumSign);
}

int vqMath2D::GetIntegralSignHeight(int)
{
    return SignHeight(kIntegralSign);
}

void vqMath2D::GetRadicalExtent(int, int contentWidth, int contentHeight, int& contentX, int& contentY,
                                int& width, int& height)
{
    contentX = m_radicalLeft;
    contentY = m_radicalTop;
    width = contentWidth + m_radicalRightGap + m_radicalLeft;
    height = contentHeight + m_radicalTopGap + m_radicalTop;
}

void vqMath2D::GetParenthesisExtent(int, int, int contentHeight, int& width, int& height)
{
    width = m_parenthesisWidth;
    height = contentHeight + m_parenthesisExtraHeight;
}

void vqMath2D::GetAbsBarExtent(int level, int contentWidth, int contentHeight, int& width, int& height)
{
    GetParenthesisExtent(level, contentWidth, contentHeight, width, height);
}

void vqMath2D::DrawText(const std::wstring& text, int level, int x, int y)
{
    if (!m_dc || !m_dc->GetDC())
        return;
    SetLevelFont(level);
    for (wchar_t c : text) {
        m_dc->DrawDeviceText(OneChar(c), x, y);
        x += Glyphs().Get(*m_dc->GetDC(), m_fontKey, c).x;
    }
}

void vqMath2D::DrawFractionBar(int, int x1, int x2, int y)
{
    if (m_dc)
        m_dc->DrawDeviceLine(x1 + m_fractionBarInset, y, x2 - m_fractionBarInset, y);
}

void vqMath2D::DrawLeftParenthesis(int, int x, int y, int width, int height)
{
    if (!m_dc || !m_dc->GetDC())
        return;
    // The left half of a pill shape, cut off by the clip rectangle.
    const int left = x + m_leftParenthesisInset;
    m_dc->PushClipRect(left, y, width, height);
    if (m_dc->IsDrawing())
        m_dc->GetDC()->DrawRoundedRectangle(left, y, 2 * width, height, width);
    m_dc->PopClipRect();
}

void vqMath2D::DrawRightParenthesis(int, int x, int y, int width, int height)
{
    if (!m_dc || !m_dc->GetDC())
        return;
    m_dc->PushClipRect(x, y, width, height);
    if (m_dc->IsDrawing())
        m_dc->GetDC()->DrawRoundedRectangle(x - width, y, 2 * width, height, width);
    m_dc->PopClipRect();
}

void vqMath2D::DrawAbsBar(int, int x, int y, int height)
{
    if (m_dc)
        m_dc->DrawDeviceLine(x, y, x, y + height);
}

void vqMath2D::DrawRadical(int, int x, int y, int width, int height)
{
    if (!m_dc)
        return;
    // A tick at five eighths of the height, down to the bottom, up to the top
    // and the overbar to the right edge.
    const int t = m_radicalTick, s = m_radicalStroke;
    const int yt = static_cast<int>(std::trunc(y + height - 0.375 * height));
    m_dc->DrawDeviceLine(x, yt, x + t, yt);
    m_dc->DrawDeviceLine(x + t, yt, x + t + s, y + height);
    m_dc->DrawDeviceLine(x + t + s, y + height, x + t + 2 * s, y);
    m_dc->DrawDeviceLine(x + t + 2 * s, y, x + width, y);
}

void vqMath2D::DrawPlaceholder(int x, int y, int width, int height)
{
    if (!m_dc || !m_dc->GetDC())
        return;
    PenBrushKeeper keep(*m_dc);
    m_dc->SetPen(*wxTRANSPARENT_PEN);
    m_dc->SetBrush(*wxLIGHT_GREY_BRUSH);
    m_dc->DrawRectangle(wxRect(x, y, width, height), true);
}

void vqMath2D::DrawSign(wchar_t sign, int x, int y, int width)
{
    if (!m_dc || !m_dc->GetDC())
        return;
    SetSignFont();
    const wxString text = OneChar(sign);
    wxCoord d = 0, h = 0;
    m_dc->GetDC()->GetTextExtent(text, &d, &h);
    m_dc->DrawDeviceText(text, d < width ? x + (width - d) / 2 : x, y);
}

void vqMath2D::DrawSumSign(int x, int y, int width)
{
    DrawSign(kSumSign, x, y, width);
}

void vqMath2D::DrawIntegralSign(int x, int y, int width)
{
    DrawSign(kIntegralSign, x, y, width);
}

void vqMath2D::DrawCaret(int x, int top, int bottom)
{
    if (!m_dc || !m_dc->GetDC() || !m_caretShown)
        return;
    const wxPen kept = m_dc->GetDC()->GetPen();
    m_dc->SetPen(wxPen(wxColour(0, 0, 0, 128), 2));
    m_dc->DrawDeviceLine(x, top, x, bottom);
    m_dc->SetPen(kept);
}

void vqMath2D::DrawSelection(int left, int top, int right, int bottom)
{
    if (!m_dc || !m_dc->GetDC())
        return;
    PenBrushKeeper keep(*m_dc);
    m_dc->SetPen(*wxTRANSPARENT_PEN);
    m_dc->SetBrush(wxBrush(wxColour(0, 0, 0, 64), wxBRUSHSTYLE_SOLID));
    m_dc->DrawRectangle(wxRect(left, top, right - left, bottom - top), true);
}
