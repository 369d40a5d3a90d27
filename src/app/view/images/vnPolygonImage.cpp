/*
 * Draws filled polygons, and for n-gons and curve approximations the count label and the mark on
 * the current side, and supplies the colours, validation and click targets for those two parts.
 * Both polygon paths end in DrawPolygonPoints and differ only in where the outline comes from: the
 * item for the visible region, or the engine object at a trial value. A collection has two
 * selection flags, the engine object's for the label and its own for the mark. GetColour,
 * IsSelected and SetSelected must keep the same pairing of part and flag.
 */
#include "view/images/vnPolygonImage.h"

#include <cmath>

#include "doc/eval/vnResult.h"
#include "doc/items/vnPolyLineCollection.h"
#include "doc/items/vnPolygon.h"
#include "draw/vnZoom.h"
#include "draw/vqDC.h"
#include "draw/vqMath2DStyle.h"
#include "engine/symbolic/SymGCurvilinearPolygon.h"
#include "view/images/OutputLabel.h"
#include "view/modes/Validators.h"

namespace {

constexpr int kPolygonPart = 1;
constexpr int kSelectionKind = 7;
constexpr int kCurvilinearPolygonKind = 9;
constexpr int kTickDashStyle = 101;
constexpr double kLabelMarginInChars = 4;
constexpr double kDotRadiusInChars = 0.5;
constexpr double kDotPlaces[] = {0.35, 0.50, 0.65};

// The wrapper can exist without a device context behind it, so both are tested.
bool Usable(const vqDC* dc, const vnZoom* zoom)
{
    return dc != nullptr && zoom != nullptr && dc->GetDC() != nullptr;
}

bool IsFinitePoint(const s_point& p)
{
    return p.x.IsFinite() && p.y.IsFinite() && std::isfinite(p.x.x) && std::isfinite(p.y.x);
}

// Null for an expired item as well as for one of another type, so callers need a single test.
std::shared_ptr<vnPolyLineCollection> LockCollection(const vnItemRef& item)
{
    return std::dynamic_pointer_cast<vnPolyLineCollection>(item.lock());
}

// The collection's own selection flag (its mark), apart from the engine
// object's selection (its label); the collection sets both together and
// answers only their union.
struct MarkFlag : vnPolyLineCollection
{
    // Naming the member through the derived struct gives access to it, and the resulting member
    // pointer applies to any collection. No MarkFlag object is created and no cast is needed. The
    // result is a reference, so SetSelected can assign through it.
    static bool& Of(vnPolyLineCollection& collection) { return collection.*(&MarkFlag::selectedFlag); }
};

} // namespace

// ---- Polygons ----

void vnPolygonImage::DrawPolygonPoints(vqDC* dc, const vnZoom* zoom, const vnItem& item,
                                       const std::vector<s_point>& points)
{
    if (points.empty())
        return;
    std::vector<s_point> device;
    device.reserve(points.size());
    for (const s_point& p : points) {
        // A single vertex that is not finite drops the whole polygon, since leaving it out would
        // join its neighbours and fill a different shape. This happens before the pen or recorder
        // changes.
        if (!IsFinitePoint(p))
            return;
        device.push_back(zoom->ToDevice(p));
    }
    PenBrushScope keep(dc);
    dc->GetRecorder().SetTarget(kPolygonPart);
    const int kind = item.GetDisplayKind();
    dc->SetPen(GetScaledPen(item.displayProperties, kind, zoom));
    dc->SetBrush(item.displayProperties.GetBrush(kind));
    // Under the odd-even rule, areas an outline encloses twice stay unfilled, such as the centre
    // of a five-pointed star drawn in one stroke.
    dc->DrawClippedCurve(static_cast<int>(device.size()), device.data(), 0, 0, true, wxODDEVEN_RULE);
    dc->SetBrush(*wxTRANSPARENT_BRUSH);
    dc->SetPen(*wxTRANSPARENT_PEN);
}

