#pragma once
// Content between two fences. The fence shapes are chosen by the four fence
// operations, which MUIAbs and MUIPiecewise replace.

#include "layout/MUIUnaryObject.h"

class MUIParentheses : public MUIUnaryObject
{
public:
    using MUIUnaryObject::MUIUnaryObject;

    int GetType() const override { return kMUIParentheses; }
    void Layout(int level) override;
    void Draw(int level, int x, int y) override;
    std::wstring GetLinearText() const override;
    std::wstring GetMathML() const override;

    // Size of one fence for content of the given size.
    virtual void MeasureFence(int level, int contentWidth, int contentHeight, int& width, int& height);
    virtual void DrawLeftFence(int level, int x, int y, int width, int height);
    virtual void DrawRightFence(int level, int x, int y, int width, int height);
    virtual bool HasRightFence() const { return true; }

    const MUIBox& GetLeftFence() const { return m_leftFence; }
    const MUIBox& GetRightFence() const { return m_rightFence; }

protected:
    MUIObjectRef CloneWith(const MUIObjectRef& child) const override;

private:
    MUIBox m_leftFence;
    MUIBox m_rightFence;
};
