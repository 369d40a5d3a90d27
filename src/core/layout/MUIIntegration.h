#pragma once
// Definite or indefinite integral: limits (empty text runs for none), the
// integral sign and the integrand. The integration variable is not part of
// this object; the builder appends it after.

#include "layout/MUISummation.h"

class MUIIntegration : public MUISummation
{
public:
    using MUISummation::MUISummation;

    int GetType() const override { return kMUIIntegration; }
    int GetSignHeight(int level) override;
    void DrawSign(int x, int y, int width) override;

protected:
    MUIObjectRef CloneWith(const MUIObjectRef& upper, const MUIObjectRef& lower,
                           const MUIObjectRef& body) const override;
    const wchar_t* LinearName() const override { return L"int"; }
    const wchar_t* SignMarkup() const override;
};
