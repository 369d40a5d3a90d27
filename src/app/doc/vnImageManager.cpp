/*
 * Takes pictures from files, images and Base64 text into one keyed store and hands them out again.
 * Each way in brings the picture to encoded bytes, has Decode check and decode them, adds the
 * Base64 text and ends in Insert, or in Refuse with a reason. AddBlank goes through AddFromImage,
 * so it obeys the same rules. Keys and the counter advance only in Insert. The getters look a key
 * up and fill in rotated copies or missing data on demand, which is why GetImage and GetData are
 * not const.
 */
#include "doc/vnImageManager.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include <wx/debug.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include "doc/vnGifDecoder.h"
#include "doc/vnPictureHeader.h"
#include "encoding/Base64.h"

namespace {

// Some of the toolkit's image decoders assert on malformed pictures and,
// were the assertion passed over, would go on to write past their tables
// (GIFs, whose decoder did so, are decoded here instead). While a picture decodes, an
// assertion ends the decoding with this exception, which refuses the picture.
struct DecoderAsserted
{
};

// Swaps the toolkit's global assertion handler for the object's lifetime; the destructor puts the
// previous one back on every way out, the early returns included.
class DecoderAssertionsRefuse
{
public:
    DecoderAssertionsRefuse() : m_previous(wxSetAssertHandler(&Refuse)) {}
    ~DecoderAssertionsRefuse() { wxSetAssertHandler(m_previous); }
    DecoderAssertionsRefuse(const DecoderAssertionsRefuse&) = delete;
    DecoderAssertionsRefuse& operator=(const DecoderAssertionsRefuse&) = delete;

private:
    static void Refuse(const wxString&, int, const wxString&, const wxString&, const wxString&)
    {
        throw DecoderAsserted();
    }

    wxAssertHandler_t m_previous;
};

// Returns the pointer by reference so that Get and Destroy can both replace it.
vnImageManager*& Instance()
{
    static vnImageManager* store = nullptr;
    return store;
}

// The whole file; false when it cannot be read or is larger than a picture may be.
bool ReadWholeFile(const wxString& path, std::string& bytes)
{
    wxFFile file(path, "rb");
    if (!file.IsOpened())
        return false;
    const wxFileOffset length = file.Length();
    // Tested before the buffer is allocated; a failed length query gives a negative value and ends
    // here too.
    if (length <= 0 || static_cast<unsigned long long>(length) > vnImageManager::kMaxEncodedBytes)
        return false;
    bytes.assign(static_cast<std::size_t>(length), '\0');
    return file.Read(bytes.data(), bytes.size()) == bytes.size();
}

} // namespace

vnImageManager& vnImageManager::Get()
{
    if (!Instance())
        Instance() = new vnImageManager;
    return *Instance();
}

void vnImageManager::Destroy()
{
    // Entries go with the store, but an image someone still holds through an ImagePtr lives on.
    // References from Get or GetData end here.
    delete Instance();
    Instance() = nullptr;
}

bool vnImageManager::IsAcceptableSize(int width, int height)
{
    // Both limits count: 8192 x 8192 is exactly kMaxPixels and passes, while 32768 x 32768 has
    // acceptable sides but 16 times too many pixels.
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
           static_cast<long long>(width) * height <= kMaxPixels;
}

