// Names in any script through the link, over a real socket: a figure whose
// outputs, inputs and file names are Latin, Greek, Cyrillic, CJK or carry a
// combining accent. Every reply of every system is read back by a reader of
// that system (Maxima reads Maple's strings where it is installed), lists the
// names whole, and takes back the names it wrote.

#include "LinkTestClient.h"
#include "codegen/ExternalProgram.h"
#include "doc/vnDoc.h"
#include "doc/vnVariableContainer.h"
#include "encoding/TextEncoding.h"
#include "expr/names/MathematicaCharacters.h"
#include "links/socket/vnSocketLinkFiles.h"
#include "shell/FrameTestFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <wx/sstream.h>
#include <wx/xml/xml.h>

namespace {

// The systems' dialects.
enum class System { kMaple, kMathematica, kMathML };

const char* SourceOf(System system)
{
    switch (system) {
    case System::kMaple:
        return "Maple";
    case System::kMathematica:
        return "Mathematica";
    default:
        return "MathML";
    }
}

// The request's attribute value: the characters as UTF-8, XML-escaped.
std::string Attribute(const std::wstring& value)
{
    std::string text;
    for (const char c : WideToUtf8(value)) {
        if (c == '&')
            text += "&amp;";
        else if (c == '<')
            text += "&lt;";
        else if (c == '"')
            text += "&quot;";
        else
            text += c;
    }
    return text;
}

// A name as the client sends it back: as the list wrote it (the MathML
// dialect's is XML text already, references and all), or its characters.
std::string NameAttribute(System system, const std::wstring& name, bool written)
{
    return " exprname=\"" + (written && system == System::kMathML ? WideToUtf8(name) : Attribute(name)) +
           "\"";
}

std::string Command(System system, const std::string& type, const std::string& attributes = std::string())
{
    return std::string("<command source=\"") + SourceOf(system) + "\" type=\"" + type + "\"" + attributes +
           "></command>";
}

// One item of a list as the system reads it: its characters, and its text as
// it stands in the reply (what a client sends back).
struct Item
{
    std::wstring characters;
    std::wstring written;
};

int HexValue(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    if (c >= L'A' && c <= L'F')
        return c - L'A' + 10;
    return -1;
}

// A reader of Maple's lists: UTF-8, strings in double quotes and names in
// backquotes with backslash escapes, an index in brackets.
bool ReadMapleItem(const std::wstring& token, std::wstring& out)
{
    out.clear();
    for (std::size_t i = 0; i < token.size(); ++i) {
        const wchar_t c = token[i];
        if (c == L'"' || c == L'`') {
            std::size_t j = i + 1;
            for (; j < token.size() && token[j] != c; ++j) {
                if (token[j] == L'\\')
                    ++j;
                if (j < token.size())
                    out += token[j];
            }
            if (j >= token.size())
                return false;
            i = j;
        } else {
            if (c == L'\\' || c == L',')
                return false;
            out += c;
        }
    }
    return true;
}

// A reader of Mathematica's text: named characters, \: and \| escapes, and in
// strings \" and \\.
bool ReadMathematicaItem(const std::wstring& token, std::wstring& out)
{
    out.clear();
    const bool string = !token.empty() && token.front() == L'"';
    if (string && (token.size() < 2 || token.back() != L'"'))
        return false;
    const std::wstring body = string ? token.substr(1, token.size() - 2) : token;
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (static_cast<std::uint32_t>(body[i]) > 0xFF)
            return false;
        if (body[i] != L'\\') {
            if (string && body[i] == L'"')
                return false;
            out += body[i];
            continue;
        }
        if (i + 1 >= body.size())
            return false;
        const wchar_t kind = body[i + 1];
        if (kind == L'[') {
            const std::size_t close = body.find(L']', i);
            if (close == std::wstring::npos)
                return false;
            const std::wstring named = MathematicaCharactersRead(body.substr(i, close + 1 - i));
            if (named.size() != 1)
                return false;
            out += named;
            i = close;
        } else if (kind == L':' || kind == L'|') {
            const std::size_t digits = kind == L':' ? 4 : 6;
            if (i + 2 + digits > body.size())
                return false;
            std::uint32_t code = 0;
            for (std::size_t k = 0; k < digits; ++k) {
                const int value = HexValue(body[i + 2 + k]);
                if (value < 0)
                    return false;
                code = code * 16 + static_cast<std::uint32_t>(value);
            }
            out += static_cast<wchar_t>(code);
            i += 1 + digits;
        } else if (string && (kind == L'\\' || kind == L'"')) {
            out += kind;
            ++i;
        } else {
            return false;
        }
    }
    return true;
}

