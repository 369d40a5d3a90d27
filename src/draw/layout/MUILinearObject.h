#pragma once
// A row: children side by side in reading order, lined up on their axes.
// Rows are what joining layouts builds; a row is never changed once it is
// handed out, except that whoever builds one adds its children first.

#include "draw/layout/MUIObject.h"
#include "draw/layout/SCMUIObjectList.h"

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
    void Layout(int level) override;
    void SetPosition(int level, int x, int y) override;
    void Draw(int level, int x, int y) override;
    MUIObjectRef AppendString(const MUIObjectRef& run) const override;
    MUIObjectRef PrependString(const MUIObjectRef& run) const override;
    MUIObjectRef Append(const MUIObjectRef& other) const override;
    MUIObjectRef Prepend(const MUIObjectRef& other) const override;
    bool Contains(const MUIObject* obj) const override;
    // One more than the sum of the children's lengths.
    int GetLength() const override;
    MUIObjectRef Concat(const MUIObjectRef& other) const override;
    std::wstring GetLinearText() const override;
    std::wstring GetMathML() const override;

private:
    // A new row holding this row's children; row points to it so that the
    // caller can add more.
    MUIObjectRef CopyRow(MUILinearObject*& row) const;
    void RecomputeLength() const;

    SCMUIObjectList m_children;
    // Cache of GetLength, recomputed when stale.
    mutable int m_length = 1;
    mutable bool m_lengthStale = true;
};
