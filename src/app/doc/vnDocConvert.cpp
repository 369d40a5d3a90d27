/*
 * Replaces an item by its counterpart: a value constraint by a measurement, a measurement by a
 * constraint, or a measurement by one of the other value type. Each path makes the old item the
 * sole selection, deletes the selection, and then adds the replacement from data the old item
 * still provides, since a locked pointer keeps it alive past its removal. Undo steps surround both
 * halves, and the path to a constraint can roll back. Where a name carries over, it is settled
 * last, once the old item has let go of it.
 */
#include <functional>
#include <memory>

#include <wx/intl.h>

#include "doc/items/vnAngle.h"
#include "doc/items/vnAreaPerimeterMeasure.h"
#include "doc/items/vnAttachedItem.h"
#include "doc/items/vnAttachedItemBehavior.h"
#include "doc/items/vnCircleRadius.h"
#include "doc/items/vnCoordinate.h"
#include "doc/items/vnDirection.h"
#include "doc/items/vnDistance.h"
#include "doc/items/vnEquation.h"
#include "doc/items/vnVectorCoefficient.h"
#include "doc/vnDoc.h"
#include "doc/vnDocEquivalence.h"
#include "doc/vnDocEquivalentItems.h"
#include "doc/vnDocPipeline.h"
#include "doc/vnDocUndo.h"

// Conversions remove the old item through the item remover and add the new
// one through the ordinary add operation of its kind, in one step: a
// constraint becomes the measurement of the same quantity and back, and a
// measurement switches between its exact and its numeric answer.

// Re-creates one measurement with the other value type, keeping its parents,
// kind data, result settings and name, display properties and label place.
class vnDoc::ConvertMeasurementVisitor : public vnItemVisitor
{
public:
    explicit ConvertMeasurementVisitor(vnDoc* doc) : doc(doc) {}

    void VisitAngleMeasure(vnAngleMeasure& item, const vnItemRef&) override
    {
        const int quadrant = QuadrantNumber(item.GetQuadrant());
        const vnItemRef a = item.GetParentItem(0), b = item.GetParentItem(1);
        // The parents and the quadrant are read beforehand and held by value, because the lambda
        // runs after the old item was deleted. target and settings are reached through this, so
        // the call sees the values that Convert fills in first.
        Convert(item, [&, quadrant, a, b] {
            return doc->AddAngleMeasure(quadrant, a, b, target, nullptr, &settings);
        });
    }
    void VisitAreaMeasure(vnAreaMeasure& item, const vnItemRef&) override
    {
        const vnItemRef a = item.GetParentItem(0);
        Convert(item, [&, a] { return doc->AddAreaMeasure(a, target, nullptr, &settings); });
    }
    void VisitPerimeterMeasure(vnPerimeterMeasure& item, const vnItemRef&) override
    {
        const vnItemRef a = item.GetParentItem(0);
        Convert(item, [&, a] { return doc->AddPerimeterMeasure(a, target, nullptr, &settings); });
    }
    void VisitCircleRadiusMeasure(vnCircleRadiusMeasure& item, const vnItemRef&) override
    {
        const vnItemRef a = item.GetParentItem(0);
        Convert(item, [&, a] { return doc->AddCircleRadiusMeasure(a, target, nullptr, &settings); });
    }
    void VisitCoordinateMeasure(vnCoordinateMeasure& item, const vnItemRef&) override
    {
        const vnItemRef a = item.GetParentItem(0);
        Convert(item, [&, a] { return doc->AddCoordinateMeasure(a, target, nullptr, &settings); });
    }
    void VisitDirectionMeasure(vnDirectionMeasure& item, const vnItemRef&) override
    {
        const vnItemRef a = item.GetParentItem(0);
        const int kind = item.GetKind();
        Convert(item, [&, a, kind] { return doc->AddDirectionMeasure(a, kind, target, nullptr, &settings); });
    }
    void VisitDistanceMeasure(vnDistanceMeasure& item, const vnItemRef&) override
    {
        const vnItemRef a = item.GetParentItem(0), b = item.GetParentItem(1);
        Convert(item, [&, a, b] { return doc->AddDistanceMeasure(a, b, target, nullptr, &settings); });
    }
    void VisitEquationMeasure(vnEquationMeasure& item, const vnItemRef&) override
    {
        const vnItemRef a = item.GetParentItem(0);
        const int form = item.GetForm();
        Convert(item, [&, a, form] { return doc->AddEquationMeasure(a, form, target, nullptr, &settings); });
    }
    void VisitVectorCoefficientMeasure(vnVectorCoefficientMeasure& item, const vnItemRef&) override
    {
        const vnItemRef a = item.GetParentItem(0);
        Convert(item, [&, a] { return doc->AddCoefficientMeasure(a, target, nullptr, &settings); });
    }

