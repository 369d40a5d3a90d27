// The display-properties grid's rows, its change handling and its dialog.

#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include "dialogs/vnDisplayPropertiesDialog.h"
#include "dialogs/vnDisplayPropertiesGrid.h"
#include "dialogs/vnEventData.h"
#include "dialogs/vnPropertyClasses.h"
#include "support/WxTestEnvironment.h"
#include "wxext/vnPrompts.h"

// Tests how the grid turns a display record into rows and writes changed rows back. A kind number
// and a property mask choose the rows; a test then changes values by row name and applies the grid
// to a record or reads the Output settings. The fixture gives every test a fresh grid in a frame
// that is not shown, and swaps the program's prompts for a counter so that no message box can
// block the run. The last test drives the same path through the real dialog.
static auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment<wxApp>);

namespace {

// Counts message boxes instead of showing them.
class CountingPrompts : public vnPrompts
{
public:
    // Counts up until a test sets it back, as the validator test does before each input.
    int messages = 0;
    wxString last;
    // Answers OK at once, so a refused value does not wait for a person.
    int Message(const wxString& message, const wxString&, long, wxWindow*) override
    {
        ++messages;
        last = message;
        return wxOK;
    }
};

class DisplayPropertiesGridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vnDisplayProperties::InitDefaults();
        frame = new wxFrame(nullptr, wxID_ANY, "grid");
        // Created in two steps; as a child of the frame the grid is deleted along with it, so the
        // fixture never deletes it.
        grid = new vnDisplayPropertiesGrid;
        grid->Create(frame, wxID_ANY, wxDefaultPosition, wxSize(400, 300));
        auto counting = std::make_unique<CountingPrompts>();
        // Kept as a plain pointer because the next line gives the object away; it is good until
        // TearDown puts the previous prompts back.
        prompts = counting.get();
        // Set returns the prompts that were in force, and the fixture holds them for TearDown.
        previous = vnPrompts::Set(std::move(counting));
    }
    void TearDown() override
    {
        vnPrompts::Set(std::move(previous));
        frame->Destroy();
    }

    // Labels of the category's direct children in grid order; rows nested deeper, such as the
    // parts of a font, are not listed. A category that does not exist gives an empty list.
    std::vector<wxString> Rows(int kind) const
    {
        std::vector<wxString> labels;
        if (const wxPGProperty* category = grid->GetPropertyByName(MakeKindKey(kind)))
            for (unsigned i = 0; i < category->GetChildCount(); ++i)
                labels.push_back(category->Item(i)->GetLabel());
        return labels;
    }
    // The ids are bit positions, not masks: each one sets its own bit.
    static vnPropertyMask Mask(std::initializer_list<vnDisplayPropertyId> ids)
    {
        vnPropertyMask mask;
        for (const auto id : ids)
            mask.set(id);
        return mask;
    }
    // Goes through ChangePropertyValue, which validates and sends the change event like an edit by
    // the user, where SetPropertyValue would skip both. A fatal failure leaves this helper, not
    // the calling test.
    void Change(const wxString& name, const wxVariant& value)
    {
        ASSERT_TRUE(grid->ChangePropertyValue(name, value));
    }
    // A colour has no wxVariant constructor and has to be streamed in.
    static wxVariant Colour(const wxColour& colour)
    {
        wxVariant v;
        v << colour;
        return v;
    }

    wxFrame* frame = nullptr;
    vnDisplayPropertiesGrid* grid = nullptr;
    CountingPrompts* prompts = nullptr;
    std::unique_ptr<vnPrompts> previous;
};

