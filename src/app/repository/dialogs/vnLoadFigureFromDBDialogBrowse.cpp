// Browsing in the import dialog: the grid's stack of pages, the dialog's
// `history` that runs in step with it (one (localId, remoteId) pair per page)
// and the breadcrumb trail that names the stacked locations. Opening a
// category, opening a figure and searching push one page, one pair and one
// crumb; going back pops one of each.

#include "repository/dialogs/vnLoadFigureFromDBDialog.h"

#include <wx/app.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <optional>

namespace {

// Numbers from here up in the first half of a location mark a search page; smaller ones are
// category ids. `IsSearchLocation` and `ReloadCurrentPage` both split on this bound.
constexpr int kFirstSearchNumber = 100000;
// A gallery page is shown with this many tiles, more than a screen holds;
// the others are made in steps of at most kTileStepTime, a pause of
// kTileStepPauseMs between them for the events.
constexpr size_t kFirstTiles = 60;
constexpr auto kTileStepTime = std::chrono::milliseconds(40);
constexpr int kTileStepPauseMs = 1;
// The clock is read once per four tiles, so a step can overrun its time by what the last four
// tiles cost.
constexpr size_t kTilesPerCheck = 4;

// By name, ignoring case; empty entries last.
bool NameBefore(const vnRepositoryObjectPtr& a, const vnRepositoryObjectPtr& b)
{
    // True only when `a` is set and `b` is not. Two empty entries compare as equal both ways,
    // which keeps this a strict ordering as the sort requires.
    if (!a || !b)
        return a && !b;
    return a->name.CmpNoCase(b->name) < 0;
}

// Hands the entry over only if it is of the asked class. Otherwise `entry` keeps its object, so
// `MakeTiles` can try one class after the other on the same entry.
template <class Entry> std::unique_ptr<Entry> TakeAs(vnRepositoryObjectPtr& entry)
{
    if (dynamic_cast<Entry*>(entry.get()) == nullptr)
        return nullptr;
    return std::unique_ptr<Entry>(static_cast<Entry*>(entry.release()));
}

} // namespace

// ---- The page stack ----

bool vnLoadFigureFromDBDialog::MainPanel::PushPage(vnRepositoryList& categories, vnRepositoryList& figures,
                                                   bool sorted)
{
    auto* dialog = static_cast<vnLoadFigureFromDBDialog*>(GetParent());
    // Hide the old page while it is still the current one; after the new page is pushed, this call
    // would act on that instead. The stored placement belongs to the old page too.
    ShowCurrentPage(false);
    ForgetPlacement();
    if (sorted) {
        // Stable, so names that differ only in case keep their order of arrival: for categories
        // the gallery's own come before those added from the service. A search passes `sorted` as
        // false and keeps the order its results came in.
        std::stable_sort(categories.begin(), categories.end(), NameBefore);
        std::stable_sort(figures.begin(), figures.end(), NameBefore);
    }
    // The queue holds categories first, then figures, and owns them until their tiles are made.
    // The caller's lists are left empty.
    Pending entries;
    entries.entries.reserve(categories.size() + figures.size());
    for (vnRepositoryObjectPtr& entry : categories)
        entries.entries.push_back(std::move(entry));
    for (vnRepositoryObjectPtr& entry : figures)
        entries.entries.push_back(std::move(entry));
    categories.clear();
    figures.clear();
    const size_t total = entries.entries.size();
    // `pages`, `pageValid` and `pending` grow and shrink together: the same index in each
    // describes the same page. The new page starts out valid; a caller whose read failed clears
    // the mark afterwards.
    pages.emplace_back();
    pages.back().reserve(total);
    pageValid.push_back(true);
    pending.push_back(std::move(entries));

    if (dialog->IsSkerryMode()) {
        // A service page is small and its gauge counts the tiles: made at once.
        wxGauge* gauge = dialog->bottomPanel->gauge;
        MakeTiles(total, [&](size_t k) {
            gauge->SetValue(TileLayout::GaugeStep(k, total));
            gauge->Update();
        });
        return true;
    }
    // A gallery page shows at once with the tiles that fill the view; the
    // rest are made in steps between the events, so that the dialog stays
    // painted and answers meanwhile.
    MakeTiles(kFirstTiles, nullptr);
    ScheduleTiles();
    return true;
}

