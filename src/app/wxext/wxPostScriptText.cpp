// Text of the PostScript surface: the standard PostScript font for a toolkit
// font, widths from the Adobe font metrics (AFM) files in the "afm" folder
// beside the executable, and text in which Greek letters and mathematical
// signs are drawn with the Symbol font.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <numbers>
#include <string_view>

#include <wx/filename.h>

#include "wxext/vnAppServices.h"
#include "wxext/wxPostScriptDCEx.h"

namespace {

constexpr int kUndefined = std::numeric_limits<int>::min();

// Symbol-font codes of the characters drawn with the Symbol font.
std::map<unsigned short, unsigned char> gs_symbolMap;
bool gs_symbolMapBuilt = false;

// Widths in 1/1000 of the font size by 8-bit code; kUndefined where the
// metrics give none.
int gs_textWidths[256];
int gs_symbolWidths[256];
// Descender of the last metrics read, 1/1000 of the font size.
int gs_descender = kUndefined;
// The font whose widths are in gs_textWidths.
int gs_lastFamily = kUndefined;
int gs_lastSize = kUndefined;
int gs_lastStyle = kUndefined;
int gs_lastWeight = kUndefined;
// Underline of that font, 1/1000 of the font size.
double gs_underlinePosition = 0;
double gs_underlineThickness = 0;
// Set after the first attempt to read the Symbol metrics, successful or not.
bool gs_symbolMetricsLoaded = false;

wxString& MetricsFolderSetting()
{
    static wxString folder;
    return folder;
}

wxString& FallbackFolderSetting()
{
    static wxString folder = "/usr/share/fonts/type1/urw-base35";
    return folder;
}

// Upright, bold, italic, bold italic.
int StyleIndex(const wxFont& font)
{
    const bool bold = font.GetWeight() >= wxFONTWEIGHT_BOLD;
    const bool italic = font.GetStyle() == wxFONTSTYLE_ITALIC;
    return (bold ? 1 : 0) + (italic ? 2 : 0);
}

// Roman, script, modern and teletype, any other.
int FamilyIndex(const wxFont& font)
{
    switch (font.GetFamily()) {
    case wxFONTFAMILY_ROMAN:
        return 0;
    case wxFONTFAMILY_SCRIPT:
        return 1;
    case wxFONTFAMILY_MODERN:
    case wxFONTFAMILY_TELETYPE:
        return 2;
    default:
        return 3;
    }
}

const char* const kFontNames[4][4] = {
    {"/Times-Roman", "/Times-Bold", "/Times-Italic", "/Times-BoldItalic"},
    {"/ZapfChancery-MediumItalic", "/ZapfChancery-MediumItalic", "/ZapfChancery-MediumItalic",
     "/ZapfChancery-MediumItalic"},
    {"/Courier", "/Courier-Bold", "/Courier-Oblique", "/Courier-BoldOblique"},
    {"/Helvetica", "/Helvetica-Bold", "/Helvetica-Oblique", "/Helvetica-BoldOblique"},
};

// Only these names are ever looked up in the metrics folder.
const char* const kMetricsFiles[4][4] = {
    {"TimesRo.afm", "TimesBo.afm", "TimesO.afm", "TimesBoO.afm"},
    {"Zapf.afm", "Zapf.afm", "Zapf.afm", "Zapf.afm"},
    {"Cour.afm", "CourBo.afm", "CourO.afm", "CourBoO.afm"},
    {"Helv.afm", "HelvBo.afm", "HelvO.afm", "HelvBoO.afm"},
};

void SkipBlanks(std::string_view& text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
}

// A keyword at the start of the line, followed by a blank or the line's end.
bool TakeKeyword(std::string_view& text, std::string_view keyword)
{
    SkipBlanks(text);
    if (text.substr(0, keyword.size()) != keyword)
        return false;
    const std::string_view rest = text.substr(keyword.size());
    if (!rest.empty() && rest.front() != ' ' && rest.front() != '\t')
        return false;
    text = rest;
    return true;
}

bool TakeNumber(std::string_view& text, double& value)
{
    SkipBlanks(text);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Metrics are small numbers; anything else is a malformed line.
    if (error != std::errc() || !std::isfinite(value) || std::fabs(value) > 1e7)
        return false;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return true;
}

bool TakeInteger(std::string_view& text, int& value)
{
    double number = 0;
    if (!TakeNumber(text, number))
        return false;
    value = static_cast<int>(number);
    return true;
}

// Reads one line into `line`, keeping at most 255 characters of it (the rest
// of a longer line is dropped); false at the end of the file.
bool ReadLine(std::FILE* file, std::string& line)
{
    line.clear();
    int c = std::getc(file);
    if (c == EOF)
        return false;
    for (; c != EOF && c != '\n'; c = std::getc(file))
        if (line.size() < 255 && c != '\r')
            line += static_cast<char>(c);
    return true;
}

// The metrics of the fonts Ghostscript draws the standard fonts with (URW's
// free clones), where the program has none of its own: the same file names
// as kMetricsFiles, then Symbol.
const char* const kSystemMetricsFiles[4][4] = {
    {"NimbusRoman-Regular.afm", "NimbusRoman-Bold.afm", "NimbusRoman-Italic.afm",
     "NimbusRoman-BoldItalic.afm"},
    {"Z003-MediumItalic.afm", "Z003-MediumItalic.afm", "Z003-MediumItalic.afm", "Z003-MediumItalic.afm"},
    {"NimbusMonoPS-Regular.afm", "NimbusMonoPS-Bold.afm", "NimbusMonoPS-Italic.afm",
     "NimbusMonoPS-BoldItalic.afm"},
    {"NimbusSans-Regular.afm", "NimbusSans-Bold.afm", "NimbusSans-Italic.afm", "NimbusSans-BoldItalic.afm"},
};
constexpr const char* kSystemSymbolMetrics = "StandardSymbolsPS.afm";

// The glyph name of a metrics line's "N name" field; empty when there is none.
std::string_view GlyphName(std::string_view line)
{
    for (std::size_t at = line.find(';'); at != std::string_view::npos; at = line.find(';', at + 1)) {
        std::string_view field = line.substr(at + 1);
        if (!TakeKeyword(field, "N"))
            continue;
        SkipBlanks(field);
        std::size_t end = 0;
        while (end < field.size() && field[end] != ' ' && field[end] != '\t' && field[end] != ';')
            ++end;
        return field.substr(0, end);
    }
    return std::string_view();
}

// Reads the metrics file's widths into `table`; false when it cannot be opened.
// Text fonts are drawn re-encoded, so a glyph with a name goes to that name's
// code in the drawing encoding; the Symbol font keeps its own codes.
bool ReadMetrics(const wxString& path, int* table, double& underlinePosition, double& underlineThickness,
                 bool isSymbol)
{
    std::FILE* file = wxFopen(path, "r");
    if (!file)
        return false;
    std::fill(table, table + 256, kUndefined);
    std::string buffer;
    while (ReadLine(file, buffer)) {
        std::string_view line = buffer;
        double number = 0;
        if (TakeKeyword(line, "Descender")) {
            int descender = 0;
            if (TakeInteger(line, descender))
                gs_descender = descender;
        } else if (TakeKeyword(line, "UnderlinePosition")) {
            if (TakeNumber(line, number))
                underlinePosition = number;
        } else if (TakeKeyword(line, "UnderlineThickness")) {
            if (TakeNumber(line, number))
                underlineThickness = number;
        } else if (TakeKeyword(line, "C")) {
            // C code ; WX width ; ...
            int code = 0, width = 0;
            if (!TakeInteger(line, code) || !TakeKeyword(line, ";") || !TakeKeyword(line, "WX") ||
                !TakeInteger(line, width))
                continue;
            const std::string_view name = isSymbol ? std::string_view() : GlyphName(line);
            const int target = name.empty() ? code : wxPostScriptDCImplEx::IsoLatin1Code(name);
            if (target >= 0 && target <= 255)
                table[target] = width;
        }
        // EncodingScheme and every other line change nothing.
    }
    std::fclose(file);
    return true;
}

int WidthOr(int width, int fallback)
{
    if (width != kUndefined)
        return width;
    return fallback != kUndefined ? fallback : 0;
}

// Clamped into the coordinate range.
wxCoord ToCoord(double v)
{
    constexpr double kLimit = std::numeric_limits<wxCoord>::max() / 2;
    return static_cast<wxCoord>(std::clamp(std::trunc(v), -kLimit, kLimit));
}

} // namespace

