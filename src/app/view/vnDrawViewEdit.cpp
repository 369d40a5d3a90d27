// Starting an in-place edit: the edit mode of the request's kind is pushed
// over the current mode and, when a typed key started the edit, that key is
// its first input.

#include <wx/event.h>

#include "view/images/vnItemImage.h"
#include "view/modes/EditLabelMode.h"
#include "view/modes/EditMode.h"
#include "view/modes/EditSymbolicMode.h"
#include "view/vnCanvas.h"
#include "view/vnDrawView.h"

// Puts the view into an in-place edit by choosing a mode class from the request's kind, handing
// that mode its undo step and pushing it as the current mode. The order matters: the mode holds
// its step before it is pushed, and it is pushed before the starting key reaches it. The short
// overload only fills an EditStart and calls the full one, while IsEditing looks for the EditMode
// base in the current mode.
bool vnDrawView::StartEdit(const EditStart& start)
{
    if (!start.request || !GetZoom() || !GetDoc())
        return false;
    ModePtr mode;
    switch (start.request->GetKind()) {
    case vnEditRequest::kSymbolic:
        mode = std::make_shared<EditSymbolicMode>(this, start.request, start.flag);
        break;
    case vnEditRequest::kLabel:
        mode = std::make_shared<EditLabelMode>(this, start.request, start.flag);
        break;
    case vnEditRequest::kExpression:
        mode = std::make_shared<EditExpressionMode>(this, start.request, start.flag);
        break;
    case vnEditRequest::kAnnotation:
        mode = std::make_shared<EditAnnotationMode>(this, start.request, start.flag);
        break;
    case vnEditRequest::kOutputName:
        mode = std::make_shared<EditOutputNameMode>(this, start.request, start.flag);
        break;
    default:
        return false;
    }
    if (auto* edit = dynamic_cast<EditMode*>(mode.get()))
        edit->HoldStep(start.undoStep, start.batch);
    PushMode(mode);
    if (m_canvas)
        m_canvas->Refresh(false);
    // The local pointer still owns the mode here, so it outlives OnChar even if the key ends the
    // edit.
    if (start.key)
        mode->OnChar(*start.key);
    return true;
}

bool vnDrawView::StartEdit(const std::shared_ptr<vnEditRequest>& request, bool flag)
{
    EditStart start;
    start.request = request;
    start.flag = flag;
    return StartEdit(start);
}

bool vnDrawView::IsEditing() const
{
    return dynamic_cast<const EditMode*>(GetMode().get()) != nullptr;
}
