/*
 * Draws the text labels of coordinates and equations, makes the targets that answer hits on them,
 * and checks values entered for them. Drawing goes through two shared helpers, one for coordinates
 * and one for equations, except that coordinate annotations show a formula of their own. Measures
 * give a target for the output name, while constraints and coordinate annotations give an edit
 * request filled with their current text. A new value then passes through a chain of validators,
 * where 0 means accepted and any other number is the refusal.
 */
#include "view/images/vnCoordinateImage.h"

#include "doc/items/vnCoordinate.h"
#include "doc/items/vnEquation.h"
#include "doc/items/vnFunction.h"
#include "doc/items/vnFunctionEquation.h"
#include "draw/vnZoom.h"
#include "draw/vqDC.h"
#include "draw/vqMath2DStyle.h"
#include "geom/SymVector.h"
#include "view/images/FormulaLabel.h"
#include "view/images/ImageGeometry.h"
#include "view/images/OutputLabel.h"
#include "view/images/vnDistanceImage.h"
#include "view/modes/Validators.h"

namespace {

// Gives null both for an item that is gone and for one of another type; the callers take either as
// nothing to draw or no target.
template <class T> std::shared_ptr<T> Lock(const vnItemRef& item)
{
    return std::dynamic_pointer_cast<T>(item.lock());
}

template <class Request>
std::shared_ptr<vnItemTarget> RequestTarget(const vnItemRef& item, const wxRect& box,
                                            const std::wstring& text, bool pair)
{
    // Request must offer the fields item, box, text and pairValue. `pair` tells that the text
    // stands for a value of two components.
    auto request = std::make_shared<Request>();
    request->item = item;
    request->box = box;
    request->text = text;
    request->pairValue = pair;
    return std::make_shared<vnRequestTarget>(item, request);
}

// The output label of a coordinate item under part 1, the markup icon
// beside it.
void DrawCoordinateLabel(vnItemImage& image, vqDC* dc, vnZoom* zoom, const vnItemRef& item, int kind)
{
    const auto coordinate = Lock<vnCoordinate>(item);
    if (!coordinate || !dc || !zoom)
        return;
    const vnResult result = coordinate->GetCurrentResult();
    vqMath2DStyle style = MakeMath2DStyle(*coordinate, zoom);
    style.displayMode = coordinate->GetValueType();
    // Must precede the label and the icon, so that both are recorded under the part.
    dc->GetRecorder().SetTarget(1);
    const s_point p = coordinate->ComputeAttachedPosition(0);
    const s_point device = zoom->ToDevice(p);
    // A position that is not finite has no usable pixel, so this is tested before ToPixel below.
    if (!IsFinite(ToVec(device)))
        return;
    // The icon needs the box of the label, yet is drawn before it. Hence the label is measured
    // first and recorded last.
    wxRect box = MeasureOutputLabel(dc, result, zoom->ToPixel(p), style, kind);
    image.DrawMarkupIconInBox(dc, item, box);
    RecordOutputLabel(dc, result, device, style, kind);
}

void DrawEquationLabel(vnItemImage& image, vqDC* dc, vnZoom* zoom, const vnItemRef& item, int kind)
{
    const auto equation = Lock<vnEquation>(item);
    if (!equation)
        return;
    // The part is set even when the zoom is missing and nothing gets drawn.
    if (dc)
        dc->GetRecorder().SetTarget(1);
    if (!dc || !zoom)
        return;
    // Must run before the result is read below, or the label could show the formula as it was
    // before the update.
    equation->UpdateFormula();
    vqMath2DStyle style = MakeMath2DStyle(*equation, zoom);
    style.displayMode = equation->GetValueType();
    const s_point device = zoom->ToDevice(equation->ComputeAttachedPosition(0));
    // A measure has a result prepared for showing; other equations show their raw one.
    const auto* measure = dynamic_cast<const vnEquationMeasure*>(equation.get());
    const vnResult shown = measure ? measure->GetShownResult() : equation->GetShownResultRaw();
    // Unlike the coordinate label, this one is recorded first, and the box that recording returns
    // places the icon.
    wxRect box = RecordOutputLabel(dc, shown, device, style, kind);
    image.DrawMarkupIconInBox(dc, item, box);
}

// Each of the pair's components through the validators; the first refusal.
int ValidateComponents(const SymExpression& value, vnDoc* doc, bool constraint, bool report)
{
    // The value must already be known to be a pair, since it is converted to a vector and both
    // components are read without a test. ValidateCoordinate sees to that.
    for (int i = 0; i < 2; ++i) {
        const SymExpression component(value.Get()->ToVector().Component(i));
        // The manager is given addresses, so the validators are declared before it and outlive it.
        // A fresh set serves each component.
        ScaleValidator scale;
        IsANumberValidator number;
        ConstraintContentsValidator contents(doc);
        IsNotEquality notEquation;
        ValidatorManager manager(component);
        manager.Add(&scale);
        manager.Add(&number);
        // Constraints must also pass the check of their contents and must not be equations;
        // annotations skip both.
        if (constraint) {
            manager.Add(&contents);
            manager.Add(&notEquation);
        }
        // A refusal of the first component ends the check, so the second is not examined and at
        // most one component is reported.
        if (const int result = manager.Validate(report))
            return result;
    }
    return 0;
}

int ValidateCoordinate(const SymExpression& value, vnDoc* doc, bool constraint, bool report)
{
    IsCoordinateValidator pair;
    ValidatorManager manager(value);
    manager.Add(&pair);
    // The shape is checked on its own first; a value that is not a pair must not reach the split
    // into components.
    if (const int result = manager.Validate(report))
        return result;
    return ValidateComponents(value, doc, constraint, report);
}

} // namespace

