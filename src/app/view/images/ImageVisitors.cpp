/*
 * Pairs item types with the view's images and carries out drawing, highlighting, picking and
 * extent measuring on top of that pairing. An item's typed visit method looks up the image and
 * hands it to VisitImage, which the concrete visitors override with their own work. The view's
 * pick set links the passes: a recording pass stores the shapes an image draws, and highlighting,
 * picking and most extents read them back, so an item that was never recorded is passed over
 * there. Extents of points, segments and circles come from their geometry instead and need no
 * recording.
 */
#include "view/images/ImageVisitors.h"

#include "dialogs/vnOutputWindow.h"
#include "doc/items/vnIncidence.h"
#include "doc/items/vnLocus.h"
#include "draw/vnZoom.h"
#include "draw/vqDC.h"
#include "view/images/vnItemImage.h"

namespace {

// A percentage of the opacity that is left, not of the transparency, so items that are already
// translucent become fainter still.
constexpr int kGhostOpacityPercent = 40;

// The colour with its opacity cut to 40 %.
wxColour Ghosted(const wxColour& colour)
{
    // Alpha is turned into a whole transparency percentage, because that is the scale
    // TransparencyToAlpha takes. An opaque colour gives c = 0 and n = 60; alpha 128 gives c = 50
    // and n = 80.
    const int c = static_cast<int>(100 - colour.Alpha() * 100 / 255);
    const int n = static_cast<int>(100 - kGhostOpacityPercent * (100 - c) / 100);
    return wxColour(colour.Red(), colour.Green(), colour.Blue(), TransparencyToAlpha(n));
}

// Installs a faint copy of an item's display record for one drawing and puts
// the kept record back on every path.
class GhostRecord
{
public:
    // The record is copied before the body changes anything, and the destructor writes that copy
    // back. The item is held by reference, so it must outlive this object; VisitImage ensures that
    // with the pointer it has locked.
    explicit GhostRecord(vnItem& item) : m_item(item), m_kept(item.displayProperties)
    {
        const int kind = item.GetDisplayKind();
        vnDisplayProperties ghost(m_kept, kind);
        const int t = ghost.GetTransparency(kind);
        // The same arithmetic as in Ghosted, applied to the record's own transparency: 0 becomes
        // 60 and 50 becomes 80.
        ghost.SetTransparency(100 - (100 - t) * kGhostOpacityPercent / 100);
        ghost.SetFillColour(Ghosted(ghost.GetFillColour(kind)));
        ghost.SetTextColour(Ghosted(ghost.GetTextColour(kind)));
        ghost.SetLineColour(Ghosted(ghost.GetLineColour(kind)));
        ghost.SetPointColour(Ghosted(ghost.GetPointColour(kind)));
        // Installed only when all the colours are set, so the item goes from its full record to
        // the finished ghost in one assignment.
        item.displayProperties = ghost;
    }
    ~GhostRecord() { m_item.displayProperties = m_kept; }
    GhostRecord(const GhostRecord&) = delete;
    GhostRecord& operator=(const GhostRecord&) = delete;

private:
    vnItem& m_item;
    vnDisplayProperties m_kept;
};

wxRect Grown(const wxRect& box, int by)
{
    // The size grows by twice the margin because both sides move: a box at (5, 5) of 10 by 10
    // grown by 2 lies at (3, 3) and is 14 by 14.
    return wxRect(box.x - by, box.y - by, box.width + 2 * by, box.height + 2 * by);
}

} // namespace

// ---- Recording scope ----

ItemRecordingScope::ItemRecordingScope(vqDC* dc, vnDrawView* view, const vnItemRef& item, bool record)
    : m_dc(dc), m_view(view), m_item(item), m_record(record && dc)
{
    // m_record is false without a surface, so neither this call nor the destructor needs a null
    // test of its own.
    if (m_record)
        m_dc->BeginRecording(0);
}

ItemRecordingScope::~ItemRecordingScope()
{
    if (!m_record)
        return;
    // The shapes are filed when the scope ends, which is after the image has drawn. Any result
    // other than 0 leaves the pick set as it was. Removing the item first makes the new shapes
    // replace those of an earlier pass instead of adding to them.
    if (m_dc->EndRecording() == 0 && m_view) {
        m_view->GetPickSet().Remove(m_item);
        m_view->GetPickSet().Add(m_item, m_dc->GetRecorder());
    }
}

