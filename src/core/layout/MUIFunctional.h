#pragma once
// Visitors over the references of a formula layout tree. The edit functionals
// find the object that a cursor or selection names and put its edited form in
// its place. Objects never change: replacing a child makes its parent answer a
// rebuilt copy from VisitChildren, so the change travels up to the reference
// the walk started from, and a tree that shared the old objects keeps them.

#include "layout/MUICursor.h"
#include "layout/MUIObjectRef.h"

class MUIFunctional
{
public:
    MUIFunctional() = default;
    MUIFunctional(const MUIFunctional&) = delete;
    MUIFunctional& operator=(const MUIFunctional&) = delete;

    // Visits ref alone; the functional may replace what ref holds.
    virtual void Apply(MUIObjectRef& ref);
    virtual void Visit(MUIObjectRef& ref) = 0;
    virtual ~MUIFunctional() = default;
};

// Applies itself to every child reference first (depth first), then visits
// the reference itself, so children change before their parent is looked at.
// A functional that is done (IsDone) stops the walk.
class RecurseFirstMUIFunctional : public MUIFunctional
{
public:
    void Apply(MUIObjectRef& ref) override;

protected:
    virtual bool IsDone() const { return false; }
};

// Replaces the first reference (depth first) that holds the cursor's object by
// that object with another inserted at the cursor; the cursor then stands just
// after the inserted object.
class InsertObjectFunctional : public RecurseFirstMUIFunctional
{
public:
    InsertObjectFunctional(MUICursor& cursor, const MUIObjectRef& object) : m_cursor(cursor), m_object(object)
    {
    }

    void Visit(MUIObjectRef& ref) override;

protected:
    bool IsDone() const override { return m_done; }

private:
    MUICursor& m_cursor;
    MUIObjectRef m_object;
    bool m_done = false;
};

// Replaces the first reference that holds the selection's object by that
// object without the selected positions; the cursor is set at the gap.
class DeleteSelectionFunctional : public RecurseFirstMUIFunctional
{
public:
    DeleteSelectionFunctional(const MUISelection& selection, MUICursor& cursor)
        : m_selection(selection), m_cursor(cursor)
    {
    }

    void Visit(MUIObjectRef& ref) override;

protected:
    bool IsDone() const override { return m_done; }

private:
    const MUISelection& m_selection;
    MUICursor& m_cursor;
    bool m_done = false;
};
