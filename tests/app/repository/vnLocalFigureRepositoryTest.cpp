/*
 * Tests the local figure repository on real gallery files: browsing, adding, searching, moving and
 * deleting, and how it behaves when a file is damaged, missing or locked. The fixture makes one
 * gallery from JSON, keeps its bytes and writes them to a temporary folder for each test, so a
 * test may change its copy freely. Tests act through the repository object from Open and check the
 * outcome with Query and QueryText, which use a connection of their own and so see what was really
 * committed. Messages to the user are caught by the prompts scope and compared as well.
 */
#include "repository/vnLocalFigureRepository.h"

#include "GalleryFixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <wx/app.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include <algorithm>
#include <map>

// Registered during static initialisation, before the tests run; GoogleTest takes ownership of the
// environment, so it is not deleted here.
static auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment<wxApp>);

namespace {

// Nine figures chosen for the counts and comparisons below. The Kites agree in name and hash, the
// Rhombuses in name only; three figures are the user's own; and one name with a percent sign and
// one category with an underscore tell literal matching from SQL wildcards.
const std::string kFixture = R"({
  "categories": ["/Polygons/Regular/Hexagons", "/Circles", "/Tri_angles"],
  "figures": [
    {"name": "Square", "path": "/Polygons/", "header": "A square grid", "hash": "aa", "picture": [64, 48],
     "xml": "<figure>square</figure>"},
    {"name": "Kite", "path": "/Polygons/", "hash": "k1", "picture": [32, 32]},
    {"name": "Kite", "path": "/Polygons/", "hash": "k1", "footer": "later copy"},
    {"name": "Rhombus", "path": "/Polygons/", "hash": "r1"},
    {"name": "Rhombus", "path": "/Polygons/", "hash": "r2", "user": 1},
    {"name": "Hexagon", "path": "/Polygons/Regular/Hexagons/", "hash": "h1", "user": 1},
    {"name": "Unit circle", "path": "/Circles/", "footer": "GRID lines", "hash": "c1", "user": 1},
    {"name": "100% circle", "path": "/Circles/", "hash": "c2"},
    {"name": "Wedge", "path": "/Tri_angles/", "hash": "t1"}
  ]
})";

// Holds the shared bytes of the fixture and, for each test, a folder, a file and a prompts scope
// of its own.
class LocalGallery : public ::testing::Test
{
protected:
    // The fixture gallery is made once; each test works on a copy of its own.
    static void SetUpTestSuite()
    {
        // The folder is needed only while the gallery is made; what lasts is the copy of its
        // bytes. If the making fails, the pointer stays null and SetUp fails every test with a
        // clear assertion.
        TempFolder once;
        if (MakeGallery(once, "FigureGallery.db", kFixture))
            fixtureBytes = new std::string(ReadBytes(once / "FigureGallery.db"));
    }
    static void TearDownTestSuite()
    {
        delete fixtureBytes;
        fixtureBytes = nullptr;
    }
    void SetUp() override
    {
        ASSERT_NE(fixtureBytes, nullptr);
        path = folder / "FigureGallery.db";
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before a repository opens it.
        std::ofstream(path, std::ios::binary) << *fixtureBytes;
    }
    std::unique_ptr<vnLocalFigureRepository> Open()
    {
        // The first argument is the switch for turning the gallery off; with true the operations
        // succeed without touching the file, as a later test checks.
        return std::make_unique<vnLocalFigureRepository>(false, wxString::FromUTF8(path));
    }
    // A category's id by its whole path, through a connection of the test's own.
    int Query(const std::string& sql)
    {
        // Returns the first column of the first row as a number, or -1 if the statement fails or
        // finds nothing. Opened for each call and read-only, it cannot disturb the file and does
        // not see changes that the repository has not committed.
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* s = nullptr;
        int value = -1;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            value = sqlite3_column_int(s, 0);
        // The statement has to be finalized before the connection is closed, as sqlite3_close
        // refuses while one is open; finalizing a null statement does nothing.
        sqlite3_finalize(s);
        sqlite3_close(db);
        return value;
    }
    std::string QueryText(const std::string& sql)
    {
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* s = nullptr;
        // Marks the case of no row, so that it can be told from a stored empty text.
        std::string value = "<none>";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            value =
                std::string(static_cast<const char*>(sqlite3_column_blob(s, 0)), sqlite3_column_bytes(s, 0));
        sqlite3_finalize(s);
        sqlite3_close(db);
        return value;
    }
    int CategoryId(const std::string& folderPath, const std::string& name)
    {
        // A category row keeps the path of its parent, with a closing slash, and its own name
        // apart: the folder /Polygons/ and the name Regular, not /Polygons/Regular.
        return Query("SELECT id FROM categories WHERE fullPath = '" + folderPath + "' AND name = '" + name +
                     "'");
    }
    static std::vector<wxString> Names(const vnRepositoryList& list)
    {
        std::vector<wxString> names;
        for (const auto& entry : list)
            names.push_back(entry->name);
        return names;
    }