// ---- Pairing items with images ----

void vnDrawView::ImageVisitor::VisitPoint(vnPoint&, const vnItemRef& self)
{
    // The pattern for all the visits below: the item's static type selects the image, and the
    // virtual VisitImage does the visitor's work. The view is dereferenced here, before VisitImage
    // can test it, so it must be set. A new item type needs its own visit here to reach its image.
    VisitImage(self, m_view->GetImage(kPointImage));
}

void vnDrawView::ImageVisitor::VisitLineSegment(vnLineSegment&, const vnItemRef& self)
{
    VisitImage(self, m_view->GetImage(kLineSegmentImage));
}

void vnDrawView::ImageVisitor::VisitLineInfinite(vnLineInfinite&, const vnItemRef& self)
{
    VisitImage(self, m_view->GetImage(kLineInfiniteImage));
}

void vnDrawView::ImageVisitor::VisitCircle(vnCircle&, const vnItemRef& self)
{
    VisitImage(self, m_view->GetImage(kCircleImage));
}

void vnDrawView::ImageVisitor::VisitLabel(vnLabel&, const vnItemRef& self)
{
    VisitImage(self, m_view->GetImage(kLabelImage));
}

void vnDrawView::ImageVisitor::VisitDistanceAnnotation(vnDistanceAnnotation&, const vnItemRef& self)
{
    VisitImage(self, m_view->GetImage(kDistanceAnnotationImage));
}

void vnDrawView::ImageVisitor::VisitDistanceConstraint(vnDistanceConstraint&, const vnItemRef& self)
{
    VisitImage(self, m_view->GetImage(kDistanceConstraintImage));
}

void vnDrawView::ImageVisitor::VisitDistanceMeasure(vnDistanceMeasure&, const vnItemRef& self)
{
    VisitImage(self, m_view->GetImage(kDistanceMeasureImage));
}

void vnDrawView::ImageVisitor::VisitCircleRadiusAnnotation(vnCircleRadiusAnnotation&, const vnItemRef& self)
{
    VisitImage(self, m_view->GetImage(kCircleRadiusAnnotationImage));
}

void vnDrawView::ImageVisitor::VisitCircleRadiusConstraint(vnCircleRadiusConstraint&, const vnItemRef& self)
{
    VisitImage(self, m_view->GetImage(kCircleRadiusConstraintImage));
}

void vnDrawView::ImageVisitor::VisitCircleRadiusMeasure(vnCircleRadiusMeasure&, const vnItemRef& self)
{
    VisitImage(self, m_view->GetImage(kCircleRadiusMeasureImage));
}

void vnDrawView::ImageVisitor::VisitArcDistanceAnnotation(vnArcDistanceAnnotation&, const vnItemRef& self)
{
    VisitImage(self, m_view->GetImage(kArcDistanceAnnotationImage));
}

void vnDrawView::ImageVisitor::VisitArcDistanceMeasure(vnArcDistanceMeasure&, const vnItemRef& self)
{
    VisitImage(self, m_view->GetImage(kArcDistanceMeasureImage));
}

// Angles, directions, group marks, right angles, incidences, coordinates,
// equations, areas and proportional points.

void vnDrawView::ImageVisitor::VisitIncidence(vnIncidence&, const vnItemRef& self)
{
    VisitImage(self, m_view->GetImage(kIncidenceImage));
}

void vnDrawView::ImageVisitor::VisitAngleAnnotation(vnAngleAnnotation&, const vnItemRef& self)
{
    VisitImage(self, m_view->GetImage(kAngleAnnotationImage));
}

void vnDrawView::ImageVisitor::VisitAngleConstraint(vnAngleConstraint&, const vnItemRef& self)
{
    VisitImage(self, m_view->GetImage(kAngleConstraintImage));
}

void vnDrawView::ImageVisitor::VisitAngleMeasure(vnAngleMeasure&, const vnItemRef& self)
{
    VisitImage(self, m_view->GetImage(kAngleMeasureImage));
}

