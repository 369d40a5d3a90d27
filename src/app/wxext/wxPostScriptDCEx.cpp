/*
 * Turns the drawing calls of a wxDC into PostScript text in a file. StartDoc opens the file and
 * writes header, procedures and first pen and brush; then come StartPage, the drawing, EndPage for
 * each page, and EndDoc, which lets the file go. A drawing method converts logical coordinates
 * with XLogToDev and its relatives, writes the colour it needs, then the path and its painting
 * operator, and extends the bounding box in logical units. Output passes through PsPrint, which
 * drops it while no file is open. Pen and brush share one PostScript colour, and m_line is a
 * scratch buffer shared by PsPrintf and the bitmap code.
 */
#include "wxext/wxPostScriptDCEx.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <ctime>
#include <map>
#include <string>
#include <string_view>

#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/generic/prntdlgg.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/paper.h>

// The implementation can only be made for an owning wxDC, so it is registered without a way to
// create it by name; the DC class below has a default constructor and can be.
wxIMPLEMENT_ABSTRACT_CLASS(wxPostScriptDCImplEx, wxDCImpl);
wxIMPLEMENT_DYNAMIC_CLASS(wxPostScriptDCEx, wxDC);

namespace {

// Default page: A4.
constexpr int kPageWidthPoints = 595;
// Points are 1/72 inch: 297 mm / 25.4 * 72 is 841.9, rounded to 842. These four values serve when
// the paper database is of no help.
constexpr int kPageHeightPoints = 842;
constexpr int kPageWidthMM = 210;
constexpr int kPageHeightMM = 297;

// The procedures every document defines before its first drawing.
const char kProlog[] =
    "/conicto {\n"
    "  /to_y exch def /to_x exch def\n"
    "  /conic_cntrl_y exch def /conic_cntrl_x exch def\n"
    "  currentpoint /p0_y exch def /p0_x exch def\n"
    "  /p1_x p0_x conic_cntrl_x p0_x sub 2 3 div mul add def\n"
    "  /p1_y p0_y conic_cntrl_y p0_y sub 2 3 div mul add def\n"
    "  /p2_x p1_x to_x p0_x sub 1 3 div mul add def\n"
    "  /p2_y p1_y to_y p0_y sub 1 3 div mul add def\n"
    "  p1_x p1_y p2_x p2_y to_x to_y curveto\n"
    "} bind def\n"
    "/ellipsedict 8 dict def\n"
    "ellipsedict /mtrx matrix put\n"
    "/ellipse {\n"
    "  ellipsedict begin\n"
    "  /endangle exch def /startangle exch def\n"
    "  /yrad exch def /xrad exch def /y exch def /x exch def\n"
    "  /savematrix mtrx currentmatrix def\n"
    "  x y translate xrad yrad scale\n"
    "  0 0 1 startangle endangle arc\n"
    "  savematrix setmatrix\n"
    "  end\n"
    "} def\n"
    "/ellipticarcdict 10 dict def\n"
    "ellipticarcdict /mtrx matrix put\n"
    "/ellipticarc {\n"
    "  ellipticarcdict begin\n"
    "  /do_fill exch def /endangle exch def /startangle exch def\n"
    "  /yrad exch def /xrad exch def /y exch def /x exch def\n"
    "  /savematrix mtrx currentmatrix def\n"
    "  x y translate xrad yrad scale\n"
    "  do_fill { 0 0 moveto } if\n"
    "  0 0 1 startangle endangle arc\n"
    "  savematrix setmatrix\n"
    "  do_fill { fill } { stroke } ifelse\n"
    "  end\n"
    "} def\n"
    "/colorimage where { pop } {\n"
    "  /colortogray {\n"
    "    /rgbdata exch store\n"
    "    rgbdata length 3 idiv /npixels exch store\n"
    "    /rgbindx 0 store\n"
    "    0 1 npixels 1 sub {\n"
    "      grays exch\n"
    "      rgbdata rgbindx get 20 mul\n"
    "      rgbdata rgbindx 1 add get 32 mul\n"
    "      rgbdata rgbindx 2 add get 12 mul\n"
    "      add add 64 idiv put\n"
    "      /rgbindx rgbindx 3 add store\n"
    "    } for\n"
    "    grays 0 npixels getinterval\n"
    "  } bind def\n"
    "  /mergeprocs {\n"
    "    dup length 3 -1 roll dup length dup 5 1 roll\n"
    "    3 -1 roll add array cvx\n"
    "    dup 3 -1 roll 0 exch putinterval\n"
    "    dup 4 2 roll putinterval\n"
    "  } bind def\n"
    "  /colorimage { pop pop {colortogray} mergeprocs image } bind def\n"
    "} ifelse\n"
    "/reencodeISO {\n"
    "  dup dup findfont dup length dict begin\n"
    "  { 1 index /FID ne { def } { pop pop } ifelse } forall\n"
    "  /Encoding ISOLatin1Encoding def\n"
    "  currentdict end definefont\n"
    "} def\n"
    "/ISOLatin1Encoding [\n"
    "/.notdef /.notdef /.notdef /.notdef /.notdef /.notdef /.notdef /.notdef /.notdef /.notdef\n"
    "/.notdef /.notdef /.notdef /.notdef /.notdef /.notdef /.notdef /.notdef /.notdef /.notdef\n"
    "/.notdef /.notdef /.notdef /.notdef /.notdef /.notdef /.notdef /.notdef /.notdef /.notdef\n"
    "/.notdef /.notdef /space /exclam /quotedbl /numbersign /dollar /percent /ampersand /quoteright\n"
    "/parenleft /parenright /asterisk /plus /comma /minus /period /slash /zero /one /two /three\n"
    "/four /five /six /seven /eight /nine /colon /semicolon /less /equal /greater /question /at /A\n"
    "/B /C /D /E /F /G /H /I /J /K /L /M /N /O /P /Q /R /S /T /U /V /W /X /Y /Z /bracketleft\n"
    "/backslash /bracketright /asciicircum /underscore /quoteleft /a /b /c /d /e /f /g /h /i /j /k\n"
    "/l /m /n /o /p /q /r /s /t /u /v /w /x /y /z /braceleft /bar /braceright /asciitilde /.notdef\n"
    "/.notdef /.notdef /.notdef /.notdef /.notdef /.notdef /.notdef /.notdef /.notdef /.notdef\n"
    "/.notdef /.notdef /.notdef /.notdef /.notdef /.notdef /dotlessi /grave /acute /circumflex\n"
    "/tilde /macron /breve /dotaccent /dieresis /.notdef /ring /cedilla /.notdef /hungarumlaut\n"
    "/ogonek /caron /space /exclamdown /cent /sterling /currency /yen /brokenbar /section /dieresis\n"
    "/copyright /ordfeminine /guillemotleft /logicalnot /hyphen /registered /macron /degree\n"
    "/plusminus /twosuperior /threesuperior /acute /mu /paragraph /periodcentered /cedilla\n"
    "/onesuperior /ordmasculine /guillemotright /onequarter /onehalf /threequarters /questiondown\n"
    "/Agrave /Aacute /Acircumflex /Atilde /Adieresis /Aring /AE /Ccedilla /Egrave /Eacute\n"
    "/Ecircumflex /Edieresis /Igrave /Iacute /Icircumflex /Idieresis /Eth /Ntilde /Ograve /Oacute\n"
    "/Ocircumflex /Otilde /Odieresis /multiply /Oslash /Ugrave /Uacute /Ucircumflex /Udieresis\n"
    "/Yacute /Thorn /germandbls /agrave /aacute /acircumflex /atilde /adieresis /aring /ae /ccedilla\n"
    "/egrave /eacute /ecircumflex /edieresis /igrave /iacute /icircumflex /idieresis /eth /ntilde\n"
    "/ograve /oacute /ocircumflex /otilde /odieresis /divide /oslash /ugrave /uacute /ucircumflex\n"
    "/udieresis /yacute /thorn /ydieresis\n"
    "] def\n"
    "/DrawSplineSection {\n"
    "  /y3 exch def /x3 exch def /y2 exch def /x2 exch def /y1 exch def /x1 exch def\n"
    "  /xa x1 x2 x1 sub 0.666667 mul add def\n"
    "  /ya y1 y2 y1 sub 0.666667 mul add def\n"
    "  /xb x3 x2 x3 sub 0.666667 mul add def\n"
    "  /yb y3 y2 y3 sub 0.666667 mul add def\n"
    "  x1 y1 lineto xa ya xb yb x3 y3 curveto\n"
    "} def\n";

// Short names for text output. bdef comes first because the other lines use it. rndpos rounds a
// position to whole device pixels and converts it back, so that text starts on a pixel. sf scales
// the font by the size across and by minus the size upwards, which mirrors the glyphs vertically,
// and keeps the size in fs; f1 looks the font up and keeps it in cf.
const char kDefinitions[] = "\n/bdef {bind def} bind def\n"
                            "/xdef {exch def} bdef\n"
                            "/rndpos { transform round exch round exch itransform } bdef\n"
                            "/rndmvto { rndpos moveto } bdef\n"
                            "/rndlnto { rndpos lineto } bdef\n"
                            "/sf {exch dup /fs xdef dup neg matrix scale makefont setfont} bdef\n"
                            "/f1 {findfont dup /cf xdef sf} bdef\n"
                            "/sh {rndmvto show} bdef\n\n";

// A number as printf writes it with "%.Nf" in the C locale, whatever the
// thread's locale is: the output always has decimal points.
void AppendFixed(std::string& out, double value, int precision)
{
    // Room for the longest output: the largest double has 309 digits before the point, and the
    // formats here ask for at most 8 after it. Had the digits not fitted, nothing would be
    // appended.
    char digits[400];
    const auto [end, error] =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, precision);
    if (error == std::errc())
        out.append(digits, end);
}