    // Shared by the whole suite and freed in TearDownTestSuite.
    static inline std::string* fixtureBytes = nullptr;
    PromptsScope prompts;
    TempFolder folder;
    // Both Open and the queries read this path, so a test that works on another gallery has to
    // change it before calling them.
    std::string path;
};

wxSize PngSize(const std::string& bytes)
{
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxImage image;
    // Bytes that are no readable PNG give the size 0 by 0, which differs from any size the tests
    // expect.
    if (!image.LoadFile(in, wxBITMAP_TYPE_PNG))
        return wxSize();
    return image.GetSize();
}

} // namespace

TEST_F(LocalGallery, BrowsesCategoriesFiguresAndOneFigureInFull)
{
    auto gallery = Open();
    ASSERT_TRUE(gallery->IsOpen());

    vnRepositoryList roots;
    // Id 0 stands for the root, which has no row of its own. Only direct children are listed, in
    // the order of the fixture and not by name.
    ASSERT_TRUE(gallery->GetSubcategories(roots, 0));
    EXPECT_EQ(Names(roots), (std::vector<wxString>{"Polygons", "Circles", "Tri_angles"}));
    for (const auto& entry : roots) {
        auto* category = dynamic_cast<vnRepositoryCategory*>(entry.get());
        ASSERT_NE(category, nullptr);
        // -1 means not counted: browsing does not count the figures of a category.
        EXPECT_EQ(category->numFigures, -1);
        EXPECT_EQ(category->fullPath, "/");
        EXPECT_EQ(category->remoteId, -1);
    }
    vnRepositoryList regular;
    // The fixture names just the whole path down to Hexagons; the levels between became categories
    // too, and Regular carries its parent's path.
    ASSERT_TRUE(gallery->GetSubcategories(regular, roots[0]->id));
    ASSERT_EQ(Names(regular), std::vector<wxString>{"Regular"});
    EXPECT_EQ(regular[0]->fullPath, "/Polygons/");

    // Of two equal Kites only the later stays; the user's Rhombus is marked.
    vnRepositoryList figures;
    ASSERT_TRUE(gallery->GetFigures(figures, roots[0]->id));
    // Five rows give four entries. The Rhombuses differ in hash, so both stay, and the suffix
    // tells the user's own from the other.
    EXPECT_EQ(Names(figures), (std::vector<wxString>{"Square", "Kite", "Rhombus", "Rhombus (local)"}));
    EXPECT_EQ(AsFigure(figures[1].get())->footer, "later copy");
    EXPECT_TRUE(AsFigure(figures[3].get())->userCreated);
    // The quarter-size thumbnail, decoded when it is needed.
    EXPECT_FALSE(figures[0]->image.IsOk());
    // The list carries the picture as undecoded bytes until this call. The original is 64 by 48,
    // so a quarter of each side gives 16 by 12.
    figures[0]->DecodeImage();
    EXPECT_EQ(figures[0]->image.GetSize(), wxSize(16, 12));
    // Entries of a list come without the clipboard data; it is loaded with the single figure
    // further down.
    EXPECT_FALSE(AsFigure(figures[0].get())->clipboardData);

    std::unique_ptr<vnRepositoryFigure> square;
    ASSERT_TRUE(gallery->GetFigureWithId(square, figures[0]->id));
    EXPECT_EQ(square->name, "Square");
    EXPECT_EQ(square->header, "A square grid");
    // Fetching one figure gives the full picture, and already decoded.
    EXPECT_EQ(square->image.GetSize(), wxSize(64, 48));
    ASSERT_TRUE(square->clipboardData);
    EXPECT_EQ(square->clipboardData->GetFormat(), RepositoryXmlDataFormat());
    EXPECT_EQ(std::string(static_cast<const char*>(square->clipboardData->GetData()),
                          square->clipboardData->GetSize()),
              "<figure>square</figure>");
    EXPECT_TRUE(prompts->shown.empty());

    std::unique_ptr<vnRepositoryFigure> none;
    // An id that does not exist counts as a failure with a message, and the pointer handed in
    // stays empty.
    EXPECT_FALSE(gallery->GetFigureWithId(none, 999));
    EXPECT_FALSE(none);
    EXPECT_EQ(prompts->Messages(), std::vector<wxString>{"failure in GetFigureWithId"});
}