TEST_F(DisplayPropertiesGridTest, EachKindShowsItsRowsInOrder)
{
    // Whole lists are compared, so a missing, extra or misplaced row fails the case.
    const struct
    {
        int kind;
        std::vector<wxString> rows;
    } cases[] = {
        {0, {"Point Color", "Point Size"}},
        {1, {"Line Color", "Line Style", "Line Thickness", "Arrow Head", "Show arrow heads"}},
        {2,
         {"Line Color", "Line Style", "Line Thickness", "Fill Color", "Fill Style",
          "Fill Transparency (0% to 100%)"}},
        {4, {"Line Color", "Line Style", "Line Thickness", "Font", "Line Equation Style"}},
        {7, {"Line Color", "Line Style", "Line Thickness", "Transparency (0% to 100%)", "Touch-board mode"}},
        {11, {"Line Color", "Line Style", "Line Thickness", "Font", "Subdivisions", "Visible"}},
        {16, {"Angle Mode", "Intermediate Variable Complexity (2 to 100)", "Decimal Digits (0 to 8)"}},
        {21, {"Transparency (0% to 100%)", "Hide during drag"}},
        {22, {"Pinned", "Angle In Degrees (-359 to 359)", "Transparency (0% to 100%)"}},
        {31, {"Font", "Show Row Labels", "Horizontal Alignment", "Vertical Alignment"}},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(grid->AddCategoryForKind(vnDisplayProperties(), c.kind)) << c.kind;
        EXPECT_EQ(Rows(c.kind), c.rows) << c.kind;
    }
    // Plot boxes: the axes rows and ten curve rows.
    EXPECT_TRUE(grid->AddCategoryForKind(vnDisplayProperties(), 30));
    // Three axes rows and ten curve rows make 13, so the tenth curve sits at index 3 + 9 = 12.
    ASSERT_EQ(Rows(30).size(), 13u);
    EXPECT_EQ(Rows(30)[12], "Plot 10 Style");
    // The curve rows share one property, so a third part, the curve's number, tells them apart;
    // 4194304 is 2^22, the mask written in decimal.
    EXPECT_TRUE(grid->GetPropertyByName("30.4194304.10"));
    // Names carry the kind and the property's mask.
    EXPECT_TRUE(grid->GetPropertyByName("00.128"));
    // The kind is padded to two digits: 0 becomes "00".
    EXPECT_TRUE(grid->GetPropertyByName("00.256"));
    // Kinds without rows leave no category.
    const unsigned count = grid->GetRoot()->GetChildCount();
    // The unchanged count shows that a refused category is not left behind empty, whether the kind
    // has no rows here or the mask names a property without a row.
    EXPECT_FALSE(grid->AddCategoryForKind(vnDisplayProperties(), 17));
    EXPECT_FALSE(grid->AddCategory(vnDisplayProperties(), 1, Mask({kPermanentId})));
    EXPECT_EQ(grid->GetRoot()->GetChildCount(), count);
}

TEST_F(DisplayPropertiesGridTest, RowsFollowTheMaskAndTheItem)
{
    // Only the text colour still gives the font row, named for the font.
    EXPECT_TRUE(grid->AddCategory(vnDisplayProperties(), 6, Mask({kTextColourId, kHideSymbolId})));
    // The rows come out in the grid's own order and wording. The same hide property reads "Hide
    // Symbol" for kind 6 and "Hide Expression" for kind 5 below.
    EXPECT_EQ(Rows(6), (std::vector<wxString>{"Font", "Hide Symbol"}));
    EXPECT_TRUE(grid->GetPropertyByName(MakeRowName(6, kTextFontId)));
    EXPECT_TRUE(grid->AddCategory(vnDisplayProperties(), 5, Mask({kHideSymbolId})));
    EXPECT_EQ(Rows(5), (std::vector<wxString>{"Hide Expression"}));

    // Collects the values behind the choices, not their labels, since the values are what a record
    // stores.
    const auto ticChoices = [&](int kind) {
        std::vector<long> values;
        const wxPGChoices& choices = grid->GetPropertyByName(MakeRowName(kind, kTicCountId))->GetChoices();
        for (unsigned i = 0; i < choices.GetCount(); ++i)
            values.push_back(choices.GetValue(i));
        return values;
    };
    EXPECT_TRUE(grid->AddCategory(vnDisplayProperties(), 25, Mask({kTicCountId})));
    EXPECT_EQ(ticChoices(25), (std::vector<long>{1, 2, 3, 4, 5}));
    // Has to be set before the category is added: the choices of kind 3 then begin at 0, while
    // those of kind 25, added without it, begin at 1.
    grid->SetZeroTics(true);
    EXPECT_TRUE(grid->AddCategory(vnDisplayProperties(), 3, Mask({kTicCountId})));
    EXPECT_EQ(ticChoices(3), (std::vector<long>{0, 1, 2, 3, 4, 5}));

    // The three conic kinds share a caption: the last one gets it.
    EXPECT_TRUE(grid->AddCategories(vnDisplayProperties(), {26, 27, 28}));
    // Looked up by category name, which is the two-digit kind; of the three kinds passed, the name
    // of the last one survives.
    EXPECT_FALSE(grid->GetPropertyByName("26"));
    EXPECT_FALSE(grid->GetPropertyByName("27"));
    EXPECT_TRUE(grid->GetPropertyByName("28"));

    // An empty set of Output rows gives false and creates no category 17.
    EXPECT_FALSE(grid->BuildOutputPage(vnResultSettings(), 0));
    EXPECT_FALSE(grid->GetPropertyByName("17"));
}