// Takes up to `count` entries from the top page's queue and appends their tiles to that page. The
// result counts the entries taken, which can exceed the tiles made, since an entry of an unknown
// class is used up without a tile.
size_t vnLoadFigureFromDBDialog::MainPanel::MakeTiles(size_t count, const std::function<void(size_t)>& step)
{
    if (pages.empty() || pending.empty())
        return 0;
    Pending& source = pending.back();
    Page& page = pages.back();
    size_t made = 0;
    while (made < count && source.next < source.entries.size()) {
        // `next` moves on before the entry is used, so `step` gets a count from 1 to the total and
        // a skipped entry is not met again.
        vnRepositoryObjectPtr& entry = source.entries[source.next++];
        ++made;
        if (step)
            step(source.next);
        // One tile per entry of a known class; others are skipped.
        RepositoryObjectDisplayPanel* tile = nullptr;
        if (std::unique_ptr<vnRepositoryCategory> category = TakeAs<vnRepositoryCategory>(entry))
            tile = new CategoryDisplayPanel(std::move(category), this);
        else if (std::unique_ptr<vnRepositoryFigure> figure = TakeAs<vnRepositoryFigure>(entry))
            tile = new FigureDisplayPanel(std::move(figure), this);
        if (tile == nullptr)
            continue;
        // The page keeps plain pointers. The tile is a child window of this panel and takes over
        // the category or figure; `DestroyPage` ends it.
        tile->LayoutContents();
        page.push_back(tile);
    }
    // Once used up, the queue is replaced by an empty one, which frees the list of emptied
    // pointers. `HasPendingTiles` then reads 0 < 0 and answers false.
    if (source.next >= source.entries.size())
        source = Pending();
    return made;
}

bool vnLoadFigureFromDBDialog::MainPanel::HasPendingTiles() const
{
    // Looks at the top page only. Pages beneath may still have entries queued, and these wait
    // until `PopPage` uncovers them.
    return !pending.empty() && pending.back().next < pending.back().entries.size();
}

// Brings the timer and the gauge into line with the top page's queue. Call it after each change of
// the top page or its queue: it starts the next step, or stops the timer when nothing is left.
void vnLoadFigureFromDBDialog::MainPanel::ScheduleTiles()
{
    auto* dialog = static_cast<vnLoadFigureFromDBDialog*>(GetParent());
    wxGauge* gauge = dialog->bottomPanel->gauge;
    if (!HasPendingTiles()) {
        m_tileTimer.Stop();
        // The gauge is hidden only if it was shown here for tiles. One that `StartGauge` put up
        // for a service page stays.
        if (m_gaugeShowsTiles)
            gauge->Hide();
        m_gaugeShowsTiles = false;
        return;
    }
    if (!m_gaugeShowsTiles) {
        const wxSize bar = dialog->bottomPanel->GetClientSize();
        gauge->Move((bar.x - gauge->GetSize().x) / 2, (bar.y - gauge->GetSize().y) / 2);
        gauge->Show();
        m_gaugeShowsTiles = true;
    }
    const Pending& source = pending.back();
    // Percent of entries used: with 240 entries and the first 60 done, 60 * 100 / 240 gives 25.
    gauge->SetValue(static_cast<int>(source.next * 100 / std::max<size_t>(1, source.entries.size())));
    // The timer fires once per start, so a step that takes long cannot have further ones pile up
    // behind it; `OnTileTimer` asks for the next one through here.
    if (!m_tileTimer.IsRunning())
        m_tileTimer.StartOnce(kTileStepPauseMs);
}

void vnLoadFigureFromDBDialog::MainPanel::OnTileTimer(wxTimerEvent&)
{
    // Nothing is left for the page now on top; the call stops the timer and takes the gauge away.
    if (!HasPendingTiles()) {
        ScheduleTiles();
        return;
    }
    // Tiles for at most one step's time, then the events (a repaint among
    // them) run before the next step.
    const auto until = std::chrono::steady_clock::now() + kTileStepTime;
    // The test comes last, so each step makes some progress even if the time is up after the first
    // four entries.
    do
        MakeTiles(kTilesPerCheck, nullptr);
    while (HasPendingTiles() && std::chrono::steady_clock::now() < until);
    LayoutNewTiles();
    ScheduleTiles();
}

