/*
 * Checks the dialog that stores the open document as a figure in the local gallery database and,
 * if ticked, posts it to a gallery service. Typically a test makes a gallery from a category tree,
 * draws some points, queues a step for each expected dialog and an answer for each expected
 * question, and only then runs the save, since the queued steps act while the dialog is shown.
 * Results are read back by SQL, from the recorded messages and from a loopback server's requests.
 * The last, disabled test takes the same path to write the example figures to disk.
 */
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "doc/eval/vnValueRef.h"
#include "doc/xml/vnDocIO.h"
#include "export/vnDataObjectFactory.h"
#include "repository/dialogs/GalleryDialogFixture.h"
#include "repository/dialogs/vnLoadFigureFromDBDialog.h"
#include "repository/dialogs/vnResetLabelLocationVisitor.h"
#include "repository/dialogs/vnSaveFigureToDBDialog.h"
#include "repository/vnRepositoryObject.h"
#include "support/LoopbackHttpServer.h"
#include "wxext/Base64.h"
#include "wxext/Md5.h"
#include "wxext/wxHTTPEx.h"

namespace {

constexpr const char* kTree =
    R"({"categories": ["/Triangles/Right", "/Triangles/Isosceles", "/Angles", "/angles"]})";

// Filled by position as {name, header, footer, category, submit}, so the calls of Type depend on
// the order of the fields. Name, header and footer are UTF-8.
struct Entries
{
    std::string name;
    std::string header;
    std::string footer;
    // The category's entry as listed, blanks included; empty keeps the selection.
    std::string category;
    bool submit = false;
};

class SaveFigureToDBDialogTest : public GalleryDialogFixture
{
protected:
    void SetUp() override
    {
        GalleryDialogFixture::SetUp();
        // A sleep that does nothing keeps waits in the HTTP code from slowing the tests; TearDown
        // passes nullptr to take it out again.
        wxHTTPEx::SetSleepFunction([](unsigned) {});
    }
    void TearDown() override
    {
        wxHTTPEx::SetSleepFunction(nullptr);
        // The submission test writes the gallery host to this group; removing it keeps a loopback
        // port from reaching the next test. The base TearDown comes last, because the fixture's
        // config is still used here.
        config->DeleteGroup("/Repository");
        GalleryDialogFixture::TearDown();
    }

    // A step that types the entries into the dialog and presses Save.
    static GalleryDialogPrompts::Step Type(Entries entries)
    {
        // The step runs later, when the dialog is shown, so entries is captured by value; a
        // reference would outlive the argument.
        return [entries](wxDialog& dialog) {
            Field(dialog, "EXPORT_TITLE_TEXT")->SetValue(wxString::FromUTF8(entries.name));
            Field(dialog, "EXPORT_HEADER_TEXT")->SetValue(wxString::FromUTF8(entries.header));
            Field(dialog, "EXPORT_FOOTER_TEXT")->SetValue(wxString::FromUTF8(entries.footer));
            // The selection needs the whole list entry, indent included: Right is on the second
            // level, so it is given with six blanks.
            if (!entries.category.empty())
                Choice(dialog)->SetStringSelection(entries.category);
            if (entries.submit)
                dynamic_cast<wxCheckBox*>(dialog.FindWindow(XRCID("SUBMIT_TO_FIGURE_GALLERY")))
                    ->SetValue(true);
            return wxID_OK;
        };
    }
    static wxTextCtrl* Field(wxDialog& dialog, const char* name)
    {
        return dynamic_cast<wxTextCtrl*>(dialog.FindWindow(XRCID(name)));
    }
    static wxChoice* Choice(wxDialog& dialog)
    {
        return dynamic_cast<wxChoice*>(dialog.FindWindow(XRCID("EXPORT_CATEGORY")));
    }