template <class Integer> void AppendInteger(std::string& out, Integer value)
{
    // A 64-bit integer needs 20 characters at most, sign included.
    char digits[32];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    if (error == std::errc())
        out.append(digits, end);
}

// Papers not listed, A4 itself among them, are named A4.
const char* PaperName(wxPaperSize id)
{
    switch (id) {
    case wxPAPER_LETTER:
        return "Letter";
    case wxPAPER_LEGAL:
        return "Legal";
    case wxPAPER_TABLOID:
        return "Tabloid";
    case wxPAPER_LEDGER:
        return "Ledger";
    case wxPAPER_STATEMENT:
        return "Statement";
    case wxPAPER_EXECUTIVE:
        return "Executive";
    case wxPAPER_A3:
        return "A3";
    case wxPAPER_A5:
        return "A5";
    case wxPAPER_B4:
        return "B4";
    case wxPAPER_B5:
        return "B5";
    case wxPAPER_FOLIO:
        return "Folio";
    case wxPAPER_QUARTO:
        return "Quaro";
    case wxPAPER_10X14:
        return "10x14";
    default:
        return "A4";
    }
}

// Falls back to A4 for a paper the database does not know. The result is null without a database,
// so callers start from the A4 constants and replace them only when a paper is found.
const wxPrintPaperType* FindPaper(wxPaperSize id)
{
    if (!wxThePrintPaperDatabase)
        return nullptr;
    const wxPrintPaperType* paper = wxThePrintPaperDatabase->FindPaperType(id);
    return paper ? paper : wxThePrintPaperDatabase->FindPaperType(wxPAPER_A4);
}

// An angle in degrees brought into [0, 360): whole turns off, then a turn
// added to a negative one.
double NormaliseDegrees(double angle)
{
    // 725 loses two turns and gives 5; -450 loses one turn towards zero, leaving -90, and the next
    // step makes that 270.
    if (std::fabs(angle) >= 360)
        angle -= std::trunc(angle / 360) * 360;
    if (angle < 0)
        angle += 360;
    return angle;
}

