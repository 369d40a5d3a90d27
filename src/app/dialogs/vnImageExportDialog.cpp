/*
 * Collects the output path, image type and resolution for a bitmap export. Run sets the order:
 * Create loads the layout and stored settings, ChooseFile asks for the path, and only then is the
 * small dialog shown, checked and saved. The full path lives in the label of a hidden static text,
 * m_path, while m_fileName shows a version cut to fit. The type is an index shared by the
 * extension table, the type names and the configuration.
 */
#include "dialogs/vnImageExportDialog.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/stattext.h>
#include <wx/xrc/xmlres.h>

#include "wxext/vnFileFolders.h"
#include "wxext/vnPrompts.h"
#include "wxext/wxConfigEx.h"

namespace {

// The order must match the names added in the constructor. The index is also what SaveSettings
// stores, so reordering would give remembered types another meaning.
const char* const kExtensions[vnImageExportDialog::kTypeCount] = {"bmp", "jpg", "tif", "png", "xpm"};
const char* const kDefaultResolution = "72";

} // namespace

vnImageExportDialog::vnImageExportDialog(wxWindow* parent) : m_parentWindow(parent)
{
    m_typeNames.Add(_("BMP file (*.bmp)"));
    m_typeNames.Add(_("JPEG file (*.jpg)"));
    m_typeNames.Add(_("TIFF file (*.tif)"));
    m_typeNames.Add(_("PNG file (*.png)"));
    m_typeNames.Add(_("XPM file (*.xpm)"));
}

bool vnImageExportDialog::Run()
{
    if (!Create())
        return false;
    ChooseFile();
    CentreOnScreen(wxBOTH);
    UpdateFileNameLabel();
    // No path means the chooser was cancelled, so the resolution dialog is not shown at all.
    if (GetFileName().empty())
        return false;
    if (vnPrompts::Get().ShowDialog(*this) != wxID_OK)
        return false;
    // A successful check also puts the type's extension on the path, so it must come before the
    // caller reads GetFileName.
    if (!Validate())
        return false;
    SaveSettings();
    return true;
}

bool vnImageExportDialog::Create()
{
    wxXmlResource* resources = wxXmlResource::Get();
    if (!resources || !resources->LoadDialog(this, m_parentWindow, "IMAGE_EXPORT_DIALOG"))
        return false;
    m_typeLabel = XRCCTRL(*this, "IMAGE_EXPORT_TYPE", wxStaticText);
    m_resolution = XRCCTRL(*this, "IMAGE_EXPORT_DPI", wxComboBox);
    // Made in code and hidden: it only keeps the full path, which the visible label may show
    // shortened.
    m_path = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0, "staticText");
    m_fileName = XRCCTRL(*this, "IMAGE_EXPORT_FILENAME", wxStaticText);
    if (!m_typeLabel || !m_resolution || !m_path || !m_fileName)
        return false;
    m_path->Hide();

    m_type = 0;
    wxString resolution = kDefaultResolution;
    if (wxConfigEx* config = wxConfigEx::Get()) {
        config->SetPath("/ImageExport");
        long stored = 0;
        // The stored index is used to look up m_typeNames, so a value outside 0 to 4 is dropped
        // and type 0 stays.
        if (config->Read("ImageType", &stored) && stored >= 0 && stored < kTypeCount)
            m_type = static_cast<int>(stored);
        config->Read("DPI", &resolution, kDefaultResolution);
    }
    m_typeLabel->SetLabel(m_typeNames[m_type]);
    m_resolution->SetValue(resolution);
    return true;
}

void vnImageExportDialog::ChooseFile()
{
    wxString wildcard;
    for (int i = 0; i < kTypeCount; ++i) {
        if (i > 0)
            wildcard += "|";
        // Builds pairs of description and pattern joined by bars, such as "BMP file
        // (*.bmp)|*.bmp|JPEG file (*.jpg)|*.jpg".
        wildcard += m_typeNames[i] + "|*." + kExtensions[i];
    }
    for (;;) {
        const wxFileName previous(m_path->GetLabel());
        const wxString folder =
            previous.IsAbsolute() ? previous.GetPath() : vnFileFolders::Get(vnFileFolders::kImage);
        const wxString chosen =
            vnPrompts::Get().SaveFile(_("Export Image File"), folder, previous.GetFullName(), wildcard, this);
        if (chosen.empty())
            return;
        // The folder is remembered before the extension is checked, so even a refused name moves
        // the next chooser there.
        vnFileFolders::Remember(vnFileFolders::kImage, chosen);
        const wxFileName file(chosen);
        const wxString extension = file.GetExt();
        // A name without an extension tells no type, so the chooser simply opens again, without a
        // message.
        if (extension.empty())
            continue;
        const int type = FindTypeOfExtension(extension);
        if (type >= 0) {
            m_path->SetLabel(chosen);
            m_type = type;
            m_typeLabel->SetLabel(m_typeNames[m_type]);
            return;
        }
        vnPrompts::Get().Message(wxString::Format(_("Invalid file type (*.%s)"), extension),
                                 _("Image Export Error"), wxOK | wxICON_ERROR | wxCENTRE, this);
        // The next round offers the same name without its refused extension: after "plot.gif" the
        // chooser starts with "plot".
        wxFileName stripped(file);
        stripped.ClearExt();
        m_path->SetLabel(stripped.GetFullPath());
    }
}