TEST_F(DisplayPropertiesGridTest, OnlyChangedRowsOfTheirOwnKindAreWrittenBack)
{
    vnDisplayProperties record;
    // Two kinds sit in the grid at once, so that a change to a row of kind 2 can be shown not to
    // leak into kind 29.
    ASSERT_TRUE(grid->AddCategoryForKind(record, 2));
    ASSERT_TRUE(grid->AddCategoryForKind(record, 29));
    // Nothing changed: nothing written, nothing made present.
    EXPECT_FALSE(grid->ApplyToRecordForKind(record, 2));
    EXPECT_FALSE(record.HasAnyProperty());

    Change(MakeRowName(2, kLineColourId), Colour(*wxRED));
    const int width = record.GetLineWidth(2);
    // Picks a width that surely differs from the present one, then goes back: 2 would go to 5 and
    // back to 2, 5 to 4 and back to 5. Both steps are real changes.
    Change(MakeRowName(2, kLineWidthId), wxVariant(static_cast<long>(width == 5 ? 4 : 5)));
    Change(MakeRowName(2, kLineWidthId), wxVariant(static_cast<long>(width)));
    // The mark records that the row was edited, not that its value differs from the first one.
    EXPECT_TRUE(grid->IsModified(MakeRowName(2, kLineWidthId)));

    vnDisplayProperties circle;
    // Kind 2 has changed rows by now, yet applying kind 29 must find nothing and leave the record
    // empty.
    EXPECT_FALSE(grid->ApplyToRecordForKind(circle, 29));
    EXPECT_FALSE(circle.HasAnyProperty());

    EXPECT_TRUE(grid->ApplyToRecordForKind(record, 2));
    EXPECT_EQ(record.GetLineColour(2), *wxRED);
    // Set back to its first value, the width still counts and is written.
    EXPECT_TRUE(record.HasProperty(PropertyMask(kLineWidthId)));
    EXPECT_EQ(record.GetLineWidth(2), width);
    // A row that was shown but never touched must not become present in the record.
    EXPECT_FALSE(record.HasProperty(PropertyMask(kFillStyleId)));
}

TEST_F(DisplayPropertiesGridTest, OutputRowsFollowEachOtherAndOnlyChangedOnesAreTaken)
{
    vnResultSettings settings;
    // These starting values decide which rows are enabled: with tooBig off the diagram row can be
    // used, and with substitute on the intermediate variables row cannot.
    settings.tooBig = false;
    settings.diagram = true;
    settings.substitute = true;
    ASSERT_TRUE(grid->BuildOutputPage(settings, vnDisplayPropertiesGrid::kResultItemRows));
    const wxString onDiagram = MakeRowName(17, kShowOnDiagramId);
    const wxString tooBig = MakeRowName(17, kTooBigForDiagramId);
    // 17179869184 is 2^34, so the mask part of a name needs more than 32 bits.
    EXPECT_EQ(onDiagram, "17.17179869184");
    // The requested set of rows leaves these two out, so they must be absent and not merely
    // greyed.
    EXPECT_FALSE(grid->GetPropertyByName(MakeRowName(17, kMaximumSizeOnDiagramId)));
    EXPECT_FALSE(grid->GetPropertyByName(MakeRowName(17, kShowSystemVariablesId)));
    EXPECT_TRUE(grid->IsPropertyEnabled(onDiagram));
    EXPECT_TRUE(grid->GetPropertyValueAsBool(onDiagram));
    // Substitute on: the intermediate variables are not shown, so that row
    // is greyed.
    EXPECT_FALSE(grid->IsPropertyEnabled(MakeRowName(17, kShowIntermediateVariablesId)));

    Change(tooBig, wxVariant(true));
    // Ticking the too-big row both greys the diagram row and unticks it.
    EXPECT_FALSE(grid->IsPropertyEnabled(onDiagram));
    EXPECT_FALSE(grid->GetPropertyValueAsBool(onDiagram));

    // Starts as a copy of the settings, because GetOutputSettings overwrites just the fields whose
    // rows the user changed.
    vnResultSettings out = settings;
    EXPECT_TRUE(grid->GetOutputSettings(out));
    EXPECT_TRUE(out.tooBig);
    // The row now shows false, but the grid unticked it as a consequence of the other row, so the
    // stored true must survive.
    EXPECT_TRUE(out.diagram); // not changed by the user
    EXPECT_EQ(out.substitute, settings.substitute);
}