// The angle of a point about a centre in the page's y-up frame, in degrees.
double ArcAngle(wxCoord x, wxCoord y, wxCoord xc, wxCoord yc)
{
    // Logical y grows downwards, so a smaller y lies above the centre and is 90 degrees. The
    // negative factor below turns the sign for the same reason: a point 10 right of and 10 above
    // the centre has atan2(-10, 10), -45 degrees, and gives 45.
    if (x == xc)
        return y < yc ? 90.0 : -90.0;
    return std::atan2(double(y) - yc, double(x) - xc) * -57.29577951308;
}

} // namespace

// Returns the position of a glyph name in the prolog's encoding vector, or -1 for a name not in
// it. Reading the vector from the prolog text keeps the two in step when the prolog is edited.
int wxPostScriptDCImplEx::IsoLatin1Code(std::string_view glyphName)
{
    // The names of the encoding the prolog gives every text font, read once
    // from the prolog itself.
    static const std::map<std::string, int, std::less<>> codes = [] {
        // The transparent comparison lets find take a string_view without building a string.
        std::map<std::string, int, std::less<>> map;
        const std::string_view prolog(kProlog);
        const std::size_t start = prolog.find("/ISOLatin1Encoding [");
        if (start == std::string_view::npos)
            return map;
        std::size_t at = prolog.find('[', start) + 1;
        const std::size_t end = prolog.find(']', at);
        int code = 0;
        while (at < end && code < 256) {
            const std::size_t slash = prolog.find('/', at);
            if (slash == std::string_view::npos || slash >= end)
                break;
            std::size_t stop = slash + 1;
            while (stop < end && prolog[stop] != ' ' && prolog[stop] != '\n' && prolog[stop] != '/')
                ++stop;
            const std::string name(prolog.substr(slash + 1, stop - slash - 1));
            if (name != ".notdef")
                map.emplace(name, code); // the first code of a name repeated
            // Unnamed places count too, although they are not stored: 32 of them precede "space",
            // which so gets 32. Its second place at 160 does not replace that.
            ++code;
            at = stop;
        }
        return map;
    }();
    const auto found = codes.find(glyphName);
    return found == codes.end() ? -1 : found->second;
}

wxPostScriptDCImplEx::wxPostScriptDCImplEx(wxDC* owner) : wxDCImpl(owner)
{
    Init();
    BuildSymbolMap();
    m_ok = true;
}

wxPostScriptDCImplEx::wxPostScriptDCImplEx(wxDC* owner, const wxPrintData& data) : wxDCImpl(owner)
{
    // Init comes first: it resets the drawing state, and SetPrintData then puts the caller's data
    // and colour choice on top.
    Init();
    SetPrintData(data);
    BuildSymbolMap();
    m_ok = true;
}

wxPostScriptDCImplEx::~wxPostScriptDCImplEx() = default;

void wxPostScriptDCImplEx::Init()
{
    m_file.reset();
    m_psClipping = false;
    // Black is also the colour a PostScript page starts with, so WriteColour writes nothing until
    // another colour is wanted.
    m_currentRed = m_currentGreen = m_currentBlue = 0;
    m_pageNumber = 0;
    m_underlinePosition = m_underlineThickness = 0;
    m_symbolFontSelected = false;
    m_signX = 1;
    // PostScript's y grows upwards and the logical y downwards, so y is negated by default.
    m_signY = -1;
    m_printData.SetPrintMode(wxPRINT_MODE_FILE);
    m_line.reserve(256);
}

void wxPostScriptDCImplEx::SetPrintData(const wxPrintData& data)
{
    m_printData = data;
    // Set again after the copy, which brings the caller's own mode along; this class writes to a
    // file whatever that was.
    m_printData.SetPrintMode(wxPRINT_MODE_FILE);
    m_colour = data.GetColour();
}

// Converts to Windows-1252: ASCII and 0xA0 to 0xFF keep their value, the characters in the table
// get 0x80 plus their index, and anything else becomes a question mark. 0x2013 stands at index 22
// and gives 0x96. The codes 0x80 to 0x9F themselves are not taken over.
char wxPostScriptDCImplEx::ToNarrowChar(wchar_t c)
{
    if ((c >= 0 && c < 0x80) || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(static_cast<unsigned char>(c));
    // The characters Windows-1252 puts at 0x80..0x9F (0 where it has none).
    static constexpr wchar_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                          0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                          0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                          0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] != 0 && kHigh[i] == c)
            return static_cast<char>(0x80 + i);
    return '?';
}

void wxPostScriptDCImplEx::PsPrint(const char* text, std::size_t length)
{
    // Without a file the text is dropped, so drawing before StartDoc or after EndDoc still
    // measures the bounding box but writes nothing.
    if (m_file && length > 0)
        std::fwrite(text, 1, length, m_file.get());
}

void wxPostScriptDCImplEx::PsPrint(const char* text)
{
    PsPrint(text, std::char_traits<char>::length(text));
}

// Formats into m_line and hands that to PsPrint. m_line keeps its memory from call to call, which
// saves an allocation for each drawing command. No %s argument may point into it, because it is
// cleared before the arguments are read. An argument's type must match its format exactly, as with
// printf: %ld for a long, %d for an int.
void wxPostScriptDCImplEx::PsPrintf(const char* format, ...)
{
    if (!m_file)
        return;
    // The formats are this file's own and use only %d, %ld, %s, %f, %.Nf and
    // %%; numbers are written as printf writes them in the C locale.
    std::string& out = m_line;
    out.clear();
    va_list args;
    va_start(args, format);
    for (const char* p = format; *p; ++p) {
        if (*p != '%') {
            out += *p;
            continue;
        }
        ++p;
        int precision = 6;
        if (*p == '.') {
            precision = 0;
            // Looks one character ahead, so that p ends on the last digit and the step after the
            // loop lands on the letter. "%.8f" gives precision 8, "%f" keeps 6.
            while (p[1] >= '0' && p[1] <= '9')
                precision = 10 * precision + (*++p - '0');
            ++p;
        }
        switch (*p) {
        case '%':
            out += '%';
            break;
        case 'f':
            AppendFixed(out, va_arg(args, double), precision);
            break;
        case 'd':
            AppendInteger(out, va_arg(args, int));
            break;
        case 'l':
            if (p[1] == 'd') {
                ++p;
                AppendInteger(out, va_arg(args, long));
            }
            break;
        case 's':
            out += va_arg(args, const char*);
            break;
        default:
            wxFAIL_MSG("unsupported PostScript format");
            break;
        }
        // A format ending in a lone percent sign leaves p on the terminator; the loop's own step
        // would then run past it.
        if (*p == '\0')
            break;
    }
    va_end(args);
    PsPrint(out.data(), out.size());
}

