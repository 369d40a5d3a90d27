#pragma once
// Absolute value: the content between two vertical bars.

#include "layout/MUIParentheses.h"

class MUIAbs : public MUIParentheses
{
public:
    using MUIParentheses::MUIParentheses;

    int GetType() const override { return kMUIAbs; }
    std::wstring GetLinearText() const override;
    std::wstring GetMathML() const override;

    void MeasureFence(int level, int contentWidth, int contentHeight, int& width, int& height) override;
    // Each bar stands in the middle of its fence box.
    void DrawLeftFence(int level, int x, int y, int width, int height) override;
    void DrawRightFence(int level, int x, int y, int width, int height) override;

protected:
    MUIObjectRef CloneWith(const MUIObjectRef& child) const override;
};
