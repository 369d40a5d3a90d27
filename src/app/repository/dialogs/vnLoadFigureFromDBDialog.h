#pragma once
// "Import a Figure": the modal dialog through which the user browses a figure
// repository (the local gallery, or the online service alone) as pages of
// tiles, and picks a figure to import or, in pick mode, a category for the
// save dialog. It owns one repository of each kind; in every mode one of them
// is switched off and answers nothing, so the navigation asks both and
// combines their answers.
//
// Windows: a top bar (Back, Home, search field, Go, the breadcrumb trail), a
// scrolled tile grid holding a stack of pages, and a bottom bar (Cancel,
// Select, a progress gauge). Everything is laid out by hand from the pixel
// arithmetic of TileLayout.h; a resize only marks a layout pass as due, which
// runs frozen at the next idle time. Operations that block (requests to the
// online service) set `busy`, which only the next idle event clears, so that
// clicks queued meanwhile are dropped, not replayed.
//
// The tiles, links and bars reach their dialog through `currentDialog`: the
// dialog constructed last, cleared when it is destroyed. While it is null they
// do nothing. GUI thread only.

#include "repository/dialogs/TileLayout.h"
#include "repository/dialogs/vnResetLabelLocationVisitor.h"
#include "repository/vnLocalFigureRepository.h"
#include "repository/vnRemoteFigureRepository.h"

#include <wx/bitmap.h>
#include <wx/dataobj.h>
#include <wx/dialog.h>
#include <wx/font.h>
#include <wx/scrolwin.h>
#include <wx/stattext.h>
#include <wx/timer.h>
#include <wx/window.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class vnDrawView;
class wxBitmapButton;
class wxButton;
class wxFileSystem;
class wxGauge;
class wxTextCtrl;

class vnLoadFigureFromDBDialog : public wxDialog
{
public:
    // Control ids of the bars; the dialog's event table routes them.
    enum {
        kBackId = 1001,
        kHomeId = 1002,
        kSelectId = 1003,
        kSelectAndKeepId = 1004,
        kAddCategoryId = 1005,
        kDeleteId = 1006,
        kCutId = 1007,
        kPasteId = 1008,
        kRenameId = 1009,
        kSearchTextId = 1010,
        kGoId = 1011,
        kReconnectId = 1012,
    };

    // (localId, remoteId) of one page: home (0, 0), a category (its ids, -1
    // where a repository does not know it), a search (both its search number,
    // 100000 or more), a figure's detail page (a copy of the page below).
    using Location = std::pair<int, int>;

    class RepositoryObjectDisplayPanel;
    using Page = std::vector<RepositoryObjectDisplayPanel*>;

    // The clickable text of tile names and breadcrumb crumbs. kind 0 opens the
    // category (localId, remoteId), 1 the figure (or ends a pick), 2 goes back
    // through the trail to the crumb with these ids, 3 does nothing.
    class TextLink : public wxStaticText
    {
    public:
        TextLink(int kind, int localId, int remoteId, wxWindow* parent, const wxString& text);

        virtual void OnLeftDown(wxMouseEvent& event);
        virtual void OnMouseWheel(wxMouseEvent& event);

        int kind;
        int localId;
        int remoteId;

    private:
        wxDECLARE_EVENT_TABLE();
    };

    // The base of all tiles: a window of the grid that owns the repository
    // entry it shows.
    class RepositoryObjectDisplayPanel : public wxWindow
    {
    public:
        RepositoryObjectDisplayPanel(std::unique_ptr<vnRepositoryObject> object, wxWindow* grid);
        ~RepositoryObjectDisplayPanel() override;

        virtual void OnPaint(wxPaintEvent& event);
        virtual void OnKeyDown(wxKeyEvent& event);
        virtual void OnMouseWheel(wxMouseEvent& event);
        virtual void OnMouseClick(wxMouseEvent& event);
        virtual void Select();
        virtual void LayoutContents();
        // 0 the base, 1 a figure tile, 2 a category tile, 3 a detail tile.
        virtual int GetKind() const;
        virtual vnRepositoryFigure* GetFigure() const;
        virtual vnRepositoryCategory* GetCategory() const;
        virtual bool IsSelected() const;
        virtual bool IsCut() const;

        vnRepositoryObject* GetObject() const { return object.get(); }
        TextLink* GetNameLabel() const { return nameLabel; }