// Sets only entry.image, and only on success; the data and file name are left to the callers.
bool vnImageManager::Decode(const std::string& bytes, Entry& entry, std::wstring& refusal)
{
    if (bytes.empty() || bytes.size() > kMaxEncodedBytes) {
        refusal =
            bytes.empty() ? L"The picture is empty." : L"The picture's data is larger than a picture may be.";
        return false;
    }
    // A header that states a picture above the limits, or one that would
    // lead the decoder astray, is refused before the decoder allocates.
    const vnPictureHeader header = vnPictureHeader::Read(bytes);
    if (!header.fault.empty()) {
        refusal = header.fault;
        return false;
    }
    // Applies only when the header reader found a size; other pictures are measured after
    // decoding.
    if (header.sized && (header.width <= 0 || header.height <= 0 || header.width > kMaxSide ||
                         header.height > kMaxSide || header.width * header.height > kMaxPixels)) {
        refusal = L"The picture states a size of " + std::to_wstring(header.width) + L" x " +
                  std::to_wstring(header.height) + L" pixels, beyond the limits.";
        return false;
    }
    auto image = std::make_shared<wxImage>();
    if (header.format == vnPictureHeader::Format::Gif) {
        // The first frame is the picture; the toolkit's decoder would read
        // every frame and keep what it allocated for a bad one.
        if (!DecodeGifFirstFrame(bytes, kMaxSide, kMaxPixels, *image)) {
            refusal = L"The picture cannot be read.";
            return false;
        }
        entry.image = std::move(image);
        return true;
    }
    wxMemoryInputStream in(bytes.data(), bytes.size());
    {
        wxLogNull quiet; // an unreadable picture is an answer, not a message
        // Stands outside the try block, so the handler is still in place while the exception
        // travels up from the decoder.
        const DecoderAssertionsRefuse refuse;
        try {
            if (!image->LoadFile(in, wxBITMAP_TYPE_ANY) || !image->IsOk()) {
                refusal = L"The picture cannot be read.";
                return false;
            }
        } catch (const DecoderAsserted&) {
            refusal = L"The picture cannot be read.";
            return false;
        }
    }
    // The decoded size decides, since the header may have stated none or another one.
    if (!IsAcceptableSize(image->GetWidth(), image->GetHeight())) {
        refusal = L"The picture is larger than the limits.";
        return false;
    }
    entry.image = std::move(image);
    return true;
}

bool vnImageManager::Contains(const std::wstring& key) const
{
    return !key.empty() && m_entries.count(key) != 0;
}

// The time alone repeats within a second; the counter tells such keys apart. At 09:05:03 with the
// counter at 26 the key is "09:05:03:0000001a".
std::wstring vnImageManager::MakeName()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    wchar_t text[32];
    std::swprintf(text, 32, L"%02d:%02d:%02d:%08x", local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<unsigned>(m_counter++));
    return text;
}

// Stores the entry as given, without decoding or size checks, so an entry may lack its image or
// its data. The getters allow for both.
std::wstring vnImageManager::Insert(const Entry& entry)
{
    const std::wstring key = MakeName();
    m_entries[key] = entry;
    m_refusal.clear();
    return key;
}

std::wstring vnImageManager::Refuse(std::wstring why)
{
    m_refusal = std::move(why);
    return {};
}

std::wstring vnImageManager::AddFromFile(const wxString& path)
{
    std::string bytes;
    if (!ReadWholeFile(path, bytes))
        return Refuse(L"The picture file cannot be read, or is larger than a picture may be.");
    Entry entry;
    std::wstring why;
    if (!Decode(bytes, entry, why))
        return Refuse(std::move(why));
    // Encodes the file's own bytes rather than the decoded image, so the original format is kept.
    entry.data = Base64Encode(bytes.data(), static_cast<long long>(bytes.size()));
    entry.fileName = wxFileName(path).GetFullName().ToStdWstring();
    return Insert(entry);
}