// Takes the logical origin off, applies the scales and the axis sign, and adds the device origin.
// The result stays a double, so fractions of a point reach the file.
double wxPostScriptDCImplEx::XLogToDev(double x) const
{
    return (x - m_logicalOriginX) * m_logicalScaleX * m_userScaleX * m_scaleX * m_signX + m_deviceOriginX;
}

// With the defaults on upright A4 the device origin is 842 and the sign -1, so y = 100 gives 742,
// which is 100 points below the top edge.
double wxPostScriptDCImplEx::YLogToDev(double y) const
{
    return (y - m_logicalOriginY) * m_logicalScaleY * m_userScaleY * m_scaleY * m_signY + m_deviceOriginY;
}

// For lengths such as radii: no origin and no axis sign, so a positive length stays positive under
// positive scales whichever way the axes run.
double wxPostScriptDCImplEx::XLogToDevRel(double d) const
{
    return d * m_logicalScaleX * m_userScaleX * m_scaleX;
}

double wxPostScriptDCImplEx::YLogToDevRel(double d) const
{
    return d * m_logicalScaleY * m_userScaleY * m_scaleY;
}

void wxPostScriptDCImplEx::DoGetSize(int* width, int* height) const
{
    // The page in points, as oriented. SetDeviceOrigin and StartPage build on this height, so the
    // exchange for landscape has to happen here. Either pointer may be null.
    int w = kPageWidthPoints, h = kPageHeightPoints;
    if (const wxPrintPaperType* paper = FindPaper(m_printData.GetPaperId())) {
        const wxSize size = paper->GetSizeDeviceUnits();
        w = size.x;
        h = size.y;
    }
    if (m_printData.GetOrientation() == wxLANDSCAPE)
        std::swap(w, h);
    if (width)
        *width = w;
    if (height)
        *height = h;
}

void wxPostScriptDCImplEx::DoGetSizeMM(int* width, int* height) const
{
    int w = kPageWidthMM, h = kPageHeightMM;
    if (const wxPrintPaperType* paper = FindPaper(m_printData.GetPaperId())) {
        // The database holds tenths of a millimetre: 2970 gives 297.
        w = paper->GetWidth() / 10;
        h = paper->GetHeight() / 10;
    }
    if (m_printData.GetOrientation() == wxLANDSCAPE)
        std::swap(w, h);
    if (width)
        *width = w;
    if (height)
        *height = h;
}

bool wxPostScriptDCImplEx::StartDoc(const wxString& title)
{
    if (!m_ok)
        return false;
    // The temporary name is stored in the print data, so that it can be found there after
    // printing.
    if (m_printData.GetFilename().empty())
        m_printData.SetFilename(wxFileName::CreateTempFileName("ps"));
    m_file.reset(wxFopen(m_printData.GetFilename(), "w+"));
    if (!m_file) {
        wxLogError(_("Cannot open file for PostScript printing!"));
        // From here on the drawing methods return at once, and a later StartDoc fails as well.
        m_ok = false;
        return false;
    }

    // PsPrint takes its text as it is, so "%%" here is two percent signs in the file. In a
    // PsPrintf format they must be doubled, which is why some header lines below begin with four.
    PsPrint("%!PS-Adobe-3.0 EPSF-3.0\n");
    // The title is the caller's text: written through the narrow conversion,
    // never used as a format.
    std::string line = "%%Title: ";
    for (const wchar_t c : title)
        line += ToNarrowChar(c);
    line += '\n';
    PsPrint(line);
    PsPrint("%%Creator: wxWidgets PostScript renderer\n");
    const std::time_t now = std::time(nullptr);
    char date[32] = {};
    if (!ctime_r(&now, date))
        date[0] = '\0';
    // ctime_r writes 24 characters and a newline; cutting at 24 drops the newline, which the
    // format adds itself.
    date[24] = '\0';
    PsPrintf("%%%%CreationDate: %s\n", date);
    PsPrint(m_printData.GetOrientation() == wxLANDSCAPE ? "%%Orientation: Landscape\n"
                                                        : "%%Orientation: Portrait\n");
    PsPrintf("%%%%DocumentPaperSizes: %s\n", PaperName(m_printData.GetPaperId()));
    PsPrint("%%EndComments\n\n");
    PsPrint("%%BeginProlog\n");
    PsPrint(kProlog);
    PsPrint("%%EndProlog\n");

    // The pen is unset first so that the line style is written.
    m_pen = wxNullPen;
    // These setters write to the file, so they come after the prolog and need m_file open and m_ok
    // set.
    SetBrush(*wxBLACK_BRUSH);
    SetPen(*wxBLACK_PEN);
    SetBackground(*wxWHITE_BRUSH);
    SetTextForeground(*wxBLACK);
    // Puts the origin at the top left of the paper now chosen, because the height depends on the
    // print data.
    SetDeviceOrigin(0, 0);
    m_pageNumber = 1;
    PsPrint(kDefinitions);
    return true;
}

void wxPostScriptDCImplEx::EndDoc()
{
    if (m_psClipping) {
        PsPrint("grestore\n");
        m_psClipping = false;
    }
    m_file.reset();
}

