#pragma once
// The image of text boxes: the item's rich-text XML laid out and drawn by the
// toolkit's rich-text buffer inside the box, scaled with the view's display
// zoom as the box itself is (the layout happens in a space v times smaller
// than the box and the user scale v magnifies it back), every coloured run
// taking the alpha of the item's text colour. Activating the box for editing
// opens the rich-text editor.

#include <memory>

#include "view/images/vnResizeableBoxImage.h"

class wxRichTextBuffer;
class wxRichTextXMLHandlerEx;

class vnTextImage : public vnResizeableBoxImage
{
public:
    explicit vnTextImage(int margin = 0);
    ~vnTextImage() override;

    std::shared_ptr<vnItemTarget> CreateTarget(const vnItemRef& item, const wxRect& box, int part) override;
    void DrawContents(vqDC* dc, vnZoom* zoom, const vnItemRef& item) override;

    // The program's XML handler, registered once in the toolkit's list (which
    // owns it); the text boxes load through it whatever handlers an editor
    // added since.
    static wxRichTextXMLHandlerEx& GetXmlHandler();

private:
    std::unique_ptr<wxRichTextBuffer> m_buffer;
};

// Opens the rich-text editor over the box's text; OK stores the edited text
// as one undo step "Edit Text".
class vnTextItemTarget : public vnResizeableBoxItemTarget
{
public:
    using vnResizeableBoxItemTarget::vnResizeableBoxItemTarget;
    std::shared_ptr<vnEditRequest> CreateEditRequestAt(vnDoc* doc, const vnZoom& zoom) override;
};
