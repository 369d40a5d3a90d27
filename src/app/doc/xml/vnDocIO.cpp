#include "doc/xml/vnDocIO.h"

#include <atomic>
#include <memory>
#include <optional>

#include <zlib.h>

#include <wx/dataobj.h>
#include <wx/file.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/translation.h>
#include <wx/utils.h>
#include <wx/zstream.h>

#include "doc/vnDoc.h"
#include "doc/vnDocCodec.h"
#include "doc/vnDocUndo.h"
#include "doc/vnView.h"
#include "doc/xml/vnDocXmlOutputVisitor.h"
#include "doc/xml/vnDocXmlParser.h"
#include "wxext/wxUnicodeOutputStream.h"
#include "wxext/wxXmlOutputStream.h"

namespace {

constexpr int kVersionMajor = 0;
constexpr int kVersionMinor = 1;
constexpr int kVersionBuild = 0;
// The display kind of equation measures.
constexpr unsigned kEquationMeasureDisplayKind = 4;

std::atomic<bool> g_plainXml{false};

// The document's file name without directory; empty when never saved.
wxString DocumentFileName(const vnDoc& doc)
{
    const wxString path = doc.GetFilename();
    return path.empty() ? wxString() : wxFileName(path).GetFullName();
}

// Counts the bytes that reach a stream and remembers whether any write failed.
bool StreamOk(const wxStreamBase& stream)
{
    const wxStreamError error = stream.GetLastError();
    return error == wxSTREAM_NO_ERROR || error == wxSTREAM_EOF;
}

// Appends what is written to a string, into the room its owner reserved:
// a memory stream of the toolkit grows its buffer by each write's size,
// copying the whole text again and again.
class StringOutputStream : public wxOutputStream
{
public:
    explicit StringOutputStream(std::string& out) : m_out(out) {}

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override
    {
        m_out.append(static_cast<const char*>(buffer), size);
        return size;
    }
    wxFileOffset OnSysTell() const override { return static_cast<wxFileOffset>(m_out.size()); }

private:
    std::string& m_out;
};

// Calls f for each view of the document that keeps a state in the text, in
// the document's view order, until f returns false; false then.
template <class F> bool ForEachView(vnDoc& doc, F&& f)
{
    for (wxList::compatibility_iterator node = doc.GetViews().GetFirst(); node; node = node->GetNext())
        if (auto* view = dynamic_cast<vnView*>(node->GetData()); view && !f(*view))
            return false;
    return true;
}

} // namespace

