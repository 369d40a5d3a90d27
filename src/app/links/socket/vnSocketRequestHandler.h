#pragma once
// The operations behind the algebra-system link's requests: opening, closing,
// creating and saving figures, listing the open ones, a picture of the
// current view, loading document XML, and reading and setting the current
// figure's outputs and inputs. Every operation answers the reply text, its
// failure text when it could not act. The three subclasses share the
// operations and differ in how they write lists, names and expressions for
// their algebra system and read names sent by it, and in the bytes their
// replies are written in: each carries any character in its own way.

#include <string>
#include <vector>

class vnResult;

class vnSocketRequestHandler
{
public:
    virtual ~vnSocketRequestHandler() = default;

    std::wstring UnknownRequest() const;
    std::wstring OpenFile(const std::wstring& path) const;
    std::wstring CloseFile() const;
    std::wstring NewFile() const;
    std::wstring GetFiles() const;
    // Saves the current figure under the file-name part of the path in the
    // link folder; only ".cvn" names, and ".xml" ones too while plain XML is
    // enabled. A failure says why after its fixed first sentence.
    std::wstring SaveFileAs(const std::wstring& path) const;
    std::wstring GetOutputs() const;
    std::wstring GetOutput(const std::wstring& name) const;
    std::wstring GetInputs() const;
    std::wstring GetInput(const std::wstring& name) const;
    std::wstring SetInput(const std::wstring& name, const std::wstring& value) const;
    std::wstring LoadXml(const std::wstring& text) const;
    // A JPEG of the current view's visible area under the file-name part of
    // the path in the link folder; only ".jpg" and ".jpeg" names. A failure
    // says why.
    std::wstring GetImage(const std::wstring& path) const;

    // Per algebra system.
    virtual std::wstring FormatList(const std::vector<std::wstring>& items, bool quoted) const = 0;
    virtual std::wstring FormatName(const std::wstring& name) const = 0;
    virtual std::wstring FormatExpression(const vnResult& result) const = 0;
    virtual std::wstring ConvertCharacters(const std::wstring& name) const = 0;
    // A text as one of the system's strings: in double quotes, its quotes and
    // backslashes (or the markup's own characters) escaped.
    virtual std::wstring FormatString(const std::wstring& text) const = 0;
    // The reply's bytes as the system reads them, no-break spaces as spaces.
    // A reply holding a code the system cannot be sent is answered the
    // fixed text that says so.
    virtual std::string EncodeReply(const std::wstring& reply) const = 0;
    // Whether a reply can carry the code: every character, no lone
    // surrogate, nothing beyond U+10FFFF, no NUL.
    virtual bool CarriesCharacter(wchar_t c) const;
    bool Carries(const std::wstring& text) const;

    // A decimal number in the C notation taking the whole text, finite; the
    // input values a client may set.
    static bool ParseInputValue(const std::wstring& text, double& value);
    // Document XML without its XML declaration (and a byte-order mark before
    // it): text that is already decoded keeps no encoding of its own.
    static std::wstring WithoutXmlDeclaration(const std::wstring& text);

protected:
    // The items joined by commas (each as a string when quoted) inside the
    // brackets.
    std::wstring JoinList(const std::vector<std::wstring>& items, bool quoted, const wchar_t* open,
                          const wchar_t* close) const;
    // One byte a character; every character of the text is below U+0100.
    static std::string Latin1Bytes(const std::wstring& text);
    // The reply said when a reply cannot be sent, in the system's bytes.
    std::string CannotCarryReply() const;
};

// Maple's replies are UTF-8, as Maple reads its strings.
class vnMapleSocketRequestHandler : public vnSocketRequestHandler
{
public:
    std::wstring FormatList(const std::vector<std::wstring>& items, bool quoted) const override;
    // Each character through Maple's character names (a Greek letter by its
    // word); a name (or index) that is no plain Maple word in backquotes:
    // `треугольник`, with its backquotes and backslashes escaped.
    std::wstring FormatName(const std::wstring& name) const override;
    std::wstring FormatExpression(const vnResult& result) const override;
    // Maple's words back to characters: "alpha" to α, "alpha[1]" to α[1],
    // a backquoted name to its characters.
    std::wstring ConvertCharacters(const std::wstring& name) const override;
    std::wstring FormatString(const std::wstring& text) const override;
    std::string EncodeReply(const std::wstring& reply) const override;
};

class vnMathematicaSocketRequestHandler : public vnSocketRequestHandler
{
public:
    std::wstring FormatList(const std::vector<std::wstring>& items, bool quoted) const override;
    // Names and expressions in plain ASCII: a Greek letter as Mathematica's
    // named character (θ as \[Theta]), which the reply can carry.
    std::wstring FormatName(const std::wstring& name) const override;
    std::wstring FormatExpression(const vnResult& result) const override;
    // Named characters back to the letters: "\[Theta]" to θ.
    std::wstring ConvertCharacters(const std::wstring& name) const override;
    std::wstring FormatString(const std::wstring& text) const override;
    // ISO 8859-1 bytes, every character above U+00FF as its named character
    // or hexadecimal escape (\[Theta], \:0436), which Mathematica reads as
    // the character itself, in names and strings alike.
    std::string EncodeReply(const std::wstring& reply) const override;
};

class vnMathMLSocketRequestHandler : public vnSocketRequestHandler
{
public:
    std::wstring FormatList(const std::vector<std::wstring>& items, bool quoted) const override;
    // The name as XML text: &, < and > as entities.
    std::wstring FormatName(const std::wstring& name) const override;
    // A "math" element with the presentation markup and the content form as
    // its annotation.
    std::wstring FormatExpression(const vnResult& result) const override;
    // The request's XML has already turned references into characters.
    std::wstring ConvertCharacters(const std::wstring& name) const override { return name; }
    std::wstring FormatString(const std::wstring& text) const override;
    // ISO 8859-1 bytes, every character above U+00FF as an XML character
    // reference (&#x3B8;). Only characters XML allows are carried.
    std::string EncodeReply(const std::wstring& reply) const override;
    bool CarriesCharacter(wchar_t c) const override;
};