void wxPostScriptDCImplEx::SetFontMetricsFolder(const wxString& folder)
{
    MetricsFolderSetting() = folder;
    gs_lastFamily = gs_lastSize = gs_lastStyle = gs_lastWeight = kUndefined;
    gs_descender = kUndefined;
    gs_symbolMetricsLoaded = false;
}

void wxPostScriptDCImplEx::SetFallbackMetricsFolder(const wxString& folder)
{
    FallbackFolderSetting() = folder;
    SetFontMetricsFolder(MetricsFolderSetting());
}

wxString wxPostScriptDCImplEx::GetFontMetricsFolder()
{
    if (!MetricsFolderSetting().empty())
        return MetricsFolderSetting();
    wxFileName folder = wxFileName::DirName(GetExecutableFolder());
    folder.AppendDir("afm");
    return folder.GetPath();
}

void wxPostScriptDCImplEx::BuildSymbolMap()
{
    if (gs_symbolMapBuilt)
        return;
    gs_symbolMapBuilt = true;
    // The Symbol font puts the Greek letters at the Latin letters that stand
    // for them: alpha a, beta b, gamma g, ... theta q, ... psi y, omega w.
    static const char kGreek[] = "abgdezhqiklmnxoprVstufcyw";
    for (int i = 0; i < 25; ++i) {
        if (kGreek[i] == 'V')
            continue; // final sigma (small) and the unassigned capital
        gs_symbolMap[static_cast<unsigned short>(0x03B1 + i)] = static_cast<unsigned char>(kGreek[i]);
        gs_symbolMap[static_cast<unsigned short>(0x0391 + i)] =
            static_cast<unsigned char>(kGreek[i] - 'a' + 'A');
    }
    // The middle dot is the formulas' multiplication sign: Symbol's dotmath
    // (215); its 183 is a bullet.
    static const std::pair<unsigned short, unsigned char> kSigns[] = {
        {0x21D2, 222}, {0x00DE, 222}, {0x221E, 165}, {0x00B7, 215}, {0x002D, 45},
        {0x00B0, 176}, {0x00B1, 177}, {0x003C, 60},  {0x003E, 62},  {0x2248, 64},
        {0x2260, 185}, {0x2264, 163}, {0x2265, 179}, {0x00D0, 208}, {0x2212, 45},
        {0x00D7, 180}, {0x22C5, 215}, {0x2219, 183}, {0x223C, 126},
    };
    for (const auto& [unit, code] : kSigns)
        gs_symbolMap[unit] = code;
}

