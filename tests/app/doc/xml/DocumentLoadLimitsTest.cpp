// Loads of generated large and deeply nested figure files through File >
// Open: the memory a load takes at its peak, and the refusal of nesting past
// the document bound.
#include "doc/DocTestFixture.h"
#include "doc/items/vnPoint.h"
#include "doc/xml/vnDocIO.h"
#include "doc/xml/vnDocXmlParser.h"
#include "encoding/TextEncoding.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kFreedBlocksStayResident = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kFreedBlocksStayResident = true;
#else
constexpr bool kFreedBlocksStayResident = false;
#endif
#else
constexpr bool kFreedBlocksStayResident = false;
#endif

// A field of /proc/self/status in kB; -1 when it cannot be read.
long StatusKb(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key + ":", 0) == 0)
            return std::atol(line.c_str() + key.size() + 1);
    return -1;
}

// Starts measuring the peak resident size afresh; false where the system
// cannot.
bool ResetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
    const long peak = StatusKb("VmHWM");
    const long now = StatusKb("VmRSS");
    return peak >= 0 && now >= 0 && peak <= now + 1024;
}

std::string Utf16File(const std::wstring& text)
{
    std::string bytes = "\xff\xfe";
    AppendUtf16LE(text, bytes);
    return bytes;
}

std::string Compressed(const std::string& text)
{
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::string packed(size, '\0');
    EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
                        reinterpret_cast<const Bytef*>(text.data()), static_cast<uLong>(text.size()), 6),
              Z_OK);
    packed.resize(size);
    return packed;
}

class DocumentLoadLimitsTest : public DocTestFixture
{
protected:
    void SetUp() override
    {
        DocTestFixture::SetUp();
        // The document format itself, as the program opens files.
        doc->SetCodec(std::make_shared<vnDocIO>());
    }

    void WriteFile(const std::string& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
};

TEST_F(DocumentLoadLimitsTest, CompressedFileIsReadInPlaceAndPeaksUnderOneAndAHalfTimesItsText)
{
    // Points, then a long run of white space between elements: a small file
    // that inflates to some 40 MB.
    constexpr int kPoints = 500;
    constexpr std::size_t kPadding = 20u << 20;
    std::string path = folder / "large.cvn";
    std::size_t inflated = 0;
    {
        std::wstring text = L"<?xml version=\"1.0\" encoding=\"UTF-16\"?><vn><document>";
        for (int i = 1; i <= kPoints; ++i)
            text += L"<point id=\"" + std::to_wstring(i) + L"\" x=\"" + std::to_wstring(i) + L"\" y=\"1\"/>";
        text.append(kPadding, L' ');
        text += L"</document></vn>";
        const std::string bytes = Utf16File(text);
        inflated = bytes.size();
        WriteFile(path, Compressed(bytes));
    }
    ASSERT_TRUE(ResetPeak()) << "the peak resident size cannot be reset here";
    const long before = StatusKb("VmRSS");

    ASSERT_TRUE(doc->OnOpenDocument(path));

    const long peak = StatusKb("VmHWM");
    const long after = StatusKb("VmRSS");
    EXPECT_EQ(ItemsOf<vnPoint>().size(), static_cast<std::size_t>(kPoints));
    // The load is one step of a fresh history.
    EXPECT_EQ(History().GetCount(), 1u);
    // What the load held at its peak beyond what the figure keeps: the
    // inflated text once, read in place (a copy of it for the XML reader
    // would make twice), and a little for the toolkit's own needs. Under
    // AddressSanitizer freed blocks stay resident in its quarantine, such as
    // the text the angle-mode check inflated before the load.
    const long figure = std::max(0L, after - before);
    const long text = static_cast<long>(inflated / 1024);
    const long allowed = (kFreedBlocksStayResident ? 2 * text : text + text / 2) + figure + 8 * 1024;
    EXPECT_LE(peak - before, allowed) << "inflated " << inflated / 1024 << " kB, figure " << figure << " kB";
}

TEST_F(DocumentLoadLimitsTest, FileNestedPastTheBoundIsRefusedAndTheFigureStays)
{
    Point(1, 2);
    doc->Modify(false); // a modified document would ask about saving first
    std::string kept;
    ASSERT_TRUE(doc->WriteBytes(kept, false));
    std::wstring text = L"<?xml version=\"1.0\" encoding=\"UTF-16\"?><vn><document>";
    for (int i = 0; i < 100000; ++i)
        text += L"<g>";
    for (int i = 0; i < 100000; ++i)
        text += L"</g>";
    text += L"</document></vn>";
    const std::string path = folder / "deep.xml";
    WriteFile(path, Utf16File(text));

    const wxString title = doc->GetTitle();
    EXPECT_FALSE(doc->OnOpenDocument(path));
    // The title names the file even after a failed open; the figure stays.
    EXPECT_EQ(doc->GetTitle(), "deep.xml");
    doc->SetTitle(title);
    std::string now;
    ASSERT_TRUE(doc->WriteBytes(now, false));
    EXPECT_EQ(now, kept);
    // One message, centred on the frame, that says why.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages.front().Find("nested deeper than 1000"), wxNOT_FOUND) << messages.front();
}

} // namespace
