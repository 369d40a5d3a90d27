/*
 * Before a deletion goes through, collects the results that the selected symbolic items stand for
 * and strips them from the plot and table boxes by name. The list is built first, then one visitor
 * walks the document with it, noting the boxes it empties. Those boxes are selected only after the
 * walk has ended, and the document is told once of the changed selection.
 */
#include "doc/output/vnVisualOutputManager.h"

#include <vector>

#include "doc/items/vnItemVisitor.h"
#include "doc/items/vnPlotBox.h"
#include "doc/items/vnTableBox.h"
#include "doc/vnDoc.h"

namespace {

// Takes the removed results out of every plot and table; lists the boxes
// that showed one of them and show nothing now.
class vnVisualOutputRemoverVisitor : public vnItemVisitor
{
public:
    explicit vnVisualOutputRemoverVisitor(const std::vector<vnResult>& removed) : removed(removed) {}

    void VisitPlotBox(vnPlotBox& item, const vnItemRef& self) override
    {
        const std::shared_ptr<vnPlotData> data = item.GetPlotData();
        if (!data)
            return;
        // Separates a box emptied by this pass from one that held no results before it; the latter
        // must not be selected for deletion.
        bool showed = false;
        for (const vnResult& result : removed) {
            if (!data->HasResult(result.name.GetText()))
                continue;
            // The plot goes through its item, whereas a table's data is changed directly; the
            // count below is read from the shared data afterwards.
            item.RemoveExpression(result);
            showed = true;
        }
        if (showed && data->GetResultCount() == 0)
            emptied.push_back(self);
    }

    void VisitTableBox(vnTableBox& item, const vnItemRef& self) override
    {
        const std::shared_ptr<vnTableData> data = item.GetTableData();
        if (!data)
            return;
        bool showed = false;
        for (const vnResult& result : removed) {
            if (!data->HasResult(result.name.GetText()))
                continue;
            data->RemoveResult(result);
            showed = true;
        }
        if (showed && data->GetResultCount() == 0)
            emptied.push_back(self);
    }

    // Only a reference: the vector in OnItemsRemoving must outlive the visitor.
    const std::vector<vnResult>& removed;
    vnItemRefList emptied;
};

} // namespace

void vnVisualOutputManager::OnItemsRemoving(vnDoc& doc, const vnItemRefList& selection,
                                            const std::shared_ptr<vnDocUndo>&)
{
    std::vector<vnResult> removed;
    for (const vnItemRef& ref : selection) {
        const vnItemPtr item = ref.lock();
        const auto* symbolic = dynamic_cast<const vnItemSymbolicResult*>(item.get());
        if (symbolic == nullptr)
            continue;
        // Boxes know a result by the item's name, which a real expression's
        // current result does not carry.
        vnResult result = symbolic->GetCurrentResult();
        result.name = symbolic->GetResultName();
        // Results are matched by name, so one without a name could not be looked up in a box.
        if (!result.name.GetText().empty())
            removed.push_back(std::move(result));
    }
    if (removed.empty())
        return;
    vnVisualOutputRemoverVisitor visitor(removed);
    doc.Accept(visitor, false);
    bool selected = false;
    for (const vnItemRef& ref : visitor.emptied) {
        // The list holds weak references, so each box is locked again before use.
        if (const vnItemPtr box = ref.lock()) {
            box->SetSelected(true);
            selected = true;
        }
    }
    if (selected)
        doc.SelectionChanged();
}