void wxPostScriptDCImplEx::StartPage()
{
    if (!m_ok)
        return;
    // StartDoc sets the number to 1; it is raised after use, so the first page is 1.
    PsPrintf("%%%%Page: %d\n", m_pageNumber++);
    // Print data without PostScript settings print at scale 1 without shift.
    double scaleX = 1, scaleY = 1;
    long translateX = 0, translateY = 0;
    // The cast also gives null when there is no native data at all, and the defaults above then
    // stand.
    if (const auto* native = dynamic_cast<const wxPostScriptPrintNativeData*>(m_printData.GetNativeData())) {
        scaleX = native->GetPrinterScaleX();
        scaleY = native->GetPrinterScaleY();
        translateX = native->GetPrinterTranslateX();
        translateY = native->GetPrinterTranslateY();
    }
    if (m_printData.GetOrientation() == wxLANDSCAPE) {
        int height = 0;
        DoGetSize(nullptr, &height);
        // The rotation puts the sheet at y from -height to 0, so the translation moves it back up:
        // for A4 in landscape the height is 595, and the line written is "0 -595 translate" if the
        // settings add no shift.
        PsPrint("90 rotate\n");
        translateY -= height;
    }
    // Scale comes before translate, so the shift is counted in scaled units.
    PsPrintf("%.8f %.8f scale\n", scaleX, scaleY);
    PsPrintf("%ld %ld translate\n", translateX, translateY);
}

void wxPostScriptDCImplEx::EndPage()
{
    if (m_ok)
        PsPrint("showpage\n");
}

// Writes the colour only when it differs from the last one written. Without colour printing any
// colour but pure white turns black, so light grey lines stay visible and white areas still cover
// what is below. A component of 128 is written as 0.50196078.
void wxPostScriptDCImplEx::WriteColour(const wxColour& colour)
{
    unsigned char red = colour.Red(), green = colour.Green(), blue = colour.Blue();
    if (!m_colour && !(red == 255 && green == 255 && blue == 255))
        red = green = blue = 0;
    if (red == m_currentRed && green == m_currentGreen && blue == m_currentBlue)
        return;
    PsPrintf("%.8f %.8f %.8f setrgbcolor\n", red / 255.0, green / 255.0, blue / 255.0);
    m_currentRed = red;
    m_currentGreen = green;
    m_currentBlue = blue;
}

void wxPostScriptDCImplEx::SetPen(const wxPen& pen)
{
    if (!m_ok || !pen.IsOk())
        return;
    // Compared before m_pen is replaced. The drawing methods call SetPen(m_pen) before a stroke;
    // the style is then unchanged, and only the width, the colour if needed and a user's dashes
    // are written again.
    const bool styleChanged = !m_pen.IsOk() || m_pen.GetStyle() != pen.GetStyle();
    m_pen = pen;

    // A width below zero is written as the thinnest line, which is what 0 means.
    PsPrintf("%f setlinewidth\n", std::max(0, pen.GetWidth()) * m_scaleX);

    // Written on each call, since two pens of this style can have different dashes. Lengths 4 and
    // 2 give "[4 2 ] 0 setdash".
    if (pen.GetStyle() == wxPENSTYLE_USER_DASH) {
        wxDash* dashes = nullptr;
        const int count = pen.GetDashes(&dashes);
        // Negative lengths or all-zero lengths are errors to a PostScript
        // reader; such a pattern is written as solid.
        bool any = false;
        std::string pattern = "[";
        for (int i = 0; i < count && dashes; ++i) {
            const int length = std::abs(static_cast<int>(static_cast<signed char>(dashes[i])));
            any = any || length > 0;
            pattern += std::to_string(length);
            pattern += ' ';
        }
        PsPrint(any ? pattern + "] 0 setdash\n" : std::string("[] 0 setdash\n"));
    } else if (styleChanged) {
        // The brackets hold the lengths of dash and gap in turn, and the number after them is how
        // far into the pattern a line starts: "[4 8] 2" begins with the last 2 units of a dash. An
        // empty array is a solid line, used for the styles not listed.
        const char* dash = "[] 0";
        switch (pen.GetStyle()) {
        case wxPENSTYLE_DOT:
            dash = "[2 5] 2";
            break;
        case wxPENSTYLE_LONG_DASH:
            dash = "[4 8] 2";
            break;
        case wxPENSTYLE_SHORT_DASH:
            dash = "[4 4] 2";
            break;
        case wxPENSTYLE_DOT_DASH:
            dash = "[6 6 2 6] 4";
            break;
        default:
            break;
        }
        PsPrint(dash);
        PsPrint(" setdash\n");
    }
    WriteColour(pen.GetColour());
}

void wxPostScriptDCImplEx::SetBrush(const wxBrush& brush)
{
    if (!m_ok || !brush.IsOk())
        return;
    m_brush = brush;
    // Fill and stroke use the same current colour, so shapes set the brush right before filling
    // and the pen right before stroking.
    WriteColour(brush.GetColour());
}

void wxPostScriptDCImplEx::SetBackground(const wxBrush& brush)
{
    m_backgroundBrush = brush;
}

// A new region replaces the old one; the two are not intersected. PostScript's clip can only
// shrink the area, so the state is saved before clipping and the old area comes back by grestore.
// Each gsave here needs exactly one grestore, and m_psClipping records that it is due.
void wxPostScriptDCImplEx::DoSetClippingRegion(wxCoord x, wxCoord y, wxCoord width, wxCoord height)
{
    if (!m_ok)
        return;
    if (m_psClipping)
        DestroyClippingRegion();
    wxDCImpl::DoSetClippingRegion(x, y, width, height);
    m_psClipping = true;
    // clip leaves the path in place, so newpath follows to keep the rectangle out of the next
    // drawing. The sums are made in double, where x + width cannot overflow.
    PsPrintf(
        "gsave\n newpath\n%f %f moveto\n%f %f lineto\n%f %f lineto\n%f %f lineto\nclosepath clip newpath\n",
        XLogToDev(x), YLogToDev(y), XLogToDev(x + double(width)), YLogToDev(y), XLogToDev(x + double(width)),
        YLogToDev(y + double(height)), XLogToDev(x), YLogToDev(y + double(height)));
}

