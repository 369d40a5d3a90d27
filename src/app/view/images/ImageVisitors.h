/*
 * Each concrete visitor here answers one question about the items passed to it, and the answer
 * depends on the item's kind. An ImageVisitor's per-kind visits lead to a single virtual
 * VisitImage, so a derived visitor states its work once and need not know the kinds. Settings go
 * in through the constructor or public fields before the pass, and results are read from public
 * fields or an accessor after it. The extent visitor stands apart: it derives from the plain item
 * visitor and gathers rectangles over one or more passes. The view, context, zoom and lookup are
 * held as bare pointers that these classes do not own, so they must outlive the visitor.
 */
#pragma once
// The visitors that pair each item with the drawing view's image for its
// kind: drawing and recording, highlighting, picking, image lookup, and the
// extent of the drawn figure.

#include <memory>
#include <vector>

#include <wx/gdicmn.h>

#include "doc/items/vnItemVisitor.h"
#include "view/vnDrawView.h"

// Declarations are enough because these types appear here only behind pointers. That holds for
// shared_ptr<vnItemTarget> too, since a shared_ptr fixes its deleter when it first takes the
// object, not where it is destroyed.
class vnItemImage;
class vnItemTarget;
class vnZoom;
class vqDC;

// Opened around one item's drawing: with `record` it raises the context's
// recording level and, when it closes the outermost level, stores the item's
// shapes in the view's pick set (replacing what was there).
class ItemRecordingScope
{
public:
    // The context and the view are borrowed and must outlive the scope, because the destructor
    // still works with them. The item reference is kept as a member for the same reason: the
    // storing happens on leaving, not on entry.
    ItemRecordingScope(vqDC* dc, vnDrawView* view, const vnItemRef& item, bool record);
    ~ItemRecordingScope();
    // A copy would run the destructor twice for one opening, so the recording level would drop
    // once too often and the outermost level could close too early.
    ItemRecordingScope(const ItemRecordingScope&) = delete;
    ItemRecordingScope& operator=(const ItemRecordingScope&) = delete;

private:
    vqDC* m_dc;
    vnDrawView* m_view;
    vnItemRef m_item;
    // Keeps the constructor's choice, so that the destructor closes a level only if one was
    // opened.
    bool m_record;
};

// Being nested in vnDrawView, this class and those derived from it may use the view's private
// members. It stays abstract until VisitImage is given.
class vnDrawView::ImageVisitor : public vnItemVisitor
{
public:
    explicit ImageVisitor(vnDrawView* view) : m_view(view) {}