unsigned char wxPostScriptDCImplEx::SymbolCode(wchar_t c)
{
    if (c < 0 || c > 0xFFFF)
        return 32;
    const auto found = gs_symbolMap.find(static_cast<unsigned short>(c));
    return found == gs_symbolMap.end() ? 32 : found->second;
}

bool wxPostScriptDCImplEx::HasSymbolChars(const wxString& text)
{
    for (const wchar_t c : text)
        if (IsSymbolChar(c))
            return true;
    return false;
}

const wxFont& wxPostScriptDCImplEx::TextFont() const
{
    return m_font.IsOk() ? m_font : *wxNORMAL_FONT;
}

void wxPostScriptDCImplEx::SetFont(const wxFont& font)
{
    if (!m_ok || !font.IsOk())
        return;
    m_font = font;
    const char* name = kFontNames[FamilyIndex(font)][StyleIndex(font)];
    if (m_file) {
        PsPrint(name);
        PsPrint(" reencodeISO def\n");
        PsPrint(name);
        PsPrint(" findfont\n");
        // The size on the page: the point size in logical units, mapped as
        // the text's positions are.
        PsPrintf("%f scalefont setfont\n", YLogToDevRel(font.GetPointSize()));
    }
    m_symbolFontSelected = false;
}

void wxPostScriptDCImplEx::RestoreTextFont()
{
    if (m_symbolFontSelected)
        SetFont(TextFont());
}

