/*
 * Provides property grid rows for fill style, line style, thickness, point size, font with colour
 * and curve style, with the variant conversions and the integer validator they go with. The font
 * and curve rows keep their value in a member: OnSetValue copies the incoming variant there,
 * RefreshChildren spreads it over the child rows, and ChildChanged builds a new whole value from
 * one edited child. The choice rows pair a label list with a value list by position, and paint a
 * sample from the value of the entry shown. Most labels come from shared tables, translated on
 * first use and kept until cleared.
 */
#include "dialogs/vnPropertyClasses.h"

#include <cmath>
#include <limits>

#include <wx/dc.h>
#include <wx/fontdlg.h>
#include <wx/intl.h>
#include <wx/propgrid/propgrid.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

#include "wxext/vnPrompts.h"

wxIMPLEMENT_DYNAMIC_CLASS(wxStyleAndColor, wxObject);
// Generates the variant data class and the stream operators for the style. They rely on the class
// information declared above for the type name, and on operator== below for comparing variants.
IMPLEMENT_VARIANT_OBJECT(wxStyleAndColor)

bool wxStyleAndColor::operator==(const wxStyleAndColor& other) const
{
    // Two invalid colours count as equal. The components are compared only when both colours are
    // valid.
    if (style != other.style || width != other.width || colour.IsOk() != other.colour.IsOk())
        return false;
    return !colour.IsOk() || (colour.Red() == other.colour.Red() && colour.Green() == other.colour.Green() &&
                              colour.Blue() == other.colour.Blue() && colour.Alpha() == other.colour.Alpha());
}

wxVariant& operator<<(wxVariant& variant, const wxFontData& value)
{
    // The variant takes over the new data object and releases it with its last reference.
    variant.SetData(new wxFontDataVariantData(value));
    return variant;
}

bool operator>>(const wxVariant& variant, wxFontData& value)
{
    // A null variant or one of another type leaves value untouched, which ToFontData relies on for
    // its fallback.
    const auto* data = dynamic_cast<const wxFontDataVariantData*>(variant.GetData());
    if (!data)
        return false;
    value = data->GetValue();
    return true;
}

bool VariantHolds(const wxVariant& variant, const wxString& type)
{
    // Compares the exact type name and converts nothing.
    return !variant.IsNull() && variant.GetType() == type;
}

// ---- Integer validator ----

wxIntPropertyValidator::wxIntPropertyValidator(int first, int second)
    : wxTextValidator(wxFILTER_NUMERIC), m_min(std::min(first, second)), m_max(std::max(first, second))
{
}

// wxWidgets clones a validator when it is attached to a control, so the limits must travel with
// the copy.
wxIntPropertyValidator::wxIntPropertyValidator(const wxIntPropertyValidator& other)
    : wxTextValidator(other), m_min(other.m_min), m_max(other.m_max)
{
}

// Leaves number untouched when the text is refused. A whole number is tried first, then a real
// one: with limits 1 to 5, "3.9" gives 3 and "5.9" gives 5, because the cut comes before the range
// check, while "0.9" becomes 0 and is refused.
bool wxIntPropertyValidator::Parse(const wxString& text, int& number) const
{
    // The character filter first: only digits, signs, points and exponents.
    if (!IsValid(text).empty())
        return false;
    const wxString trimmed = wxString(text).Trim(true).Trim(false);
    long whole = 0;
    double real = 0;
    if (trimmed.ToLong(&whole)) {
        if (whole < m_min || whole > m_max)
            return false;
        number = static_cast<int>(whole);
        return true;
    }
    // A real number is cut toward zero, but only one that an int holds.
    if (!trimmed.ToCDouble(&real) || !std::isfinite(real))
        return false;
    const double cut = std::trunc(real);
    // The limits are ints, so passing this check also guarantees that the cast below cannot
    // overflow.
    if (cut < m_min || cut > m_max)
        return false;
    number = static_cast<int>(cut);
    return true;
}

bool wxIntPropertyValidator::Validate(wxWindow* parent)
{
    // Without a text control there is nothing to check, and the dialog is not held up.
    auto* control = dynamic_cast<wxTextCtrl*>(GetWindow());
    if (!control)
        return true;
    int number = 0;
    if (Parse(control->GetValue(), number)) {
        // The field is rewritten as the number taken, so "3.9" becomes "3". ChangeValue does this
        // without sending a text event.
        control->ChangeValue(wxString::Format("%d", number));
        return true;
    }
    control->SetFocus();
    vnPrompts::Get().Message(_("Value out of range"), _("Validation conflict"), wxOK | wxICON_EXCLAMATION,
                             parent);
    return false;
}

