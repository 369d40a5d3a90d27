#pragma once
// Asks the update service whether a newer build exists: at start-up at most once
// every kCheckIntervalDays, and whenever the user chooses Help > Check for
// Updates. The program sends its version and compares nothing itself; the
// service answers with one element, vnupdate_result, carrying a result code and,
// for an update, the file's address, size and MD5 digest.
//
// The service is the configuration entry /Updates/Service (the web site the
// request's path is appended to); while it is empty nothing is ever asked. An
// accepted update is downloaded into a fresh private folder and kept only when
// its digest matches; the program never runs it, it tells the user where it is.
//
// The menu command makes a fresh checker on the stack and asks synchronously
// (through HttpTransport), the window answering meanwhile. A check the user
// asked for ends in a message whatever happens: an unreadable or late reply,
// or an error status from the service, says so. The check at start-up
// (vnBackgroundUpdateCheck) sends its request from a worker thread, so that
// no window is disabled while it waits, and says nothing when it fails.

#include "wxext/HttpTransport.h"
#include "xml/vnXMLParser.h"

#include <wx/event.h>
#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

class wxURI;
class wxWindow;

class vnUpdateChecker
{
public:
    // Bits of Check's flags.
    enum Flags {
        kAskSilently = 1, // what Run passes: only whether an update is available
        kReportUpdate = 2,
        kReportAll = 4, // errors and "up to date" as well
        kAskNow = 8,    // whatever the date of the last check
    };
    // Values of the state.
    enum State {
        kNotAsked = -1, // also after a reply without a usable result
        kNoAnswer = 0,
        kUpToDate = 1,
        kUpdateAvailable = 2,
        kMajorUpgrade = 5,
    };

    static constexpr int kCheckIntervalDays = 30;
    // A reply longer than this is no reply.
    static constexpr uint64_t kMaxReplyBytes = 64u << 10;
    // The whole check is given up after this long; connecting, and any wait
    // for more of the reply, after kStallSeconds; a reply slower than
    // kMinBytesPerSecond too.
    static constexpr long kRequestTimeoutSeconds = 10;
    static constexpr long kStallSeconds = 4;
    static constexpr long kMinBytesPerSecond = 100;

    // How a request ended, as far as the user is told.
    enum Outcome {
        kAnswered,     // a reply was read (or none was due)
        kUnreadable,   // a reply came that is no usable answer
        kLate,         // no reply within the time-outs
        kServiceError, // the service answered with an HTTP error status
        kUnreachable,  // no connection
    };

    // Reads the service's reply: the attributes of its vnupdate_result element.
    class UpdateResponseParser : public vnXMLParser
    {
    public:
        class Handler : public vnXMLHandler
        {
        public:
            explicit Handler(UpdateResponseParser* parser) : m_parser(parser) {}
            void StartElement(const std::wstring& name, AttributeMap& attributes) override;
            bool TakesText() const override { return false; }

        private:
            UpdateResponseParser* m_parser;
        };

        UpdateResponseParser();
        // Forgets the previous reply, then parses; false for text that is not
        // well-formed XML.
        bool Parse(const std::wstring& text);

        std::wstring url;
        std::wstring hash;
        int result = -1;       // -1 when missing or not a decimal integer
        int64_t size = 0;      // 0 when missing
        bool sizeValid = true; // false when "size" is there but no decimal count of bytes
    };

    vnUpdateChecker() = default;

    // Asks the service when it was not yet asked through this checker and a
    // request is due (or kAskNow). With kReportUpdate or kReportAll the answer
    // is whether the user accepted a download; otherwise whether an update is
    // available.
    bool Check(int flags);
    // The request of a check, when one is due (or now) and was not yet made
    // through this checker; false otherwise. GUI thread.
    bool PrepareRequest(HttpTransport::Request& request, bool now);
    // Takes a request's result and body: reads the reply and notes the date of
    // a successful check. GUI thread.
    Outcome TakeReply(HttpTransport::Result result, const std::string& body);
    // Downloads an available update into a fresh private folder, checks its
    // digest and tells the user where it lies; nothing is started. True when a
    // verified file is there.
    bool Run(wxWindow* parent);
    // The request's address; false without a service, or for one that does
    // not parse or is not https (plain http only to the loopback host).
    bool BuildRequestUrl(wxURI& uri) const;
    // Takes the reply's result, address, digest and size. A reply that is not
    // XML, lacks a numeric result or has a size that is no number leaves the
    // state at kNotAsked; so does an update without a digest or an address the
    // transport may fetch.
    void ReadReply(const wxString& text);
    // The message of a state under the flags; true only when the user answered
    // Yes to the update question.
    bool ShowMessage(int state, int flags) const;

    int GetState() const { return m_state; }
    const wxString& GetUrl() const { return m_url; }
    const wxString& GetHash() const { return m_hash; }
    int64_t GetSize() const { return m_size; }

    // The configured service address, empty when none.
    static wxString ServiceAddress();
    static bool IsServiceConfigured() { return !ServiceAddress().empty(); }

private:
    // The message of a request that went wrong, for a check the user asked for.
    void ShowFailure(Outcome outcome) const;

    int m_state = kNotAsked;
    wxString m_url;
    int64_t m_size = 0;
    wxString m_hash;
};

// The check at start-up: the request goes out from a worker thread, so that
// the program never waits on the network and no window is disabled; the reply
// is read on the GUI thread, and then(checker) runs there when an answer came
// (a failure says nothing). Destroying it stops a transfer still under way
// (within about 50 ms) and drops a reply not yet handled.
class vnBackgroundUpdateCheck : public wxEvtHandler
{
public:
    explicit vnBackgroundUpdateCheck(std::function<void(vnUpdateChecker&)> then);
    ~vnBackgroundUpdateCheck() override;
    vnBackgroundUpdateCheck(const vnBackgroundUpdateCheck&) = delete;
    vnBackgroundUpdateCheck& operator=(const vnBackgroundUpdateCheck&) = delete;

    // Whether the reply was handled, or no request was due.
    bool IsFinished() const;
    const vnUpdateChecker& GetChecker() const { return m_checker; }

private:
    struct Shared;
    void Finish();

    vnUpdateChecker m_checker;
    std::function<void(vnUpdateChecker&)> m_then;
    std::shared_ptr<Shared> m_shared;
    std::thread m_worker;
};
