/*
 * Checks property grid rows by appending them to a real wxPropertyGrid and reading back their
 * labels, painted samples and values. The fixture puts a recording set of prompts in place before
 * each test and restores the earlier set afterwards, so no message or dialog waits for a user.
 * Composite rows are changed through one child with the grid's ChangePropertyValue, and the
 * parent's value is then read to see that the other parts held still. Number checking is driven
 * without the grid, through a validator attached to a text control.
 */
#include <gtest/gtest.h>

#include <wx/dcmemory.h>
#include <wx/fontdlg.h>
#include <wx/frame.h>
#include <wx/propgrid/propgrid.h>
#include <wx/textctrl.h>

#include "dialogs/vnPropertyClasses.h"
#include "wxext/vnPrompts.h"

namespace {

class CountingPrompts : public vnPrompts
{
public:
    int Message(const wxString& text, const wxString& caption, long, wxWindow*) override
    {
        // Text and caption are joined with a bar so that one string comparison checks both.
        messages.push_back(text + "|" + caption);
        return wxOK;
    }
    int ShowDialog(wxDialog& dialog) override
    {
        // The font data is changed whatever the answer will be. A cancelled dialog therefore still
        // holds 30 points and blue, and a row that ignored the answer would pick them up.
        if (auto* fonts = dynamic_cast<wxFontDialog*>(&dialog)) {
            wxFontData& data = fonts->GetFontData();
            data.SetChosenFont(wxFontInfo(30).Family(wxFONTFAMILY_ROMAN));
            data.SetColour(*wxBLUE);
        }
        return answer;
    }
    std::vector<wxString> messages;
    // Cancel is the default, so a test has to set wxID_OK before a dialog's choice can be taken.
    int answer = wxID_CANCEL;
};

// The font row's dialog, which the row's button opens.
class OpenableFontRow : public vnFontDataProperty
{
public:
    using vnFontDataProperty::DisplayEditorDialog;
    using vnFontDataProperty::vnFontDataProperty;
};

class PropertyRows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "rows");
        grid = new wxPropertyGrid(frame, wxID_ANY, wxDefaultPosition, wxSize(400, 300));
        prompts = new CountingPrompts;
        // The prompts are handed over here while the plain pointer stays behind for the tests to
        // read messages and set the answer. It must not be used once TearDown has put the earlier
        // prompts back.
        kept = vnPrompts::Set(std::unique_ptr<vnPrompts>(prompts));
    }
    void TearDown() override
    {
        vnPrompts::Set(std::move(kept));
        // The grid and its rows are children of the frame and go with it, so nothing else deletes
        // them.
        frame->Destroy();
    }

    wxPGProperty* Child(const wxString& parent, unsigned index)
    {
        return grid->GetPropertyByName(parent)->Item(index);
    }

    wxFrame* frame = nullptr;
    wxPropertyGrid* grid = nullptr;
    CountingPrompts* prompts = nullptr;
    std::unique_ptr<vnPrompts> kept;
};

wxStyleAndColor StyleOf(wxPropertyGrid& grid, const wxString& name)
{
    // The row's variant is unpacked with the type's own shift operator, which lets a test compare
    // colour, style and width in one step.
    wxStyleAndColor style;
    style << grid.GetPropertyValue(name);
    return style;
}

TEST_F(PropertyRows, ChoiceRowsShowTheirLabels)
{
    // The last argument is the stored value, not the index of an entry: 106 has to be found among
    // the entries to show "None", and 104 to show "Dot dash".
    grid->Append(new vnFillStyleProperty("Fill", "fill", 106));
    grid->Append(new vnLineStyleProperty("Line", "line", 104));
    grid->Append(new vnPointSizeProperty("Point", "point", 6));
    EXPECT_EQ(grid->GetPropertyValueAsString("fill"), "None");
    EXPECT_EQ(grid->GetPropertyValueAsString("line"), "Dot dash");
    EXPECT_EQ(grid->GetPropertyValueAsString("point"), "6");
    EXPECT_EQ(grid->GetPropertyByName("fill")->OnMeasureImage(), wxSize(48, 16));
    EXPECT_EQ(grid->GetPropertyByName("point")->OnMeasureImage(), wxSize(17, 17));
}

