#pragma once
// The transformation tools: each takes the selection it transforms when it
// is made, then asks for its centre, axis or vector. This holds their
// identity (kind, status text, cursor) and the items they transform.

#include "doc/items/vnItem.h"
#include "view/modes/vnDrawViewMode.h"

class vnDrawView::RotationMode : public vnDrawView::Mode
{
public:
    explicit RotationMode(vnDrawView* view);
    int GetKind() const override { return 26; }
    wxString GetStatusText() const override;
    const wxCursor* GetCursor() const override;
    // The items selected when the mode was made.
    const vnItemRefList& GetItems() const { return m_items; }

protected:
    vnDrawView* m_view;
    vnItemRefList m_items;
};

class vnDrawView::DilationMode : public vnDrawView::RotationMode
{
public:
    explicit DilationMode(vnDrawView* view) : RotationMode(view) {}
    int GetKind() const override { return 27; }
    wxString GetStatusText() const override;
};

class vnDrawView::ReflectionMode : public vnDrawView::RotationMode
{
public:
    explicit ReflectionMode(vnDrawView* view) : RotationMode(view) {}
    int GetKind() const override { return 28; }
    wxString GetStatusText() const override;
};

class vnDrawView::TranslationMode : public vnDrawView::RotationMode
{
public:
    explicit TranslationMode(vnDrawView* view) : RotationMode(view) {}
    int GetKind() const override { return 29; }
    wxString GetStatusText() const override;
    // The standard arrow while no vector is being drawn.
    const wxCursor* GetCursor() const override;
};
