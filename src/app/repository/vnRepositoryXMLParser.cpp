/*
 * Builds categories and figures from XML through handlers registered by element name. Prepare sets
 * the list kind and id target before the base class starts parsing, as the handlers read both
 * through their pointer to the parser. A start element appends an entry, and the elements after it
 * fill the last entry of a list. Pictures and figure data take their own path: their text arrives
 * in pieces, passes through Base64Stack into Base64Pieces and comes out as bytes at the end
 * element.
 */
#include "repository/vnRepositoryXMLParser.h"

#include "encoding/Base64.h"

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Base64 text decoded as it arrives, as Base64DecodeBuffer decodes the whole
// text: characters outside the alphabet (and above 127) are skipped, the
// first group of four holding padding ends the data, an unfinished last group
// is dropped. The bytes gather in blocks, so that neither the text nor a
// second copy of the bytes is ever held whole.
class Base64Pieces
{
public:
    // Characters are filtered before they are counted, so a line break inside a group of four does
    // not shift the batch boundaries. Padding is kept in pending_ because DecodePending recognises
    // the end of the data by it.
    void Add(const char16_t* units, std::size_t count)
    {
        for (std::size_t i = 0; i < count && !ended_; ++i) {
            const char16_t u = units[i];
            const bool taken = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') ||
                               u == u'+' || u == u'/' || u == u'=';
            if (!taken)
                continue;
            pending_.push_back(static_cast<char>(u));
            if (pending_.size() == kBatch)
                DecodePending();
        }
    }

    // The bytes in one buffer of their exact size (null for none); the
    // blocks are freed as they are copied.
    template <class Byte>
    std::unique_ptr<Byte[]> Take(std::size_t& size)
    {
        // Decodes what is left over from the last full batch; without this, up to 4095 characters
        // would be lost.
        DecodePending();
        size = size_;
        if (size_ == 0)
            return nullptr;
        // The buffer is not zeroed first, since the loop overwrites every byte: size_ is the sum
        // of the block sizes.
        auto out = std::make_unique_for_overwrite<Byte[]>(size_);
        std::size_t at = 0;
        for (std::string& block : blocks_) {
            std::memcpy(out.get() + at, block.data(), block.size());
            at += block.size();
            std::string().swap(block);
        }
        blocks_.clear();
        size_ = 0;
        return out;
    }

private:
    // 4096 characters are 1024 groups of four and decode to at most 3072 bytes. A size that is not
    // a multiple of four would cut a group, and the decoder drops unfinished groups.
    static constexpr std::size_t kBatch = 4096; // a whole number of groups
    static constexpr std::size_t kBlock = 1u << 20;

    void DecodePending()
    {
        if (pending_.empty() || ended_)
            return;
        unsigned char bytes[kBatch / 4 * 3];
        const std::size_t n = Base64DecodeBuffer(pending_.data(), pending_.size(), bytes, sizeof bytes);
        // Has to be read before pending_ is cleared. The bytes of the padded batch are still
        // stored below; only later text is ignored.
        ended_ = pending_.find('=') != std::string::npos;
        pending_.clear();
        // A batch may straddle two blocks. After 341 full batches a block holds 1,047,552 bytes,
        // so the next 3072 are split into 1024 for that block and 2048 for a new one.
        for (std::size_t at = 0; at < n;) {
            if (blocks_.empty() || blocks_.back().size() == kBlock) {
                blocks_.emplace_back();
                blocks_.back().reserve(kBlock);
            }
            std::string& block = blocks_.back();
            const std::size_t room = std::min(kBlock - block.size(), n - at);
            block.append(reinterpret_cast<const char*>(bytes) + at, room);
            at += room;
        }
        size_ += n;
    }

    // Filtered characters not yet decoded, fewer than kBatch between calls.
    std::string pending_;
    std::vector<std::string> blocks_;
    std::size_t size_ = 0;
    bool ended_ = false;
};

