#pragma once
// Moves a document's XML between the document and its stores: ".cvn" and
// plain XML files, undo snapshots and the clipboard. It is also the codec the
// document writes and reads itself through, and the UTF-16LE converter of the
// clipboard's data objects. It keeps no state between operations.

#include <memory>
#include <string>

#include <wx/strconv.h>
#include <wx/string.h>

#include "doc/items/vnItemVisitor.h"
#include "doc/vnDocCodec.h"
#include "doc/vnExportSettings.h"

class vnDisplayProperties;
class vnDoc;
class vnFunctionVariable;
class vnVariable;
class vnDocXmlCommand;
class wxCustomDataObject;
class wxOutputStream;
class wxXmlOutputStream;

class vnDocIO : public wxMBConvUTF16LE, public vnDocCodec
{
public:
    class MarkLineDirtyVisitor;

    // Largest inflated document a load accepts.
    static constexpr std::size_t kMaxInflatedBytes = std::size_t(256) << 20;

    // ---- Writing ----
    // The whole document outline: root, items by group, variables, settings,
    // header and footer, views (their display part only with embedData, as a
    // file has it). True; stream errors are for the caller to
    // check on its own streams.
    static bool WriteDocument(vnDoc& doc, wxXmlOutputStream& stream, bool selectionOnly, bool withSettings,
                              bool embedData, bool withViews);
    // A file's bytes: with compressed a zlib stream, otherwise plain XML (only
    // when plain XML is enabled). False when nothing or not all was written.
    bool Save(vnDoc& doc, wxOutputStream& stream, bool compressed);
    bool WriteSnapshot(vnDoc& doc, vnDocXmlCommand& command);
    bool WriteClipboard(vnDoc& doc, wxCustomDataObject& data);

    // ---- Sections after the items ----
    // The variables: the document's own (files and snapshots), or those the
    // selected objects use (a selection copy), always with a nested
    // "variables" and a "function_variables" element.
    static void WriteVariablesSection(vnDoc& doc, wxXmlOutputStream& stream);
    static void WriteSelectionVariablesSection(vnDoc& doc, wxXmlOutputStream& stream);
    static void WriteSelectionVariables(vnDoc& doc, wxXmlOutputStream& stream);
    static void WriteSelectionFunctionVariables(vnDoc& doc, wxXmlOutputStream& stream);
    static void WriteVariable(const vnVariable& variable, wxXmlOutputStream& stream);
    // A function application is written as its function's body over "X",
    // the body's other variables and the argument "x0"; any other value under
    // the variable's own name, without "x0".
    static void WriteFunctionVariable(vnDoc& doc, wxXmlOutputStream& stream,
                                      const vnFunctionVariable& variable);
    // Files only: the per-kind default display properties, the page setup
    // and the export settings.
    static void WriteSettings(vnDoc& doc, wxXmlOutputStream& stream);
    static void WritePageSettings(vnDoc& doc, wxXmlOutputStream& stream);
    static void WriteAppletSettings(vnDoc& doc, wxXmlOutputStream& stream);
    static void WriteHtmlSettings(vnDoc& doc, wxXmlOutputStream& stream);
    static void WriteExportItem(wxXmlOutputStream& stream, const wxString& element,
                                const vnExportSettings::Entry& entry);
    // Always, each only when its text is not empty.
    static void WriteHeaderFooter(vnDoc& doc, wxXmlOutputStream& stream);

    // After a load: when the file's default line-equation style of equation
    // measures differs from the user's, the measures without a style of their
    // own are made again.
    static void MarkEquationsForStyle(vnDoc& doc, const vnDisplayProperties& fileDefault);

    // The document text in UTF-16LE, with or without the byte-order mark.
    // False when the stream reported an error.
    static bool WriteText(vnDoc& doc, std::string& bytes, bool byteOrderMark, bool selectionOnly,
                          bool withSettings, bool embedData, bool withViews);

