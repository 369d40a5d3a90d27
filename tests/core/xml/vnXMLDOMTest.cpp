/*
 * Parses wide texts with vnXMLDOM and checks the calls a visitor receives, what is left after a
 * failure, and where the limits on nesting lie. Parse builds a document that Visit or Traverse
 * then walks; after Reset or a failed parse there is none, and a visit returns false without
 * calling the visitor. Several tests use one object for good and bad texts in turn, because
 * neither the document nor the error state of one parse may reach the next.
 */
#include "xml/vnXMLDOM.h"

#include "xml/HostileDocuments.h"
#include "xml/XercesTestEnvironment.h"
#include "xml/XMLChString.h"
#include "xml/XMLParserSafety.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

// Logs every call, naming elements by tag, text nodes by their data and other
// nodes by their node name ("#comment", "#cdata-section").
class RecordingVisitor : public vnXMLDOM::DOMVisitor
{
public:
    // Enter and leave enclose the calls made for particular node types: a text logs enter, text,
    // endtext, leave, while comments and CDATA sections log only the outer pair.
    void EnterNode(xercesc::DOMNode* node) override { log.push_back(L"enter " + Name(node)); }
    void LeaveNode(xercesc::DOMNode* node) override { log.push_back(L"leave " + Name(node)); }
    void StartElement(xercesc::DOMElement* element) override { log.push_back(L"start " + Name(element)); }
    void EndElement(xercesc::DOMElement* element) override { log.push_back(L"end " + Name(element)); }
    void StartText(xercesc::DOMText* text) override { log.push_back(L"text " + Name(text)); }
    void EndText(xercesc::DOMText* text) override { log.push_back(L"endtext " + Name(text)); }

    std::vector<std::wstring> log;

private:
    // A text node's own node name is the same for all texts, so its data is used to tell them
    // apart. CDATA sections have a node type of their own and therefore keep their node name here.
    static std::wstring Name(xercesc::DOMNode* node)
    {
        if (node->getNodeType() == xercesc::DOMNode::TEXT_NODE)
            return L"'" + XMLChString(node->getNodeValue()).GetString() + L"'";
        return XMLChString(node->getNodeName()).GetString();
    }
};

using Log = std::vector<std::wstring>;

TEST(vnXMLDOM, VisitWalksDepthFirstFromTheRootThroughItsFollowingSiblings)
{
    vnXMLDOM dom;
    // The comments before and after the root tell where the walk begins: it starts at the root, so
    // "before" is never logged, and goes on to the root's siblings, so "after" is.
    ASSERT_TRUE(dom.Parse(L"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n<!--before-->"
                          L"<a>x&amp;&#945;<b/><!--c--><![CDATA[d]]></a><!--after-->"));
    RecordingVisitor visitor;
    ASSERT_TRUE(dom.Visit(visitor));
    // The escaped ampersand and the numeric reference arrive resolved and joined with the x in a
    // single text node.
    EXPECT_EQ(visitor.log,
              (Log{L"enter a", L"start a", L"enter 'x&\u03b1'", L"text 'x&\u03b1'", L"endtext 'x&\u03b1'",
                   L"leave 'x&\u03b1'", L"enter b", L"start b", L"end b", L"leave b", L"enter #comment",
                   L"leave #comment", L"enter #cdata-section", L"leave #cdata-section", L"end a", L"leave a",
                   L"enter #comment", L"leave #comment"}));
}

TEST(vnXMLDOM, VisitWithoutADocumentCallsNothing)
{
    vnXMLDOM dom;
    RecordingVisitor visitor;
    EXPECT_FALSE(dom.Visit(visitor));

    ASSERT_TRUE(dom.Parse(L"<a>1</a>"));
    // The second way to have no document: one was parsed and then given up.
    dom.Reset();
    EXPECT_FALSE(dom.Visit(visitor));
    EXPECT_TRUE(visitor.log.empty());
}