TEST_F(LocalGallery, AddingAFigureMakesTheMissingCategoriesAndSmallerPictures)
{
    auto gallery = Open();
    vnRepositoryFigure figure;
    // The name is given with a hex reference and has to be stored as the character itself, as the
    // comparison with the UTF-8 bytes below shows.
    figure.name = "&#x3B1;-test";
    figure.fullPath = "/Polygons/Regular/Pentagons/Stars/";
    figure.hashCode = "f00d";
    figure.image = wxBitmap(wxImage(80, 40));
    // Deliberately not a decodable picture: the given bytes must be stored unchanged, while the
    // two smaller pictures can come only from the 80 by 40 bitmap, halved to 40 by 20 and
    // quartered to 20 by 10.
    const std::string png = "\x89PNG-full";
    figure.SetImageBytes(png.data(), png.size());
    figure.SetClipboardData("<figure/>", 9);
    // The second argument ends up in the userCreated column. Neither Pentagons nor Stars exists
    // yet, so both have to be made on the way.
    ASSERT_TRUE(gallery->addFigureToRepository(figure, 1));
    EXPECT_TRUE(prompts->shown.empty());

    // Here a category is named without the closing slash, whereas the path of a figure must have
    // one.
    EXPECT_TRUE(gallery->CategoryExists("/Polygons/Regular/Pentagons"));
    EXPECT_TRUE(gallery->CategoryExists("/Polygons/Regular/Pentagons/Stars"));
    const int stars = CategoryId("/Polygons/Regular/Pentagons/", "Stars");
    ASSERT_GT(stars, 0);
    const std::string row = "FROM figures WHERE hashCode = 'f00d'";
    EXPECT_EQ(Query("SELECT categoryId " + row), stars);
    EXPECT_EQ(Query("SELECT userCreated " + row), 1);
    EXPECT_EQ(QueryText("SELECT name " + row), "\xce\xb1-test");
    EXPECT_EQ(QueryText("SELECT fullPath " + row), "/Polygons/Regular/Pentagons/Stars/");
    EXPECT_EQ(QueryText("SELECT imageData " + row), png);
    EXPECT_EQ(QueryText("SELECT clipboardData " + row), "<figure/>");
    EXPECT_EQ(PngSize(QueryText("SELECT smallImageData " + row)), wxSize(40, 20));
    EXPECT_EQ(PngSize(QueryText("SELECT thumbnailImageData " + row)), wxSize(20, 10));
    // Columns for which the figure has nothing to offer stay NULL and are not filled with empty
    // values.
    EXPECT_EQ(Query("SELECT figureData IS NULL AND lastUpdated IS NULL " + row), 1);

    // By category id alone, and into the root.
    vnRepositoryFigure byId;
    byId.name = "By id";
    // No path is given, so the repository looks it up from the id and also writes it into the
    // object passed in.
    byId.categoryId = CategoryId("/", "Circles");
    ASSERT_TRUE(gallery->addFigureToRepository(byId, 0));
    EXPECT_EQ(byId.fullPath, "/Circles/");
    vnRepositoryFigure root;
    root.name = "In root";
    root.fullPath = "/";
    ASSERT_TRUE(gallery->addFigureToRepository(root, 0));
    // A figure in the root has category 0, and no category is made for it.
    EXPECT_EQ(Query("SELECT categoryId FROM figures WHERE name = 'In root'"), 0);
}