// Makes all tiles still due in one go, for a caller that needs the page complete. The count is the
// largest there is, so only the end of the queue stops the loop; the last call then stops the
// timer and hides the gauge.
void vnLoadFigureFromDBDialog::MainPanel::FinishPage()
{
    if (!HasPendingTiles())
        return;
    MakeTiles(std::numeric_limits<size_t>::max(), nullptr);
    LayoutNewTiles();
    ScheduleTiles();
}

bool vnLoadFigureFromDBDialog::MainPanel::PushDetailPage(std::unique_ptr<vnRepositoryFigure> figure)
{
    // Refused before anything is touched, so the stacks remain as they were.
    if (!figure)
        return false;
    auto* dialog = static_cast<vnLoadFigureFromDBDialog*>(GetParent());
    ShowCurrentPage(false);
    auto* tile = new FigureDetailDisplayPanel(std::move(figure), this);
    tile->LayoutContents();
    pages.push_back({tile});
    pageValid.push_back(true);
    // A detail page has nothing to queue, but an empty entry keeps `pending` in step with `pages`.
    pending.emplace_back();
    ForgetPlacement();
    // With the empty queue on top this halts tile making for the gallery page beneath. `PopPage`
    // sets it going again.
    ScheduleTiles();
    if (dialog->IsSkerryMode()) {
        wxGauge* gauge = dialog->bottomPanel->gauge;
        gauge->SetValue(100);
        gauge->Refresh();
        gauge->Update();
    }
    return true;
}

// Sizes, boxes and tile width are worked out for the page on show. They must be dropped whenever
// another page comes on top, or the new tiles would be placed by the old page's measures.
void vnLoadFigureFromDBDialog::MainPanel::ForgetPlacement()
{
    m_sizes.clear();
    m_boxes.clear();
    m_tileWidth = 0;
}

void vnLoadFigureFromDBDialog::MainPanel::DestroyPage(Page& page)
{
    auto* dialog = static_cast<vnLoadFigureFromDBDialog*>(GetParent());
    for (RepositoryObjectDisplayPanel* tile : page) {
        // The dialog's pointers to a tile are cleared before the tile goes, so none is left
        // dangling. The cut itself is held by the repository and not touched here, so Paste still
        // works when the cut tile is gone.
        if (dialog->cutPanel == tile)
            dialog->cutPanel = nullptr;
        if (dialog->selectedPanel == tile) {
            // The selected figure or category belongs to the tile, so all three pointers go
            // together.
            dialog->selectedPanel = nullptr;
            dialog->selectedFigure = nullptr;
            dialog->selectedCategory = nullptr;
        }
        tile->Destroy();
    }
    page.clear();
}

// Without `force` the last page is kept and the result is false. `ReloadCurrentPage` forces it,
// since it may have to drop the only page before building it again.
bool vnLoadFigureFromDBDialog::MainPanel::PopPage(bool force)
{
    if (pages.size() < 2 && !force)
        return false;
    if (pages.empty())
        return true;
    DestroyPage(pages.back());
    pages.pop_back();
    pageValid.pop_back();
    pending.pop_back();
    ForgetPlacement();
    ShowCurrentPage(true);
    // The page below goes on with the tiles it had still to make.
    ScheduleTiles();
    return true;
}

bool vnLoadFigureFromDBDialog::MainPanel::PopToFirstPage()
{
    if (pages.empty())
        return false;
    while (pages.size() > 1) {
        DestroyPage(pages.back());
        pages.pop_back();
    }
    // Cut down to the first page's entries like `pages` above. Objects still queued for the
    // dropped pages are freed with their queues.
    pageValid.resize(1);
    pending.resize(1);
    ForgetPlacement();
    ShowCurrentPage(true);
    ScheduleTiles();
    return true;
}

