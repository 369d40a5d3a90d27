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
#include <optional>
#include <type_traits>

namespace {

// Search pages share the history's number pair with category pages: a first number from here up
// means a search, a smaller one a category id. ReloadCurrentPage picks between RunSearch and
// OpenCategory by it.
constexpr int kFirstSearchNumber = 100000;
// Pages of more tiles than this are built in batches, with the gauge moving
// between them.
constexpr size_t kBatchThreshold = 200;
// Counted in entries over both lists, so a page of 250 moves the gauge twice, to 40 and to 80.
constexpr size_t kBatchSize = 100;

// Ignores case, so names that differ only in case count as equal and the stable sort leaves them
// in the order they arrived.
bool NameBefore(const vnLoadFigureFromDBDialog::RepositoryObjectDisplayPanel* a,
                const vnLoadFigureFromDBDialog::RepositoryObjectDisplayPanel* b)
{
    return a->GetObject()->name.CmpNoCase(b->GetObject()->name) < 0;
}

// Moves ownership out of the entry only when its class fits. The cast is tested before the
// release, so an entry of another class stays owned by its list and is freed with it.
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
    ShowCurrentPage(false);
    const size_t total = figures.size() + categories.size();
    const bool skerry = dialog->IsSkerryMode();
    wxGauge* gauge = dialog->bottomPanel->gauge;
    // A long page in gallery mode shows the gauge too, while it is built.
    const bool batches = !skerry && total > kBatchThreshold;
    if (batches) {
        const wxSize bar = dialog->bottomPanel->GetClientSize();
        gauge->Move((bar.x - gauge->GetSize().x) / 2, (bar.y - gauge->GetSize().y) / 2);
        gauge->SetValue(0);
        gauge->Show();
    }
    size_t k = 0;
    auto step = [&] {
        // Counts entries before their class is checked, as total does, so skipped entries move the
        // gauge as well.
        ++k;
        if (skerry) {
            gauge->SetValue(TileLayout::GaugeStep(k, total));
            gauge->Update();
        } else if (batches && k % kBatchSize == 0) {
            // Painted at once, without running the event loop: input waits
            // until the page is built and then meets the busy flag.
            gauge->SetValue(static_cast<int>(k * 100 / total));
            gauge->Update();
        }
    };

    // One tile per entry of the entry class; entries of another class are skipped.
    auto makeTiles = [&](vnRepositoryList& entries, Page& tiles, auto entryKind, auto tileKind) {
        using Entry = typename decltype(entryKind)::type;
        using Tile = typename decltype(tileKind)::type;
        for (vnRepositoryObjectPtr& entry : entries) {
            step();
            std::unique_ptr<Entry> typed = TakeAs<Entry>(entry);
            if (!typed)
                continue;
            auto* tile = new Tile(std::move(typed), this);
            tile->LayoutContents();
            tiles.push_back(tile);
        }
    };
    Page figureTiles;
    figureTiles.reserve(figures.size());
    makeTiles(figures, figureTiles, std::type_identity<vnRepositoryFigure>(),
              std::type_identity<FigureDisplayPanel>());
    Page page;
    page.reserve(total);
    makeTiles(categories, page, std::type_identity<vnRepositoryCategory>(),
              std::type_identity<CategoryDisplayPanel>());
    // The tiles own the matching entries by now; what is left in the lists is emptied pointers and
    // entries of other classes.
    figures.clear();
    categories.clear();
    // Categories and figures are sorted apart and then joined, so every category stands before the
    // first figure whatever their names. Search pages pass false and keep the order in which the
    // results were found.
    if (sorted) {
        std::stable_sort(page.begin(), page.end(), NameBefore);
        std::stable_sort(figureTiles.begin(), figureTiles.end(), NameBefore);
    }
    page.insert(page.end(), figureTiles.begin(), figureTiles.end());
    pages.push_back(std::move(page));
    // pageValid runs parallel to pages, one flag per page, so each push and pop has to change
    // both.
    pageValid.push_back(true);
    if (batches)
        gauge->Hide();
    return true;
}

// Takes over the figure and shows it as a page with a single tile. Without a figure nothing
// changes and the answer is false, so the caller must not add a crumb or a history pair for it.
bool vnLoadFigureFromDBDialog::MainPanel::PushDetailPage(std::unique_ptr<vnRepositoryFigure> figure)
{
    if (!figure)
        return false;
    auto* dialog = static_cast<vnLoadFigureFromDBDialog*>(GetParent());
    ShowCurrentPage(false);
    auto* tile = new FigureDetailDisplayPanel(std::move(figure), this);
    tile->LayoutContents();
    pages.push_back({tile});
    pageValid.push_back(true);
    if (dialog->IsSkerryMode()) {
        wxGauge* gauge = dialog->bottomPanel->gauge;
        gauge->SetValue(100);
        gauge->Refresh();
        gauge->Update();
    }
    return true;
}

