// A drawing view's state as documents and undo snapshots carry it: any bytes,
// read by a view of a fresh document as a load reads it. The document's title
// and id come from the same text; nothing may crash, hang or leak.
#include "FuzzTargets.h"
#include "FuzzToolkit.h"

#include "doc/vnDoc.h"
#include "view/vnDrawView.h"

#include <memory>

int FuzzViewState(const uint8_t* data, size_t size)
{
    FuzzStartToolkit();
    const std::unique_ptr<vnDoc> doc(FuzzNewDocument());
    vnDrawView view;
    view.SetDocument(doc.get());
    (void)view.ReadViewState(reinterpret_cast<const char*>(data), size);
    // The document must not see its last view go: it would delete itself.
    doc->GetViews().DeleteObject(&view);
    view.SetDocument(nullptr);
    return 0;
}