// A handler's Base64 texts, one per open element of its names (they may
// nest), innermost last.
class Base64Stack
{
public:
    void Start() { open_.emplace_back(); }
    void Add(const char16_t* units, std::size_t count)
    {
        // Text that arrives with no element open is ignored.
        if (!open_.empty())
            open_.back().Add(units, count);
    }
    // Closes the innermost element and returns its bytes. Each Start needs one End, or later text
    // would go to the wrong element; an End without a Start gives null and size 0.
    template <class Byte>
    std::unique_ptr<Byte[]> End(std::size_t& size)
    {
        size = 0;
        if (open_.empty())
            return nullptr;
        auto bytes = open_.back().Take<Byte>(size);
        open_.pop_back();
        return bytes;
    }

private:
    std::vector<Base64Pieces> open_;
};

} // namespace

// Base of the element handlers. It keeps a plain pointer to the parser whose lists it fills, so a
// handler must not be used after that parser is gone.
class vnRepositoryXMLParser::Handler : public vnXMLHandler
{
public:
    explicit Handler(vnRepositoryXMLParser* parser) : parser(parser) {}

protected:
    // An idTarget other than 1 selects remoteId; the id that is not selected keeps its initial -1.
    void StoreId(vnRepositoryObject& entry, int value) const
    {
        (parser->idTarget == 1 ? entry.id : entry.remoteId) = value;
    }

    vnRepositoryXMLParser* parser;
};

// Starting a category list destroys the categories still held, so pointers to entries that were
// not moved out become invalid. Figures are left alone.
class vnRepositoryXMLParser::CategoriesTagHandler : public Handler
{
public:
    using Handler::Handler;
    void StartElement(const std::wstring&, AttributeMap&) override { parser->categories.clear(); }
    bool TakesText() const override { return false; }
};

class vnRepositoryXMLParser::CategoryTagHandler : public Handler
{
public:
    using Handler::Handler;
    void StartElement(const std::wstring&, AttributeMap& attributes) override
    {
        // A missing or unreadable attribute leaves the field at -1. Sharing value between the two
        // reads does no harm, because it is used only after ReadNumber has succeeded.
        auto category = std::make_unique<vnRepositoryCategory>();
        int value = 0;
        if (ReadNumber(GetAttribute(attributes, L"id"), value))
            StoreId(*category, value);
        if (ReadNumber(GetAttribute(attributes, L"numFigures"), value))
            category->numFigures = value;
        parser->categories.push_back(std::move(category));
    }
    bool TakesText() const override { return false; }
};

// The list kind, not the enclosing element, decides which entry is named; a name that comes before
// the first entry is dropped.
class vnRepositoryXMLParser::NameTagHandler : public Handler
{
public:
    using Handler::Handler;
    void EndElement(const std::wstring&, std::wstring text) override
    {
        vnRepositoryObject* entry = parser->LastChosen();
        if (entry == nullptr)
            return;
        // 0x92 is the right single quotation mark in Windows-1252 but a control character in
        // Unicode, so it is turned into a plain apostrophe.
        for (wchar_t& c : text)
            if (c == L'\x92')
                c = L'\'';
        wxString name(text);
        name.Trim(true);
        entry->name = name;
    }
};

// Refuses the text and stores nothing, so descriptions do not reach the entries.
class vnRepositoryXMLParser::DescriptionTagHandler : public Handler
{
public:
    using Handler::Handler;
    bool TakesText() const override { return false; }
};

class vnRepositoryXMLParser::ImageTagHandler : public Handler
{
public:
    using Handler::Handler;
    bool TakesTextInPieces() const override { return true; }
    void StartElement(const std::wstring&, AttributeMap&) override { texts.Start(); }
    void TextPiece(const char16_t* units, std::size_t count) override { texts.Add(units, count); }
    void EndElement(const std::wstring&, std::wstring) override
    {
        size_t size = 0;
        // Taken before the check for an entry, so that the stack stays balanced even when there is
        // nothing to receive the picture.
        std::unique_ptr<unsigned char[]> bytes = texts.End<unsigned char>(size);
        vnRepositoryObject* entry = parser->LastChosen();
        if (entry == nullptr)
            return;
        // Decoding comes first because SetImageBytes below takes the buffer away. Null bytes
        // simply give an empty bitmap.
        const wxBitmap picture = DecodeRepositoryPicture(bytes.get(), size);
        // The cast is valid because LastChosen returns a figure for list kind 1. Figures keep the
        // encoded bytes too, even when these did not decode; categories keep only the bitmap.
        if (parser->listKind == 1) {
            auto* figure = static_cast<vnRepositoryFigure*>(entry);
            figure->SetImageBytes(std::move(bytes), size);
            figure->image = picture;
        } else {
            entry->image = picture;
        }
    }

private:
    Base64Stack texts;
};

