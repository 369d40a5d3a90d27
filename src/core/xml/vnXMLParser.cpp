#include "xml/vnXMLParser.h"

#include "encoding/TextEncoding.h"
#include "xml/XMLChString.h"
#include "xml/XMLParserSafety.h"

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/internal/XMLScanner.hpp>
#include <xercesc/sax/AttributeList.hpp>
#include <xercesc/sax/HandlerBase.hpp>
#include <xercesc/sax/SAXParseException.hpp>

#include <algorithm>

namespace {

// Room for the element names of the largest format (the document has about a
// hundred) without rehashing.
constexpr std::size_t kInitialHandlerCapacity = 100;
// The most buckets the attribute map keeps from one start tag to the next.
constexpr std::size_t kReusedAttributeBuckets = 64;

const XMLCh kBufferId[] = u"0";
const XMLCh kWideTextEncoding[] = u"UTF-16LE";

} // namespace

// Receives the library's callbacks and passes them to its parser. Warnings,
// non-fatal errors, whitespace notices, processing instructions and DTD
// notifications keep HandlerBase's behaviour: nothing happens.
class vnXMLParser::SAXHandler : public xercesc::HandlerBase
{
public:
    explicit SAXHandler(vnXMLParser* parser) : parser_(parser) {}

    bool HasFatalError() const { return fatalError_; }
    void ClearFatalError() { fatalError_ = false; }

    void startDocument() override
    {
        ClearFatalError();
        if (parser_ != nullptr)
            parser_->OnStartDocument();
    }
    void startElement(const XMLCh* const name, xercesc::AttributeList& attributes) override
    {
        if (parser_ != nullptr)
            parser_->OnStartElement(name, attributes);
    }
    void characters(const XMLCh* const chars, const XMLSize_t length) override
    {
        if (parser_ != nullptr)
            parser_->OnCharacters(chars, length);
    }
    void endElement(const XMLCh* const name) override
    {
        if (parser_ != nullptr)
            parser_->OnEndElement(name);
    }
    // Recorded, not thrown: the library stops at the first fatal error and
    // the parse operation reports it by its result.
    void fatalError(const xercesc::SAXParseException& /*exception*/) override { fatalError_ = true; }
    void MarkFatalError() { fatalError_ = true; }

private:
    vnXMLParser* parser_;
    bool fatalError_ = false;
};

vnXMLParser::vnXMLParser()
    : xercesc::SAXParser(nullptr, EnsureXMLLibrary(), nullptr), securityManager_(MakeXMLSecurityManager()),
      saxHandler_(std::make_unique<SAXHandler>(this)), maxDepth_(kXMLMaxElementDepth)
{
    handlers_.reserve(kInitialHandlerCapacity);
    setDocumentHandler(saxHandler_.get());
    setErrorHandler(saxHandler_.get());

    // The SAX1 parser has no switch of its own for refusing a DOCTYPE; its
    // scanner has, and the parser lends it to derived classes read-only. The
    // setting lasts across parses.
    const_cast<xercesc::XMLScanner&>(getScanner()).setDisallowDTD(true);
    setLoadExternalDTD(false);
    setDisableDefaultEntityResolution(true);
    setSecurityManager(securityManager_.get());
}

vnXMLParser::~vnXMLParser() = default;

void vnXMLParser::RegisterHandler(const std::wstring& name, std::shared_ptr<vnXMLHandler> handler)
{
    handlers_[name] = std::move(handler);
}

void vnXMLParser::SetMaxElementDepth(std::size_t depth)
{
    maxDepth_ = std::clamp<std::size_t>(depth, 1, kXMLMaxElementDepth);
}

bool vnXMLParser::ParseBuffer(const void* bytes, unsigned byteCount)
{
    xercesc::MemBufInputSource source(static_cast<const XMLByte*>(bytes), byteCount, kBufferId, false);
    // Read in place: the library's default is a copy of the whole text for
    // its stream, which doubled the memory of a large load.
    source.setCopyBufToStream(false);
    return RunParse(source);
}

bool vnXMLParser::ParseUtf8(const std::string& bytes)
{
    if (!IsUtf8(bytes)) {
        ClearParseState();
        saxHandler_->MarkFatalError();
        return false;
    }
    xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(bytes.data()), bytes.size(), kBufferId,
                                      false);
    source.setCopyBufToStream(false);
    source.setEncoding(u"UTF-8");
    return RunParse(source);
}

bool vnXMLParser::ParseString(const std::wstring& text)
{
    std::string bytes;
    AppendUtf16LE(text, bytes);
    xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(bytes.data()), bytes.size(), kBufferId,
                                      false);
    source.setCopyBufToStream(false);
    source.setEncoding(kWideTextEncoding);
    return RunParse(source);
}

bool vnXMLParser::ParseFile(const std::wstring& path)
{
    XMLChString systemId(path);
    ClearParseState();
    try {
        parse(systemId.GetXMLCh());
    } catch (const XMLTooDeepError&) {
        saxHandler_->MarkFatalError();
        errorMessage_ = L"XML nested deeper than " + std::to_wstring(maxDepth_) + L" elements";
    }
    return !saxHandler_->HasFatalError();
}

