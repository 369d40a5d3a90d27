#pragma once
// A box of formatted text. This is the least of it: the rectangle and the
// text, empty when the box is made.

#include <wx/string.h>

#include "doc/items/vnResizeableBox.h"

class vnText : public vnResizeableBox
{
public:
    explicit vnText(const RealRect& rectangle, const wxString& text = wxString());

    void Accept(vnItemVisitor& visitor, const vnItemRef& self) override;
    int GetDisplayKind() const override { return 6; }
    int GetCategory() const override { return 10; }
    wxString GetTypeName() const override;

    const wxString& GetText() const { return text; }

private:
    wxString text;
};
