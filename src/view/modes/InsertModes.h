#pragma once
// The tools that place a box on the page: texts, pictures, plots, tables
// and expressions. This holds their identity (kind, status text, cursor);
// placing the box comes with the tools.

#include <wx/cursor.h>

#include "view/modes/vnDrawViewMode.h"

class vnDrawView::TextMode : public vnDrawView::Mode
{
public:
    explicit TextMode(vnDrawView* view);
    int GetKind() const override { return 23; }
    wxString GetStatusText() const override;
    const wxCursor* GetCursor() const override { return &m_cursor; }

protected:
    TextMode(vnDrawView* view, int cursor);
    vnDrawView* m_view;
    wxCursor m_cursor;
};

class vnDrawView::PictureMode : public vnDrawView::TextMode
{
public:
    explicit PictureMode(vnDrawView* view);
    int GetKind() const override { return 32; }
    wxString GetStatusText() const override;
};

class vnDrawView::PlotMode : public vnDrawView::TextMode
{
public:
    explicit PlotMode(vnDrawView* view);
    int GetKind() const override { return 33; }
    wxString GetStatusText() const override;
};

class vnDrawView::TableMode : public vnDrawView::TextMode
{
public:
    explicit TableMode(vnDrawView* view);
    int GetKind() const override { return 34; }
    wxString GetStatusText() const override;
};

// Expressions (kind 24) or expression annotations (kind 25).
class vnDrawView::ExpressionMode : public vnDrawView::TextMode
{
public:
    ExpressionMode(vnDrawView* view, bool annotation);
    int GetKind() const override { return m_annotation ? 25 : 24; }
    wxString GetStatusText() const override;
    bool IsAnnotation() const { return m_annotation; }

private:
    bool m_annotation;
};