// ---- Coordinates ----

void vnCoordinateImage::Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item)
{
    DrawCoordinateLabel(*this, dc, zoom, item, LabelKind());
}

void vnCoordinateMeasureImage::Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item)
{
    // The same label as for the base class; only the target of a measure differs.
    if (dc && zoom)
        DrawCoordinateLabel(*this, dc, zoom, item, LabelKind());
}

std::shared_ptr<vnItemTarget> vnCoordinateMeasureImage::CreateTarget(const vnItemRef& item, const wxRect& box,
                                                                     int)
{
    // A measure's value is computed, so a hit leads to its output name and not to an edit of the
    // value.
    if (!Lock<vnCoordinateMeasure>(item))
        return nullptr;
    return MakeOutputNameTarget(item, box);
}

std::shared_ptr<vnItemTarget> vnCoordinateConstraintImage::CreateTarget(const vnItemRef& item,
                                                                        const wxRect& box, int)
{
    const auto constraint = Lock<vnCoordinateConstraint>(item);
    if (!constraint)
        return nullptr;
    // The edit starts from the constraint's present text and is marked as a pair.
    return RequestTarget<vnEditRequestSymbolic>(item, box, constraint->GetValueText(), true);
}

int vnCoordinateConstraintImage::ValidateValue(vnDoc* doc, const vnItemRef&, const SymExpression& value,
                                               int flag)
{
    // Any flag other than 0 turns reporting on. As a constraint, the value gets the two further
    // checks on each component.
    return ValidateCoordinate(value, doc, true, flag != 0);
}

void vnCoordinateAnnotationImage::Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item)
{
    const auto annotation = Lock<vnCoordinateAnnotation>(item);
    if (!annotation || !dc || !zoom)
        return;
    // The label shows the annotation's own formula and not a computed result; without a formula,
    // nothing is drawn.
    const MUIObjectRef formula = annotation->GetFormula();
    if (!formula)
        return;
    const s_point p = annotation->ComputeAttachedPosition(0);
    // Tested on the device point before the conversion to whole pixels, as for the other
    // coordinate labels.
    if (!IsFinite(ToVec(zoom->ToDevice(p))))
        return;
    const wxPoint q = zoom->ToPixel(p);
    dc->GetRecorder().SetTarget(1);
    vqMath2DStyle style = MakeMath2DStyle(*annotation, zoom);
    // Measured, then the icon, then the label: the same order as in DrawCoordinateLabel, since the
    // icon is placed by the label's box.
    wxRect box = MeasureFormulaLabel(dc, formula, q, style, LabelKind());
    DrawMarkupIconInBox(dc, item, box);
    DrawFormulaLabel(dc, formula, q, style, LabelKind());
}