wxString vnLoadFigureFromDBDialog::GridText() const
{
    // A gallery page that could not be read says so until it is read again.
    if (!IsSkerryMode() && !mainPanel->pageValid.empty() && !mainPanel->pageValid.back() &&
        mainPanel->CurrentPage() != nullptr && mainPanel->CurrentPage()->empty())
        return _("This page could not be read: the Figure Gallery is in use by another program.") + "\n" +
               _("Press Home, or go Back and open it again, once the other program is done with it.");
    return EmptyGalleryText();
}

wxString vnLoadFigureFromDBDialog::EmptyGalleryText() const
{
    // The home page of a gallery that opened and holds nothing.
    if (IsSkerryMode() || !localRepository->IsOpen() || localRepository->IsDisabled() || history.size() != 1 ||
        history.front() != Location(0, 0) || mainPanel->pages.size() != 1 || !mainPanel->pages.front().empty() ||
        mainPanel->HasPendingTiles())
        return wxString();
    return _("The Figure Gallery is empty.") + "\n" +
           _("To add a figure, draw it and choose Save to Gallery in the File menu.");
}

// ---- Common steps ----

void vnLoadFigureFromDBDialog::RelabelSelect(const wxString& label)
{
    bottomPanel->selectButton->SetLabelText(label);
}

void vnLoadFigureFromDBDialog::StartGauge()
{
    // Only service pages start the gauge here; for gallery pages `ScheduleTiles` shows and moves
    // it.
    if (!IsSkerryMode())
        return;
    wxGauge* gauge = bottomPanel->gauge;
    gauge->SetValue(0);
    gauge->Show();
    gauge->Refresh();
    // Painted at once, because the load that follows keeps the event loop from doing it.
    gauge->Update();
}

// Only sets marks. A page below is read again when `GoBack` or `GoHome` brings it up, so the cost
// is paid just for pages visited again.
void vnLoadFigureFromDBDialog::MarkAllPagesStale()
{
    std::fill(mainPanel->pageValid.begin(), mainPanel->pageValid.end(), false);
}

// Switches the dialog over to working without the service. True lets the caller finish its page
// with what it has; false tells it to give up, which happens in service mode before the dialog is
// shown, when there is no modal loop to end.
bool vnLoadFigureFromDBDialog::ServiceFailureInLoad()
{
    // Later loads test this flag first, so they do not wait for the service and fail again.
    serviceReachable = false;
    topPanel->reconnectButton->Show();
    topPanel->LayoutRightButtons();
    localRepository->CountAllFigures();
    MarkAllPagesStale();
    // A wait the user cancelled needs no message.
    if (!remoteRepository->cancelled)
        ShowServiceUnavailable();
    if (!IsSkerryMode())
        return true;
    if (!shown)
        return false;
    EndModalWith(wxID_CANCEL);
    return true;
}

bool vnLoadFigureFromDBDialog::IsSearchLocation(const Location& location) const
{
    return location.first >= kFirstSearchNumber;
}

bool vnLoadFigureFromDBDialog::CurrentPageIsDetail() const
{
    const Page* page = mainPanel->CurrentPage();
    // The size is tested before `front()`, which must not be called on an empty page.
    return page != nullptr && page->size() == 1 && page->front()->GetKind() == 3;
}

void vnLoadFigureFromDBDialog::PushCrumb(const wxString& text, int leftKind, int localId, int remoteId)
{
    // Frozen so that the trail is not seen half laid out between the push and the new layout.
    topPanel->Freeze();
    topPanel->trail->Push(text, leftKind, localId, remoteId);
    topPanel->Layout();
    topPanel->Thaw();
}

// ---- Navigation ----

