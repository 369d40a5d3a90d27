/*
 * Stores the payloads of repository figures, expands hexadecimal references in text and converts
 * between PNG bytes and bitmaps. A thumbnail can wait as bytes in encodedImage until DecodeImage
 * hands it to DecodeRepositoryPicture, which checks the declared size before it decodes. Decoding
 * and encoding both make sure that the PNG handler is registered first.
 */
#include "repository/vnRepositoryObject.h"

#include "wxext/vnPrompts.h"

#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/mstream.h>

#include <cstdint>
#include <cstring>

vnRepositoryObject::~vnRepositoryObject() = default;

vnRepositoryFigure::~vnRepositoryFigure()
{
    clipboardData.reset();
    imageBytes.reset();
    header.clear();
    footer.clear();
    note.clear();
    hashCode.clear();
}

// With size 0 the figure still receives a data object, only an empty one, so clipboardData is not
// null after this call.
void vnRepositoryFigure::SetClipboardData(const void* bytes, size_t size)
{
    auto data = std::make_unique<wxCustomDataObject>(RepositoryXmlDataFormat());
    if (size > 0)
        data->SetData(size, bytes);
    clipboardData = std::move(data);
}

void vnRepositoryFigure::SetClipboardData(std::unique_ptr<char[]> bytes, size_t size)
{
    auto data = std::make_unique<wxCustomDataObject>(RepositoryXmlDataFormat());
    if (bytes && size > 0)
        data->TakeData(size, bytes.release()); // freed by the object with delete[]
    clipboardData = std::move(data);
}

// The old picture goes before the new one is checked, so refused input leaves the figure with no
// picture instead of an outdated one. The upper limit exists because imageSize is an int.
void vnRepositoryFigure::SetImageBytes(std::unique_ptr<unsigned char[]> bytes, size_t size)
{
    imageBytes.reset();
    imageSize = 0;
    if (!bytes || size == 0 || size > static_cast<size_t>(INT32_MAX))
        return;
    imageBytes = std::move(bytes);
    imageSize = static_cast<int>(size);
}

// The held bytes are freed before the copy, so the source must not point into this figure's own
// imageBytes.
void vnRepositoryFigure::SetImageBytes(const void* bytes, size_t size)
{
    imageBytes.reset();
    imageSize = 0;
    if (bytes == nullptr || size == 0 || size > static_cast<size_t>(INT32_MAX))
        return;
    imageBytes = std::make_unique<unsigned char[]>(size);
    std::memcpy(imageBytes.get(), bytes, size);
    imageSize = static_cast<int>(size);
}

vnRepositoryCategory::~vnRepositoryCategory() = default;

wxDataFormat RepositoryXmlDataFormat()
{
    return wxDataFormat(wxString("XML"));
}

vnAbstractFigureRepository::~vnAbstractFigureRepository() = default;

namespace {

int HexDigit(wxUniChar c)
{
    const wxUniChar::value_type v = c.GetValue();
    if (v >= '0' && v <= '9')
        return static_cast<int>(v - '0');
    if (v >= 'a' && v <= 'f')
        return static_cast<int>(v - 'a' + 10);
    if (v >= 'A' && v <= 'F')
        return static_cast<int>(v - 'A' + 10);
    return -1;
}

} // namespace

wxString vnAbstractFigureRepository::DecodeHexEntities(const wxString& text)
{
    constexpr size_t kReference = 7; // "&#x" + three digits + ";"
    const size_t length = text.length();
    if (length < kReference)
        return text;
    wxString out;
    out.reserve(length);
    size_t i = 0;
    for (; i + kReference <= length;) {
        // The loop condition keeps i + 6 inside the text. "&#x0e9;" gives 0 * 256 + 14 * 16 + 9 =
        // 233, the letter é.
        if (text[i] == '&' && text[i + 1] == '#' && text[i + 2] == 'x' && text[i + 6] == ';') {
            const int a = HexDigit(text[i + 3]);
            const int b = HexDigit(text[i + 4]);
            const int c = HexDigit(text[i + 5]);
            if (a >= 0 && b >= 0 && c >= 0)
                out << wxUniChar(static_cast<unsigned>(a * 256 + b * 16 + c));
            else
                vnPrompts::Get().Message("hex conversion failed on import to local repository", _("Message"),
                                         wxOK | wxCENTRE, nullptr);
            // The position moves past a reference that failed as well, so "a&#x0g1;b" becomes "ab"
            // after the message.
            i += kReference;
        } else {
            out << text[i];
            ++i;
        }
    }
    // Fewer than seven characters remain, too few for a reference, so they are copied as they are.
    out << text.Mid(i);
    return out;
}

vnRepositoryFigure* AsFigure(vnRepositoryObject* entry)
{
    return dynamic_cast<vnRepositoryFigure*>(entry);
}

namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// PNG stores its integers with the highest byte first: 00 00 01 00 is 256. Each byte is widened
// before the shift, so that one of 0x80 or more does not run into the sign bit of an int.
uint32_t BigEndian32(const unsigned char* p)
{
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

// wxImage owns the handler once it is added; the search first keeps a second one from being
// created.
void EnsurePngHandler()
{
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
        wxImage::AddHandler(new wxPNGHandler);
}

} // namespace

void vnRepositoryObject::DecodeImage()
{
    if (encodedImage.empty())
        return;
    image = DecodeRepositoryPicture(encodedImage.data(), encodedImage.size());
    // Swapping with an empty string releases the memory, which clear() need not do. A second call
    // then stops at the empty test and keeps the decoded image.
    std::string().swap(encodedImage);
}

wxBitmap DecodeRepositoryPicture(const void* bytes, size_t size)
{
    // Signature, then the IHDR chunk: length, "IHDR", width, height.
    if (bytes == nullptr || size < 24 || size > kMaxPictureBytes)
        return wxBitmap();
    const auto* b = static_cast<const unsigned char*>(bytes);
    if (std::memcmp(b, kPngSignature, sizeof kPngSignature) != 0 || std::memcmp(b + 12, "IHDR", 4) != 0)
        return wxBitmap();
    const uint32_t width = BigEndian32(b + 16);
    const uint32_t height = BigEndian32(b + 20);
    // A small compressed file can declare enormous sides, so they are checked before the decoder
    // allocates: the RGB data stays within 4096 * 4096 * 3 = 50,331,648 bytes.
    if (width == 0 || height == 0 || width > kMaxPictureSide || height > kMaxPictureSide)
        return wxBitmap();
    EnsurePngHandler();
    // Keeps the decoder's log messages quiet until the function returns; a damaged picture just
    // yields an empty bitmap.
    wxLogNull quiet;
    wxMemoryInputStream in(bytes, size);
    wxImage image;
    if (!image.LoadFile(in, wxBITMAP_TYPE_PNG) || !image.IsOk())
        return wxBitmap();
    return wxBitmap(image);
}

bool EncodePngBytes(const wxImage& image, std::string& bytes)
{
    bytes.clear();
    if (!image.IsOk())
        return false;
    EnsurePngHandler();
    wxLogNull quiet;
    wxMemoryOutputStream out;
    if (!image.SaveFile(out, wxBITMAP_TYPE_PNG))
        return false;
    bytes.resize(out.GetSize());
    out.CopyTo(bytes.data(), bytes.size());
    return !bytes.empty();
}
