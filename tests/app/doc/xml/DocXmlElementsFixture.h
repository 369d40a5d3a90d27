#pragma once
// A document to write and a second one to read into, with the helpers the
// element-family tests share: the document text, a load of a text, and the
// items of a document by class.

#include "doc/DocTestFixture.h"
#include "doc/items/vnCircle.h"
#include "doc/items/vnConic.h"
#include "doc/items/vnItemVisitor.h"
#include "doc/items/vnLine.h"
#include "doc/items/vnPoint.h"
#include "doc/xml/vnDocIO.h"
#include "doc/xml/vnDocXmlParser.h"

#include <memory>
#include <string>
#include <vector>

// Every item of a document in priority order, and the ones of a class.
class CollectItems : public vnItemVisitor
{
public:
    void VisitItem(vnItem&, const vnItemRef& self) override { items.push_back(self.lock()); }

    template <class T> std::vector<std::shared_ptr<T>> Of() const
    {
        std::vector<std::shared_ptr<T>> found;
        for (const vnItemPtr& item : items)
            if (auto typed = std::dynamic_pointer_cast<T>(item))
                found.push_back(typed);
        return found;
    }

    std::vector<vnItemPtr> items;
};

class DocXmlElementsFixture : public DocTestFixture
{
protected:
    void SetUp() override
    {
        DocTestFixture::SetUp();
        loaded = NewDocument();
    }

    void TearDown() override
    {
        delete loaded;
        DocTestFixture::TearDown();
    }

    // The whole document text as a file holds it, without settings or views.
    static std::wstring XmlOf(vnDoc& document)
    {
        std::string bytes;
        EXPECT_TRUE(vnDocIO::WriteText(document, bytes, false, false, false, false, false));
        std::wstring text;
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
            text += static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]) |
                                         (static_cast<unsigned char>(bytes[i + 1]) << 8));
        return text;
    }

    // Reads the text into the second document; the parser stays for its counts.
    bool Load(const std::wstring& text)
    {
        parser = std::make_unique<vnDocXmlParser>(loaded);
        return parser->ParseString(text);
    }

    // Items given as the body of a "document" element.
    bool LoadItems(const std::wstring& body) { return Load(L"<vn><document>" + body + L"</document></vn>"); }

    static CollectItems ItemsOf(vnDoc& document)
    {
        CollectItems collect;
        document.Accept(collect, false);
        return collect;
    }

    static std::wstring NameOf(const vnItemPtr& item)
    {
        const SCGObject object = item->GetSCGObject();
        return object ? object->name().GetText() : std::wstring();
    }

    vnDoc* loaded = nullptr;
    std::unique_ptr<vnDocXmlParser> parser;
};
