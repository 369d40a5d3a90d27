#include "xml/vnXMLDOM.h"

#include "encoding/TextEncoding.h"
#include "xml/XMLChString.h"
#include "xml/XMLParserSafety.h"

#include <xercesc/dom/DOMConfiguration.hpp>
#include <xercesc/dom/DOMError.hpp>
#include <xercesc/dom/DOMErrorHandler.hpp>
#include <xercesc/dom/DOMException.hpp>
#include <xercesc/dom/DOMImplementation.hpp>
#include <xercesc/dom/DOMImplementationLS.hpp>
#include <xercesc/dom/DOMImplementationRegistry.hpp>
#include <xercesc/dom/DOMLSParserFilter.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/Wrapper4InputSource.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>

#include <algorithm>

namespace {

const XMLCh kLoadAndSaveFeature[] = u"LS";
const XMLCh kBufferId[] = u"0";
const XMLCh kWideTextEncoding[] = u"UTF-16LE";

std::wstring WideFromXMLCh(const XMLCh* text)
{
    return XMLChString(text).GetString();
}

} // namespace

// Keeps the first fatal error's message and stops the parse there. Without it
// the builder may hand back the part of the tree read before the error.
class vnXMLDOM::ErrorRecorder : public xercesc::DOMErrorHandler
{
public:
    bool handleError(const xercesc::DOMError& error) override
    {
        if (error.getSeverity() != xercesc::DOMError::DOM_SEVERITY_FATAL_ERROR)
            return true; // warnings and validity errors do not fail a parse
        if (!failed_)
            message_ = WideFromXMLCh(error.getMessage());
        failed_ = true;
        return false;
    }

    void Clear()
    {
        failed_ = false;
        message_.clear();
    }
    bool Failed() const { return failed_; }
    const std::wstring& Message() const { return message_; }

private:
    bool failed_ = false;
    std::wstring message_;
};

// Counts the open elements as the builder reports them (each element's start,
// and the element again once complete) and interrupts the parse at the first
// element nested past its bound. It accepts every node.
class vnXMLDOM::DepthLimit : public xercesc::DOMLSParserFilter
{
public:
    FilterAction startElement(xercesc::DOMElement* /*element*/) override
    {
        if (++depth_ > maxDepth_) {
            tooDeep_ = true;
            return FILTER_INTERRUPT;
        }
        return FILTER_ACCEPT;
    }
    FilterAction acceptNode(xercesc::DOMNode* node) override
    {
        if (node->getNodeType() == xercesc::DOMNode::ELEMENT_NODE && depth_ > 0)
            --depth_;
        return FILTER_ACCEPT;
    }
    xercesc::DOMNodeFilter::ShowType getWhatToShow() const override
    {
        return xercesc::DOMNodeFilter::SHOW_ELEMENT;
    }

    void Clear()
    {
        depth_ = 0;
        tooDeep_ = false;
    }
    bool TooDeep() const { return tooDeep_; }
    void SetMaxDepth(std::size_t depth)
    {
        maxDepth_ = std::clamp<std::size_t>(depth, 1, kXMLMaxElementDepth);
    }
    std::size_t MaxDepth() const { return maxDepth_; }

private:
    std::size_t maxDepth_ = kXMLMaxElementDepth;
    std::size_t depth_ = 0;
    bool tooDeep_ = false;
};

vnXMLDOM::vnXMLDOM()
    : securityManager_(MakeXMLSecurityManager()), errorRecorder_(std::make_unique<ErrorRecorder>()),
      depthLimit_(std::make_unique<DepthLimit>())
{
}

vnXMLDOM::~vnXMLDOM()
{
    Reset();
}

void vnXMLDOM::Reset()
{
    if (builder_ != nullptr)
        builder_->release();
    builder_ = nullptr;
    document_ = nullptr;
}

void vnXMLDOM::SetMaxElementDepth(std::size_t depth)
{
    depthLimit_->SetMaxDepth(depth);
}

std::size_t vnXMLDOM::GetMaxElementDepth() const
{
    return depthLimit_->MaxDepth();
}

bool vnXMLDOM::TooDeep() const
{
    return depthLimit_->TooDeep();
}

