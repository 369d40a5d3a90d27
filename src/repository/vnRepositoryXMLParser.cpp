/*
 * Turns a repository reply in XML into lists of categories or figures. Parse stores which list is
 * wanted and which id field to fill, then feeds the text to handlers registered per tag. An
 * opening tag adds an entry to its list, and the closing tags of its children write their text
 * into the entry added last. The handlers keep no state of their own and share the parser's lists,
 * so the order of the elements decides which entry a text belongs to.
 */
#include "repository/vnRepositoryXMLParser.h"

#include "wxext/Base64.h"

#include <climits>

// Base of the tag handlers. Its parser pointer does not own, so a handler must not outlive the
// parser it was made for. Handlers read listKind and idTarget through it at each element, which
// lets one set serve successive calls of Parse.
class vnRepositoryXMLParser::Handler : public vnXMLHandler
{
public:
    explicit Handler(vnRepositoryXMLParser* parser) : parser(parser) {}

protected:
    // Target 1 fills the gallery-side id; any other target fills remoteId.
    void StoreId(vnRepositoryObject& entry, int value) const
    {
        (parser->idTarget == 1 ? entry.id : entry.remoteId) = value;
    }

    vnRepositoryXMLParser* parser;
};

class vnRepositoryXMLParser::CategoriesTagHandler : public Handler
{
public:
    using Handler::Handler;
    // The list is emptied here and not in Parse, so entries of an earlier reply stay until this
    // element opens.
    void StartElement(const std::wstring&, AttributeMap&) override { parser->categories.clear(); }
    bool TakesText() const override { return false; }
};

class vnRepositoryXMLParser::CategoryTagHandler : public Handler
{
public:
    using Handler::Handler;
    void StartElement(const std::wstring&, AttributeMap& attributes) override
    {
        auto category = std::make_unique<vnRepositoryCategory>();
        int value = 0;
        // A missing or malformed number leaves the field at the value a new category starts with,
        // unlike a figure's id, which becomes 0.
        if (ReadNumber(GetAttribute(attributes, L"id"), value))
            StoreId(*category, value);
        if (ReadNumber(GetAttribute(attributes, L"numFigures"), value))
            category->numFigures = value;
        parser->categories.push_back(std::move(category));
    }
    bool TakesText() const override { return false; }
};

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
        // Unicode, so it is replaced by a plain apostrophe.
        for (wchar_t& c : text)
            if (c == L'\x92')
                c = L'\'';
        wxString name(text);
        // Trims the end only; leading blanks stay part of the name.
        name.Trim(true);
        entry->name = name;
    }
};

// Stores nothing, so the text of a description reaches no entry.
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
    void EndElement(const std::wstring&, std::wstring text) override
    {
        vnRepositoryObject* entry = parser->LastChosen();
        if (entry == nullptr)
            return;
        size_t size = Base64DecodedCapacity(text.size());
        std::unique_ptr<unsigned char[]> bytes(new unsigned char[size > 0 ? size : 1]);
        // Data that cannot be decoded counts as empty: the entry then gets the picture made from
        // zero bytes.
        if (!Base64Decode(text, bytes.get(), size))
            size = 0;
        const wxBitmap picture = DecodeRepositoryPicture(bytes.get(), size);
        if (parser->listKind == 1) {
            // The cast holds because LastChosen returns a figure, and nothing else, for list kind
            // 1. Figures keep the raw bytes beside the picture, categories the picture alone.
            auto* figure = static_cast<vnRepositoryFigure*>(entry);
            figure->SetImageBytes(bytes.get(), size);
            figure->image = picture;
        } else {
            entry->image = picture;
        }
    }
};

// Serves two tags and tells them apart by name. The opening subcategory tag adds a pair with an
// empty name, and the closing subcategoryName fills it in: id 7 gives ("", 7), then ("Coast", 7).
// A name that arrives before any subcategory is dropped.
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
        // The figure joins the list at its opening tag, so the handlers of its children already
        // find it as the last one.
        parser->figures.push_back(std::move(figure));
    }
    bool TakesText() const override { return false; }
};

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

class vnRepositoryXMLParser::FigureDetailTagHandler : public Handler
{
public:
    using Handler::Handler;
    void StartElement(const std::wstring& name, AttributeMap&) override
    {
        parser->figures.clear();
        // Both tags start a fresh list, but only figureDetail adds a figure itself; in a list of
        // figures each figure tag adds its own.
        if (name == L"figureDetail")
            parser->figures.push_back(std::make_unique<vnRepositoryFigure>());
    }
    bool TakesText() const override { return false; }
};

class vnRepositoryXMLParser::FigureDataTagHandler : public Handler
{
public:
    using Handler::Handler;
    void EndElement(const std::wstring&, std::wstring text) override
    {
        vnRepositoryFigure* figure = parser->LastFigure();
        if (figure == nullptr)
            return;
        size_t size = Base64DecodedCapacity(text.size()) + 10;
        std::unique_ptr<unsigned char[]> bytes(new unsigned char[size]());
        // As with pictures, a failed decoding hands on a length of zero.
        if (!Base64Decode(text, bytes.get(), size))
            size = 0;
        figure->SetClipboardData(bytes.get(), size);
    }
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
        // The code is kept only when figures were asked for, even if a figure is left in the list
        // from before.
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

// Accepts plain decimal digits only, so "-1", "+5" and " 7" fail. On failure value is left
// untouched, and callers choose their own fallback.
bool vnRepositoryXMLParser::ReadNumber(const std::wstring& text, int& value)
{
    // Ten digits are enough for INT_MAX, 2147483647, and cannot overflow the long long sum.
    // "2147483648" passes here and fails the range check below.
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

// The entry that name, picture and path texts belong to. Null for an empty list or a kind other
// than 0 and 1, and the handlers then ignore the text.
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
    // One object can stand under several tags because it holds nothing but the parser pointer.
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

bool vnRepositoryXMLParser::Parse(const wxString& text, int kind, int target)
{
    // Set before parsing starts, as the handlers consult both while the text is being read.
    listKind = kind;
    idTarget = target;
    // The handlers are registered at the first call and reused by later ones.
    if (!handlersRegistered) {
        RegisterHandlers();
        handlersRegistered = true;
    }
    return ParseString(text.ToStdWstring());
}
