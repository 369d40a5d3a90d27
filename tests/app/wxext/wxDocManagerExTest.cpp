/*
 * Checks how wxDocManagerEx keeps m_workbookModified in step with its documents, and how it hides
 * and shows templates by path. The fixture registers plain documents with one manager and deletes
 * them itself after the test. For the open command, a prompt object takes the dialog's place and
 * reads the flag back from the manager while the command is still running.
 */
#include "shell/wxDocManagerEx.h"

#include "wxext/vnPrompts.h"

#include "support/WxTestEnvironment.h"

#include <memory>

namespace {

// Records the open dialog's wildcard and cancels it.
class CancellingPrompts : public vnPrompts
{
public:
    explicit CancellingPrompts(wxDocManagerEx& manager) : m_manager(manager) {}
    wxString OpenFile(const wxString&, const wxString&, const wxString& wildcard, int*, wxWindow*) override
    {
        wildcard_ = wildcard;
        // Read during the call, since afterwards the test could not tell whether the flag was
        // cleared before or after the dialog.
        flagWhenAsked = m_manager.m_workbookModified;
        return wxString();
    }
    wxString wildcard_;
    // Starts true so that the test also fails if the dialog is never asked for.
    bool flagWhenAsked = true;

private:
    wxDocManagerEx& m_manager;
};

class wxDocManagerExTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        for (wxDocument* doc : docs)
            delete doc; // leaves the manager's list
        vnPrompts::Set(nullptr);
    }

    wxDocument* AddDocument(bool modified)
    {
        if (!plain)
            plain = new wxDocTemplate(&manager, "Plain", "*.txt", "", "txt", "Plain", "Plain View",
                                      wxCLASSINFO(wxDocument), wxCLASSINFO(wxView));
        auto* doc = new wxDocument;
        // A wxDocument reaches its manager through its template, so without this its destructor
        // could not take it off the manager's list.
        doc->SetDocumentTemplate(plain);
        manager.AddDocument(doc);
        doc->Modify(modified);
        docs.push_back(doc);
        return doc;
    }

    wxDocManagerEx manager{0, false};
    wxDocTemplate* plain = nullptr;
    std::vector<wxDocument*> docs;
};

} // namespace

// An empty manager clears the flag, a modified document sets it, and unmodified ones leave it as
// it was, whether false or true.
TEST_F(wxDocManagerExTest, WorkbookFlagFollowsTheOpenDocuments)
{
    manager.m_workbookModified = true;
    manager.UpdateWorkbookModified();
    EXPECT_FALSE(manager.m_workbookModified); // nothing open

    AddDocument(false);
    manager.UpdateWorkbookModified();
    EXPECT_FALSE(manager.m_workbookModified);
    manager.m_workbookModified = true;
    manager.UpdateWorkbookModified();
    EXPECT_TRUE(manager.m_workbookModified); // none modified: unchanged

    manager.m_workbookModified = false;
    AddDocument(true);
    manager.UpdateWorkbookModified();
    EXPECT_TRUE(manager.m_workbookModified);
}

TEST_F(wxDocManagerExTest, OpenWithNothingOpenClearsTheFlagBeforeTheDialog)
{
    auto owned = std::make_unique<CancellingPrompts>(manager);
    CancellingPrompts* prompts = owned.get();
    vnPrompts::Set(std::move(owned));
    new wxDocTemplate(&manager, "Figures", "*.cvn", "", "cvn", "Doc", "View", wxCLASSINFO(wxDocument),
                      wxCLASSINFO(wxView));
    manager.m_workbookModified = true;
    wxCommandEvent open(wxEVT_MENU, wxID_OPEN);
    manager.ProcessEvent(open);
    EXPECT_FALSE(prompts->flagWhenAsked);
    EXPECT_EQ(prompts->wildcard_, "Figures (*.cvn) |*.cvn");
    EXPECT_TRUE(manager.GetDocuments().empty());
}

TEST_F(wxDocManagerExTest, TemplatesAreHiddenAndShownByPath)
{
    auto* figures = new wxDocTemplate(&manager, "Figures", "*.cvn", "", "cvn", "Doc", "View",
                                      wxCLASSINFO(wxDocument), wxCLASSINFO(wxView));
    auto* workbooks = new wxDocTemplate(&manager, "Workbooks", "*.cvnw", "", "*.cvnw", "Doc", "View",
                                        wxCLASSINFO(wxDocument), wxCLASSINFO(wxView));
    EXPECT_FALSE(manager.HideTemplate("picture.png"));
    // A pattern serves as a path too, and cvnw must not be taken for cvn: figures stays visible.
    EXPECT_TRUE(manager.HideTemplate("*.cvnw"));
    EXPECT_FALSE(workbooks->IsVisible());
    EXPECT_TRUE(figures->IsVisible());
    EXPECT_TRUE(manager.HideTemplate("a.cvn"));
    EXPECT_FALSE(figures->IsVisible());
    // The lookup has to find hidden templates as well, or they could not be shown again.
    EXPECT_TRUE(manager.ShowTemplate("b.cvnw"));
    EXPECT_TRUE(workbooks->IsVisible());
}
