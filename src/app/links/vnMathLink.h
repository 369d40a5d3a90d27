#pragma once
// The link to a Mathematica kernel through the MathLink library: the calls the
// application makes to open, feed and close one link. The application keeps
// at most one link open (vnMathLinkSession); the drawing view sends its
// packets through it. On systems without the library the null link stands
// in: it is never available and never opens, so the send command stays
// disabled.

#include <string>
#include <vector>

#include <wx/string.h>

class vnMathLink
{
public:
    // Opaque handles of the library: the environment and one open link.
    struct EnvironmentHandle;
    struct LinkHandle;
    using Environment = EnvironmentHandle*;
    using Link = LinkHandle*;

    virtual ~vnMathLink() = default;

    // Whether a MathLink library is there to open links with.
    virtual bool IsAvailable() const = 0;

    // The library's calls, in the order the application makes them.
    virtual Environment Initialize() = 0;
    virtual Link OpenArgv(Environment environment, const std::vector<std::string>& arguments) = 0;
    virtual bool Connect(Link link) = 0;
    virtual bool NewPacket(Link link) = 0;
    virtual bool PutFunction(Link link, const std::string& name, int argumentCount) = 0;
    virtual bool EndPacket(Link link) = 0;
    virtual bool Flush(Link link) = 0;
    virtual void Close(Link link) = 0;
    virtual void Deinitialize(Environment environment) = 0;

    // Reading what the kernel sends back: the next token's code (0 on
    // failure), the current string, symbol or number as text (released
    // afterwards with DisownString), a function's argument count, and the
    // link's error code (0 none). Without a library every read fails.
    virtual int GetNext(Link) { return 0; }
    virtual bool GetString(Link, std::string&) { return false; }
    virtual void DisownString(Link) {}
    virtual bool GetArgCount(Link, int&) { return false; }
    virtual int Error(Link) { return 1; }

    // Sending text: a string argument of the packet being written; false
    // without a library.
    virtual bool PutString(Link, const std::string&) { return false; }

    // The kernel program's path, kept in the configuration's root group under
    // "Mathematica"; empty when unknown or without a configuration.
    static wxString ReadKernelPath();
    static void WriteKernelPath(const wxString& path);
};

// No library: nothing is available, no environment or link is ever made and
// every other call does nothing.
class vnNullMathLink : public vnMathLink
{
public:
    bool IsAvailable() const override { return false; }
    Environment Initialize() override { return nullptr; }
    Link OpenArgv(Environment, const std::vector<std::string>&) override { return nullptr; }
    bool Connect(Link) override { return false; }
    bool NewPacket(Link) override { return false; }
    bool PutFunction(Link, const std::string&, int) override { return false; }
    bool EndPacket(Link) override { return false; }
    bool Flush(Link) override { return false; }
    void Close(Link) override {}
    void Deinitialize(Environment) override {}
};

// The program's one link, as the windows reach it: the application object
// keeps the link and provides this; code that runs without that object finds
// none (Get), and the send command stays disabled.
class vnMathLinkSession
{
public:
    virtual ~vnMathLinkSession() = default;

    // Whether a MathLink library is there, so that links can be opened at all.
    virtual bool HasMathLink() const = 0;
    // The library the links are opened with.
    virtual vnMathLink& GetMathLinkLibrary() = 0;
    // The open link, launched first when none is open; zero when none could
    // be opened.
    virtual vnMathLink::Link GetMathLink() = 0;
    // Closes the open link, after an exit packet when sendExit is set. True
    // when a link was open.
    virtual bool CloseMathLink(bool sendExit) = 0;

    // The running application's link session: none unless the toolkit's
    // application object is the program's.
    static vnMathLinkSession* Get();
};
