// The formula editor's hot paths without a drawing surface: typing into a
// formula (edit, then lay out again) and hit testing a click.
#include <string>

#include <benchmark/benchmark.h>

#include "layout/MUICursor.h"
#include "layout/MUIDivide.h"
#include "layout/MUIEditor.h"
#include "layout/MUILinearObject.h"
#include "layout/MUISqrt.h"
#include "layout/MUIString.h"
#include "layout/MathDisplaySystem.h"

namespace {

// Fixed metrics: 8 x 12 pixels a character, as a monospaced font would give.
class FixedWidthDisplay : public MathDisplaySystem
{
public:
    void GetTextExtent(const std::wstring& text, int level, int& width, int& height) override
    {
        width = (level > 0 ? 6 : 8) * static_cast<int>(text.size());
        height = level > 0 ? 9 : 12;
    }
    void GetRadicalExtent(int, int contentWidth, int contentHeight, int& contentX, int& contentY, int& width,
                          int& height) override
    {
        contentX = 7;
        contentY = 2;
        width = contentWidth + 9;
        height = contentHeight + 3;
    }
};

MUIObjectRef Run(const std::wstring& text)
{
    return MUIString::CreateFromText(text);
}

// About 200 characters: a long sum with a fraction and a root inside.
MUIObjectRef TwoHundredCharacterFormula()
{
    std::wstring head;
    for (int i = 0; head.size() < 90; ++i)
        head += L"a" + std::to_wstring(i) + L"+";
    std::wstring tail;
    for (int i = 0; tail.size() < 90; ++i)
        tail += L"+b" + std::to_wstring(i);
    auto* row = new MUILinearObject();
    MUIObjectRef root(row);
    row->AppendChild(Run(head));
    row->AppendChild(MUIObjectRef(new MUIDivide(Run(L"x+1"), Run(L"y-2"))));
    row->AppendChild(Run(L"*"));
    row->AppendChild(MUIObjectRef(new MUISqrt(Run(L"z+3"))));
    row->AppendChild(Run(tail));
    return root;
}

void BM_InsertTextAtCaretWithLayout(benchmark::State& state)
{
    FixedWidthDisplay display;
    MathDisplaySystem::SetCurrent(&display);
    for (auto _ : state) {
        state.PauseTiming();
        MUIEditor editor(TwoHundredCharacterFormula());
        editor.Place(0, 0);
        // The caret in the middle of the first run.
        editor.SetCursor(MUICursor(editor.GetRoot(), 45));
        state.ResumeTiming();
        for (int i = 0; i < 1000; ++i) {
            editor.InsertText(L"c");
            editor.Layout();
        }
        benchmark::DoNotOptimize(editor.GetRoot().Get());
    }
    state.SetItemsProcessed(state.iterations() * 1000);
    MathDisplaySystem::SetCurrent(nullptr);
}
BENCHMARK(BM_InsertTextAtCaretWithLayout)->Unit(benchmark::kMicrosecond);

void BM_CursorAtTwentyTermRow(benchmark::State& state)
{
    FixedWidthDisplay display;
    MathDisplaySystem::SetCurrent(&display);
    // Twenty terms as separate children: runs and fractions in turn.
    auto* row = new MUILinearObject();
    MUIObjectRef root(row);
    for (int i = 0; i < 20; ++i) {
        if (i % 2 == 0)
            row->AppendChild(Run(L"+k" + std::to_wstring(i)));
        else
            row->AppendChild(MUIObjectRef(new MUIDivide(Run(L"p"), Run(L"q" + std::to_wstring(i)))));
    }
    root->Layout(0);
    root->SetPosition(0, 0, 0);
    const int width = root->GetBox().width;
    const int middle = root->GetBox().axis;
    int x = 0;
    for (auto _ : state) {
        x = (x + 37) % width;
        benchmark::DoNotOptimize(root->CursorAt(x, middle));
    }
    MathDisplaySystem::SetCurrent(nullptr);
}
BENCHMARK(BM_CursorAtTwentyTermRow)->Unit(benchmark::kNanosecond);

} // namespace
