/*
 * Runs the save dialog against a gallery database made for the test and checks what reached the
 * database, the document and the message boxes. A test queues steps in prompts->steps and answers
 * in prompts->answers, then calls RunSave; a step is handed the dialog when it is shown, fills its
 * controls and returns the button id that ends that showing. Both queues must be filled
 * beforehand, because RunSave returns after the last showing. Results are then read back from the
 * gallery file with Rows and Blob. The disabled test at the end takes the same route to produce
 * the example figures' files.
 */
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

#include "doc/eval/vnBackgroundEvaluate.h"
#include "doc/items/vnEquation.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnMidpointConstraint.h"
#include "doc/items/vnPerpendicular.h"
#include "doc/items/vnTransform.h"
#include "doc/xml/vnDocIO.h"
#include "draw/vnValueRef.h"
#include "encoding/Base64.h"
#include "encoding/Md5.h"
#include "export/vnDataObjectFactory.h"
#include "repository/dialogs/GalleryDialogFixture.h"
#include "repository/dialogs/vnLoadFigureFromDBDialog.h"
#include "repository/dialogs/vnResetLabelLocationVisitor.h"
#include "repository/dialogs/vnSaveFigureToDBDialog.h"
#include "repository/vnRepositoryObject.h"
#include "support/LoopbackHttpServer.h"
#include "wxext/wxHTTPEx.h"

namespace {

// The first two paths bring in their parent Triangles as well, and the last two differ only in
// case. The dialog is therefore expected to list four entries: angles, Triangles, Isosceles and
// Right.
constexpr const char* kTree =
    R"({"categories": ["/Triangles/Right", "/Triangles/Isosceles", "/Angles", "/angles"]})";

// What one showing of the dialog gets typed in. The three texts are UTF-8 and are converted when
// they are set, so escapes such as "\xce\xb1" arrive as one Greek letter.
struct Entries
{
    std::string name;
    std::string header;
    std::string footer;
    // The category's entry as listed, blanks included; empty keeps the selection.
    std::string category;
    // True ticks the submission box; false leaves the box as the dialog made it, so a test with
    // false also relies on the box starting unticked.
    bool submit = false;
};

// Adds to the gallery fixture the helpers that fill the dialog and read the gallery, and undoes
// the two things that would outlive a test: the sleep override and the repository settings.
class SaveFigureToDBDialogTest : public GalleryDialogFixture
{
protected:
    void SetUp() override
    {
        GalleryDialogFixture::SetUp();
        // Replaces the waits of the HTTP class by a function that returns at once, so that no test
        // spends real time in them.
        wxHTTPEx::SetSleepFunction([](unsigned) {});
    }
    void TearDown() override
    {
        // The override is set on the class and not on an object, so it would stay in force for
        // later tests if it were not taken back here.
        wxHTTPEx::SetSleepFunction(nullptr);
        // The submission test writes a GalleryHost with the port of a server that ends with the
        // test. Without this deletion a later test could try to post to that port.
        config->DeleteGroup("/Repository");
        GalleryDialogFixture::TearDown();
    }

    // A step that types the entries into the dialog and presses Save.
    static GalleryDialogPrompts::Step Type(Entries entries)
    {
        // The entries are captured by value because the step runs inside RunSave, when the
        // argument passed to Type is long gone.
        return [entries](wxDialog& dialog) {
            Field(dialog, "EXPORT_TITLE_TEXT")->SetValue(wxString::FromUTF8(entries.name));
            Field(dialog, "EXPORT_HEADER_TEXT")->SetValue(wxString::FromUTF8(entries.header));
            Field(dialog, "EXPORT_FOOTER_TEXT")->SetValue(wxString::FromUTF8(entries.footer));
            // SetStringSelection compares whole entries, so the indentation has to be given too: "
            // Right" with six blanks finds the entry, "Right" does not.
            if (!entries.category.empty())
                Choice(dialog)->SetStringSelection(entries.category);
            if (entries.submit)
                dynamic_cast<wxCheckBox*>(dialog.FindWindow(XRCID("SUBMIT_TO_FIGURE_GALLERY")))
                    ->SetValue(true);
            // The returned id stands for the button that closes the dialog; wxID_OK takes the path
            // of Save, wxID_CANCEL in other steps that of Cancel.
            return wxID_OK;
        };
    }
    static wxTextCtrl* Field(wxDialog& dialog, const char* name)
    {
        // Looks the control up by its resource name. The result is null when the dialog has no
        // such window or when it is not a text control.
        return dynamic_cast<wxTextCtrl*>(dialog.FindWindow(XRCID(name)));
    }
    static wxChoice* Choice(wxDialog& dialog)
    {
        return dynamic_cast<wxChoice*>(dialog.FindWindow(XRCID("EXPORT_CATEGORY")));
    }

