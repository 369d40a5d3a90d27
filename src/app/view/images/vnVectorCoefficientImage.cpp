/*
 * Puts a vector coefficient's label on the figure and prepares and checks the edits typed into it.
 * Drawing measures the label first, places the markup icon from the resulting box and records the
 * label last. The constraint inherits that drawing and changes it through LabelKind, while the
 * annotation draws a formula object instead of a result. For an edit, CreateTarget fills a request
 * with the item, the box and the present text; a vector typed for the constraint then has to pass
 * ValidateValue, first as a whole and then component by component.
 */
#include "view/images/vnVectorCoefficientImage.h"

#include "doc/items/vnVectorCoefficient.h"
#include "draw/vnZoom.h"
#include "draw/vqDC.h"
#include "draw/vqMath2DStyle.h"
#include "expr/core/SymExpressionObject.h"
#include "geom/SymVector.h"
#include "view/images/FormulaLabel.h"
#include "view/images/OutputLabel.h"
#include "view/images/vnDistanceImage.h"
#include "view/modes/Validators.h"

namespace {

constexpr int kFormulaDigits = 15;

template <class T> std::shared_ptr<T> Lock(const vnItemRef& item)
{
    // Null both when the item is gone and when it has another type, so callers need a single test.
    return std::dynamic_pointer_cast<T>(item.lock());
}

std::shared_ptr<vnItemTarget> RequestTarget(const vnItemRef& item, std::shared_ptr<vnEditRequest> request,
                                            const wxRect& box, const std::wstring& text)
{
    request->item = item;
    request->box = box;
    request->text = text;
    // The target keeps the item as well as the request, which is complete before it is moved in;
    // callers only pick the request's type.
    return std::make_shared<vnRequestTarget>(item, std::move(request));
}

// One component's chain: a number of sensible size, no measured result, no
// equation.
int ValidateComponent(vnDoc* doc, const SymScalar& component, int flag)
{
    IsANumberValidator number;
    ScaleValidator scale;
    ConstraintContentsValidator contents(doc);
    IsNotEquality notEquation;
    // The manager is given the addresses of local validators. They are declared before it and so
    // destroyed after it; keep that order.
    ValidatorManager manager{SymExpression(component)};
    manager.Add(&number);
    manager.Add(&scale);
    manager.Add(&contents);
    manager.Add(&notEquation);
    return manager.Validate(flag != 0);
}

} // namespace

void vnVectorCoefficientMeasureImage::Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item)
{
    const auto coefficient = Lock<vnVectorCoefficient>(item);
    if (!dc || !zoom || !coefficient)
        return;
    const vnResult result = coefficient->GetCurrentResult();
    vqMath2DStyle style = MakeMath2DStyle(*coefficient, zoom);
    // Changes a local style, so the item's own settings stay as they are.
    style.displayMode = 0;
    dc->GetRecorder().SetTarget(1);
    const s_point anchor = coefficient->ComputeAttachedPosition(0);
    // The same anchor is converted twice: to pixels for measuring the box, to device coordinates
    // for recording the label.
    wxRect box = MeasureOutputLabel(dc, result, zoom->ToPixel(anchor), style, LabelKind());
    DrawMarkupIconInBox(dc, item, box);
    RecordOutputLabel(dc, result, zoom->ToDevice(anchor), style, LabelKind());
}

std::shared_ptr<vnItemTarget> vnVectorCoefficientMeasureImage::CreateTarget(const vnItemRef& item,
                                                                            const wxRect& box, int)
{
    return MakeOutputNameTarget(item, box);
}

std::shared_ptr<vnItemTarget> vnVectorCoefficientConstraintImage::CreateTarget(const vnItemRef& item,
                                                                               const wxRect& box, int)
{
    const auto constraint = Lock<vnVectorCoefficientConstraint>(item);
    if (!constraint)
        return nullptr;
    return RequestTarget(item, std::make_shared<vnEditRequestSymbolic>(), box, constraint->GetValueText());
}

int vnVectorCoefficientConstraintImage::ValidateValue(vnDoc* doc, const vnItemRef&,
                                                      const SymExpression& value, int flag)
{
    // The whole value must be a vector before its components are checked.
    IsVectorValidator vector;
    ValidatorManager whole{value};
    whole.Add(&vector);
    if (const int result = whole.Validate(flag != 0); result != 0)
        return result;
    // Without this test ToVector would be asked of a value that has no components; such a value
    // ends here with 0.
    if (!value.IsVector())
        return 0;
    const SymVector components = value.Get()->ToVector();
    const int x = ValidateComponent(doc, components.GetX(), flag);
    // The first non-zero code wins: if x gives 4, the answer is 4 and y is not checked; if x gives
    // 0, the answer is y's code.
    return x != 0 ? x : ValidateComponent(doc, components.GetY(), flag);
}

void vnVectorCoefficientAnnotationImage::Draw(vqDC* dc, vnZoom* zoom, const vnItemRef& item)
{
    const auto annotation = Lock<vnVectorCoefficientAnnotation>(item);
    if (!dc || !zoom || !annotation)
        return;
    const MUIObjectRef formula = annotation->GetFormula();
    if (!formula)
        return;
    // Unlike the measure's label, the formula is both measured and drawn from this one pixel
    // position, so box and text share their corner.
    const wxPoint at = zoom->ToPixel(annotation->ComputeAttachedPosition(0));
    dc->GetRecorder().SetTarget(1);
    vqMath2DStyle style = MakeMath2DStyle(*annotation, zoom);
    style.displayMode = 0;
    // Set after the style is built from the item, so 15 digits hold whatever MakeMath2DStyle
    // chose.
    style.digits = kFormulaDigits;
    wxRect box = MeasureFormulaLabel(dc, formula, at, style, LabelKind());
    DrawMarkupIconInBox(dc, item, box);
    DrawFormulaLabel(dc, formula, at, style, LabelKind());
}

std::shared_ptr<vnItemTarget> vnVectorCoefficientAnnotationImage::CreateTarget(const vnItemRef& item,
                                                                               const wxRect& box, int)
{
    const auto annotation = Lock<vnVectorCoefficientAnnotation>(item);
    if (!annotation)
        return nullptr;
    // The formula object is not tested here, so an annotation for which Draw shows nothing still
    // gets a request, with the text it reports.
    return RequestTarget(item, std::make_shared<vnEditRequestAnnotation>(), box,
                         annotation->GetFormulaText());
}