// A reader of the MathML dialect's lists: XML text with character references
// and entities; strings in double quotes.
bool ReadXmlText(const std::wstring& text, std::wstring& out)
{
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (static_cast<std::uint32_t>(text[i]) > 0xFF || text[i] == L'<' || text[i] == L'>')
            return false;
        if (text[i] != L'&') {
            out += text[i];
            continue;
        }
        const std::size_t end = text.find(L';', i);
        if (end == std::wstring::npos)
            return false;
        const std::wstring entity = text.substr(i + 1, end - i - 1);
        if (entity == L"amp")
            out += L'&';
        else if (entity == L"lt")
            out += L'<';
        else if (entity == L"gt")
            out += L'>';
        else if (entity == L"quot")
            out += L'"';
        else if (entity.size() > 2 && entity[0] == L'#' && entity[1] == L'x') {
            std::uint32_t code = 0;
            for (std::size_t k = 2; k < entity.size(); ++k) {
                const int value = HexValue(entity[k]);
                if (value < 0)
                    return false;
                code = code * 16 + static_cast<std::uint32_t>(value);
            }
            out += static_cast<wchar_t>(code);
        } else {
            return false;
        }
        i = end;
    }
    return true;
}

bool ReadMathMLItem(const std::wstring& token, std::wstring& out)
{
    const bool string = !token.empty() && token.front() == L'"';
    if (string && (token.size() < 2 || token.back() != L'"'))
        return false;
    const std::wstring body = string ? token.substr(1, token.size() - 2) : token;
    if (string && body.find(L'"') != std::wstring::npos)
        return false;
    return ReadXmlText(body, out);
}

// The reply's characters as the system decodes its bytes: Maple UTF-8, the
// others one byte a character.
bool Decode(System system, const std::string& bytes, std::wstring& text)
{
    if (system == System::kMaple)
        return Utf8ToWide(bytes, text);
    text.clear();
    for (const char c : bytes)
        text += static_cast<wchar_t>(static_cast<unsigned char>(c));
    return true;
}

// The list reply read by the system's reader; false when the reply is no
// list the reader takes.
bool ReadList(System system, const std::string& bytes, std::vector<Item>& items)
{
    items.clear();
    std::wstring text;
    if (!Decode(system, bytes, text))
        return false;
    const wchar_t open = system == System::kMathematica ? L'{' : L'[';
    const wchar_t close = system == System::kMathematica ? L'}' : L']';
    if (text.size() < 2 || text.front() != open || text.back() != close)
        return false;
    const std::wstring body = text.substr(1, text.size() - 2);
    if (body.empty())
        return true;
    // Split at the commas outside quotes and brackets.
    std::vector<std::wstring> tokens(1);
    wchar_t quote = 0;
    int depth = 0;
    for (std::size_t i = 0; i < body.size(); ++i) {
        const wchar_t c = body[i];
        if (quote != 0) {
            tokens.back() += c;
            if (c == L'\\' && system != System::kMathML && i + 1 < body.size())
                tokens.back() += body[++i];
            else if (c == quote)
                quote = 0;
            continue;
        }
        if (c == L'"' || (c == L'`' && system == System::kMaple))
            quote = c;
        depth += c == L'[' ? 1 : (c == L']' ? -1 : 0);
        if (c == L',' && depth == 0)
            tokens.emplace_back();
        else
            tokens.back() += c;
    }
    for (const std::wstring& token : tokens) {
        Item item{std::wstring(), token};
        const bool read = system == System::kMaple         ? ReadMapleItem(token, item.characters)
                          : system == System::kMathematica ? ReadMathematicaItem(token, item.characters)
                                                           : ReadMathMLItem(token, item.characters);
        if (!read)
            return false;
        items.push_back(item);
    }
    return true;
}