    protected:
        // White; (100,100,150) when selected; (200,200,200) when cut.
        wxColour StateColour() const;

        std::unique_ptr<vnRepositoryObject> object;
        TextLink* nameLabel = nullptr;

    private:
        wxDECLARE_EVENT_TABLE();
    };

    class FigureDisplayPanel : public RepositoryObjectDisplayPanel
    {
    public:
        FigureDisplayPanel(std::unique_ptr<vnRepositoryFigure> figure, wxWindow* grid);

        void OnPaint(wxPaintEvent& event) override;
        void OnMouseClick(wxMouseEvent& event) override;
        void Select() override;
        void LayoutContents() override;
        int GetKind() const override;
        vnRepositoryFigure* GetFigure() const override;
        bool IsSelected() const override;
    };

    class CategoryDisplayPanel : public RepositoryObjectDisplayPanel
    {
    public:
        CategoryDisplayPanel(std::unique_ptr<vnRepositoryCategory> category, wxWindow* grid);

        void OnPaint(wxPaintEvent& event) override;
        void OnMouseClick(wxMouseEvent& event) override;
        void Select() override;
        void LayoutContents() override;
        int GetKind() const override;
        vnRepositoryCategory* GetCategory() const override;
        bool IsSelected() const override;

        // The name as the label shows it: " (count)" follows unless the count
        // is unknown (-1 or -2).
        static wxString LabelText(const vnRepositoryCategory& category);
    };

    // The one large tile of a figure's detail page: name, header, the full
    // picture and footer, laid out across the grid's width.
    class FigureDetailDisplayPanel : public FigureDisplayPanel
    {
    public:
        FigureDetailDisplayPanel(std::unique_ptr<vnRepositoryFigure> figure, wxWindow* grid);

        void OnPaint(wxPaintEvent& event) override;
        void OnMouseClick(wxMouseEvent& event) override;
        void Select() override;
        void LayoutContents() override;
        int GetKind() const override;
        bool IsSelected() const override;

        wxStaticText* headerText = nullptr;
        wxStaticText* footerText = nullptr;
    };

    // The scrolled tile grid and its stack of pages; the last page is shown.
    class MainPanel : public wxScrolledWindow
    {
    public:
        explicit MainPanel(wxWindow* dialog);
        ~MainPanel() override;

        virtual void OnPaint(wxPaintEvent& event);
        virtual void OnKeyDown(wxKeyEvent& event);
        virtual void OnLeftDown(wxMouseEvent& event);
        // Places the panel between the bars and the current page's tiles in
        // the grid, and shows them.
        virtual void LayoutPanels();
        // Shows or hides the current page's tiles; false when there is no page.
        bool ShowCurrentPage(bool show);

        // Tiles for the entries (their ownership passes to the tiles), sorted
        // by name, categories first, when `sorted`; always true. A gallery
        // page starts with the tiles that fill the view; the rest are made
        // in short steps between the events and placed as they come.
        bool PushPage(vnRepositoryList& categories, vnRepositoryList& figures, bool sorted);
        // Whether the current page has tiles still to make.
        bool HasPendingTiles() const;
        // Makes and places the current page's remaining tiles now.
        void FinishPage();
        // False, changing nothing, for a null figure.
        bool PushDetailPage(std::unique_ptr<vnRepositoryFigure> figure);
        // Discards the current page; without force refuses to drop the last one.
        bool PopPage(bool force);
        bool PopToFirstPage();

        const Page* CurrentPage() const { return pages.empty() ? nullptr : &pages.back(); }

        std::vector<Page> pages;
        // One per page: false once the page is stale and must be rebuilt.
        std::vector<bool> pageValid;

    private:
        // A page's entries that have no tile yet, from `next` on.
        struct Pending
        {
            vnRepositoryList entries;
            size_t next = 0;
        };

        void DestroyPage(Page& page);
        // The page changed: the next pass places every tile.
        void ForgetPlacement();
        // Makes tiles for up to `count` entries of the current page's pending
        // ones, calling step with the number made so far; answers how many
        // entries were used.
        size_t MakeTiles(size_t count, const std::function<void(size_t)>& step);
        // Starts the next step when tiles remain to be made; shows the
        // progress on the gauge meanwhile.
        void ScheduleTiles();
        void OnTileTimer(wxTimerEvent& event);
        // Places the tiles made since the last pass without scrolling; only
        // tiles whose cells changed move.
        void LayoutNewTiles();

