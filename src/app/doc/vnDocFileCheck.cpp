/*
 * Explains why a figure file cannot be opened. A quick check looks at the file's status, size and
 * first 64 KB, inflating a little of it if compressed, and decides whether the first element can
 * be that of a figure. After a load has failed, the diagnosis repeats that check, then reads the
 * whole file and parses it again with a handler that tracks the open elements, to tell where
 * reading stopped. Both give a Result, which Describe turns into the message shown to the user.
 */
#include "doc/vnDocFileCheck.h"

#include "doc/xml/vnDocXmlParser.h"
#include "xml/XMLChString.h"
#include "xml/XMLParserSafety.h"

#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/internal/XMLScanner.hpp>
#include <xercesc/parsers/SAXParser.hpp>
#include <xercesc/sax/HandlerBase.hpp>
#include <xercesc/sax/SAXParseException.hpp>

#include <wx/intl.h>

namespace {

using Problem = vnDocFileCheck::Problem;
using Result = vnDocFileCheck::Result;

// Enough of a file to see its compression header and its first element.
constexpr std::size_t kHeadBytes = 64 * 1024;
// Limit on the inflated text examined before loading; text that is not compressed is examined up
// to the full head size.
constexpr std::size_t kHeadTextBytes = 16 * 1024;
// The root element of every figure file.
constexpr char16_t kRootElement[] = u"vn";

// Fills in the problem alone; the reason, element and line are added by callers that know them.
Result Make(Problem problem)
{
    Result result;
    result.problem = problem;
    return result;
}

// A zlib stream (deflate, window up to 32 KB, header check) or a gzip one.
bool HasCompressionHeader(const std::string& bytes)
{
    if (bytes.size() < 2)
        return false;
    const auto b0 = static_cast<unsigned char>(bytes[0]);
    const auto b1 = static_cast<unsigned char>(bytes[1]);
    // The gzip signature is tested first because 0x1f has the low nibble 15 and would fail the
    // zlib test.
    if (b0 == 0x1f && b1 == 0x8b)
        return true;
    // For the bytes 78 9c the low nibble is 8, the high one 7, and 0x789c = 30876 = 31 * 996, so
    // the header passes. Both bytes together must be a multiple of 31.
    return (b0 & 0x0f) == 8 && (b0 >> 4) <= 7 && ((b0 << 8) | b1) % 31 == 0;
}

// Inflates as much as the bytes give, up to limit bytes of output. Complete
// tells whether the stream reached its end mark; false is returned only for
// data that is no stream at all or goes wrong before its end.
struct Inflated
{
    // What was inflated before the stop, kept even when the stream turns out broken or cut off.
    std::string text;
    bool complete = false;
    bool broken = false;
    // Set when the limit cut the output. Neither complete nor broken is set then, since the rest
    // of the stream was not looked at.
    bool overLimit = false;
};

Inflated InflatePrefix(const std::string& packed, std::size_t limit)
{
    Inflated out;
    z_stream stream{};
    // 15 allows the largest window, and adding 32 makes zlib recognise a zlib or gzip header by
    // itself.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) {
        out.broken = true;
        return out;
    }
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    std::vector<char> chunk(64 * 1024);
    for (;;) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
        stream.avail_out = static_cast<uInt>(chunk.size());
        const int status = inflate(&stream, Z_NO_FLUSH);
        const std::size_t produced = chunk.size() - stream.avail_out;
        // Tested before the status, so the limit wins over an end mark or error met in the same
        // step. With a limit of 16 KB, a first chunk of 64 KB is cut to 16 KB and the loop ends.
        if (out.text.size() + produced > limit) {
            out.text.append(chunk.data(), limit - out.text.size());
            out.overLimit = true;
            break;
        }
        out.text.append(chunk.data(), produced);
        if (status == Z_STREAM_END) {
            out.complete = true;
            break;
        }
        if (status != Z_OK) {
            // Z_BUF_ERROR: the input ended before the stream did.
            out.broken = status != Z_BUF_ERROR;
            // Output produced before the fault has already been appended, so a damaged stream
            // still gives its readable beginning.
            break;
        }
        // Guards against turning forever when there is no input left and the last call gave
        // nothing.
        if (stream.avail_in == 0 && produced == 0)
            break;
    }
    inflateEnd(&stream);
    return out;
}