    bool RunSave()
    {
        // A new dialog is made for each call, so texts that survive from one showing to the next
        // within a call were kept by Run itself. The answer is false after a cancel; it is true
        // even when the gallery refused the figure, as the test of the failed replacement shows.
        vnSaveFigureToDBDialog dialog(view);
        return dialog.Run();
    }
    std::string CategoryId(const std::string& name)
    {
        // Searches by the bare name without its path, which is enough as long as a test's tree
        // uses a name once. The name goes into the SQL text as it is, so it must not contain a
        // single quote. An unknown name gives an empty string.
        const auto rows = Rows("SELECT id FROM categories WHERE name = '" + name + "'");
        return rows.empty() ? std::string() : rows.front();
    }
    void Triangle()
    {
        // Three points and no sides: enough content for a figure, and a known number of items to
        // count after pasting.
        AddPoint(0, 0);
        AddPoint(3, 0);
        AddPoint(1, 2);
    }
    int Points(vnDoc& d)
    {
        // Lets the visitor collect the document's points and returns their number, a cheap measure
        // for comparing a pasted copy with the document that was saved.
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
    // A fourth point, selected before the save. It makes the expected count 3 + 1 = 4 and serves
    // as the selection that has to be intact afterwards.
    const vnItemRef first = AddPoint(4, 4);
    doc->SelectItems({first}, true, true);
    {
        // The locker opens the clipboard and closes it in its destructor. The inner block ends
        // that hold before the dialog runs, so the save finds the clipboard free.
        wxClipboardLocker locker;
        ASSERT_TRUE(!!locker);
        // The clipboard takes ownership of the data object, which is why it is made with new and
        // not deleted here.
        wxTheClipboard->SetData(new wxTextDataObject("the user's text"));
    }
    prompts->steps.push_back(Type({"Star", "Above", "Below", "      Right"}));

    ASSERT_TRUE(RunSave());

    const std::string right = CategoryId("Right");
    // Rows joins the columns of a row with a bar. userCreated is 1 for a figure saved by the
    // dialog, and fullPath names the category with a slash at both ends.
    EXPECT_EQ(Rows("SELECT name, header, footer, categoryId, userCreated, fullPath FROM figures"),
              std::vector<std::string>{"Star|Above|Below|" + right + "|1|/Triangles/Right/"});
    // The first four bytes of the PNG signature are enough to tell a picture from an empty or
    // foreign column. P is not a hex digit, so the escape ends after 89.
    for (const char* column : {"imageData", "smallImageData", "thumbnailImageData"})
        EXPECT_EQ(Blob(std::string("SELECT ") + column + " FROM figures").substr(0, 4), "\x89PNG") << column;
    const std::string xml = Blob("SELECT clipboardData FROM figures");
    ASSERT_FALSE(xml.empty());
    // The hash is taken over the Base64 text of the clipboard form; hashing the raw XML bytes
    // would give another value and fail here.
    EXPECT_EQ(
        Rows("SELECT hashCode FROM figures").front(),
        wxString(Md5HexOfString(Base64Encode(xml.data(), static_cast<long long>(xml.size())))).utf8_string());

    std::unique_ptr<vnDoc> copy(NewDocument());
    copy->SetCodec(nullptr);
    wxDataFormat format;
    // The stored bytes are wrapped in a data object of the program's XML format, the form in which
    // the loader accepts them.
    wxCustomDataObject data(vnDataObjectFactory::MakeXMLDataFormat(format));
    data.SetData(xml.size(), xml.data());
    ASSERT_TRUE(vnDocIO().LoadXmlText(*copy, data));
    // Three points of the triangle and the selected one; a clipboard form that held just the
    // selection would give 1.
    EXPECT_EQ(Points(*copy), 4);

    EXPECT_EQ(prompts->Messages(),
              std::vector<wxString>{"Figure successfully saved to local figure gallery"});
    // The save also writes the two texts and the chosen category into the document, so the next
    // dialog on it can start from them.
    EXPECT_EQ(doc->GetHeader(), "Above");
    EXPECT_EQ(doc->GetFooter(), "Below");
    EXPECT_EQ(std::to_string(doc->GetGalleryCategoryId()), right);
    // Only the start of the label is compared, since wxCommandProcessor appends the accelerator to
    // it.
    EXPECT_TRUE(doc->GetCommandProcessor()->GetUndoMenuLabel().StartsWith("&Undo Import Figure"));
    vnItemRefList selection;
    doc->GetSelection(selection);
    ASSERT_EQ(selection.size(), 1u);
    // Both references are weak, so they are locked to compare the objects themselves: the same
    // point must be selected, not an equal one.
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
        // Sorting ignores case: by character code the capital T of Triangles would come before the
        // small a of angles. Top-level names get three blanks, their children six.
        EXPECT_EQ(choice->GetStrings(),
                  wxArrayString(4, std::array<wxString, 4>{"   angles", "   Triangles", "      Isosceles",
                                                           "      Right"}
                                       .data()));
        // The ids run parallel to the list, the first id belonging to the first entry. It must be
        // the id of angles, the later of the two names that differ in case.
        EXPECT_EQ(std::to_string(dialog.GetCategoryIds().front()), CategoryId("angles"));
        EXPECT_EQ(choice->GetSelection(), 0);
    }
    // The category is set before the second dialog is made, because the selection is worked out
    // while the dialog is created.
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
    // Each save so far has shown one success message, which makes two; a question about replacing
    // would have been a third.
    EXPECT_EQ(prompts->shown.size(), 2u) << "no question for another category";

