#pragma once
// A scripted stand-in for the network, installed as the program's transport:
// it answers the update service's request with a reply text, serves one
// download in 1000-byte pieces (optionally pressing the progress dialog's
// Cancel button part-way), and keeps every address asked. A service that is
// down answers every request with a failure.

#include "wxext/HttpTransport.h"
#include "encoding/Md5.h"

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/progdlg.h>
#include <wx/stattext.h>
#include <wx/toplevel.h>

class ScriptedUpdateService : public HttpTransport
{
public:
    static constexpr const char* kService = "https://updates.example.org";
    static constexpr const char* kFileUrl = "https://updates.example.org/files/corvane-2.3.0.run";

    Result Transfer(const Request& request) override
    {
        asked.push_back(request.url.utf8_string());
        if (down)
            return Result::kFailed;
        const bool isDownload = request.url.utf8_string() == fileUrl;
        const std::string& body = isDownload ? file : reply;
        for (size_t at = 0; at < body.size(); at += kPiece) {
            if (isDownload)
                NoteProgressDialog();
            if (isDownload && cancelAfter != 0 && at >= cancelAfter)
                PressCancel();
            if (!request.onData(body.data() + at, std::min(kPiece, body.size() - at)))
                return Result::kStopped;
        }
        return Result::kOk;
    }

    // A reply announcing this download as an update (result 2) with the
    // digest of digestOf.
    void OfferUpdate(const std::string& bytes, const std::string& digestOf)
    {
        file = bytes;
        reply = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<vnupdate_result result=\"2\" url=\"" + fileUrl +
                "\" hash=\"" + Md5Of(digestOf) + "\" size=\"" + std::to_string(bytes.size()) + "\"/>";
    }

    static std::string Md5Of(const std::string& bytes)
    {
        std::istringstream in(bytes);
        const std::wstring hex = Md5HexOfStream(in);
        return std::string(hex.begin(), hex.end());
    }

    std::string reply;
    std::string file;
    std::string fileUrl = kFileUrl;
    bool down = false;
    size_t cancelAfter = 0; // bytes served before Cancel is pressed; 0: never
    std::vector<std::string> asked;
    // What the progress dialog showed while the download ran.
    wxString progressTitle;
    std::vector<wxString> progressLabels;

private:
    static constexpr size_t kPiece = 1000;

    // The one on the screen: those of earlier downloads may still wait for
    // their deletion.
    static wxProgressDialog* FindProgressDialog()
    {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<wxProgressDialog*>(window);
                dialog && dialog->IsShown() && !wxPendingDelete.Member(dialog))
                return dialog;
        return nullptr;
    }

    void NoteProgressDialog()
    {
        wxProgressDialog* dialog = FindProgressDialog();
        if (!dialog || !progressTitle.empty())
            return;
        progressTitle = dialog->GetTitle();
        for (wxWindow* child : dialog->GetChildren())
            if (auto* label = dynamic_cast<wxStaticText*>(child))
                progressLabels.push_back(label->GetLabel());
    }

    // As a click on the dialog's Cancel button.
    static void PressCancel()
    {
        wxProgressDialog* dialog = FindProgressDialog();
        auto* cancel = dialog ? dynamic_cast<wxButton*>(dialog->FindWindow(wxID_CANCEL)) : nullptr;
        if (cancel) {
            wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
            click.SetEventObject(cancel);
            cancel->GetEventHandler()->ProcessEvent(click);
        }
    }
};