    std::shared_ptr<vnDocUndo> undo;
    // Stays empty when the visited item is of no kind handled here or the add gives nothing;
    // ConvertMeasurement then restores no name.
    vnItemRef created;
    // Value type of the new measurement: 0 for the symbolic answer, 1 for the real one.
    int target = 0;
    vnResultSettings settings;
    vnDisplayProperties properties;
    std::shared_ptr<vnAttachedItemBehavior> behavior;

private:
    void Convert(vnAttachedItem& item, const std::function<vnItemRef()>& add)
    {
        if (!doc)
            return;
        const bool symbolic = item.GetValueType() == 0;
        target = symbolic ? 1 : 0;
        // The step opens before the deletion, so that the removal of the old measurement and the
        // adding of the new one both fall inside it.
        undo = std::make_shared<vnDocUndo>(doc, symbolic ? _("Convert to Real") : _("Convert to Symbolic"));
        item.GetResultSettings(settings);
        if (const auto* output = dynamic_cast<const vnItemSymbolicResult*>(&item))
            settings.name = output->GetResultName();
        settings.keepName = true;
        properties = *item.GetDisplayProperties();
        if (const auto kept = item.GetBehavior())
            behavior = kept->Clone();

        // DeleteSelectedItems works on the selection, so it is first narrowed to this item. The
        // flag is set on the item itself, hence the call that tells the document.
        doc->ClearSelection();
        item.SetSelected(true);
        doc->SelectionChanged();
        doc->DeleteSelectedItems();

        created = add();
        const auto added = std::dynamic_pointer_cast<vnAttachedItem>(created.lock());
        if (added) {
            added->SetDisplayProperties(properties);
            if (const auto placement = added->GetBehavior(); placement && behavior) {
                placement->Assign(behavior);
                added->SetBehavior(placement);
            }
            // The new measurement has its answer at once, exact or numeric:
            // the pipeline does not run again for it.
            doc->UpdateItemSymbolicResult(created, false);
            // This extra pass runs only for a real answer; with target 0 the symbolic update above
            // is all.
            if (target == 1) {
                UpdateRealEquationsVisitor equations(doc);
                added->Accept(equations, created);
            }
        }
        undo->Commit();
        doc->UpdateAllViews();
    }

    vnDoc* doc;
};

bool vnDoc::ConvertConstraintToMeasurement(const vnItemRef& item)
{
    // This lock keeps the constraint readable after DeleteSelectedItems, when the visitor takes
    // from it what the measurement needs.
    vnItemPtr locked = item.lock();
    if (!locked || !locked->IsValueConstraint())
        return false;
    vnDocUndo undo(this, _("Convert Constraint to Measurement"));
    // Declared outside the batch because it is used inside it, yet the name is taken only after
    // the batch ends.
    AddEquivalentMeasurementVisitor measure(this, 0);
    {
        vnDocResolveConstraints batch(this);
        ClearSelection();
        locked->SetSelected(true);
        SelectionChanged();
        DeleteSelectedItems();
        locked->Accept(measure, item);
        // Gives up the old constraint before the batch closes, so this function no longer holds it
        // when the figure is resolved.
        locked.reset();
    }
    // The constraint's value variable is gone once the figure is resolved.
    measure.TakeRequestedName();
    undo.Commit();
    return true;
}

bool vnDoc::ConvertMeasurementToConstraint(const vnItemRef& item)
{
    const vnItemPtr locked = item.lock();
    // Only a measurement that has a constraint counterpart is removed.
    if (!locked || !locked->CanConvertToConstraint() ||
        !AddEquivalentConstraintVisitor::HasCounterpart(*locked))
        return false;
    // The outer step lets a refused constraint put the measurement back.
    vnDocUndo outer(this, _("Convert Measurement to Constraint"));
    // Set inside the block but acted on after it, so the inner transaction has ended before the
    // outer step commits or rolls back.
    bool converted = false;
    {
        ConstraintAddTransaction transaction(this, _("Convert Measurement to Constraint"));
        ClearSelection();
        locked->SetSelected(true);
        SelectionChanged();
        DeleteSelectedItems();
        AddEquivalentConstraintVisitor constrain(this);
        locked->Accept(constrain, item);
        // An empty result means no constraint was made; the transaction then gets no result and
        // the outer step is rolled back.
        if (!constrain.GetResult().expired()) {
            transaction.SetResult(constrain.GetResult());
            converted = true;
        }
    }
    if (converted)
        outer.Commit();
    else
        outer.Rollback();
    return converted;
}

void vnDoc::ConvertMeasurement(const vnItemRef& item)
{
    vnItemPtr locked = item.lock();
    if (!locked)
        return;
    ConvertMeasurementVisitor convert(this);
    locked->Accept(convert, item);
    // The old item held the name while the new one was made.
    locked.reset();
    // The add may have settled on another name while the old one was taken; settings still holds
    // the wanted one.
    if (auto* output = dynamic_cast<vnItemSymbolicResult*>(convert.created.lock().get()))
        if (output->GetResultName() != convert.settings.name)
            output->SetResultName(convert.settings.name);
    // Runs over the whole document once the name is final, also when nothing was converted.
    UpdateSymbolicResultsVisitor expressions(this, GetGeometryEngine(), 1, 2);
    Accept(expressions, false);
}
