// Presentation MathML of annotation elements: read, then written as the
// figure writes it and read again. Writing what was read and reading it back
// must change nothing, so that saving and opening a figure again keeps its
// formulas from the first save on.
#include "FuzzTargets.h"

#include "layout/MUIObject.h"
#include "layout/MUIObjectRef.h"
#include "parse/SCMuiObjectVisitor.h"

#include <cstdlib>

namespace {

// The display read back from its written form, written again; empty when it
// does not read.
std::wstring Rewritten(const std::wstring& written)
{
    MUIObjectRef again;
    if (!ReadPresentationMathML(L"<math>" + written + L"</math>", again) || !again)
        return {};
    return again->GetMathML();
}

} // namespace

int FuzzPresentationMathML(const uint8_t* data, size_t size)
{
    MUIObjectRef display;
    if (!ReadPresentationMathML(FuzzWideText(data, size), display) || !display)
        return 0;
    const std::wstring written = display->GetMathML();
    if (Rewritten(written) != written)
        std::abort();
    return 0;
}