bool vnXMLParser::RunParse(const xercesc::InputSource& source)
{
    ClearParseState();
    try {
        parse(source);
    } catch (const XMLTooDeepError&) {
        saxHandler_->MarkFatalError();
        errorMessage_ = L"XML nested deeper than " + std::to_wstring(maxDepth_) + L" elements";
    }
    return !saxHandler_->HasFatalError();
}

void vnXMLParser::ClearParseState()
{
    // The library opens every document with startDocument, which clears the
    // same state; this covers a source that fails before it is opened.
    saxHandler_->ClearFatalError();
    errorMessage_.clear();
    OnStartDocument();
}

const std::wstring& vnXMLParser::GetCurrentElementName() const
{
    static const std::wstring none;
    return currentElement_ ? *currentElement_ : none;
}

const std::wstring& vnXMLParser::TagName(const XMLCh* name)
{
    XMLChString::Assign(tagName_, name);
    return tagName_;
}

vnXMLHandler* vnXMLParser::FindHandler(const std::wstring& name) const
{
    const auto found = handlers_.find(name);
    return found == handlers_.end() ? nullptr : found->second.get();
}

void vnXMLParser::OnStartDocument()
{
    currentText_.clear();
    pendingHigh_ = 0;
    textStack_.clear();
    gathering_ = false;
    pieces_ = nullptr;
    piecesStack_.clear();
}

void vnXMLParser::FlushSurrogate()
{
    if (pendingHigh_ != 0)
        currentText_.push_back(static_cast<wchar_t>(pendingHigh_));
    pendingHigh_ = 0;
}

void vnXMLParser::OnStartElement(const XMLCh* name, xercesc::AttributeList& attributes)
{
    // The enclosing open elements are on the text stack.
    if (textStack_.size() >= maxDepth_)
        throw XMLTooDeepError();
    FlushSurrogate();
    textStack_.emplace_back(std::move(currentText_), gathering_);
    piecesStack_.push_back(pieces_);
    currentText_.clear();

    const std::wstring& wideName = TagName(name);
    vnXMLHandler* const handler = FindHandler(wideName);
    pieces_ = handler != nullptr && handler->TakesTextInPieces() ? handler : nullptr;
    gathering_ = handler != nullptr && pieces_ == nullptr && handler->TakesText();
    if (handler == nullptr)
        return;

    // One map serves every start tag: emptied, it keeps its buckets unless
    // a tag with very many attributes grew them.
    if (attributes_.bucket_count() > kReusedAttributeBuckets)
        attributes_ = vnXMLHandler::AttributeMap();
    attributes_.clear();
    const XMLSize_t count = attributes.getLength();
    attributes_.reserve(count);
    std::wstring key;
    for (XMLSize_t i = 0; i < count; ++i) {
        XMLChString::Assign(key, attributes.getName(i));
        XMLChString::Assign(attributes_[std::move(key)], attributes.getValue(i));
    }

    handler->Reset();
    ++tagSerial_;
    currentElement_ = &wideName;
    handler->StartElement(wideName, attributes_);
    currentElement_ = nullptr;
    attributes_.clear();
}

void vnXMLParser::OnCharacters(const XMLCh* chars, XMLSize_t length)
{
    if (pieces_ != nullptr) {
        pieces_->TextPiece(chars, length);
        return;
    }
    if (!gathering_)
        return;
    for (XMLSize_t i = 0; i < length; ++i) {
        const char16_t unit = chars[i];
        if (pendingHigh_ != 0 && unit >= 0xDC00 && unit <= 0xDFFF) {
            currentText_.push_back(
                static_cast<wchar_t>(0x10000 + ((pendingHigh_ - 0xD800) << 10) + (unit - 0xDC00)));
            pendingHigh_ = 0;
            continue;
        }
        FlushSurrogate();
        if (unit >= 0xD800 && unit <= 0xDBFF)
            pendingHigh_ = unit;
        else
            currentText_.push_back(static_cast<wchar_t>(unit));
    }
}

void vnXMLParser::OnEndElement(const XMLCh* name)
{
    FlushSurrogate();
    const std::wstring& wideName = TagName(name);
    // Looked up anew: the table is consulted at every tag.
    if (vnXMLHandler* const handler = FindHandler(wideName)) {
        ++tagSerial_;
        currentElement_ = &wideName;
        handler->EndElement(wideName, std::move(currentText_));
        currentElement_ = nullptr;
    }

    if (textStack_.empty()) {
        currentText_.clear();
        gathering_ = false;
        pieces_ = nullptr;
    } else {
        currentText_ = std::move(textStack_.back().first);
        gathering_ = textStack_.back().second;
        textStack_.pop_back();
        pieces_ = piecesStack_.back();
        piecesStack_.pop_back();
    }
}