// The open choice editor paints the row's own value with no entry named: it
// shows the chosen entry's sample and reserves its width for the label that
// follows, rather than an empty sample with the label drawn over it.
TEST_F(PropertyRows, TheRowsOwnValuePaintsTheChosenEntrysSample)
{
    // Each starting value (4, 100 and 100) has an entry in its row, so each row has a sample to
    // paint.
    wxPGProperty* rows[] = {grid->Append(new vnLineThicknessProperty("Thick", "thick", 4)),
                            grid->Append(new vnLineStyleProperty("Line", "line", 100)),
                            grid->Append(new vnFillStyleProperty("Fill", "fill", 100))};
    for (wxPGProperty* row : rows) {
        // The editor paints the sample in front of the value only for rows so marked.
        EXPECT_TRUE(row->HasFlag(wxPG_PROP_CUSTOMIMAGE)) << row->GetName();
        wxBitmap bitmap(48, 16);
        wxMemoryDC dc(bitmap);
        // The white ground matters for the count below: any dark pixel found later must come from
        // the row's painting.
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        wxPGPaintData paint;
        paint.m_parent = grid;
        // An index of -1 names no entry, so the row has to find the entry from its own value.
        paint.m_choiceItem = -1;
        paint.m_drawnWidth = 48;
        row->OnCustomPaint(dc, wxRect(0, 0, 48, 16), paint);
        // The bitmap is taken out of the context before it is converted, because a bitmap still
        // selected into a context may not be readable.
        dc.SelectObject(wxNullBitmap);
        EXPECT_EQ(paint.m_drawnWidth, 48) << row->GetName();
        const wxImage image = bitmap.ConvertToImage();
        // Counts pixels whose three channels are all below 64 rather than exactly 0, so slightly
        // softened line edges still count as black.
        int black = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 48; ++x)
                black += image.GetRed(x, y) < 64 && image.GetGreen(x, y) < 64 && image.GetBlue(x, y) < 64;
        EXPECT_GT(black, 0) << row->GetName();
    }
    // A value in no entry still paints nothing.
    wxPGProperty* none = grid->Append(new vnLineThicknessProperty("None", "none", 9));
    wxBitmap bitmap(48, 16);
    wxMemoryDC dc(bitmap);
    wxPGPaintData paint;
    // The width goes in as 48 and has to come back as 0, so the painting call itself must reset
    // it. No entry holds the value 9, and the pixels are not looked at here.
    paint.m_choiceItem = -1;
    paint.m_drawnWidth = 48;
    none->OnCustomPaint(dc, wxRect(0, 0, 48, 16), paint);
    EXPECT_EQ(paint.m_drawnWidth, 0);
}

TEST_F(PropertyRows, ALineStyleChildChangesOnlyItsPart)
{
    grid->Append(new vnGraphStyleProperty("Curve", "curve", wxStyleAndColor(*wxGREEN, 102, 3)));
    // The children stand in the order colour, style, width, so index 2 shows the 3 given to the
    // constructor.
    EXPECT_EQ(Child("curve", 2)->GetValueAsString(), "3");

    wxVariant red;
    red << *wxRED;
    // The change goes through the grid, which passes a child's new value up to the parent. The
    // parent then has to rebuild its value from the new colour and the old 102 and 3.
    grid->ChangePropertyValue(Child("curve", 0), red);
    EXPECT_EQ(StyleOf(*grid, "curve"), wxStyleAndColor(*wxRED, 102, 3));
    // The style child takes the style value itself, here 101, as a long and not as an entry index.
    grid->ChangePropertyValue(Child("curve", 1), 101L);
    EXPECT_EQ(StyleOf(*grid, "curve"), wxStyleAndColor(*wxRED, 101, 3));
}

