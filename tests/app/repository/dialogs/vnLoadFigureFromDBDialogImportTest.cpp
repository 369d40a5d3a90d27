// Importing a gallery figure through the view's command and editing the
// gallery from the import dialog. The dialog runs its real modal loop; the
// steps a person takes are queued before it starts.
#include <filesystem>
#include <functional>

#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include "doc/items/vnCircle.h"
#include "doc/items/vnConic.h"
#include "doc/items/vnEquation.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnLocus.h"
#include "doc/items/vnPoint.h"
#include "doc/vnDocEquivalence.h"
#include "doc/xml/vnDocIO.h"
#include "draw/ShapeRecorder.h"
#include "export/vnDataObjectFactory.h"
#include "repository/dialogs/GalleryDialogFixture.h"
#include "repository/dialogs/vnLoadFigureFromDBDialog.h"
#include "repository/vnLocalFigureRepository.h"

namespace {

using Dialog = vnLoadFigureFromDBDialog;

class ImportFigureTest : public GalleryDialogFixture
{
protected:
    // The "XML" bytes of a figure of three labelled points, written by the
    // program itself.
    std::string TrioXml()
    {
        std::unique_ptr<vnDoc> source(NewDocument());
        source->SetCodec(nullptr);
        for (const auto& [x, y] : {std::pair{0.0, 2.0}, {5.0, 5.0}, {-3.0, 1.0}})
            source->AddPoint(s_point(SCReal(x), SCReal(y)), SCReal(0));
        source->SelectAll();
        std::unique_ptr<wxCustomDataObject> data(vnDataObjectFactory::CreateXMLData(*source));
        return std::string(static_cast<const char*>(data->GetData()), data->GetSize());
    }
    // Stores a figure as the gallery stores the user's figures; its id.
    int AddFigure(const wxString& name, const std::string& xml)
    {
        vnLocalFigureRepository gallery(false, wxString::FromUTF8(galleryPath));
        vnRepositoryFigure figure;
        figure.name = name;
        figure.categoryId = 0;
        if (!xml.empty())
            figure.SetClipboardData(xml.data(), xml.size());
        gallery.addFigureToRepository(figure, 1);
        return gallery.FindFigureId(name, 0, true);
    }
    // Runs the view's import command; once the dialog shows, opens the
    // figure's page and presses Import, then gives up if it is still open.
    void Import(int figureId)
    {
        wxTheApp->CallAfter([figureId] {
            Dialog* dialog = Dialog::currentDialog;
            if (dialog == nullptr)
                return;
            // Each step waits for the idle time that ends the one before.
            wxIdleEvent idle;
            dialog->ProcessWindowEvent(idle);
            dialog->OpenFigure(figureId, -1);
            dialog->ProcessWindowEvent(idle);
            wxCommandEvent select(wxEVT_BUTTON, Dialog::kSelectId);
            dialog->ProcessWindowEvent(select);
            if (dialog->IsModal())
                dialog->EndModal(wxID_CANCEL);
        });
        Command("FILE_LOAD_FIGURE_FROM_DB");
    }
    int Points()
    {
        vnPointVisitor points;
        doc->Accept(points, false);
        return static_cast<int>(points.points.size());
    }
    void PutText(const wxString& text)
    {
        wxClipboardLocker locker;
        wxTheClipboard->SetData(new wxTextDataObject(text));
    }
    wxString ClipboardText()
    {
        wxClipboardLocker locker;
        wxTextDataObject text;
        return wxTheClipboard->GetData(text) ? text.GetText() : wxString("(none)");
    }
    static double Distance(const s_point& a, const s_point& b) { return (a - b).Length().x; }
};

// Three points come in as one undo step; the old points' labels stay, the new
// ones are placed beside their points; the clipboard is the user's still; a
// new document takes the figure's name.
TEST_F(ImportFigureTest, AFigureComesInAsOneUndoStepWithItsLabelsPlacedAfresh)
{
    MakeGalleryOf("{}");
    const int trio = AddFigure("Trio", TrioXml());
    const vnItemRef a = AddPoint(0, 0);
    const vnItemRef b = AddPoint(3, 0);
    const s_point labelA = LabelOf(a), labelB = LabelOf(b);
    PutText("the user's text");
    const size_t undoEntries = History().GetCount();

    Import(trio);

    EXPECT_EQ(Points(), 5);
    EXPECT_EQ(Distance(LabelOf(a), labelA), 0.0);
    EXPECT_EQ(Distance(LabelOf(b), labelB), 0.0);
    vnPointVisitor points;
    doc->Accept(points, false);
    int placed = 0;
    for (const vnItemRef& p : points.points) {
        if (p.lock() == a.lock() || p.lock() == b.lock())
            continue;
        ++placed;
        EXPECT_LT(Distance(LabelOf(p), p.lock()->GetPosition()), 3.0);
    }
    EXPECT_EQ(placed, 3);
    EXPECT_EQ(History().GetCount(), undoEntries + 1);
    EXPECT_TRUE(doc->GetCommandProcessor()->GetUndoMenuLabel().StartsWith("&Undo Import Figure"));
    EXPECT_EQ(doc->GetFilename(), "Trio.cvn");
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(ClipboardText(), "the user's text");

    doc->GetCommandProcessor()->Undo();
    EXPECT_EQ(Points(), 2);
}

TEST_F(ImportFigureTest, ADocumentOpenedFromAFileKeepsItsName)
{
    MakeGalleryOf("{}");
    const int trio = AddFigure("Trio", TrioXml());
    doc->SetFilename("/somewhere/mine.cvn", false);
    doc->SetLoadedFromFile(true);
    Import(trio);
    EXPECT_EQ(Points(), 3);
    EXPECT_EQ(doc->GetFilename(), "/somewhere/mine.cvn");
}

// A figure without XML, or with XML that does not read: a message, the
// document as it was, no undo step.
TEST_F(ImportFigureTest, AFigureThatDoesNotReadLeavesTheDocumentAsItWas)
{
    MakeGalleryOf("{}");
    const int none = AddFigure("Empty", "");
    const int broken = AddFigure("Broken", "<figure><point");
    AddPoint(1, 1);
    const size_t undoEntries = History().GetCount();
    for (const int id : {none, broken}) {
        prompts->shown.clear();
        Import(id);
        EXPECT_EQ(prompts->Messages(), std::vector<wxString>{"This figure could not be imported."}) << id;
        EXPECT_EQ(Points(), 1);
        EXPECT_EQ(History().GetCount(), undoEntries);
        EXPECT_TRUE(doc->GetFilename().empty());
    }
}

// The gallery edited from a shown dialog without its modal loop.
class GalleryEditTest : public GalleryDialogFixture
{
protected:
    void TearDown() override
    {
        if (dialog != nullptr)
            dialog->Destroy();
        wxTheApp->ProcessPendingEvents();
        GalleryDialogFixture::TearDown();
    }
    void Open(int localId = 0)
    {
        dialog = new Dialog(nullptr, 0, false);
        ASSERT_TRUE(dialog->OpenCategory(0, 0));
        if (localId != 0) {
            ASSERT_TRUE(dialog->OpenCategory(localId, -1));
        }
        dialog->Show();
        Idle();
    }
    void Idle()
    {
        wxTheApp->ProcessPendingEvents();
        wxIdleEvent idle;
        dialog->ProcessWindowEvent(idle);
    }
    void Select(const wxString& name)
    {
        for (Dialog::RepositoryObjectDisplayPanel* tile : *dialog->GetMainPanel()->CurrentPage())
            if (tile->GetObject()->name == name) {
                dialog->SelectPanel(tile);
                return;
            }
        ADD_FAILURE() << "no tile " << name;
    }
    void Press(int id)
    {
        wxCommandEvent event(wxEVT_BUTTON, id);
        dialog->ProcessWindowEvent(event);
        Idle();
    }
    std::string Id(const std::string& table, const std::string& name)
    {
        const auto rows = Rows("SELECT id FROM " + table + " WHERE name = '" + name + "'");
        return rows.empty() ? std::string() : rows.front();
    }