void vnPolygonImage::Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item)
{
    const auto polygon = std::dynamic_pointer_cast<vnPolygon>(item.lock());
    if (!polygon || !Usable(dc, zoom))
        return;
    std::vector<s_point> points;
    polygon->GetOutline(points, zoom->GetRegion());
    DrawPolygonPoints(dc, zoom, *polygon, points);
}

void vnPolygonImage::DrawWithValue(vqDC* dc, vnZoom* zoom, const vnItemRef& item, vnItem::ItemLookup*,
                                   const SymScalar& variable, const SCReal& value)
{
    const auto polygon = std::dynamic_pointer_cast<vnPolygon>(item.lock());
    if (!polygon || !Usable(dc, zoom))
        return;
    const gobject* engine = polygon->GetSCGObject().Get();
    const auto* symbolic = dynamic_cast<const SymGCurvilinearPolygon*>(engine);
    // The cast of a null engine object yields null, so this order of tests also protects the
    // type_code call.
    if (!symbolic || engine->type_code() != kCurvilinearPolygonKind)
        return;
    std::vector<s_point> points;
    if (symbolic->ValueAt(variable, value, points))
        DrawPolygonPoints(dc, zoom, *polygon, points);
}

// ---- N-gons and curve approximations ----

void vnPolyLineCollectionImage::Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item)
{
    const auto collection = LockCollection(item);
    if (!collection || !Usable(dc, zoom))
        return;
    const SCReal count = collection->GetCountValue();
    if (!count.IsFinite() || !(count.x > 1))
        return;

    // The count label, measured first: the attachment keeps its size and a
    // margin of four character widths from the side.
    vnResult result;
    collection->GetCountResult(result);
    vqMath2DStyle style = MakeMath2DStyle(*collection, zoom);
    const wxSize size = OutputLabelSize(dc, result, style, LabelKind());
    const s_vector extent = zoom->PixelVectorToModel(wxPoint(size.x, size.y));
    // Absolute values keep the size positive whichever way the model axes run on the screen. The
    // extent and the margin below must be set before ComputeAttachedPosition is called, as the
    // place is meant to allow for them.
    collection->SetBoxExtent(s_vector(SCReal(std::fabs(extent.x.x)), SCReal(std::fabs(extent.y.x))));
    const int charWidth = ItemCharWidth(dc, zoom, *collection);
    // A character width of 7 pixels gives a margin of 28 pixels, converted to a model length.
    collection->SetTwoPointAttachmentParameter(
        SCReal(std::fabs(zoom->PixelsToLength(static_cast<int>(kLabelMarginInChars * charWidth)).x)));

    dc->GetRecorder().SetTarget(kLabelPart);
    const s_point place = collection->ComputeAttachedPosition(0);
    // Without a finite place only the label is skipped; the mark on the side is still drawn.
    if (IsFinitePoint(place)) {
        const s_point at = zoom->ToDevice(place);
        MeasureOutputLabel(dc, result, zoom->ToPixel(place), style, LabelKind());
        RecordOutputLabel(dc, result, at, style, LabelKind());
    }

    // The mark on the current side: a tick across each end and three dots.
    s_point p1, p2;
    if (!collection->GetCurrentSideEnds(p1, p2) || !IsFinitePoint(p1) || !IsFinitePoint(p2))
        return;
    dc->GetRecorder().SetTarget(kMarkPart);
    const int kind = collection->GetDisplayKind();
    const s_vector d = p2 - p1;
    // The side's direction turned by a quarter: (3, 4) becomes (-4, 3) and, normalized, (-0.8,
    // 0.6). Each tick runs half a model unit either way, so it is one unit long and scales with
    // the zoom.
    s_vector n(-d.y, d.x);
    n.Normalize();
    wxPen pen = GetScaledPen(collection->displayProperties, kind, zoom);
    // Copied before the dash style is applied, because the dots need the plain pen and its colour.
    const wxPen solid = pen;
    ApplyPenDashStyle(pen, kTickDashStyle);
    dc->SetPen(pen);
    for (const s_point& end : {p1, p2})
        dc->DrawDeviceLine(zoom->ToPixel(end - n * SCReal(0.5)), zoom->ToPixel(end + n * SCReal(0.5)));
    dc->SetPen(solid);
    dc->SetBrush(wxBrush(solid.GetColour(), wxBRUSHSTYLE_SOLID));
    // The cast truncates: a character width of 7 gives 3.5 and so a radius of 3.
    const int radius = static_cast<int>(kDotRadiusInChars * charWidth);
    // On a side from (0, 0) to (10, 0) the dots sit at x = 3.5, 5 and 6.5, symmetric about the
    // middle.
    for (const double f : kDotPlaces)
        dc->DrawDeviceCircle(zoom->ToPixel(p1 + d * SCReal(f)), radius);
}