TEST(vnXMLDOM, FailedParseKeepsNoDocumentAndAMessage)
{
    vnXMLDOM dom;
    // Gives the object a document first, so that the failures below have something to drop.
    ASSERT_TRUE(dom.Parse(L"<a>1</a>"));
    for (const wchar_t* text : {L"", L"<a>", L"<a></b>", L"<a x=1/>", L"<math><cn>1</cn>"}) {
        EXPECT_FALSE(dom.Parse(text)) << text;
        EXPECT_EQ(dom.GetDocument(), nullptr);
        EXPECT_FALSE(dom.GetErrorMessage().empty()) << text;
        RecordingVisitor visitor;
        EXPECT_FALSE(dom.Visit(visitor));
        EXPECT_TRUE(visitor.log.empty());
    }

    // The same object parses again after a failure.
    ASSERT_TRUE(dom.Parse(L"<?xml version=\"1.0\" encoding=\"UTF-8\"?><c>\U0001D465</c>"));
    EXPECT_TRUE(dom.GetErrorMessage().empty());
    RecordingVisitor visitor;
    EXPECT_TRUE(dom.Traverse(visitor));
    // Entries 0 and 1 are the calls for c, so entry 2 is its text. The character lies outside the
    // 16-bit range and takes two units in the library's strings; it must come back whole.
    EXPECT_EQ(visitor.log[2], L"enter '\U0001D465'");
}

TEST(vnXMLDOM, DoctypesAndEntitiesAreRefusedNotExpanded)
{
    const auto secret = std::filesystem::path(::testing::TempDir()) / "vnXMLDOMTest-secret.txt";
    // The file has to exist and be readable. Otherwise an external entity could fail merely
    // because its target is absent, and the refusal would prove nothing.
    std::ofstream(secret) << "SECRET";
    for (const HostileDocument& doc : HostileDocuments(secret.wstring())) {
        vnXMLDOM::DOMParser dom;
        EXPECT_FALSE(dom.Parse(doc.text)) << doc.what;
        EXPECT_EQ(dom.GetDocument(), nullptr) << doc.what;
    }
    std::filesystem::remove(secret);
}

// Runs `work` on a thread whose stack is far smaller than the default, so a
// walk that recursed once per level of nesting would overflow it.
template <class Work> void RunOnSmallStack(Work& work)
{
    constexpr std::size_t kStackBytes = 128 * 1024;
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, kStackBytes);
    pthread_t thread;
    // pthread_create takes a plain function pointer. A lambda without captures converts to one,
    // and the work itself travels through the void pointer. It may live on the caller's stack
    // because the join below waits for the thread.
    const auto run = [](void* arg) -> void* {
        (*static_cast<Work*>(arg))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, run, &work), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

TEST(vnXMLDOM, DeepNestingIsWalkedWithoutRecursion)
{
    // Shared over 128 KiB, 20000 levels leave about 6 bytes each, too little for even one stack
    // frame per level. The depth must also stay within the framework's bound, or the parse itself
    // would fail.
    constexpr int kDepth = 20000;
    std::wstring text;
    for (int i = 0; i < kDepth; ++i)
        text += L"<e>";
    for (int i = 0; i < kDepth; ++i)
        text += L"</e>";

    struct Counter : vnXMLDOM::DOMVisitor
    {
        // The deepest count shows that the walk reached the innermost element, and a depth back at
        // 0 that starts and ends balance.
        int depth = 0, deepest = 0, ends = 0;
        void StartElement(xercesc::DOMElement*) override { deepest = std::max(deepest, ++depth); }
        void EndElement(xercesc::DOMElement*) override
        {
            --depth;
            ++ends;
        }
    } counter;
    vnXMLDOM dom;
    ASSERT_TRUE(dom.Parse(text));
    // Stays false if the thread cannot be started, so the test cannot pass without a walk.
    bool visited = false;
    // Only the walk runs on the small stack; the parse above used the normal one.
    auto walk = [&] { visited = dom.Visit(counter); };
    RunOnSmallStack(walk);
    EXPECT_TRUE(visited);
    EXPECT_EQ(counter.deepest, kDepth);
    EXPECT_EQ(counter.ends, kDepth);
    EXPECT_EQ(counter.depth, 0);
}

} // namespace