// ---- Choice rows ----

namespace {

// The translated labels of the fill-style, line-style and thickness rows,
// each table ended by an empty entry; filled by InitPropertyChoiceLabels.
wxString g_fillStyleLabels[9];
wxString g_lineStyleLabels[6];
wxString g_lineThicknessLabels[6];

// Position i here belongs to label i: 106 stands second, as "None" does among the labels. The
// values are cast to wxBrushStyle for painting, so a new entry needs its place in both lists.
constexpr int kFillStyleValues[] = {100, 106, 111, 112, 113, 114, 115, 116};
// Paired with the line labels by position and cast to wxPenStyle for painting.
constexpr int kLineStyleValues[] = {100, 101, 102, 103, 104};
constexpr int kLineThicknessValues[] = {1, 2, 3, 4, 5};
constexpr int kPointSizeValues[] = {1, 2, 3, 4, 5, 6};

// The table needs N + 1 entries, as 9 for the 8 fill styles, because the last one is emptied as
// the end mark. A filled first entry means that the table is ready, so repeated calls cost little
// and keep the language of the first call.
template <std::size_t N> void FillLabels(wxString* table, const char* const (&labels)[N])
{
    if (!table[0].empty())
        return;
    for (std::size_t i = 0; i < N; ++i)
        table[i] = wxGetTranslation(labels[i]);
    table[N].clear();
}

// The choices as the label and value lists a choice row is made from.
struct Choices
{
    wxArrayString labels;
    wxArrayInt values;
};

// N comes from the values, so labels must have at least as many entries.
template <std::size_t N> Choices MakeChoices(const wxString* labels, const int (&values)[N])
{
    Choices choices;
    for (std::size_t i = 0; i < N; ++i) {
        choices.labels.Add(labels[i]);
        choices.values.Add(values[i]);
    }
    return choices;
}

} // namespace

// The English texts are translation keys, looked up when a table is filled. After a change of
// language the tables must be cleared before this call has an effect.
void InitPropertyChoiceLabels()
{
    static const char* const fill[] = {"Solid",
                                       "None",
                                       "Backward diagonal hatch",
                                       "Cross-diagonal hatch",
                                       "Forward diagonal hatch",
                                       "Cross hatch",
                                       "Horizontal hatch",
                                       "Vertical hatch"};
    static const char* const line[] = {"Solid", "Dot", "Long dash", "Short dash", "Dot dash"};
    static const char* const thickness[] = {"1", "2", "3", "4", "5"};
    FillLabels(g_fillStyleLabels, fill);
    FillLabels(g_lineStyleLabels, line);
    FillLabels(g_lineThicknessLabels, thickness);
}

// Emptying the first entry of a table is what makes the next InitPropertyChoiceLabels translate it
// again.
void ClearPropertyChoiceLabels()
{
    for (wxString& label : g_fillStyleLabels)
        label.clear();
    for (wxString& label : g_lineStyleLabels)
        label.clear();
    for (wxString& label : g_lineThicknessLabels)
        label.clear();
}

namespace {

Choices FillStyleChoices()
{
    // A row made before start-up filled the labels fills them itself.
    InitPropertyChoiceLabels();
    return MakeChoices(g_fillStyleLabels, kFillStyleValues);
}

Choices LineStyleChoices()
{
    // A row made before start-up filled the labels fills them itself.
    InitPropertyChoiceLabels();
    return MakeChoices(g_lineStyleLabels, kLineStyleValues);
}

Choices LineThicknessChoices()
{
    // A row made before start-up filled the labels fills them itself.
    InitPropertyChoiceLabels();
    return MakeChoices(g_lineThicknessLabels, kLineThicknessValues);
}

Choices PointSizeChoices()
{
    // Plain digits need no translation, so this row does without the shared tables.
    static const wxString labels[] = {"1", "2", "3", "4", "5", "6"};
    return MakeChoices(labels, kPointSizeValues);
}

} // namespace