// The dialog keeps bare pointers to the cut and the selected tile, and to the entry inside the
// selected one. They are cleared before the tile goes, since the entry is owned by the tile and
// they would be left dangling.
void vnLoadFigureFromDBDialog::MainPanel::DestroyPage(Page& page)
{
    auto* dialog = static_cast<vnLoadFigureFromDBDialog*>(GetParent());
    for (RepositoryObjectDisplayPanel* tile : page) {
        if (dialog->cutPanel == tile)
            dialog->cutPanel = nullptr;
        if (dialog->selectedPanel == tile) {
            dialog->selectedPanel = nullptr;
            dialog->selectedFigure = nullptr;
            dialog->selectedCategory = nullptr;
        }
        tile->Destroy();
    }
    page.clear();
}

// Keeps the last page unless forced. ReloadCurrentPage forces it, because it drops even the only
// page before building it again. The history and the trail are left to the caller.
bool vnLoadFigureFromDBDialog::MainPanel::PopPage(bool force)
{
    if (pages.size() < 2 && !force)
        return false;
    if (pages.empty())
        return true;
    DestroyPage(pages.back());
    pages.pop_back();
    pageValid.pop_back();
    ShowCurrentPage(true);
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
    // The loop removes only pages; their flags are cut here in one go, leaving the first page's
    // flag as it was so that GoHome can still see whether that page is stale.
    pageValid.resize(1);
    ShowCurrentPage(true);
    return true;
}

// ---- Common steps ----

void vnLoadFigureFromDBDialog::RelabelSelect(const wxString& label)
{
    bottomPanel->selectButton->SetLabelText(label);
}

void vnLoadFigureFromDBDialog::StartGauge()
{
    if (!IsSkerryMode())
        return;
    wxGauge* gauge = bottomPanel->gauge;
    gauge->SetValue(0);
    gauge->Show();
    // Update paints the gauge at once; the load that follows keeps the event loop from doing so.
    gauge->Refresh();
    gauge->Update();
}

// Only sets flags. A stale page is loaded again when GoBack or GoHome brings it to the front, so
// pages deep in the stack cost nothing until then.
void vnLoadFigureFromDBDialog::MarkAllPagesStale()
{
    std::fill(mainPanel->pageValid.begin(), mainPanel->pageValid.end(), false);
}

// Handles a service that stopped answering in the middle of a load. True lets the caller carry on
// with what it has: in gallery mode at once, in skerry mode after ending the shown dialog with
// cancel. False comes only in skerry mode before the dialog is shown, and the caller then gives up
// the load.
bool vnLoadFigureFromDBDialog::ServiceFailureInLoad()
{
    serviceReachable = false;
    topPanel->reconnectButton->Show();
    topPanel->LayoutRightButtons();
    localRepository->CountAllFigures();
    MarkAllPagesStale();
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
    // One tile alone proves nothing, as a category with a single entry has one too, so the tile's
    // kind is checked as well.
    return page != nullptr && page->size() == 1 && page->front()->GetKind() == 3;
}