void wxPostScriptDCImplEx::DestroyClippingRegion()
{
    if (m_psClipping) {
        PsPrint("grestore\n");
        m_psClipping = false;
    }
    wxDCImpl::DestroyClippingRegion();
}

// The caller counts y from the top of the page, PostScript from the bottom: y = 50 on upright A4
// is stored as 792. The height is read at the time of the call, so a later change of paper or
// orientation has no effect on the origin until it is set again.
void wxPostScriptDCImplEx::SetDeviceOrigin(wxCoord x, wxCoord y)
{
    int height = 0;
    DoGetSize(nullptr, &height);
    m_deviceOriginX = x;
    m_deviceOriginY = height - y;
}

void wxPostScriptDCImplEx::DoGetDeviceOrigin(wxCoord* x, wxCoord* y) const
{
    // Undoes the conversion of SetDeviceOrigin: 842 - 792 gives 50 again.
    int height = 0;
    DoGetSize(nullptr, &height);
    if (x)
        *x = m_deviceOriginX;
    if (y)
        *y = height - m_deviceOriginY;
}

void wxPostScriptDCImplEx::SetAxisOrientation(bool xLeftRight, bool yBottomUp)
{
    if (!m_ok)
        return;
    m_signX = xLeftRight ? 1 : -1;
    m_signY = yBottomUp ? 1 : -1;
}

void wxPostScriptDCImplEx::DoDrawLine(wxCoord x1, wxCoord y1, wxCoord x2, wxCoord y2)
{
    if (!m_ok || m_pen.IsTransparent())
        return;
    // A brush may have changed the current colour since the pen was set, so the pen is written
    // again before stroking.
    SetPen(m_pen);
    PsPrintf("newpath\n%f %f moveto\n%f %f lineto\nstroke\n", XLogToDev(x1), YLogToDev(y1), XLogToDev(x2),
             YLogToDev(y2));
    CalcBoundingBox(x1, y1);
    CalcBoundingBox(x2, y2);
}

void wxPostScriptDCImplEx::DoDrawPoint(wxCoord x, wxCoord y)
{
    if (!m_ok || m_pen.IsTransparent())
        return;
    SetPen(m_pen);
    // A line one logical unit long, because a stroke of no length leaves no mark with PostScript's
    // default line ends.
    PsPrintf("newpath\n%f %f moveto\n%f %f lineto\nstroke\n", XLogToDev(x), YLogToDev(y), XLogToDev(x + 1.0),
             YLogToDev(y));
    CalcBoundingBox(x, y);
}

void wxPostScriptDCImplEx::DoDrawLines(int n, const wxPoint points[], wxCoord xoffset, wxCoord yoffset)
{
    if (!m_ok || n < 1 || !points)
        return;
    // The box takes the points in logical units, like every other shape's.
    for (int i = 0; i < n; ++i)
        CalcBoundingBox(points[i].x + xoffset, points[i].y + yoffset);
    if (m_pen.IsTransparent())
        return;
    SetPen(m_pen);
    PsPrintf("newpath\n%f %f moveto\n", XLogToDev(points[0].x + double(xoffset)),
             YLogToDev(points[0].y + double(yoffset)));
    for (int i = 1; i < n; ++i)
        PsPrintf("%f %f lineto\n", XLogToDev(points[i].x + double(xoffset)),
                 YLogToDev(points[i].y + double(yoffset)));
    PsPrint("stroke\n");
}

void wxPostScriptDCImplEx::DoDrawPolygon(int n, const wxPoint points[], wxCoord xoffset, wxCoord yoffset,
                                         wxPolygonFillMode fillStyle)
{
    if (!m_ok || n < 1 || !points)
        return;
    // Used once for the fill and once for the outline, because fill and stroke both discard the
    // current path.
    const auto writePath = [&] {
        PsPrintf("%f %f moveto\n", XLogToDev(points[0].x + double(xoffset)),
                 YLogToDev(points[0].y + double(yoffset)));
        for (int i = 1; i < n; ++i)
            PsPrintf("%f %f lineto\n", XLogToDev(points[i].x + double(xoffset)),
                     YLogToDev(points[i].y + double(yoffset)));
    };
    if (!m_brush.IsTransparent()) {
        SetBrush(m_brush);
        PsPrint("newpath\n");
        writePath();
        // fill closes the shape by itself; the outline needs its closepath for the last side.
        PsPrint(fillStyle == wxODDEVEN_RULE ? "eofill\n" : "fill\n");
    }
    if (!m_pen.IsTransparent()) {
        SetPen(m_pen);
        PsPrint("newpath\n");
        writePath();
        PsPrint("closepath\nstroke\n");
    }
    for (int i = 0; i < n; ++i)
        CalcBoundingBox(points[i].x + xoffset, points[i].y + yoffset);
}

void wxPostScriptDCImplEx::DoDrawRectangle(wxCoord x, wxCoord y, wxCoord width, wxCoord height)
{
    if (!m_ok)
        return;
    // Both opposite corners are converted once and shared by the fill and the outline.
    const double x1 = XLogToDev(x), y1 = YLogToDev(y);
    const double x2 = XLogToDev(x + double(width)), y2 = YLogToDev(y + double(height));
    static const char kPath[] =
        "newpath\n%f %f moveto\n%f %f lineto\n%f %f lineto\n%f %f lineto\nclosepath\n";
    if (!m_brush.IsTransparent()) {
        SetBrush(m_brush);
        PsPrintf(kPath, x1, y1, x2, y1, x2, y2, x1, y2);
        PsPrint("fill\n");
    }
    if (!m_pen.IsTransparent()) {
        SetPen(m_pen);
        PsPrintf(kPath, x1, y1, x2, y1, x2, y2, x1, y2);
        PsPrint("stroke\n");
    }
    CalcBoundingBox(x, y);
    CalcBoundingBox(x + width, y + height);
}

