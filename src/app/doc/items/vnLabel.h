#pragma once
// The name tag of a point: an attached item whose one parent is the point it
// names. Its text is the engine's name of the point's object, read each time,
// so renames show without touching the label. It is selected on its own.

#include <string>

#include "doc/items/vnAttachedItem.h"

class vnLabel : public vnAttachedItem
{
public:
    vnLabel() = default;
    vnLabel(const vnLabel& other) = default;

    void Accept(vnItemVisitor& visitor, const vnItemRef& self) override;
    int GetDisplayKind() const override { return 8; }
    int GetCategory() const override { return 4; }
    wxString GetTypeName() const override;
    bool IsSelected() const override { return selected; }
    void SetSelected(bool on) override { selected = on; }

    // The engine object of parent 0; empty when there is none or it is gone.
    SCGObject GetAnchorObject() const;
    // The display text of that object's name; empty without one.
    std::wstring GetAnchorName() const;

private:
    bool selected = false;
};
