#pragma once
// The property-grid rows that edit display properties (fill style, line
// style and thickness, point size, a font with its colour, a curve's colour,
// style and width), the two values they carry through wxVariant, and the
// range validator of integer text rows. The display-properties grid builds
// its rows from them; the choice values are the toolkit's own pen and brush
// style numbers, so a row's value goes straight into a display-properties
// setter.

#include <wx/cmndata.h>
#include <wx/colour.h>
#include <wx/fontdata.h>
#include <wx/object.h>
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/props.h>
#include <wx/valtext.h>
#include <wx/variant.h>

// The translated labels of the fill-style, line-style and thickness rows:
// built once at start-up, after the language is chosen and before any grid
// is made, and freed at exit. Each table is left alone when it is already
// filled; a row made while they are empty fills them.
void InitPropertyChoiceLabels();
void ClearPropertyChoiceLabels();

// A curve's line: colour, pen style (100 solid ... 104 dot dash) and pen
// width in pixels. Default: black, solid, 2 pixels.
class wxStyleAndColor : public wxObject
{
public:
    wxStyleAndColor() = default;
    wxStyleAndColor(const wxColour& colour, int style, int width) : colour(colour), style(style), width(width)
    {
    }
    ~wxStyleAndColor() override = default;

    wxColour GetColour() const { return colour; }
    // Equal pen styles, widths and colours (set-ness and all four channels).
    bool operator==(const wxStyleAndColor& other) const;
    bool operator!=(const wxStyleAndColor& other) const { return !(*this == other); }

    wxColour colour = *wxBLACK;
    int style = 100;
    int width = 2;

private:
    wxDECLARE_DYNAMIC_CLASS(wxStyleAndColor);
};

// wxStyleAndColorVariantData: the variant holder of a wxStyleAndColor.
DECLARE_VARIANT_OBJECT(wxStyleAndColor)

// The variant holder of a wxFontData (font plus colour), type name
// "wxFontData". Two holders never compare equal, so every font value set on
// a row counts as a change.
class wxFontDataVariantData : public wxVariantData
{
public:
    explicit wxFontDataVariantData(const wxFontData& value) : m_value(value) {}

    bool Eq(wxVariantData&) const override { return false; }
    wxString GetType() const override { return "wxFontData"; }
    wxVariantData* Clone() const override { return new wxFontDataVariantData(m_value); }
    const wxFontData& GetValue() const { return m_value; }

private:
    wxFontData m_value;
};
wxVariant& operator<<(wxVariant& variant, const wxFontData& value);
// False, leaving value, when the variant holds no font data.
bool operator>>(const wxVariant& variant, wxFontData& value);
// Whether the variant holds a value of the type name ("wxColour",
// "wxFontData", "wxStyleAndColor").
bool VariantHolds(const wxVariant& variant, const wxString& type);

// Integer text rows: the numeric character filter plus an inclusive range.
// Validate accepts a decimal integer, or a real number within the int range
// cut to an integer, inside min..max, and writes it back as plain decimal;
// anything else is refused with "Value out of range" through the prompts.
class wxIntPropertyValidator : public wxTextValidator
{
public:
    // The bounds in either order.
    wxIntPropertyValidator(int first, int second);
    wxIntPropertyValidator(const wxIntPropertyValidator& other);
    ~wxIntPropertyValidator() override = default;

    wxObject* Clone() const override { return new wxIntPropertyValidator(*this); }
    wxIntPropertyValidator* Copy() const { return new wxIntPropertyValidator(*this); }
    bool Validate(wxWindow* parent) override;

    // The accepted number of the text; false when it is no number or out of
    // range.
    bool Parse(const wxString& text, int& number) const;
    int GetMin() const { return m_min; }
    int GetMax() const { return m_max; }

private:
    int m_min;
    int m_max;
};

// Choice rows over fixed tables of labels and values, each choice with a
// drawn sample: 48 x 16 pixels, 17 x 17 for point sizes.
class vnFillStyleProperty : public wxEnumProperty
{
public:
    vnFillStyleProperty(const wxString& label, const wxString& name, int value);

    wxSize OnMeasureImage(int item = -1) const override;
    void OnCustomPaint(wxDC& dc, const wxRect& rect, wxPGPaintData& paint) override;
};

class vnLineStyleProperty : public wxEnumProperty
{
public:
    vnLineStyleProperty(const wxString& label, const wxString& name, int value);

    wxSize OnMeasureImage(int item = -1) const override;
    void OnCustomPaint(wxDC& dc, const wxRect& rect, wxPGPaintData& paint) override;
};

class vnLineThicknessProperty : public wxEnumProperty
{
public:
    vnLineThicknessProperty(const wxString& label, const wxString& name, int value);

    wxSize OnMeasureImage(int item = -1) const override;
    void OnCustomPaint(wxDC& dc, const wxRect& rect, wxPGPaintData& paint) override;
};

class vnPointSizeProperty : public wxEnumProperty
{
public:
    vnPointSizeProperty(const wxString& label, const wxString& name, int value);

    wxSize OnMeasureImage(int item = -1) const override;
    void OnCustomPaint(wxDC& dc, const wxRect& rect, wxPGPaintData& paint) override;
};

// A font row whose value is a wxFontData: the toolkit's six font children
// plus a seventh, "Colour". The inherited value stays a wxFont; GetValue
// answers the font data.
class vnFontDataProperty : public wxFontProperty
{
public:
    vnFontDataProperty(const wxString& label, const wxString& name, const wxFontData& data);

    void OnSetValue() override;
    wxVariant DoGetValue() const override;
    wxString ValueToString(wxVariant& value, int argFlags = 0) const override;
    void RefreshChildren() override;
    wxVariant ChildChanged(wxVariant& thisValue, int childIndex, wxVariant& childValue) const override;

protected:
    bool DisplayEditorDialog(wxPropertyGrid* grid, wxVariant& value) override;

private:
    // The variant as font data: the member's colour with the held font.
    wxFontData ToFontData(const wxVariant& value) const;

    wxFontData m_data;
};

// A curve's line as one row with three children: "Color", "Line Style" and
// "Line Thickness".
class vnGraphStyleProperty : public wxPGProperty
{
public:
    vnGraphStyleProperty(const wxString& label, const wxString& name, const wxStyleAndColor& value);

    void OnSetValue() override;
    wxString ValueToString(wxVariant& value, int argFlags = 0) const override;
    void RefreshChildren() override;
    wxVariant ChildChanged(wxVariant& thisValue, int childIndex, wxVariant& childValue) const override;

private:
    wxStyleAndColor m_style;
};