        // One per page, in step with `pages`.
        std::vector<Pending> pending;
        wxTimer m_tileTimer;
        bool m_gaugeShowsTiles = false;
        // The tiles' sizes and places, kept between passes.
        std::vector<TileLayout::Size> m_sizes;
        std::vector<TileLayout::Box> m_boxes;
        // The width every tile of the current page was widened to.
        int m_tileWidth = 0;

        wxDECLARE_EVENT_TABLE();
    };

    // The trail of stacked locations: crumbs (links, the last inert) with ">"
    // between them.
    class BreadcrumbDisplay : public wxWindow
    {
    public:
        explicit BreadcrumbDisplay(wxWindow* topBar);

        // Appends a crumb; texts over 13 characters are cut to 10 and "...".
        // The crumb that was last becomes a link of its left kind.
        void Push(const wxString& text, int leftKind, int localId, int remoteId);
        void Pop();
        virtual void LayoutCrumbs();

        static wxString CrumbText(const wxString& text);

        std::vector<TextLink*> links;
        std::vector<wxStaticText*> separators;
        std::vector<int> leftKinds;
    };

    class TopPanel : public wxWindow
    {
    public:
        explicit TopPanel(wxWindow* dialog);

        void CreateControls();
        // Places the buttons, the search field and the trail; always true.
        bool Layout() override;
        void LayoutRightButtons();
        void LayoutRightButtons(int ignored);

        wxBitmapButton* backButton = nullptr;
        wxBitmapButton* homeButton = nullptr;
        wxBitmapButton* addCategoryButton = nullptr;
        wxBitmapButton* deleteButton = nullptr;
        wxBitmapButton* cutButton = nullptr;
        wxBitmapButton* pasteButton = nullptr;
        wxBitmapButton* renameButton = nullptr;
        wxBitmapButton* reconnectButton = nullptr;
        wxTextCtrl* searchText = nullptr;
        wxButton* goButton = nullptr;
        BreadcrumbDisplay* trail = nullptr;
    };

    class BottomPanel : public wxWindow
    {
    public:
        explicit BottomPanel(wxWindow* dialog);

        void CreateControls();
        bool Layout() override;

        wxButton* selectButton = nullptr;
        wxButton* selectAndKeepButton = nullptr;
        wxButton* cancelButton = nullptr;
        wxGauge* gauge = nullptr;
    };

    // view: the drawing view the dialog imports into, or null. pickMode 1
    // makes a category picker. noLocalGallery switches the gallery off.
    // galleryPath: a gallery file other than the configured one (tests).
    vnLoadFigureFromDBDialog(vnDrawView* view, int pickMode, bool noLocalGallery,
                             const wxString& galleryPath = wxString());
    ~vnLoadFigureFromDBDialog() override;

    // Loads the home page and shows the dialog modally; true when it ended
    // with OK (a figure imported, or a category or figure picked).
    bool Run();
    // Browses the online service alone.
    void SetSkerryMode();
    void ShowSelectAndKeep(int show);
    bool IsSkerryMode() const { return remoteRepository->skerryEnabled; }
    // What the grid says on the home page of an empty gallery; empty on
    // every other page.
    wxString EmptyGalleryText() const;
    // What the grid says: for an empty page of the gallery that could not be
    // read (another program held it), that it will be read again; otherwise
    // EmptyGalleryText.
    wxString GridText() const;

    // ---- Selection (the tiles call it) ----
    // Selects the tile, or clears the selection for null or the selected tile;
    // always true.
    bool SelectPanel(RepositoryObjectDisplayPanel* panel);