    Dialog* dialog = nullptr;
};

constexpr const char* kEditGallery = R"({"categories": ["/Mine/Inner/Deep", "/Other"],
  "figures": [{"name": "Shipped", "path": "/", "user": 0, "xml": "<figure/>"},
              {"name": "Own", "path": "/", "user": 1, "xml": "<figure/>"}]})";

// Shipped figures cannot be renamed, deleted or cut; the user's own can.
TEST_F(GalleryEditTest, OnlyTheUsersOwnFiguresChange)
{
    MakeGalleryOf(kEditGallery);
    Open();
    Select("Shipped");
    for (const int command : {Dialog::kRenameId, Dialog::kDeleteId})
        Press(command);
    EXPECT_EQ(prompts->Messages(), std::vector<wxString>(2, "Sorry, you cannot modify figures that you have "
                                                            "not created"));
    EXPECT_EQ(Rows("SELECT name FROM figures ORDER BY id"), (std::vector<std::string>{"Shipped", "Own"}));

    prompts->textAnswers = {"Renamed"};
    Select("Own");
    Press(Dialog::kRenameId);
    EXPECT_EQ(Rows("SELECT name FROM figures ORDER BY id"), (std::vector<std::string>{"Shipped", "Renamed"}));
    Select("Renamed");
    Press(Dialog::kDeleteId);
    EXPECT_EQ(Rows("SELECT name FROM figures ORDER BY id"), std::vector<std::string>{"Shipped"});
}

