/*
 * Supplies what sets an integral apart from the summation it derives from: the sign's height,
 * drawing and markup, and a clone that stays an integral when its parts change.
 */
#include "layout/MUIIntegration.h"

#include "layout/MathDisplaySystem.h"

int MUIIntegration::GetSignHeight(int level)
{
    return MathDisplaySystem::GetCurrent().GetIntegralSignHeight(level);
}

void MUIIntegration::DrawSign(int x, int y, int width)
{
    MathDisplaySystem::GetCurrent().DrawIntegralSign(x, y, width);
}

const wchar_t* MUIIntegration::SignMarkup() const
{
    return L"&#x222B;";
}

MUIObjectRef MUIIntegration::CloneWith(const MUIObjectRef& upper, const MUIObjectRef& lower,
                                       const MUIObjectRef& body) const
{
    return MUIObjectRef(new MUIIntegration(upper, lower, body));
}
