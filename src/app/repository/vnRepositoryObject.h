#pragma once
// Entries of the figure repositories (the local gallery and the online figure
// service) and the interface both implement. Lists own their entries: an entry
// leaves a list only by being moved out of it or released with it.

#include <wx/bitmap.h>
#include <wx/dataobj.h>
#include <wx/string.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class wxImage;

class vnRepositoryObject
{
public:
    virtual ~vnRepositoryObject();

    // Row id in the local gallery; -1 for an entry from elsewhere.
    int id = -1;
    // Id at the online figure service; -1 for an entry from elsewhere.
    int remoteId = -1;
    // A figure's category in the local gallery when known; -1 otherwise.
    int categoryId = -1;
    int reserved = -1;
    wxString name;
    // A category: the folder that holds it ("/Triangles/" for Right in
    // Triangles); a figure: its category's whole path with a final "/".
    wxString fullPath;
    // Thumbnail in lists, full picture from GetFigureWithId; may be empty.
    wxBitmap image;
    // A list's thumbnail as read (PNG bytes), while it is not yet needed:
    // DecodeImage turns it into `image`.
    std::string encodedImage;

    // Decodes encodedImage into image (an empty bitmap when it does not
    // decode) and drops the bytes; nothing when there are none.
    void DecodeImage();
};

class vnRepositoryFigure : public vnRepositoryObject
{
public:
    ~vnRepositoryFigure() override;

    // Holds a copy of the size bytes as the figure's "XML" clipboard data.
    void SetClipboardData(const void* bytes, size_t size);
    // The same, taking the bytes over without a copy.
    void SetClipboardData(std::unique_ptr<char[]> bytes, size_t size);
    // The encoded picture as received (PNG); replaces what was held.
    void SetImageBytes(const void* bytes, size_t size);
    // The same, taking the bytes over without a copy.
    void SetImageBytes(std::unique_ptr<unsigned char[]> bytes, size_t size);

    wxString header;
    wxString footer;
    wxString note;
    std::unique_ptr<wxCustomDataObject> clipboardData;
    wxString hashCode;
    bool userCreated = false;
    std::unique_ptr<unsigned char[]> imageBytes;
    int imageSize = 0;
};

class vnRepositoryCategory : public vnRepositoryObject
{
public:
    ~vnRepositoryCategory() override;

    // As the service counts them; -1 when no count is known.
    int numFigures = -1;
    // Child categories a service reply names: (name, id).
    std::vector<std::pair<wxString, int>> subcategories;
};

using vnRepositoryObjectPtr = std::unique_ptr<vnRepositoryObject>;
using vnRepositoryList = std::vector<vnRepositoryObjectPtr>;

// Reports progress of a long operation: (total steps, steps done); false asks
// to stop, which is heeded only before the first write.
using vnRepositoryProgress = std::function<bool(long total, long done)>;

// The format of the program's own figure data on the clipboard ("XML").
wxDataFormat RepositoryXmlDataFormat();

class vnAbstractFigureRepository
{
public:
    virtual ~vnAbstractFigureRepository();

    // Appends the child categories of categoryId (0: the root).
    virtual bool GetSubcategories(vnRepositoryList& list, int categoryId) = 0;
    // Brings the list up to date with the figures of categoryId.
    virtual bool GetFigures(vnRepositoryList& list, int categoryId) = 0;
    // A new figure with its full picture, texts and clipboard data.
    virtual bool GetFigureWithId(std::unique_ptr<vnRepositoryFigure>& figure, int id) = 0;
    // Adds the figures that match the search text.
    virtual bool Search(vnRepositoryList& list, const wxString& term) = 0;

    // Replaces each "&#x" + three hexadecimal digits + ";" by that character.
    // A reference whose digits do not read is dropped with a message.
    static wxString DecodeHexEntities(const wxString& text);
};

// The figure an entry is, or null.
vnRepositoryFigure* AsFigure(vnRepositoryObject* entry);

// Pictures the repositories read: PNG bytes of at most kMaxPictureBytes whose
// sides are at most kMaxPictureSide pixels become a bitmap; anything else an
// empty one, without decoding.
constexpr size_t kMaxPictureBytes = 8u << 20;
constexpr int kMaxPictureSide = 4096;
wxBitmap DecodeRepositoryPicture(const void* bytes, size_t size);
// The image as PNG bytes; false (bytes empty) when it cannot be encoded.
bool EncodePngBytes(const wxImage& image, std::string& bytes);
