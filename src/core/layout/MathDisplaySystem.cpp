/*
 * Fallback answers for measuring and drawing, used wherever a display system does not override an
 * operation. Gaps and sign heights are constants, while the basic extents and strokes do nothing.
 * Some defaults instead forward to another virtual operation, so overriding that one changes them
 * too: braces follow parentheses, the placeholder follows text, and hiding follows drawing. Layout
 * code reaches the active system through GetCurrent.
 */
#include "layout/MathDisplaySystem.h"

namespace {

// These apply at every level, so scripts get the same spacing as the main formula unless the
// getters are overridden.
constexpr int kDefaultFractionGap = 3;
constexpr int kDefaultFractionSideGap = 3;
constexpr int kDefaultFractionMargin = 2;
constexpr int kDefaultScriptShift = 5;
constexpr int kDefaultArrayRowGap = 10;
constexpr int kDefaultArrayColumnGap = 10;
constexpr int kDefaultSumSignHeight = 15;
constexpr int kDefaultIntegralSignHeight = 15;

// Borrowed, not owned: nothing here deletes it, so a system must outlive its time as the current
// one.
MathDisplaySystem* g_current = nullptr;

} // namespace

void MathDisplaySystem::GetTextPrefixExtent(const std::wstring& text, int n, int level, int& width,
                                            int& height)
{
    std::wstring prefix;
    // The test precedes the cast because a negative n would turn into a huge unsigned count and
    // select the whole text. A count beyond the end is cut by substr: n = 5 on a text of 3
    // characters measures all 3.
    if (n > 0)
        prefix = text.substr(0, static_cast<std::size_t>(n));
    GetTextExtent(prefix, level, width, height);
}

void MathDisplaySystem::GetTextExtent(const std::wstring&, int, int&, int&) {}

int MathDisplaySystem::GetFractionGap(int)
{
    return kDefaultFractionGap;
}
int MathDisplaySystem::GetFractionSideGap(int)
{
    return kDefaultFractionSideGap;
}
int MathDisplaySystem::GetFractionMargin(int)
{
    return kDefaultFractionMargin;
}
int MathDisplaySystem::GetScriptShift(int)
{
    return kDefaultScriptShift;
}
int MathDisplaySystem::GetArrayRowGap(int)
{
    return kDefaultArrayRowGap;
}
int MathDisplaySystem::GetArrayColumnGap(int)
{
    return kDefaultArrayColumnGap;
}
int MathDisplaySystem::GetSumSignHeight(int)
{
    return kDefaultSumSignHeight;
}
int MathDisplaySystem::GetIntegralSignHeight(int)
{
    return kDefaultIntegralSignHeight;
}

void MathDisplaySystem::GetRadicalExtent(int, int, int, int&, int&, int&, int&) {}
void MathDisplaySystem::GetParenthesisExtent(int, int, int, int&, int&) {}

void MathDisplaySystem::GetBraceExtent(int level, int contentWidth, int contentHeight, int& width,
                                       int& height)
{
    // A virtual call, so a system that overrides only the parenthesis extent gets braces of the
    // same size.
    GetParenthesisExtent(level, contentWidth, contentHeight, width, height);
}

void MathDisplaySystem::GetAbsBarExtent(int, int, int, int&, int&) {}

void MathDisplaySystem::GetPlaceholderExtent(int level, int& width, int& height)
{
    // An empty slot takes the size of one letter at its level. While GetTextExtent is not
    // overridden, width and height keep the caller's values.
    GetTextExtent(L"a", level, width, height);
}

void MathDisplaySystem::DrawText(const std::wstring&, int, int, int) {}
void MathDisplaySystem::DrawFractionBar(int, int, int, int) {}
void MathDisplaySystem::DrawLeftParenthesis(int, int, int, int, int) {}
void MathDisplaySystem::DrawRightParenthesis(int, int, int, int, int) {}

void MathDisplaySystem::DrawLeftBrace(int level, int x, int y, int width, int height)
{
    DrawLeftParenthesis(level, x, y, width, height);
}

void MathDisplaySystem::DrawRightBrace(int level, int x, int y, int width, int height)
{
    DrawRightParenthesis(level, x, y, width, height);
}

void MathDisplaySystem::DrawAbsBar(int, int, int, int) {}
void MathDisplaySystem::DrawRadical(int, int, int, int, int) {}
void MathDisplaySystem::DrawPlaceholder(int, int, int, int) {}
void MathDisplaySystem::DrawSumSign(int, int, int) {}
void MathDisplaySystem::DrawIntegralSign(int, int, int) {}
void MathDisplaySystem::DrawCaret(int, int, int) {}
void MathDisplaySystem::DrawSelection(int, int, int, int) {}

void MathDisplaySystem::HideCaret(int x, int top, int bottom)
{
    // Relies on drawing twice at the same place restoring the picture. A system that paints the
    // caret opaquely has to override this.
    DrawCaret(x, top, bottom);
}

void MathDisplaySystem::HideSelection(int left, int top, int right, int bottom)
{
    DrawSelection(left, top, right, bottom);
}

void MathDisplaySystem::MoveCaret(int oldX, int oldTop, int oldBottom, int newX, int newTop, int newBottom)
{
    // The old caret goes first, so that removing it cannot damage the new one where the two
    // overlap.
    HideCaret(oldX, oldTop, oldBottom);
    DrawCaret(newX, newTop, newBottom);
}

void MathDisplaySystem::MoveSelection(int oldLeft, int oldTop, int oldRight, int oldBottom, int newLeft,
                                      int newTop, int newRight, int newBottom)
{
    // Same order as for the caret: old and new areas often overlap while a selection grows.
    HideSelection(oldLeft, oldTop, oldRight, oldBottom);
    DrawSelection(newLeft, newTop, newRight, newBottom);
}

void MathDisplaySystem::SetCurrent(MathDisplaySystem* system)
{
    // Null is allowed and brings back the defaults.
    g_current = system;
}

MathDisplaySystem& MathDisplaySystem::GetCurrent()
{
    // Created on the first call and kept until the program ends, so the returned reference stays
    // valid even when no system was set.
    static MathDisplaySystem defaults;
    return g_current ? *g_current : defaults;
}
