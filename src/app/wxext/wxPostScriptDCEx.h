#pragma once
// Encapsulated PostScript output through the toolkit's device-context
// interface: every drawing call on a wxPostScriptDCEx becomes PostScript text
// appended to the print data's file. Logical units are points (72 per inch);
// logical y grows down the page. The surface keeps the toolkit's logical
// bounding box of everything drawn but writes no %%BoundingBox itself: the
// caller hands the box in as part of the document title.

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include <wx/cmndata.h>
#include <wx/dc.h>

class wxPostScriptDCImplEx : public wxDCImpl
{
public:
    explicit wxPostScriptDCImplEx(wxDC* owner);
    wxPostScriptDCImplEx(wxDC* owner, const wxPrintData& data);
    ~wxPostScriptDCImplEx() override;
    wxPostScriptDCImplEx(const wxPostScriptDCImplEx&) = delete;
    wxPostScriptDCImplEx& operator=(const wxPostScriptDCImplEx&) = delete;

    const wxPrintData& GetPrintData() const { return m_printData; }
    void SetPrintData(const wxPrintData& data);

    // The folder the font metrics (AFM files) are read from; the "afm" folder
    // beside the executable unless set. Setting it forgets the metrics read so
    // far, so that the next measurement reads the new folder's files.
    static void SetFontMetricsFolder(const wxString& folder);
    static wxString GetFontMetricsFolder();
    // Where metrics missing from that folder are looked for next: the
    // metrics of URW's free clones of the standard fonts, which Ghostscript
    // draws them with (/usr/share/fonts/type1/urw-base35); none when empty.
    // Setting it forgets the metrics read so far.
    static void SetFallbackMetricsFolder(const wxString& folder);

    // The Windows-1252 byte of a character; '?' for characters it lacks.
    static char ToNarrowChar(wchar_t c);
    // The code of a glyph name in the encoding text fonts are drawn with
    // (ISO Latin-1 as the prolog gives it); -1 for a name it lacks.
    static int IsoLatin1Code(std::string_view glyphName);

    bool CanDrawBitmap() const override { return true; }
    bool CanGetTextExtent() const override { return true; }
    void DoGetSize(int* width, int* height) const override;
    void DoGetSizeMM(int* width, int* height) const override;
    int GetDepth() const override { return 24; }
    wxSize GetPPI() const override { return wxSize(72, 72); }

    bool StartDoc(const wxString& title) override;
    void EndDoc() override;
    void StartPage() override;
    void EndPage() override;
    void Flush() override {}

    void SetFont(const wxFont& font) override;
    void SetPen(const wxPen& pen) override;
    void SetBrush(const wxBrush& brush) override;
    void SetBackground(const wxBrush& brush) override;
    void SetBackgroundMode(int) override {}
    void SetPalette(const wxPalette&) override {}
    void SetLogicalFunction(wxRasterOperationMode) override {}

    wxCoord GetCharHeight() const override;
    wxCoord GetCharWidth() const override;
    void DoGetTextExtent(const wxString& text, wxCoord* width, wxCoord* height, wxCoord* descent = nullptr,
                         wxCoord* externalLeading = nullptr, const wxFont* font = nullptr) const override;
    bool DoGetPartialTextExtents(const wxString& text, wxArrayInt& widths) const override;

    void Clear() override {}
    void DoSetClippingRegion(wxCoord x, wxCoord y, wxCoord width, wxCoord height) override;
    void DoSetDeviceClippingRegion(const wxRegion&) override {}
    void DestroyClippingRegion() override;

    // The device origin's y is measured from the bottom of the page.
    void SetDeviceOrigin(wxCoord x, wxCoord y) override;
    void DoGetDeviceOrigin(wxCoord* x, wxCoord* y) const override;
    // The scales enter the real-valued mapping of the drawing calls only.
    void ComputeScaleAndOrigin() override {}
    void SetAxisOrientation(bool xLeftRight, bool yBottomUp) override;

    bool DoFloodFill(wxCoord, wxCoord, const wxColour&, wxFloodFillStyle) override { return false; }
    bool DoGetPixel(wxCoord, wxCoord, wxColour*) const override { return false; }