void vnDrawView::ImageVisitor::VisitDirectionAnnotation(vnDirectionAnnotation&, const vnItemRef& self)
{
    VisitImage(self, m_view->GetImage(kDirectionAnnotationImage));
}

void vnDrawView::ImageVisitor::VisitDirectionConstraint(vnDirectionConstraint&, const vnItemRef& self)
{
    VisitImage(self, m_view->GetImage(kDirectionConstraintImage));
}

void vnDrawView::ImageVisitor::VisitDirectionMeasure(vnDirectionMeasure&, const vnItemRef& self)
{
    VisitImage(self, m_view->GetImage(kDirectionMeasureImage));
}

void vnDrawView::ImageVisitor::VisitCongruenceAnnotation(vnCongruenceAnnotation&, const vnItemRef& self)
{
    VisitImage(self, m_view->GetImage(kCongruenceAnnotationImage));
}

void vnDrawView::ImageVisitor::VisitCongruenceConstraint(vnCongruenceConstraint&, const vnItemRef& self)
{
    VisitImage(self, m_view->GetImage(kCongruenceConstraintImage));
}

void vnDrawView::ImageVisitor::VisitParallelAnnotation(vnParallelAnnotation&, const vnItemRef& self)
{
    VisitImage(self, m_view->GetImage(kParallelAnnotationImage));
}

void vnDrawView::ImageVisitor::VisitParallelConstraint(vnParallelConstraint&, const vnItemRef& self)
{
    VisitImage(self, m_view->GetImage(kParallelConstraintImage));
}

void vnDrawView::ImageVisitor::VisitPerpendicularConstraint(vnPerpendicularConstraint&, const vnItemRef& self)
{
    VisitImage(self, m_view->GetImage(kPerpendicularConstraintImage));
}

void vnDrawView::ImageVisitor::VisitPerpendicularAnnotation(vnPerpendicularAnnotation&, const vnItemRef& self)
{
    VisitImage(self, m_view->GetImage(kPerpendicularAnnotationImage));
}

void vnDrawView::ImageVisitor::VisitTangency(vnTangency&, const vnItemRef& self)
{
    VisitImage(self, m_view->GetImage(kTangencyImage));
}

void vnDrawView::ImageVisitor::VisitCoordinateAnnotation(vnCoordinateAnnotation&, const vnItemRef& self)
{
    VisitImage(self, m_view->GetImage(kCoordinateAnnotationImage));
}

void vnDrawView::ImageVisitor::VisitCoordinateConstraint(vnCoordinateConstraint&, const vnItemRef& self)
{
    VisitImage(self, m_view->GetImage(kCoordinateConstraintImage));
}

void vnDrawView::ImageVisitor::VisitCoordinateMeasure(vnCoordinateMeasure&, const vnItemRef& self)
{
    VisitImage(self, m_view->GetImage(kCoordinateMeasureImage));
}

void vnDrawView::ImageVisitor::VisitEquationConstraint(vnEquationConstraint&, const vnItemRef& self)
{
    VisitImage(self, m_view->GetImage(kEquationConstraintImage));
}

void vnDrawView::ImageVisitor::VisitEquationMeasure(vnEquationMeasure&, const vnItemRef& self)
{
    VisitImage(self, m_view->GetImage(kEquationMeasureImage));
}

void vnDrawView::ImageVisitor::VisitFunctionEquationConstraint(vnFunctionEquationConstraint&,
                                                               const vnItemRef& self)
{
    VisitImage(self, m_view->GetImage(kFunctionEquationConstraintImage));
}

void vnDrawView::ImageVisitor::VisitAreaMeasure(vnAreaMeasure&, const vnItemRef& self)
{
    // Areas and perimeters share one image, so that image must tell the two apart from the item
    // itself if it treats them differently.
    VisitImage(self, m_view->GetImage(kAreaPerimeterMeasureImage));
}

void vnDrawView::ImageVisitor::VisitPerimeterMeasure(vnPerimeterMeasure&, const vnItemRef& self)
{
    VisitImage(self, m_view->GetImage(kAreaPerimeterMeasureImage));
}

