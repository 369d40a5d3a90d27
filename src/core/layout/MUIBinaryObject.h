#pragma once
// Base of the layouts with two children: fractions, superscripts and
// subscripts.

#include "layout/MUIObject.h"

class MUIBinaryObject : public MUIObject
{
public:
    // Empty references become empty text runs.
    MUIBinaryObject(const MUIObjectRef& first, const MUIObjectRef& second);

    const MUIObjectRef& GetFirst() const { return m_first; }
    const MUIObjectRef& GetSecond() const { return m_second; }

    int GetType() const override { return kMUINone; }
    void SetPosition(int level, int x, int y) override;
    // Positions 0 (before) and 1 (after); inside, the cursor is in a child.
    // Left and right walk base then script (a fraction overrides the walk).
    int MoveCursor(MUICursor& cursor, int direction, bool descend) const override;
    MUISelection GetSelection(const MUICursor& first, const MUICursor& second) const override;
    void LiftCursor(MUICursor& cursor, int direction) const override;
    bool Contains(const MUIObject* obj) const override;
    MUICursor CursorAt(int x, int y) const override;
    MUIObjectRef VisitChildren(MUIFunctional& functional) const override;

protected:
    // A new object of this class with other children.
    virtual MUIObjectRef CloneWith(const MUIObjectRef& first, const MUIObjectRef& second) const = 0;
    // Level at which the second child is positioned: scripts sit one higher.
    virtual int SecondLevel(int level) const { return level; }

    MUIObjectRef m_first;
    MUIObjectRef m_second;
};
