#pragma once
// Element handler of the SAX reader: vnXMLParser hands every start and end tag
// of the element names a handler is registered for to that handler. One handler
// object serves all elements of its name for a whole parse, nested ones
// included, and may keep state from its StartElement to its EndElement.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

class vnXMLHandler
{
public:
    // Hashes a name the same whether it is held as a string or looked up as a
    // view, so that a lookup by a literal name makes no string.
    struct NameHash
    {
        using is_transparent = void;
        std::size_t operator()(std::wstring_view name) const { return std::hash<std::wstring_view>{}(name); }
    };
    // Attribute name to value of one start tag. The parser fills the map anew
    // for each start tag; it is not to be kept after StartElement returns.
    using AttributeMap = std::unordered_map<std::wstring, std::wstring, NameHash, std::equal_to<>>;

    virtual ~vnXMLHandler() = default;

    // Called right before every StartElement, so that a handler can forget
    // what it kept from the previous element of its name.
    virtual void Reset() {}
    virtual void StartElement(const std::wstring& name, AttributeMap& attributes);
    // `text` is the element's own character data: the text lying directly
    // inside it, without the text of its child elements.
    virtual void EndElement(const std::wstring& name, std::wstring text);
    // Whether EndElement reads its text. The parser gathers the character
    // data only of elements whose handler takes it; the others get an empty
    // text, so that a long text where none is read costs no memory.
    virtual bool TakesText() const { return true; }
    // Whether the element's own character data goes, as it arrives, to
    // TextPiece instead (EndElement then gets an empty text): a handler of
    // long texts reads them as they come, without the parser holding them.
    virtual bool TakesTextInPieces() const { return false; }
    // A piece of the element's own character data as UTF-16 code units; a
    // surrogate pair may fall across two pieces.
    virtual void TextPiece(const char16_t* /*units*/, std::size_t /*count*/) {}

    // The value of attribute `name`; an attribute the tag does not carry reads
    // as "" and is then entered in the map with that empty value.
    static std::wstring& GetAttribute(AttributeMap& attributes, std::wstring_view name);
    // True for exactly "1", "true" and "t"; false for any other text.
    static bool ParseBool(const std::wstring& text);
};
