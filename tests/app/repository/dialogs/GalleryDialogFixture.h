#pragma once
// A drawing view over a document written in the program's own file format,
// a gallery made by scripts/make-gallery.py in a private folder and named by
// the configuration, the dialogs' resources, and prompts that record every
// message and work each dialog shown through a script of steps.

#include <sqlite3.h>

#include <deque>
#include <filesystem>
#include <map>
#include <string>

#include <wx/xrc/xmlres.h>

#include "doc/items/vnAttachedItem.h"
#include "repository/GalleryFixture.h"
#include "repository/dialogs/vnLoadFigureFromDBDialog.h"
#include "support/WxTestEnvironment.h"
#include "view/ViewTestFixture.h"
#include "wxext/wxXmlResourceEx.h"

// A dialog is worked by the next step, and cancelled once none is left; text
// prompts take the next scripted answer, none left cancelling.
class GalleryDialogPrompts : public RecordingPrompts
{
public:
    GalleryDialogPrompts() { answer = wxID_CANCEL; }

    std::deque<wxString>& textAnswers = texts;
};

class GalleryDialogFixture : public ViewTestFixture
{
protected:
    // The gallery's import dialog runs for real; the test ends it.
    const ExpectModalWindows galleryDialog{
        [](wxDialog& dialog) { return dynamic_cast<vnLoadFigureFromDBDialog*>(&dialog) != nullptr; }};
    void SetUp() override
    {
        ViewTestFixture::SetUp();
        // The program's own file format, so that figures travel as they do
        // in the program.
        doc->SetCodec(nullptr);
        auto prompts = std::make_unique<GalleryDialogPrompts>();
        this->prompts = prompts.get();
        previousPrompts = vnPrompts::Set(std::move(prompts));
        const char* source = std::getenv("CORVANE_SOURCE_DIR");
        ASSERT_TRUE(source);
        wxXmlResourceEx::Get()->InitAllHandlers();
        resourcePath = wxString(source) + "/res/vn_test_save_figure_to_db.xrc";
        ASSERT_TRUE(wxXmlResourceEx::Get()->Load(resourcePath));
    }
    void TearDown() override
    {
        wxXmlResourceEx::Get()->Unload(resourcePath);
        vnPrompts::Set(std::move(previousPrompts));
        ViewTestFixture::TearDown();
    }

    // A gallery of the JSON contents, named in the configuration. The script
    // runs once per contents in a test program; each test gets a copy.
    void MakeGalleryOf(const std::string& contents)
    {
        static TempFolder made;
        static std::map<std::string, std::string> byContents;
        auto found = byContents.find(contents);
        if (found == byContents.end()) {
            const std::string name = "gallery" + std::to_string(byContents.size()) + ".db";
            ASSERT_TRUE(MakeGallery(made, name, contents));
            found = byContents.emplace(contents, made / name).first;
        }
        galleryPath = galleryFolder / "gallery.db";
        std::filesystem::copy_file(found->second, galleryPath,
                                   std::filesystem::copy_options::overwrite_existing);
        config->Write("/Gallery/Path", wxString::FromUTF8(galleryPath));
    }

    // The rows a query gives, each as its columns joined by "|".
    std::vector<std::string> Rows(const std::string& sql)
    {
        std::vector<std::string> rows;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(galleryPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_exec(
                db, sql.c_str(),
                [](void* out, int n, char** values, char**) {
                    std::string row;
                    for (int i = 0; i < n; ++i)
                        row += (i ? "|" : "") + std::string(values[i] ? values[i] : "NULL");
                    static_cast<std::vector<std::string>*>(out)->push_back(row);
                    return 0;
                },
                &rows, nullptr);
        }
        sqlite3_close(db);
        return rows;
    }
    // One blob column of the first row.
    std::string Blob(const std::string& sql)
    {
        std::string bytes;
        sqlite3* db = nullptr;
        sqlite3_stmt* s = nullptr;
        if (sqlite3_open_v2(galleryPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            bytes.assign(static_cast<const char*>(sqlite3_column_blob(s, 0)),
                         static_cast<size_t>(sqlite3_column_bytes(s, 0)));
        sqlite3_finalize(s);
        sqlite3_close(db);
        return bytes;
    }

    // A labelled point as the drawing tool makes it.
    vnItemRef AddPoint(double x, double y) { return doc->AddPoint(s_point(SCReal(x), SCReal(y)), SCReal(0)); }
    // Where the point's label stands.
    s_point LabelOf(const vnItemRef& point)
    {
        const auto label = std::dynamic_pointer_cast<vnAttachedItem>(doc->FindLabelForPoint(point).lock());
        return label ? label->ComputeAttachedPosition(0) : s_point();
    }

    GalleryDialogPrompts* prompts = nullptr;
    std::unique_ptr<vnPrompts> previousPrompts;
    TempFolder galleryFolder;
    std::string galleryPath;
    wxString resourcePath;
};