std::set<std::wstring> CharactersOf(const std::vector<Item>& items)
{
    std::set<std::wstring> names;
    for (const Item& item : items)
        names.insert(item.characters);
    return names;
}

std::string Shown(const std::wstring& text)
{
    return WideToUtf8(text);
}

// Maxima's string of the characters: backslash and double quote escaped.
std::wstring MaximaString(const std::wstring& text)
{
    std::wstring out = L"\"";
    for (const wchar_t c : text) {
        if (c == L'\\' || c == L'"')
            out += L'\\';
        out += c;
    }
    return out + L"\"";
}

// One name of each script: an output's name and an input's (a variable's).
struct Name
{
    const char* script;
    std::wstring output;
    std::wstring input;
    // How Maple reads the names back: Greek letters are its words (gamma is
    // its constant, the letter the free gamma_).
    std::wstring mapleOutput;
    std::wstring mapleInput;
};

const Name kNames[] = {
    {"Latin", L"span", L"x", L"span", L"x"},
    {"Greek", L"\u03B3", L"\u03B8", L"gamma_", L"theta"},
    {"Cyrillic", L"\u0442\u0440\u0435\u0443\u0433\u043E\u043B\u044C\u043D\u0438\u043A", L"\u0436",
     L"\u0442\u0440\u0435\u0443\u0433\u043E\u043B\u044C\u043D\u0438\u043A", L"\u0436"},
    {"CJK", L"\u4E09\u89D2\u5F62", L"\u4E09", L"\u4E09\u89D2\u5F62", L"\u4E09"},
    {"combining accent", L"e\u0301", L"a\u0301", L"e\u0301", L"a\u0301"},
};

class LinkNamesInAnyScriptTest : public FrameTestFixture
{
protected:
    vnDoc* Current() { return dynamic_cast<vnDoc*>(App().GetDocManager()->GetCurrentDocument()); }

    // Two points held at the distance of the input, their midpoint, and the
    // half distance measured under the output's name.
    void AddMeasure(vnDoc& doc, double y, const Name& name, std::vector<vnItemPtr>& measures)
    {
        const vnItemPtr a = doc.AddPoint(s_point(0, y), SCReal(0)).lock();
        const vnItemPtr b = doc.AddPoint(s_point(2, y), SCReal(0)).lock();
        const vnItemPtr middle = doc.AddPoint(s_point(1, y), SCReal(0)).lock();
        ASSERT_TRUE(a && b && middle);
        ASSERT_FALSE(
            doc.AddDistanceConstraint(a, b, vnValueRef(SymExpression(SymScalar(name.input, SCReal(2))), 0))
                .expired())
            << name.script;
        ASSERT_FALSE(doc.AddMidpointConstraint(a, b, middle).expired());
        vnResultSettings settings;
        settings.name = SCName(name.output);
        const vnItemPtr measure = doc.AddDistanceMeasure(a, middle, 0, nullptr, &settings).lock();
        ASSERT_TRUE(measure);
        measures.push_back(measure);
    }

    // The output's reply once its result is there.
    std::string Output(int port, System system, const std::string& name)
    {
        std::string reply;
        for (int i = 0; i < 200; ++i) {
            reply = linktest::AskMeanwhile(port, Command(system, "Get Output", name));
            if (reply != "The result for this output is still calculating.")
                break;
            Settle(1);
        }
        return reply;
    }
};

} // namespace

