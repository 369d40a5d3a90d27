// Presentation MathML of annotation elements: read, then written as the
// figure writes it and read again, over and over. The first reading may
// regroup what it reads (a token that holds a number and a name becomes a
// row of both); from the second on, writing and reading again must change
// nothing, so that saving and opening a figure again keeps its formulas.
#include "FuzzTargets.h"

#include "draw/layout/MUIObject.h"
#include "draw/layout/MUIObjectRef.h"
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
    const std::wstring first = display->GetMathML();
    const std::wstring second = Rewritten(first);
    if (second.empty() != first.empty() || Rewritten(second) != second)
        std::abort();
    return 0;
}
