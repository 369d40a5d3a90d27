// The text editor's reader of the rich text that documents carry: whatever
// the text, the editor either shows it or starts empty, and what it then
// writes reads back.
#include "FuzzTargets.h"
#include "FuzzToolkit.h"

#include "dialogs/vnTextEditor.h"
#include "wxext/vnPrompts.h"

#include <memory>

#include <wx/richtext/richtextbuffer.h>

namespace {

// Answers every message at once: a harness never opens a dialog.
class QuietPrompts : public vnPrompts
{
public:
    int Message(const wxString&, const wxString&, long, wxWindow*) override { return wxOK; }
};

vnTextEditor& Editor()
{
    static vnTextEditor* editor = [] {
        auto* made = new vnTextEditor;
        made->Create(nullptr, wxID_ANY, "Edit Text", wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE,
                     "dialogBox", 200, 100);
        return made;
    }();
    return *editor;
}

} // namespace

int FuzzTextEditor(const uint8_t* data, size_t size)
{
    FuzzStartToolkit();
    std::unique_ptr<vnPrompts> kept = vnPrompts::Set(std::make_unique<QuietPrompts>());
    vnTextEditor& editor = Editor();
    wxRichTextAttr style;
    style.SetFont(*wxNORMAL_FONT);
    editor.LoadXml(FuzzWideText(data, size), style);
    const std::wstring written = editor.GetXml();
    editor.LoadXml(written, style);
    vnPrompts::Set(std::move(kept));
    return 0;
}