// A cut category goes neither into itself nor anywhere below it; elsewhere
// it moves with its subtree.
TEST_F(GalleryEditTest, ACategoryIsNeverPastedIntoItselfOrBelowIt)
{
    MakeGalleryOf(kEditGallery);
    const std::string mine = Id("categories", "Mine");
    const std::string inner = Id("categories", "Inner");
    const std::string deep = Id("categories", "Deep");
    const struct
    {
        std::string page;
        const char* selected;
    } targets[] = {{mine, nullptr}, {mine, "Inner"}, {inner, "Deep"}, {deep, nullptr}};
    for (const auto& target : targets) {
        Open();
        Select("Mine");
        Press(Dialog::kCutId);
        ASSERT_TRUE(dialog->OpenCategory(std::stoi(target.page), -1));
        Idle();
        if (target.selected)
            Select(target.selected);
        prompts->shown.clear();
        Press(Dialog::kPasteId);
        EXPECT_EQ(prompts->Messages(), std::vector<wxString>{"You cannot paste a category inside of itself"})
            << target.page << " " << (target.selected ? target.selected : "");
        EXPECT_EQ(Rows("SELECT parentId FROM categories WHERE name = 'Mine'"), std::vector<std::string>{"0"});
        dialog->Destroy();
        dialog = nullptr;
    }

    Open();
    Select("Mine");
    Press(Dialog::kCutId);
    Select("Other");
    Press(Dialog::kPasteId);
    EXPECT_EQ(Rows("SELECT parentId FROM categories WHERE name = 'Mine'"),
              std::vector<std::string>{Id("categories", "Other")});
    EXPECT_EQ(Rows("SELECT fullPath FROM categories WHERE name = 'Deep'"),
              std::vector<std::string>{"/Other/Mine/Inner/"});
}

// Add Category refuses percent signs and asks again; Cancel then ends it
// without a change. Cut with nothing selected cancels a pending cut.
TEST_F(GalleryEditTest, AddCategoryAsksAgainAfterARefusalAndCutWithNothingSelectedCancels)
{
    MakeGalleryOf(kEditGallery);
    Open();
    prompts->textAnswers = {"50% off"};
    Press(Dialog::kAddCategoryId);
    EXPECT_EQ(prompts->Messages(),
              std::vector<wxString>{"Please don't use percent signs in your category names"});
    EXPECT_EQ(prompts->textPrompts, 2);
    prompts->textAnswers = {"Fresh"};
    Press(Dialog::kAddCategoryId);
    EXPECT_EQ(Rows("SELECT parentId FROM categories WHERE name = 'Fresh'"), std::vector<std::string>{"0"});

    Select("Own");
    Press(Dialog::kCutId);
    dialog->SelectPanel(nullptr);
    Press(Dialog::kCutId);
    Select("Other");
    Press(Dialog::kPasteId);
    EXPECT_EQ(Rows("SELECT categoryId FROM figures WHERE name = 'Own'"), std::vector<std::string>{"0"});
}

} // namespace