TEST_F(DisplayPropertiesGridTest, IntegerRowsRefuseTextOutsideTheirRangeOrNoNumber)
{
    auto* text = new wxTextCtrl(frame, wxID_ANY);
    // The upper bound comes first, then the lower one.
    wxIntPropertyValidator validator(10, 0);
    EXPECT_EQ(validator.GetMin(), 0);
    EXPECT_EQ(validator.GetMax(), 10);
    validator.SetWindow(text);
    // The number is cut to a whole one before the range is checked: 7.9 becomes 7, and -0.5
    // becomes 0 and is accepted although it was typed below the minimum. Accepted text is
    // rewritten as the whole number; refused text stays as typed.
    const struct
    {
        const char* typed;
        bool accepted;
        const char* after;
    } cases[] = {
        {"0", true, "0"},    {"10", true, "10"},      {"7.9", true, "7"},
        {"11", false, "11"}, {"-1", false, "-1"},     {"abc", false, "abc"},
        {"", false, ""},     {"1e30", false, "1e30"}, {"-0.5", true, "0"},
    };
    for (const auto& c : cases) {
        prompts->messages = 0;
        // ChangeValue sends no text event, so nothing but the Validate call acts on the input.
        text->ChangeValue(c.typed);
        EXPECT_EQ(validator.Validate(frame), c.accepted) << c.typed;
        EXPECT_EQ(text->GetValue(), c.after) << c.typed;
        // A refusal shows exactly one message, an accepted value none.
        EXPECT_EQ(prompts->messages, c.accepted ? 0 : 1) << c.typed;
    }
    EXPECT_EQ(prompts->last, "Value out of range");
    // The rows carry a copy with the bounds of their label.
    ASSERT_TRUE(grid->AddCategoryForKind(vnDisplayProperties(), 22));
    // GetValidator returns the base class, so the cast also proves that the row carries the
    // integer validator.
    auto* attached = dynamic_cast<wxIntPropertyValidator*>(
        grid->GetPropertyByName(MakeRowName(22, kAngleDegreesId))->GetValidator());
    ASSERT_TRUE(attached);
    EXPECT_EQ(attached->GetMin(), -359);
    EXPECT_EQ(attached->GetMax(), 359);
}

