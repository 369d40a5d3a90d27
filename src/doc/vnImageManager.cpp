/*
 * Holds pictures in memory under generated keys, each entry with its decoded image, its Base64
 * text and, where known, a file name. The ways of adding a picture end in Decode, which applies
 * the size limits, and then in Insert; an empty key means that the picture was refused. Pictures
 * are read back by key, and a rotated copy is made on demand and kept in the entry. One store
 * serves the program, created by the first Get and deleted by Destroy.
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

#include "wxext/Base64.h"

namespace {

// Some of the toolkit's image decoders assert on malformed pictures (a GIF
// frame whose code table overflows) and, were the assertion passed over,
// would go on to write past their tables. While a picture decodes, an
// assertion ends the decoding with this exception, which refuses the picture.
struct DecoderAsserted
{
};

class DecoderAssertionsRefuse
{
public:
    // The assertion handler is global, so the previous one is kept and put back by the destructor
    // on each way out of the block, also when the exception passes through. A copy of the guard
    // would restore it twice, hence no copying.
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

// Returns the pointer itself by reference, so that Get can fill it and Destroy can reset it.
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
    // A failed Length is negative, so the first test refuses it together with an empty file before
    // the cast to unsigned.
    if (length <= 0 || static_cast<unsigned long long>(length) > vnImageManager::kMaxEncodedBytes)
        return false;
    bytes.assign(static_cast<std::size_t>(length), '\0');
    return file.Read(bytes.data(), bytes.size()) == bytes.size();
}

// The first byte is the most significant: 01 02 gives 258. The caller must make sure that the
// bytes exist. The cast to unsigned char matters, since a signed char of 0x80 or more would fill
// the upper bits with ones.
unsigned ReadBig(const std::string& b, std::size_t at, int count)
{
    unsigned value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | static_cast<unsigned char>(b[at + i]);
    return value;
}

// Runs from the last byte to the first, so 01 02 gives 513.
unsigned ReadLittle(const std::string& b, std::size_t at, int count)
{
    unsigned value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(b[at + i]);
    return value;
}

// The picture size its header states, for PNG, GIF, BMP and JPEG; false when
// the bytes are none of them or the header does not tell.
bool HeaderSize(const std::string& b, long long& width, long long& height)
{
    // The height takes bytes 20 to 23, which is why 24 are required.
    if (b.size() >= 24 && b.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) {
        width = ReadBig(b, 16, 4);
        height = ReadBig(b, 20, 4);
        return true;
    }
    // The GIF decoder takes any version after "GIF", so the check does too.
    if (b.size() >= 10 && b.compare(0, 3, "GIF") == 0) {
        width = ReadLittle(b, 6, 2);
        height = ReadLittle(b, 8, 2);
        return true;
    }
    if (b.size() >= 26 && b.compare(0, 2, "BM") == 0) {
        // BMP sizes are signed, and a negative height only means that the rows run from top to
        // bottom, so its sign is dropped. The negation is done in long long, where even the
        // smallest int has a positive counterpart. A negative width is kept and refused by Decode.
        width = static_cast<int>(ReadLittle(b, 18, 4));
        height = static_cast<int>(ReadLittle(b, 22, 4));
        height = height < 0 ? -height : height;
        return true;
    }
    if (b.size() >= 4 && static_cast<unsigned char>(b[0]) == 0xff &&
        static_cast<unsigned char>(b[1]) == 0xd8) {
        std::size_t at = 2;
        // The furthest byte read in a round is at + 8, so the condition keeps the reads inside the
        // data.
        while (at + 9 < b.size()) {
            if (static_cast<unsigned char>(b[at]) != 0xff)
                return false;
            const unsigned marker = static_cast<unsigned char>(b[at + 1]);
            // Markers c0 to cf start a frame header with the picture size, except c4, c8 and cc,
            // which lie in the same range but have other uses.
            const bool frame =
                marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
            if (frame) {
                height = ReadBig(b, at + 5, 2);
                width = ReadBig(b, at + 7, 2);
                return true;
            }
            // The length counts its own two bytes but not the two of the marker. A segment at 2
            // with length 16 leads to 20. Even a length of 0 moves on by 2, so the loop ends.
            at += 2 + ReadBig(b, at + 2, 2);
        }
    }
    return false;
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
    delete Instance();
    Instance() = nullptr;
}

// The product is formed in long long, because two int sides could overflow it.
bool vnImageManager::IsAcceptableSize(int width, int height)
{
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
           static_cast<long long>(width) * height <= kMaxPixels;
}

bool vnImageManager::Decode(const std::string& bytes, Entry& entry)
{
    if (bytes.empty() || bytes.size() > kMaxEncodedBytes)
        return false;
    // A header that states a picture above the limits is refused before the
    // decoder allocates for it.
    long long width = 0;
    long long height = 0;
    // The sides are tested before the product, so the multiplication only sees values within
    // kMaxSide and cannot overflow. A header that gives no size is not a refusal; the decoder then
    // decides.
    if (HeaderSize(bytes, width, height) &&
        (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || width * height > kMaxPixels))
        return false;
    wxMemoryInputStream in(bytes.data(), bytes.size());
    auto image = std::make_shared<wxImage>();
    {
        wxLogNull quiet; // an unreadable picture is an answer, not a message
        const DecoderAssertionsRefuse refuse;
        try {
            if (!image->LoadFile(in, wxBITMAP_TYPE_ANY) || !image->IsOk())
                return false;
        } catch (const DecoderAsserted&) {
            return false;
        }
    }
    // The decoded size is checked as well, since the header may have told nothing or something
    // else than the decoder produced.
    if (!IsAcceptableSize(image->GetWidth(), image->GetHeight()))
        return false;
    entry.image = std::move(image);
    return true;
}

bool vnImageManager::Contains(const std::wstring& key) const
{
    return !key.empty() && m_entries.count(key) != 0;
}

// Joins the local time of day and a counter in hexadecimal: at 09:05:07 with the counter at 31 the
// name is 09:05:07:0000001f. The counter keeps pictures added within the same second apart.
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

std::wstring vnImageManager::Insert(const Entry& entry)
{
    const std::wstring key = MakeName();
    m_entries[key] = entry;
    return key;
}

std::wstring vnImageManager::AddFromFile(const wxString& path)
{
    std::string bytes;
    Entry entry;
    if (!ReadWholeFile(path, bytes) || !Decode(bytes, entry))
        return {};
    // The text encodes the file's own bytes, not the decoded pixels, so the original format is
    // kept.
    entry.data = Base64Encode(bytes.data(), static_cast<long long>(bytes.size()));
    entry.fileName = wxFileName(path).GetFullName().ToStdWstring();
    return Insert(entry);
}

std::wstring vnImageManager::AddFromImage(const wxImage& image)
{
    if (!image.IsOk() || !IsAcceptableSize(image.GetWidth(), image.GetHeight()))
        return {};
    // The image is written as PNG and decoded again, so that the stored picture is the one the
    // stored text yields.
    wxMemoryOutputStream out;
    {
        wxLogNull quiet;
        if (!image.SaveFile(out, wxBITMAP_TYPE_PNG))
            return {};
    }
    std::string bytes(out.GetSize(), '\0');
    if (bytes.empty())
        return {};
    out.CopyTo(bytes.data(), bytes.size());
    Entry entry;
    if (!Decode(bytes, entry))
        return {};
    entry.data = Base64Encode(bytes.data(), static_cast<long long>(bytes.size()));
    return Insert(entry);
}

std::wstring vnImageManager::AddFromData(const std::wstring& data, const std::wstring& fileName)
{
    // The capacity is known from the text length alone, so oversized data is refused before memory
    // is taken for it.
    const std::size_t capacity = Base64DecodedCapacity(data.size());
    if (data.empty() || capacity > kMaxEncodedBytes)
        return {};
    std::string bytes(capacity, '\0');
    // Passed in as the room available and read back as the number of bytes decoded, to which the
    // buffer is then cut.
    std::size_t size = capacity;
    if (!Base64Decode(data, bytes.data(), size))
        return {};
    bytes.resize(size);
    Entry entry;
    if (!Decode(bytes, entry))
        return {};
    entry.data = data;
    entry.fileName = fileName;
    return Insert(entry);
}

std::wstring vnImageManager::AddBlank(int width, int height)
{
    if (!IsAcceptableSize(width, height))
        return {};
    // The last argument clears the pixels, so the blank picture is black.
    wxImage blank(width, height, true);
    return AddFromImage(blank);
}

vnImageManager::ImagePtr vnImageManager::GetImage(const std::wstring& key, int angle)
{
    const auto found = m_entries.find(key);
    if (found == m_entries.end())
        return nullptr;
    Entry& entry = found->second;
    if (angle == 0 || !entry.image)
        return entry.image;
    // Only the latest rotation is kept. Another angle replaces it, while callers that still hold
    // the earlier picture keep it alive through their shared pointer.
    if (entry.rotated && entry.rotationAngle == angle)
        return entry.rotated;
    // Works on a copy so that the stored image does not gain an alpha channel. With alpha, the
    // corners that the turned picture does not cover become transparent.
    wxImage source = *entry.image;
    if (!source.HasAlpha())
        source.InitAlpha();
    // Turns degrees into radians with the sign reversed: 90 becomes about -1.571. Dividing by
    // 360.0 avoids an integer division, which would give 0 for angles below a full turn.
    const double radians = -(angle / 360.0) * 2 * M_PI;
    const wxPoint centre(source.GetWidth() / 2, source.GetHeight() / 2);
    entry.rotated = std::make_shared<wxImage>(source.Rotate(radians, centre, true));
    entry.rotationAngle = angle;
    return entry.rotated;
}

const std::wstring& vnImageManager::GetData(const std::wstring& key)
{
    // The method returns a reference, so an unknown key needs an empty string that outlives the
    // call.
    static const std::wstring empty;
    const auto found = m_entries.find(key);
    if (found == m_entries.end())
        return empty;
    Entry& entry = found->second;
    if (entry.data.empty() && entry.image && entry.image->IsOk()) {
        const long long count = 3LL * entry.image->GetWidth() * entry.image->GetHeight();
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
    // IsAbsolute follows the rules of the path format in use, so a name with a drive letter can
    // pass as relative on another system. The text tests refuse such names on each platform.
    if (relative.IsAbsolute() || name.StartsWith("/") || name.StartsWith("\\") || name.Contains(":"))
        return {};
    // A parent step is refused wherever it stands, even in a/../b.png, which would stay inside the
    // folder.
    for (const wxString& part : relative.GetDirs()) {
        if (part == "..")
            return {};
    }
    wxFileName full(name);
    full.MakeAbsolute(folder);
    return full.FileExists() ? full.GetFullPath() : wxString();
}