void wxPostScriptDCImplEx::LoadFontMetrics(const wxFont& font, int* table, bool isSymbol) const
{
    const int size = font.GetPointSize();
    const char* fileName = "Symbol.afm";
    if (isSymbol) {
        if (gs_symbolMetricsLoaded)
            return;
    } else {
        const int family = FamilyIndex(font), style = StyleIndex(font) & 2, weight = StyleIndex(font) & 1;
        if (family != gs_lastFamily || size != gs_lastSize || style != gs_lastStyle ||
            weight != gs_lastWeight) {
            gs_lastFamily = family;
            gs_lastSize = size;
            gs_lastStyle = style;
            gs_lastWeight = weight;
            fileName = kMetricsFiles[family][StyleIndex(font)];
        } else {
            fileName = nullptr;
        }
    }

    if (fileName) {
        wxFileName path = wxFileName::DirName(GetFontMetricsFolder());
        path.SetFullName(fileName);
        double underlinePosition = 0, underlineThickness = 0;
        const wxString fallback = FallbackFolderSetting();
        wxFileName system = wxFileName::DirName(fallback);
        system.SetFullName(isSymbol ? kSystemSymbolMetrics
                                    : kSystemMetricsFiles[FamilyIndex(font)][StyleIndex(font)]);
        if (!ReadMetrics(path.GetFullPath(), table, underlinePosition, underlineThickness, isSymbol) &&
            (fallback.empty() ||
             !ReadMetrics(system.GetFullPath(), table, underlinePosition, underlineThickness, isSymbol))) {
            // Approximate metrics without the file.
            std::fill(table, table + 256, 500);
            gs_descender = -150;
        }
        if (isSymbol) {
            gs_symbolMetricsLoaded = true;
            return;
        }
        // The German letters measure like their base letters.
        static constexpr std::pair<int, int> kCopies[] = {{196, 65}, {228, 97},  {214, 79}, {246, 111},
                                                          {220, 85}, {252, 117}, {223, 251}};
        for (const auto& [to, from] : kCopies)
            if (table[to] == kUndefined)
                table[to] = table[from];
        gs_underlinePosition = underlinePosition;
        gs_underlineThickness = underlineThickness;
    }
    m_underlinePosition = YLogToDevRel(std::trunc(size * gs_underlinePosition)) / 1000;
    m_underlineThickness = YLogToDevRel(std::trunc(size * gs_underlineThickness)) / 1000;
}

wxCoord wxPostScriptDCImplEx::GetCharHeight() const
{
    return m_font.IsOk() ? m_font.GetPointSize() : 12;
}

wxCoord wxPostScriptDCImplEx::GetCharWidth() const
{
    return GetCharHeight() * 72 / 120;
}

namespace {

// Width of a character in 1/1000 of the font size, from the loaded tables.
long long CharUnits(wchar_t c, unsigned char symbolCode)
{
    if (symbolCode != 32)
        return WidthOr(gs_symbolWidths[symbolCode], gs_symbolWidths[32]);
    const auto code = static_cast<unsigned char>(wxPostScriptDCImplEx::ToNarrowChar(c));
    return WidthOr(gs_textWidths[code], gs_textWidths[32]);
}

wxCoord UnitsToCoord(long long units, int size)
{
    return ToCoord(static_cast<double>(units) * size / 1000);
}

} // namespace

void wxPostScriptDCImplEx::DoGetTextExtent(const wxString& text, wxCoord* width, wxCoord* height,
                                           wxCoord* descent, wxCoord* externalLeading,
                                           const wxFont* font) const
{
    const wxFont& measured = font && font->IsOk() ? *font : TextFont();
    if (!gs_symbolMetricsLoaded)
        LoadFontMetrics(TextFont(), gs_symbolWidths, true);
    if (externalLeading)
        *externalLeading = 0;
    if (text.empty()) {
        if (width)
            *width = 0;
        if (height)
            *height = 0;
        if (descent)
            *descent = 0;
        return;
    }
    LoadFontMetrics(measured, gs_textWidths, false);
    long long sum = 0;
    for (const wchar_t c : text)
        sum += CharUnits(c, SymbolCode(c));
    const int size = measured.GetPointSize();
    if (width)
        *width = UnitsToCoord(sum, size);
    if (height)
        *height = size;
    if (descent)
        *descent = gs_descender == kUndefined ? 0 : ToCoord(-gs_descender / 1000.0 * size);
}

