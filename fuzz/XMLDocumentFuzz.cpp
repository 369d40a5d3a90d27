// XML documents through the reading framework: the SAX reader with handlers
// that gather attributes and texts, and the DOM reader with a walk over the
// whole tree.
#include "FuzzTargets.h"

#include "xml/vnXMLDOM.h"
#include "xml/vnXMLHandler.h"
#include "xml/vnXMLParser.h"

#include <memory>

namespace {

// Touches everything a document handler is handed.
class GatheringHandler : public vnXMLHandler
{
public:
    void StartElement(const std::wstring& name, AttributeMap& attributes) override
    {
        size_ += name.size() + GetAttribute(attributes, L"name").size();
        for (const auto& [key, value] : attributes)
            size_ += key.size() + value.size();
    }
    void EndElement(const std::wstring& name, std::wstring text) override
    {
        size_ += name.size() + text.size() + (ParseBool(text) ? 1 : 0);
    }

private:
    size_t size_ = 0;
};

class CountingVisitor : public vnXMLDOM::DOMVisitor
{
public:
    void StartElement(xercesc::DOMElement*) override { ++elements_; }
    void StartText(xercesc::DOMText*) override { ++texts_; }

private:
    size_t elements_ = 0;
    size_t texts_ = 0;
};

} // namespace

int FuzzXMLDocument(const uint8_t* data, size_t size)
{
    vnXMLParser parser;
    auto handler = std::make_shared<GatheringHandler>();
    for (const wchar_t* name : {L"figure", L"symscalar", L"item", L"a"})
        parser.RegisterHandler(name, handler);
    (void)parser.ParseBuffer(data, static_cast<unsigned>(size));

    vnXMLDOM dom;
    if (dom.Parse(FuzzWideText(data, size))) {
        CountingVisitor visitor;
        (void)dom.Visit(visitor);
    }
    return 0;
}
