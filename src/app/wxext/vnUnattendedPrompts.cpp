/*
 * Answers each prompt at once from its arguments, without touching a window. Messages, questions
 * and text or list choices append their text to one list, read through GetMessages; file, folder,
 * colour, print and ShowDialog requests leave no trace. Scope makes one such object current
 * through vnPrompts::Set and holds the displaced one, so nested scopes must end in the reverse
 * order of their start.
 */
#include "wxext/vnUnattendedPrompts.h"

#include <wx/defs.h>

int vnUnattendedPrompts::Message(const wxString& message, const wxString&, long style, wxWindow*)
{
    m_messages.push_back(message);
    // Cancel is tested first: wxYES_NO | wxCANCEL yields wxCANCEL, wxYES_NO alone yields wxNO, and
    // a plain notice wxOK.
    if ((style & wxCANCEL) != 0)
        return wxCANCEL;
    if ((style & wxYES_NO) != 0)
        return wxNO;
    return wxOK;
}

wxString vnUnattendedPrompts::OpenFile(const wxString&, const wxString&, const wxString&, int* filterIndex,
                                       wxWindow*)
{
    // The pointer is optional; -1 goes with the empty path to say that no filter was chosen.
    if (filterIndex != nullptr)
        *filterIndex = -1;
    return wxString();
}

bool vnUnattendedPrompts::ChooseColour(wxColour*, wxWindow*)
{
    return false;
}

vnPrompts::PrintResult vnUnattendedPrompts::Print(wxPrintout&, wxPrintDialogData&, wxWindow*)
{
    return kPrintCancelled;
}

int vnUnattendedPrompts::PageSetup(wxPageSetupDialogData&, wxWindow*)
{
    return wxID_CANCEL;
}

bool vnUnattendedPrompts::TextEntry(const wxString& message, const wxString&, wxString*, wxWindow*)
{
    m_messages.push_back(message);
    return false;
}

int vnUnattendedPrompts::SingleChoice(const wxString& message, const wxString&, const wxArrayString&, wxWindow*)
{
    m_messages.push_back(message);
    // Index 0 would be the first choice, so -1 marks that none was made.
    return -1;
}

bool vnUnattendedPrompts::MultipleChoice(const wxString& message, const wxString&, const wxArrayString&,
                                         wxArrayInt*, wxWindow*)
{
    m_messages.push_back(message);
    // The selections array is left untouched, so the result must be tested before it is used.
    return false;
}

wxArrayString vnUnattendedPrompts::OpenFiles(const wxString&, const wxString&, wxWindow*)
{
    return wxArrayString();
}

wxString vnUnattendedPrompts::SaveFile(const wxString&, const wxString&, const wxString&, const wxString&,
                                       wxWindow*)
{
    return wxString();
}

int vnUnattendedPrompts::HtmlMessage(const wxString& html, const wxString&, wxWindow*)
{
    m_messages.push_back(html);
    return wxOK;
}

int vnUnattendedPrompts::ShowDialog(wxDialog&)
{
    return wxID_CANCEL;
}

wxString vnUnattendedPrompts::OpenFileFiltered(const wxString&, const wxString&, const wxString&,
                                               const wxString&, int, wxWindow*)
{
    return wxString();
}

int vnUnattendedPrompts::CustomDialog(const wxString&, const wxString& message, const wxString&,
                                      const wxString&, bool, bool, wxWindow*)
{
    m_messages.push_back(message);
    return wxID_CANCEL;
}

bool vnUnattendedPrompts::TextEntryWithValue(const wxString& message, const wxString&, const wxString&,
                                             wxString*, wxWindow*)
{
    m_messages.push_back(message);
    return false;
}

wxString vnUnattendedPrompts::ChooseDirectory(const wxString&, const wxString&, wxWindow*)
{
    return wxString();
}

bool vnUnattendedPrompts::ChooseColourData(wxColourData&, wxWindow*)
{
    return false;
}

vnUnattendedPrompts::Scope::Scope()
{
    auto prompts = std::make_unique<vnUnattendedPrompts>();
    // The raw pointer is taken before the move empties the unique_ptr; GetMessages reads through
    // it.
    m_prompts = prompts.get();
    m_previous = vnPrompts::Set(std::move(prompts));
}

vnUnattendedPrompts::Scope::~Scope()
{
    // Putting the old prompts back ends the unattended ones with their messages, so copy what is
    // still needed before the scope ends.
    vnPrompts::Set(std::move(m_previous));
}
