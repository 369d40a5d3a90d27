/*
 * Gives a script its lowered form: the inherited Layout calls AlignScript for the vertical step,
 * while measuring, row placement and drawing stay those of the raised script.
 */
#include "layout/MUISubscript.h"

#include "layout/MUIAligner.h"

void MUISubscript::AlignScript(MUIBox& base, MUIBox& script, int overlap)
{
    SubscriptAligner(overlap).Align(base, script, m_box);
}

std::wstring MUISubscript::GetLinearText() const
{
    // Base a with script 1 reads a[1].
    return m_first->GetLinearText() + L"[" + m_second->GetLinearText() + L"]";
}

std::wstring MUISubscript::GetMathML() const
{
    return L"<msub> " + m_first->GetMathML() + m_second->GetMathML() + L"</msub>";
}

MUIObjectRef MUISubscript::CloneWith(const MUIObjectRef& first, const MUIObjectRef& second) const
{
    return MUIObjectRef(new MUISubscript(first, second));
}