    // ---- Layout ----
    void OnMouseWheel(wxMouseEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnIdle(wxIdleEvent& event);
    void LayoutAll();

    // ---- Browsing ----
    bool OpenCategory(int localId, int remoteId);
    bool OpenFigure(int localId, int remoteId);
    void RunSearch(const wxString& term);
    bool ReloadCurrentPage();
    bool GoBack();
    bool GoHome();
    void OnLinkClicked(int kind, int localId, int remoteId);

    // ---- Commands ----
    void OnCommand(wxCommandEvent& event);
    void OnSearch(wxCommandEvent& event);
    void ShowServiceUnavailable();

    // The picture of that name from the resource archive or folder; the null
    // bitmap when it cannot be read.
    static wxBitmap LoadResourceBitmap(wxFileSystem& fileSystem, const wxString& name);
    // A picture loaded at the first construction (folder.png, cut.png, ...).
    static const wxBitmap& Picture(const wxString& name);
    // The font of the tiles' name labels; made by the first category tile.
    static wxFont tileFont;

    // The dialog constructed last, null once it is gone.
    static vnLoadFigureFromDBDialog* currentDialog;
    // False once a request to the online service failed, until a reconnect
    // succeeds; survives the dialog.
    static bool serviceReachable;

    TopPanel* GetTopPanel() const { return topPanel; }
    MainPanel* GetMainPanel() const { return mainPanel; }
    BottomPanel* GetBottomPanel() const { return bottomPanel; }
    vnLocalFigureRepository& GetLocalRepository() const { return *localRepository; }
    vnRemoteFigureRepository& GetRemoteRepository() const { return *remoteRepository; }
    bool IsBusy() const { return busy; }
    // Whether Run() has entered the modal loop.
    bool HasBeenShown() const { return shown; }
    vnRepositoryFigure* GetSelectedFigure() const { return selectedFigure; }
    vnRepositoryCategory* GetSelectedCategory() const { return selectedCategory; }
    RepositoryObjectDisplayPanel* GetSelectedPanel() const { return selectedPanel; }

    // One pair per page of the grid; the save dialog's category explorer
    // reads the last after a pick.
    std::vector<Location> history;

    // ==== Import of the chosen figure and gallery editing ====
    // (vnLoadFigureFromDBDialogImport.cpp, vnLoadFigureFromDBDialogEdit.cpp)
    // Imports the figure of the current detail page; the callers ignore the
    // answer. In gallery mode the dialog ends with OK, keeping the figure's
    // "XML" bytes for the view's import command and the points the view's
    // document held; online, the figure opens as a new document.
    bool ImportCurrentFigure();
    // The chosen figure's name with ".cvn", for a document without a file.
    wxString GetFigureFileName() const { return figureFileName; }
    // The chosen figure's "XML" bytes after a gallery import; the caller
    // takes them (none before an import or after they were taken).
    std::unique_ptr<wxCustomDataObject> TakeImportData() { return std::move(importData); }
    // Places afresh the labels of the view's points that are not in the set.
    void ResetNewPointLabels(const vnPointSet& points);
    // The editing commands of the top bar, ids 1005 to 1009.
    void OnEditCommand(int id);
    // "Sorry, you cannot modify figures (categories) that you have not created".
    void ShowNotOwner(bool figure);

    // The view's points before a gallery import, by identity.
    vnPointSet pointSet;
    // ==== end of import and editing ====

protected:
    int searchCounter = 100000;
    wxString lastSearchTerm;
    bool shown = false;
    bool needsLayout = false;
    bool busy = false;
    vnDrawView* view = nullptr;
    TopPanel* topPanel = nullptr;
    MainPanel* mainPanel = nullptr;
    BottomPanel* bottomPanel = nullptr;
    std::unique_ptr<vnLocalFigureRepository> localRepository;
    std::unique_ptr<vnRemoteFigureRepository> remoteRepository;
    vnRepositoryFigure* selectedFigure = nullptr;
    vnRepositoryCategory* selectedCategory = nullptr;
    RepositoryObjectDisplayPanel* selectedPanel = nullptr;
    RepositoryObjectDisplayPanel* cutPanel = nullptr;
    int pickMode = 0;
    // Import and editing.
    wxString figureFileName;
    std::unique_ptr<wxCustomDataObject> importData;

private:
    // Common steps of the navigation.
    void RelabelSelect(const wxString& label);
    void StartGauge();
    void MarkAllPagesStale();
    // A failed figure list or figure load: the service counts as unreachable.
    // False when the caller must answer false at once.
    bool ServiceFailureInLoad();
    bool IsSearchLocation(const Location& location) const;
    bool CurrentPageIsDetail() const;
    void PushCrumb(const wxString& text, int leftKind, int localId, int remoteId);
    void EndModalWith(int id);

    wxDECLARE_EVENT_TABLE();
};