    void DoDrawPoint(wxCoord x, wxCoord y) override;
    void DoDrawLine(wxCoord x1, wxCoord y1, wxCoord x2, wxCoord y2) override;
    void DoDrawArc(wxCoord x1, wxCoord y1, wxCoord x2, wxCoord y2, wxCoord xc, wxCoord yc) override;
    void DoDrawEllipticArc(wxCoord x, wxCoord y, wxCoord w, wxCoord h, double start, double end) override;
    void DoDrawRectangle(wxCoord x, wxCoord y, wxCoord width, wxCoord height) override;
    void DoDrawRoundedRectangle(wxCoord x, wxCoord y, wxCoord width, wxCoord height, double radius) override;
    void DoDrawEllipse(wxCoord x, wxCoord y, wxCoord width, wxCoord height) override;
    void DoCrossHair(wxCoord, wxCoord) override {}
    void DoDrawIcon(const wxIcon& icon, wxCoord x, wxCoord y) override;
    void DoDrawBitmap(const wxBitmap& bitmap, wxCoord x, wxCoord y, bool useMask = false) override;
    void DoDrawText(const wxString& text, wxCoord x, wxCoord y) override;
    void DoDrawRotatedText(const wxString& text, wxCoord x, wxCoord y, double angle) override;
    bool DoBlit(wxCoord xdest, wxCoord ydest, wxCoord width, wxCoord height, wxDC* source, wxCoord xsrc,
                wxCoord ysrc, wxRasterOperationMode rop = wxCOPY, bool useMask = false, wxCoord xsrcMask = -1,
                wxCoord ysrcMask = -1) override;
    void DoDrawLines(int n, const wxPoint points[], wxCoord xoffset, wxCoord yoffset) override;
    void DoDrawPolygon(int n, const wxPoint points[], wxCoord xoffset, wxCoord yoffset,
                       wxPolygonFillMode fillStyle = wxODDEVEN_RULE) override;

private:
    struct FileCloser
    {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    void Init();
    // Writes text as it stands; nothing while no file is open.
    void PsPrint(const char* text, std::size_t length);
    void PsPrint(const char* text);
    void PsPrint(const std::string& text) { PsPrint(text.data(), text.size()); }
    // A printf-style format of this file's own (never a caller's text) with
    // its arguments; numbers are written with a decimal point in every locale.
    void PsPrintf(const char* format, ...) WX_ATTRIBUTE_PRINTF_2;

    // The real-valued mapping of logical to page coordinates: origins, both
    // scales and the axis signs.
    double XLogToDev(double x) const;
    double YLogToDev(double y) const;
    double XLogToDevRel(double d) const;
    double YLogToDevRel(double d) const;

    // Writes the colour when it differs from the last one written (a
    // monochrome surface writes every colour but white as black).
    void WriteColour(const wxColour& colour);
    void WriteEllipse(wxCoord x, wxCoord y, wxCoord width, wxCoord height);

    // Text (wxPostScriptText.cpp).
    void LoadFontMetrics(const wxFont& font, int* table, bool isSymbol) const;
    static void BuildSymbolMap();
    static unsigned char SymbolCode(wchar_t c);
    static bool IsSymbolChar(wchar_t c) { return SymbolCode(c) != 32; }
    static bool HasSymbolChars(const wxString& text);
    // The font text is drawn and measured in: the current one, or the
    // toolkit's normal font while none is set.
    const wxFont& TextFont() const;
    // Selects the current font in the output again after a Symbol-font run.
    void RestoreTextFont();
    // A PostScript string of the text's characters, from '(' to ')'; with
    // `symbols`, the Symbol-font codes of the symbol characters.
    void AppendPsString(std::string& out, const wxString& text, std::size_t from, std::size_t to,
                        bool symbols) const;
    void DrawPlainText(const wxString& text, wxCoord x, wxCoord y);
    void DrawTextWithSymbols(const wxString& text, wxCoord x, wxCoord y);
    // The underline of a text whose top-left corner is (x, y) and which is
    // `width` wide, turned by `angle` degrees about that corner.
    void WriteUnderline(wxCoord x, wxCoord y, wxCoord width, double angle);
    // The box of a text `width` wide with `length` characters whose top-left
    // corner is (x, y), turned by `angle` degrees about that corner.
    void AddTextToBoundingBox(wxCoord x, wxCoord y, wxCoord width, std::size_t length, double angle);
    // The page position of the point (x + dx, y + dy) of a text whose
    // top-left corner is (x, y) turned by `angle` degrees about that corner.
    wxRealPoint TextPoint(wxCoord x, wxCoord y, double dx, double dy, double angle) const;

    wxPrintData m_printData;
    std::unique_ptr<std::FILE, FileCloser> m_file;
    // An unmatched "gsave" of a clipping rectangle has been written.
    bool m_psClipping = false;
    unsigned char m_currentRed = 0, m_currentGreen = 0, m_currentBlue = 0;
    int m_pageNumber = 0;
    // In device units; set with the font metrics.
    mutable double m_underlinePosition = 0, m_underlineThickness = 0;
    // The last text written left the Symbol font selected in the output.
    bool m_symbolFontSelected = false;
    // Reused for formatting and escaping.
    std::string m_line;
    std::string m_text;

    wxDECLARE_ABSTRACT_CLASS(wxPostScriptDCImplEx);
};

// A device context that writes Encapsulated PostScript to the file named by
// its print data (StartDoc opens it, EndDoc closes it).
class wxPostScriptDCEx : public wxDC
{
public:
    wxPostScriptDCEx();
    explicit wxPostScriptDCEx(const wxPrintData& data);

    wxPostScriptDCImplEx* GetImplEx() { return static_cast<wxPostScriptDCImplEx*>(GetImpl()); }
    const wxPostScriptDCImplEx* GetImplEx() const
    {
        return static_cast<const wxPostScriptDCImplEx*>(GetImpl());
    }

private:
    wxDECLARE_DYNAMIC_CLASS(wxPostScriptDCEx);
    wxDECLARE_NO_COPY_CLASS(wxPostScriptDCEx);
};