// The example figures built into the program's gallery come in whole: each
// shows its curve, every item that is shown is drawn, and within the view of
// the page's centre, where a new figure's view opens (lines without end
// excepted: they cross it). The stored picture shows the figure whole too:
// nothing drawn touches its edges, and the drawing spans much of it.
TEST_F(ImportFigureTest, TheBuiltInExamplesAreDrawnWholeInsideTheView)
{
    static TempFolder made;
    const std::string contents =
        std::string(std::getenv("CORVANE_SOURCE_DIR")) + "/res/gallery/examples.json";
    ASSERT_TRUE(MakeGallery(made, "examples.db", "", "--force --contents '" + contents + "'"));
    galleryPath = galleryFolder / "gallery.db";
    std::filesystem::copy_file(made / "examples.db", galleryPath,
                               std::filesystem::copy_options::overwrite_existing);
    config->Write("/Gallery/Path", wxString::FromUTF8(galleryPath));
    const std::vector<std::string> ids = Rows("SELECT id FROM figures ORDER BY id");
    ASSERT_EQ(ids.size(), 5u);

    // The shown points, lines, circles, conics and loci.
    struct ShownItems : vnItemVisitor
    {
        void VisitItem(vnItem& item, const vnItemRef& self) override
        {
            const bool drawn = dynamic_cast<vnPoint*>(&item) || dynamic_cast<vnLine*>(&item) ||
                               dynamic_cast<vnCircle*>(&item) || dynamic_cast<vnConic*>(&item) ||
                               dynamic_cast<vnLocus*>(&item);
            if (drawn && IsItemVisible(item)) {
                items.push_back(self);
                curves += dynamic_cast<vnPoint*>(&item) == nullptr && dynamic_cast<vnLine*>(&item) == nullptr;
            }
        }
        int curves = 0;
        vnItemRefList items;
    };
    // The measured equations: each comes with its answer.
    struct Equations : vnItemVisitor
    {
        void VisitEquationMeasure(vnEquationMeasure& item, const vnItemRef&) override
        {
            ++count;
            const vnResult result = item.GetCurrentResult();
            EXPECT_EQ(result.kind, kResultComplete);
            EXPECT_FALSE(result.value2.IsEmpty());
        }
        int count = 0;
    };
    int equations = 0;
    for (const std::string& id : ids) {
        SCOPED_TRACE(Rows("SELECT name FROM figures WHERE id = " + id).front());
        doc->ClearContents();
        view->CentrePageInWindow();
        Import(std::stoi(id));
        Paint();
        ShownItems shown;
        doc->Accept(shown, false);
        EXPECT_GE(shown.items.size(), 4u);
        EXPECT_GE(shown.curves, 1);
        Equations measured;
        doc->Accept(measured, false);
        equations += measured.count;
        const wxRect canvas(view->GetCanvas()->GetClientSize());
        for (const vnItemRef& ref : shown.items) {
            const vnItemPtr item = ref.lock();
            const ShapeRecorder* shapes = view->GetPickSet().FindShapes(ref);
            ASSERT_NE(shapes, nullptr) << item->GetTypeName();
            const wxRect bounds = shapes->GetBounds();
            EXPECT_FALSE(bounds.IsEmpty()) << item->GetTypeName();
            if (!dynamic_cast<vnLineInfinite*>(item.get())) {
                EXPECT_TRUE(canvas.Contains(bounds))
                    << item->GetTypeName() << " at " << bounds.x << "," << bounds.y << " " << bounds.width
                    << "x" << bounds.height;
            }
        }

        const std::string bytes = Blob("SELECT imageData FROM figures WHERE id = " + id);
        wxMemoryInputStream in(bytes.data(), bytes.size());
        wxImage picture;
        ASSERT_TRUE(picture.LoadFile(in, wxBITMAP_TYPE_PNG));
        wxRect ink;
        for (int y = 0; y < picture.GetHeight(); ++y)
            for (int x = 0; x < picture.GetWidth(); ++x)
                if (picture.GetRed(x, y) < 200 || picture.GetGreen(x, y) < 200 || picture.GetBlue(x, y) < 200)
                    ink = ink.IsEmpty() ? wxRect(x, y, 1, 1) : ink.Union(wxRect(x, y, 1, 1));
        const wxRect inside = wxRect(picture.GetSize()).Deflate(1);
        EXPECT_TRUE(inside.Contains(ink)) << ink.x << "," << ink.y << " " << ink.width << "x" << ink.height;
        EXPECT_GT(ink.width, picture.GetWidth() * 2 / 5);
        EXPECT_GT(ink.height, picture.GetHeight() * 2 / 5);
    }
    // The ellipse shows its equation.
    EXPECT_GE(equations, 1);
}
