#pragma once
// Base of the layouts around one child: square roots and the fences
// (parentheses, absolute value, piecewise brace).

#include "draw/layout/MUIObject.h"

class MUIUnaryObject : public MUIObject
{
public:
    // An empty reference becomes an empty text run.
    explicit MUIUnaryObject(const MUIObjectRef& child);

    const MUIObjectRef& GetChild() const { return m_child; }

    int GetType() const override { return kMUINone; }
    void SetPosition(int level, int x, int y) override;
    bool Contains(const MUIObject* obj) const override;

protected:
    MUIObjectRef m_child;
};