// Serves two elements that together make one pair: "subcategory" with id 7 appends an unnamed
// entry, then the end of "subcategoryName" with the text Right completes it as (Right, 7). It
// works on the last category whatever the list kind.
class vnRepositoryXMLParser::SubcategoryTagHandler : public Handler
{
public:
    using Handler::Handler;
    void StartElement(const std::wstring& name, AttributeMap& attributes) override
    {
        vnRepositoryCategory* category = parser->LastCategory();
        if (name != L"subcategory" || category == nullptr)
            return;
        int id = 0;
        if (!ReadNumber(GetAttribute(attributes, L"id"), id))
            id = 0;
        category->subcategories.emplace_back(wxString(), id);
    }
    void EndElement(const std::wstring& name, std::wstring text) override
    {
        vnRepositoryCategory* category = parser->LastCategory();
        if (name != L"subcategoryName" || category == nullptr || category->subcategories.empty())
            return;
        category->subcategories.back().first = text;
    }
};

// Appends the figure that later elements fill. An unreadable id becomes 0 here, whereas a category
// in that case keeps -1.
class vnRepositoryXMLParser::FigureTagHandler : public Handler
{
public:
    using Handler::Handler;
    void StartElement(const std::wstring&, AttributeMap& attributes) override
    {
        int id = 0;
        if (!ReadNumber(GetAttribute(attributes, L"id"), id))
            id = 0;
        auto figure = std::make_unique<vnRepositoryFigure>();
        StoreId(*figure, id);
        parser->figures.push_back(std::move(figure));
    }
    bool TakesText() const override { return false; }
};

// Goes straight to the last figure without asking for the list kind, as the footer does; with no
// figure the text is dropped.
class vnRepositoryXMLParser::HeaderTagHandler : public Handler
{
public:
    using Handler::Handler;
    void EndElement(const std::wstring&, std::wstring text) override
    {
        if (vnRepositoryFigure* figure = parser->LastFigure())
            figure->header = text;
    }
};

class vnRepositoryXMLParser::FooterTagHandler : public Handler
{
public:
    using Handler::Handler;
    void EndElement(const std::wstring&, std::wstring text) override
    {
        if (vnRepositoryFigure* figure = parser->LastFigure())
            figure->footer = text;
    }
};

// Both elements discard the figures still held. "figures" leaves the list empty for the "figure"
// elements to come, while "figureDetail" adds a blank figure at once, so that its child elements
// have an entry to fill.
class vnRepositoryXMLParser::FigureDetailTagHandler : public Handler
{
public:
    using Handler::Handler;
    void StartElement(const std::wstring& name, AttributeMap&) override
    {
        parser->figures.clear();
        if (name == L"figureDetail")
            parser->figures.push_back(std::make_unique<vnRepositoryFigure>());
    }
    bool TakesText() const override { return false; }
};

class vnRepositoryXMLParser::FigureDataTagHandler : public Handler
{
public:
    using Handler::Handler;
    bool TakesTextInPieces() const override { return true; }
    void StartElement(const std::wstring&, AttributeMap&) override { texts.Start(); }
    void TextPiece(const char16_t* units, std::size_t count) override { texts.Add(units, count); }
    // The decoded buffer moves into the figure without a copy. An empty element still gives the
    // figure an empty data object, and with no figure the bytes are freed here.
    void EndElement(const std::wstring&, std::wstring) override
    {
        size_t size = 0;
        std::unique_ptr<char[]> bytes = texts.End<char>(size);
        if (vnRepositoryFigure* figure = parser->LastFigure())
            figure->SetClipboardData(std::move(bytes), size);
    }

private:
    Base64Stack texts;
};