// The text's code units, decoded only as far as the markup needs: UTF-16 in
// either order (by its byte-order mark or its first "<"), else bytes.
std::u16string MarkupUnits(const std::string& bytes)
{
    // Going through unsigned char keeps bytes from 0x80 up from becoming negative, which would
    // spoil the comparisons and the shifts.
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    std::u16string units;
    const std::size_t n = bytes.size();
    bool littleEndian = false;
    bool bigEndian = false;
    std::size_t start = 0;
    // Byte-order marks are tested before the bare "<", and only the marks are skipped: the bytes
    // 3c 00 choose little endian with start 0, so the "<" itself stays in the text.
    if (n >= 2 && at(0) == 0xff && at(1) == 0xfe) {
        littleEndian = true;
        start = 2;
    } else if (n >= 2 && at(0) == 0xfe && at(1) == 0xff) {
        bigEndian = true;
        start = 2;
    } else if (n >= 2 && at(0) == '<' && at(1) == 0) {
        littleEndian = true;
    } else if (n >= 2 && at(0) == 0 && at(1) == '<') {
        bigEndian = true;
    } else if (n >= 3 && at(0) == 0xef && at(1) == 0xbb && at(2) == 0xbf) {
        start = 3;
    }
    if (littleEndian || bigEndian) {
        // A last odd byte is dropped, as the head may be cut in the middle of a unit.
        for (std::size_t i = start; i + 1 < n; i += 2)
            units.push_back(littleEndian ? char16_t(at(i) | at(i + 1) << 8)
                                         : char16_t(at(i) << 8 | at(i + 1)));
    } else {
        // Bytes are copied one for one without decoding UTF-8. That is enough for finding markup,
        // which is ASCII; other characters come out as several units.
        for (std::size_t i = start; i < n; ++i)
            units.push_back(at(i));
    }
    return units;
}

enum class Root {
    Figure,
    Other,
    NoMarkup,
    Undecided, // the text ends before its first element
};

// The characters that can follow an element's name in its start tag: white space, a slash or the
// closing bracket.
bool IsNameEnd(char16_t c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '/' || c == '>';
}

// The first element of the text, past the declaration, comments and a
// document type declaration.
Root FindRoot(const std::u16string& text)
{
    std::size_t i = 0;
    // Moves i past the end mark, or leaves it alone and returns false when the mark lies beyond
    // the text, which makes the answer undecided rather than negative.
    const auto skipTo = [&](const char16_t* end) {
        const std::size_t found = text.find(end, i);
        if (found == std::u16string::npos)
            return false;
        i = found + std::char_traits<char16_t>::length(end);
        return true;
    };
    for (;;) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' || text[i] == '\n'))
            ++i;
        if (i >= text.size())
            return Root::Undecided;
        if (text[i] != '<')
            return Root::NoMarkup;
        // Comments must be tested before the general "<!" case, because a comment may contain ">"
        // and would otherwise be left too early.
        if (text.compare(i, 2, u"<?") == 0) {
            if (!skipTo(u"?>"))
                return Root::Undecided;
        } else if (text.compare(i, 4, u"<!--") == 0) {
            if (!skipTo(u"-->"))
                return Root::Undecided;
        } else if (text.compare(i, 2, u"<!") == 0) {
            if (!skipTo(u">"))
                return Root::Undecided;
        } else {
            const std::size_t begin = i + 1;
            std::size_t end = begin;
            while (end < text.size() && !IsNameEnd(text[end]))
                ++end;
            // A name that runs to the end of the text may be cut off: "<vn" could still continue
            // as "<vnx>", so no verdict is given.
            if (end >= text.size())
                return Root::Undecided;
            if (end == begin)
                return Root::NoMarkup;
            // The whole name has to be equal. In "<vn a=..." the name ends at the space and
            // matches, while "<vnx>" gives Other.
            return text.compare(begin, end - begin, kRootElement) == 0 ? Root::Figure : Root::Other;
        }
    }
}

// Opens the file, or says why it cannot be.
Result OpenFile(const wxString& path, std::unique_ptr<std::FILE, int (*)(std::FILE*)>& file,
                std::uintmax_t& size)
{
    const std::filesystem::path native(static_cast<const char*>(path.fn_str()));
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(native, error);
    // The type is tested before the error code, because a missing path can set the code as well
    // and should be reported as missing, not as unreadable.
    if (status.type() == std::filesystem::file_type::not_found)
        return Make(Problem::Missing);
    if (status.type() == std::filesystem::file_type::directory)
        return Make(Problem::Folder);
    if (error) {
        Result result = Make(Problem::Unreadable);
        result.reason = wxString(error.message());
        return result;
    }
    // Devices, pipes and the like are refused before fopen, which could block on them.
    if (status.type() != std::filesystem::file_type::regular)
        return Make(Problem::NotFigure);
    file.reset(std::fopen(native.c_str(), "rb"));
    if (!file) {
        Result result = Make(Problem::Unreadable);
        result.reason = wxString(std::strerror(errno));
        return result;
    }
    size = std::filesystem::file_size(native, error);
    if (error) {
        Result result = Make(Problem::Unreadable);
        result.reason = wxString(error.message());
        return result;
    }
    if (size == 0)
        return Make(Problem::Empty);
    // The limit applies to the size on disk, compressed or not; the inflated size is limited
    // separately during the diagnosis.
    if (size > kMaxDocumentTextBytes)
        return Make(Problem::TooLarge);
    return Make(Problem::None);
}