    bool RunSave()
    {
        // Steps and answers have to be queued before this call, which uses them up. False comes
        // back when the user cancels; true does not mean that the figure was stored, as
        // AFailedReplacementKeepsTheOldFigure shows.
        vnSaveFigureToDBDialog dialog(view);
        return dialog.Run();
    }
    std::string CategoryId(const std::string& name)
    {
        // The name goes into the SQL text as it is, so it must not contain an apostrophe. Only the
        // last part of a path is a name: Right, not /Triangles/Right. Without a match the result
        // is empty.
        const auto rows = Rows("SELECT id FROM categories WHERE name = '" + name + "'");
        return rows.empty() ? std::string() : rows.front();
    }
    void Triangle()
    {
        AddPoint(0, 0);
        AddPoint(3, 0);
        AddPoint(1, 2);
    }
    int Points(vnDoc& d)
    {
        vnPointVisitor points;
        d.Accept(points, false);
        return static_cast<int>(points.points.size());
    }
};

} // namespace

// The saved row holds the pictures, the texts, the clipboard form that pastes
// back into an equal figure and the MD5 of that form's Base64 text; the
// user's clipboard and selection are as they were.
TEST_F(SaveFigureToDBDialogTest, SavesAUserFigureThatPastesBackIntoAnEqualFigure)
{
    MakeGalleryOf(kTree);
    Triangle();
    const vnItemRef first = AddPoint(4, 4);
    // Only the fourth point is selected, yet all 4 must be in the saved form, and the selection
    // must still be this one item afterwards.
    doc->SelectItems({first}, true, true);
    {
        // The block ends before the save so that the clipboard is closed again by then. SetData
        // hands the text object over to the clipboard, which deletes it.
        wxClipboardLocker locker;
        ASSERT_TRUE(!!locker);
        wxTheClipboard->SetData(new wxTextDataObject("the user's text"));
    }
    prompts->steps.push_back(Type({"Star", "Above", "Below", "      Right"}));

    ASSERT_TRUE(RunSave());

    const std::string right = CategoryId("Right");
    EXPECT_EQ(Rows("SELECT name, header, footer, categoryId, userCreated, fullPath FROM figures"),
              std::vector<std::string>{"Star|Above|Below|" + right + "|1|/Triangles/Right/"});
    for (const char* column : {"imageData", "smallImageData", "thumbnailImageData"})
        EXPECT_EQ(Blob(std::string("SELECT ") + column + " FROM figures").substr(0, 4), "\x89PNG") << column;
    const std::string xml = Blob("SELECT clipboardData FROM figures");
    ASSERT_FALSE(xml.empty());
    // The hash covers the Base64 text and not the raw bytes, so the comparison encodes first;
    // hashing xml directly would give another value.
    EXPECT_EQ(
        Rows("SELECT hashCode FROM figures").front(),
        wxString(Md5HexOfString(Base64Encode(xml.data(), static_cast<long long>(xml.size())))).utf8_string());

    std::unique_ptr<vnDoc> copy(NewDocument());
    copy->SetCodec(nullptr);
    wxDataFormat format;
    wxCustomDataObject data(vnDataObjectFactory::MakeXMLDataFormat(format));
    data.SetData(xml.size(), xml.data());
    // The stored bytes are read into a second document, so the four points counted next can only
    // come from the database and not from the open figure.
    ASSERT_TRUE(vnDocIO().LoadXmlText(*copy, data));
    EXPECT_EQ(Points(*copy), 4);

    EXPECT_EQ(prompts->Messages(),
              std::vector<wxString>{"Figure successfully saved to local figure gallery"});
    EXPECT_EQ(doc->GetHeader(), "Above");
    EXPECT_EQ(doc->GetFooter(), "Below");
    EXPECT_EQ(std::to_string(doc->GetGalleryCategoryId()), right);
    // The save leaves a command on the open document that can be undone. Only the start is
    // compared, because wxWidgets may add the shortcut to the label.
    EXPECT_TRUE(doc->GetCommandProcessor()->GetUndoMenuLabel().StartsWith("&Undo Import Figure"));
    vnItemRefList selection;
    doc->GetSelection(selection);
    ASSERT_EQ(selection.size(), 1u);
    EXPECT_EQ(selection.front().lock(), first.lock());

    wxClipboardLocker locker;
    wxTextDataObject text;
    ASSERT_TRUE(wxTheClipboard->GetData(text));
    EXPECT_EQ(text.GetText(), "the user's text");
}