    // An item that ends up here is passed over: VisitImage is not called for it, so it is neither
    // drawn, highlighted, looked up nor picked by the visitors below. A new kind that should
    // appear in the view therefore needs an override of its own.
    void VisitItem(vnItem&, const vnItemRef&) override {}
    void VisitPoint(vnPoint& item, const vnItemRef& self) override;
    // The general line does nothing; the segment and the infinite line have their own visits
    // below, and those are the ones that lead to an image.
    void VisitLine(vnLine&, const vnItemRef&) override {}
    void VisitLineSegment(vnLineSegment& item, const vnItemRef& self) override;
    void VisitLineInfinite(vnLineInfinite& item, const vnItemRef& self) override;
    void VisitCircle(vnCircle& item, const vnItemRef& self) override;
    void VisitLabel(vnLabel& item, const vnItemRef& self) override;
    void VisitDistanceAnnotation(vnDistanceAnnotation& item, const vnItemRef& self) override;
    void VisitDistanceConstraint(vnDistanceConstraint& item, const vnItemRef& self) override;
    void VisitDistanceMeasure(vnDistanceMeasure& item, const vnItemRef& self) override;
    void VisitCircleRadiusAnnotation(vnCircleRadiusAnnotation& item, const vnItemRef& self) override;
    void VisitCircleRadiusConstraint(vnCircleRadiusConstraint& item, const vnItemRef& self) override;
    void VisitCircleRadiusMeasure(vnCircleRadiusMeasure& item, const vnItemRef& self) override;
    void VisitArcDistanceAnnotation(vnArcDistanceAnnotation& item, const vnItemRef& self) override;
    void VisitArcDistanceMeasure(vnArcDistanceMeasure& item, const vnItemRef& self) override;
    // Angles, directions, group marks, right angles, incidences,
    // coordinates, equations, areas and proportional points.
    void VisitIncidence(vnIncidence& item, const vnItemRef& self) override;
    void VisitAngleAnnotation(vnAngleAnnotation& item, const vnItemRef& self) override;
    void VisitAngleConstraint(vnAngleConstraint& item, const vnItemRef& self) override;
    void VisitAngleMeasure(vnAngleMeasure& item, const vnItemRef& self) override;
    void VisitDirectionAnnotation(vnDirectionAnnotation& item, const vnItemRef& self) override;
    void VisitDirectionConstraint(vnDirectionConstraint& item, const vnItemRef& self) override;
    void VisitDirectionMeasure(vnDirectionMeasure& item, const vnItemRef& self) override;
    void VisitCongruenceAnnotation(vnCongruenceAnnotation& item, const vnItemRef& self) override;
    void VisitCongruenceConstraint(vnCongruenceConstraint& item, const vnItemRef& self) override;
    void VisitParallelAnnotation(vnParallelAnnotation& item, const vnItemRef& self) override;
    void VisitParallelConstraint(vnParallelConstraint& item, const vnItemRef& self) override;
    void VisitPerpendicularConstraint(vnPerpendicularConstraint& item, const vnItemRef& self) override;
    void VisitPerpendicularAnnotation(vnPerpendicularAnnotation& item, const vnItemRef& self) override;
    void VisitTangency(vnTangency& item, const vnItemRef& self) override;
    void VisitCoordinateAnnotation(vnCoordinateAnnotation& item, const vnItemRef& self) override;
    void VisitCoordinateConstraint(vnCoordinateConstraint& item, const vnItemRef& self) override;
    void VisitCoordinateMeasure(vnCoordinateMeasure& item, const vnItemRef& self) override;
    void VisitEquationConstraint(vnEquationConstraint& item, const vnItemRef& self) override;
    void VisitEquationMeasure(vnEquationMeasure& item, const vnItemRef& self) override;
    void VisitFunctionEquationConstraint(vnFunctionEquationConstraint& item, const vnItemRef& self) override;
    void VisitAreaMeasure(vnAreaMeasure& item, const vnItemRef& self) override;
    void VisitPerimeterMeasure(vnPerimeterMeasure& item, const vnItemRef& self) override;
    void VisitPointProportional(vnPointProportional& item, const vnItemRef& self) override;
    // Boxes, pictures, plots, tables and texts; expressions, transformations
    // and vector coefficients.
    void VisitPicture(vnPicture& item, const vnItemRef& self) override;
    void VisitPlotBox(vnPlotBox& item, const vnItemRef& self) override;
    void VisitTableBox(vnTableBox& item, const vnItemRef& self) override;
    void VisitText(vnText& item, const vnItemRef& self) override;
    void VisitExpressionAnnotation(vnExpressionAnnotation& item, const vnItemRef& self) override;
    void VisitExpression(vnExpression& item, const vnItemRef& self) override;
    void VisitDilation(vnDilation& item, const vnItemRef& self) override;
    void VisitRotation(vnRotation& item, const vnItemRef& self) override;
    void VisitReflection(vnReflection& item, const vnItemRef& self) override;
    void VisitTranslation(vnTranslation& item, const vnItemRef& self) override;
    void VisitVectorCoefficientAnnotation(vnVectorCoefficientAnnotation& item,
                                          const vnItemRef& self) override;
    void VisitVectorCoefficientConstraint(vnVectorCoefficientConstraint& item,
                                          const vnItemRef& self) override;
    void VisitVectorCoefficientMeasure(vnVectorCoefficientMeasure& item, const vnItemRef& self) override;
    // Curves, conics, vectors, polygons, N-gons, axes and envelopes.
    void VisitConic(vnConic& item, const vnItemRef& self) override;
    void VisitArc(vnArc& item, const vnItemRef& self) override;
    void VisitVector(vnVector& item, const vnItemRef& self) override;
    void VisitCartesianFunction(vnCartesianFunction& item, const vnItemRef& self) override;
    void VisitPolarFunction(vnPolarFunction& item, const vnItemRef& self) override;
    void VisitParametricCurve(vnParametricCurve& item, const vnItemRef& self) override;
    void VisitLocus(vnLocus& item, const vnItemRef& self) override;
    void VisitLineAxis(vnLineAxis& item, const vnItemRef& self) override;
    void VisitPolygon(vnPolygon& item, const vnItemRef& self) override;
    void VisitNgon(vnNgon& item, const vnItemRef& self) override;
    void VisitCurveApproximation(vnCurveApproximation& item, const vnItemRef& self) override;
    void VisitEnvelope(vnEnvelope& item, const vnItemRef& self) override;