// A file shorter than count is no failure: the string shrinks to what was read, and only a stream
// error gives false.
bool ReadUpTo(std::FILE* file, std::string& bytes, std::size_t count)
{
    bytes.resize(count);
    const std::size_t got = std::fread(bytes.data(), 1, count, file);
    bytes.resize(got);
    return std::ferror(file) == 0;
}

// Follows the elements of a text and notes where the XML library stopped.
class StopFinder : public xercesc::HandlerBase
{
public:
    void startElement(const XMLCh* const name, xercesc::AttributeList&) override
    {
        // The document reader's own bound, so that a file it refused for
        // its depth is reported as such.
        if (m_open.size() >= kMaxDocumentElementDepth)
            throw XMLTooDeepError();
        // Pushed after the depth test, so the stack never grows past the bound and its last entry
        // is the deepest element accepted.
        m_open.push_back(XMLChString(name).GetString());
        // The stack holds one name only when a top-level element has just opened, which makes that
        // name the root.
        if (m_open.size() == 1)
            m_root = m_open.back();
    }
    void endElement(const XMLCh* const) override
    {
        if (!m_open.empty())
            m_open.pop_back();
    }
    void fatalError(const xercesc::SAXParseException& exception) override
    {
        // Only the first failure counts. FindStop passes a caught parse exception to this same
        // method, and a repeated report must not replace the line and element already noted.
        if (m_failed)
            return;
        m_failed = true;
        m_line = static_cast<int>(exception.getLineNumber());
        m_element = m_open.empty() ? std::wstring() : m_open.back();
    }
    // The line stays 0 here because no parse exception supplies one; the message then names the
    // element without a line.
    void MarkTooDeep()
    {
        m_failed = true;
        m_tooDeep = true;
        m_element = m_open.empty() ? std::wstring() : m_open.back();
    }

    bool Failed() const { return m_failed; }
    bool TooDeep() const { return m_tooDeep; }
    const std::wstring& Element() const { return m_element; }
    int Line() const { return m_line; }
    const std::wstring& RootElement() const { return m_root; }

private:
    std::vector<std::wstring> m_open;
    std::wstring m_element;
    std::wstring m_root;
    int m_line = 0;
    bool m_failed = false;
    bool m_tooDeep = false;
};

// The library's parser with the protections every reader of the program has.
class ProtectedParser : public xercesc::SAXParser
{
public:
    // EnsureXMLLibrary is called as an argument of the base constructor, so the library is ready
    // before any part of the parser is built.
    ProtectedParser()
        : xercesc::SAXParser(nullptr, EnsureXMLLibrary(), nullptr), m_security(MakeXMLSecurityManager())
    {
        // The scanner is lent to derived classes only; the setting lasts.
        const_cast<xercesc::XMLScanner&>(getScanner()).setDisallowDTD(true);
        setLoadExternalDTD(false);
        setDisableDefaultEntityResolution(true);
        // The parser only borrows the manager, which is why the object keeps it in m_security.
        setSecurityManager(m_security.get());
    }

private:
    std::unique_ptr<xercesc::SecurityManager> m_security;
};

// Scans the text as far as it reads.
void FindStop(const std::string& text, StopFinder& finder)
{
    ProtectedParser parser;
    // One object receives both the elements and the errors, so when an error arrives its stack
    // shows the element being read.
    parser.setDocumentHandler(&finder);
    parser.setErrorHandler(&finder);
    static const XMLCh kSourceId[] = u"figure";
    xercesc::MemBufInputSource source(reinterpret_cast<const XMLByte*>(text.data()), text.size(), kSourceId,
                                      false);
    source.setCopyBufToStream(false); // the text outlives the parse
    try {
        parser.parse(source);
    } catch (const XMLTooDeepError&) {
        finder.MarkTooDeep();
    } catch (const xercesc::SAXParseException& exception) {
        finder.fatalError(exception);
    }
}

} // namespace