bool vnLoadFigureFromDBDialog::OpenCategory(int localId, int remoteId)
{
    RelabelSelect(_("Select"));
    if (!IsSkerryMode())
        topPanel->LayoutRightButtons();
    if (busy)
        return false;
    // A category page may wait for the service too: clicks queued meanwhile
    // are dropped like those during the other long operations.
    busy = true;
    mainPanel->Freeze();
    std::optional<wxBusyCursor> wait(std::in_place);
    // Ends the wait cursor and undoes the `Freeze` above. Each return from here on goes through
    // it; one that did not would leave the panel frozen.
    auto finish = [&](bool result) {
        wait.reset();
        mainPanel->Thaw();
        return result;
    };

    bool crumbFound = false;
    wxString crumbName;
    // The crumb's name comes from the category's tile on the page now showing, so it is looked up
    // before the new page covers it. Home has no such tile and gets a fixed name. On a reload the
    // page below is on top again and supplies the name once more.
    if (localId == 0) {
        PushCrumb(_("Home"), 2, 0, remoteId);
    } else if (const Page* page = mainPanel->CurrentPage()) {
        for (const RepositoryObjectDisplayPanel* tile : *page) {
            const vnRepositoryCategory* category = tile->GetCategory();
            if (category == nullptr)
                continue;
            // -1 means the category has no counterpart on that side, so it is never matched;
            // otherwise two unrelated categories lacking a service id would look the same.
            if ((localId != -1 && category->id == localId) ||
                (remoteId != -1 && category->remoteId == remoteId)) {
                crumbFound = true;
                crumbName = category->name;
            }
        }
    }

    StartGauge();
    SelectPanel(nullptr);
    mainPanel->Scroll(0, 0);

    // Opening a page is one action: a gallery held by another program is
    // reported once, and the page is marked to be read again.
    const vnLocalFigureRepository::Action action(*localRepository);
    bool localRead = true;
    vnRepositoryList local;
    if (localId != -1)
        localRead = localRepository->GetSubcategories(local, localId);
    vnRepositoryList remote;
    bool askFigures = true;
    if (remoteId != -1 && serviceReachable && !remoteRepository->GetSubcategories(remote, remoteId)) {
        // Said once, here; the figures are not asked for.
        if (!ServiceFailureInLoad())
            return finish(false);
        askFigures = false;
        // Drops whatever part of the answer came in before the failure.
        remote.clear();
    }

    // The service's categories join the gallery's of the same name.
    const size_t localCount = local.size();
    vnRepositoryList merged = std::move(local);
    bool added = false;
    for (vnRepositoryObjectPtr& entry : remote) {
        auto* service = dynamic_cast<vnRepositoryCategory*>(entry.get());
        if (service == nullptr)
            continue;
        vnRepositoryCategory* match = nullptr;
        for (size_t i = 0; i < localCount && match == nullptr; ++i) {
            auto* candidate = dynamic_cast<vnRepositoryCategory*>(merged[i].get());
            if (candidate != nullptr && candidate->name == service->name)
                match = candidate;
        }
        if (match != nullptr) {
            // The joined entry keeps its gallery id and gains the service's, so opening its tile
            // later reads both sides. The figure count is replaced by the service's, not added to
            // it.
            match->remoteId = service->remoteId;
            match->numFigures = service->numFigures;
            match->subcategories.insert(match->subcategories.end(), service->subcategories.begin(),
                                        service->subcategories.end());
            entry.reset();
        } else {
            // A category known only to the service is also created in the gallery under the same
            // path, which is why the list is read a second time below.
            localRepository->addCategoryWithPath(service->fullPath + service->name);
            merged.push_back(std::move(entry));
            added = true;
        }
    }
    if (added) {
        vnRepositoryList again;
        localRepository->GetSubcategories(again, localId);
        for (vnRepositoryObjectPtr& entry : merged) {
            // Entries read from the gallery have their ids already. The ones appended above take
            // theirs from the second reading, found by name; without a match the id stays -1.
            if (entry->id != -1)
                continue;
            const auto same = std::find_if(again.begin(), again.end(), [&](const vnRepositoryObjectPtr& e) {
                return e->name == entry->name;
            });
            if (same != again.end()) {
                entry->id = (*same)->id;
                entry->categoryId = (*same)->categoryId;
            }
        }
    }

    vnRepositoryList figures;
    if (localId != -1)
        localRead = localRepository->GetFigures(figures, localId) && localRead;
    if (askFigures && remoteId != -1 && serviceReachable &&
        !remoteRepository->GetFigures(figures, remoteId) && !ServiceFailureInLoad())
        return finish(false);

    const bool result = mainPanel->PushPage(merged, figures, true);
    // Has to follow `PushPage`, which adds this page's mark as true.
    if (!localRead)
        mainPanel->pageValid.back() = false;
    if (crumbFound)
        PushCrumb(crumbName, 2, localId, remoteId);
    history.emplace_back(localId, remoteId);
    mainPanel->LayoutPanels();
    mainPanel->LayoutPanels();
    return finish(result);
}

