// Before a document file opens, its angle mode is compared with the one in
// force. The file is scanned for its "math_properties" elements (the last one
// with a recognised "angle_mode" decides: in a saved document that is the
// default record of the settings, written after every item); when it differs,
// the user keeps the current mode or switches to the file's, or a choice
// remembered under "/Settings" is applied without asking.

#include <memory>
#include <string>

#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

#include "doc/vnDocCodec.h"
#include "doc/xml/vnDocIO.h"
#include "doc/xml/vnDocIOAngleMode.h"
#include "doc/xml/vnDocXmlParser.h"
#include "draw/AngleMode.h"
#include "wxext/wxConfigEx.h"
#include "xml/vnXMLHandler.h"
#include "xml/vnXMLParser.h"

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/translation.h>

namespace {

const wchar_t* const kSettingsPath = L"/Settings";
const wchar_t* const kChangeKey = L"ResolveFileAngleModeDialog.DefaultChangeToFileAngleMode";
const wchar_t* const kDontAskKey = L"ResolveFileAngleModeDialog.DontAskAgain";

// The remembered answers, read from the configuration once per run.
struct RememberedChoices
{
    // Stays false while no configuration object exists, so a later ReadChoices tries again rather
    // than settling for the defaults.
    bool read = false;
    bool changeToFileMode = false;
    bool dontAskAgain = false;
};

RememberedChoices& Remembered()
{
    static RememberedChoices choices;
    return choices;
}

// A null pointer here means the dialog: ResolveFileAngleMode then makes a DialogChooser for that
// one question.
std::shared_ptr<vnDocIO::AngleModeChooser>& InstalledChooser()
{
    static std::shared_ptr<vnDocIO::AngleModeChooser> chooser;
    return chooser;
}

void ReadChoices()
{
    RememberedChoices& choices = Remembered();
    if (choices.read)
        return;
    wxConfigEx* config = wxConfigEx::Get(false);
    if (config == nullptr)
        return;
    // Set before the keys are read: a key that is absent yields false, and that counts as a read
    // answer too.
    choices.read = true;
    // The current path is state of the shared configuration object, so it is put back afterwards;
    // otherwise relative keys used elsewhere would resolve under the settings group.
    const wxString oldPath = config->GetPath();
    config->SetPath(kSettingsPath);
    config->Read(kChangeKey, &choices.changeToFileMode, false);
    config->Read(kDontAskKey, &choices.dontAskAgain, false);
    config->SetPath(oldPath);
}

// Stores both answers together, whichever changed. ReadChoices has to come first, or the defaults
// in memory would overwrite what was stored.
void WriteChoices()
{
    wxConfigEx* config = wxConfigEx::Get(false);
    if (config == nullptr)
        return;
    const RememberedChoices& choices = Remembered();
    const wxString oldPath = config->GetPath();
    config->SetPath(kSettingsPath);
    config->Write(kChangeKey, choices.changeToFileMode);
    config->Write(kDontAskKey, choices.dontAskAgain);
    config->Flush();
    config->SetPath(oldPath);
}

} // namespace

// Reads "angle_mode" of every "math_properties" element; the last one decides.
class vnDocIO::AngleModeXmlParser : public vnXMLParser
{
public:
    AngleModeXmlParser()
    {
        // The scan refuses what the document reader would refuse.
        SetMaxElementDepth(kMaxDocumentElementDepth);
        // The handler keeps a reference to this parser and writes its result into found and mode,
        // so it must not be used after the parser is gone.
        RegisterHandler(L"math_properties", std::make_shared<Handler>(*this));
    }

    bool found = false;
    int mode = 0;

private:
    class Handler : public vnXMLHandler
    {
    public:
        explicit Handler(AngleModeXmlParser& owner) : m_owner(owner) {}

        bool TakesText() const override { return false; }

        void StartElement(const std::wstring& /*name*/, AttributeMap& attributes) override
        {
            // Each element starts from nothing found, so the last element alone decides: "degrees"
            // followed by an element with an unrecognised value ends with found false and mode 0.
            m_owner.found = false;
            m_owner.mode = 0;
            const std::wstring& text = GetAttribute(attributes, L"angle_mode");
            if (text == L"degrees") {
                m_owner.mode = kAngleModeDegrees;
                m_owner.found = true;
            } else if (text == L"radians") {
                m_owner.mode = kAngleModeRadians;
                m_owner.found = true;
            }
        }

    private:
        AngleModeXmlParser& m_owner;
    };
};

// Has to succeed before the dialog is shown. It returns false when the resource does not load or
// one of the four controls is missing or of another class, since the chooser reads the controls
// without checking them.
bool vnDocIO::ResolveFileAngleModeDialog::Create(int fileMode, bool changeByDefault)
{
    if (!wxXmlResource::Get()->LoadDialog(this, nullptr, "FILE_ANGLE_MODE_DIFFERS_DLG"))
        return false;
    text = dynamic_cast<wxStaticText*>(FindWindow(XRCID("CAM_STATIC")));
    keep = dynamic_cast<wxRadioButton*>(FindWindow(XRCID("CAM_KEEP_RADIO")));
    change = dynamic_cast<wxRadioButton*>(FindWindow(XRCID("CAM_CHANGE_TO_FILE_RADIO")));
    always = dynamic_cast<wxCheckBox*>(FindWindow(XRCID("CAM_ALWAYS_DO_THIS")));
    const bool complete = text && keep && change && always;
    if (complete) {
        const wxString fileName = AngleModeName(fileMode);
        const wxString currentName = AngleModeName(GetAngleMode());
        // The labels from the resource serve as format strings: the text takes the file's mode
        // first and the current one second, while each radio button takes the one mode it stands
        // for.
        text->SetLabel(wxString::Format(text->GetLabel(), fileName, currentName));
        keep->SetLabel(wxString::Format(keep->GetLabel(), currentName));
        change->SetLabel(wxString::Format(change->GetLabel(), fileName));
        if (changeByDefault)
            change->SetValue(true);
        else
            keep->SetValue(true);
    }
    // The filled-in labels differ in length from the resource's, so the sizes are worked out again
    // before centring.
    Layout();
    Centre(wxBOTH);
    return complete;
}

