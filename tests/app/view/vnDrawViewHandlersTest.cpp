#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/menu.h>

#include "doc/items/vnLabel.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnPicture.h"
#include "parse/AlgebraParser.h"
#include "view/ExportPrompts.h"
#include "view/ViewTestFixture.h"
#include "view/modes/SelectMode.h"

// The toolkit environment is registered by vnDrawViewInteractionTest.cpp.

namespace {

// Keeps the messages ("caption: text") instead of showing them.
using MessagePrompts = ExportPrompts;

// Every item the document holds, by kind.
struct Census
{
    std::vector<std::shared_ptr<vnPoint>> points;
    int segments = 0, labels = 0, selected = 0, selectedLabels = 0, selectedPoints = 0;
};

class DrawViewHandlersTest : public ViewTestFixture
{
protected:
    void SetUp() override
    {
        ViewTestFixture::SetUp();
        view->SetMode(std::make_shared<vnDrawView::SelectMode>(view));
        auto* prompts = new MessagePrompts;
        m_prompts = prompts;
        m_previous = vnPrompts::Set(std::unique_ptr<vnPrompts>(prompts));
    }
    void TearDown() override
    {
        vnPrompts::Set(std::move(m_previous));
        ViewTestFixture::TearDown();
    }

    // A triangle made as the drawing tools make it: labelled points and
    // their segments.
    void Triangle()
    {
        const vnItemRef a = doc->AddPoint(s_point(SCReal(0), SCReal(0)), SCReal(0));
        const vnItemRef b = doc->AddPoint(s_point(SCReal(3), SCReal(0)), SCReal(0));
        const vnItemRef c = doc->AddPoint(s_point(SCReal(1), SCReal(2)), SCReal(0));
        doc->AddLineSegment(a, b);
        doc->AddLineSegment(b, c);
        doc->AddLineSegment(c, a);
        Paint();
    }
    Census Count()
    {
        class Counter : public vnItemVisitor
        {
        public:
            void VisitItem(vnItem& item, const vnItemRef& self) override
            {
                if (dynamic_cast<vnLineAxis*>(&item))
                    return;
                census.selected += item.IsSelected();
                if (auto point = std::dynamic_pointer_cast<vnPoint>(self.lock())) {
                    census.points.push_back(point);
                    census.selectedPoints += item.IsSelected();
                } else if (dynamic_cast<vnLabel*>(&item)) {
                    ++census.labels;
                    census.selectedLabels += item.IsSelected();
                } else if (dynamic_cast<vnLineSegment*>(&item)) {
                    ++census.segments;
                }
            }
            Census census;
        } counter;
        doc->VisitItems(counter, 1);
        return counter.census;
    }
    // Whether some point lies at the pixel, within a pixel.
    bool PointAtPixel(const wxPoint& at)
    {
        for (const auto& point : Count().points) {
            s_point p;
            point->GetPosition(p);
            const wxPoint pixel = Zoom().ToPixel(p);
            if (std::abs(pixel.x - at.x) <= 1 && std::abs(pixel.y - at.y) <= 1)
                return true;
        }
        return false;
    }
    void Key(int code, bool ctrl = false)
    {
        wxKeyEvent event(wxEVT_CHAR);
        event.m_keyCode = code;
        event.m_controlDown = ctrl;
        view->OnChar(event);
    }
    size_t HistorySize() { return doc->GetCommandProcessor()->GetCommands().GetCount(); }
    static wxString ClipboardText()
    {
        wxTextDataObject text;
        if (!wxTheClipboard->Open())
            return wxString();
        const bool got = wxTheClipboard->IsSupported(wxDF_UNICODETEXT) && wxTheClipboard->GetData(text);
        wxTheClipboard->Close();
        return got ? text.GetText() : wxString();
    }
    static bool ClipboardHasXml()
    {
        if (!wxTheClipboard->Open())
            return false;
        const bool has = wxTheClipboard->IsSupported(wxDataFormat("XML"));
        wxTheClipboard->Close();
        return has;
    }
    static void PutXml(const std::string& bytes)
    {
        ASSERT_TRUE(wxTheClipboard->Open());
        auto* data = new wxCustomDataObject(wxDataFormat("XML"));
        data->SetData(bytes.size(), bytes.data());
        wxTheClipboard->SetData(data);
        wxTheClipboard->Close();
    }

