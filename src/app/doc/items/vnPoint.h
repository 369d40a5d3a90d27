#pragma once
// The item of a point of the figure: it wraps the engine point object and adds
// nothing of its own; position, selection and definedness live in the graph.

#include "doc/items/vnItem.h"

class vnPoint : public vnItem
{
public:
    explicit vnPoint(const SCGObject& point);
    vnPoint(const vnPoint& other) = default;

    void Accept(vnItemVisitor& visitor, const vnItemRef& self) override;
    int GetDisplayKind() const override { return 0; }
    int GetCategory() const override { return 1; }
    wxString GetTypeName() const override;
    SCGObject GetSCGObject() const override { return point; }
    using vnItem::GetPosition;
    bool GetPosition(s_point& position) const override;
    bool IsEquivalent(const vnItemRef& other) const override;

    // Whether the object's numeric location is exactly this point's (an empty
    // handle counts as the origin).
    bool IsAtObject(const SCGObject& object) const;
    // Moves the engine point; nothing without one or when it is no point.
    void SetPosition(const s_point& position);

private:
    SCGObject point;
};

// The numeric location of an engine object; the origin for an empty handle.
s_point GetPointLocation(const SCGObject& object);