    // The common visit every per-kind visit ends in.
    virtual void VisitImage(const vnItemRef& item, vnItemImage* image) = 0;

protected:
    // Borrowed from the caller and shared with the derived visitors.
    vnDrawView* m_view;
};

// One class serves both the drawing and the recording pass; the mode is fixed at construction, so
// a different pass needs a new visitor. The envelope is the one kind whose visit is replaced here,
// so it does not take the usual way through VisitImage.
class vnDrawView::DrawVisitor : public vnDrawView::ImageVisitor
{
public:
    enum Mode { kDrawPass = 0, kRecordingPass = 1 };
    DrawVisitor(vnDrawView* view, int mode, vqDC* dc, vnZoom* zoom, vnItem::ItemLookup* lookup);
    void VisitImage(const vnItemRef& item, vnItemImage* image) override;
    // Envelopes are drawn here, not by their image: from the canvas's
    // buffer while the view only panned, else anew (EnvelopeDrawing.cpp).
    void VisitEnvelope(vnEnvelope& item, const vnItemRef& self) override;
    // Draws the traced items once per value; the measuring call stores in
    // `extent` the device box of what it would draw, the buffered rendering
    // call draws into a new buffer of that box and blits it.
    void DrawEnvelope(vnEnvelope* item, const vnItemRef& ref, wxRect& extent, bool measureOnly,
                      bool buffered);

    // These three switches are off by default and are not constructor arguments. Set them before
    // the first item is visited, as a later change would reach only the items still to come.
    bool showHidden = false;
    bool ghostHidden = false;
    bool selectedOnly = false;

private:
    int m_mode;
    vqDC* m_dc;
    vnZoom* m_zoom;
    vnItem::ItemLookup* m_lookup;
};

// The filter is fixed for the whole pass, while the two public fields carry one setting in and one
// finding out.
class vnDrawView::HighlightVisitor : public vnDrawView::ImageVisitor
{
public:
    enum Filter { kAll = 0, kSelectedOnly = 1, kUnselectedOnly = 2 };
    HighlightVisitor(vnDrawView* view, vqDC* dc, int filter) : ImageVisitor(view), m_dc(dc), m_filter(filter)
    {
    }
    void VisitImage(const vnItemRef& item, vnItemImage* image) override;

    bool active = true;
    // Starts false, so a pass that meets no items reports no highlight. Nothing declared here sets
    // it back, so use a new visitor, or clear it, for each pass.
    bool anyHighlighted = false;

private:
    vqDC* m_dc;
    int m_filter;
};

// Turns the visitor into a lookup: the wanted reference goes in, an item is visited, and the image
// is read from `result`.
class vnDrawView::GetItemImageVisitor : public vnDrawView::ImageVisitor
{
public:
    GetItemImageVisitor(vnDrawView* view, const vnItemRef& wanted) : ImageVisitor(view), m_wanted(wanted) {}
    void VisitImage(const vnItemRef& item, vnItemImage* image) override;
    // Stays null when no visited item matched, so check it before use. It is a bare pointer and
    // gives the caller no ownership.
    vnItemImage* result = nullptr;

private:
    vnItemRef m_wanted;
};