void vnXMLDOM::CreateBuilder()
{
    auto* implementation = static_cast<xercesc::DOMImplementationLS*>(
        xercesc::DOMImplementationRegistry::getDOMImplementation(kLoadAndSaveFeature));
    builder_ = implementation->createLSParser(xercesc::DOMImplementationLS::MODE_SYNCHRONOUS, nullptr,
                                              xercesc::XMLPlatformUtils::fgMemoryManager, nullptr);

    xercesc::DOMConfiguration* config = builder_->getDomConfig();
    config->setParameter(xercesc::XMLUni::fgDOMDisallowDoctype, true);
    config->setParameter(xercesc::XMLUni::fgXercesLoadExternalDTD, false);
    config->setParameter(xercesc::XMLUni::fgXercesDisableDefaultEntityResolution, true);
    config->setParameter(xercesc::XMLUni::fgXercesSecurityManager, securityManager_.get());
    config->setParameter(xercesc::XMLUni::fgDOMErrorHandler,
                         static_cast<xercesc::DOMErrorHandler*>(errorRecorder_.get()));
    builder_->setFilter(depthLimit_.get());
}

bool vnXMLDOM::Parse(const std::wstring& text)
{
    Reset();
    errorMessage_.clear();
    errorRecorder_->Clear();
    depthLimit_->Clear();

    std::string bytes;
    AppendUtf16LE(text, bytes);
    try {
        CreateBuilder();
        auto* source = new xercesc::MemBufInputSource(reinterpret_cast<const XMLByte*>(bytes.data()),
                                                      bytes.size(), kBufferId, false);
        source->setCopyBufToStream(false); // the bytes outlive the parse
        source->setEncoding(kWideTextEncoding);
        xercesc::Wrapper4InputSource input(source, true); // adopts the source, not the bytes
        document_ = builder_->parse(&input);
    } catch (const xercesc::XMLException& e) {
        errorMessage_ = WideFromXMLCh(e.getMessage());
        document_ = nullptr;
    } catch (const xercesc::DOMException& e) {
        errorMessage_ = WideFromXMLCh(e.getMessage());
        document_ = nullptr;
    } catch (...) {
        document_ = nullptr;
    }

    if (depthLimit_->TooDeep()) {
        errorMessage_ = L"XML nested deeper than " + std::to_wstring(depthLimit_->MaxDepth()) + L" elements";
        document_ = nullptr;
    }
    if (errorRecorder_->Failed()) {
        if (errorMessage_.empty())
            errorMessage_ = errorRecorder_->Message();
        document_ = nullptr;
    }
    return document_ != nullptr;
}

bool vnXMLDOM::Visit(DOMVisitor& visitor)
{
    if (document_ == nullptr)
        return false;
    xercesc::DOMElement* const root = document_->getDocumentElement();
    if (root == nullptr)
        return false;

    // Iterative, so that deeply nested input cannot exhaust the call stack.
    // The walk covers the root element's subtree and its following siblings;
    // it never climbs above the root's level.
    const auto enter = [&visitor](xercesc::DOMNode* node) {
        visitor.EnterNode(node);
        switch (node->getNodeType()) {
        case xercesc::DOMNode::ELEMENT_NODE:
            visitor.StartElement(static_cast<xercesc::DOMElement*>(node));
            break;
        case xercesc::DOMNode::TEXT_NODE:
            visitor.StartText(static_cast<xercesc::DOMText*>(node));
            break;
        default:
            break;
        }
    };
    const auto leave = [&visitor](xercesc::DOMNode* node) {
        switch (node->getNodeType()) {
        case xercesc::DOMNode::ELEMENT_NODE:
            visitor.EndElement(static_cast<xercesc::DOMElement*>(node));
            break;
        case xercesc::DOMNode::TEXT_NODE:
            visitor.EndText(static_cast<xercesc::DOMText*>(node));
            break;
        default:
            break;
        }
        visitor.LeaveNode(node);
    };

    xercesc::DOMNode* const topParent = root->getParentNode();
    xercesc::DOMNode* node = root;
    while (node != nullptr) {
        enter(node);
        if (xercesc::DOMNode* child = node->getFirstChild()) {
            node = child;
            continue;
        }
        // No children: leave this node and every ancestor whose last child it
        // completes, then continue with the next sibling.
        for (;;) {
            leave(node);
            if (xercesc::DOMNode* next = node->getNextSibling()) {
                node = next;
                break;
            }
            node = node->getParentNode();
            if (node == topParent) {
                node = nullptr;
                break;
            }
        }
    }
    return true;
}