wxString vnDocIO::EscapeAttribute(const wxString& text)
{
    wxString out;
    out.reserve(text.length());
    for (const wxUniChar c : text) {
        switch (static_cast<wchar_t>(c.GetValue())) {
        case L'&':
            out += "&amp;";
            break;
        case L'\'':
            out += "&apos;";
            break;
        case L'<':
            out += "&lt;";
            break;
        case L'"':
            out += "&quot;";
            break;
        case L'\t':
            out += "&#9;";
            break;
        case L'\n':
            out += "&#10;";
            break;
        case L'\r':
            out += "&#13;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

wxString vnDocIO::FormatVersion(int major, int minor, int build, const wxString& separator)
{
    return wxString::Format("%d%s%d%s%d", major, separator, minor, separator, build);
}

void vnDocIO::EnablePlainXml(bool enable)
{
    g_plainXml = enable;
}

bool vnDocIO::IsPlainXmlEnabled()
{
    return g_plainXml;
}

bool vnDocIO::WriteDocument(vnDoc& doc, wxXmlOutputStream& stream, bool selectionOnly, bool withSettings,
                            bool embedData, bool withViews)
{
    stream.StartElement("vn");
    stream.WriteAttribute("app", _("Corvane"));
    stream.WriteAttribute("version", FormatVersion(kVersionMajor, kVersionMinor, kVersionBuild, "."));

    stream.StartElement("document");
    stream.WriteRawAttribute("name", EscapeAttribute(DocumentFileName(doc)));
    stream.WriteAttribute("id", static_cast<unsigned long>(doc.GetDocumentId()));
    stream.WriteRawAttribute("title", EscapeAttribute(doc.GetTitle()));

    {
        vnDocXmlOutputVisitor visitor(&doc, &stream, embedData, selectionOnly);
        // Marks are decided in priority order; the groups are written in the
        // drawing order, which a load restores, so that a text read back
        // writes itself again unchanged (the priority order follows addresses).
        doc.Accept(visitor, false);
        while (visitor.NextPass()) {
            visitor.WriteGroupComment();
            doc.Accept(visitor, true);
        }
        if (selectionOnly) {
            // Function equation constraints taken along by their curve count
            // as selected while the variables they use are collected.
            visitor.SetRememberedSelected(true);
            WriteSelectionVariablesSection(doc, stream);
            visitor.SetRememberedSelected(false);
        } else {
            WriteVariablesSection(doc, stream);
        }
    }
    if (withSettings) {
        WriteSettings(doc, stream);
        WritePageSettings(doc, stream);
        WriteAppletSettings(doc, stream);
        WriteHtmlSettings(doc, stream);
    }
    WriteHeaderFooter(doc, stream);
    // Each view's own state; a file keeps the display part too, a snapshot
    // only where the geometry sits.
    if (withViews)
        ForEachView(doc, [&](vnView& view) {
            view.WriteViewState(stream, embedData);
            return true;
        });

    stream.EndElement();
    stream.EndElement();
    return true;
}

bool vnDocIO::WriteText(vnDoc& doc, std::string& bytes, bool byteOrderMark, bool selectionOnly,
                        bool withSettings, bool embedData, bool withViews)
{
    // Written straight into bytes, whose reserved room it keeps.
    bytes.clear();
    StringOutputStream memory(bytes);
    bool ok = false;
    {
        wxUnicodeOutputStream text(memory, wxConvAuto(), byteOrderMark);
        wxXmlOutputStream xml(text, L"1.0", L"UTF-16");
        ok = WriteDocument(doc, xml, selectionOnly, withSettings, embedData, withViews);
    }
    ok = ok && StreamOk(memory);
    if (!ok)
        bytes.clear();
    return ok;
}

bool vnDocIO::Save(vnDoc& doc, wxOutputStream& stream, bool compressed)
{
    wxBusyCursor busy;
    if (!compressed && !IsPlainXmlEnabled())
        return false;
    bool ok = false;
    if (compressed) {
        wxZlibOutputStream zlib(stream, -1, wxZLIB_ZLIB);
        {
            wxUnicodeOutputStream text(zlib, wxConvAuto(), true);
            wxXmlOutputStream xml(text, L"1.0", L"UTF-16");
            ok = WriteDocument(doc, xml, false, true, true, true);
        }
        // Closing finishes the deflate data; its failure is a failed save.
        ok = zlib.Close() && StreamOk(zlib) && ok;
    } else {
        wxUnicodeOutputStream text(stream, wxConvAuto(), true);
        wxXmlOutputStream xml(text, L"1.0", L"UTF-16");
        ok = WriteDocument(doc, xml, false, true, true, true);
    }
    return ok && stream.IsOk();
}

bool vnDocIO::WriteSnapshot(vnDoc& doc, vnDocXmlCommand& command)
{
    std::string bytes;
    if (!WriteText(doc, bytes, false, false, false, false, true) || bytes.empty())
        return false;
    command.SetRawText(std::move(bytes));
    return true;
}

bool vnDocIO::WriteClipboard(vnDoc& doc, wxCustomDataObject& data)
{
    std::string bytes;
    if (!WriteText(doc, bytes, false, true, false, false, false))
        return false;
    data.SetData(bytes.size(), bytes.data());
    return true;
}

bool vnDocIO::Write(vnDoc& doc, bool snapshot, std::string& bytes)
{
    // A file keeps its settings, embedded data and the byte-order mark; a
    // snapshot holds only what an undo step needs.
    return WriteText(doc, bytes, !snapshot, false, !snapshot, !snapshot, true);
}

// ---- Reading ----

namespace {

// Inflates a zlib or gzip stream, up to limit bytes; false for anything that
// is not a complete stream, would be larger, or is empty.
bool InflateBounded(const std::string& packed, std::string& bytes, std::size_t limit)
{
    std::string out;
    if (!InflateDocumentBytes(packed, out, limit) || out.empty())
        return false;
    bytes = std::move(out);
    return true;
}

bool ReadFileBytes(const wxString& fileName, std::string& bytes, std::size_t limit)
{
    wxFile file;
    if (!wxFileName::FileExists(fileName) || !file.Open(fileName))
        return false;
    const wxFileOffset length = file.Length();
    if (length < 0 || static_cast<unsigned long long>(length) > limit)
        return false;
    bytes.assign(static_cast<std::size_t>(length), '\0');
    return length == 0 || static_cast<std::size_t>(file.Read(bytes.data(), bytes.size())) == bytes.size();
}

bool g_convertOnLoad = false;

// The folder of a document file: the only place its pictures are read from.
wxString FolderOf(const wxString& fileName)
{
    const wxFileName name(fileName);
    return name.GetPath().empty() ? wxFileName::GetCwd() : name.GetPath();
}

} // namespace

void vnDocIO::EnableConvertOnLoad(bool enable)
{
    g_convertOnLoad = enable;
}

bool vnDocIO::IsConvertOnLoadEnabled()
{
    return g_convertOnLoad;
}

bool vnDocIO::WriteConvertedCopy(const wxString& fileName, const std::string& text)
{
    if (!g_convertOnLoad || fileName.empty())
        return false;
    wxFile copy;
    return copy.Create(fileName + ".xml", true) && copy.Write(text.data(), text.size()) == text.size() &&
           copy.Close();
}

bool vnDocIO::ParseText(vnDoc& doc, const std::string& bytes, bool merge, const wxString& pictureFolder)
{
    if (bytes.empty() || bytes.size() > kMaxInflatedBytes)
        return false;
    vnDocUpdateLock lock(&doc);
    // The elements' add operations nest in one step, so that a load stores
    // no undo snapshot per element; the caller records the load as a whole.
    std::optional<vnDocUndo> step;
    if (doc.GetUndoNesting() == 0)
        step.emplace(&doc, _("Load XML"));
    vnDocXmlParser parser(&doc, merge ? vnDocXmlParser::LoadMode::Merge : vnDocXmlParser::LoadMode::Replace);
    parser.SetPictureFolder(pictureFolder);
    bool ok = parser.ParseBuffer(bytes.data(), static_cast<unsigned>(bytes.size()));
    // Then each view reads its own state from the same text. A merged text
    // adds items to a figure already shown: it moves no view and renames
    // nothing.
    if (ok && !merge)
        ok = ForEachView(doc, [&](vnView& view) { return view.ReadViewState(bytes.data(), bytes.size()); });
    // Equations written in another default line-equation style than the one
    // in force are computed again.
    if (ok && !merge)
        MarkEquationsForStyle(doc, parser.GetDefaultDisplayProperties(kEquationMeasureDisplayKind));
    // The step of the last constraint read is held by the document's report
    // of that addition; a load is one step, so the report goes before the
    // load's own step closes, or that step would stay open after it.
    if (step)
        doc.ReleaseReports();
    // A file load says what went wrong and what it left out through the
    // opening document; a text load says it here.
    if (merge && !ok && !parser.GetErrorMessage().empty())
        wxLogWarning(_("The document could not be read: %s."), wxString(parser.GetErrorMessage()));
    if (merge && parser.GetDroppedElementCount() > 0)
        wxLogWarning(_("%u elements of the document could not be rebuilt and were left out."),
                     parser.GetDroppedElementCount());
    if (parser.GetDiscardedResultCount() > 0)
        wxLogWarning(_("%u stored results could not be read and are computed again."),
                     parser.GetDiscardedResultCount());
    return ok;
}

bool vnDocIO::Load(vnDoc& doc, const wxString& fileName, bool compressed)
{
    bool ok = false;
    std::string raw;
    if (ReadFileBytes(fileName, raw, compressed ? kMaxInflatedBytes : kMaxDocumentTextBytes)) {
        if (!compressed) {
            ok = ParseText(doc, raw, false, FolderOf(fileName));
        } else {
            std::string text;
            if (InflateBounded(raw, text, kMaxInflatedBytes)) {
                WriteConvertedCopy(fileName, text);
                ok = ParseText(doc, text, false, FolderOf(fileName));
            }
        }
    }
    // The constraints were read under the update lock: solving them now gives
    // the objects their formulas in the figure's variables again, which a
    // trace needs to draw the figure at other values of a variable.
    if (ok)
        doc.ResolveAndUpdate();
    // The title names the file also after a failed load.
    doc.SetTitle(wxFileName(fileName).GetFullName());
    return ok;
}

bool vnDocIO::RestoreSnapshot(vnDoc& doc, vnDocXmlCommand& command)
{
    const std::string text = command.GetText();
    return !text.empty() && ParseText(doc, text, false);
}

bool vnDocIO::LoadXmlText(vnDoc& doc, const wxCustomDataObject& data)
{
    if (data.GetSize() == 0 || !data.GetData())
        return false;
    const std::string text(static_cast<const char*>(data.GetData()), data.GetSize());
    // What the document held, to put back whole when the text does not read.
    const std::shared_ptr<vnDocXmlCommand> kept = doc.KeepFigure();
    if (!kept)
        return false;
    if (ParseText(doc, text, true))
        return true;
    doc.PutBackFigure(*kept);
    return false;
}

bool vnDocIO::Read(vnDoc& doc, const std::string& bytes)
{
    return ParseText(doc, bytes, false);
}

bool vnDocIO::ReadFile(vnDoc& doc, const std::string& bytes, const std::wstring& fileName)
{
    return ParseText(doc, bytes, false, FolderOf(fileName));
}