TEST_F(PropertyRows, AFontRowsColourChildChangesOnlyTheColour)
{
    wxFontData data;
    data.SetInitialFont(wxFontInfo(12).Family(wxFONTFAMILY_SWISS));
    auto* row = new OpenableFontRow("Font", "font", data);
    grid->Append(row);
    wxFontData before;
    // The extraction reports false when the variant holds another type, so a wrong value stops the
    // test before its fields are read.
    ASSERT_TRUE(grid->GetPropertyValue("font") >> before);
    EXPECT_EQ(before.GetColour(), *wxBLACK); // an unset colour is black

    wxVariant red;
    red << *wxRED;
    // Child 6 is the row's colour. The point size is checked afterwards to show that the font was
    // not rebuilt or lost on the way.
    grid->ChangePropertyValue(row->Item(6), red);
    wxFontData after;
    ASSERT_TRUE(grid->GetPropertyValue("font") >> after);
    EXPECT_EQ(after.GetColour(), *wxRED);
    EXPECT_EQ(after.GetChosenFont().GetPointSize(), 12);

    // The font dialog cancelled leaves the row as it was; OK takes its choice.
    wxVariant value = grid->GetPropertyValue("font");
    EXPECT_FALSE(row->DisplayEditorDialog(grid, value));
    ASSERT_TRUE(grid->GetPropertyValue("font") >> after);
    EXPECT_EQ(after.GetChosenFont().GetPointSize(), 12);
    // From here the same dialog data, 30 points and blue, is accepted. The result comes back in
    // the variant passed in, so it is read from there and not from the grid.
    prompts->answer = wxID_OK;
    EXPECT_TRUE(row->DisplayEditorDialog(grid, value));
    ASSERT_TRUE(value >> after);
    EXPECT_EQ(after.GetChosenFont().GetPointSize(), 30);
    EXPECT_EQ(after.GetColour(), *wxBLUE);
}

TEST_F(PropertyRows, IntegerRowsTakeNumbersWithinTheirBounds)
{
    auto* text = new wxTextCtrl(frame, wxID_ANY);
    // The upper bound comes first in this constructor. The control keeps its own copy of the
    // validator, which is why the test fetches it back instead of keeping the one made here.
    text->SetValidator(wxIntPropertyValidator(10, 0));
    auto* validator = static_cast<wxIntPropertyValidator*>(text->GetValidator());
    EXPECT_EQ(validator->GetMin(), 0);
    EXPECT_EQ(validator->GetMax(), 10);
    // Fractions are cut toward zero before the bounds are checked: 7.9 becomes 7, and -0.5 becomes
    // 0 and so passes a lower bound of 0. The last two entries are well-formed numbers too large
    // for a 32-bit int.
    const struct
    {
        const char* text;
        const char* kept; // empty: refused
    } cases[] = {
        {"0", "0"},  {"10", "10"}, {"7.9", "7"}, {"-0.5", "0"}, {"11", ""},   {"-1", ""},
        {"abc", ""}, {"-", ""},    {".", ""},    {"e", ""},     {"1e10", ""}, {"-3e9", ""},
    };
    for (const auto& c : cases) {
        // ChangeValue sends no text event, so the validator runs just once per case, in the call
        // below.
        text->ChangeValue(c.text);
        const size_t before = prompts->messages.size();
        const bool accepted = validator->Validate(frame);
        // An empty expected text starts with the terminating zero, so this compares acceptance
        // with whether the case names a kept value. Each refusal must add exactly one message.
        EXPECT_EQ(accepted, *c.kept != 0) << c.text;
        if (accepted)
            EXPECT_EQ(text->GetValue(), c.kept) << c.text;
        else
            EXPECT_EQ(prompts->messages.size(), before + 1) << c.text;
    }
    // The last case is -3e9, so this is the wording for a number outside the bounds.
    EXPECT_EQ(prompts->messages.back(), "Value out of range|Validation conflict");
}

} // namespace