void vnLoadFigureFromDBDialog::PushCrumb(const wxString& text, int leftKind, int localId, int remoteId)
{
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
    // The exits below go through here, so the cursor is given back and the Freeze above is matched
    // by one Thaw.
    auto finish = [&](bool result) {
        wait.reset();
        mainPanel->Thaw();
        return result;
    };

    // A category's name is known only from its tile on the page it is opened from, so it is looked
    // up before PushPage changes the current page. During a reload the old page is already gone
    // and the parent page, in front again, supplies the name.
    bool crumbFound = false;
    wxString crumbName;
    if (localId == 0) {
        PushCrumb(_("Home"), 2, 0, remoteId);
    } else if (const Page* page = mainPanel->CurrentPage()) {
        for (const RepositoryObjectDisplayPanel* tile : *page) {
            const vnRepositoryCategory* category = tile->GetCategory();
            if (category == nullptr)
                continue;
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

    vnRepositoryList local;
    if (localId != -1)
        localRepository->GetSubcategories(local, localId);
    vnRepositoryList remote;
    bool askFigures = true;
    // A false answer counts as the service being lost. Before the dialog is shown the load is
    // given up; afterwards the dialog is ended with cancel and the page is still filled from the
    // gallery alone.
    if (remoteId != -1 && serviceReachable && !remoteRepository->GetSubcategories(remote, remoteId)) {
        serviceReachable = false;
        if (!shown)
            return finish(false);
        EndModalWith(wxID_CANCEL);
        askFigures = false;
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
            match->remoteId = service->remoteId;
            match->numFigures = service->numFigures;
            match->subcategories.insert(match->subcategories.end(), service->subcategories.begin(),
                                        service->subcategories.end());
            // The matching gallery entry now carries the service's id, count and subcategories, so
            // the service's copy is dropped and the page shows one tile for both.
            entry.reset();
        } else {
            // A category known only to the service is entered in the gallery under its full path,
            // so that it can have a gallery id like the others.
            localRepository->addCategoryWithPath(service->fullPath + service->name);
            merged.push_back(std::move(entry));
            added = true;
        }
    }
    // The new ids are known only to the gallery, so its list is read a second time and entries
    // still at -1 take id and parent from the entry of the same name. An entry without a namesake
    // keeps -1.
    if (added) {
        vnRepositoryList again;
        localRepository->GetSubcategories(again, localId);
        for (vnRepositoryObjectPtr& entry : merged) {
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
        localRepository->GetFigures(figures, localId);
    // ServiceFailureInLoad runs only when the figure request itself failed, and its answer decides
    // whether the page is still built.
    if (askFigures && remoteId != -1 && serviceReachable &&
        !remoteRepository->GetFigures(figures, remoteId) && !ServiceFailureInLoad())
        return finish(false);

    const bool result = mainPanel->PushPage(merged, figures, true);
    if (crumbFound)
        PushCrumb(crumbName, 2, localId, remoteId);
    history.emplace_back(localId, remoteId);
    mainPanel->LayoutPanels();
    mainPanel->LayoutPanels();
    return finish(result);
}

bool vnLoadFigureFromDBDialog::OpenFigure(int localId, int remoteId)
{
    // In pick mode the click on a figure is the choice itself, so the dialog ends with OK and no
    // detail page is opened.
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
    // The gallery's copy is preferred; the service is asked only for a figure that has no gallery
    // id.
    if (localId == -1) {
        if (remoteId != -1 && serviceReachable && !remoteRepository->GetFigureWithId(figure, remoteId)) {
            figure.reset();
            answered = ServiceFailureInLoad();
        }
    } else {
        localRepository->GetFigureWithId(figure, localId);
    }

    bool result = false;
    if (figure) {
        PushCrumb(figure->name, 3, -1, -1);
        // A detail page has no location of its own and repeats the one below it, to keep one pair
        // per page: (0, 4), (12, 40) becomes (0, 4), (12, 40), (12, 40).
        history.push_back(history.empty() ? Location(0, 0) : history.back());
        result = mainPanel->PushDetailPage(std::move(figure));
    } else {
        // The page stays as it was, and so does its button.
        RelabelSelect(_("Select"));
    }
    if (answered)
        mainPanel->LayoutPanels();
    mainPanel->Thaw();
    return result;
}

void vnLoadFigureFromDBDialog::RunSearch(const wxString& term)
{
    if (busy)
        return;
    // Both repositories add to one list, the gallery first, and the page keeps that order.
    vnRepositoryList found;
    localRepository->Search(found, term);
    remoteRepository->Search(found, term);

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
        history.pop_back();
        topPanel->trail->Pop();
        mainPanel->PopPage(false);
    }
    vnRepositoryList noCategories;
    if (mainPanel->PushPage(noCategories, found, false)) {
        PushCrumb(term, 2, searchCounter, searchCounter);
        ++searchCounter;
    }
    history.emplace_back(searchCounter, searchCounter);
    mainPanel->LayoutPanels();
    mainPanel->Thaw();
}

// Drops the current page with its crumb and its pair, then opens the same location afresh. All
// three go first because OpenCategory and RunSearch push their own; popping afterwards would
// remove the new ones.
bool vnLoadFigureFromDBDialog::ReloadCurrentPage()
{
    mainPanel->Freeze();
    SelectPanel(nullptr);
    topPanel->trail->Pop();
    if (!history.empty()) {
        const Location location = history.back();
        history.pop_back();
        mainPanel->PopPage(true);
        // The page was just dropped: it is built again even within a busy
        // spell, so that the stacks stay in step.
        const bool wasBusy = busy;
        busy = false;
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
        // The location of the page being left is kept, since its tile is to be found on the page
        // below once that is in front.
        const Location location = history.back();
        history.pop_back();
        topPanel->trail->Pop();
        topPanel->Layout();
        mainPanel->Scroll(0, 0);
        SelectPanel(nullptr);
        result = mainPanel->PopPage(false);
        // The stale page is reloaded before the highlight is set, because the reload destroys its
        // tiles and the selection with them.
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

// Cuts history, trail and pages down to their first entry without loading the pages in between.
// This comes before the reload, which then opens the first location left in the history.
bool vnLoadFigureFromDBDialog::GoHome()
{
    if (busy)
        return false;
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
    if (!mainPanel->pageValid.empty() && !mainPanel->pageValid.front())
        ReloadCurrentPage();
    mainPanel->LayoutPanels();
    mainPanel->LayoutPanels();
    return result;
}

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
    // Goes back page by page until the clicked crumb is the last one. In a trail Home, A, B a
    // click on Home calls GoBack twice. GoBack may return without dropping a crumb, for one when
    // the dialog is busy, so the length is compared to keep the loop from running on.
    case 2: {
        if (mainPanel->pages.empty())
            break;
        BreadcrumbDisplay* trail = topPanel->trail;
        while (trail->links.size() >= 2) {
            const TextLink* last = trail->links.back();
            if (last->localId == localId && last->remoteId == remoteId)
                break;
            const size_t before = trail->links.size();
            GoBack();
            if (trail->links.size() >= before)
                break; // nothing more to go back through
        }
        break;
    }
    default:
        break;
    }
}