TEST_F(LinkNamesInAnyScriptTest, OutputsAndInputsOfEveryScriptAreListedWholeInEachSystem)
{
    const int port = linktest::FreePort();
    Start({"-port", std::to_string(port)});
    ASSERT_TRUE(App().GetDocManager()->CreateDocument(wxEmptyString, wxDOC_NEW));
    Settle();
    vnDoc* doc = Current();
    ASSERT_NE(doc, nullptr);
    std::vector<vnItemPtr> measures;
    double y = 0;
    for (const Name& name : kNames) {
        AddMeasure(*doc, y, name, measures);
        y += 3;
    }
    for (const vnItemPtr& measure : measures) {
        for (int i = 0; i < 400 && measure->GetResult(0).kind != kResultComplete; ++i)
            Settle(1);
        ASSERT_EQ(measure->GetResult(0).kind, kResultComplete);
    }
    std::set<std::wstring> outputs, inputs, mapleOutputs, mapleInputs;
    for (const Name& name : kNames) {
        outputs.insert(name.output);
        inputs.insert(name.input);
        mapleOutputs.insert(name.mapleOutput);
        mapleInputs.insert(name.mapleInput);
    }
    for (const auto& [name, variable] : doc->GetVariableContainer()->GetEntries())
        ASSERT_EQ(inputs.count(name), 1u) << Shown(name);
    ASSERT_EQ(doc->GetVariableContainer()->GetEntries().size(), std::size(kNames));

    for (const System system : {System::kMaple, System::kMathematica, System::kMathML}) {
        SCOPED_TRACE(SourceOf(system));
        // Every output's name, read back as it was given.
        const std::string outputReply = linktest::AskMeanwhile(port, Command(system, "Get Outputs"));
        std::vector<Item> items;
        ASSERT_TRUE(ReadList(system, outputReply, items)) << outputReply;
        EXPECT_EQ(CharactersOf(items), system == System::kMaple ? mapleOutputs : outputs) << outputReply;
        // Each output, asked for by its name as the list wrote it and by its
        // characters, is answered its expression.
        for (const Item& item : items) {
            for (const bool written : {true, false}) {
                const std::wstring& asked = written ? item.written : item.characters;
                const std::string reply = Output(port, system, NameAttribute(system, asked, written));
                std::wstring text;
                ASSERT_TRUE(Decode(system, reply, text)) << reply;
                EXPECT_TRUE(reply != "Output not found." &&
                            reply != "The requested value contains invalid characters." && !reply.empty())
                    << Shown(asked) << ": " << reply;
                if (system == System::kMathML) {
                    // MathML that an XML reader takes, holding the input.
                    wxXmlDocument xml;
                    wxStringInputStream stream{wxString(text)};
                    EXPECT_TRUE(xml.Load(stream)) << reply;
                }
                if (system != System::kMaple) {
                    EXPECT_TRUE(std::all_of(reply.begin(), reply.end(), [](char c) {
                        return static_cast<unsigned char>(c) < 0x80;
                    })) << reply;
                }
            }
        }
        // Every input's name; Maple has its words for Greek letters.
        const std::string inputReply = linktest::AskMeanwhile(port, Command(system, "Get Inputs"));
        ASSERT_TRUE(ReadList(system, inputReply, items)) << inputReply;
        EXPECT_EQ(CharactersOf(items), system == System::kMaple ? mapleInputs : inputs) << inputReply;
        for (const Item& item : items)
            EXPECT_EQ(linktest::AskMeanwhile(
                          port, Command(system, "Get Input", NameAttribute(system, item.written, true))),
                      "2.000000")
                << Shown(item.written);
    }
}

