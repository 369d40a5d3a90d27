#include "wxext/wxTextEditInPlace.h"

#include "support/WxTestEnvironment.h"

#include <functional>
#include <memory>
#include <vector>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/frame.h>
#include <wx/settings.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

namespace {

// Records every end of the edit with the editor's text at that moment.
class RecordingCallback : public wxTextEditInPlace::Callback
{
public:
    void OnEditEnd(wxTextEditInPlace* editor, int keyCode) override
    {
        keys.push_back(keyCode);
        values.push_back(editor->GetValue());
    }
    std::vector<int> keys;
    std::vector<wxString> values;
};

void Settle(int rounds = 5)
{
    for (int i = 0; i < rounds; ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(20);
    }
}

// A frame filling the top left of the screen in a colour no control has,
// and an editor over it at (50, 40), 60 pixels wide, at most 200.
class TextEditInPlaceTest : public ::testing::Test
{
protected:
    static constexpr int kMinWidth = 60;
    static constexpr int kMaxWidth = 200;
    const wxPoint kAt{50, 40};

    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "figure", wxPoint(0, 0), wxSize(500, 400), wxBORDER_NONE);
        frame->SetBackgroundColour(wxColour(255, 0, 255));
        frame->Show();
        Settle();
        owner = std::make_shared<RecordingCallback>();
        editor = new wxTextEditInPlace(frame, kAt, wxSize(kMinWidth, 24), kMaxWidth, *wxNORMAL_FONT,
                                       owner.get(), owner);
    }
    void TearDown() override
    {
        editor->Destroy();
        frame->Destroy();
        Settle(2);
    }

    // Shows the editor modally and runs the script once it is on the screen.
    int RunModal(std::function<void()> script)
    {
        const ExpectModalWindows shown;
        wxTimer timer;
        timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            Settle();
            script();
        });
        timer.StartOnce(150);
        return editor->ShowModal();
    }
    void SendKey(int code)
    {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = code;
        key.SetEventObject(editor->GetTextCtrl());
        editor->GetTextCtrl()->GetEventHandler()->ProcessEvent(key);
    }
    int Width() const { return editor->GetTextCtrl()->GetClientSize().x; }

    wxFrame* frame = nullptr;
    wxTextEditInPlace* editor = nullptr;
    std::shared_ptr<RecordingCallback> owner;
};

TEST_F(TextEditInPlaceTest, ClientAreaStartsAtThePointOnTheScreen)
{
    wxImage shot;
    wxPoint client;
    RunModal([&] {
        const wxSize size = wxGetDisplaySize();
        wxBitmap bitmap(size.x, size.y, 24);
        {
            wxScreenDC screen;
            wxMemoryDC memory(bitmap);
            memory.Blit(0, 0, size.x, size.y, &screen, 0, 0);
        }
        shot = bitmap.ConvertToImage();
        client = editor->GetTextCtrl()->ClientToScreen(wxPoint(0, 0));
        SendKey(WXK_ESCAPE);
    });
    EXPECT_EQ(client, kAt);
    ASSERT_TRUE(shot.IsOk());
    const auto isFrame = [&](int x, int y) {
        return shot.GetRed(x, y) == 255 && shot.GetGreen(x, y) == 0 && shot.GetBlue(x, y) == 255;
    };
    // The frame's colour up to the point, the editor from it on.
    const int midY = kAt.y + 10;
    const int midX = kAt.x + 20;
    EXPECT_TRUE(isFrame(kAt.x - 1, midY));
    EXPECT_FALSE(isFrame(kAt.x, midY));
    EXPECT_TRUE(isFrame(midX, kAt.y - 1));
    EXPECT_FALSE(isFrame(midX, kAt.y));
    // Its right edge is at the initial width.
    EXPECT_FALSE(isFrame(kAt.x + kMinWidth - 1, midY));
    EXPECT_TRUE(isFrame(kAt.x + kMinWidth, midY));
}

TEST_F(TextEditInPlaceTest, WidthFollowsTheTextWithinTheInitialAndMaximumWidth)
{
    EXPECT_EQ(Width(), kMinWidth);
    wxTextCtrl* text = editor->GetTextCtrl();
    int previous = Width();
    // Typed one character at a time: the control grows, then stops at the
    // maximum.
    for (int i = 0; i < 60; ++i) {
        text->WriteText("m");
        EXPECT_GE(Width(), previous);
        previous = Width();
    }
    EXPECT_EQ(Width(), kMaxWidth);
    // The dialog fits around the control.
    EXPECT_EQ(editor->GetClientSize().x, text->GetSize().x);
    // Deleting shrinks it, never below the initial width.
    text->Remove(0, 55);
    EXPECT_LT(Width(), kMaxWidth);
    text->Remove(0, text->GetLastPosition());
    EXPECT_EQ(Width(), kMinWidth);
}

