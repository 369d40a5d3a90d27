#pragma once
// Base of the layouts around one child: square roots and the fences
// (parentheses, absolute value, piecewise brace).

#include "layout/MUIObject.h"

class MUIUnaryObject : public MUIObject
{
public:
    // An empty reference becomes an empty text run.
    explicit MUIUnaryObject(const MUIObjectRef& child);

    const MUIObjectRef& GetChild() const { return m_child; }

    int GetType() const override { return kMUINone; }
    void SetPosition(int level, int x, int y) override;
    // Positions 0 (before) and 1 (after); inside, the cursor is in the child.
    int MoveCursor(MUICursor& cursor, int direction, bool descend) const override;
    MUISelection GetSelection(const MUICursor& first, const MUICursor& second) const override;
    void LiftCursor(MUICursor& cursor, int direction) const override;
    bool Contains(const MUIObject* obj) const override;
    MUICursor CursorAt(int x, int y) const override;
    MUIObjectRef VisitChildren(MUIFunctional& functional) const override;

protected:
    // A new object of this class around another child.
    virtual MUIObjectRef CloneWith(const MUIObjectRef& child) const = 0;

    MUIObjectRef m_child;
};