TEST_F(LinkNamesInAnyScriptTest, ANameNoReplyCanCarryLeavesOnlyItselfOut)
{
    const int port = linktest::FreePort();
    Start({"-port", std::to_string(port)});
    ASSERT_TRUE(App().GetDocManager()->CreateDocument(wxEmptyString, wxDOC_NEW));
    Settle();
    vnDoc* doc = Current();
    ASSERT_NE(doc, nullptr);
    std::vector<vnItemPtr> measures;
    // A lone surrogate is no character in any system; a control character
    // is none of XML's.
    AddMeasure(*doc, 0, Name{"Latin", L"span", L"x", L"", L""}, measures);
    AddMeasure(*doc, 3, Name{"surrogate", std::wstring(L"s") + wchar_t(0xD800), L"y", L"", L""}, measures);
    AddMeasure(*doc, 6, Name{"control", L"c\u0001", L"z", L"", L""}, measures);
    struct Case
    {
        System system;
        std::set<std::wstring> listed;
    } cases[] = {
        {System::kMaple, {L"span", L"c\u0001"}},
        {System::kMathematica, {L"span", L"c\u0001"}},
        {System::kMathML, {L"span"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SourceOf(c.system));
        const std::string reply = linktest::AskMeanwhile(port, Command(c.system, "Get Outputs"));
        std::vector<Item> items;
        ASSERT_TRUE(ReadList(c.system, reply, items)) << reply;
        EXPECT_EQ(CharactersOf(items), c.listed) << reply;
    }
}

TEST_F(LinkNamesInAnyScriptTest, FiguresSavedUnderNamesOfEveryScriptAreListedByEverySystem)
{
    const int port = linktest::FreePort();
    Start({"-port", std::to_string(port)});
    const std::wstring files[] = {
        L"plain.cvn",
        L"\u0442\u0440\u0435\u0443\u0433\u043E\u043B\u044C\u043D\u0438\u043A-\u03B8.cvn",
        L"\u4E09\u89D2-e\u0301.cvn",
        L"quote\"d.cvn",
    };
    std::set<std::wstring> paths;
    for (const std::wstring& file : files) {
        ASSERT_EQ(linktest::AskMeanwhile(port, Command(System::kMaple, "New File")), "New file created.");
        ASSERT_EQ(linktest::AskMeanwhile(
                      port, Command(System::kMaple, "Save File As", " filename=\"" + Attribute(file) + "\"")),
                  "File saved Successfully")
            << Shown(file);
        ASSERT_NE(Current(), nullptr);
        paths.insert(Current()->GetFilename().ToStdWstring());
        EXPECT_EQ(Current()->GetFilename(), vnSocketLinkFiles::LinkFolder() + wxT("/") + wxString(file));
    }
    for (const System system : {System::kMaple, System::kMathematica, System::kMathML}) {
        SCOPED_TRACE(SourceOf(system));
        const std::string reply = linktest::AskMeanwhile(port, Command(system, "Get Files"));
        std::vector<Item> items;
        ASSERT_TRUE(ReadList(system, reply, items)) << reply;
        const std::set<std::wstring> listed = CharactersOf(items);
        for (const std::wstring& path : paths)
            EXPECT_EQ(listed.count(path), 1u) << Shown(path) << "\n" << reply;
        // A path as the list wrote it opens that figure.
        for (const Item& item : items) {
            if (paths.count(item.characters) == 0)
                continue;
            EXPECT_EQ(
                linktest::AskMeanwhile(
                    port, Command(system, "Open File", " filename=\"" + Attribute(item.characters) + "\"")),
                "File loaded successfully");
            EXPECT_EQ(Current()->GetFilename().ToStdWstring(), item.characters);
        }
    }

    // Maxima reads Maple's list of strings (UTF-8, backslash escapes) as the
    // same paths, byte for byte.
    const std::string maxima = external::FindOnPath("maxima");
    if (maxima.empty())
        return;
    const std::string reply = linktest::AskMeanwhile(port, Command(System::kMaple, "Get Files"));
    std::wstring list;
    ASSERT_TRUE(Utf8ToWide(reply, list)) << reply;
    std::wstring batch = L"display2d:false$\nfiles:" + list + L"$\n";
    int i = 0;
    for (const std::wstring& path : paths) {
        batch += L"print(\"PATH" + std::to_wstring(i) + L"\", member(" + MaximaString(path) + L", files))$\n";
        ++i;
    }
    external::TempFolder folder;
    ASSERT_TRUE(folder.Ok());
    std::string output;
    ASSERT_EQ(external::Run(folder.Path(), {maxima, "--very-quiet", "--batch-string", external::Utf8(batch)},
                            output),
              0)
        << output;
    for (std::size_t k = 0; k < paths.size(); ++k) {
        const std::string expected = "PATH" + std::to_string(k) + " true";
        EXPECT_NE(output.find(expected), std::string::npos) << expected << "\n" << output;
    }
}