    // "&" and "'" (and "<" and the double quote, so that the text stands in
    // any attribute) as entities.
    static wxString EscapeAttribute(const wxString& text);
    static wxString FormatVersion(int major, int minor, int build, const wxString& separator);

    // Whether plain XML files may be saved; off unless the application enables it.
    static void EnablePlainXml(bool enable);
    static bool IsPlainXmlEnabled();

    // ---- Reading ----
    // After the items, each view of the document reads its own state from
    // the same text (not from text merged into the figure); a view that
    // cannot read it fails the read.
    // A ".cvn" (zlib or gzip) or plain XML file. The title becomes the file's
    // name whatever the result.
    bool Load(vnDoc& doc, const wxString& fileName, bool compressed);
    bool RestoreSnapshot(vnDoc& doc, vnDocXmlCommand& command);
    // Adds the text's items to the document; when the text does not read the
    // document is put back as it was. False for an empty data object.
    bool LoadXmlText(vnDoc& doc, const wxCustomDataObject& data);
    // Whether a ".cvn" load also writes the inflated text beside the file, as
    // "<name>.xml"; off unless the application enables it.
    static void EnableConvertOnLoad(bool enable);
    static bool IsConvertOnLoadEnabled();
    // With converting on load enabled, writes the inflated text of a ".cvn"
    // beside it as "<name>.xml"; false when nothing was written.
    static bool WriteConvertedCopy(const wxString& fileName, const std::string& text);

    // ---- Angle mode of document files ----
    class AngleModeXmlParser;
    class ResolveFileAngleModeDialog;
    // Answers for the user when a file's angle mode differs from the one in
    // force: false when the question was cancelled; otherwise change tells
    // whether to switch to the file's mode, always whether never to ask again.
    // The dialog answers by default; tests install their own.
    class AngleModeChooser
    {
    public:
        virtual ~AngleModeChooser() = default;
        virtual bool Choose(int fileMode, bool changeByDefault, bool& change, bool& always) = 0;
    };
    // Null restores the dialog.
    static void SetAngleModeChooser(std::shared_ptr<AngleModeChooser> chooser);
    // Scans the file for the angle mode it was saved in and, when it differs
    // from the one in force, asks (or applies the remembered answer) before
    // the file is opened. True whenever the file could be scanned, whatever
    // the answer; false, nothing changed, otherwise.
    static bool CheckFileAngleMode(vnDoc& doc, const wxString& fileName, bool compressed);
    // The angle mode the text was saved in: the last "math_properties" with
    // a recognised "angle_mode" decides. False when the text does not read.
    static bool ScanAngleMode(const std::string& bytes, bool& found, int& mode);
    // Applies the remembered answer or asks; true when the chooser was asked
    // and confirmed.
    static bool ResolveFileAngleMode(int fileMode);
    // Forgets the answers read from the configuration, so that the next
    // differing file reads them again.
    static void ResetRememberedAngleModeChoices();

    // ---- Codec ----
    bool Write(vnDoc& doc, bool snapshot, std::string& bytes) override;
    bool Read(vnDoc& doc, const std::string& bytes) override;
    bool ReadFile(vnDoc& doc, const std::string& bytes, const std::wstring& fileName) override;
    bool CheckFile(vnDoc& doc, const std::wstring& fileName, bool compressed) override
    {
        return CheckFileAngleMode(doc, fileName, compressed);
    }

private:
    // pictureFolder: where a file load may read pictures stored by name;
    // empty for every other load.
    static bool ParseText(vnDoc& doc, const std::string& bytes, bool merge,
                          const wxString& pictureFolder = wxString());
};

// Marks the equation measures without a line-equation style of their own out
// of date, so that their equations are made again in the style now in force.
class vnDocIO::MarkLineDirtyVisitor : public vnItemVisitor
{
public:
    void VisitEquationMeasure(vnEquationMeasure& item, const vnItemRef& self) override;
};