bool wxPostScriptDCImplEx::DoGetPartialTextExtents(const wxString& text, wxArrayInt& widths) const
{
    widths.Empty();
    if (text.empty())
        return true;
    // Loads the metrics of the current font.
    DoGetTextExtent(text, nullptr, nullptr);
    const int size = TextFont().GetPointSize();
    widths.reserve(text.length());
    long long sum = 0;
    for (const wchar_t c : text) {
        sum += CharUnits(c, SymbolCode(c));
        widths.Add(UnitsToCoord(sum, size));
    }
    return true;
}

void wxPostScriptDCImplEx::AppendPsString(std::string& out, const wxString& text, std::size_t from,
                                          std::size_t to, bool symbols) const
{
    out += '(';
    const wchar_t* chars = text.wc_str();
    for (std::size_t i = from; i < to; ++i) {
        const wchar_t c = chars[i];
        const unsigned char code =
            symbols && IsSymbolChar(c) ? SymbolCode(c) : static_cast<unsigned char>(ToNarrowChar(c));
        if (code == '(' || code == ')' || code == '\\') {
            out += '\\';
            out += static_cast<char>(code);
        } else if (code >= 128 || code < 32) {
            // Three octal digits, so that a digit after it is not taken in.
            out += '\\';
            out += static_cast<char>('0' + (code >> 6));
            out += static_cast<char>('0' + ((code >> 3) & 7));
            out += static_cast<char>('0' + (code & 7));
        } else {
            out += static_cast<char>(code);
        }
    }
    out += ')';
}

wxRealPoint wxPostScriptDCImplEx::TextPoint(wxCoord x, wxCoord y, double dx, double dy, double angle) const
{
    const double ox = XLogToDev(x), oy = YLogToDev(y);
    const double px = XLogToDev(x + dx) - ox, py = YLogToDev(y + dy) - oy;
    if (angle == 0)
        return wxRealPoint(ox + px, oy + py);
    // Counterclockwise on the page.
    const double t = angle * std::numbers::pi / 180, c = std::cos(t), s = std::sin(t);
    return wxRealPoint(ox + px * c - py * s, oy + px * s + py * c);
}

void wxPostScriptDCImplEx::WriteUnderline(wxCoord x, wxCoord y, wxCoord width, double angle)
{
    const int size = TextFont().GetPointSize();
    const double dy = std::trunc(y + size - m_underlinePosition) - y;
    const wxRealPoint from = TextPoint(x, y, 0, dy, angle), to = TextPoint(x, y, width, dy, angle);
    PsPrintf("gsave\n%f %f moveto\n%f setlinewidth\n%f %f lineto\nstroke\ngrestore\n", from.x, from.y,
             m_underlineThickness, to.x, to.y);
}

void wxPostScriptDCImplEx::AddTextToBoundingBox(wxCoord x, wxCoord y, wxCoord width, std::size_t length,
                                                double angle)
{
    const int size = TextFont().GetPointSize();
    // The measured width, or two thirds of the size a character where that
    // is more: the box must cover the text whatever font the reader uses.
    const double extent = std::max<double>(width, std::trunc(2.0 * static_cast<double>(length) * size / 3));
    const double t = angle * std::numbers::pi / 180, c = std::cos(t), s = std::sin(t);
    for (const auto& [dx, dy] : {std::pair<double, double>{0, 0}, {extent, 0}, {0, size}, {extent, size}}) {
        // Counterclockwise on the screen, whose y axis points down.
        CalcBoundingBox(ToCoord(x + dx * c + dy * s), ToCoord(y - dx * s + dy * c));
    }
}

