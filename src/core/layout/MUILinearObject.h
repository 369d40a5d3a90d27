#pragma once
// A row: children side by side in reading order, lined up on their axes.
// Rows are what joining layouts builds; a row is never changed once it is
// handed out, except that whoever builds one adds its children first.

#include "layout/MUIObject.h"
#include "layout/SCMUIObjectList.h"

class MUILinearObject : public MUIObject
{
public:
    MUILinearObject() = default;
    // Empty references become empty text runs.
    explicit MUILinearObject(const MUIObjectRef& child);
    MUILinearObject(const MUIObjectRef& first, const MUIObjectRef& second);

    void AppendChild(const MUIObjectRef& child);
    void PrependChild(const MUIObjectRef& child);
    const SCMUIObjectList& GetChildren() const { return m_children; }
    int GetChildCount() const { return m_children.GetCount(); }

    int GetType() const override { return kMUILinear; }
    MUIObjectRef Left(int position) const override;
    void Layout(int level) override;
    void SetPosition(int level, int x, int y) override;
    void Draw(int level, int x, int y) override;
    MUIObjectRef AppendString(const MUIObjectRef& run) const override;
    MUIObjectRef PrependString(const MUIObjectRef& run) const override;
    MUIObjectRef Append(const MUIObjectRef& other) const override;
    MUIObjectRef Prepend(const MUIObjectRef& other) const override;
    // A position p of the row stands for p - s inside the child whose start
    // s (the sum of the lengths before it) has s <= p < s + its length;
    // positions from the sum of all lengths on stand for the row's end.
    int MoveCursor(MUICursor& cursor, int direction, bool descend) const override;
    MUISelection GetSelection(const MUICursor& first, const MUICursor& second) const override;
    void LiftCursor(MUICursor& cursor, int direction) const override;
    bool Contains(const MUIObject* obj) const override;
    MUICursor CursorAt(int x, int y) const override;
    void GetCursorPosition(int position, int& x, int& y) const override;
    MUIObjectRef VisitChildren(MUIFunctional& functional) const override;
    // One more than the sum of the children's lengths.
    int GetLength() const override;
    MUIObjectRef Concat(const MUIObjectRef& other) const override;
    MUIObjectRef Right(int position) const override;
    std::wstring GetLinearText() const override;
    std::wstring GetMathML() const override;

    // True when start and end each fall on a child's start or at the row's
    // end, so that the range covers whole children only.
    bool CoversWholeChildren(int start, int end) const;
    // The children outside the range start .. end (which covers whole
    // children): an empty text run when none is left, the child itself when
    // one is left, a new row otherwise.
    MUIObjectRef WithoutChildren(int start, int end) const;

private:
    // The child whose positions hold the row position (the last child for
    // positions past the end), with its start; null without children.
    const MUIObjectRef* ChildAt(int position, int& start) const;
    // The child that is or contains obj, with its start; null when none.
    const MUIObjectRef* ChildHolding(const MUIObject* obj, int& start) const;
    // Sum of the children's lengths: the row's last position.
    int EndPosition() const { return GetLength() - 1; }
    // A cursor left on the child's own positions becomes a row position.
    void ToRowPosition(MUICursor& cursor, const MUIObjectRef& child, int start) const;

    // A new row holding this row's children; row points to it so that the
    // caller can add more.
    MUIObjectRef CopyRow(MUILinearObject*& row) const;
    void RecomputeLength() const;

    SCMUIObjectList m_children;
    // Cache of GetLength, recomputed when stale.
    mutable int m_length = 1;
    mutable bool m_lengthStale = true;
};