TEST_F(LocalGallery, MalformedFigurePathsAreRefusedWithoutWriting)
{
    auto gallery = Open();
    const int figures = Query("SELECT COUNT(*) FROM figures");
    const int categories = Query("SELECT COUNT(*) FROM categories");
    // In turn: no slash at the start, none at the end, an empty name in the middle, nothing but an
    // empty name, and no path at all.
    for (const char* bad : {"Polygons/", "/Polygons", "/Polygons//Regular/", "//", ""}) {
        SCOPED_TRACE(bad);
        prompts->shown.clear();
        vnRepositoryFigure figure;
        figure.name = "x";
        figure.fullPath = bad;
        EXPECT_FALSE(gallery->addFigureToRepository(figure, 1));
        EXPECT_EQ(prompts->Messages(), std::vector<wxString>{"failure in addFigureToRepository"});
    }
    // The counts must be the same as before, so a path is checked as a whole before the first
    // category is made, even where it begins with a category that exists.
    EXPECT_EQ(Query("SELECT COUNT(*) FROM figures"), figures);
    EXPECT_EQ(Query("SELECT COUNT(*) FROM categories"), categories);

    // A parent that is missing fails the category on its own.
    prompts->shown.clear();
    // Unlike adding a figure, adding a category makes just the last part of the path; its parent
    // has to be there already.
    EXPECT_FALSE(gallery->addCategoryWithPath("/Nowhere/Child"));
    EXPECT_EQ(prompts->Messages(), std::vector<wxString>{"failure in addCategoryWithPath"});
}

TEST_F(LocalGallery, SearchMatchesAnyWordLiterallyHighestIdFirst)
{
    auto gallery = Open();
    struct Case
    {
        const char* term;
        std::vector<wxString> names;
    };
    // In the first case the two blanks must not yield an empty word, which would match everything.
    // Square is found by its name, Unit circle by its footer, and the latter comes first because
    // its id is higher. As LIKE patterns, a lone percent sign or underscore would match nearly
    // every figure.
    const Case cases[] = {
        // Header "square grid" and footer "GRID lines"; words in any case.
        {"square  grid", {"Unit circle", "Square"}},
        // Category names count: every figure directly in Circles.
        {"CIRCLES", {"100% circle", "Unit circle"}},
        // Wildcards are plain characters.
        {"%", {"100% circle"}},
        {"i_a", {"Wedge"}},
        {"_", {"Wedge"}},
        {"", {}},
        {"   ", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.term);
        vnRepositoryList found;
        // A term without words is no error: the search succeeds and finds nothing.
        ASSERT_TRUE(gallery->Search(found, c.term));
        EXPECT_EQ(Names(found), c.names);
        // Strictly falling ids also show that a figure is listed once, even if several words or
        // columns match it.
        for (size_t i = 1; i < found.size(); ++i)
            EXPECT_GT(found[i - 1]->id, found[i]->id);
    }
    vnRepositoryList found;
    ASSERT_TRUE(gallery->Search(found, "wedge"));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->categoryId, CategoryId("/", "Tri_angles"));
}

TEST_F(LocalGallery, NamesCompareWithoutWildcardsIgnoringCase)
{
    auto gallery = Open();
    EXPECT_TRUE(gallery->CategoryNameExists("POLYGONS", 0));
    // As a LIKE pattern this would find Polygons. The underscore is checked both ways below: the
    // stored name is found in small letters, but a hyphen in its place does not match.
    EXPECT_FALSE(gallery->CategoryNameExists("Poly%", 0));
    EXPECT_FALSE(gallery->CategoryNameExists("Tri%", 0));
    EXPECT_TRUE(gallery->CategoryNameExists("tri_angles", 0));
    EXPECT_FALSE(gallery->CategoryNameExists("Tri-angles", 0));
    const int circles = CategoryId("/", "Circles");
    // The last argument picks between the user's figures and the others. Unit circle is the
    // user's, so the search with false gives 0, the answer for not found.
    EXPECT_GT(gallery->FindFigureId("UNIT CIRCLE", circles, true), 0);
    EXPECT_EQ(gallery->FindFigureId("Unit%", circles, true), 0);
    EXPECT_EQ(gallery->FindFigureId("Unit circle", circles, false), 0);
    // The answer includes the category itself and has no closing slash; an unknown id gives an
    // empty text.
    EXPECT_EQ(gallery->GetCategoryPath(CategoryId("/Polygons/", "Regular")), "/Polygons/Regular");
    EXPECT_EQ(gallery->GetCategoryPath(999), "");
}