// A running search: the `best` fields describe the leading candidate so far and are carried from
// item to item, so the outcome is complete only after the last visit. Use one visitor for one
// pick, since old values would compete with the new candidates.
class vnDrawView::PickItemTargetVisitor : public vnDrawView::ImageVisitor
{
public:
    PickItemTargetVisitor(vnDrawView* view, int flags, const wxRect& box, vnItem::ItemLookup* lookup)
        : ImageVisitor(view), m_flags(flags), m_box(box), m_lookup(lookup)
    {
    }
    void VisitImage(const vnItemRef& item, vnItemImage* image) override;

    std::shared_ptr<vnItemTarget> bestTarget;
    vnItemRef bestItem;
    // Below zero while nothing is found, so that even a candidate of priority 0 can take the lead.
    int bestPriority = -1;
    bool bestSelected = false;
    bool bestIndirect = true;

private:
    int m_flags;
    wxRect m_box;
    vnItem::ItemLookup* m_lookup;
};

// Gathers a list of targets where the visitor above keeps a single one. The list and the category
// carry over from item to item, so a second pick needs a fresh visitor.
class vnDrawView::PickClosestItemsTargetVisitor : public vnDrawView::ImageVisitor
{
public:
    PickClosestItemsTargetVisitor(vnDrawView* view, int flags, const wxRect& box, vnItem::ItemLookup* lookup)
        : ImageVisitor(view), m_flags(flags), m_box(box), m_lookup(lookup)
    {
    }
    void VisitImage(const vnItemRef& item, vnItemImage* image) override;

    std::vector<std::shared_ptr<vnItemTarget>> targets;

private:
    int m_flags;
    wxRect m_box;
    vnItem::ItemLookup* m_lookup;
    // Starts below every category numbered from 0, which marks that no target has been taken yet.
    int m_bestCategory = -1;
};

// Unlike the image visitors, it gives the general VisitItem a body, so kinds without their own
// visit here are not simply dropped. The result lives in the visitor and keeps growing across
// passes.
class vnDrawView::ExtentVisitor : public vnItemVisitor
{
public:
    ExtentVisitor(vnDrawView* view, vnItem::ItemLookup* lookup, bool insideWindowOnly, bool selectedOnly,
                  const wxRect& canvas);

    void VisitItem(vnItem& item, const vnItemRef& self) override;
    void VisitPoint(vnPoint& item, const vnItemRef& self) override;
    // A line visited as such adds nothing to the extent; a segment is handled by its own visit
    // below.
    void VisitLine(vnLine&, const vnItemRef&) override {}
    void VisitLineSegment(vnLineSegment& item, const vnItemRef& self) override;
    void VisitCircle(vnCircle& item, const vnItemRef& self) override;

    // Moves on to the next pass, counted from 0. The rectangle gathered so far is kept, so later
    // passes can build on it.
    void NextPass() { ++m_pass; }
    // Adds a device rectangle (cut to the canvas when only the window counts).
    void AddRect(wxRect rect);
    // Refers to the member itself, so the value changes with later visits and ends with the
    // visitor. Copy it if it is needed longer.
    const wxRect& GetResult() const { return m_result; }

private:
    bool Counts(const vnItem& item) const;
    void AddPixel(const wxPoint& pixel);
    void AddModelPoint(const s_point& p);

    vnDrawView* m_view;
    vnItem::ItemLookup* m_lookup;
    bool m_insideWindowOnly;
    bool m_selectedOnly;
    wxRect m_canvas;
    // Has no size until something is added, so a caller must be ready for an empty extent, for
    // example when no item counts.
    wxRect m_result{0, 0, 0, 0};
    int m_pass = 0;
};