// Elements nested `depth` deep, each after `siblings` empty elements.
static std::wstring Nested(std::size_t depth, std::size_t siblings = 0)
{
    // Nested(2, 1) gives <e><s/><e><s/></e></e>. The empty elements sit inside an e, so any
    // siblings make the text one level deeper than depth says.
    std::wstring text;
    for (std::size_t i = 0; i < depth; ++i) {
        text += L"<e>";
        for (std::size_t k = 0; k < siblings; ++k)
            text += L"<s/>";
    }
    for (std::size_t i = 0; i < depth; ++i)
        text += L"</e>";
    return text;
}

TEST(vnXMLDOM, NestingPastTheDepthBoundIsRefusedWithItsMessage)
{
    vnXMLDOM dom;
    // At the bound, and far more elements than the bound side by side.
    EXPECT_TRUE(dom.Parse(Nested(kXMLMaxElementDepth)));
    // Only three levels deep but with three times the bound in elements, which shows that open
    // elements are counted and not their total.
    EXPECT_TRUE(dom.Parse(L"<r>" + Nested(1, 3 * kXMLMaxElementDepth) + L"</r>"));
    EXPECT_TRUE(dom.Parse(Nested(kXMLMaxElementDepth / 2, 2)));

    for (const std::size_t depth : {kXMLMaxElementDepth + 1, 3 * kXMLMaxElementDepth}) {
        const std::wstring text = Nested(depth);
        EXPECT_FALSE(dom.Parse(text));
        EXPECT_EQ(dom.GetDocument(), nullptr);
        EXPECT_EQ(dom.GetErrorMessage(), kXMLTooDeepMessage);
    }
    // The object parses again afterwards.
    ASSERT_TRUE(dom.Parse(L"<a>1</a>"));
    EXPECT_TRUE(dom.GetErrorMessage().empty());
}

TEST(vnXMLDOM, OwnDepthBoundRefusesWithItsMessageAndStaysWithinTheFrameworks)
{
    vnXMLDOM dom;
    dom.SetMaxElementDepth(3);
    EXPECT_EQ(dom.GetMaxElementDepth(), 3u);
    EXPECT_TRUE(dom.Parse(Nested(3)));
    // Two levels of e with s inside them reach level 3, exactly the bound.
    EXPECT_TRUE(dom.Parse(Nested(2, 2)));
    EXPECT_FALSE(dom.TooDeep());

    // The r around it adds a fourth level to a text that passed on its own.
    EXPECT_FALSE(dom.Parse(L"<r>" + Nested(3) + L"</r>"));
    EXPECT_TRUE(dom.TooDeep());
    EXPECT_EQ(dom.GetDocument(), nullptr);
    EXPECT_EQ(dom.GetErrorMessage(), L"XML nested deeper than 3 elements");

    // The refusal belongs to the failed parse only; a malformed text is no
    // nesting fault.
    EXPECT_TRUE(dom.Parse(L"<r/>"));
    EXPECT_FALSE(dom.TooDeep());
    // Fails for its missing end tags at depth 2, so a false result alone does not tell a caller
    // that the nesting was at fault.
    EXPECT_FALSE(dom.Parse(L"<r><a>"));
    EXPECT_FALSE(dom.TooDeep());

    dom.SetMaxElementDepth(0);
    // Zero is raised to 1, the least that admits a root element; a child is then already too deep.
    EXPECT_EQ(dom.GetMaxElementDepth(), 1u);
    EXPECT_TRUE(dom.Parse(L"<r/>"));
    EXPECT_FALSE(dom.Parse(L"<r><a/></r>"));
    // A larger bound than the framework's is cut down to it, and a refusal there carries the
    // framework's own message.
    dom.SetMaxElementDepth(10 * kXMLMaxElementDepth);
    EXPECT_EQ(dom.GetMaxElementDepth(), kXMLMaxElementDepth);
    EXPECT_FALSE(dom.Parse(Nested(kXMLMaxElementDepth + 1)));
    EXPECT_EQ(dom.GetErrorMessage(), kXMLTooDeepMessage);
}
