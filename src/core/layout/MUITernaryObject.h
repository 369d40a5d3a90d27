#pragma once
// Base of the layouts with an upper limit, a lower limit and a body: sums and
// integrals.

#include "layout/MUIObject.h"

class MUITernaryObject : public MUIObject
{
public:
    // Empty references become empty text runs.
    MUITernaryObject(const MUIObjectRef& upper, const MUIObjectRef& lower, const MUIObjectRef& body);

    const MUIObjectRef& GetUpper() const { return m_upper; }
    const MUIObjectRef& GetLower() const { return m_lower; }
    const MUIObjectRef& GetBody() const { return m_body; }

    int GetType() const override { return kMUINone; }
    // All three children are positioned at this object's own level.
    void SetPosition(int level, int x, int y) override;
    // Positions 0 (before) and 1 (after). The caret does not step into, out
    // of or across a sum or integral: every step answers kCursorNotInside.
    // A click anywhere on it gives the position before it.
    int MoveCursor(MUICursor& cursor, int direction, bool descend) const override;
    MUISelection GetSelection(const MUICursor& first, const MUICursor& second) const override;
    void LiftCursor(MUICursor& cursor, int direction) const override;
    bool Contains(const MUIObject* obj) const override;
    MUIObjectRef VisitChildren(MUIFunctional& functional) const override;

protected:
    // A new object of this class with other children.
    virtual MUIObjectRef CloneWith(const MUIObjectRef& upper, const MUIObjectRef& lower,
                                   const MUIObjectRef& body) const = 0;

    MUIObjectRef m_upper;
    MUIObjectRef m_lower;
    MUIObjectRef m_body;
};