// A result of None means only that nothing spoke against the file; loading can still fail. The
// compressed flag comes from the caller and is checked against the header bytes.
vnDocFileCheck::Result vnDocFileCheck::CheckBeforeLoad(const wxString& path, bool compressed)
{
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(nullptr, &std::fclose);
    std::uintmax_t size = 0;
    Result result = OpenFile(path, file, size);
    if (result.problem != Problem::None)
        return result;
    std::string head;
    if (!ReadUpTo(file.get(), head, kHeadBytes)) {
        result = Make(Problem::Unreadable);
        result.reason = wxString(std::strerror(errno));
        return result;
    }
    std::string text = head;
    if (compressed) {
        if (!HasCompressionHeader(head))
            return Make(Problem::NotFigure);
        const Inflated inflated = InflatePrefix(head, kHeadTextBytes);
        // This sees only damage near the start, since inflating stops at the text limit; later
        // faults come to light in the diagnosis.
        if (inflated.broken) {
            result = Make(Problem::Damaged);
            return result;
        }
        // Empty output is conclusive only if the head was the whole file. For a larger file it
        // merely means that the head was not enough.
        if (inflated.text.empty() && head.size() == size) {
            // Nothing but the header: the rest of the file is missing.
            result = Make(Problem::Damaged);
            result.truncated = true;
            return result;
        }
        text = inflated.text;
    }
    switch (FindRoot(MarkupUnits(text))) {
    case Root::Other:
    case Root::NoMarkup:
        return Make(Problem::NotFigure);
    case Root::Figure:
    // An undecided file passes, for instance when a long comment fills the head, and the real
    // reader gets to judge it.
    case Root::Undecided:
        break;
    }
    return Make(Problem::None);
}

vnDocFileCheck::Result vnDocFileCheck::DiagnoseFailedLoad(const wxString& path, bool compressed)
{
    // The quick check is repeated because the file may have changed since, and because its answers
    // are more exact than plain damage.
    Result result = CheckBeforeLoad(path, compressed);
    if (result.problem != Problem::None)
        return result;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(nullptr, &std::fclose);
    std::uintmax_t size = 0;
    result = OpenFile(path, file, size);
    if (result.problem != Problem::None)
        return result;
    std::string bytes;
    // The size comes from OpenFile, which has already refused anything above the document limit,
    // so that limit also bounds this buffer.
    if (!ReadUpTo(file.get(), bytes, static_cast<std::size_t>(size))) {
        result = Make(Problem::Unreadable);
        result.reason = wxString(std::strerror(errno));
        return result;
    }
    // The file is closed before the inflating and parsing, which need only the bytes in memory.
    file.reset();
    bool truncated = false;
    if (compressed) {
        Inflated inflated = InflatePrefix(bytes, kMaxDocumentTextBytes);
        if (inflated.overLimit)
            return Make(Problem::TooLarge);
        truncated = !inflated.complete;
        bytes = std::move(inflated.text);
        if (bytes.empty()) {
            result = Make(Problem::Damaged);
            result.truncated = truncated;
            return result;
        }
    }
    StopFinder finder;
    FindStop(bytes, finder);
    // With the parser's decoding the root name is now certain, so files that the quick check left
    // undecided can be told apart here. An empty root means that parsing stopped before any
    // element.
    if (!finder.RootElement().empty() && finder.RootElement() != std::wstring(L"vn"))
        return Make(Problem::NotFigure);
    // Damage is the answer from here on, even if the parse finds no fault, since the caller has
    // already seen the load fail. The element and line are filled in only when the finder noted a
    // stop.
    result = Make(Problem::Damaged);
    result.truncated = truncated;
    if (finder.Failed()) {
        result.element = wxString(finder.Element());
        result.line = finder.Line();
        result.tooDeep = finder.TooDeep();
    }
    return result;
}

// Builds up to three paragraphs: the apology, the path and the cause. Without a problem the cause
// stays empty and its paragraph is left out.
wxString vnDocFileCheck::Describe(const Result& result, const wxString& path)
{
    wxString cause;
    switch (result.problem) {
    case Problem::None:
        break;
    case Problem::Missing:
        cause = _("The file does not exist.");
        break;
    case Problem::Folder:
        cause = _("This is a folder, not a figure file.");
        break;
    case Problem::Unreadable:
        cause = wxString::Format(_("The file cannot be read: %s."), result.reason);
        break;
    case Problem::Empty:
        cause = _("The file is empty; it is not a figure file.");
        break;
    case Problem::TooLarge:
        cause = _("The file is larger than a figure file can be.");
        break;
    case Problem::NotFigure:
        cause = _("The file is not a figure file.");
        break;
    case Problem::Damaged: {
        const wxString how =
            result.truncated ? _("The file is damaged: it ends too early.") : _("The file is damaged.");
        if (!result.element.empty() && result.line > 0)
            cause = how + " " +
                    wxString::Format(_("Reading stopped in the element \"%s\" on line %d."), result.element,
                                     result.line);
        else if (!result.element.empty())
            cause = how + " " + wxString::Format(_("Reading stopped in the element \"%s\"."), result.element);
        else
            cause = how;
        // Added after any of the forms above, so the place and the depth limit can appear
        // together.
        if (result.tooDeep)
            cause += " " + wxString::Format(_("Its elements are nested deeper than %u."),
                                            static_cast<unsigned>(kMaxDocumentElementDepth));
        break;
    }
    }
    wxString message = _("Sorry, could not open this file.");
    message << "\n\n" << path;
    if (!cause.empty())
        message << "\n\n" << cause;
    return message;
}