TEST_F(LocalGallery, CountsUserFiguresOfTheLeavesOrAllFigures)
{
    auto gallery = Open();
    const int polygons = CategoryId("/", "Polygons");
    // Polygons holds figures itself but has a child: only the leaf counts.
    EXPECT_EQ(gallery->CountFigures(polygons), 1);
    // The user's figures in leaf categories are Hexagon and Unit circle; the user's Rhombus lies
    // in Polygons, which has a child, and is left out.
    EXPECT_EQ(gallery->CountFigures(0), 2);
    // From here on this repository counts figures of any origin, still in leaves only: one in
    // Hexagons, two in Circles and one in Tri_angles make 4 of the nine.
    gallery->CountAllFigures();
    EXPECT_EQ(gallery->CountFigures(0), 4);
}

TEST_F(LocalGallery, DeletingACategoryRemovesItsSubtreeInOneStep)
{
    auto gallery = Open();
    // The root cannot be deleted, and neither can a category that does not exist.
    EXPECT_FALSE(gallery->DeleteCategory(0));
    EXPECT_FALSE(gallery->DeleteCategory(999));
    const int before = Query("SELECT COUNT(*) FROM figures");
    ASSERT_TRUE(gallery->DeleteCategory(CategoryId("/", "Polygons")));
    EXPECT_EQ(Query("SELECT COUNT(*) FROM categories WHERE fullPath LIKE '/Polygons/%' OR name = 'Polygons'"),
              0);
    // Five figures lie directly in Polygons and one in Hexagons below it.
    EXPECT_EQ(Query("SELECT COUNT(*) FROM figures"), before - 6);

    // A figure row that refuses to go fails the whole delete, categories included.
    const int circles = CategoryId("/", "Circles");
    sqlite3* other = nullptr;
    sqlite3_open_v2(path.c_str(), &other, SQLITE_OPEN_READWRITE, nullptr);
    // The trigger lives in the file and so also acts on the repository's connection. It refuses
    // one of the two figures in Circles; the other may already be deleted by then, so finding both
    // afterwards proves that the whole step was rolled back.
    ASSERT_EQ(sqlite3_exec(other,
                           "CREATE TRIGGER keep BEFORE DELETE ON figures WHEN old.name = 'Unit circle' "
                           "BEGIN SELECT RAISE(ABORT, 'kept'); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);
    EXPECT_FALSE(gallery->DeleteCategory(circles));
    EXPECT_EQ(Query("SELECT COUNT(*) FROM figures WHERE categoryId = " + std::to_string(circles)), 2);
    EXPECT_EQ(CategoryId("/", "Circles"), circles);
}

TEST_F(LocalGallery, PastingAWideCategoryRewritesEveryPathInOneTransaction)
{
    // Builds the JSON by hand. The raw string ends with the quote that closes /Target, so the loop
    // can go on with a comma for each further path.
    std::string contents = R"({"categories": ["/Target")";
    std::string figures;
    for (int i = 0; i < 50; ++i) {
        contents += ", \"/Source/Sub" + std::to_string(i) + "/Leaf\"";
        figures += std::string(i ? "," : "") + R"({"name": "F)" + std::to_string(i) +
                   R"(", "path": "/Source/Sub)" + std::to_string(i) + "/Leaf/\"}";
    }
    contents += "], \"figures\": [" + figures + "]}";
    ASSERT_TRUE(MakeGallery(folder, "Wide.db", contents));
    // Points Open and the queries at the wide gallery in place of the fixture's copy.
    path = folder / "Wide.db";
    auto gallery = Open();
    const int source = CategoryId("/", "Source");
    const int target = CategoryId("/", "Target");

    // Into itself or below itself: refused, nothing changes.
    ASSERT_TRUE(gallery->CutCategory(source));
    EXPECT_FALSE(gallery->Paste(source));
    // Cut again before the next attempt, so that the test does not depend on whether a refused
    // paste keeps the cut.
    ASSERT_TRUE(gallery->CutCategory(source));
    EXPECT_FALSE(gallery->Paste(CategoryId("/Source/Sub7/", "Leaf")));
    EXPECT_EQ(Query("SELECT parentId FROM categories WHERE name = 'Source'"), 0);

    // A progress that stops before the first write leaves everything as it was.
    ASSERT_TRUE(gallery->CutCategory(source));
    // The progress function is asked whether to go on; false ends the paste, which must then
    // report failure and leave the parent as it was.
    EXPECT_FALSE(gallery->Paste(target, [](long, long) { return false; }));
    EXPECT_EQ(Query("SELECT parentId FROM categories WHERE name = 'Source'"), 0);

    std::vector<std::pair<long, long>> steps;
    ASSERT_TRUE(gallery->CutCategory(source));
    ASSERT_TRUE(gallery->Paste(target, [&](long total, long done) {
        // Records the total and the number done, to check below that the last call reports
        // completion. The fifty figures are not part of the total of 101.
        steps.emplace_back(total, done);
        return true;
    }));
    EXPECT_FALSE(gallery->Paste(target)); // the cut is used up
    ASSERT_GE(steps.size(), 2u);
    EXPECT_EQ(steps.back(), std::make_pair(101L, 101L)); // Source, 50 subcategories, 50 leaves

    // A second connection sees every path rewritten.
    EXPECT_EQ(Query("SELECT parentId FROM categories WHERE name = 'Source'"), target);
    // A row holds its parent's path, so this pattern counts the fifty leaves; the subcategories
    // themselves have the path /Target/Source/ and do not match.
    EXPECT_EQ(Query("SELECT COUNT(*) FROM categories WHERE fullPath LIKE '/Target/Source/Sub%/'"), 50);
    EXPECT_EQ(Query("SELECT COUNT(*) FROM figures WHERE fullPath LIKE '/Target/Source/Sub%/Leaf/'"), 50);
    EXPECT_EQ(Query("SELECT COUNT(*) FROM categories WHERE fullPath LIKE '/Source%'"), 0);

    // Renaming rewrites the paths below as well.
    ASSERT_TRUE(gallery->RenameCategory(source, "Moved"));
    EXPECT_EQ(Query("SELECT COUNT(*) FROM figures WHERE fullPath LIKE '/Target/Moved/Sub%/Leaf/'"), 50);

    // A figure moves without its stored path changing.
    const int figure = Query("SELECT id FROM figures WHERE name = 'F3'");
    ASSERT_TRUE(gallery->CutFigure(figure));
    ASSERT_TRUE(gallery->Paste(0));
    // Paste serves figures and categories alike and moves whichever was cut last; here the figure
    // goes to the root.
    EXPECT_EQ(Query("SELECT categoryId FROM figures WHERE name = 'F3'"), 0);
    // 0 is not the id of a figure, so nothing is cut, and the paste after it has nothing to move.
    EXPECT_FALSE(gallery->CutFigure(0));
    EXPECT_FALSE(gallery->Paste(0));
}

TEST_F(LocalGallery, UnusableFilesAreReportedOnceAndLeftUnchanged)
{
    // The fixture with user_version (header bytes 60-63) 2, and cut in half.
    std::string newer = *fixtureBytes;
    // The number is stored with its high byte first, so setting the last of the four bytes makes
    // it 2.
    newer[63] = 2;
    std::ofstream(folder / "Newer.db", std::ios::binary) << newer;
    std::ofstream(folder / "Truncated.db", std::ios::binary)
        << fixtureBytes->substr(0, fixtureBytes->size() / 2);
    // A sound database that lacks a column the repository needs; it has to be reported like a
    // damaged one.
    ASSERT_TRUE(MakeGallery(folder, "NoHash.db", "", "--drop-column figures.hashCode"));
    std::ofstream(folder / "Text.db") << "Not a gallery at all, just some text.\n";

    // A damaged file is named and left alone; no message suggests replacing it.
    const auto corrupted = [&](const std::string& name) {
        return "The Figure Gallery of Corvane has been corrupted: the file " + wxString::FromUTF8(folder / name) +
               " failed its integrity check and was left unchanged.";
    };
    const std::map<std::string, wxString> cases = {
        {"Newer.db", "This Figure Gallery was made by a newer version of Corvane and was left unchanged."},
        {"NoHash.db", corrupted("NoHash.db")},
        {"Truncated.db", corrupted("Truncated.db")},
        {"Text.db", corrupted("Text.db")},
        {"Missing.db", "The Figure Gallery of Corvane could not be found: there is no file " +
                           wxString::FromUTF8(folder / "Missing.db") + "."},
    };
    // The messages take the program's name from the application object, so it is set before the
    // first gallery is opened.
    wxTheApp->SetAppDisplayName("Corvane");
    for (const auto& [name, message] : cases) {
        SCOPED_TRACE(name);
        const std::string file = folder / name;
        const std::string before = ReadBytes(file);
        prompts->shown.clear();
        {
            // One repository goes through the opening and a row of refused operations, and all of
            // that together may show a single message. The block closes it before the file is
            // compared.
            vnLocalFigureRepository gallery(false, wxString::FromUTF8(file));
            EXPECT_FALSE(gallery.IsOpen());
            vnRepositoryList list;
            std::unique_ptr<vnRepositoryFigure> figure;
            vnRepositoryFigure added;
            // A valid path, so that the refusal below is due to the gallery and not to the figure.
            added.fullPath = "/";
            EXPECT_FALSE(gallery.GetSubcategories(list, 0));
            EXPECT_FALSE(gallery.GetFigures(list, 0));
            EXPECT_FALSE(gallery.GetFigureWithId(figure, 1));
            EXPECT_FALSE(gallery.Search(list, "a"));
            EXPECT_FALSE(gallery.addFigureToRepository(added, 1));
            EXPECT_FALSE(gallery.CutCategory(5));
            EXPECT_EQ(gallery.CountFigures(0), 0);
            EXPECT_TRUE(list.empty());
        }
        EXPECT_EQ(prompts->Messages(), std::vector<wxString>{message});
        ASSERT_EQ(prompts->shown.size(), 1u);
        EXPECT_EQ(prompts->shown[0].caption, "Message");
        EXPECT_EQ(ReadBytes(file), before);
    }
    // Opening a gallery that is not there must not create it, as SQLite would by default.
    EXPECT_FALSE(std::filesystem::exists(folder / "Missing.db"));

    // Switched off: success without touching anything.
    vnLocalFigureRepository off(true, wxString::FromUTF8(folder / "Text.db"));
    vnRepositoryList list;
    EXPECT_TRUE(off.GetFigures(list, 0));
    EXPECT_TRUE(off.DeleteCategory(3));
    EXPECT_TRUE(list.empty());
}

TEST_F(LocalGallery, DamagedRowsReadAsEmptyTexts)
{
    // The fields ending in _hex put raw bytes into a column, which JSON text could not carry. The
    // byte ff cannot occur in UTF-8, and the expected result is an empty name, not one with that
    // byte left out.
    const std::string contents = R"({"figures": [
        {"name": null, "hash": "n"},
        {"name_hex": "41ff42", "hash": "u"},
        {"name": "Not a picture", "thumbnail_hex": "89504e470d0a1a0a0000000d49484452ffffffffffffffff", "hash": "p"},
        {"name": "Text thumbnail", "thumbnail_hex": "68656c6c6f", "hash": "t"}]})";
    ASSERT_TRUE(MakeGallery(folder, "Damaged.db", contents));
    vnLocalFigureRepository gallery(false, wxString::FromUTF8(folder / "Damaged.db"));
    vnRepositoryList figures;
    ASSERT_TRUE(gallery.GetFigures(figures, 0));
    // Damaged rows are still listed, so the user can see and remove them.
    ASSERT_EQ(figures.size(), 4u);
    EXPECT_EQ(figures[0]->name, "");
    EXPECT_EQ(figures[1]->name, "");
    for (const size_t damaged : {2u, 3u}) {
        // Decoding fails only now, when the picture is asked for, and leaves the image invalid.
        figures[damaged]->DecodeImage();
        EXPECT_FALSE(figures[damaged]->image.IsOk());
    }
}

