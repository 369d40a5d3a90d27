#pragma once
// Piecewise definition: a left brace before the table of cases (an MUIArray
// of value and condition per row), with no right fence.

#include "layout/MUIParentheses.h"

class MUIPiecewise : public MUIParentheses
{
public:
    using MUIParentheses::MUIParentheses;

    int GetType() const override { return kMUIPiecewise; }
    std::wstring GetLinearText() const override;
    // An open brace and no closing fence, as drawn.
    std::wstring GetMathML() const override;

    void MeasureFence(int level, int contentWidth, int contentHeight, int& width, int& height) override;
    void DrawLeftFence(int level, int x, int y, int width, int height) override;
    bool HasRightFence() const override { return false; }

protected:
    MUIObjectRef CloneWith(const MUIObjectRef& child) const override;
};