std::wstring vnImageManager::AddFromImage(const wxImage& image)
{
    if (!image.IsOk() || !IsAcceptableSize(image.GetWidth(), image.GetHeight()))
        return Refuse(L"The image is empty or larger than the limits.");
    wxMemoryOutputStream out;
    {
        wxLogNull quiet;
        if (!image.SaveFile(out, wxBITMAP_TYPE_PNG) || out.GetSize() == 0)
            return Refuse(L"The image cannot be stored as PNG.");
    }
    std::string bytes(out.GetSize(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    Entry entry;
    std::wstring why;
    // Decoding the PNG again gives the store an image that matches its data, and puts the encoded
    // size under the same limit as other pictures.
    if (!Decode(bytes, entry, why))
        return Refuse(std::move(why));
    entry.data = Base64Encode(bytes.data(), static_cast<long long>(bytes.size()));
    return Insert(entry);
}

std::wstring vnImageManager::AddFromData(const std::wstring& data, const std::wstring& fileName)
{
    // The capacity is an upper bound worked out from the text's length, so oversized text is
    // refused before the buffer is allocated.
    const std::size_t capacity = Base64DecodedCapacity(data.size());
    if (data.empty() || capacity > kMaxEncodedBytes)
        return Refuse(data.empty() ? L"The picture is empty."
                                   : L"The picture's data is larger than a picture may be.");
    std::string bytes(capacity, '\0');
    std::size_t size = capacity;
    if (!Base64Decode(data, bytes.data(), size))
        return Refuse(L"The picture's data is not Base64 text.");
    // Base64Decode has replaced the capacity in size with the count of bytes written; the unused
    // tail must go before decoding.
    bytes.resize(size);
    Entry entry;
    std::wstring why;
    if (!Decode(bytes, entry, why))
        return Refuse(std::move(why));
    entry.data = data;
    entry.fileName = fileName;
    return Insert(entry);
}

std::wstring vnImageManager::AddBlank(int width, int height)
{
    if (!IsAcceptableSize(width, height))
        return Refuse(L"A blank picture of " + std::to_wstring(width) + L" x " + std::to_wstring(height) +
                      L" pixels is beyond the limits.");
    // The third argument clears the pixels, so the picture is black.
    wxImage blank(width, height, true);
    return AddFromImage(blank);
}

vnImageManager::ImagePtr vnImageManager::GetImage(const std::wstring& key, int angle)
{
    const auto found = m_entries.find(key);
    if (found == m_entries.end())
        return nullptr;
    Entry& entry = found->second;
    // An entry without an image gives an empty pointer here, whatever the angle.
    if (angle == 0 || !entry.image)
        return entry.image;
    // One rotated copy is kept per entry. Another angle replaces it with a new image, so pointers
    // handed out earlier keep theirs unchanged.
    if (entry.rotated && entry.rotationAngle == angle)
        return entry.rotated;
    wxImage source = *entry.image;
    // Rotation enlarges the image, and with an alpha channel the uncovered corners become
    // transparent. The channel goes to the copy; the stored image stays as it is.
    if (!source.HasAlpha())
        source.InitAlpha();
    // Degrees become radians with the sign turned: 90 gives -pi/2.
    const double radians = -(angle / 360.0) * 2 * M_PI;
    const wxPoint centre(source.GetWidth() / 2, source.GetHeight() / 2);
    entry.rotated = std::make_shared<wxImage>(source.Rotate(radians, centre, true));
    entry.rotationAngle = angle;
    return entry.rotated;
}

const std::wstring& vnImageManager::GetData(const std::wstring& key)
{
    // Static because the method returns a reference, which must outlive the call.
    static const std::wstring empty;
    const auto found = m_entries.find(key);
    if (found == m_entries.end())
        return empty;
    Entry& entry = found->second;
    if (entry.data.empty() && entry.image && entry.image->IsOk()) {
        const long long count = 3LL * entry.image->GetWidth() * entry.image->GetHeight();
        // Kept in the entry, so the encoding runs once. The reference stays valid while other
        // pictures are added, since a map does not move its elements.
        entry.data = Base64Encode(entry.image->GetData(), count);
    }
    return entry.data;
}

std::wstring vnImageManager::GetFileName(const std::wstring& key) const
{
    const auto found = m_entries.find(key);
    return found == m_entries.end() ? std::wstring() : found->second.fileName;
}

wxString vnImageManager::ResolvePictureFile(const wxString& folder, const wxString& name)
{
    if (name.empty() || folder.empty())
        return {};
    const wxFileName relative(name);
    // The name comes from a document, so forms of other platforms are refused too, such as a
    // leading backslash or a drive letter with its colon.
    if (relative.IsAbsolute() || name.StartsWith("/") || name.StartsWith("\\") || name.Contains(":"))
        return {};
    for (const wxString& part : relative.GetDirs()) {
        if (part == "..")
            return {};
    }
    wxFileName full(name);
    // With the folder "/docs", "images/a.png" becomes "/docs/images/a.png"; "../a.png" has already
    // been refused above.
    full.MakeAbsolute(folder);
    return full.FileExists() ? full.GetFullPath() : wxString();
}