void vnDrawView::ImageVisitor::VisitPointProportional(vnPointProportional&, const vnItemRef& self)
{
    VisitImage(self, m_view->GetImage(kPointProportionalImage));
}

// Boxes, pictures, plots, tables and texts; expressions, transformations and
// vector coefficients.
void vnDrawView::ImageVisitor::VisitPicture(vnPicture&, const vnItemRef& self)
{
    VisitImage(self, m_view->GetImage(kPictureImage));
}

void vnDrawView::ImageVisitor::VisitPlotBox(vnPlotBox&, const vnItemRef& self)
{
    VisitImage(self, m_view->GetImage(kPlotBoxImage));
}

void vnDrawView::ImageVisitor::VisitTableBox(vnTableBox&, const vnItemRef& self)
{
    VisitImage(self, m_view->GetImage(kTableBoxImage));
}

void vnDrawView::ImageVisitor::VisitText(vnText&, const vnItemRef& self)
{
    VisitImage(self, m_view->GetImage(kTextImage));
}

void vnDrawView::ImageVisitor::VisitExpressionAnnotation(vnExpressionAnnotation&, const vnItemRef& self)
{
    VisitImage(self, m_view->GetImage(kExpressionAnnotationImage));
}

void vnDrawView::ImageVisitor::VisitExpression(vnExpression&, const vnItemRef& self)
{
    VisitImage(self, m_view->GetImage(kExpressionImage));
}

void vnDrawView::ImageVisitor::VisitDilation(vnDilation&, const vnItemRef& self)
{
    VisitImage(self, m_view->GetImage(kDilationImage));
}

void vnDrawView::ImageVisitor::VisitRotation(vnRotation&, const vnItemRef& self)
{
    VisitImage(self, m_view->GetImage(kRotationImage));
}

void vnDrawView::ImageVisitor::VisitReflection(vnReflection&, const vnItemRef& self)
{
    VisitImage(self, m_view->GetImage(kReflectionImage));
}

void vnDrawView::ImageVisitor::VisitTranslation(vnTranslation&, const vnItemRef& self)
{
    VisitImage(self, m_view->GetImage(kTranslationImage));
}

void vnDrawView::ImageVisitor::VisitVectorCoefficientAnnotation(vnVectorCoefficientAnnotation&,
                                                                const vnItemRef& self)
{
    VisitImage(self, m_view->GetImage(kVectorCoefficientAnnotationImage));
}

void vnDrawView::ImageVisitor::VisitVectorCoefficientConstraint(vnVectorCoefficientConstraint&,
                                                                const vnItemRef& self)
{
    VisitImage(self, m_view->GetImage(kVectorCoefficientConstraintImage));
}

void vnDrawView::ImageVisitor::VisitVectorCoefficientMeasure(vnVectorCoefficientMeasure&,
                                                             const vnItemRef& self)
{
    VisitImage(self, m_view->GetImage(kVectorCoefficientMeasureImage));
}

// Curves, conics, vectors, polygons, N-gons, axes and envelopes.

void vnDrawView::ImageVisitor::VisitConic(vnConic&, const vnItemRef& self)
{
    VisitImage(self, m_view->GetImage(kConicImage));
}

void vnDrawView::ImageVisitor::VisitArc(vnArc&, const vnItemRef& self)
{
    VisitImage(self, m_view->GetImage(kArcImage));
}

void vnDrawView::ImageVisitor::VisitVector(vnVector&, const vnItemRef& self)
{
    VisitImage(self, m_view->GetImage(kVectorImage));
}

void vnDrawView::ImageVisitor::VisitCartesianFunction(vnCartesianFunction&, const vnItemRef& self)
{
    // Cartesian and polar functions go to the same image, while parametric curves have their own.
    VisitImage(self, m_view->GetImage(kFunctionImage));
}

void vnDrawView::ImageVisitor::VisitPolarFunction(vnPolarFunction&, const vnItemRef& self)
{
    VisitImage(self, m_view->GetImage(kFunctionImage));
}

void vnDrawView::ImageVisitor::VisitParametricCurve(vnParametricCurve&, const vnItemRef& self)
{
    VisitImage(self, m_view->GetImage(kParametricCurveImage));
}