// Every level of the tree indented by three more blanks, names in order;
// of two names equal but for case only the later is listed; the document's
// category is selected, else the first.
TEST_F(SaveFigureToDBDialogTest, ListsTheCategoryTreeAndSelectsTheDocumentsCategory)
{
    MakeGalleryOf(kTree);
    {
        vnSaveFigureToDBDialog dialog(view);
        ASSERT_TRUE(dialog.Create());
        wxChoice* choice = Choice(dialog);
        // Triangles has no path of its own in kTree but is listed as the parent of two others. The
        // order ignores case; by character codes Triangles would precede angles.
        EXPECT_EQ(choice->GetStrings(),
                  wxArrayString(4, std::array<wxString, 4>{"   angles", "   Triangles", "      Isosceles",
                                                           "      Right"}
                                       .data()));
        EXPECT_EQ(std::to_string(dialog.GetCategoryIds().front()), CategoryId("angles"));
        EXPECT_EQ(choice->GetSelection(), 0);
    }
    // The first dialog is gone by now, and the category is set before Create fills the next one.
    // stoi throws if the category is not found, since its id is then empty.
    doc->SetGalleryCategoryId(std::stoi(CategoryId("Right")));
    vnSaveFigureToDBDialog dialog(view);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(Choice(dialog)->GetStringSelection(), "      Right");
}

// The same name in the same category asks; Yes leaves the new figure alone,
// No shows the dialog again with what was typed. Another category is no
// conflict.
TEST_F(SaveFigureToDBDialogTest, ASecondFigureOfTheSameNameReplacesTheFirstOnlyWhenTheUserAgrees)
{
    MakeGalleryOf(kTree);
    Triangle();
    prompts->steps.push_back(Type({"Star", "first", "", "      Right"}));
    ASSERT_TRUE(RunSave());
    prompts->steps.push_back(Type({"Star", "other category", "", "   Triangles"}));
    ASSERT_TRUE(RunSave());
    EXPECT_EQ(prompts->shown.size(), 2u) << "no question for another category";

    // This answers the one question expected next; that question is shown[2], after the success
    // messages of the two earlier saves.
    prompts->answers = {wxYES};
    prompts->steps.push_back(Type({"Star", "second", "", "      Right"}));
    ASSERT_TRUE(RunSave());
    EXPECT_EQ(prompts->shown[2].message, "A Figure of that name already exists, replace it with this one?");
    const std::string right = CategoryId("Right");
    EXPECT_EQ(Rows("SELECT header FROM figures WHERE categoryId = " + right),
              std::vector<std::string>{"second"});

    prompts->answers = {wxNO};
    wxString kept;
    prompts->steps.push_back(Type({"Star", "third", "", "      Right"}));
    // After No the dialog returns with its texts; this second step reads them and cancels, which
    // ends the save. kept is captured by reference and outlives RunSave.
    prompts->steps.push_back([&kept](wxDialog& dialog) {
        kept = Field(dialog, "EXPORT_TITLE_TEXT")->GetValue() + "/" +
               Field(dialog, "EXPORT_HEADER_TEXT")->GetValue();
        return wxID_CANCEL;
    });
    EXPECT_FALSE(RunSave());
    EXPECT_EQ(kept, "Star/third");
    EXPECT_EQ(Rows("SELECT header FROM figures WHERE categoryId = " + right),
              std::vector<std::string>{"second"});
}