bool vnLoadFigureFromDBDialog::OpenFigure(int localId, int remoteId)
{
    // When picking, opening a figure is the choice itself: the dialog closes with OK and no page
    // is pushed.
    if (pickMode != 0) {
        EndModalWith(wxID_OK);
        return true;
    }
    RelabelSelect(_("Import"));
    topPanel->LayoutRightButtons();
    if (busy)
        return false;
    busy = true;
    mainPanel->Freeze();
    wxBusyCursor wait;

    StartGauge();
    SelectPanel(nullptr);
    mainPanel->Scroll(0, 0);

    std::unique_ptr<vnRepositoryFigure> figure;
    bool answered = true;
    // The gallery's copy is used whenever there is one; the service is asked only for a figure
    // without a gallery id.
    if (localId == -1) {
        if (remoteId != -1 && serviceReachable && !remoteRepository->GetFigureWithId(figure, remoteId)) {
            figure.reset();
            answered = ServiceFailureInLoad();
        }
    } else {
        const vnLocalFigureRepository::Action action(*localRepository);
        localRepository->GetFigureWithId(figure, localId);
    }

    bool result = false;
    if (figure) {
        // The name is read here because the figure is handed over to the detail page two lines
        // down.
        PushCrumb(figure->name, 3, -1, -1);
        // A detail page has no location of its own. It repeats the pair of the page beneath, so
        // `history` keeps one pair per page and its last entry still names the category or search
        // the figure was opened from.
        history.push_back(history.empty() ? Location(0, 0) : history.back());
        result = mainPanel->PushDetailPage(std::move(figure));
    } else {
        // The page stays as it was, and so does its button.
        RelabelSelect(_("Select"));
    }
    // Skipped when the service failed before the dialog was shown.
    if (answered)
        mainPanel->LayoutPanels();
    mainPanel->Thaw();
    return result;
}

void vnLoadFigureFromDBDialog::RunSearch(const wxString& term)
{
    if (busy)
        return;
    vnRepositoryList found;
    const vnLocalFigureRepository::Action action(*localRepository);
    // Both searches run before the page, the button or the trail changes, so giving up after a
    // service failure leaves the screen as it was.
    const bool localRead = localRepository->Search(found, term);
    if (serviceReachable && !remoteRepository->Search(found, term) && !ServiceFailureInLoad())
        return;

    RelabelSelect(_("Select"));
    topPanel->LayoutRightButtons();
    busy = true;
    mainPanel->Freeze();
    wxBusyCursor wait;
    StartGauge();
    SelectPanel(nullptr);
    mainPanel->Scroll(0, 0);

    // A new search replaces the search page it is made from.
    if (!history.empty() && IsSearchLocation(history.back())) {
        // Pair, crumb and page go together, so searching repeatedly does not stack one result page
        // on another.
        history.pop_back();
        topPanel->trail->Pop();
        mainPanel->PopPage(false);
    }
    vnRepositoryList noCategories;
    if (mainPanel->PushPage(noCategories, found, false)) {
        if (!localRead)
            mainPanel->pageValid.back() = false;
        PushCrumb(term, 2, searchCounter, searchCounter);
        ++searchCounter;
    }
    history.emplace_back(searchCounter, searchCounter);
    mainPanel->LayoutPanels();
    mainPanel->Thaw();
}

// Drops the top crumb, pair and page, then opens the same location again, which pushes new ones.
// Tiles and the objects they own do not survive this, so callers must not keep pointers to them.
bool vnLoadFigureFromDBDialog::ReloadCurrentPage()
{
    mainPanel->Freeze();
    SelectPanel(nullptr);
    topPanel->trail->Pop();
    if (!history.empty()) {
        // A copy, since the next line removes the original.
        const Location location = history.back();
        history.pop_back();
        mainPanel->PopPage(true);
        // The page was just dropped: it is built again even within a busy
        // spell, so that the stacks stay in step.
        const bool wasBusy = busy;
        busy = false;
        // A pair of (7, 12) opens category 7 with service id 12; (100003, 100003) runs the last
        // search term again.
        if (location.first < kFirstSearchNumber)
            OpenCategory(location.first, location.second);
        else
            RunSearch(lastSearchTerm);
        busy = busy || wasBusy;
    }
    mainPanel->Thaw();
    return true;
}