void vnDrawView::ImageVisitor::VisitLocus(vnLocus&, const vnItemRef& self)
{
    VisitImage(self, m_view->GetImage(kLocusImage));
}

void vnDrawView::ImageVisitor::VisitLineAxis(vnLineAxis&, const vnItemRef& self)
{
    VisitImage(self, m_view->GetImage(kLineAxisImage));
}

void vnDrawView::ImageVisitor::VisitPolygon(vnPolygon&, const vnItemRef& self)
{
    VisitImage(self, m_view->GetImage(kPolygonImage));
}

void vnDrawView::ImageVisitor::VisitNgon(vnNgon&, const vnItemRef& self)
{
    VisitImage(self, m_view->GetImage(kNgonImage));
}

void vnDrawView::ImageVisitor::VisitCurveApproximation(vnCurveApproximation&, const vnItemRef& self)
{
    VisitImage(self, m_view->GetImage(kCurveApproximationImage));
}

void vnDrawView::ImageVisitor::VisitEnvelope(vnEnvelope&, const vnItemRef& self)
{
    // DrawVisitor overrides this visit with its buffered drawing, so only visitors without such an
    // override send an envelope to VisitImage.
    VisitImage(self, m_view->GetImage(kEnvelopeImage));
}

// ---- Drawing ----

vnDrawView::DrawVisitor::DrawVisitor(vnDrawView* view, int mode, vqDC* dc, vnZoom* zoom,
                                     vnItem::ItemLookup* lookup)
    : ImageVisitor(view), m_mode(mode), m_dc(dc), m_zoom(zoom), m_lookup(lookup)
{
}

// Draws one item, normally or as a ghost, and in the recording pass also captures its shapes. The
// locked pointer keeps the item alive to the end, which the ghost record relies on.
void vnDrawView::DrawVisitor::VisitImage(const vnItemRef& ref, vnItemImage* image)
{
    const vnItemPtr item = ref.lock();
    if (!m_view || !m_lookup || !m_zoom || !image || !item)
        return;
    if (selectedOnly && !item->IsSelected())
        return;
    const bool shown = item->IsShown(*m_lookup, showHidden);
    // An item that is not shown is still drawn faintly when ghosts are wanted, except for
    // incidences, which are then left out altogether.
    const bool ghost = !shown && ghostHidden && !dynamic_cast<const vnIncidence*>(item.get());
    if (!shown && !ghost)
        return;
    if (!m_dc)
        return;
    // Distance and radius labels are drawn at a constant distance from where
    // they stand; only once the recording pass has laid them out, since a
    // label never drawn has no clearance yet.
    if (m_mode == kDrawPass)
        KeepDistanceLabelInPlace(*item);
    // Comes before the image's own drawing, so the item is painted over its highlight. A pass
    // limited to the selection draws no highlights.
    if (m_mode == kDrawPass && !selectedOnly)
        m_view->HighlightItem(m_dc, ref, image);
    // Must be in place before the image draws and last until it has finished, since its destructor
    // collects the shapes. Outside the recording pass it does nothing.
    ItemRecordingScope scope(m_dc, m_view, ref, m_mode == kRecordingPass);
    if (ghost) {
        // Lives only for this block, so the item has its own display record back as soon as the
        // image has drawn, even if drawing throws.
        GhostRecord faint(*item);
        image->DrawWithLookup(m_dc, m_zoom, ref, m_lookup);
    } else {
        image->DrawWithLookup(m_dc, m_zoom, ref, m_lookup);
    }
    // Each drawn result may ask for a page of the output window.
    if (m_mode == kDrawPass && shown && !selectedOnly)
        if (vnOutputWindow* output = m_view->GetOutputWindow())
            for (int i = 0; i < item->GetResultCount(); ++i)
                output->AddMeasurement(ref, i);
}

// ---- Highlighting ----