namespace {

// The chooser that shows the dialog.
class DialogChooser : public vnDocIO::AngleModeChooser
{
public:
    bool Choose(int fileMode, bool changeByDefault, bool& change, bool& always) override
    {
        auto* dialog = new vnDocIO::ResolveFileAngleModeDialog;
        bool confirmed = false;
        // ShowModal is reached only after a complete Create. On cancel or failure, change and
        // always keep the caller's values.
        if (dialog->Create(fileMode, changeByDefault) && dialog->ShowModal() == wxID_OK) {
            change = dialog->change->GetValue();
            always = dialog->always->GetValue();
            confirmed = true;
        }
        // Runs on each outcome, a failed Create included; a toolkit window is released through
        // Destroy rather than delete.
        dialog->Destroy();
        return confirmed;
    }
};

} // namespace

void vnDocIO::SetAngleModeChooser(std::shared_ptr<AngleModeChooser> chooser)
{
    InstalledChooser() = std::move(chooser);
}

void vnDocIO::ResetRememberedAngleModeChoices()
{
    // Clearing the read flag along with the answers makes the next ReadChoices go back to the
    // configuration, whose stored values are left alone.
    Remembered() = RememberedChoices();
}

bool vnDocIO::ScanAngleMode(const std::string& bytes, bool& found, int& mode)
{
    // The limit is 256 << 20 = 268435456 bytes, which fits a 32-bit unsigned, so the cast for
    // ParseBuffer below loses nothing.
    if (bytes.empty() || bytes.size() > kMaxInflatedBytes)
        return false;
    AngleModeXmlParser parser;
    if (!parser.ParseBuffer(bytes.data(), static_cast<unsigned>(bytes.size()))) {
        if (!parser.GetErrorMessage().empty())
            wxLogWarning(_("The document could not be read: %s."), wxString(parser.GetErrorMessage()));
        return false;
    }
    // Written only after a successful parse. A readable text without a recognised mode gives true
    // with found false.
    found = parser.found;
    mode = parser.mode;
    return true;
}

bool vnDocIO::ResolveFileAngleMode(int fileMode)
{
    ReadChoices();
    if (fileMode == GetAngleMode())
        return false;
    RememberedChoices& choices = Remembered();
    // Starts as the remembered answer, which applies unasked when dontAskAgain is set: with
    // changeToFileMode true, a degrees file opened under radians switches to degrees, yet the
    // result is false because nobody was asked.
    bool change = choices.changeToFileMode;
    bool result = false;
    bool store = false;
    if (!choices.dontAskAgain) {
        bool always = false;
        // The local copy keeps the chooser alive during the question, even if another is installed
        // meanwhile.
        std::shared_ptr<AngleModeChooser> chooser = InstalledChooser();
        if (!chooser)
            chooser = std::make_shared<DialogChooser>();
        // Cancelling leaves before anything changes: the mode in force and the remembered answers
        // both stay.
        if (!chooser->Choose(fileMode, choices.changeToFileMode, change, always))
            return false;
        // A differing answer is remembered even without always; it then preselects the button the
        // next time the question comes up.
        if (change != choices.changeToFileMode) {
            choices.changeToFileMode = change;
            store = true;
        }
        if (always) {
            choices.dontAskAgain = true;
            store = true;
        }
        result = true;
    }
    if (change)
        SetAngleMode(fileMode);
    if (store)
        WriteChoices();
    return result;
}

bool vnDocIO::CheckFileAngleMode(vnDoc& /*doc*/, const wxString& fileName, bool compressed)
{
    wxFile file;
    if (!wxFileName::FileExists(fileName) || !file.Open(fileName))
        return false;
    const wxFileOffset length = file.Length();
    // A failed length query gives a negative value, so this test must precede the cast to an
    // unsigned size. The limit holds for the bytes on disk here and again for the inflated text.
    if (length <= 0 || static_cast<unsigned long long>(length) > kMaxInflatedBytes)
        return false;
    std::string raw(static_cast<std::size_t>(length), '\0');
    if (static_cast<std::size_t>(file.Read(raw.data(), raw.size())) != raw.size())
        return false;
    std::string text;
    if (compressed) {
        if (!InflateDocumentBytes(raw, text, kMaxInflatedBytes) || text.empty())
            return false;
    } else {
        text = std::move(raw);
    }
    bool found = false;
    int mode = 0;
    if (!ScanAngleMode(text, found, mode))
        return false;
    // The result is ignored on purpose of the contract: a cancelled question still counts as a
    // scanned file, and the mode in force stays.
    if (found && mode != GetAngleMode())
        ResolveFileAngleMode(mode);
    return true;
}