bool vnLoadFigureFromDBDialog::GoBack()
{
    if (busy)
        return false;
    busy = true;
    mainPanel->Freeze();
    RelabelSelect(_("Select"));
    if (!IsSkerryMode())
        topPanel->LayoutRightButtons();

    bool result = true;
    if (mainPanel->pages.size() > 1) {
        // Kept after the pop to find the tile of the category being left.
        const Location location = history.back();
        history.pop_back();
        topPanel->trail->Pop();
        topPanel->Layout();
        mainPanel->Scroll(0, 0);
        SelectPanel(nullptr);
        result = mainPanel->PopPage(false);
        // The page just uncovered was marked stale while it lay beneath, so it is built again
        // before its tiles are searched for the highlight.
        if (!mainPanel->pageValid.empty() && !mainPanel->pageValid.back()) {
            busy = false;
            ReloadCurrentPage();
            busy = true;
        }
        // Back from a category highlights that category's tile; figures and
        // searches have no tile of their own below.
        if (const Page* page = mainPanel->CurrentPage()) {
            for (RepositoryObjectDisplayPanel* tile : *page) {
                const vnRepositoryCategory* category = tile->GetCategory();
                // Both ids must agree: leaving (7, 12) selects the tile with id 7 and service id
                // 12.
                if (category != nullptr && category->id == location.first &&
                    category->remoteId == location.second) {
                    SelectPanel(tile);
                    break;
                }
            }
        }
        if (result) {
            mainPanel->LayoutPanels();
            mainPanel->LayoutPanels();
        }
    } else if (!mainPanel->pageValid.empty() && !mainPanel->pageValid.back()) {
        // The only page is stale: it is loaded again in place.
        busy = false;
        ReloadCurrentPage();
        busy = true;
    }
    mainPanel->Thaw();
    busy = false;
    return result;
}

bool vnLoadFigureFromDBDialog::GoHome()
{
    if (busy)
        return false;
    // History, trail and pages are each cut back to their first entry, so the three still agree
    // when the home page is up.
    if (history.size() > 1)
        history.resize(1);
    RelabelSelect(_("Select"));
    if (!IsSkerryMode())
        topPanel->LayoutRightButtons();
    while (topPanel->trail->links.size() > 1)
        topPanel->trail->Pop();
    topPanel->Layout();
    mainPanel->Scroll(0, 0);
    SelectPanel(nullptr);
    const bool result = mainPanel->PopToFirstPage();
    // Checked only after the other pages are gone, because `ReloadCurrentPage` rebuilds whichever
    // page is on top.
    if (!mainPanel->pageValid.empty() && !mainPanel->pageValid.front())
        ReloadCurrentPage();
    mainPanel->LayoutPanels();
    mainPanel->LayoutPanels();
    return result;
}

// Kind 0 opens a category and kind 1 a figure, each as a new page. Kind 2 is a crumb, which leads
// back along the trail and opens nothing new.
void vnLoadFigureFromDBDialog::OnLinkClicked(int kind, int localId, int remoteId)
{
    if (busy)
        return;
    switch (kind) {
    case 0:
        OpenCategory(localId, remoteId);
        break;
    case 1:
        if (pickMode != 0)
            EndModalWith(wxID_OK);
        else
            OpenFigure(localId, remoteId);
        break;
    case 2: {
        if (mainPanel->pages.empty())
            break;
        BreadcrumbDisplay* trail = topPanel->trail;
        // Goes back a page at a time until the clicked crumb is last. With Home, A and B on the
        // trail, a click on Home takes two rounds.
        while (trail->links.size() >= 2) {
            const TextLink* last = trail->links.back();
            if (last->localId == localId && last->remoteId == remoteId)
                break;
            const size_t before = trail->links.size();
            GoBack();
            // `GoBack` can return without removing a crumb, for instance when one page is left.
            // The trail is then no shorter, and without this test the loop would not end.
            if (trail->links.size() >= before)
                break; // nothing more to go back through
        }
        break;
    }
    default:
        break;
    }
}
