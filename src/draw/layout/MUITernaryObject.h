#pragma once
// Base of the layouts with an upper limit, a lower limit and a body: sums and
// integrals.

#include "draw/layout/MUIObject.h"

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
    bool Contains(const MUIObject* obj) const override;

protected:
    MUIObjectRef m_upper;
    MUIObjectRef m_lower;
    MUIObjectRef m_body;
};