    prompts->answers = {wxYES};
    prompts->steps.push_back(Type({"Star", "second", "", "      Right"}));
    ASSERT_TRUE(RunSave());
    // Indexes 0 and 1 are the success messages of the first two saves, so the question of this
    // save is at index 2, before its own success message.
    EXPECT_EQ(prompts->shown[2].message, "A Figure of that name already exists, replace it with this one?");
    const std::string right = CategoryId("Right");
    // A single row with the new header shows that the old figure was replaced and not joined by a
    // second one of the same name.
    EXPECT_EQ(Rows("SELECT header FROM figures WHERE categoryId = " + right),
              std::vector<std::string>{"second"});

    prompts->answers = {wxNO};
    wxString kept;
    // Two steps are needed for one RunSave: the first is answered with No and leads to a second
    // showing, which reads the fields and cancels.
    prompts->steps.push_back(Type({"Star", "third", "", "      Right"}));
    prompts->steps.push_back([&kept](wxDialog& dialog) {
        kept = Field(dialog, "EXPORT_TITLE_TEXT")->GetValue() + "/" +
               Field(dialog, "EXPORT_HEADER_TEXT")->GetValue();
        return wxID_CANCEL;
    });
    // The cancel of the second showing decides the result, and the row stored by the earlier save
    // must be untouched.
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
        // The trigger is stored in the gallery file, so it also acts on the connection the dialog
        // opens later. It aborts any insert into figures, which means the old row survives only if
        // its removal is undone together with the failed insert.
        sqlite3_exec(db,
                     "CREATE TRIGGER refuse BEFORE INSERT ON figures BEGIN SELECT RAISE(ABORT, 'no'); END;",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    // Drops the messages of the first save, so that what is checked below belongs to the
    // replacement.
    prompts->shown.clear();
    prompts->answers = {wxYES};
    prompts->steps.push_back(Type({"Star", "new", "", "   Triangles"}));
    // The result is true although nothing was stored: it says that the dialog was not cancelled,
    // and the failure is told by the message alone.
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
    // The empty name brings the dialog up again instead of ending the run, so a second step has to
    // cancel it; hence two showings and no row.
    prompts->steps.push_back(Type({"", "", "", ""}));
    prompts->steps.push_back([](wxDialog&) { return wxID_CANCEL; });
    EXPECT_FALSE(RunSave());
    EXPECT_EQ(prompts->dialogsShown, 2);
    EXPECT_TRUE(Rows("SELECT id FROM figures").empty());

    // Two names that look like paths, one of 5000 characters, one of blanks only and one outside
    // ASCII. The name of blanks counts as a name and must not be trimmed to the refused empty one.
    const std::vector<std::string> names = {"../x", "a/b", std::string(5000, 'n'), "   ",
                                            "\xce\xb1 \xc3\xa9"};
    for (const std::string& name : names) {
        // The names differ from one another within the category, so no question about replacing
        // comes up and no answer has to be queued.
        prompts->steps.push_back(Type({name, "", "", "   Triangles"}));
        ASSERT_TRUE(RunSave()) << name;
    }
    std::vector<std::string> stored = Rows("SELECT name FROM figures ORDER BY id");
    EXPECT_EQ(stored, names);
}

// Another program holds the gallery (the real file, locked by a connection of
// its own, with the program's usual wait for the lock): opening the dialog
// says so once, pressing Save says so once and keeps the dialog open with
// what was typed; once the lock is gone the category list is read and the
// figure is stored where the person chose.
TEST_F(SaveFigureToDBDialogTest, AGalleryInUseIsReportedOncePerActionAndNothingTypedIsLost)
{
    MakeGalleryOf(kTree);
    Triangle();
    // Kept behind a pointer so that a step can let go of the lock while the dialog is still
    // running.
    auto lock = std::make_unique<ExclusiveLock>(galleryPath);
    ASSERT_TRUE(lock->held);
    // Counts the in-use messages shown up to the moment it is called, so the numbers in the steps
    // add up: one after opening, two after the first Save.
    const auto inUse = [this] {
        return std::count_if(prompts->shown.begin(), prompts->shown.end(),
                             [](const auto& s) { return s.message.Contains("in use by another program"); });
    };
    // The steps capture by reference, which works because they run inside RunSave while these
    // locals exist. The list is empty in this showing, since the categories could not be read
    // under the lock.
    prompts->steps.push_back([&](wxDialog& dialog) {
        EXPECT_EQ(inUse(), 1) << "opening the dialog";
        EXPECT_EQ(Choice(dialog)->GetCount(), 0u);
        // Type returns a step, which is called at once on this dialog. The category stays empty
        // because there is no entry to select.
        return Type({"Kite", "a header", "a footer", ""})(dialog);
    });
    prompts->steps.push_back([&](wxDialog& dialog) {
        EXPECT_EQ(inUse(), 2) << "pressing Save";
        EXPECT_EQ(Field(dialog, "EXPORT_TITLE_TEXT")->GetValue(), "Kite");
        EXPECT_EQ(Field(dialog, "EXPORT_FOOTER_TEXT")->GetValue(), "a footer");
        // The other program lets go before this Save is pressed. The dialog is still expected to
        // come up once more and not to store the figure, since nobody has chosen a category yet.
        lock.reset();
        return wxID_OK;
    });
    prompts->steps.push_back([&](wxDialog& dialog) {
        EXPECT_EQ(Field(dialog, "EXPORT_HEADER_TEXT")->GetValue(), "a header");
        // SetStringSelection answers false for an entry that is not listed, so this also proves
        // that the list has been read since the lock went.
        EXPECT_TRUE(Choice(dialog)->SetStringSelection("   Triangles"));
        return wxID_OK;
    });
    EXPECT_TRUE(RunSave());
    EXPECT_EQ(prompts->dialogsShown, 3);
    // Still two: the Save after the release and the one after the choice reported no further lock.
    EXPECT_EQ(inUse(), 2);
    EXPECT_EQ(Rows("SELECT name, header, footer, categoryId FROM figures"),
              std::vector<std::string>{"Kite|a header|a footer|" + CategoryId("Triangles")});
}

// A symbol button takes the focus when it is pressed; its symbol still goes
// into the field that had the focus, at the caret.
TEST_F(SaveFigureToDBDialogTest, ASymbolButtonWritesIntoTheNameFieldAtTheCaret)
{
    MakeGalleryOf(kTree);
    const wxString symbols = wxString(std::getenv("CORVANE_SOURCE_DIR")) + "/res/vn_symbols_dialog.xrc";
    // The symbol buttons come from a resource file of their own. It has to be loaded before the
    // dialog is made and is unloaded again below, because the resource object is shared by the
    // whole program.
    ASSERT_TRUE(wxXmlResourceEx::Get()->Load(symbols));
    wxString typed;
    prompts->steps.push_back([&typed](wxDialog& dialog) {
        wxTextCtrl* name = Field(dialog, "EXPORT_TITLE_TEXT");
        name->SetValue("ab");
        // Puts the caret between the two letters, so that inserting at the caret gives a, alpha,
        // b; appending or replacing would give a different text.
        name->SetInsertionPoint(1);
        wxWindow* alpha = dialog.FindWindow(XRCID("SYMBOL_LC_ALPHA"));
        // Without the button the step cancels and leaves typed empty, so the test fails at the
        // last comparison and not on a null pointer.
        if (alpha == nullptr)
            return wxID_CANCEL;
        // A button event sent by hand does not move the focus as a mouse click would, so the focus
        // is moved first to reproduce the situation.
        alpha->SetFocus();
        wxCommandEvent press(wxEVT_BUTTON, alpha->GetId());
        press.SetEventObject(alpha);
        alpha->GetEventHandler()->ProcessEvent(press);
        typed = name->GetValue();
        return wxID_CANCEL;
    });
    EXPECT_FALSE(RunSave());
    wxXmlResourceEx::Get()->Unload(symbols);
    EXPECT_EQ(typed, wxString(L"a\u03B1b"));
}

// Codes 0x100 to 0xfff, those with exactly three hex digits, become references with small digits,
// because that is the form DecodeHexEntities reads back. U+00E9 (233) lies below the range and
// U+1000 (4096) just above it, so both stay characters. A lone ampersand is not escaped either.
TEST(SaveFigureToDBDialogEncoding, EncodesCodesFrom256To4095AndEachEncodedTextDecodesBack)
{
    const struct
    {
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
    // A null message means that the reply leads to no message about the submission.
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
    // Numbers the figures "Star 1" to "Star 3", so that the saves into one category do not ask
    // about replacing.
    int n = 0;
    for (const auto& c : cases) {
        // A server of its own for each case, with one prepared reply. The port is known once the
        // server exists, so the host setting is written after that.
        LoopbackHttpServer server({LoopbackHttpServer::Ok(c.reply)});
        config->Write("/Repository/GalleryHost", wxString::Format("127.0.0.1:%u", server.Port()));
        prompts->shown.clear();
        prompts->steps.push_back(
            Type({"Star " + std::to_string(++n), "\xce\xb1", "f", "   Triangles", true}));
        ASSERT_TRUE(RunSave());
        const auto heads = server.Requests();
        ASSERT_EQ(heads.size(), 1u) << c.reply;
        EXPECT_NE(heads[0].find("POST /figureGallery/dbAdmin.php?action=addFigure&categoryId=" +
                                CategoryId("Triangles")),
                  std::string::npos);
        std::vector<std::string> fields;
        // The zero escape character switches off the escape handling of wxSplit, which would
        // otherwise treat a backslash in the body specially. The names are compared as a list, so
        // their order counts: footer comes before header.
        for (const wxString& pair : wxSplit(wxString::FromUTF8(server.Bodies()[0]), '&', '\0'))
            fields.push_back(pair.BeforeFirst('=').utf8_string());
        EXPECT_EQ(fields, (std::vector<std::string>{"name", "footer", "header", "figureData", "imageData",
                                                    "smallImageData", "thumbnailImageData", "emfData",
                                                    "epsData", "clipboardData", "fullPath", "unreviewed"}));
        // The Greek letter is encoded twice: first to the reference &#x3b1; and then for the form,
        // where &, # and ; become %26, %23 and %3b.
        EXPECT_NE(server.Bodies()[0].find("header=%26%23x3b1%3b"), std::string::npos);
        // The field is sent although it has no value; the separator follows the equals sign
        // directly.
        EXPECT_NE(server.Bodies()[0].find("emfData=&"), std::string::npos);
        // The path is sent without the closing slash that the local row has: /Triangles here,
        // /Triangles/ in the gallery.
        EXPECT_NE(server.Bodies()[0].find("fullPath=%2fTriangles&unreviewed=1"), std::string::npos);
        // The answer about the submission comes before the local success message. The local save
        // is reported in all three cases, so a failed submission does not prevent it.
        std::vector<wxString> expected;
        if (c.message)
            expected.push_back(c.message);
        expected.push_back("Figure successfully saved to local figure gallery");
        EXPECT_EQ(prompts->Messages(), expected) << c.reply;
    }

    // This server has a success reply ready, but the figure is saved without the tick, and the
    // empty request list shows that it was not contacted.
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
    // The starting selection must differ from the category picked later, or the last check would
    // pass without the explorer doing anything.
    ASSERT_EQ(Choice(dialog)->GetStringSelection(), "   angles");
    // Queued before the button is pressed, because pressing it opens a modal dialog and does not
    // return until that is closed. The queued call runs inside the modal loop and plays the user.
    wxTheApp->CallAfter([] {
        vnLoadFigureFromDBDialog* explorer = vnLoadFigureFromDBDialog::currentDialog;
        if (explorer == nullptr)
            return;
        // Gives the explorer its idle processing by hand before the tiles of its current page are
        // walked.
        wxIdleEvent idle;
        explorer->ProcessWindowEvent(idle);
        for (auto* tile : *explorer->GetMainPanel()->CurrentPage())
            if (tile->GetObject()->name == "Triangles")
                explorer->SelectPanel(tile);
        wxCommandEvent select(wxEVT_BUTTON, vnLoadFigureFromDBDialog::kSelectId);
        explorer->ProcessWindowEvent(select);
        // If the Select button has not closed the explorer, it is ended here; the test then fails
        // at the final check instead of waiting in the modal loop.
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
    // The constructions answer the relation they add; these give the object
    // it made, the midpoint, the bisector or the perpendicular line.
    const auto made = [this](const vnItemRef& item, const char* what) {
        // Records a failure but still returns the reference, so the rest of the figure is drawn
        // and further problems show up in the same run.
        if (item.expired())
            ADD_FAILURE() << what << " was not made";
        return item;
    };
    const auto p = [&](double x, double y, const wchar_t* name) {
        const vnItemRef point = made(AddPoint(x, y), "a point");
        EXPECT_TRUE(doc->SetOutputName(point, name, true)) << wxString(name);
        return point;
    };
    const auto midpoint = [&](const vnItemRef& a, const vnItemRef& b, const wchar_t* name) {
        // If the cast fails, relation is null and an empty reference goes to made, which reports
        // it; the same pattern serves the bisector and the perpendicular.
        const auto relation = std::dynamic_pointer_cast<vnMidpointConstraint>(doc->AddMidpoint(a, b).lock());
        const vnItemRef point =
            made(relation ? doc->FindItem(relation->GetMidpointObject()) : vnItemRef(), "a midpoint");
        EXPECT_TRUE(doc->SetOutputName(point, name, true)) << wxString(name);
        return point;
    };
    // Construction lines are hidden: the figures show finite items only.
    const auto bisector = [&](const vnItemRef& a, const vnItemRef& b) {
        const auto relation = std::dynamic_pointer_cast<vnPerpendicularBisectorConstraint>(
            doc->AddPerpendicularBisector(a, b).lock());
        const vnItemRef line =
            made(relation ? doc->FindItem(relation->GetBisectorObject()) : vnItemRef(), "a bisector");
        doc->ShowItem(line, true);
        return line;
    };
    const auto perpendicular = [&](const vnItemRef& line, const vnItemRef& through) {
        const auto relation =
            std::dynamic_pointer_cast<vnPerpendicular>(doc->AddPerpendicularLine(line, through).lock());
        // The relation joins two lines, the given one and the one made for it; the second is the
        // new line.
        const vnLine* added = relation ? relation->GetSecondLineItem() : nullptr;
        const vnItemRef result =
            made(added ? doc->FindItem(added->GetSCGObject()) : vnItemRef(), "a perpendicular");
        doc->ShowItem(result, true);
        return result;
    };
    const auto meet = [&](const vnItemRef& first, const vnItemRef& second, const wchar_t* name) {
        // AddIntersection answers the point itself, so no relation has to be taken apart here.
        const vnItemRef point = made(doc->AddIntersection(first, second), "an intersection");
        EXPECT_TRUE(doc->SetOutputName(point, name, true)) << wxString(name);
        return point;
    };
    const auto segment = [&](const vnItemRef& a, const vnItemRef& b) {
        return made(doc->AddLineSegment(a, b), "a segment");
    };
    // The texts for the dialog together with the drawing function. The function is kept for later
    // because the document is cleared before each figure; it refers to the helpers above and so
    // has to run within this test.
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
         "The circumcentre O, the centroid G and the orthocentre H of the triangle ABC.",
         "Drag a vertex: O, G and H stay on one line, the Euler line, with HG = 2 GO.", "   Triangles",
         [&] {
             // With these corners O lies near (0, -0.05), G near (0.17, 0.17) and H near (0.5,
             // 0.59): clearly apart, on one line, and HG is twice GO.
             const vnItemRef a = p(-1.9, -0.7, L"A"), b = p(1.9, -0.7, L"B"), c = p(0.5, 1.9, L"C");
             const vnItemRef ab = segment(a, b), bc = segment(b, c), ca = segment(c, a);
             // Two bisectors fix the centre, as the third passes through the same point.
             const vnItemRef o = meet(bisector(a, b), bisector(b, c), L"O");
             made(doc->AddCircle(o, a), "the circumcircle");
             const vnItemRef ma = midpoint(b, c, L"D"), mb = midpoint(c, a, L"E");
             const vnItemRef g = meet(segment(a, ma), segment(b, mb), L"G");
             const vnItemRef h = meet(perpendicular(bc, a), perpendicular(ca, b), L"H");
             // Draws the Euler line from O to H. The casts after it mark ab and g as used, since
             // they are made for the picture alone.
             segment(o, h);
             (void)ab;
             (void)g;
         }},
        {"Nine-point circle", "The circle through the midpoints D, E, F of the sides of the triangle ABC.",
         "It passes through the feet of the altitudes too; drag a vertex and all six points stay on it.",
         "   Triangles",
         [&] {
             const vnItemRef a = p(-2.2, -1.4, L"A"), b = p(2.4, -1.4, L"B"), c = p(-0.2, 2.0, L"C");
             const vnItemRef ab = segment(a, b), bc = segment(b, c), ca = segment(c, a);
             const vnItemRef f = midpoint(a, b, L"F"), d = midpoint(b, c, L"D"), e = midpoint(c, a, L"E");
             // The nine-point circle is the circumcircle of DEF, so its centre comes from two
             // bisectors of that smaller triangle. Here N is near (-0.05, -0.17) with a radius of
             // about 1.24; the foot K (-0.2, -1.4) and the midpoint F (0.1, -1.4) are equally far
             // from it.
             const vnItemRef n = meet(bisector(d, e), bisector(e, f), L"N");
             made(doc->AddCircle(n, d), "the nine-point circle");
             // The altitudes, from each vertex to its foot on the opposite side.
             segment(c, meet(perpendicular(ab, c), ab, L"K"));
             segment(a, meet(perpendicular(bc, a), bc, L"L"));
             segment(b, meet(perpendicular(ca, b), ca, L"M"));
         }},
        {"Thales' circle", "Every point P of the circle on the diameter AB sees AB at a right angle.",
         "Drag P along the circle: the measured angle stays a right angle, \xcf\x80/2.", "   Triangles",
         [&] {
             const vnItemRef a = p(-2.3, -0.7, L"A"), b = p(2.3, -0.7, L"B");
             segment(a, b);
             const vnItemRef m = midpoint(a, b, L"M");
             const vnItemRef circle = made(doc->AddCircle(m, a), "the circle");
             // Starts on the circle already: M is (0, -0.7) and the radius 2.3, and 0.4² + 2.265²
             // is 5.29, the square of 2.3. The incidence added next keeps the point there when it
             // is dragged.
             const vnItemRef q = p(0.4, 1.565, L"P");
             made(doc->AddIncidence(q, circle), "P on the circle");
             const vnItemRef aq = segment(a, q), bq = segment(b, q);
             made(doc->AddAngleMeasure(0, aq, bq, 0, nullptr), "the angle");
         }},
        {"A locus",
         "The midpoint M of AP, while P goes round the circle about O, traces a circle half as large.",
         "P is the point R turned about O by the angle t; the locus runs t over a whole turn.", "   Curves",
         [&] {
             // R is 2 away from O, so the circle has radius 2. At the starting angle 2.2 the
             // turned point is near (-1.98, 1.62), and its midpoint with A runs on a circle of
             // radius 1.
             const vnItemRef o = p(-0.8, 0, L"O"), r = p(1.2, 0, L"R"), a = p(2.4, -0.4, L"A");
             made(doc->AddCircle(o, r), "the circle");
             const auto rotation = std::dynamic_pointer_cast<vnRotation>(
                 doc->AddRotation({r}, o,
                                  vnValueRef(SymExpression(SymScalar(std::wstring(L"t"), SCReal(2.2))), 0))
                     .lock());
             // These two assertions leave the drawing function alone; the loop that called it goes
             // on.
             ASSERT_TRUE(rotation);
             ASSERT_EQ(rotation->GetTransformedItems().size(), 1u);
             const vnItemRef q = rotation->GetTransformedItems().front().item;
             EXPECT_TRUE(doc->SetOutputName(q, L"P", true));
             doc->ResolveAndUpdate();
             segment(a, q);
             const vnItemRef m = midpoint(a, q, L"M");
             doc->ResolveAndUpdate();
             // The variable is matched with the rotation by its name t. The range from 0 to 6.2832
             // is one whole turn, 2π rounded.
             made(doc->AddLocus(m, SymScalar(std::wstring(L"t"), SCReal(1)), SCReal(0), SCReal(6.2832), true),
                  "the locus");
         }},
        {"An ellipse", "The points whose distances from the foci F and G add up to the same length.",
         "Drag P or a focus to change the ellipse; P stays on it, and its equation follows.", "   Curves",
         [&] {
             // P is √4.5, about 2.12, from each focus, so the constant sum is about 4.24 and the
             // half axes are about 2.12 and 1.5.
             const vnItemRef f1 = p(-1.5, 0, L"F"), f2 = p(1.5, 0, L"G"), on = p(0, 1.5, L"P");
             const vnItemRef ellipse = made(doc->AddEllipse(f1, f2, on), "the ellipse");
             // Its exact parametric equations, below the foci.
             const auto equation = std::dynamic_pointer_cast<vnAttachedItem>(
                 made(doc->AddEquationMeasure(ellipse, vnEquation::kParametric, 0), "its equation").lock());
             ASSERT_TRUE(equation);
             equation->SetAttachedPosition(s_point(0, -0.7), 0);
         }},
    };
    // The zoom of this view takes its resolution from the first drawing
    // that sets one, the EPS a save writes; one written first puts the first
    // picture at the scale of the others.
    {
        TempFolder scratch;
        ASSERT_TRUE(view->WriteEpsOfDrawing(wxString::FromUTF8(scratch / "first.eps")));
    }
    const auto settle = [] {
        // Handles events for at least 50 rounds of 10 ms, since an evaluation may not have started
        // yet when the count is first read. After that it goes on while evaluations run, up to
        // 3000 rounds or about 30 seconds.
        for (int i = 0; i < 3000 && (i < 50 || vnBackgroundEvaluate::GetRunningCount() > 0); ++i) {
            wxMilliSleep(10);
            wxTheApp->ProcessPendingEvents();
            wxTheApp->ProcessIdle();
        }
    };
    settle();
    for (const Example& example : examples) {
        doc->ClearContents();
        example.draw();
        doc->UpdateAll(true);
        // The measurements are worked out before the pictures are taken.
        settle();
        doc->UpdateAllViews();
        wxTheApp->ProcessIdle();
        // The picture shows the page's centre, where the figure stands.
        view->CentrePageInWindow();
        wxTheApp->ProcessIdle();
        prompts->steps.push_back(Type({example.name, example.header, example.footer, example.category}));
        // A failed save ends the test at this point, before any file of the example gallery is
        // written.
        ASSERT_TRUE(RunSave()) << example.name;
    }

    const std::string out = std::string(std::getenv("CORVANE_SOURCE_DIR")) + "/res/gallery";
    std::filesystem::create_directories(out);
    std::ofstream json(out + "/examples.json");
    // The same shape of JSON that the tests use to describe a gallery: a list of category paths
    // and a list of figures.
    json << "{\"categories\": [\"/Triangles\", \"/Curves\"], \"figures\": [\n";
    // Ordered by id, that is in the order of saving, so example1 belongs to the first entry of the
    // list above and the numbers stay the same from run to run.
    const std::vector<std::string> ids = Rows("SELECT id FROM figures ORDER BY id");
    for (size_t i = 0; i < ids.size(); ++i) {
        const std::string where = " FROM figures WHERE id = " + ids[i];
        const std::string stem = "example" + std::to_string(i + 1);
        std::ofstream(out + "/" + stem + ".xml", std::ios::binary) << Blob("SELECT clipboardData" + where);
        std::ofstream(out + "/" + stem + ".png", std::ios::binary) << Blob("SELECT imageData" + where);
        std::ofstream(out + "/" + stem + "-small.png", std::ios::binary)
            << Blob("SELECT smallImageData" + where);
        std::ofstream(out + "/" + stem + "-thumbnail.png", std::ios::binary)
            << Blob("SELECT thumbnailImageData" + where);
        const auto text = [&](const char* column) {
            wxString value = wxString::FromUTF8(Rows(std::string("SELECT ") + column + where).front());
            // Backslashes are doubled before the quotes are escaped. The other way round, the
            // backslash added in front of a quote would be doubled itself and the quote would end
            // the JSON string early.
            value.Replace("\\", "\\\\");
            value.Replace("\"", "\\\"");
            return std::string(value.utf8_str());
        };
        // The comma is written in front of each record but the first, because JSON allows none
        // after the last one.
        json << (i ? ",\n" : "") << "  {\"name\": \"" << text("name") << "\", \"header\": \""
             << text("header") << "\", \"footer\": \"" << text("footer") << "\", \"path\": \""
             << text("fullPath") << "\", \"hash\": \"" << text("hashCode") << "\", \"files\": \"" << stem
             << "\"}";
    }
    json << "\n]}\n";
}
