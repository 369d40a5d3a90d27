/*
 * Represents an image by a key alone; the shared image manager looks up the pixels, data and file
 * name for it. Each way of loading registers the image with the manager and passes the resulting
 * key to TakeKey, which also adapts the aspect ratio. Getters ask the manager anew on each call,
 * so code here tests for a null image before using one.
 */
#include "doc/items/vnPicture.h"

#include <wx/filename.h>

#include "doc/items/vnItemVisitor.h"
#include "doc/vnImageManager.h"

vnPicture::vnPicture(const RealRect& rectangle, const std::wstring& key)
    : vnResizeableBox(rectangle), key(key)
{
}

void vnPicture::Accept(vnItemVisitor& visitor, const vnItemRef& self)
{
    visitor.VisitPicture(*this, self);
}

wxString vnPicture::GetTypeName() const
{
    return TranslatedTypeName("picture");
}

bool vnPicture::TakeKey(const std::wstring& newKey)
{
    // The key is replaced before the check, so after a false return the picture already refers to
    // the new key, with its aspect ratio unchanged.
    key = newKey;
    if (!vnImageManager::Get().Contains(key))
        return false;
    ResetAspectRatio();
    return true;
}

bool vnPicture::LoadFromFile(const wxString& path)
{
    return TakeKey(vnImageManager::Get().AddFromFile(path));
}

bool vnPicture::SetFromImage(const wxImage& image)
{
    return TakeKey(vnImageManager::Get().AddFromImage(image));
}

bool vnPicture::SetFromData(const std::wstring& base64, const std::wstring& sourceName)
{
    return TakeKey(vnImageManager::Get().AddFromData(base64, sourceName));
}

std::shared_ptr<wxImage> vnPicture::GetImage() const
{
    return vnImageManager::Get().GetImage(key);
}

std::shared_ptr<wxImage> vnPicture::GetRotatedImage(int angle) const
{
    return vnImageManager::Get().GetImage(key, angle);
}

std::wstring vnPicture::GetPictureData() const
{
    return vnImageManager::Get().GetData(key);
}

// Gives the bare name with its extension: both C:\pics\a.png and /pics/a.png become a.png.
std::wstring vnPicture::GetPictureSource() const
{
    const std::wstring source = vnImageManager::Get().GetFileName(key);
    if (source.empty())
        return source;
    // Either separator: documents travel between systems.
    return wxFileName(source, wxPATH_DOS).GetFullName().ToStdWstring();
}

void vnPicture::SetTransparentColour(const wxColour& colour)
{
    if (const auto image = GetImage())
        image->SetMaskColour(colour.Red(), colour.Green(), colour.Blue());
}

void vnPicture::ResetAspectRatio()
{
    const auto image = vnImageManager::Get().GetImage(key);
    if (image && image->GetWidth() > 0 && image->GetHeight() > 0)
        SetAspect(3, static_cast<double>(image->GetWidth()) / image->GetHeight());
}

void vnPicture::FitToImage()
{
    const auto image = vnImageManager::Get().GetImage(key);
    if (!image)
        return;
    const double W = rectangle.width, H = rectangle.height;
    const double w = image->GetWidth(), h = image->GetHeight();
    if (W <= 0 || H <= 0 || w <= 0 || h <= 0)
        return;
    // Only one side shrinks and neither grows, so the result stays within the old rectangle. In a
    // box of 200 by 100, an image of ratio 4 cuts the height to 50 and a square one cuts the width
    // to 100.
    const double ratio = w / h;
    if (ratio > W / H)
        rectangle.height = W / ratio;
    else if (ratio < W / H)
        rectangle.width = H * ratio;
}