TEST(TextEditInPlace, MaximumBelowTheInitialWidthKeepsTheInitialWidth)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "figure");
    auto* editor =
        new wxTextEditInPlace(frame, wxPoint(10, 10), wxSize(80, 24), 30, *wxNORMAL_FONT, nullptr, {});
    EXPECT_EQ(editor->GetMaxWidth(), 80);
    editor->SetValue(wxString('m', 50));
    EXPECT_EQ(editor->GetTextCtrl()->GetClientSize().x, 80);
    editor->Destroy();
    frame->Destroy();
}

TEST_F(TextEditInPlaceTest, KeysEndTheEditAndReportOnce)
{
    struct Case
    {
        int key;
        int result;
        int reported;
    } const cases[] = {
        {WXK_ESCAPE, wxID_CANCEL, 27},
        {WXK_RETURN, wxID_OK, 13},
        {WXK_NUMPAD_ENTER, wxID_OK, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        auto callback = std::make_shared<RecordingCallback>();
        auto* edit = new wxTextEditInPlace(frame, kAt, wxSize(kMinWidth, 24), kMaxWidth, *wxNORMAL_FONT,
                                           callback.get(), callback);
        std::swap(edit, editor);
        edit->Destroy();
        editor->SetValue("1.5");
        const int result = RunModal([&] {
            SendKey('A'); // other keys go on to the control
            SendKey(c.key);
            // Closing takes the focus away: no second report.
            wxFocusEvent lost(wxEVT_KILL_FOCUS);
            editor->GetTextCtrl()->GetEventHandler()->ProcessEvent(lost);
        });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(callback->keys, std::vector<int>{c.reported});
        EXPECT_EQ(callback->values, std::vector<wxString>{"1.5"});
        // The editor let its hold of the callback's owner go.
        EXPECT_EQ(callback.use_count(), 1);
    }
}

TEST_F(TextEditInPlaceTest, ClickElsewhereAcceptsOnce)
{
    wxUIActionSimulator sim;
    const int result = RunModal([&] {
        // Into the editor to type, then a click on the frame.
        sim.MouseMove(kAt + wxPoint(10, 10));
        Settle();
        sim.Text("42");
        Settle();
        sim.MouseMove(wxPoint(300, 300));
        Settle();
        sim.MouseClick();
        Settle();
        // Should the display have kept the focus where it was, the frame
        // taking it tells the editor the same.
        if (editor->IsModal()) {
            wxFocusEvent lost(wxEVT_KILL_FOCUS);
            editor->GetTextCtrl()->GetEventHandler()->ProcessEvent(lost);
        }
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(owner->keys, std::vector<int>{13});
    Settle();
    EXPECT_EQ(owner->keys.size(), 1u);
}

TEST_F(TextEditInPlaceTest, SetValueSelectsAllSoThatTypingReplacesIt)
{
    editor->SetValue("3.25");
    long from = -1, to = -1;
    editor->GetTextCtrl()->GetSelection(&from, &to);
    EXPECT_EQ(from, 0);
    EXPECT_EQ(to, 4);
    editor->GetTextCtrl()->WriteText("7");
    EXPECT_EQ(editor->GetValue(), "7");
}

TEST(TextEditInPlace, EventsWhilePlacingNeitherEndNorResize)
{
    // Before it is placed the control's handlers let everything go on.
    auto* frame = new wxFrame(nullptr, wxID_ANY, "figure");
    RecordingCallback callback;
    auto* editor =
        new wxTextEditInPlace(frame, wxPoint(10, 10), wxSize(60, 24), 200, *wxNORMAL_FONT, &callback, {});
    wxTextEditInPlace::TextCtrlInPlace* text = editor->GetTextCtrl();
    text->SetActive(false);
    wxFocusEvent lost(wxEVT_KILL_FOCUS);
    text->GetEventHandler()->ProcessEvent(lost);
    wxKeyEvent enter(wxEVT_KEY_DOWN);
    enter.m_keyCode = WXK_RETURN;
    text->GetEventHandler()->ProcessEvent(enter);
    text->WriteText(wxString('m', 40));
    EXPECT_TRUE(callback.keys.empty());
    EXPECT_EQ(text->GetClientSize().x, 60);
    editor->Destroy();
    frame->Destroy();
}

} // namespace

static auto* const env = ::testing::AddGlobalTestEnvironment(new WxTestEnvironment<wxApp>);