namespace {

// The row's sample is drawn in front of its value in the open choice editor
// too; without the mark the editor leaves the sample's room empty and draws
// the label there, unseen.
void MarkSampleInFrontOfValue(wxPGProperty& row)
{
    row.ChangeFlag(wxPG_PROP_CUSTOMIMAGE, true);
}

} // namespace

// value is one of the listed style values, not a position in the list; the base class finds the
// matching entry.
vnFillStyleProperty::vnFillStyleProperty(const wxString& label, const wxString& name, int value)
    : wxEnumProperty(label, name, FillStyleChoices().labels, FillStyleChoices().values, value)
{
    MarkSampleInFrontOfValue(*this);
}

vnLineStyleProperty::vnLineStyleProperty(const wxString& label, const wxString& name, int value)
    : wxEnumProperty(label, name, LineStyleChoices().labels, LineStyleChoices().values, value)
{
    MarkSampleInFrontOfValue(*this);
}

vnLineThicknessProperty::vnLineThicknessProperty(const wxString& label, const wxString& name, int value)
    : wxEnumProperty(label, name, LineThicknessChoices().labels, LineThicknessChoices().values, value)
{
    MarkSampleInFrontOfValue(*this);
}

vnPointSizeProperty::vnPointSizeProperty(const wxString& label, const wxString& name, int value)
    : wxEnumProperty(label, name, PointSizeChoices().labels, PointSizeChoices().values, value)
{
    MarkSampleInFrontOfValue(*this);
}

// ---- Font row ----

namespace {

// The colour row is appended after the rows that wxFontProperty makes itself, so this index counts
// on those having the indices 0 to 5.
constexpr unsigned kColourChild = 6;

wxVariant FontVariant(const wxFont& font)
{
    wxVariant variant;
    variant << font;
    return variant;
}

} // namespace

vnFontDataProperty::vnFontDataProperty(const wxString& label, const wxString& name, const wxFontData& data)
    : wxFontProperty(label, name, data.GetInitialFont()), m_data(data)
{
    // The row shows and edits the chosen font, while the caller supplies the initial one, so both
    // start out the same.
    m_data.SetChosenFont(data.GetInitialFont());
    if (!m_data.GetColour().IsOk())
        m_data.SetColour(*wxBLACK);
    AddPrivateChild(new wxColourProperty(_("Colour"), _("Colour"), m_data.GetColour()));
    RefreshChildren();
}

// Accepts both forms a value can have. Full font data replaces everything, a plain font replaces
// only the two fonts and keeps the colour and other settings of m_data, and anything else yields
// m_data as it is.
wxFontData vnFontDataProperty::ToFontData(const wxVariant& value) const
{
    wxFontData data = m_data;
    if (value >> data)
        return data;
    if (VariantHolds(value, "wxFont")) {
        wxFont font;
        font << value;
        data.SetChosenFont(font);
        data.SetInitialFont(font);
    }
    return data;
}

void vnFontDataProperty::OnSetValue()
{
    // The font dialog of the base row and its children set a plain font; a
    // foreign type is ignored.
    if (VariantHolds(m_value, "wxFontData") || VariantHolds(m_value, "wxFont"))
        m_data = ToFontData(m_value);
    // The base class works on a plain wxFont, so m_value is reduced to one before it is called.
    // The colour then lives only in m_data, from which DoGetValue builds the full value again.
    m_value = FontVariant(m_data.GetChosenFont());
    wxFontProperty::OnSetValue();
}

// Callers get complete wxFontData although m_value holds just a font; reading m_value directly
// would lose the colour.
wxVariant vnFontDataProperty::DoGetValue() const
{
    wxVariant variant;
    variant << m_data;
    return variant;
}

wxString vnFontDataProperty::ValueToString(wxVariant& value, int argFlags) const
{
    // The base class can only format a plain font, so the colour does not appear in the text.
    wxVariant font = FontVariant(ToFontData(value).GetChosenFont());
    return wxFontProperty::ValueToString(font, argFlags);
}

void vnFontDataProperty::RefreshChildren()
{
    wxFontProperty::RefreshChildren();
    // The colour row exists only once there are at least seven children; a call before it has been
    // added refreshes the base rows alone.
    if (GetChildCount() > kColourChild) {
        wxVariant colour;
        colour << m_data.GetColour();
        Item(kColourChild)->SetValue(colour);
    }
}

