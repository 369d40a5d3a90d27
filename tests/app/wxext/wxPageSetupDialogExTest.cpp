/*
 * Checks the page-setup data, its conversion to and from a record in thousandths of an inch, and
 * the dialog that edits it. The conversion tests work on plain values and pin down where fractions
 * are dropped. The dialog tests run under a fixture that stores millimetres as the unit and
 * replaces the user prompts with a scripted answer, so no window needs a user. Both replacements
 * are global and are undone after each test.
 */
#include "wxext/wxPageSetupDialogEx.h"

#include "support/WxTestEnvironment.h"
#include "wxext/vnPrompts.h"
#include "wxext/wxConfigEx.h"

#include <memory>
#include <optional>

#include <wx/defs.h>

namespace {

// A stored 0 decides alone, even under the US locale. A missing value, 1 or -3 leaves the choice
// to the locale, so 1 gives false with the metric locale and true with the US one.
TEST(UseImperialUnits, StoredZeroMeansMillimetresOtherValuesDeferToTheLocale)
{
    constexpr int kMetric = 1;
    constexpr int kUs = 2;
    struct Case
    {
        std::optional<long> stored;
        int locale;
        bool imperial;
    } const cases[] = {
        {0L, kUs, false},          {1L, kMetric, false},           {1L, kUs, true},
        {std::nullopt, kUs, true}, {std::nullopt, kMetric, false}, {-3L, kUs, true},
    };
    // In the failure message 99 stands for a case with no stored value.
    for (const Case& c : cases)
        EXPECT_EQ(UseImperialUnits(c.stored, c.locale), c.imperial)
            << (c.stored ? *c.stored : 99) << " " << c.locale;
}

// Paper is converted from whole millimetres: 210 / 25.4 * 1000 is 8267.7 and becomes 8267, and 297
// gives 11692. Margins come from the inch fields instead, so 0.7505 gives 750.5 and is stored as
// 750.
TEST(PageSetupInches, ToNativeTruncatesPaperAndUsesTheExactInchMargins)
{
    wxPageSetupDialogDataEx data;
    data.SetPaperSize(wxSize(210, 297));
    data.m_marginInch[0] = 1.0;
    data.m_marginInch[3] = 0.7505;
    data.m_minMarginInch[1] = 0.25;
    data.EnableMargins(false);
    data.EnableHelp(true);

    const PageSetupInches record = ConvertToNative(data);
    EXPECT_EQ(record.paperSize, wxSize(8267, 11692));
    EXPECT_EQ(record.margin[0], 1000);
    EXPECT_EQ(record.margin[3], 750);
    EXPECT_EQ(record.minMargin[1], 250);
    const unsigned always =
        PageSetupInches::kMinMargins | PageSetupInches::kMargins | PageSetupInches::kThousandthsOfInches;
    EXPECT_EQ(record.flags, always | PageSetupInches::kDisableMargins | PageSetupInches::kShowHelp);
}

// Millimetres lose their fraction: 1000 is 25.4 mm and becomes 25, 500 becomes 12 and 250 becomes
// 6. The inch fields keep the exact value. Paper of 8267 is 209.98 mm and becomes 209, so a trip
// to the record and back turns 210 into 209.
TEST(PageSetupInches, FromNativeKeepsWholeMillimetresAndExactInches)
{
    PageSetupInches record;
    record.paperSize = wxSize(8267, 11692);
    record.margin[0] = 1000;
    record.margin[2] = 500;
    record.minMargin[1] = 250;
    wxPageSetupDialogDataEx data;
    // Both settings start opposite to the expected result, which shows that the conversion
    // overwrites them.
    data.EnableMargins(false);
    data.SetDefaultInfo(true);

    ConvertFromNative(record, data);
    EXPECT_EQ(data.GetMarginTopLeft(), wxPoint(25, 0));
    EXPECT_EQ(data.GetMarginBottomRight(), wxPoint(12, 0));
    EXPECT_EQ(data.GetMinMarginTopLeft(), wxPoint(0, 6));
    EXPECT_DOUBLE_EQ(data.m_marginInch[0], 1.0);
    EXPECT_DOUBLE_EQ(data.m_marginInch[2], 0.5);
    EXPECT_DOUBLE_EQ(data.m_minMarginInch[1], 0.25);
    EXPECT_EQ(data.GetPaperSize(), wxSize(209, 296));
    EXPECT_TRUE(data.GetEnableMargins());
    EXPECT_FALSE(data.GetDefaultInfo());

    // Landscape: the record's paper arrives with width and height exchanged.
    wxPageSetupDialogDataEx landscape;
    // The orientation must be set before the conversion, which reads it to decide whether to
    // exchange the sides.
    landscape.GetPrintData().SetOrientation(wxLANDSCAPE);
    ConvertFromNative(record, landscape);
    EXPECT_EQ(landscape.GetPaperSize(), wxSize(296, 209));
}

// The printable size is the paper less the margins on both sides: 210 - 10 - 5 = 195 by 297 - 20 -
// 15 = 262. Landscape exchanges the paper's sides but leaves the margins where they are, giving
// 282 by 175.
TEST(PageSetupData, OrientedPaperAndPrintableRect)
{
    wxPageSetupDialogDataEx data;
    data.SetPaperSize(wxSize(210, 297));
    data.SetMarginTopLeft(wxPoint(10, 20));
    data.SetMarginBottomRight(wxPoint(5, 15));
    EXPECT_EQ(data.GetPrintableRectMM(), wxRect(10, 20, 195, 262));
    data.GetPrintData().SetOrientation(wxLANDSCAPE);
    EXPECT_EQ(data.GetPaperSizeMM(), wxSize(297, 210));
    EXPECT_EQ(data.GetPrintableRectMM(), wxRect(10, 20, 282, 175));

    // From plain toolkit data: the toolkit's part is kept, the inch values start at 0.
    wxPageSetupDialogDataEx inches;
    inches.m_marginInch[0] = 2.0;
    // The cast picks the construction from the toolkit's base type rather than a full copy. The
    // 2.0 set before must give way to 0.
    inches = wxPageSetupDialogDataEx(static_cast<const wxPageSetupDialogData&>(data));
    EXPECT_EQ(inches.GetMarginTopLeft(), wxPoint(10, 20));
    EXPECT_EQ(inches.m_marginInch[0], 0.0);
}

TEST(PageSetupData, PlainPaperIds)
{
    EXPECT_EQ(PlainPaperId(wxPAPER_A4SMALL), wxPAPER_A4);
    EXPECT_EQ(PlainPaperId(wxPAPER_A5_TRANSVERSE), wxPAPER_A5);
    EXPECT_EQ(PlainPaperId(wxPAPER_A3_TRANSVERSE), wxPAPER_A3);
    EXPECT_EQ(PlainPaperId(wxPAPER_LETTER), wxPAPER_LETTER);
}

// Answers the page-setup dialog with a given paper and margins, or cancels.
class ScriptedPageSetup : public vnPrompts
{
public:
    // Fills in millimetre margins and leaves the inch fields alone, so the dialog class has to
    // derive those itself. On cancel the data stay untouched.
    int PageSetup(wxPageSetupDialogData& data, wxWindow*) override
    {
        ++calls;
        if (!accept)
            return wxID_CANCEL;
        data.SetPaperSize(paper);
        data.SetMarginTopLeft(wxPoint(25, 10));
        return wxID_OK;
    }
    bool accept = true;
    wxPaperSize paper = wxPAPER_A4SMALL;
    int calls = 0;
};

// Millimetres by configuration, whatever the locale says.
class PageSetupInMillimetres : public ::testing::Test
{
protected:
    void SetUp() override
    {
        config = std::make_unique<wxConfigEx>("Corvane", "Tamberlo Software", folder / "user.conf");
        previousConfig = wxConfigEx::Set(config.get());
        config->Write("/Imperial", 0L);
        auto owned = std::make_unique<ScriptedPageSetup>();
        // Ownership moves to the global prompts on the next line, so this plain pointer is what
        // lets a test adjust the script. It is valid until TearDown.
        prompts = owned.get();
        previousPrompts = vnPrompts::Set(std::move(owned));
    }
    void TearDown() override
    {
        vnPrompts::Set(std::move(previousPrompts));
        // The global setting holds a plain pointer to the fixture's configuration, so it must be
        // replaced before the member is destroyed.
        wxConfigEx::Set(previousConfig);
    }

