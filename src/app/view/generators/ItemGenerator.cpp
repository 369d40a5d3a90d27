#include "view/generators/ItemGenerator.h"

#include <algorithm>

#include <wx/event.h>
#include <wx/intl.h>
#include <wx/xrc/xmlres.h>

#include "doc/items/vnAttachedItem.h"
#include "doc/vnDoc.h"
#include "doc/vnDocUndo.h"
#include "draw/ShapeRecorder.h"
#include "draw/vnZoom.h"
#include "draw/vqDC.h"
#include "view/generators/AnnotationGenerators.h"
#include "view/generators/ConstraintGenerators.h"
#include "view/generators/ConstructionGenerators.h"
#include "view/generators/MeasurementGenerators.h"
#include "view/vnCanvas.h"
// Each further generator family includes its header here.

std::shared_ptr<vnDocUndo> vnDrawView::ItemGenerator::BeginUndo(vnDoc* doc) const
{
    return std::make_shared<vnDocUndo>(doc, GetName());
}

void vnDrawView::ItemGenerator::PlaceResult(vnDrawView&, const vnItemRef& item)
{
    const vnItemPtr locked = item.lock();
    auto* attached = dynamic_cast<vnAttachedItem*>(locked.get());
    if (!attached || attached->GetParentCount() != 1)
        return;
    if (const vnItemPtr parent = attached->GetParentItem(0).lock()) {
        s_point anchor;
        if (parent->GetPickPoint(anchor))
            attached->SetAttachedPosition(anchor, 0);
    }
    attached->FinishPlacement();
}

void vnDrawView::RunGenerator(ItemGenerator& generator)
{
    vnDoc* doc = GetDoc();
    if (!doc)
        return;
    std::shared_ptr<vnDocUndo> undo = generator.BeginUndo(doc);
    auto batch = std::make_shared<vnDocResolveConstraints>(doc);
    const vnItemRef item = generator.Generate(*doc);
    if (!item.expired()) {
        undo->Commit();
        generator.PlaceResult(*this, item);
        MoveLabelAside(item);
        if (generator.EditsResult())
            EditItemValue(item, undo, batch, true);
        if (generator.UpdatesSymbolicResults())
            doc->UpdateItemSymbolicResult(item, false);
        ClearSelection();
    } else if (generator.m_result != kResultNoError) {
        // A code without a text of its own still tells the user something.
        wxString text = OperationResultText(generator.m_result);
        if (text.empty())
            text = wxString::Format(_("The operation failed (code %d)."), generator.m_result);
        ShowErrorDialog(text);
    }
    // The batch closes first: the figure is solved and the views updated
    // before the step is recorded.
    batch.reset();
    undo.reset();
}

namespace {

// The box of an item's labels as the last pass recorded them: the parts
// recorded as one solid rectangle (value and formula labels); empty when it
// has none.
wxRect RecordedLabelBox(const ShapeRecorder& shapes)
{
    wxRect box;
    shapes.ForEachTarget([&box](int, const vqShapeSet& set) {
        if (set.GetCount() == 1 && dynamic_cast<const vqShapeSet::SolidRect*>(&set.GetShape(0)))
            box = box.IsEmpty() ? set.GetBounds() : box.Union(set.GetBounds());
    });
    return box;
}

} // namespace

void vnDrawView::MoveLabelAside(const vnItemRef& item)
{
    constexpr int kGap = 4;
    constexpr int kMoves = 12;
    const vnItemPtr locked = item.lock();
    auto* attached = dynamic_cast<vnAttachedItem*>(locked.get());
    vnZoom* zoom = GetZoom();
    if (!attached || !zoom || !GetDoc())
        return;
    const std::shared_ptr<vqDC> dc = CreateCanvasDC(true, false);
    if (!dc || !m_canvas)
        return;
    // Without another label on the canvas there is nothing to avoid, and the
    // new label waits for the next paint like any other change.
    bool othersShown = false;
    for (const vnPickHit& hit : m_pickSet.FindTouching(wxRect(m_canvas->GetClientSize()))) {
        const vnItemPtr other = hit.item.lock();
        const ShapeRecorder* shapes = other ? m_pickSet.FindShapes(other) : nullptr;
        if (other != locked && dynamic_cast<vnAttachedItem*>(other.get()) && shapes &&
            !RecordedLabelBox(*shapes).IsEmpty()) {
            othersShown = true;
            break;
        }
    }
    if (!othersShown)
        return;
    for (int move = 0; move < kMoves; ++move) {
        ItemPass(*dc, zoom, true);
        const ShapeRecorder* own = m_pickSet.FindShapes(item);
        const wxRect box = own ? RecordedLabelBox(*own) : wxRect();
        if (box.IsEmpty())
            return;
        // The lowest bottom of the labels this one meets.
        int below = box.GetTop();
        for (const vnPickHit& hit : m_pickSet.FindTouching(wxRect(box).Inflate(kGap / 2))) {
            const vnItemPtr other = hit.item.lock();
            if (!other || other == locked || !dynamic_cast<vnAttachedItem*>(other.get()))
                continue;
            const ShapeRecorder* shapes = m_pickSet.FindShapes(other);
            const wxRect otherBox = shapes ? RecordedLabelBox(*shapes) : wxRect();
            // A label still waiting for its value grows when the value
            // comes: room for twice the taller one is left.
            if (!otherBox.IsEmpty() && otherBox.Intersects(wxRect(box).Inflate(kGap / 2)))
                below = std::max(below, otherBox.GetBottom() + kGap + std::max(otherBox.height, box.height));
        }
        if (below == box.GetTop())
            return;
        attached->DragBy(zoom->PixelVectorToModel(wxPoint(0, below - box.GetTop() + 1)), 1);
        attached->OnDragEnd(1);
    }
}

void vnDrawView::OnGeneratorCommand(wxCommandEvent& event)
{
    const int command = event.GetId();
    const int kind = GeneratorKindForCommand(command);
    // A mapped command runs only while its update rule enables it; commands
    // without a kind follow their own rules.
    static const int perpendicularAnnotation = XRCID("CREATE_PERPENDICULAR_ANNOTATION");
    if ((kind != kNoGenerator || command == perpendicularAnnotation) && !IsGeneratorCommandEnabled(command))
        return;
    const GeneratorUse run = [this](ItemGenerator& generator) { RunGenerator(generator); };
    if (MakeMeasurementGenerator(kind, command, run))
        return;
    if (MakeConstraintGenerator(kind, command, run))
        return;
    if (MakeAnnotationGenerator(kind, command, run))
        return;
    if (MakeConstructionGenerator(kind, command, run))
        return;
    static const int function = XRCID("DRAW_FUNCTION");
    if (command == function)
        RunFunctionCommand(*this);
    // Each further generator family is asked here, one line each.
}