void vnImageExportDialog::UpdateFileNameLabel()
{
    if (!m_fileName || !m_path)
        return;
    const wxString path = m_path->GetLabel();
    wxClientDC dc(m_fileName);
    dc.SetFont(m_fileName->GetFont());
    const int width = m_fileName->GetSize().x;
    if (dc.GetTextExtent(path).x <= width) {
        m_fileName->SetLabel(path);
        return;
    }
    wxString best;
    const size_t length = path.length();
    // Tries ever longer pieces from both ends and keeps the last that fits. The limit leaves at
    // least one character out: a path of 11 characters stops at 5 + 5, one of 10 at 4 + 4. The
    // test for a positive length keeps the unsigned subtraction from wrapping. If not even one
    // character per side fits, the label becomes empty.
    for (size_t n = 1; length > 0 && n <= (length - 1) / 2; ++n) {
        const wxString candidate = path.Left(n) + "..." + path.Right(n);
        if (dc.GetTextExtent(candidate).x >= width)
            break;
        best = candidate;
    }
    m_fileName->SetLabel(best);
}

wxString vnImageExportDialog::GetFileName() const
{
    return m_path ? m_path->GetLabel() : wxString();
}

wxString vnImageExportDialog::GetResolutionText() const
{
    return m_resolution ? m_resolution->GetValue() : wxString(kDefaultResolution);
}

int vnImageExportDialog::GetResolution() const
{
    long value = 0;
    // A long can be wider than an int, so the limits are checked before the cast.
    if (GetResolutionText().ToLong(&value) && value >= INT_MIN && value <= INT_MAX)
        return static_cast<int>(value);
    return 72;
}

wxString vnImageExportDialog::GetTypeExtension(int type)
{
    return type >= 0 && type < kTypeCount ? wxString(kExtensions[type]) : wxString();
}

// Only the exact table entries match, apart from case: "PNG" gives 3, while "jpeg" gives -1.
int vnImageExportDialog::FindTypeOfExtension(const wxString& extension)
{
    for (int i = 0; i < kTypeCount; ++i)
        if (extension.CmpNoCase(kExtensions[i]) == 0)
            return i;
    return -1;
}

wxString vnImageExportDialog::WithTypeExtension(const wxString& path) const
{
    wxFileName file(path);
    file.SetExt(GetTypeExtension(m_type));
    return file.GetFullPath();
}

bool vnImageExportDialog::Validate()
{
    const wxString text = GetResolutionText();
    bool valid = !text.empty();
    for (size_t i = 0; valid && i < text.length(); ++i) {
        const wxUniChar c = text[i];
        // ToLong would skip leading blanks, so the characters are checked first: digits, with one
        // sign allowed in front. "+300" passes, " 72" and "3e2" do not, and "-5" gets through here
        // but fails the range test below.
        valid = (c >= '0' && c <= '9') || (i == 0 && (c == '+' || c == '-'));
    }
    long value = 0;
    valid = valid && text.ToLong(&value) && value >= 1 && value <= kMaxResolution;
    if (!valid) {
        vnPrompts::Get().Message(
            wxString::Format(_("DPI must be an integer from 1 to %i\n"), int(kMaxResolution)), _("DPI Error"),
            wxOK | wxICON_ERROR, this);
        if (m_resolution) {
            m_resolution->SetFocus();
            m_resolution->SelectAll();
        }
        return false;
    }
    const wxString path = GetFileName();
    if (path.empty()) {
        vnPrompts::Get().Message(_("Please enter the full path of the output file.\n"), _("FileName Error"),
                                 wxOK | wxICON_ERROR, this);
        if (m_path)
            m_path->SetFocus();
        return false;
    }
    // The type decides the ending: with type 3, "plot.dat" becomes "plot.png". Repeating this
    // changes nothing further.
    m_path->SetLabel(WithTypeExtension(path));
    return true;
}

void vnImageExportDialog::SaveSettings()
{
    wxConfigEx* config = wxConfigEx::Get();
    if (!config)
        return;
    config->SetPath("/ImageExport");
    config->Write("DPI", GetResolutionText());
    config->Write("ImageType", static_cast<long>(m_type));
    config->Flush();
}
