#pragma once
// A box that shows one picture of the application's picture store; the item
// holds only the store's key.

#include <memory>
#include <string>

#include <wx/colour.h>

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
    // The picture as a document file carries it: Base64 bytes and the name
    // of the file it came from.
    bool SetFromData(const std::wstring& base64, const std::wstring& sourceName);

    // Empty when the store has no picture of the key.
    std::shared_ptr<wxImage> GetImage() const;
    // The image rotated by whole degrees about its centre.
    std::shared_ptr<wxImage> GetRotatedImage(int angle) const;
    // The Base64 bytes the document writer stores.
    std::wstring GetPictureData() const;
    // The source file's name, never its folders.
    std::wstring GetPictureSource() const;
    // The colour drawn transparent; it changes the stored image, so every
    // picture of the key.
    void SetTransparentColour(const wxColour& colour);
    // Aspect mode 3 and the picture's width over height, when it has both.
    void ResetAspectRatio();
    // Shrinks one side of the box so that it has the picture's shape; the
    // position stays.
    void FitToImage();

private:
    bool TakeKey(const std::wstring& newKey);

    std::wstring key;
};
