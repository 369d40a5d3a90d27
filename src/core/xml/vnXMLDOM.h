#pragma once
// DOM reader: parses one whole XML text into a tree and walks it with a
// visitor. The readers of content and presentation MathML use it. Like the SAX
// reader it refuses document type declarations, external entities and entity
// expansion; the first one made initialises the XML library for the run.

#include <xercesc/dom/DOMDocument.hpp>
#include <xercesc/dom/DOMElement.hpp>
#include <xercesc/dom/DOMLSParser.hpp>
#include <xercesc/dom/DOMNode.hpp>
#include <xercesc/dom/DOMText.hpp>
#include <xercesc/util/SecurityManager.hpp>

#include <cstddef>
#include <memory>
#include <string>

class vnXMLDOM
{
public:
    // Visitor of a parsed tree; every operation does nothing in the base, so a
    // visitor overrides only what it needs.
    class DOMVisitor
    {
    public:
        virtual ~DOMVisitor() = default;
        // Any node, before its children.
        virtual void EnterNode(xercesc::DOMNode* /*node*/) {}
        // Any node, after its children and after EndElement or EndText.
        virtual void LeaveNode(xercesc::DOMNode* /*node*/) {}
        // An element node, right after EnterNode.
        virtual void StartElement(xercesc::DOMElement* /*element*/) {}
        // An element node, after its children, before LeaveNode.
        virtual void EndElement(xercesc::DOMElement* /*element*/) {}
        // A text node (not a CDATA section), right after EnterNode.
        virtual void StartText(xercesc::DOMText* /*text*/) {}
        // A text node, before LeaveNode.
        virtual void EndText(xercesc::DOMText* /*text*/) {}
    };

    // The name under which the MathML readers hold their parser.
    using DOMParser = vnXMLDOM;

    vnXMLDOM();
    ~vnXMLDOM();
    vnXMLDOM(const vnXMLDOM&) = delete;
    vnXMLDOM& operator=(const vnXMLDOM&) = delete;

    // Forgets any earlier document and parses `text`, handed over as UTF-16 so
    // that an encoding named by its declaration plays no part. False, with no
    // document and the library's message kept, when the text is not
    // well-formed, is refused or the library fails in any other way; for
    // elements nested deeper than the depth bound the message is "XML nested
    // deeper than N elements" (kXMLTooDeepMessage at the framework's bound)
    // and TooDeep() answers true.
    bool Parse(const std::wstring& text);

    // Elements nested deeper than this fail the parse as the first one past
    // it starts (kXMLMaxElementDepth unless set; at most that, at least 1).
    // The library's cost grows with the square of the depth, so a reader
    // whose values cannot nest far sets a lower bound.
    void SetMaxElementDepth(std::size_t depth);
    std::size_t GetMaxElementDepth() const;
    // Whether the last parse failed for nesting past the depth bound.
    bool TooDeep() const;

    // Walks the tree from the root element through its following siblings,
    // depth first in document order. False, calling nothing, when there is no
    // document or it has no root element.
    bool Visit(DOMVisitor& visitor);
    bool Traverse(DOMVisitor& visitor) { return Visit(visitor); }

    // Releases the builder and with it every document it built.
    void Reset();

    // Null when no parse succeeded; owned by this object.
    xercesc::DOMDocument* GetDocument() const { return document_; }
    // The library's message for the last failed parse; "" when none was given.
    const std::wstring& GetErrorMessage() const { return errorMessage_; }

private:
    class ErrorRecorder;
    class DepthLimit;

    void CreateBuilder();

    std::unique_ptr<xercesc::SecurityManager> securityManager_;
    std::unique_ptr<ErrorRecorder> errorRecorder_;
    std::unique_ptr<DepthLimit> depthLimit_;
    xercesc::DOMLSParser* builder_ = nullptr; // released by Reset
    xercesc::DOMDocument* document_ = nullptr;
    std::wstring errorMessage_;
};