class vnRepositoryXMLParser::FullPathTagHandler : public Handler
{
public:
    using Handler::Handler;
    void EndElement(const std::wstring&, std::wstring text) override
    {
        if (vnRepositoryObject* entry = parser->LastChosen())
            entry->fullPath = text;
    }
};

class vnRepositoryXMLParser::HashCodeTagHandler : public Handler
{
public:
    using Handler::Handler;
    void EndElement(const std::wstring&, std::wstring text) override
    {
        // Figures from an earlier reply may still be in the list; without this test a hash code in
        // a category reply would overwrite that of the last one.
        if (parser->listKind != 1)
            return;
        if (vnRepositoryFigure* figure = parser->LastFigure())
            figure->hashCode = text;
    }
};

vnRepositoryXMLParser::vnRepositoryXMLParser()
{
    SetMaxElementDepth(kMaxReplyDepth);
}

// INT_MAX, 2147483647, has ten digits, and any ten digits fit in a long long, so the length test
// rules out overflow in the loop. "007" reads as 7; "2147483648", "-1" and " 5" are refused. On
// failure value stays untouched, so callers can keep their default.
bool vnRepositoryXMLParser::ReadNumber(const std::wstring& text, int& value)
{
    if (text.empty() || text.size() > 10)
        return false;
    long long number = 0;
    for (const wchar_t c : text) {
        if (c < L'0' || c > L'9')
            return false;
        number = number * 10 + (c - L'0');
    }
    if (number > INT_MAX)
        return false;
    value = static_cast<int>(number);
    return true;
}

// A list kind other than 0 or 1 gives null, and the shared elements are then ignored.
vnRepositoryObject* vnRepositoryXMLParser::LastChosen() const
{
    if (listKind == 0)
        return LastCategory();
    if (listKind == 1)
        return LastFigure();
    return nullptr;
}

void vnRepositoryXMLParser::RegisterHandlers()
{
    RegisterHandler(L"categories", std::make_shared<CategoriesTagHandler>(this));
    RegisterHandler(L"category", std::make_shared<CategoryTagHandler>(this));
    RegisterHandler(L"name", std::make_shared<NameTagHandler>(this));
    RegisterHandler(L"description", std::make_shared<DescriptionTagHandler>(this));
    // One handler under three names means one shared stack, so an "imageData" nested in an "image"
    // gets its own buffer and the outer text resumes afterwards.
    const auto image = std::make_shared<ImageTagHandler>(this);
    for (const wchar_t* name : {L"image", L"thumbnail", L"imageData"})
        RegisterHandler(name, image);
    const auto subcategory = std::make_shared<SubcategoryTagHandler>(this);
    RegisterHandler(L"subcategory", subcategory);
    RegisterHandler(L"subcategoryName", subcategory);
    RegisterHandler(L"figure", std::make_shared<FigureTagHandler>(this));
    RegisterHandler(L"header", std::make_shared<HeaderTagHandler>(this));
    RegisterHandler(L"footer", std::make_shared<FooterTagHandler>(this));
    const auto detail = std::make_shared<FigureDetailTagHandler>(this);
    RegisterHandler(L"figureDetail", detail);
    RegisterHandler(L"figures", detail);
    RegisterHandler(L"figureData", std::make_shared<FigureDataTagHandler>(this));
    RegisterHandler(L"fullPath", std::make_shared<FullPathTagHandler>(this));
    RegisterHandler(L"hashCode", std::make_shared<HashCodeTagHandler>(this));
}

// Must run before parsing starts. Handlers are registered on the first parse only; later calls
// just change kind and target. The lists are not cleared here, so a reply without a list element
// adds to or alters what is already held.
void vnRepositoryXMLParser::Prepare(int kind, int target)
{
    listKind = kind;
    idTarget = target;
    if (!handlersRegistered) {
        RegisterHandlers();
        handlersRegistered = true;
    }
}

bool vnRepositoryXMLParser::Parse(const wxString& text, int kind, int target)
{
    Prepare(kind, target);
    return ParseString(text.ToStdWstring());
}

bool vnRepositoryXMLParser::Parse(const std::string& utf8, int kind, int target)
{
    Prepare(kind, target);
    return ParseUtf8(utf8);
}