TEST_F(DisplayPropertiesGridTest, StyleAndFontRowsCarryTheirValues)
{
    const wxStyleAndColor plain;
    EXPECT_EQ(plain.colour, *wxBLACK);
    EXPECT_EQ(plain.style, 100);
    EXPECT_EQ(plain.width, 2);

    // Changing one child of a curve row keeps the other two.
    vnGraphStyleProperty curve("Plot 1 Style", "curve", wxStyleAndColor(*wxBLUE, 102, 3));
    wxVariant value;
    value << wxStyleAndColor(*wxBLUE, 102, 3);
    wxVariant width(static_cast<long>(5));
    wxStyleAndColor changed;
    // The children are numbered colour 0, style 1 and width 2. ChildChanged returns the new value
    // and leaves the one passed in alone: the colour change below still gives width 3, not 5.
    changed << curve.ChildChanged(value, 2, width);
    EXPECT_EQ(changed, wxStyleAndColor(*wxBLUE, 102, 5));
    wxVariant red = Colour(*wxRED);
    changed << curve.ChildChanged(value, 0, red);
    EXPECT_EQ(changed, wxStyleAndColor(*wxRED, 102, 3));

    // Choice rows: a value in the table shows its label; one in no table
    // selects nothing and paints no sample.
    auto* fill = new vnFillStyleProperty("Fill Style", "fill", 106);
    // The grid takes ownership of an appended property, which is why these are made with new and
    // not deleted here.
    grid->Append(fill);
    EXPECT_EQ(fill->GetValueAsString(), "None");
    auto* thickness = new vnLineThicknessProperty("Line Thickness", "thickness", 7);
    grid->Append(thickness);
    // Width 7 is not among the choices, hence no selection.
    EXPECT_EQ(thickness->GetChoiceSelection(), -1);
    EXPECT_EQ(thickness->OnMeasureImage(), wxSize(48, 16));
    wxBitmap bitmap(48, 16);
    wxMemoryDC dc(bitmap);
    wxPGPaintData paint;
    paint.m_parent = grid;
    // -1 asks for the row's own value to be painted rather than an item of the drop-down list.
    paint.m_choiceItem = -1;
    paint.m_drawnWidth = 48;
    thickness->OnCustomPaint(dc, wxRect(0, 0, 48, 16), paint);
    // The width went in as 48; coming back as 0, it says that no sample was drawn.
    EXPECT_EQ(paint.m_drawnWidth, 0);

    // A font row's colour child changes only the colour.
    wxFontData data;
    data.SetInitialFont(*wxNORMAL_FONT);
    data.SetColour(*wxGREEN);
    auto* font = new vnFontDataProperty("Font", "font", data);
    grid->Append(font);
    ASSERT_TRUE(VariantHolds(font->GetValue(), "wxFontData"));
    wxVariant current = font->GetValue();
    wxFontData after;
    // Child 6 is the colour. The extraction is asserted, since after would hold no result if the
    // variant were of another type.
    ASSERT_TRUE(font->ChildChanged(current, 6, red) >> after);
    EXPECT_EQ(after.GetColour(), *wxRED);
    EXPECT_EQ(after.GetChosenFont().GetPointSize(), wxNORMAL_FONT->GetPointSize());
}

TEST_F(DisplayPropertiesGridTest, TheDialogHandsBackTheChangedRecordAfterOK)
{
    vnDisplayProperties record;
    // The record starts with a width other than the 4 set below, so the final check can pass only
    // through the changed row.
    record.SetLineWidth(2);
    vnResultSettings settings;
    vnDisplayPropertiesDialog dialog(frame, record, 4, GetApplicablePropertiesMask(4), settings,
                                     vnDisplayPropertiesGrid::kResultItemRows, false);
    vnDisplayPropertiesGrid* rows = dialog.GetGrid();
    EXPECT_EQ(dialog.GetTitle(), "Display Properties");
    // The dialog's grid holds the category of the asked kind and the Output category side by side.
    EXPECT_TRUE(rows->GetPropertyByName("04"));
    EXPECT_TRUE(rows->GetPropertyByName("17"));

    // Through the real window: a row changed while the dialog runs, then OK.
    int answered = -1;
    const ExpectModalWindows shown;
    // Queued before ShowModal, and run by its loop.
    dialog.CallAfter([&] {
        // Checked inside the loop, when the window has its real size.
        EXPECT_GE(rows->GetSplitterPosition(), vnDisplayPropertiesDialog::kMinimumSplitter);
        rows->ChangePropertyValue(MakeRowName(4, kLineWidthId), wxVariant(static_cast<long>(4)));
        rows->ChangePropertyValue(MakeRowName(17, kShowNameId), wxVariant(false));
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        ok.SetEventObject(dialog.FindWindow(wxID_OK));
        // Sent to the OK button itself, so the dialog closes along the same path as after a click.
        dialog.FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(ok);
    });
    answered = dialog.ShowModal();
    EXPECT_EQ(answered, wxID_OK);
    // Read after the loop has ended but while the dialog object still exists.
    const vnDisplayProperties result = dialog.GetDisplayProperties();
    EXPECT_EQ(result.GetLineWidth(4), 4);
    // The result carries the edited width but not the colour, whose row was shown and left alone.
    EXPECT_FALSE(result.HasProperty(PropertyMask(kLineColourId)));
    const vnResultSettings out = dialog.GetResultSettings();
    EXPECT_FALSE(out.showName);
    // A setting whose row was not edited comes back with the value it went in with.
    EXPECT_EQ(out.assumptions, settings.assumptions);

    // Without Output rows the grid holds the kind's category alone.
    vnDisplayPropertiesDialog plain(frame, record, 1, GetApplicablePropertiesMask(1), settings, 0, false);
    EXPECT_FALSE(plain.GetGrid()->GetPropertyByName("17"));
    EXPECT_TRUE(plain.GetGrid()->GetPropertyByName("01"));
}

} // namespace