    MessagePrompts* m_prompts = nullptr;

private:
    std::unique_ptr<vnPrompts> m_previous;
};

TEST_F(DrawViewHandlersTest, EachPasteOfTheSameCopyLandsTwentyPixelsFurtherRightAndUp)
{
    Triangle();
    const wxPoint a = Pixel(0, 0), b = Pixel(3, 0);
    doc->SelectAll();
    Command("wxID_COPY");
    ASSERT_TRUE(ClipboardHasXml());

    wxCommandEvent paste(wxEVT_MENU, wxID_PASTE);
    view->ProcessEvent(paste);
    Census census = Count();
    ASSERT_EQ(census.points.size(), 6u);
    EXPECT_EQ(census.segments, 6);
    EXPECT_TRUE(PointAtPixel(a + wxPoint(20, -20)));
    EXPECT_TRUE(PointAtPixel(b + wxPoint(20, -20)));
    // The pasted segments are selected; their points and labels are not.
    EXPECT_EQ(census.selected, 3);
    EXPECT_EQ(census.selectedPoints, 0);
    EXPECT_EQ(census.selectedLabels, 0);

    view->ProcessEvent(paste);
    EXPECT_EQ(Count().points.size(), 9u);
    EXPECT_TRUE(PointAtPixel(a + wxPoint(40, -40)));
}

TEST_F(DrawViewHandlersTest, CutGoesInOneUndoStepAndPastingIntoAnEmptyFigureKeepsThePlaces)
{
    Triangle();
    StartHistory();
    const size_t before = HistorySize();
    const wxPoint c = Pixel(1, 2);
    doc->SelectAll();
    Command("wxID_CUT");
    EXPECT_TRUE(Count().points.empty());
    EXPECT_EQ(HistorySize(), before + 1);
    EXPECT_EQ(doc->GetCommandProcessor()->GetUndoMenuLabel().BeforeFirst('\t'), "&Undo Cut");

    // Nothing is left to cover: the copy comes back where it was.
    wxCommandEvent paste(wxEVT_MENU, wxID_PASTE);
    view->ProcessEvent(paste);
    EXPECT_EQ(Count().points.size(), 3u);
    EXPECT_TRUE(PointAtPixel(c));
    EXPECT_EQ(HistorySize(), before + 2);

    doc->GetCommandProcessor()->Undo();
    doc->GetCommandProcessor()->Undo();
    EXPECT_EQ(Count().points.size(), 3u);
    EXPECT_EQ(Count().segments, 3);
}

TEST_F(DrawViewHandlersTest, CopyWithNothingSelectedTakesTheWholeFigureAndLeavesNoTrace)
{
    Triangle();
    StartHistory();
    doc->ClearSelection();
    doc->Modify(false);
    const size_t before = HistorySize();
    Command("wxID_COPY");
    EXPECT_EQ(doc->GetSelectionCount(), 0);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(HistorySize(), before);
    // The whole figure is on the clipboard: pasting it doubles the figure.
    Command("wxID_PASTE");
    EXPECT_EQ(Count().points.size(), 6u);
    EXPECT_EQ(Count().segments, 6);
}

TEST_F(DrawViewHandlersTest, OneSelectedResultIsCopiedAsMathMLAndInEachSyntax)
{
    const vnItemRef p = doc->AddPoint(s_point(SCReal(0), SCReal(0)), SCReal(0));
    const vnItemRef q = doc->AddPoint(s_point(SCReal(3), SCReal(4)), SCReal(0));
    const vnItemRef distance = doc->AddDistanceMeasure(p, q, 1);
    ASSERT_FALSE(distance.expired());
    doc->UpdateItemSymbolicResult(distance, true);
    ASSERT_GT(distance.lock()->GetSymbolicValueCount(), 0);
    doc->SelectItems({distance}, true, true);
    doc->SelectionChanged();

    Command("wxID_COPY");
    EXPECT_TRUE(ClipboardHasXml());
    EXPECT_TRUE(ClipboardText().StartsWith("<math><semantics>")) << ClipboardText();

    const struct
    {
        const char* command;
        const char* starts;
    } cases[] = {
        {"COPY_CONTENT_MATHML", "<math>"}, {"COPY_PRESENTATION_MATHML", "<math>"},
        {"COPY_MATHEMATICA_INPUT", ""},    {"COPY_MAPLE_INPUT", ""},
        {"COPY_DERIVE_INPUT", ""},         {"COPY_MUPAD_INPUT", ""},
        {"COPY_MAXIMA_INPUT", ""},         {"COPY_NSPIRE_INPUT", ""},
    };
    for (const auto& c : cases) {
        Command(c.command);
        const wxString text = ClipboardText();
        EXPECT_FALSE(text.empty()) << c.command;
        EXPECT_TRUE(text.StartsWith(c.starts)) << c.command << ": " << text;
    }
    EXPECT_FALSE(ClipboardHasXml());
    // The program's own syntax reads back as the value.
    Command("COPY_STRING_INPUT");
    const SymExpression parsed = AlgebraParser(1).Parse(ClipboardText().ToStdWstring(), true);
    ASSERT_FALSE(parsed.IsEmpty()) << ClipboardText();
    EXPECT_NEAR(parsed.ToScalar().GetValue().x, 5.0, 1e-9) << ClipboardText();

    // Two selected items: no result text.
    doc->SelectItems({p, q}, true, true);
    doc->SelectionChanged();
    Command("wxID_COPY");
    EXPECT_TRUE(ClipboardText().empty());
}

TEST_F(DrawViewHandlersTest, ClipboardXmlThatDoesNotReadPastesNothingAndChangesNothing)
{
    Triangle();
    StartHistory();
    const size_t before = HistorySize();
    const struct
    {
        const char* what;
        std::string bytes;
        bool message;
    } cases[] = {
        {"malformed", "<vn><document><point id=\"1\" x=", true},
        {"not XML", std::string(4096, '\x7f'), true},
        {"unknown elements", "<vn><document><teapot spout=\"1\"/></document></vn>", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_prompts->messages.clear();
        PutXml(c.bytes);
        Command("wxID_PASTE");
        EXPECT_EQ(Count().points.size(), 3u);
        EXPECT_EQ(Count().segments, 3);
        EXPECT_EQ(HistorySize(), before);
        EXPECT_EQ(m_prompts->messages.size(), c.message ? 1u : 0u);
    }
}

// A mode that claims every character it is given.
class KeyEatingMode : public KindMode
{
public:
    KeyEatingMode() : KindMode(kKind) {}
    static constexpr int kKind = 77;
    void OnChar(wxKeyEvent& event) override { event.Skip(false); }
};

TEST_F(DrawViewHandlersTest, AnSvgPictureAloneOnTheClipboardIsPastedAsAPictureOnWhite)
{
    const auto pictures = [&] { return ItemsOf<vnPicture>(); };
    const auto paste = [&](const std::string& svg) {
        ASSERT_TRUE(wxTheClipboard->Open());
        auto* data = new wxCustomDataObject(wxDataFormat("image/svg+xml"));
        data->SetData(svg.size(), svg.data());
        wxTheClipboard->SetData(data);
        wxTheClipboard->Close();
        wxCommandEvent event(wxEVT_MENU, wxID_PASTE);
        view->ProcessEvent(event);
    };
    StartHistory();
    const size_t before = HistorySize();
    // A blue square on a transparent page of 40 by 20 pixels.
    paste("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4cm\" height=\"2cm\" viewBox=\"0 0 40 20\">"
          "<rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" fill=\"#0000ff\"/></svg>");
    ASSERT_EQ(pictures().size(), 1u);
    const std::shared_ptr<wxImage> image = pictures().front()->GetImage();
    ASSERT_TRUE(image && image->IsOk());
    EXPECT_EQ(image->GetSize(), wxSize(40, 20));
    EXPECT_EQ(wxColour(image->GetRed(4, 4), image->GetGreen(4, 4), image->GetBlue(4, 4)), *wxBLUE);
    EXPECT_EQ(wxColour(image->GetRed(30, 15), image->GetGreen(30, 15), image->GetBlue(30, 15)), *wxWHITE);
    EXPECT_EQ(HistorySize(), before + 1);
    // Text that is no picture, or declares no size, pastes nothing.
    paste("<html><body>no picture</body></html>");
    paste("<svg><rect width=\"5\" height=\"5\"/></svg>");
    EXPECT_EQ(pictures().size(), 1u);
    EXPECT_EQ(HistorySize(), before + 1);
}

TEST_F(DrawViewHandlersTest, BackspaceAndDeleteRemoveTheSelectionCtrlBackspaceHidesIt)
{
    const struct
    {
        int code;
        bool ctrl;
        bool modeTakesKeys;
        int pointsLeft;
        int hidden;
    } cases[] = {
        {WXK_BACK, false, false, 2, 0}, {WXK_DELETE, false, false, 2, 0}, {WXK_BACK, true, false, 3, 1},
        {WXK_BACK, false, true, 3, 0},  {WXK_DELETE, false, true, 3, 0},  {'x', false, false, 3, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << (c.ctrl ? " with Ctrl" : "")
                                        << (c.modeTakesKeys ? ", mode takes keys" : ""));
        doc->ClearContents();
        doc->AddPoint(s_point(SCReal(0), SCReal(0)), SCReal(0));
        doc->AddPoint(s_point(SCReal(1), SCReal(0)), SCReal(0));
        const vnItemRef last = doc->AddPoint(s_point(SCReal(2), SCReal(0)), SCReal(0));
        doc->SelectItems({last}, true, true);
        doc->SelectionChanged();
        view->SetMode(std::make_shared<vnDrawView::SelectMode>(view));
        if (c.modeTakesKeys)
            view->PushMode(std::make_shared<KeyEatingMode>());
        const int hiddenBefore = doc->CountHiddenItems();
        Key(c.code, c.ctrl);
        EXPECT_EQ(static_cast<int>(Count().points.size()), c.pointsLeft);
        EXPECT_EQ(doc->CountHiddenItems() > hiddenBefore, c.hidden > 0);
    }
}

TEST_F(DrawViewHandlersTest, SelectAllFromTheMenuSelectsEveryItem)
{
    Triangle();
    ASSERT_TRUE(LoadMenus());
    std::unique_ptr<wxMenuBar> bar(wxXmlResource::Get()->LoadMenuBar("MAIN_MENUBAR"));
    ASSERT_TRUE(bar);
    // The Edit menu's items are the view's own commands.
    for (const char* name : {"EDIT_SELECT_ALL", "EDIT_CLEAR_SELECTION", "EDIT_DELETE", "EDIT_SETTINGS",
                             "COPY_STRING_INPUT", "SEND_TO_MATHEMATICA", "wxID_PREVIEW"}) {
        EXPECT_TRUE(bar->FindItem(XRCID(name))) << name;
        EXPECT_TRUE(vnDrawView::HasCommandHandler(XRCID(name))) << name;
    }
    wxMenuItem* selectAll = bar->FindItem(XRCID("EDIT_SELECT_ALL"));
    ASSERT_TRUE(selectAll);
    EXPECT_EQ(selectAll->GetItemLabel().AfterFirst('\t'), "Ctrl+A");
    wxCommandEvent event(wxEVT_MENU, selectAll->GetId());
    view->ProcessEvent(event);
    const Census census = Count();
    EXPECT_EQ(census.selected, static_cast<int>(census.points.size()) + census.segments + census.labels);
}

TEST(DrawViewMathematica, TheCellTextEscapesBackslashesAndQuotes)
{
    const struct
    {
        const wchar_t* input;
        const char* cell;
    } cases[] = {
        {L"Sqrt[2]", "Cell[\"Sqrt[2]\", \"Input\", ShowSpecialCharacters->True]"},
        {L"a\\[Pi]\"b", "Cell[\"a\\\\[Pi]\\\"b\", \"Input\", ShowSpecialCharacters->True]"},
        {L"", "Cell[\"\", \"Input\", ShowSpecialCharacters->True]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vnDrawView::MathematicaCellText(c.input), c.cell);
}

} // namespace
