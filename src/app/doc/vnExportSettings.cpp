/*
 * Resets the export records and vets what reaches them from outside, namely file paths read from a
 * document and names for a Java class. SuggestFile passes its verdict on to SetFile, so a refused
 * path still overwrites the earlier file with an empty one.
 */
#include "doc/vnExportSettings.h"

#include <set>

#include "codegen/JavaCodeGenerator.h"

void vnExportSettings::Clear()
{
    m_outputs.clear();
    m_inputs.clear();
    m_title.clear();
    m_file = wxFileName();
    m_fileSuggested = false;
}

void vnExportSettings::SetFile(const wxFileName& file, bool suggested)
{
    m_file = file;
    // An empty file name never counts as a suggestion, whatever the caller passes.
    m_fileSuggested = suggested && file.IsOk();
}

void vnExportSettings::SuggestFile(const wxString& path)
{
    const wxFileName file(path);
    bool safe = !path.empty() && file.IsAbsolute();
    // One ".." folder anywhere is enough: "/a/../b.html" is dropped although it is absolute.
    for (const wxString& part : file.GetDirs())
        safe = safe && part != "..";
    safe = safe && file.GetFullName() != ".." && file.GetFullName() != ".";
    SetFile(safe ? file : wxFileName(), safe);
}

void vnAppletSettings::Clear()
{
    // The base part resets entries, title and file, which are private to it.
    vnExportSettings::Clear();
    regionX = regionY = regionWidth = regionHeight = 0;
    scale = SCReal(0);
}

bool vnAppletSettings::IsValidAppletName(const std::wstring& name)
{
    // The names Java takes for nothing else but cannot give a class.
    static const std::set<std::wstring> restricted = {L"permits", L"record", L"sealed", L"var", L"yield"};
    return JavaCodeGenerator::IsJavaIdentifier(name) && restricted.count(name) == 0;
}

vnHtmlSettings::vnHtmlSettings()
{
    for (const std::wstring& form : GetDefaultOutputForms())
        m_forms[form] = true;
}

std::set<std::wstring> vnHtmlSettings::GetDefaultOutputForms()
{
    static const std::set<std::wstring> forms = {L"MathML", L"Maple",  L"Mathematica", L"Derive",
                                                 L"Mupad",  L"Maxima", L"TI-Nspire",   L"text"};
    return forms;
}