// A change of the colour row touches the colour only; a change of another child goes through the
// base class as a plain font. Both ways return full font data, so the colour survives a font edit
// and the font a colour edit.
wxVariant vnFontDataProperty::ChildChanged(wxVariant& thisValue, int childIndex, wxVariant& childValue) const
{
    wxFontData data = ToFontData(thisValue);
    if (childIndex == static_cast<int>(kColourChild)) {
        wxColour colour;
        colour << childValue;
        data.SetColour(colour);
    } else {
        wxVariant font = FontVariant(data.GetChosenFont());
        wxVariant changed = wxFontProperty::ChildChanged(font, childIndex, childValue);
        wxFont chosen;
        chosen << changed;
        data.SetChosenFont(chosen);
        data.SetInitialFont(chosen);
    }
    wxVariant result;
    result << data;
    return result;
}

bool vnFontDataProperty::DisplayEditorDialog(wxPropertyGrid* grid, wxVariant& value)
{
    wxFontData data = ToFontData(value);
    // The dialog opens with its initial font, so the current choice is put there first.
    data.SetInitialFont(data.GetChosenFont());
    wxFontDialog dialog(grid, data);
    if (vnPrompts::Get().ShowDialog(dialog) != wxID_OK)
        return false;
    // value changes only when the dialog was accepted.
    value << dialog.GetFontData();
    return true;
}

// ---- Curve style row ----

vnGraphStyleProperty::vnGraphStyleProperty(const wxString& label, const wxString& name,
                                           const wxStyleAndColor& value)
    : wxPGProperty(label, name), m_style(value)
{
    // The order of these children fixes their indices, 0 for colour, 1 for line style and 2 for
    // thickness, which RefreshChildren and ChildChanged use.
    AddPrivateChild(new wxColourProperty(_("Color"), name + ".color", value.colour));
    AddPrivateChild(new vnLineStyleProperty(_("Line Style"), name + ".style", value.style));
    AddPrivateChild(new vnLineThicknessProperty(_("Line Thickness"), name + ".width", value.width));
    // The value is set after the children exist, because setting it runs OnSetValue, which fills
    // them.
    wxVariant variant;
    variant << value;
    SetValue(variant);
}

void vnGraphStyleProperty::OnSetValue()
{
    // A foreign type leaves the kept style as it was.
    if (auto* held = dynamic_cast<wxStyleAndColorVariantData*>(m_value.GetData()))
        m_style = held->GetValue();
    RefreshChildren();
}

// Formats the value passed in, which need not be the row's own, and falls back to m_style for
// another type. Opaque red, style 100 and width 2 give "(255,0,0) 100 2".
wxString vnGraphStyleProperty::ValueToString(wxVariant& value, int) const
{
    wxStyleAndColor style = m_style;
    if (auto* held = dynamic_cast<wxStyleAndColorVariantData*>(value.GetData()))
        style = held->GetValue();
    return wxString::Format("(%d,%d,%d) %d %d", style.colour.Red(), style.colour.Green(), style.colour.Blue(),
                            style.style, style.width);
}

void vnGraphStyleProperty::RefreshChildren()
{
    // Item(0) to Item(2) need all three children.
    if (GetChildCount() < 3)
        return;
    wxVariant colour;
    colour << m_style.colour;
    Item(0)->SetValue(colour);
    Item(1)->SetValue(static_cast<long>(m_style.style));
    Item(2)->SetValue(static_cast<long>(m_style.width));
}

wxVariant vnGraphStyleProperty::ChildChanged(wxVariant& thisValue, int childIndex,
                                             wxVariant& childValue) const
{
    // Works on a copy and leaves m_style alone; the edited style reaches the member when the grid
    // sets the returned value and OnSetValue runs. An index outside 0 to 2 returns the style
    // unchanged.
    wxStyleAndColor style = m_style;
    if (auto* held = dynamic_cast<wxStyleAndColorVariantData*>(thisValue.GetData()))
        style = held->GetValue();
    if (childIndex == 0)
        style.colour << childValue;
    else if (childIndex == 1)
        style.style = static_cast<int>(childValue.GetLong());
    else if (childIndex == 2)
        style.width = static_cast<int>(childValue.GetLong());
    wxVariant result;
    result << style;
    return result;
}

// ---- Choice samples ----

