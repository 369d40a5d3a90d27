#pragma once
// The XML command language: every element is one command, run at its start
// tag, that builds figures in geometry engines of the parser's own, resolves
// and measures them, computes with named symbolic values and prints results
// to the standard error stream. Command documents are fed through the
// parse operations of vnXMLParser (or ParseCommands, which bounds the
// text); they never touch a document.
//
// Two name spaces: variables (the table below, shared by all engines and
// kept from one parse to the next) and the objects of the current engine,
// found by their own names. A "NewDocument" element pushes a fresh engine at
// its start and destroys it at its end.

#include "engine/RemovedObjectCollector.h"
#include "expr/core/SymScalar.h"
#include "xml/vnXMLParser.h"

#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <string>

class GeometryEngine;
class gobject;

class vnCommandParser : public vnXMLParser
{
public:
    // The base of the command handlers: a plain pointer back to the parser.
    class vnCommandHandler : public vnXMLHandler
    {
    public:
        explicit vnCommandHandler(vnCommandParser* parser) : parser(parser) {}
        void Reset() override {}
        void StartElement(const std::wstring& name, AttributeMap& attributes) override;
        void EndElement(const std::wstring& name, std::wstring text) override;
        bool TakesText() const override { return false; }

    protected:
        // Runs the command; not called without a parser.
        virtual void Run(AttributeMap& attributes) = 0;
        vnCommandParser* parser;
    };

    // Finds the first object of an engine's list with the name (and kind).
    class FindObjectVisitor : public gobjectVisitor
    {
    public:
        explicit FindObjectVisitor(const std::wstring& name) : wanted(name) {}
        FindObjectVisitor(const std::wstring& name, int kind) : wanted(name), kind(kind), filterKind(true) {}
        void Visit(gobject& object) override;
        gobject* GetFound() const { return found; }

    private:
        std::wstring wanted;
        int kind = 0;
        bool filterKind = false;
        gobject* found = nullptr;
    };

    // Command documents nest no deeper than this.
    static constexpr std::size_t kMaxCommandDepth = 256;
    // The largest command text ParseCommands reads, in characters.
    static constexpr std::size_t kMaxCommandText = 16u << 20;

    vnCommandParser();
    ~vnCommandParser() override;

    // A command document held in memory; false for a text over the size
    // bound or XML that does not read (commands before the error keep their
    // effects).
    bool ParseCommands(const std::wstring& text);

    GeometryEngine* GetEngine() const;
    GeometryEngine* PushEngine();
    GeometryEngine* PopEngine();
    std::size_t GetEngineCount() const { return engines.size(); }

    bool GetVariable(const std::wstring& name, SymScalar& value) const;
    // A variable's value, else the integer part of a decimal number (within
    // 32 bits); false, with value unchanged, for anything else.
    bool GetOperand(const std::wstring& name, SymScalar& value) const;
    void SetVariable(const std::wstring& name, const SymScalar& value);

    gobject* FindObject(const std::wstring& name) const;
    gobject* FindObject(const std::wstring& name, int kind) const;

    // The decimal number of the whole text (white space before it, a sign,
    // digits with a point and an exponent), finite; false otherwise.
    static bool ReadNumber(const std::wstring& text, double& value);
    // The number truncated toward zero when it fits 32 signed bits; else
    // false, with one line logged.
    static bool IntegerPart(double value, int& integer);
    // Writes one line through a temporary stderr log target.
    static void PrintLine(const std::wstring& line);
    // The line "Print" writes: the format applied to the argument when the
    // format holds exactly one conversion of the type's class (and no %n, *
    // or $), else the format text itself.
    static std::wstring FormatPrintLine(const std::wstring& format, const std::wstring& type,
                                        const SymScalar& value);

private:
    std::map<std::wstring, SymScalar> variables;
    std::deque<std::unique_ptr<GeometryEngine>> engines;
};
