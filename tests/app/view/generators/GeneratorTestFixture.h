#pragma once
// A shown drawing view for the generator tests: commands by name, the number
// of undo entries, the selection, what the error dialog was asked to show,
// and waiting for a symbolic result from the background evaluation.

#include <chrono>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#include <wx/app.h>

#include "doc/items/vnLine.h"
#include "doc/items/vnPoint.h"
#include "support/TestPrompts.h"
#include "view/ViewTestFixture.h"
#include "view/vnCanvas.h"
#include "view/generators/ItemGenerator.h"

// Keeps every message box's text and answers OK.
class RecordingPrompts : public TestPrompts
{
public:
    explicit RecordingPrompts(std::vector<wxString>* texts) : m_texts(texts) {}

protected:
    void OnMessage(const Box& box) override { m_texts->push_back(box.text); }

private:
    std::vector<wxString>* m_texts;
};

class GeneratorTestFixture : public ViewTestFixture
{
protected:
    void SetUp() override
    {
        ViewTestFixture::SetUp();
        previousPrompts = vnPrompts::Set(std::make_unique<RecordingPrompts>(&dialogs));
        // Editing a value needs a painted, shown canvas. Shown is not yet
        // painted: a window manager maps the frame a while after Show, and a
        // canvas not on the screen yet paints nothing when asked to (the
        // value box would find no place to open). So the first real paint
        // is waited for, bounded far above any display's answer.
        bool painted = false;
        vnCanvas::SetFirstPaintHook([&painted] { painted = true; });
        frame->Show();
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!painted && std::chrono::steady_clock::now() < end) {
            wxYield();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        vnCanvas::SetFirstPaintHook(nullptr);
        EXPECT_TRUE(painted) << "the shown canvas was never painted";
        wxYield();
        Paint();
    }

    void TearDown() override
    {
        vnPrompts::Set(std::move(previousPrompts));
        // A hidden frame gets no paint between the view's end and its own.
        frame->Hide();
        ViewTestFixture::TearDown();
    }

    // The number of undo entries (the base snapshot counts once it exists).
    std::size_t Entries() { return History().GetCount(); }
    vnItemRefList Selection()
    {
        vnItemRefList items;
        doc->GetSelection(items);
        return items;
    }
    // Whether the lists hold the same items, in any order.
    static bool Same(const vnItemRefList& a, const vnItemRefList& b)
    {
        std::set<vnItemPtr> left, right;
        for (const vnItemRef& item : a)
            left.insert(item.lock());
        for (const vnItemRef& item : b)
            right.insert(item.lock());
        return a.size() == b.size() && left == right;
    }
    // Runs the background evaluation's deliveries until the item's result is
    // complete or two seconds passed.
    template <class Measure> vnResult WaitForResult(Measure& item)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        vnResult result = item.GetCurrentResult();
        while (result.kind != kResultComplete && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            wxTheApp->ProcessPendingEvents();
            result = item.GetCurrentResult();
        }
        return result;
    }
    static double Number(const vnResult& result)
    {
        return result.value.GetExpression(0).ToScalar().GetValue().x;
    }

    std::vector<wxString> dialogs;
    std::unique_ptr<vnPrompts> previousPrompts;
};
