#pragma once
// The tools that place new items by pointing: a click with the expression
// tool makes an expression (or an annotation expression) there and opens its
// in-place editor; the box tools let the user drag a rectangle and, on the
// release, ask for the box's content (a picture file, a plot or table
// definition, a rich text) and add the box covering the rectangle. A box tool
// stays current, so several boxes can be placed in a row.

#include <functional>

#include <wx/cursor.h>
#include <wx/gdicmn.h>

#include "view/modes/vnDrawViewMode.h"

class RealRect;
class vnDoc;
class vnZoom;

// Expressions (kind 24) or expression annotations (kind 25).
class vnDrawView::ExpressionMode : public vnDrawView::Mode
{
public:
    ExpressionMode(vnDrawView* view, bool annotation);
    void OnMouseEvent(wxMouseEvent& event) override;
    wxString GetStatusText() const override;
    int GetKind() const override { return m_annotation ? 25 : 24; }
    const wxCursor* GetCursor() const override { return &m_cursor; }
    bool IsAnnotation() const { return m_annotation; }

private:
    vnDrawView* m_view;
    bool m_annotation;
    wxCursor m_cursor;
};

// The shared gesture of the box tools: press, drag (Shift keeps a square),
// release; a release at the press point makes nothing.
class vnDrawView::ResizeableBoxMode : public vnDrawView::Mode
{
public:
    ResizeableBoxMode(vnDrawView* view, int cursor);
    void OnMouseEvent(wxMouseEvent& event) override;
    void DrawOverlay(vqDC& dc, vnZoom* zoom) override;
    const wxCursor* GetCursor() const override { return &m_cursor; }
    // With Shift held, makes the second corner span a square whose side is
    // the larger extent; a drag along one axis stays as it is.
    void ApplySquareConstraint(const wxMouseEvent& event);
    // Asks for the content and adds the box over the dragged rectangle.
    virtual void CreateBox() = 0;

    const wxPoint& GetFirstCorner() const { return m_first; }
    const wxPoint& GetSecondCorner() const { return m_second; }

protected:
    // The page rectangle (millimetres) the corners span; false without a
    // document or zoom.
    bool GetPageRect(vnDoc*& doc, vnZoom*& zoom, RealRect& page) const;
    // The picture tool draws its outline in the dash of item lines.
    virtual bool UsesItemDash() const { return false; }

    vnDrawView* m_view;
    wxPoint m_first;
    wxPoint m_second;
    wxPoint m_last;
    wxCursor m_cursor;
};

class vnDrawView::TextMode : public vnDrawView::ResizeableBoxMode
{
public:
    // A text box must be smaller than a US Letter page (millimetres).
    static constexpr double kMaxWidth = 215.9;
    static constexpr double kMaxHeight = 279.4;

    explicit TextMode(vnDrawView* view);
    int GetKind() const override { return 23; }
    wxString GetStatusText() const override;
    void CreateBox() override;
    // The part of an editor's text between the first "<body>" and the first
    // "</body>" without line breaks; the whole text when it has no body.
    static wxString BodyOf(const wxString& html);
};

class vnDrawView::PictureMode : public vnDrawView::ResizeableBoxMode
{
public:
    // The file dialog's filters; the last, all files, starts selected.
    static const wxString& Wildcard();
    static constexpr int kAllFilesFilter = 6;

    explicit PictureMode(vnDrawView* view);
    int GetKind() const override { return 32; }
    wxString GetStatusText() const override;
    void CreateBox() override;

protected:
    bool UsesItemDash() const override { return true; }
};

class vnDrawView::PlotMode : public vnDrawView::ResizeableBoxMode
{
public:
    explicit PlotMode(vnDrawView* view);
    int GetKind() const override { return 33; }
    wxString GetStatusText() const override;
    void CreateBox() override;
};

class vnDrawView::TableMode : public vnDrawView::ResizeableBoxMode
{
public:
    explicit TableMode(vnDrawView* view);
    int GetKind() const override { return 34; }
    wxString GetStatusText() const override;
    void CreateBox() override;
};