// A gallery that refuses the insert keeps the figure it would have replaced.
TEST_F(SaveFigureToDBDialogTest, AFailedReplacementKeepsTheOldFigure)
{
    MakeGalleryOf(kTree);
    Triangle();
    prompts->steps.push_back(Type({"Star", "old", "", "   Triangles"}));
    ASSERT_TRUE(RunSave());
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(galleryPath.c_str(), &db), SQLITE_OK);
        // The trigger is stored in the database file, so it also acts on other connections to the
        // gallery: each insert into figures is aborted. The user agrees to the replacement below,
        // so the old row survives only if its removal does not stand when the insert fails.
        sqlite3_exec(db,
                     "CREATE TRIGGER refuse BEFORE INSERT ON figures BEGIN SELECT RAISE(ABORT, 'no'); END;",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    prompts->shown.clear();
    prompts->answers = {wxYES};
    prompts->steps.push_back(Type({"Star", "new", "", "   Triangles"}));
    // True although nothing new was stored: the failure is told in a message and not by the
    // result.
    ASSERT_TRUE(RunSave());
    EXPECT_EQ(Rows("SELECT header FROM figures"), std::vector<std::string>{"old"});
    EXPECT_EQ(prompts->Messages().back(),
              "Unfortunately, the attempt to save this as a template has failed, we "
              "apologize for the inconvenience.");
}

// Names are text: never a path, kept as typed; the empty name is refused
// before anything is stored.
TEST_F(SaveFigureToDBDialogTest, NamesAreStoredAsTypedAndAnEmptyNameIsRefused)
{
    MakeGalleryOf(kTree);
    Triangle();
    // The empty name brings the dialog up a second time, where the next step cancels: two dialogs
    // and no row.
    prompts->steps.push_back(Type({"", "", "", ""}));
    prompts->steps.push_back([](wxDialog&) { return wxID_CANCEL; });
    EXPECT_FALSE(RunSave());
    EXPECT_EQ(prompts->dialogsShown, 2);
    EXPECT_TRUE(Rows("SELECT id FROM figures").empty());

    // Path-like names, 5000 characters, blanks only and letters outside ASCII. They are all
    // different, so no replacement question interrupts the loop; three blanks do not count as an
    // empty name.
    const std::vector<std::string> names = {"../x", "a/b", std::string(5000, 'n'), "   ",
                                            "\xce\xb1 \xc3\xa9"};
    for (const std::string& name : names) {
        prompts->steps.push_back(Type({name, "", "", "   Triangles"}));
        ASSERT_TRUE(RunSave()) << name;
    }
    std::vector<std::string> stored = Rows("SELECT name FROM figures ORDER BY id");
    EXPECT_EQ(stored, names);
}

// A symbol button takes the focus when it is pressed; its symbol still goes
// into the field that had the focus, at the caret.
TEST_F(SaveFigureToDBDialogTest, ASymbolButtonWritesIntoTheNameFieldAtTheCaret)
{
    MakeGalleryOf(kTree);
    const wxString symbols = wxString(std::getenv("CORVANE_SOURCE_DIR")) + "/res/vn_symbols_dialog.xrc";
    ASSERT_TRUE(wxXmlResourceEx::Get()->Load(symbols));
    wxString typed;
    prompts->steps.push_back([&typed](wxDialog& dialog) {
        wxTextCtrl* name = Field(dialog, "EXPORT_TITLE_TEXT");
        name->SetValue("ab");
        // The caret stands between a and b, so the symbol has to land there and not at the end.
        name->SetInsertionPoint(1);
        wxWindow* alpha = dialog.FindWindow(XRCID("SYMBOL_LC_ALPHA"));
        if (alpha == nullptr)
            return wxID_CANCEL;
        // A real click moves the focus before the button event arrives; the event below is made by
        // hand and would not do that.
        alpha->SetFocus();
        wxCommandEvent press(wxEVT_BUTTON, alpha->GetId());
        press.SetEventObject(alpha);
        alpha->GetEventHandler()->ProcessEvent(press);
        typed = name->GetValue();
        return wxID_CANCEL;
    });
    EXPECT_FALSE(RunSave());
    // The resources are shared by the whole process, so the file is unloaded again for the tests
    // that follow.
    wxXmlResourceEx::Get()->Unload(symbols);
    EXPECT_EQ(typed, wxString(L"a\u03B1b"));
}