std::shared_ptr<vnItemTarget> vnCoordinateAnnotationImage::CreateTarget(const vnItemRef& item,
                                                                        const wxRect& box, int)
{
    const auto annotation = Lock<vnCoordinateAnnotation>(item);
    if (!annotation)
        return nullptr;
    // Uses the annotation form of the request, again marked as a pair, with the text of the
    // formula.
    return RequestTarget<vnEditRequestAnnotation>(item, box, annotation->GetFormulaText(), true);
}

int vnCoordinateAnnotationImage::ValidateValue(vnDoc* doc, const vnItemRef&, const SymExpression& value,
                                               int flag)
{
    // With `constraint` false, the components are checked for scale and for being numbers, but not
    // for contents or equality.
    return ValidateCoordinate(value, doc, false, flag != 0);
}

// ---- Equations ----

void vnEquationImage::Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item)
{
    DrawEquationLabel(*this, dc, zoom, item, LabelKind());
}

std::shared_ptr<vnItemTarget> vnEquationMeasureImage::CreateTarget(const vnItemRef& item, const wxRect& box,
                                                                   int)
{
    if (!Lock<vnEquationMeasure>(item))
        return nullptr;
    return MakeOutputNameTarget(item, box);
}

std::shared_ptr<vnItemTarget> vnEquationConstraintImage::CreateTarget(const vnItemRef& item,
                                                                      const wxRect& box, int)
{
    const auto constraint = Lock<vnEquationConstraint>(item);
    if (!constraint)
        return nullptr;
    // An equation is a single expression, so the request is not marked as a pair. It starts from
    // the edit text, not the value text used for coordinates.
    return RequestTarget<vnEditRequestSymbolic>(item, box, constraint->GetEditText(), false);
}

int vnEquationConstraintImage::ValidateValue(vnDoc* doc, const vnItemRef& item, const SymExpression& value,
                                             int flag)
{
    // This validator also needs the item, so that the entered equation is judged together with the
    // constraint it belongs to.
    IsLineEQValidator equation(doc, item);
    ConstraintContentsValidator contents(doc);
    ValidatorManager manager(value);
    manager.Add(&equation);
    manager.Add(&contents);
    return manager.Validate(flag != 0);
}

void vnFunctionEquationConstraintImage::Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item)
{
    const auto constraint = Lock<vnFunctionEquationConstraint>(item);
    if (!constraint)
        return;
    // Parent 0 is the function that the equation describes. The position is used just as a test: a
    // function that cannot give one gets no label, and the label itself is placed by
    // DrawEquationLabel.
    const auto function = std::dynamic_pointer_cast<vnFunction>(constraint->GetParentItem(0).lock());
    s_point point;
    if (!function || !function->GetPosition(point))
        return;
    DrawEquationLabel(*this, dc, zoom, item, LabelKind());
}

std::shared_ptr<vnItemTarget> vnFunctionEquationConstraintImage::CreateTarget(const vnItemRef& item,
                                                                              const wxRect& box, int)
{
    const auto constraint = Lock<vnFunctionEquationConstraint>(item);
    if (!constraint)
        return nullptr;
    // Only a parametric curve has a value of two components; for other kinds the text is edited as
    // one expression.
    constexpr int kParametricCurve = 2;
    return RequestTarget<vnEditRequestSymbolic>(item, box, constraint->GetValueText(),
                                                constraint->GetFunctionKind() == kParametricCurve);
}

int vnFunctionEquationConstraintImage::ValidateValue(vnDoc*, const vnItemRef& item,
                                                     const SymExpression& value, int flag)
{
    // Constraints of other kinds are accepted here without a check. For a parametric one the value
    // must be a vector.
    if (!Lock<vnParametricFunctionEquationConstraint>(item))
        return 0;
    IsVectorValidator vector;
    ValidatorManager manager(value);
    manager.Add(&vector);
    return manager.Validate(flag != 0);
}