void wxPostScriptDCImplEx::DoDrawRoundedRectangle(wxCoord x, wxCoord y, wxCoord width, wxCoord height,
                                                  double radius)
{
    if (!m_ok)
        return;
    // A negative radius is a proportion of the smaller side.
    if (radius < 0)
        radius = -radius * std::min(width, height);
    // Whole units only. A radius of -0.25 on a 40 x 22 rectangle is first 5.5 and then 5.
    const double r = std::trunc(radius);
    const double rx = XLogToDevRel(r);
    // Runs round the shape from the top left corner, down the left side, along the bottom, up the
    // right side and back along the top. arc turns counter-clockwise and joins its start to the
    // current point by a line; for "270 0" PostScript adds a turn to the end, making a quarter
    // circle. One radius, scaled as x, serves both directions, so the corners stay circular.
    const auto writePath = [&] {
        PsPrintf("newpath\n%f %f %f 90 180 arc\n%f %f lineto\n%f %f %f 180 270 arc\n%f %f lineto\n"
                 "%f %f %f 270 0 arc\n%f %f lineto\n%f %f %f 0 90 arc\n%f %f lineto\nclosepath\n",
                 XLogToDev(x + r), YLogToDev(y + r), rx, XLogToDev(x), YLogToDev(y + height - r),
                 XLogToDev(x + r), YLogToDev(y + height - r), rx, XLogToDev(x + width - r),
                 YLogToDev(y + double(height)), XLogToDev(x + width - r), YLogToDev(y + height - r), rx,
                 XLogToDev(x + double(width)), YLogToDev(y + r), XLogToDev(x + width - r), YLogToDev(y + r),
                 rx, XLogToDev(x + r), YLogToDev(y));
    };
    if (!m_brush.IsTransparent()) {
        SetBrush(m_brush);
        writePath();
        PsPrint("fill\n");
    }
    if (!m_pen.IsTransparent()) {
        SetPen(m_pen);
        writePath();
        PsPrint("stroke\n");
    }
    CalcBoundingBox(x, y);
    CalcBoundingBox(x + width, y + height);
}

void wxPostScriptDCImplEx::WriteEllipse(wxCoord x, wxCoord y, wxCoord width, wxCoord height)
{
    // Whole halves: a width of 101 gives a radius of 50 and a centre 50 to the right of x.
    const wxCoord a = width / 2, b = height / 2;
    if (!m_brush.IsTransparent()) {
        SetBrush(m_brush);
        // The prolog's ellipse only adds to the path and restores the matrix before it returns, so
        // painting is left to the fill or stroke after it, and the line width is not stretched
        // with the radii.
        PsPrintf("newpath\n%f %f %f %f 0 360 ellipse\nfill\n", XLogToDev(x + double(a)),
                 YLogToDev(y + double(b)), XLogToDevRel(a), YLogToDevRel(b));
    }
    if (!m_pen.IsTransparent()) {
        SetPen(m_pen);
        PsPrintf("newpath\n%f %f %f %f 0 360 ellipse\nstroke\n", XLogToDev(x + double(a)),
                 YLogToDev(y + double(b)), XLogToDevRel(a), YLogToDevRel(b));
    }
}

void wxPostScriptDCImplEx::DoDrawEllipse(wxCoord x, wxCoord y, wxCoord width, wxCoord height)
{
    if (!m_ok)
        return;
    // Without a file only the box is wanted, so the formatting is skipped.
    if (m_file)
        WriteEllipse(x, y, width, height);
    // The box is the ellipse's own, so that a picture can be cut tight to it.
    CalcBoundingBox(x, y);
    CalcBoundingBox(x + width, y + height);
}

void wxPostScriptDCImplEx::DoDrawEllipticArc(wxCoord x, wxCoord y, wxCoord w, wxCoord h, double start,
                                             double end)
{
    if (!m_ok)
        return;
    start = NormaliseDegrees(start);
    end = NormaliseDegrees(end);
    // Equal angles mean the whole ellipse. This also covers 0 to 360, because 360 is brought to 0
    // first.
    if (start == end) {
        DoDrawEllipse(x, y, w, h);
        return;
    }
    const double cx = XLogToDev(x + double(w / 2)), cy = YLogToDev(y + double(h / 2));
    const double rx = XLogToDevRel(w / 2), ry = YLogToDevRel(h / 2);
    if (!m_brush.IsTransparent()) {
        SetBrush(m_brush);
        // The prolog's ellipticarc paints by itself. With true it starts at the centre and fills a
        // pie slice; with false it strokes the arc alone. An end below the start is fine: 270 to
        // 90 runs counter-clockwise through 0.
        PsPrintf("newpath\n%f %f %f %f %f %f true ellipticarc\n", cx, cy, rx, ry, start, end);
    }
    if (!m_pen.IsTransparent()) {
        SetPen(m_pen);
        PsPrintf("newpath\n%f %f %f %f %f %f false ellipticarc\n", cx, cy, rx, ry, start, end);
    }
    CalcBoundingBox(x, y);
    CalcBoundingBox(x + w, y + h);
}