TEST(SaveFigureToDBDialogEncoding, EncodesCodesFrom256To4095AndEachEncodedTextDecodesBack)
{
    const struct
    {
        // The cases sit on both edges of the range: U+00E9 (233) is below 256 and stays, U+0100
        // and U+0FFF are encoded, U+1000 (4096) stays. A lone ampersand is left as it is, and the
        // codes are lower-case hex without leading zeros.
        std::wstring text;
        std::wstring encoded;
    } cases[] = {
        {L"\u03b1", L"&#x3b1;"},
        {L"\u00e9", L"\u00e9"},
        {L"\u0100\u0fff", L"&#x100;&#xfff;"},
        {L"\u1000\u4e2d", L"\u1000\u4e2d"},
        {L"a&b", L"a&b"},
        {L"", L""},
    };
    for (const auto& c : cases) {
        const wxString encoded = vnSaveFigureToDBDialog::EncodeHexEntities(c.text);
        EXPECT_EQ(encoded.ToStdWstring(), c.encoded);
        EXPECT_EQ(vnAbstractFigureRepository::DecodeHexEntities(encoded).ToStdWstring(), c.text);
    }
}

// The submission posts its fields in order to the gallery service; the two
// success words count as success, the empty reply as failure, anything else
// says nothing. Without the tick no connection is made.
TEST_F(SaveFigureToDBDialogTest, SubmitsTheFigureAndReportsTheServicesAnswer)
{
    MakeGalleryOf(kTree);
    Triangle();
    const struct
    {
        std::string reply;
        const char* message;
    } cases[] = {
        {"UpdateSucceeded",
         "Figure successfully submitted to the Figure Gallery, it will now be reviewed and will "
         "be made accessible to all users once approved."},
        {"", "Submission to the Figure Gallery failed, either the Figure Gallery is down, or you are not "
             "connected to the internet, please try again later."},
        {"Later", nullptr},
    };
    int n = 0;
    for (const auto& c : cases) {
        // Each case has its own server with one reply. Its port is known only once it exists, so
        // the host setting is written afterwards, and before the save that uses it.
        LoopbackHttpServer server({LoopbackHttpServer::Ok(c.reply)});
        config->Write("/Repository/GalleryHost", wxString::Format("127.0.0.1:%u", server.Port()));
        prompts->shown.clear();
        // The counter gives each figure a new name, so no replacement question appears among the
        // messages.
        prompts->steps.push_back(
            Type({"Star " + std::to_string(++n), "\xce\xb1", "f", "   Triangles", true}));
        ASSERT_TRUE(RunSave());
        const auto heads = server.Requests();
        ASSERT_EQ(heads.size(), 1u) << c.reply;
        EXPECT_NE(heads[0].find("POST /figureGallery/dbAdmin.php?action=addFigure&categoryId=" +
                                CategoryId("Triangles")),
                  std::string::npos);
        std::vector<std::string> fields;
        // The escape character '\0' turns off escaping in wxSplit, so a backslash has no special
        // meaning. What stands before the first = is the field's name.
        for (const wxString& pair : wxSplit(wxString::FromUTF8(server.Bodies()[0]), '&', '\0'))
            fields.push_back(pair.BeforeFirst('=').utf8_string());
        EXPECT_EQ(fields, (std::vector<std::string>{"name", "footer", "header", "figureData", "imageData",
                                                    "smallImageData", "thumbnailImageData", "emfData",
                                                    "epsData", "clipboardData", "fullPath", "unreviewed"}));
        // The alpha passes two encodings: first the entity &#x3b1; and then the URL encoding,
        // which makes & into %26, # into %23 and ; into %3b.
        EXPECT_NE(server.Bodies()[0].find("header=%26%23x3b1%3b"), std::string::npos);
        EXPECT_NE(server.Bodies()[0].find("emfData=&"), std::string::npos);
        EXPECT_NE(server.Bodies()[0].find("fullPath=%2fTriangles&unreviewed=1"), std::string::npos);
        std::vector<wxString> expected;
        if (c.message)
            expected.push_back(c.message);
        // The local save is reported after the service's answer, whatever that answer was.
        expected.push_back("Figure successfully saved to local figure gallery");
        EXPECT_EQ(prompts->Messages(), expected) << c.reply;
    }

    LoopbackHttpServer idle({LoopbackHttpServer::Ok("UpdateSucceeded")});
    config->Write("/Repository/GalleryHost", wxString::Format("127.0.0.1:%u", idle.Port()));
    prompts->steps.push_back(Type({"Unsent", "", "", "   Triangles", false}));
    ASSERT_TRUE(RunSave());
    EXPECT_TRUE(idle.Requests().empty());
}