void vnDrawView::HighlightVisitor::VisitImage(const vnItemRef& ref, vnItemImage* image)
{
    const vnItemPtr item = ref.lock();
    if (!active || !m_view || !m_dc || !image || !item)
        return;
    const bool selected = item->IsSelected();
    // The filter lets a caller highlight selected and unselected items in separate runs; with
    // neither filter value set, both kinds pass.
    if ((m_filter == kSelectedOnly && !selected) || (m_filter == kUnselectedOnly && selected))
        return;
    // Highlights are made from the recorded shapes and not from the geometry, so an item without a
    // recording gets none.
    const ShapeRecorder* shapes = m_view->GetPickSet().FindShapes(ref);
    if (!shapes)
        return;
    shapes->ForEachTarget([&](int part, const vqShapeSet& set) {
        wxColour colour = *wxBLACK;
        int width = 0;
        // The image decides part by part: a false result leaves that part plain, and the colour
        // and width are used only when it returns true.
        if (!image->GetColour(ref, part, &width, &colour))
            return;
        set.DrawHighlighted(m_dc, colour, width);
        // Set only when a part has really been drawn, so callers can tell an item that passed the
        // filter from one that was highlighted.
        anyHighlighted = true;
    });
}

void vnDrawView::GetItemImageVisitor::VisitImage(const vnItemRef& ref, vnItemImage* image)
{
    // Neither reference ordering before the other means that both share one owner. This compares
    // identity without locking, so it also works for an item that has already gone.
    if (!ref.owner_before(m_wanted) && !m_wanted.owner_before(ref))
        result = image;
}

// ---- Picking ----

void vnDrawView::PickItemTargetVisitor::VisitImage(const vnItemRef& ref, vnItemImage* image)
{
    // Keeps the single best target over all visited items. A hit part is compared with the best so
    // far by selection if the flag asks for it, then by whether it was hit directly, then by
    // priority, where the lower number wins.
    const vnItemPtr item = ref.lock();
    if (!m_view || !m_lookup || !image || !item)
        return;
    const ShapeRecorder* shapes = m_view->GetPickSet().FindShapes(ref);
    if (!shapes)
        return;
    // Whether the item is shown is asked only once one of its parts is hit:
    // most items are not near the pointer.
    int shown = (m_flags & kPickHidden) ? 1 : -1;
    // Declared outside the part loop because it belongs to the whole item: once one part has been
    // accepted, the item's later parts are no longer turned away on priority.
    bool acceptedHere = false;
    shapes->ForEachTarget([&](int part, const vqShapeSet& set) {
        wxRect box = m_box;
        int width = 0;
        // A part that has a highlight is easier to hit, by the width of that highlight on each
        // side of the pick box.
        if (image->GetColour(ref, part, &width, nullptr))
            box = Grown(m_box, width);
        if (!set.Intersects(box, false))
            return;
        // Asked at most once per item, since the answer is kept for its remaining parts. With
        // kPickHidden the value starts at 1 and the question is never put.
        if (shown == -1)
            shown = item->IsShown(*m_lookup, m_view->IsConflictDisplay()) ? 1 : 0;
        if (shown == 0)
            return;
        // Indirect means that only the grown box touches the part, and the original box does not.
        const bool indirect = !set.Intersects(m_box, false);
        const bool selected = item->IsSelected();
        const int priority = image->GetPickPriority(ref, m_view->GetZoom(), box);
        // When the selection states differ, that alone decides: an unselected hit is dropped, and
        // a selected one wins without its directness or priority being looked at.
        if ((m_flags & kPickSelectedFirst) && selected != bestSelected) {
            if (!selected)
                return;
        } else if (indirect != bestIndirect) {
            // A direct hit replaces an indirect best whatever the priorities, and an indirect hit
            // never replaces a direct best.
            if (indirect)
                return;
        } else if (bestPriority != -1 && priority >= bestPriority && !acceptedHere) {
            // On a tie the earlier item stays. With a best priority of 3, a hit of 3 or 5 from
            // another item is dropped and one of 2 goes on; -1 means that there is no best yet.
            return;
        }
        acceptedHere = true;
        std::shared_ptr<vnItemTarget> target = image->CreateTarget(ref, set.GetBounds(), part);
        if (!target)
            return;
        // The target and the values it was judged by change together, and only when a target
        // exists, so later comparisons describe the target that is held.
        bestTarget = std::move(target);
        bestItem = ref;
        bestPriority = priority;
        bestSelected = selected;
        bestIndirect = indirect;
    });
}