TEST(RepositoryEntries, StartEmptyAndDecodeHexReferences)
{
    const vnRepositoryCategory category;
    // New entries start with -1 and not with 0, because 0 already means the root category.
    EXPECT_EQ(category.id, -1);
    EXPECT_EQ(category.remoteId, -1);
    EXPECT_EQ(category.categoryId, -1);
    EXPECT_EQ(category.numFigures, -1);
    EXPECT_TRUE(category.subcategories.empty());
    const vnRepositoryFigure figure;
    EXPECT_FALSE(figure.clipboardData);
    EXPECT_FALSE(figure.imageBytes);

    PromptsScope prompts;
    // A reference is read only if it has exactly three hex digits, in capitals or small letters:
    // &#x042; gives B, whereas &#x41; with two digits, &#x2014; with four and a reference cut off
    // at the end stay as they are.
    const struct
    {
        const wchar_t* in;
        const wchar_t* out;
    } cases[] = {
        {L"", L""},
        {L"&#x41;", L"&#x41;"},
        {L"a&#x042;c", L"aBc"},
        {L"&#x042;", L"B"},
        {L"a&#x42;c", L"a&#x42;c"}, // two digits: no reference
        {L"&#x3B1; angle", L"\x3b1 angle"},
        {L"&#x2014;", L"&#x2014;"},
        {L"x &#x4", L"x &#x4"},
        {L"&#x3b1;&#x3B2;", L"\x3b1\x3b2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vnAbstractFigureRepository::DecodeHexEntities(c.in), wxString(c.out)) << c.in;
    EXPECT_TRUE(prompts->shown.empty());
    // Three characters in the right place that are no hex digits: the text has the form of a
    // reference, so the conversion is tried, fails with a message and gives an empty result.
    EXPECT_EQ(vnAbstractFigureRepository::DecodeHexEntities("&#xZZZ;"), "");
    EXPECT_EQ(prompts->Messages(),
              std::vector<wxString>{"hex conversion failed on import to local repository"});
}

namespace {

const wxString kInUse = "The Figure Gallery is in use by another program. Please wait a moment and try again.";

} // namespace

TEST_F(LocalGallery, AGalleryInUseIsReportedAsSuchAndUsedOnceFree)
{
    // Shortens the wait for a lock, which every refused operation below would otherwise sit
    // through. The value belongs to the class and not to one repository, so it is set again at the
    // end.
    vnLocalFigureRepository::SetBusyTimeout(std::chrono::milliseconds(50));
    const std::string before = ReadBytes(path);
    {
        // Held while the gallery is opened: in use, not damaged; opened by
        // the next operation once the other program has let go.
        ExclusiveLock lock(path);
        ASSERT_TRUE(lock.held);
        auto gallery = Open();
        // A lock is a passing state: the repository object stays usable although it is not open,
        // and the message must not speak of damage.
        EXPECT_FALSE(gallery->IsOpen());
        EXPECT_EQ(prompts->Messages(), std::vector<wxString>{kInUse});
        lock.Release();
        vnRepositoryList list;
        // The operation itself opens the gallery that could not be opened before; the caller needs
        // neither a new object nor a further call.
        EXPECT_TRUE(gallery->GetSubcategories(list, 0));
        EXPECT_TRUE(gallery->IsOpen());
        EXPECT_EQ(list.size(), 3u);
    }
    // Neither the refused opening nor the later one may change a byte of the file.
    EXPECT_EQ(ReadBytes(path), before);

    // Held after the gallery was opened: reads and writes fail with the same
    // message, once for a burst, and nothing is written.
    prompts->shown.clear();
    auto gallery = Open();
    ASSERT_TRUE(gallery->IsOpen());
    {
        ExclusiveLock lock(path);
        ASSERT_TRUE(lock.held);
        vnRepositoryList list;
        // Four refused operations in quick succession, two reads and two writes, together show one
        // message.
        EXPECT_FALSE(gallery->GetFigures(list, 0));
        EXPECT_FALSE(gallery->Search(list, "kite"));
        vnRepositoryFigure figure;
        figure.name = "Mine";
        figure.fullPath = "/Mine/";
        EXPECT_FALSE(gallery->addFigureToRepository(figure, 1));
        EXPECT_FALSE(gallery->AddCategory("Other", 0));
        EXPECT_EQ(prompts->Messages(), std::vector<wxString>{kInUse});
    }
    // Compared after the lock is gone: the refused writes left nothing behind, not even the
    // category Mine.
    EXPECT_EQ(ReadBytes(path), before);
    // A new object, so that nothing the refused attempt may have set in the first one has a part
    // in this save.
    vnRepositoryFigure figure;
    figure.name = "Mine";
    figure.fullPath = "/Mine/";
    EXPECT_TRUE(gallery->addFigureToRepository(figure, 1));
    // One row and not two: the refused figure was dropped, not kept for storing later.
    EXPECT_EQ(Query("SELECT COUNT(*) FROM figures WHERE name = 'Mine'"), 1);
    for (const auto& shown : prompts->shown) {
        EXPECT_EQ(shown.caption, "Message");
        EXPECT_FALSE(shown.message.Contains("corrupted"));
    }
    vnLocalFigureRepository::SetBusyTimeout(std::chrono::milliseconds(2000));
}