// The explorer button opens the gallery as a category picker; the category
// picked there is selected in the list.
TEST_F(SaveFigureToDBDialogTest, TheExplorerSelectsTheCategoryPickedInTheGallery)
{
    MakeGalleryOf(kTree);
    vnSaveFigureToDBDialog dialog(view);
    ASSERT_TRUE(dialog.Create());
    ASSERT_EQ(Choice(dialog)->GetStringSelection(), "   angles");
    // Queued before the button event, because handling that event opens the explorer and stays in
    // its modal loop; the lambda then runs inside that loop.
    wxTheApp->CallAfter([] {
        vnLoadFigureFromDBDialog* explorer = vnLoadFigureFromDBDialog::currentDialog;
        if (explorer == nullptr)
            return;
        wxIdleEvent idle;
        explorer->ProcessWindowEvent(idle);
        for (auto* tile : *explorer->GetMainPanel()->CurrentPage())
            if (tile->GetObject()->name == "Triangles")
                explorer->SelectPanel(tile);
        wxCommandEvent select(wxEVT_BUTTON, vnLoadFigureFromDBDialog::kSelectId);
        explorer->ProcessWindowEvent(select);
        // Ends the modal loop if the selection has not done so, since the test would otherwise not
        // get back from ProcessWindowEvent.
        if (explorer->IsModal())
            explorer->EndModal(wxID_CANCEL);
    });
    wxCommandEvent browse(wxEVT_BUTTON, XRCID("OPEN_CATEGORY_EXPLORER"));
    dialog.ProcessWindowEvent(browse);
    EXPECT_EQ(Choice(dialog)->GetStringSelection(), "   Triangles");
}

// ---- The example figures of the built gallery ----