namespace {

const wxSize kSampleSize(48, 16);
const wxSize kPointSampleSize(17, 17);

// The value of the entry the paint names; the row's own value paints (the
// open choice editor names no entry) show the chosen entry's sample, so that
// the editor shows the sample and then the label. False when neither names
// an entry.
bool SampleValue(const wxEnumProperty& row, const wxPGPaintData& paint, int& value)
{
    const int index = paint.m_choiceItem >= 0 ? paint.m_choiceItem : row.GetChoiceSelection();
    // The selection is negative when the row's value matches no entry.
    if (index < 0 || index >= static_cast<int>(row.GetChoices().GetCount()))
        return false;
    value = row.GetChoices().GetValue(index);
    return true;
}

void FillFace(wxDC& dc, const wxRect& rect)
{
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_3DFACE)));
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.DrawRectangle(rect);
}

void DrawSampleLine(wxDC& dc, const wxRect& rect, int width, int style, int y)
{
    dc.SetPen(wxPen(*wxBLACK, width, static_cast<wxPenStyle>(style)));
    dc.DrawLine(rect.x, y, rect.x + rect.width - 1, y);
    // Takes the temporary pen out of the DC again.
    dc.SetPen(wxNullPen);
}

} // namespace

wxSize vnFillStyleProperty::OnMeasureImage(int) const
{
    return kSampleSize;
}

void vnFillStyleProperty::OnCustomPaint(wxDC& dc, const wxRect& rect, wxPGPaintData& paint)
{
    int value = 0;
    if (!SampleValue(*this, paint, value)) {
        // A drawn width of 0 tells the grid that there is no sample.
        paint.m_drawnWidth = 0;
        return;
    }
    // The first rectangle uses the brush the DC came with and gives the sample its ground, since a
    // hatch does not cover the whole area.
    dc.DrawRectangle(rect);
    dc.SetBrush(wxBrush(*wxBLACK, static_cast<wxBrushStyle>(value)));
    dc.SetPen(wxPen(*wxBLACK, 1));
    dc.DrawRectangle(rect);
    dc.SetBrush(wxNullBrush);
    dc.SetPen(wxNullPen);
}

wxSize vnLineStyleProperty::OnMeasureImage(int) const
{
    return kSampleSize;
}

void vnLineStyleProperty::OnCustomPaint(wxDC& dc, const wxRect& rect, wxPGPaintData& paint)
{
    int value = 0;
    if (!SampleValue(*this, paint, value)) {
        paint.m_drawnWidth = 0;
        return;
    }
    FillFace(dc, rect);
    // The line runs through the middle row: y 10 and height 16 give (20 + 15) / 2 = 17.
    DrawSampleLine(dc, rect, 1, value, (2 * rect.y + rect.height - 1) / 2);
}

wxSize vnLineThicknessProperty::OnMeasureImage(int) const
{
    return kSampleSize;
}

void vnLineThicknessProperty::OnCustomPaint(wxDC& dc, const wxRect& rect, wxPGPaintData& paint)
{
    int value = 0;
    if (!SampleValue(*this, paint, value)) {
        paint.m_drawnWidth = 0;
        return;
    }
    FillFace(dc, rect);
    // The thickness is the pen width itself, and the line is moved down by half of it: with the
    // middle at 17, width 1 stays at 17 and width 4 goes to 19.
    DrawSampleLine(dc, rect, value, wxPENSTYLE_SOLID, (2 * rect.y + rect.height - 1) / 2 + value / 2);
}

wxSize vnPointSizeProperty::OnMeasureImage(int) const
{
    return kPointSampleSize;
}

void vnPointSizeProperty::OnCustomPaint(wxDC& dc, const wxRect& rect, wxPGPaintData& paint)
{
    int value = 0;
    if (!SampleValue(*this, paint, value)) {
        paint.m_drawnWidth = 0;
        return;
    }
    FillFace(dc, rect);
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxBLACK_BRUSH);
    // The value is the radius. In a 17 by 17 sample at (0, 0) the centre is (8, 8), so the largest
    // value, 6, draws a circle 12 across from (2, 2), which still fits.
    dc.DrawEllipse((2 * rect.x + rect.width - 1) / 2 - value, (2 * rect.y + rect.height - 1) / 2 - value,
                   2 * value, 2 * value);
    dc.SetPen(wxNullPen);
    dc.SetBrush(wxNullBrush);
}