    // Declared before the configuration so that it is destroyed after it, as the configuration's
    // file lies in this folder.
    TempFolder folder;
    std::unique_ptr<wxConfigEx> config;
    wxConfigEx* previousConfig = nullptr;
    ScriptedPageSetup* prompts = nullptr;
    std::unique_ptr<vnPrompts> previousPrompts;
};

TEST_F(PageSetupInMillimetres, NewDataStartOnA4)
{
    EXPECT_FALSE(UseImperialUnits());
    const wxPageSetupDialogDataEx data;
    EXPECT_EQ(data.GetPrintData().GetPaperId(), wxPAPER_A4);
    EXPECT_EQ(data.GetPaperSize(), wxSize(210, 297));
}

// The script answers with the small A4 variant, which must come back as plain A4. The margins of
// 25 and 10 mm become about 0.984 and 0.394 inches.
TEST_F(PageSetupInMillimetres, AcceptedDialogMapsSmallPaperAndDerivesInches)
{
    wxPageSetupDialogDataEx start;
    wxPageSetupDialogEx dialog(nullptr, &start);
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
    const wxPageSetupDialogDataEx result = dialog.GetPageSetupData();
    EXPECT_EQ(result.GetPrintData().GetPaperId(), wxPAPER_A4);
    EXPECT_EQ(result.GetPaperSize(), wxSize(210, 297));
    EXPECT_EQ(result.GetMarginTopLeft(), wxPoint(25, 10));
    EXPECT_NEAR(result.m_marginInch[0], 25 / 25.4, 1e-12);
    EXPECT_NEAR(result.m_marginInch[1], 10 / 25.4, 1e-12);
}

TEST_F(PageSetupInMillimetres, CancelledDialogLeavesTheData)
{
    prompts->accept = false;
    wxPageSetupDialogDataEx start;
    start.SetPaperSize(wxPAPER_LETTER);
    // An inch value that does not come from the millimetre margins would reveal a recalculation
    // after cancelling.
    start.m_marginInch[0] = 1.0;
    wxPageSetupDialogEx dialog(nullptr, &start);
    EXPECT_EQ(dialog.ShowModal(), wxID_CANCEL);
    EXPECT_EQ(prompts->calls, 1);
    EXPECT_EQ(dialog.GetPageSetupData().GetPrintData().GetPaperId(), wxPAPER_LETTER);
    EXPECT_EQ(dialog.GetPageSetupData().m_marginInch[0], 1.0);
}

} // namespace