// Draws the gallery's example figures with the program's own constructions
// and saves each through the save dialog into a fresh gallery, then writes
// what the dialog stored (texts, pictures, the figure's clipboard form) to
// res/gallery/, from which scripts/make-gallery.py builds the gallery beside
// the program. Run by hand (--gtest_also_run_disabled_tests) after a change
// of the file format or of the figures.
TEST_F(SaveFigureToDBDialogTest, DISABLED_WriteExampleGallery)
{
    MakeGalleryOf(R"({"categories": ["/Triangles", "/Curves"]})");
    const auto p = [this](double x, double y) { return AddPoint(x, y); };
    struct Example
    {
        std::string name;
        std::string header;
        std::string footer;
        std::string category;
        std::function<void()> draw;
    };
    const std::vector<Example> examples = {
        {"Centres of a triangle",
         "The circumcentre O, the centroid G and the orthocentre H of a triangle.",
         "Drag a vertex: O, G and H stay on one line, the Euler line, with HG = 2 GO.", "   Triangles",
         [&] {
             // Worked through: O = (0.25, -1/3), G = (1/6, 0) and H = (0, 2/3). From H to G is
             // (1/6, -2/3) and from G to O (1/12, -1/3), hence HG = 2 GO as the footer says. Two
             // bisectors, two medians and two altitudes are enough, since the third of each kind
             // passes through the same point.
             const vnItemRef a = p(-2, -1), b = p(2.5, -1), c = p(0, 2);
             doc->AddLineSegment(a, b);
             const vnItemRef bc = doc->AddLineSegment(b, c);
             const vnItemRef ca = doc->AddLineSegment(c, a);
             const vnItemRef pab = doc->AddPerpendicularBisector(a, b);
             const vnItemRef pbc = doc->AddPerpendicularBisector(b, c);
             const vnItemRef o = doc->AddIntersection(pab, pbc);
             doc->AddCircle(o, a);
             const vnItemRef ma = doc->AddMidpoint(b, c);
             const vnItemRef mb = doc->AddMidpoint(c, a);
             const vnItemRef g = doc->AddIntersection(doc->AddLineSegment(a, ma), doc->AddLineSegment(b, mb));
             const vnItemRef h =
                 doc->AddIntersection(doc->AddPerpendicularLine(bc, a), doc->AddPerpendicularLine(ca, b));
             doc->AddLineSegment(o, h);
             (void)g;
         }},
        {"Nine-point circle",
         "The circle through the midpoints of the sides of a triangle.",
         "It passes through the feet of the altitudes too, and its centre is the midpoint of OH.",
         "   Triangles",
         [&] {
             const vnItemRef a = p(-2, -1), b = p(2.5, -1), c = p(0.5, 2);
             const vnItemRef ab = doc->AddLineSegment(a, b);
             const vnItemRef bc = doc->AddLineSegment(b, c);
             const vnItemRef ca = doc->AddLineSegment(c, a);
             const vnItemRef mc = doc->AddMidpoint(a, b);
             const vnItemRef ma = doc->AddMidpoint(b, c);
             const vnItemRef mb = doc->AddMidpoint(c, a);
             // n is (0.375, 1/6), equally far, about 1.173, from the midpoints (1.5, 0.5), (-0.75,
             // 0.5) and (0.25, -1). The altitude drawn below meets AB in (0.5, -1), at the same
             // distance.
             const vnItemRef n =
                 doc->AddIntersection(doc->AddPerpendicularBisector(ma, mb), doc->AddPerpendicularBisector(mb, mc));
             doc->AddCircle(n, ma);
             doc->AddPerpendicularLine(ab, c);
             (void)bc;
             (void)ca;
         }},
        {"Thales' circle",
         "Every point P of the circle on the diameter AB sees AB at a right angle.",
         "Drag P along the circle: the measured angle stays 90 degrees.", "   Triangles",
         [&] {
             const vnItemRef a = p(-2, 0), b = p(2, 0);
             doc->AddLineSegment(a, b);
             const vnItemRef m = doc->AddMidpoint(a, b);
             const vnItemRef circle = doc->AddCircle(m, a);
             // This point starts 1.7 from the centre while the radius is 2; the incidence is what
             // asks for it to lie on the circle.
             const vnItemRef q = p(0.8, 1.5);
             doc->AddIncidence(q, circle);
             const vnItemRef aq = doc->AddLineSegment(a, q);
             const vnItemRef bq = doc->AddLineSegment(b, q);
             doc->AddAngleMeasure(3, aq, bq, 0, nullptr);
         }},
        {"A locus",
         "The path of a point P that keeps the distance t from O while it moves along a line.",
         "The program traces P for t from 1 to 3.", "   Curves",
         [&] {
             const vnItemRef o = p(0, 0), moving = p(1.5, 0.5), rim = p(0, 2);
             doc->AddCircle(o, rim);
             // The same t goes into the distance and into the locus, which ties the traced
             // parameter to the constraint. Its value 1.5 lies within the traced range from 1 to
             // 3.
             const SymScalar t(std::wstring(L"t"), SCReal(1.5));
             doc->AddDistanceConstraint(o, moving, vnValueRef(SymExpression(t), 0));
             doc->AddLocus(moving, t, SCReal(1), SCReal(3), true);
         }},
        {"An ellipse",
         "The points whose distances from the foci F1 and F2 add up to the same length.",
         "Drag P or a focus to change the ellipse; its equation is measured.", "   Curves",
         [&] {
             // The third point fixes the sum of distances: 2 * sqrt(1.5^2 + 1.5^2), about 4.243,
             // so the half axes are about 2.121 along the foci and 1.5 across.
             const vnItemRef f1 = p(-1.5, 0), f2 = p(1.5, 0), on = p(0, 1.5);
             const vnItemRef ellipse = doc->AddEllipse(f1, f2, on);
             doc->AddEquationMeasure(ellipse, 0);
         }},
    };
    for (const Example& example : examples) {
        // One document serves all examples, so it is emptied first; otherwise a figure would also
        // contain the ones drawn before it.
        doc->ClearContents();
        example.draw();
        doc->UpdateAll(true);
        // Gives pending events about half a second, 50 times 10 ms, to be handled before the
        // dialog saves the figure.
        for (int i = 0; i < 50; ++i) {
            wxMilliSleep(10);
            wxTheApp->ProcessPendingEvents();
        }
        prompts->steps.push_back(Type({example.name, example.header, example.footer, example.category}));
        ASSERT_TRUE(RunSave()) << example.name;
    }

    // The environment variable must be set, because a std::string cannot be made from a null
    // pointer.
    const std::string out = std::string(std::getenv("CORVANE_SOURCE_DIR")) + "/res/gallery";
    std::filesystem::create_directories(out);
    std::ofstream json(out + "/examples.json");
    json << "{\"categories\": [\"/Triangles\", \"/Curves\"], \"figures\": [\n";
    const std::vector<std::string> ids = Rows("SELECT id FROM figures ORDER BY id");
    for (size_t i = 0; i < ids.size(); ++i) {
        const std::string where = " FROM figures WHERE id = " + ids[i];
        const std::string stem = "example" + std::to_string(i + 1);
        // Binary mode keeps the bytes as stored; text mode would change line ends on Windows. The
        // unnamed stream closes its file at the end of the statement.
        std::ofstream(out + "/" + stem + ".xml", std::ios::binary) << Blob("SELECT clipboardData" + where);
        std::ofstream(out + "/" + stem + ".png", std::ios::binary) << Blob("SELECT imageData" + where);
        std::ofstream(out + "/" + stem + "-small.png", std::ios::binary) << Blob("SELECT smallImageData" + where);
        std::ofstream(out + "/" + stem + "-thumbnail.png", std::ios::binary)
            << Blob("SELECT thumbnailImageData" + where);
        const auto text = [&](const char* column) {
            wxString value = wxString::FromUTF8(Rows(std::string("SELECT ") + column + where).front());
            // Backslashes come first: done after the quotes, this step would double the
            // backslashes just put before them, and the quote would then end the JSON string
            // early.
            value.Replace("\\", "\\\\");
            value.Replace("\"", "\\\"");
            return std::string(value.utf8_str());
        };
        json << (i ? ",\n" : "") << "  {\"name\": \"" << text("name") << "\", \"header\": \"" << text("header")
             << "\", \"footer\": \"" << text("footer") << "\", \"path\": \"" << text("fullPath")
             << "\", \"hash\": \"" << text("hashCode") << "\", \"files\": \"" << stem << "\"}";
    }
    json << "\n]}\n";
}