void vnDrawView::PickClosestItemsTargetVisitor::VisitImage(const vnItemRef& ref, vnItemImage* image)
{
    // Collects several targets instead of one best, and does not lock the item here; the reference
    // alone is enough to find its shapes.
    if (!m_view || !m_lookup || !image)
        return;
    const ShapeRecorder* shapes = m_view->GetPickSet().FindShapes(ref);
    if (!shapes)
        return;
    // The item is taken and asked whether it is shown only once one of its
    // parts is hit: most items are not near the pointer.
    vnItemPtr item;
    int shown = (m_flags & kPickHidden) ? 1 : -1;
    shapes->ForEachTarget([&](int part, const vqShapeSet& set) {
        // Once the item is known to be hidden or gone, its remaining parts are skipped without a
        // hit test.
        if (shown == 0)
            return;
        int width = 0;
        const wxRect box = image->GetColour(ref, part, &width, nullptr) ? Grown(m_box, width) : m_box;
        if (!set.Intersects(box, true))
            return;
        if (!item && !(item = ref.lock())) {
            // An expired item is treated as hidden, which ends the work for its other parts too.
            shown = 0;
            return;
        }
        if (shown == -1)
            shown = item->IsShown(*m_lookup, m_view->IsConflictDisplay()) ? 1 : 0;
        if (shown == 0)
            return;
        const int category = item->GetCategory();
        // Targets of a higher category than the last one taken are dropped, while equal or lower
        // ones are appended. After a target of category 2, a hit of 3 is skipped and a hit of 1 is
        // added and becomes the new limit; the earlier target stays in the list. With kPickHidden
        // every category is taken.
        if (!(m_flags & kPickHidden) && m_bestCategory != -1 && category > m_bestCategory)
            return;
        if (std::shared_ptr<vnItemTarget> target = image->CreateTarget(ref, set.GetBounds(), part)) {
            targets.push_back(std::move(target));
            m_bestCategory = category;
        }
    });
}

// ---- Extents ----

vnDrawView::ExtentVisitor::ExtentVisitor(vnDrawView* view, vnItem::ItemLookup* lookup, bool insideWindowOnly,
                                         bool selectedOnly, const wxRect& canvas)
    : m_view(view), m_lookup(lookup), m_insideWindowOnly(insideWindowOnly), m_selectedOnly(selectedOnly),
      m_canvas(canvas)
{
}

// The common gate of the extent visits. It also guarantees a view and a zoom, which the helpers
// below use without testing, so they may be called only after it has returned true.
bool vnDrawView::ExtentVisitor::Counts(const vnItem& item) const
{
    if (m_pass != 0 || !m_view || !m_view->GetZoom())
        return false;
    if (!item.displayProperties.IsVisible(item.GetDisplayKind()))
        return false;
    return !m_selectedOnly || item.IsSelected();
}

void vnDrawView::ExtentVisitor::AddPixel(const wxPoint& p)
{
    // A result with no width and no height stands for nothing added yet; the first pixel turns it
    // into a 1 by 1 rectangle.
    if (m_result.width == 0 && m_result.height == 0) {
        m_result = wxRect(p.x, p.y, 1, 1);
        return;
    }
    if (p.x < m_result.x) {
        // The width must grow before x moves, since it needs the old x. From x = 10 and width 1, a
        // pixel at 7 gives width 4 and x = 7, which still covers 10.
        m_result.width += m_result.x - p.x;
        m_result.x = p.x;
    } else if (p.x > m_result.x + m_result.width - 1) {
        // The right edge is inclusive: with x = 10, a pixel at 14 gives width 5, covering 10 to
        // 14.
        m_result.width = p.x - m_result.x + 1;
    }
    if (p.y < m_result.y) {
        m_result.height += m_result.y - p.y;
        m_result.y = p.y;
    } else if (p.y > m_result.y + m_result.height - 1) {
        m_result.height = p.y - m_result.y + 1;
    }
}

