#include "wxext/wxRichTextXMLHandlerEx.h"

#include "support/WxTestEnvironment.h"

#include <wx/mstream.h>
#include <wx/richtext/richtextbuffer.h>

namespace {

// Saves a buffer of one paragraph with a coloured run and a plain run (the
// paragraph itself coloured or not) and loads it again through the handler.
TEST(wxRichTextXMLHandlerEx, GivesEveryColouredRunTheAlphaAndLeavesOthersUnset)
{
    wxRichTextBuffer source;
    source.AddParagraph("coloured");
    auto* paragraph = wxDynamicCast(source.GetChildren().GetFirst()->GetData(), wxRichTextParagraph);
    ASSERT_TRUE(paragraph);
    paragraph->GetAttributes().SetTextColour(wxColour(10, 20, 30));
    auto* run = wxDynamicCast(paragraph->GetChildren().GetFirst()->GetData(), wxRichTextPlainText);
    ASSERT_TRUE(run);
    run->GetAttributes().SetTextColour(wxColour(200, 100, 50));
    source.AddParagraph("plain");

    wxRichTextXMLHandler saver;
    wxMemoryOutputStream out;
    ASSERT_TRUE(saver.SaveFile(&source, out));

    wxRichTextXMLHandlerEx loader;
    loader.m_alpha = 128;
    wxRichTextBuffer loaded;
    wxMemoryInputStream in(out);
    ASSERT_TRUE(loader.LoadFile(&loaded, in));

    int coloured = 0, plain = 0;
    for (wxRichTextObject* child : loaded.GetChildren()) {
        auto* para = wxDynamicCast(child, wxRichTextParagraph);
        ASSERT_TRUE(para);
        std::vector<wxRichTextObject*> objects{para};
        for (wxRichTextObject* inner : para->GetChildren())
            objects.push_back(inner);
        for (wxRichTextObject* object : objects) {
            const wxRichTextAttr& attributes = object->GetAttributes();
            if (attributes.HasTextColour()) {
                ++coloured;
                EXPECT_EQ(attributes.GetTextColour().Alpha(), 128);
            } else {
                ++plain;
            }
        }
    }
    EXPECT_EQ(coloured, 2); // the first paragraph and its run
    EXPECT_GE(plain, 2);    // the second paragraph and its run
    EXPECT_EQ(loaded.GetText(), source.GetText());
}

} // namespace
