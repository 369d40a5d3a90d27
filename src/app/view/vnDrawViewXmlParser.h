#pragma once
// Reads a drawing view's state from a document's XML text: where the geometry
// sits on the page and how large it is, whether axes and grid are shown, the
// display zoom and pan of the "draw_view" element, and the document's id and
// title from its "document" element.

#include <string>

#include "xml/vnXMLParser.h"

class vnDrawView;

class vnDrawViewXmlParser : public vnXMLParser
{
public:
    // `view` may be null; such a reader parses nothing.
    explicit vnDrawViewXmlParser(vnDrawView* view);

    // False at once without a view; otherwise true when the text read
    // without error. Elements handled before an error stay applied.
    bool ParseBuffer(const void* bytes, unsigned byteCount);
    // A local regular file only, read into memory first.
    bool ParseFile(const std::wstring& path);

    vnDrawView* GetView() const { return m_view; }
    // Set inside "draw_view"; "geometry" and "display" count only then. It
    // belongs to this reader and is cleared at every parse start, so a text
    // cut off inside "draw_view" cannot switch the next parse on.
    bool IsInDrawView() const { return m_inDrawView; }
    void SetInDrawView(bool in) { m_inDrawView = in; }

    class vnDrawViewXmlHandler;
    class DVXH_Display;
    class DVXH_Document;
    class DVXH_DrawView;
    class DVXH_Geometry;

private:
    vnDrawView* m_view;
    bool m_inDrawView = false;
};

class vnDrawViewXmlParser::vnDrawViewXmlHandler : public vnXMLHandler
{
public:
    explicit vnDrawViewXmlHandler(vnDrawViewXmlParser* parser) : m_parser(parser) {}

protected:
    vnDrawViewXmlParser* m_parser;
};

class vnDrawViewXmlParser::DVXH_Display : public vnDrawViewXmlHandler
{
public:
    using vnDrawViewXmlHandler::vnDrawViewXmlHandler;
    void StartElement(const std::wstring& name, AttributeMap& attributes) override;
};

class vnDrawViewXmlParser::DVXH_Document : public vnDrawViewXmlHandler
{
public:
    using vnDrawViewXmlHandler::vnDrawViewXmlHandler;
    void StartElement(const std::wstring& name, AttributeMap& attributes) override;
    void EndElement(const std::wstring& name, std::wstring text) override;
};

class vnDrawViewXmlParser::DVXH_DrawView : public vnDrawViewXmlHandler
{
public:
    using vnDrawViewXmlHandler::vnDrawViewXmlHandler;
    void StartElement(const std::wstring& name, AttributeMap& attributes) override;
    void EndElement(const std::wstring& name, std::wstring text) override;
};

class vnDrawViewXmlParser::DVXH_Geometry : public vnDrawViewXmlHandler
{
public:
    using vnDrawViewXmlHandler::vnDrawViewXmlHandler;
    void StartElement(const std::wstring& name, AttributeMap& attributes) override;
};
