#pragma once
// The application's one picture store. Picture items hold only keys into it;
// under each key it keeps the decoded image, its encoded bytes as Base64 text
// (the form a document file carries), the name of the file it came from and a
// rotated copy for drawing. Nothing is removed while the application runs;
// the store goes at exit.

#include <map>
#include <memory>
#include <string>

#include <wx/image.h>
#include <wx/string.h>

class vnImageManager
{
public:
    using ImagePtr = std::shared_ptr<wxImage>;

    // One picture. Copies share the images.
    struct Entry
    {
        ImagePtr image;
        ImagePtr rotated;
        int rotationAngle = 0;
        std::wstring data;
        std::wstring fileName;
    };

    // The largest picture taken: each side at most kMaxSide pixels, at most
    // kMaxPixels in all, at most kMaxEncodedBytes of encoded data.
    static constexpr int kMaxSide = 32768;
    static constexpr long long kMaxPixels = 64LL * 1024 * 1024;
    static constexpr std::size_t kMaxEncodedBytes = 64u << 20;

    virtual ~vnImageManager() = default;

    // The store, made on first use.
    static vnImageManager& Get();
    // Deletes the store (application exit); the next Get makes a new one.
    static void Destroy();

    bool Contains(const std::wstring& key) const;
    // Each returns the new key, or an empty one, storing nothing and using no
    // counter value, when the picture cannot be read or is too large. A file
    // keeps its own bytes as data and only its name (without folders); an
    // image is stored re-encoded as PNG.
    std::wstring AddFromFile(const wxString& path);
    std::wstring AddFromImage(const wxImage& image);
    std::wstring AddFromData(const std::wstring& data, const std::wstring& fileName);
    // A blank picture of that size for a document that stored a picture
    // without data; refused beyond the size limits.
    std::wstring AddBlank(int width, int height);
    // Why the last add was refused, for a message; empty after one that
    // succeeded.
    const std::wstring& LastRefusal() const { return m_refusal; }

    // The image, or its copy rotated by angle degrees; empty for an unknown key.
    ImagePtr GetImage(const std::wstring& key, int angle = 0);
    // The Base64 data; for a picture without data, that of its raw RGB bytes.
    // A reference to an empty text for an unknown key.
    const std::wstring& GetData(const std::wstring& key);
    std::wstring GetFileName(const std::wstring& key) const;
    // Stores the entry under a new key and returns the key.
    std::wstring Insert(const Entry& entry);

    // Whether a picture of that size may be taken.
    static bool IsAcceptableSize(int width, int height);
    // The picture file a document names, taken only as a plain name or a
    // relative path inside folder (no absolute path, no ".."); empty otherwise
    // or when the file does not exist.
    static wxString ResolvePictureFile(const wxString& folder, const wxString& name);

private:
    // "HH:MM:SS:" and the counter in eight hexadecimal digits.
    std::wstring MakeName();
    // Keeps why for LastRefusal and returns the empty key.
    std::wstring Refuse(std::wstring why);
    // Decodes bytes into entry.image; false, with the reason in refusal, when
    // they are no acceptable image.
    static bool Decode(const std::string& bytes, Entry& entry, std::wstring& refusal);

    std::map<std::wstring, Entry> m_entries;
    int m_counter = 0;
    std::wstring m_refusal;
};
