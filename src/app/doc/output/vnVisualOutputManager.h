#pragma once
// Keeps plot and table boxes consistent with a deletion: the results of the
// deleted measures and expressions leave every plot and table that shows
// them, and a box left with nothing to show is selected so that the same
// deletion (and undo step) removes it too.

#include <memory>

#include "doc/vnItemManager.h"

class vnVisualOutputManager : public vnItemManager
{
public:
    void OnItemsRemoving(vnDoc& doc, const vnItemRefList& selection,
                         const std::shared_ptr<vnDocUndo>& undo) override;
};
