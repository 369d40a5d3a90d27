#pragma once
// The transformation tools: reflection in a line, rotation and dilation
// about a centre, translation by a vector. Each takes the items selected
// when it starts, then waits for a click on the item that defines the
// transformation. A click on nothing usable hands the gesture to an inner
// drawing tool that makes the missing line, point or vector on the spot and
// uses it; a click on an existing transformation of any kind applies that
// one instead. The tool then ends.
//
// Everything made while a tool is current (the inner tool's item and the
// transformation) falls into one undo step named after the tool, held open
// for the tool's whole life and stored when it closes, if anything was
// made. Undo in the tool rolls that step back; Esc keeps what was made.

#include <memory>

#include "doc/items/vnItem.h"
#include "geom/s_point.h"
#include "view/modes/vnDrawViewMode.h"

class vnDocUndo;

class vnDrawView::TransformMode : public vnDrawView::Mode
{
public:
    // Candidate masks of the snap highlight: the items each tool accepts.
    static constexpr int kReflectionCandidates = 1100;
    static constexpr int kRotationCandidates = 130;
    static constexpr int kDilationCandidates = 514;
    static constexpr int kTranslationCandidates = 320;
    // Half the side of the square a click picks in, and of the square whose
    // candidates show highlighted, in pixels.
    static constexpr int kPickPixels = 2;
    static constexpr int kCandidatePixels = 10;

    // Takes the document's selection as the items to transform.
    explicit TransformMode(vnDrawView* view);
    // Closes the tool's undo step: stored when something was made.
    ~TransformMode() override;

    // Rolls back what the tool made and ends it.
    void OnUndo(wxCommandEvent& event) override;
    // Ends the tool, keeping what it made.
    void Cancel() override;

    // The defining item under the pointer is applied; an existing
    // transformation there is applied to the items and the tool ends.
    // Answers the item clicked, or none.
    virtual vnItemRef PickDefiningItem(const wxMouseEvent& event);
    // Highlights the candidates the mask accepts near the pointer; answers
    // the pointer's model point.
    virtual s_point HighlightCandidates(const wxMouseEvent& event, int mask);
    virtual bool IsDefiningItem(const vnItemRef& item) const = 0;
    virtual void ApplyTransform(const vnItemRef& item) = 0;

    const vnItemRefList& GetItems() const { return m_items; }
    // Whether the tool's step will be stored when it closes.
    bool HasMadeSomething() const { return m_made; }

protected:
    // Opens the tool's step under the label; nothing without a document.
    void BeginStep(const wxString& label);
    vnDoc* GetDoc() const;
    void NoteMade() { m_made = true; }

    vnDrawView* m_view;
    vnItemRefList m_items;
    std::shared_ptr<vnDocUndo> m_undo;

private:
    bool m_made = false;
};

class vnDrawView::ReflectionMode : public vnDrawView::TransformMode
{
public:
    static constexpr int kKind = 28;
    explicit ReflectionMode(vnDrawView* view);
    int GetKind() const override { return kKind; }
    wxString GetStatusText() const override;
    const wxCursor* GetCursor() const override;
    void OnMouseEvent(wxMouseEvent& event) override;
    void DrawOverlay(vqDC& dc, vnZoom* zoom) override;
    bool IsDefiningItem(const vnItemRef& item) const override;
    void ApplyTransform(const vnItemRef& line) override;
    bool IsDrawing() const { return m_drawing; }

private:
    bool m_drawing = false;
    std::shared_ptr<DrawLineInfiniteMode> m_innerMode;
};

class vnDrawView::RotationMode : public vnDrawView::TransformMode
{
public:
    static constexpr int kKind = 26;
    explicit RotationMode(vnDrawView* view);
    int GetKind() const override { return kKind; }
    wxString GetStatusText() const override;
    const wxCursor* GetCursor() const override;
    void OnMouseEvent(wxMouseEvent& event) override;
    void DrawOverlay(vqDC& dc, vnZoom* zoom) override;
    bool IsDefiningItem(const vnItemRef& item) const override;
    void ApplyTransform(const vnItemRef& centre) override;

    virtual int GetCandidateMask() const { return kRotationCandidates; }
    virtual void RunTransformGenerator(const vnItemRef& centre);

protected:
    RotationMode(vnDrawView* view, const wxString& label);

private:
    std::shared_ptr<DrawPointMode> m_innerMode;
};

class vnDrawView::DilationMode : public vnDrawView::RotationMode
{
public:
    static constexpr int kKind = 27;
    explicit DilationMode(vnDrawView* view);
    int GetKind() const override { return kKind; }
    wxString GetStatusText() const override;
    int GetCandidateMask() const override { return kDilationCandidates; }
    void RunTransformGenerator(const vnItemRef& centre) override;
};

class vnDrawView::TranslationMode : public vnDrawView::TransformMode
{
public:
    static constexpr int kKind = 29;
    explicit TranslationMode(vnDrawView* view);
    int GetKind() const override { return kKind; }
    wxString GetStatusText() const override;
    // The inner vector tool's.
    const wxCursor* GetCursor() const override;
    void OnMouseEvent(wxMouseEvent& event) override;
    void DrawOverlay(vqDC& dc, vnZoom* zoom) override;
    bool IsDefiningItem(const vnItemRef& item) const override;
    void ApplyTransform(const vnItemRef& vector) override;
    bool IsDrawing() const { return m_drawing; }

private:
    bool m_drawing = false;
    std::shared_ptr<DrawVectorMode> m_innerMode;
};