void wxPostScriptDCImplEx::DoDrawArc(wxCoord x1, wxCoord y1, wxCoord x2, wxCoord y2, wxCoord xc, wxCoord yc)
{
    if (!m_ok)
        return;
    // The radius comes from the first point alone, in whole units: 10 across and 10 down is 14.14
    // and gives 14. The second point contributes only its angle.
    const double radius = std::trunc(std::hypot(double(x1) - xc, double(y1) - yc));
    double start = 0, end = 360;
    if (x1 == x2 && y1 == y2) {
        // Coinciding end points: the whole circle, from 0 to 360 degrees (the
        // PostScript arc from 360 to 360 would be a single point).
    } else if (radius == 0) {
        // The first point is the centre itself and has no direction, so the arc shrinks to a
        // point.
        start = end = 360;
    } else {
        start = ArcAngle(x1, y1, xc, yc);
        end = ArcAngle(x2, y2, xc, yc);
        // Brings both angles into the range above 0 up to 360, so a start straight to the right
        // becomes 360. An arc from there to 90 is still a quarter circle, as PostScript raises an
        // end below the start by whole turns.
        while (start <= 0)
            start += 360;
        while (end <= 0)
            end += 360;
        while (start > 360)
            start -= 360;
        while (end > 360)
            end -= 360;
    }
    const double cx = XLogToDev(xc), cy = YLogToDev(yc);
    const double rx = XLogToDevRel(radius), ry = YLogToDevRel(radius);
    if (!m_brush.IsTransparent()) {
        SetBrush(m_brush);
        // The line to the centre and closepath make the arc a pie slice before it is filled.
        PsPrintf("newpath\n%f %f %f %f %f %f ellipse\n%f %f lineto\nclosepath\nfill\n", cx, cy, rx, ry, start,
                 end, cx, cy);
    }
    if (!m_pen.IsTransparent()) {
        SetPen(m_pen);
        // With a brush the outline is the pie's; without one only the arc is
        // drawn, as on the screen.
        if (!m_brush.IsTransparent())
            PsPrintf("newpath\n%f %f %f %f %f %f ellipse\n%f %f lineto\nclosepath\nstroke\n", cx, cy, rx, ry,
                     start, end, cx, cy);
        else
            PsPrintf("newpath\n%f %f %f %f %f %f ellipse\nstroke\n", cx, cy, rx, ry, start, end);
    }
    const wxCoord r = static_cast<wxCoord>(radius);
    CalcBoundingBox(xc - r, yc - r);
    CalcBoundingBox(xc + r, yc + r);
}

void wxPostScriptDCImplEx::DoDrawIcon(const wxIcon& icon, wxCoord x, wxCoord y)
{
    // An icon's mask is honoured, so its masked pixels come out white.
    DoDrawBitmap(icon, x, y, true);
}

void wxPostScriptDCImplEx::DoDrawBitmap(const wxBitmap& bitmap, wxCoord x, wxCoord y, bool useMask)
{
    if (!m_ok || !bitmap.IsOk())
        return;
    wxImage image = bitmap.ConvertToImage();
    if (!image.IsOk())
        return;
    const int w = image.GetWidth(), h = image.GetHeight();
    if (w <= 0 || h <= 0)
        return;
    // Masked pixels are blended onto white like transparent ones.
    if (useMask && image.HasMask())
        image.InitAlpha();

    // The unit square is moved to the picture's lower left corner and scaled to its size; the
    // matrix turns the rows over, since the data start with the top row. pix takes w bytes at a
    // time, so a row of 3 * w bytes needs three reads. grays, npixels and rgbindx are there for
    // the prolog's substitute colorimage, which stores into them on printers without one. save and
    // restore undo all of this afterwards.
    PsPrintf("/origstate save def\n20 dict begin\n/pix %d string def\n/grays %d string def\n/npixels 0 def\n"
             "/rgbindx 0 def\n%f %f translate\n%f %f scale\n%d %d 8\n[%d 0 0 %d 0 %d]\n"
             "{currentfile pix readhexstring pop}\nfalse 3 colorimage\n",
             w, w, XLogToDev(x), YLogToDev(y + double(bitmap.GetHeight())), XLogToDevRel(w), YLogToDevRel(h),
             w, h, w, -h, h);

    static const char kHex[] = "0123456789ABCDEF";
    const unsigned char* rgb = image.GetData();
    const unsigned char* alpha = image.HasAlpha() ? image.GetAlpha() : nullptr;
    // Borrows the buffer of PsPrintf, so PsPrintf must not be called until the rows are written;
    // PsPrint does not touch it.
    std::string& row = m_line;
    // Six hex digits for each pixel and a newline: a row of 100 pixels takes 601 characters.
    row.resize(6 * static_cast<std::size_t>(w) + 1);
    for (int j = 0; j < h; ++j) {
        char* out = row.data();
        for (int i = 0; i < w; ++i) {
            const std::size_t pixel = static_cast<std::size_t>(j) * w + i;
            const double a = alpha ? alpha[pixel] / 255.0 : 1.0;
            for (int c = 0; c < 3; ++c) {
                // Blends onto white: at alpha 0 each component is 255, written FF; at full alpha
                // it is the picture's own, 171 being written AB.
                const int v = static_cast<int>((1 - a) * 255 + a * rgb[3 * pixel + c]);
                *out++ = kHex[(v >> 4) & 0xF];
                *out++ = kHex[v & 0xF];
            }
        }
        *out++ = '\n';
        PsPrint(row.data(), static_cast<std::size_t>(out - row.data()));
    }
    PsPrint("end\norigstate restore\n");
    CalcBoundingBox(x, y);
    CalcBoundingBox(x + w, y + h);
}

bool wxPostScriptDCImplEx::DoBlit(wxCoord xdest, wxCoord ydest, wxCoord width, wxCoord height, wxDC* source,
                                  wxCoord xsrc, wxCoord ysrc, wxRasterOperationMode rop, bool useMask,
                                  wxCoord xsrcMask, wxCoord ysrcMask)
{
    if (!m_ok || !source || width <= 0 || height <= 0)
        return false;
    // The source is first copied into a bitmap of its own, where the raster operation and the mask
    // take effect, since the file can take only finished pixels. The bitmap is therefore drawn
    // without a mask.
    wxBitmap bitmap(width, height);
    if (!bitmap.IsOk())
        return false;
    {
        // The inner block ends the memory DC, and with it the selection of the bitmap, before
        // DoDrawBitmap converts it.
        wxMemoryDC memory(bitmap);
        memory.Blit(0, 0, width, height, source, xsrc, ysrc, rop, useMask, xsrcMask, ysrcMask);
    }
    DoDrawBitmap(bitmap, xdest, ydest, false);
    return true;
}

// The wxDC base takes ownership of the implementation and deletes it.
wxPostScriptDCEx::wxPostScriptDCEx() : wxDC(new wxPostScriptDCImplEx(this)) {}

wxPostScriptDCEx::wxPostScriptDCEx(const wxPrintData& data) : wxDC(new wxPostScriptDCImplEx(this, data)) {}
