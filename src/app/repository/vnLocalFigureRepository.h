#pragma once
// The local figure gallery: an SQLite file ("FigureGallery.db" beside the
// program unless the configuration's /Gallery/Path names another) that the
// program opens, checks and uses, but never creates, alters or repairs. Each
// dialog holds its own repository, so two connections to one file may be open
// at once. GUI thread only.

#include "repository/GallerySchema.h"
#include "repository/vnRepositoryObject.h"

#include <sqlite3.h>

#include <array>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

class vnLocalFigureRepository : public vnAbstractFigureRepository
{
public:
    // Disabled: opens nothing and answers every operation with success.
    // Otherwise opens the configured gallery, or `path` when one is given;
    // a gallery that fails its check is closed untouched and its message
    // shown once.
    explicit vnLocalFigureRepository(bool disabled, const wxString& path = wxString());
    ~vnLocalFigureRepository() override;
    vnLocalFigureRepository(const vnLocalFigureRepository&) = delete;
    vnLocalFigureRepository& operator=(const vnLocalFigureRepository&) = delete;

    bool GetSubcategories(vnRepositoryList& list, int categoryId) override;
    bool GetFigures(vnRepositoryList& list, int categoryId) override;
    bool GetFigureWithId(std::unique_ptr<vnRepositoryFigure>& figure, int id) override;
    // Figures whose name, header, footer or category name holds any of the
    // words (split at spaces, empty words skipped), highest id first.
    bool Search(vnRepositoryList& list, const wxString& term) override;
    // The user's figures in the leaves below categoryId (all figures after
    // CountAllFigures).
    virtual int CountFigures(int categoryId);

    bool AddCategory(const wxString& name, int parentId);
    // Whether parentId has a child of that name, ignoring the case of ASCII letters.
    bool CategoryNameExists(const wxString& name, int parentId);
    // path: a category's whole path without a final "/" (/Triangles/Right).
    bool CategoryExists(const wxString& path);
    bool addCategoryWithPath(const wxString& path);
    // Stores the figure in the category its fullPath names (or its
    // categoryId), creating the categories that are missing, all in one
    // transaction; the half and quarter size pictures are made from its image.
    // A replaced figure (id above 0) is deleted in the same transaction, so
    // that a failed insert keeps it.
    bool addFigureToRepository(vnRepositoryFigure& figure, int userCreated, int replacedFigureId = 0);
    bool RenameCategory(int categoryId, const wxString& name, const vnRepositoryProgress& progress = {});
    bool RenameFigure(int figureId, const wxString& name);
    bool DeleteFigure(int figureId);
    // The category, every category below it and all their figures, in one
    // transaction; false (nothing deleted) on any failure and for the root.
    bool DeleteCategory(int categoryId, const vnRepositoryProgress& progress = {});
    bool CutCategory(int categoryId);
    bool CutFigure(int figureId);
    // Moves what was cut into the target. A category is refused as its own
    // target or a target below it; paths below it are rewritten in the same
    // transaction.
    bool Paste(int targetCategoryId, const vnRepositoryProgress& progress = {});
    // fullPath followed by name; empty when there is no such category.
    wxString GetCategoryPath(int categoryId);
    // The id of the first figure of that name (ASCII case ignored); 0 when none.
    int FindFigureId(const wxString& name, int categoryId, bool userCreated);
    void CountAllFigures();
    void ShowDatabaseError();

    // What Cut marked (0: nothing); ClearCut forgets it.
    int GetCutCategory() const { return m_cutCategory; }
    int GetCutFigure() const { return m_cutFigure; }
    void ClearCut() { m_cutCategory = m_cutFigure = 0; }
    // Whether the category is the ancestor or lies anywhere below it.
    bool IsCategoryWithin(int categoryId, int ancestorId);

    // One thing the person asked for (opening a dialog, pressing Save,
    // showing a page) spans the operations made while an Action lives. A
    // gallery that another program holds is reported once in it, and the
    // operations after that fail at once instead of waiting for the lock
    // again. `fresh` false continues the action of the operations made
    // before (the opening in the constructor), so that it says nothing twice.
    class Action
    {
    public:
        explicit Action(vnLocalFigureRepository& repository, bool fresh = true);
        ~Action();
        Action(const Action&) = delete;
        Action& operator=(const Action&) = delete;

    private:
        vnLocalFigureRepository& m_repository;
    };
    // Whether an operation of the current action (or of the last one, once
    // it ended) found the gallery held by another program.
    bool MetBusy() const { return m_metBusy; }

    bool IsOpen() const { return m_isOpen; }
    bool IsDisabled() const { return m_disabled; }
    void SetDisabled(bool disabled) { m_disabled = disabled; }

    // The gallery file the configuration names, or the one beside the program.
    static wxString ConfiguredPath();

    // How long a statement waits for another connection's lock before the
    // gallery counts as in use (2 s; tests shorten it). Connections opened
    // later take it.
    static void SetBusyTimeout(std::chrono::milliseconds timeout);

    // Progress is reported at least every this many rows.
    static constexpr long kProgressRows = 100;

private:
    class Transaction;

    sqlite3_stmt* S(GallerySchema::Statement statement) const { return m_statements[statement]; }
    bool Open(const wxString& path);
    void Close();
    // Whether operations may run: open and not disabled. `answer` receives what
    // an operation answers when they may not.
    bool Usable(bool& answer);
    // Tells the person that another program holds the gallery (once for a
    // burst of busy answers).
    void ReportBusy();
    // For an operation that failed: reports a gallery that another
    // connection holds (the connection's last error); answers false.
    bool Fail();
    bool Exec(const char* sql);
    int ParentOf(int categoryId, bool& found);
    // The category and all below it, each with its parent, parents first.
    bool CollectSubtree(int categoryId, std::vector<std::pair<int, int>>& subtree);
    // Rewrites the stored paths of the category, the categories below it and
    // their figures.
    bool RefreshPaths(int categoryId, const vnRepositoryProgress& progress);
    bool IsInSubtree(int categoryId, int rootId);
    void Message(const wxString& text) const;

    sqlite3* m_db = nullptr;
    wxString m_path;
    // The last open met a lock held by another connection.
    bool m_openBusy = false;
    bool m_busyReported = false;
    std::chrono::steady_clock::time_point m_busyReportedAt;
    int m_actionDepth = 0;
    bool m_metBusy = false;
    std::array<sqlite3_stmt*, GallerySchema::kStatementCount> m_statements{};
    bool m_disabled;
    bool m_isOpen = false;
    int m_cutCategory = 0;
    int m_cutFigure = 0;
};