void vnDrawView::ExtentVisitor::AddModelPoint(const s_point& p)
{
    const vnZoom* zoom = m_view->GetZoom();
    const s_point device = zoom->ToDevice(p);
    // Tested before rounding, because a point at infinity has no pixel and must not stretch the
    // result.
    if (!device.x.IsFinite() || !device.y.IsFinite())
        return;
    const wxPoint pixel = DeviceRound(device);
    if (m_insideWindowOnly && !m_canvas.Contains(zoom->ToPixel(p)))
        return;
    AddPixel(pixel);
}

void vnDrawView::ExtentVisitor::AddRect(wxRect rect)
{
    // Only the part inside the canvas counts, so a rectangle that crosses the edge is cut and not
    // dropped.
    if (m_insideWindowOnly)
        rect.Intersect(m_canvas);
    if (rect.width <= 0 || rect.height <= 0)
        return;
    AddPixel(rect.GetTopLeft());
    // The last pixel inside the rectangle, hence the -1: a width of 10 from x = 0 ends at 9. Two
    // opposite corners are enough for the result to cover the whole rectangle.
    AddPixel(wxPoint(rect.x + rect.width - 1, rect.y + rect.height - 1));
}

void vnDrawView::ExtentVisitor::VisitItem(vnItem& item, const vnItemRef& self)
{
    // Unlike the geometric visits below, this one also asks IsShown, and the conflict display is
    // passed on as the wish to see hidden items.
    if (!Counts(item) || !m_lookup || !item.IsShown(*m_lookup, m_view->IsConflictDisplay()))
        return;
    // The bounds are those of what was drawn when the item was last recorded, and an item without
    // recorded shapes adds nothing.
    if (const ShapeRecorder* shapes = m_view->GetPickSet().FindShapes(self))
        AddRect(shapes->GetBounds());
}

void vnDrawView::ExtentVisitor::VisitPoint(vnPoint& item, const vnItemRef&)
{
    s_point p;
    // Only the pixel of the position is added; the size of the drawn disc is not included.
    if (Counts(item) && item.GetPosition(p))
        AddModelPoint(p);
}

void vnDrawView::ExtentVisitor::VisitLineSegment(vnLineSegment& item, const vnItemRef&)
{
    s_point a, b;
    if (!Counts(item) || !item.GetStartPoint(a) || !item.GetEndPoint(b))
        return;
    const vnZoom* zoom = m_view->GetZoom();
    const s_point da = zoom->ToDevice(a), db = zoom->ToDevice(b);
    if (!da.x.IsFinite() || !da.y.IsFinite() || !db.x.IsFinite() || !db.y.IsFinite())
        return;
    const wxPoint pa = DeviceRound(da), pb = DeviceRound(db);
    // The corners are sorted because the ends may come in any order. This wxRect constructor
    // includes both corners, so a level segment has height 1 and passes the empty test in AddRect.
    AddRect(wxRect(wxPoint(std::min(pa.x, pb.x), std::min(pa.y, pb.y)),
                   wxPoint(std::max(pa.x, pb.x), std::max(pa.y, pb.y))));
}

void vnDrawView::ExtentVisitor::VisitCircle(vnCircle& item, const vnItemRef&)
{
    if (!Counts(item))
        return;
    const s_point centre = item.GetFirstDefiningPoint();
    // The radius is the distance between the two defining points: a centre at (0, 0) and a second
    // point at (3, 4) give 5, and so a square from (-5, -5) to (5, 5).
    const SCReal r = (item.GetSecondDefiningPoint() - centre).Length();
    if (!centre.x.IsFinite() || !centre.y.IsFinite() || !r.IsFinite())
        return;
    const vnZoom* zoom = m_view->GetZoom();
    const wxPoint a = DeviceRound(zoom->ToDevice(s_point(centre.x - r, centre.y - r)));
    const wxPoint b = DeviceRound(zoom->ToDevice(s_point(centre.x + r, centre.y + r)));
    // The corners are sorted again after conversion, since a lower model corner need not be the
    // upper left one on the device.
    AddRect(wxRect(wxPoint(std::min(a.x, b.x), std::min(a.y, b.y)),
                   wxPoint(std::max(a.x, b.x), std::max(a.y, b.y))));
}