void wxPostScriptDCImplEx::DrawPlainText(const wxString& text, wxCoord x, wxCoord y)
{
    RestoreTextFont();
    if (m_textForegroundColour.IsOk())
        WriteColour(m_textForegroundColour);
    const int size = TextFont().GetPointSize();
    wxCoord width = 0, height = 0, descent = 0;
    DoGetTextExtent(text, &width, &height, &descent);
    PsPrintf("%f %f moveto\n", XLogToDev(x), YLogToDev(double(y) + size - descent));
    m_text.clear();
    AppendPsString(m_text, text, 0, text.length(), false);
    m_text += " show\n";
    PsPrint(m_text);
    if (TextFont().GetUnderlined())
        WriteUnderline(x, y, width, 0);
    AddTextToBoundingBox(x, y, width, text.length(), 0);
}

void wxPostScriptDCImplEx::DrawTextWithSymbols(const wxString& text, wxCoord x, wxCoord y)
{
    if (m_textForegroundColour.IsOk())
        WriteColour(m_textForegroundColour);
    const int size = TextFont().GetPointSize();
    wxCoord width = 0, height = 0, descent = 0;
    DoGetTextExtent(text, &width, &height, &descent);
    const double baseline = YLogToDev(double(y) + size - descent);
    const wchar_t* chars = text.wc_str();
    const std::size_t n = text.length();
    // The width before each run, summed as the measurement sums it, so that
    // a long text is not measured again for every run.
    long long before = 0;
    for (std::size_t i = 0; i < n;) {
        const bool symbols = IsSymbolChar(chars[i]);
        long long runUnits = 0;
        std::size_t j = i;
        for (; j < n; ++j) {
            const unsigned char code = SymbolCode(chars[j]);
            if ((code != 32) != symbols)
                break;
            runUnits += CharUnits(chars[j], code);
        }
        if (symbols) {
            PsPrint("/Symbol findfont\n");
            PsPrintf("%f scalefont setfont\n", YLogToDevRel(size));
            m_symbolFontSelected = true;
        } else {
            SetFont(TextFont());
        }
        PsPrintf("%f %f moveto\n", XLogToDev(double(x) + UnitsToCoord(before, size)), baseline);
        m_text.clear();
        AppendPsString(m_text, text, i, j, symbols);
        m_text += " show\n";
        PsPrint(m_text);
        before += runUnits;
        i = j;
    }
    if (TextFont().GetUnderlined())
        WriteUnderline(x, y, width, 0);
    AddTextToBoundingBox(x, y, width, n, 0);
}

void wxPostScriptDCImplEx::DoDrawText(const wxString& text, wxCoord x, wxCoord y)
{
    if (!m_ok)
        return;
    if (!m_font.IsOk())
        SetFont(*wxNORMAL_FONT);
    // Text writes its colour even when it is the last one written.
    if (m_textForegroundColour.IsOk())
        m_currentRed = static_cast<unsigned char>(m_textForegroundColour.Red() - 1);
    if (HasSymbolChars(text))
        DrawTextWithSymbols(text, x, y);
    else
        DrawPlainText(text, x, y);
}

void wxPostScriptDCImplEx::DoDrawRotatedText(const wxString& text, wxCoord x, wxCoord y, double angle)
{
    if (angle == 0.0) {
        DoDrawText(text, x, y);
        return;
    }
    if (!m_ok)
        return;
    SetFont(TextFont());
    if (m_textForegroundColour.IsOk())
        WriteColour(m_textForegroundColour);
    const int size = TextFont().GetPointSize();
    wxCoord width = 0, height = 0, descent = 0;
    DoGetTextExtent(text, &width, &height, &descent);
    // The baseline start of the unturned text, turned about the top-left corner.
    const wxRealPoint start = TextPoint(x, y, 0, double(size) - descent, angle);
    PsPrintf("%f %f moveto\n%.8f rotate\n", start.x, start.y, angle);
    m_text.clear();
    AppendPsString(m_text, text, 0, text.length(), false);
    m_text += " show\n";
    PsPrint(m_text);
    PsPrintf("%.8f rotate\n", -angle);
    if (TextFont().GetUnderlined())
        WriteUnderline(x, y, width, angle);
    AddTextToBoundingBox(x, y, width, text.length(), angle);
}
