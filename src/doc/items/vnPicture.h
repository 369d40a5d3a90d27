#pragma once
// A box that shows one picture of the application's picture store; the item
// holds only the store's key.

#include <string>

#include <wx/image.h>

#include "doc/items/vnResizeableBox.h"

class vnPicture : public vnResizeableBox
{
public:
    explicit vnPicture(const RealRect& rectangle, const std::wstring& key = std::wstring());

    void Accept(vnItemVisitor& visitor, const vnItemRef& self) override;
    int GetDisplayKind() const override { return 22; }
    int GetCategory() const override { return 10; }
    int GetDrawLayer() const override { return 12; }
    wxString GetTypeName() const override;

    const std::wstring& GetKey() const { return key; }
    void SetKey(const std::wstring& k) { key = k; }
    // Each puts the picture into the store, keeps the key it gives (even an
    // empty one) and succeeds when the store holds it; success resets the
    // aspect ratio to the picture's.
    bool LoadFromFile(const wxString& path);
    bool SetFromImage(const wxImage& image);
    // Aspect mode 3 and the picture's width over height, when it has both.
    void ResetAspectRatio();
    // Shrinks one side of the box so that it has the picture's shape; the
    // position stays.
    void FitToImage();

private:
    bool TakeKey(const std::wstring& newKey);

    std::wstring key;
};
