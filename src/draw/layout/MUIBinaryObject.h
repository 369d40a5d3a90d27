#pragma once
// Base of the layouts with two children: fractions, superscripts and
// subscripts.

#include "draw/layout/MUIObject.h"

class MUIBinaryObject : public MUIObject
{
public:
    // Empty references become empty text runs.
    MUIBinaryObject(const MUIObjectRef& first, const MUIObjectRef& second);

    const MUIObjectRef& GetFirst() const { return m_first; }
    const MUIObjectRef& GetSecond() const { return m_second; }

    int GetType() const override { return kMUINone; }
    void SetPosition(int level, int x, int y) override;
    bool Contains(const MUIObject* obj) const override;

protected:
    // Level at which the second child is positioned: scripts sit one higher.
    virtual int SecondLevel(int level) const { return level; }

    MUIObjectRef m_first;
    MUIObjectRef m_second;
};