bool vnPolyLineCollectionImage::GetColour(const vnItemRef& item, int part, int* extraWidth,
                                          wxColour* colour) const
{
    const auto collection = LockCollection(item);
    if (!collection)
        return false;
    const bool selected = (part == kLabelPart && collection->IsObjectMarked()) ||
                          (part == kMarkPart && MarkFlag::Of(*collection));
    // Selection takes precedence over the item's highlight. With neither, the kind is -1 and the
    // outputs are left untouched.
    const int kind = selected ? kSelectionKind : collection->highlightKind;
    if (kind == -1)
        return false;
    // Colour, transparency and width come from a default property set, not from the item's own,
    // and the set is built once for all calls.
    static const vnDisplayProperties defaults;
    if (colour) {
        const wxColour line = defaults.GetLineColour(kind);
        *colour = wxColour(line.Red(), line.Green(), line.Blue(),
                           TransparencyToAlpha(defaults.GetTransparency(kind)));
    }
    if (extraWidth)
        *extraWidth = defaults.GetLineWidth(kind);
    return true;
}

int vnPolyLineCollectionImage::ValidateValue(vnDoc*, const vnItemRef&, const SymExpression& value, int flag)
{
    // The manager is given pointers to these locals, so they are declared before it and outlive
    // it.
    IsPositiveIntegerValidator whole(3);
    IsPositiveValidator positive;
    IsANumberValidator number;
    ValidatorManager manager{value};
    manager.Add(&whole);
    manager.Add(&positive);
    manager.Add(&number);
    return manager.Validate(flag != 0);
}

std::shared_ptr<vnItemTarget> vnPolyLineCollectionImage::CreateTarget(const vnItemRef& item,
                                                                      const wxRect& box, int part)
{
    const auto collection = LockCollection(item);
    if (!collection)
        return nullptr;
    // The request is filled now, with the count text as it stands when the target is made, and
    // handed to the target.
    auto request = std::make_shared<vnEditRequestSymbolic>();
    request->item = item;
    request->box = box;
    request->text = collection->GetCountText().ToStdWstring();
    return std::make_shared<vnPolyLineCollectionItemTarget>(item, part, std::move(request));
}

bool vnPolyLineCollectionItemTarget::IsSelected() const
{
    const auto collection = LockCollection(item);
    if (!collection)
        return false;
    switch (part) {
    case vnPolyLineCollectionImage::kLabelPart:
        return collection->IsObjectMarked();
    case vnPolyLineCollectionImage::kMarkPart:
        return MarkFlag::Of(*collection);
    default:
        // For other parts either flag is enough, although SetSelected writes both.
        return collection->IsObjectMarked() || MarkFlag::Of(*collection);
    }
}

void vnPolyLineCollectionItemTarget::SetSelected(bool selected)
{
    const auto collection = LockCollection(item);
    if (!collection)
        return;
    // The tests exclude the opposite part, so the label part changes only the object's flag, the
    // mark part only the collection's, and any other part both.
    if (part != vnPolyLineCollectionImage::kMarkPart)
        collection->SetObjectMarked(selected);
    if (part != vnPolyLineCollectionImage::kLabelPart)
        MarkFlag::Of(*collection) = selected;
}

std::shared_ptr<vnEditRequest> vnPolyLineCollectionItemTarget::CreateEditRequest(vnDoc*)
{
    // Only the mark refuses editing; other parts hand out the request prepared in CreateTarget.
    if (part == vnPolyLineCollectionImage::kMarkPart)
        return nullptr;
    return m_request;
}
