#pragma once
// Turns saved plain-XML figure documents into one C++ test program: each
// document becomes a function that rebuilds the figure through the engine's
// programming interface, resolves it, measures it and checks every measured
// value against the result stored in the document; a final main calls them
// all. The test menu's "Create Test Program" command and the build's test
// driver run it: construct, OpenOutput, WriteHead, ProcessFile per input in
// sorted order, WriteMain, WriteAndClose, destroy.
//
// The documents are outside input, and their ids and names end up as code.
// A pasted id must be decimal digits, a function name [A-Za-z0-9_]+, a point
// coordinate a plain decimal number; anything else refuses the document: its
// lines are taken back, no function is written and the reason is kept
// (GetRefusals). A file that cannot be read or is not well-formed XML is
// refused the same way. The refusals are listed in a comment before main.
// Texts pasted into string literals are escaped.

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <wx/datetime.h>
#include <wx/string.h>
#include <wx/textfile.h>

#include "expr/core/SymScalar.h"

class vnXMLParser;

class vnTestCPP
{
public:
    class TXH_Base;
    class TXH_AngleConstraint;
    class TXH_AngleMeasure;
    class TXH_Circle;
    class TXH_CoordinateConstraint;
    class TXH_CoordinateMeasure;
    class TXH_DistanceConstraint;
    class TXH_DistanceMeasure;
    class TXH_Document;
    class TXH_EquationMeasure;
    class TXH_Incidence;
    class TXH_LineSegment;
    class TXH_Locus;
    class TXH_Parent;
    class TXH_Perpendicular;
    class TXH_Point;
    class TXH_RadiusConstraint;
    class TXH_RadiusMeasure;
    class TXH_SymScalar;
    class TXH_Tangency;

    // Largest input file read, and most elements one document (or the part
    // of a file outside any document) may write; past it the document is
    // refused.
    static constexpr std::size_t kMaxInputBytes = std::size_t(64) << 20;
    static constexpr std::size_t kMaxElementsPerDocument = 20000;
    // Deepest element nesting read; documents nest a few levels.
    static constexpr std::size_t kMaxElementDepth = 64;
    // Longest id accepted.
    static constexpr std::size_t kMaxIdLength = 18;

    vnTestCPP();
    ~vnTestCPP();
    vnTestCPP(const vnTestCPP&) = delete;
    vnTestCPP& operator=(const vnTestCPP&) = delete;

    // ---- The run ----
    // Opens the output: an existing readable file's lines are taken (and
    // dropped unless appending); otherwise an empty file is created. False
    // when neither works.
    bool OpenOutput(const wxString& path, bool append);
    void WriteHead();
    // Registers the handlers (once) and reads one local file; false when the
    // file could not be read or its XML was malformed or refused.
    bool ProcessFile(const wxString& path);
    void WriteMain();
    // Writes the buffer (UTF-8, each line with its own line end) in one
    // piece and closes the output; false when the write failed.
    bool WriteAndClose();

    // The time the head's line carries; the local clock unless set.
    void SetClock(std::function<wxDateTime()> clock) { m_clock = std::move(clock); }
    // Why documents were refused, one text per refusal, in order.
    const std::vector<std::wstring>& GetRefusals() const { return m_refusals; }

    // A document's function name from its name: the text before the first
    // ".", blanks made "_", "(" and ")" removed.
    static std::wstring FunctionNameOf(const std::wstring& documentName);
    // `text` as the inside of a C++ string literal: backslash, double quote
    // and control characters escaped; UTF-8 for the rest.
    static std::string EscapeLiteral(const std::wstring& text);

    // ---- For the element handlers ----
    void AddParent(const std::wstring& id);
    void ClearParents();
    std::wstring GetParent(std::size_t position) const;
    void SetValue(const std::wstring& name, const std::wstring& mathml);
    SymScalar GetValue(const std::wstring& name);
    void ClearValues();
    void SetExpected(const std::wstring& variable, const SymScalar& value);
    void ClearExpected();
    void BeginDocument(const std::wstring& documentName);
    void EndDocument();
    void WriteFunctionHeader(const std::wstring& functionName);
    void WriteFunctionFooter();

    // ---- Emission (vnTestCPPEmit.cpp) ----
    void WritePoint(const std::wstring& name, const std::wstring& id, const std::wstring& x,
                    const std::wstring& y);
    void WriteLineSegment(const std::wstring& id, const std::wstring& first, const std::wstring& second);
    void WriteCircle(const std::wstring& id, const std::wstring& centre, const std::wstring& radius);
    void WriteIncidence(const std::wstring& id, const std::wstring& point, const std::wstring& curve);
    void WritePerpendicular(const std::wstring& id, const std::wstring& first, const std::wstring& second);
    void WriteTangency(const std::wstring& id, const std::wstring& first, const std::wstring& second);
    void WriteDistanceConstraint(const std::wstring& id, const std::wstring& p0, const std::wstring& p1,
                                 const SymScalar& value);
    void WriteRadiusConstraint(const std::wstring& id, const std::wstring& p0, const SymScalar& value);
    void WriteCoordinateConstraint(const std::wstring& id, const std::wstring& p0, const SymScalar& x,
                                   const SymScalar& y);
    void WriteAngleConstraint(const std::wstring& id, const std::wstring& p0, const std::wstring& p1,
                              const SymScalar& value, int quadrant);
    void WriteLocus(const std::wstring& id, const std::wstring& object, const SymScalar& parameter);
    void WriteDistanceMeasure(const std::wstring& id, const std::wstring& p0, const std::wstring& p1,
                              const SymScalar& expected);
    void WriteRadiusMeasure(const std::wstring& id, const std::wstring& p0, const SymScalar& expected);
    void WriteAngleMeasure(const std::wstring& id, const std::wstring& p0, const std::wstring& p1,
                           int quadrant, const SymScalar& expected);
    void WriteCoordinateMeasure(const std::wstring& id, const std::wstring& p0);
    void WriteEquationMeasure(const std::wstring& id, const std::wstring& p0);
    void WriteResolveConstraints();
    void WriteValidation();
    void WriteConstraintCheck(const std::string& kind);
    void WriteMeasurementCheck(const std::string& variable, const std::string& measured,
                               const SymScalar& expected);
    void WriteComment(const std::string& title);
    void WriteBlankLine();

private:
    // Whether lines may be added now: the output is open and the current
    // document is not refused.
    bool Writing() const;
    void AddLine(const std::string& utf8);
    // Refuses the current document (or the current stretch of a file outside
    // documents): its lines are taken back and nothing more of it is written.
    void Refuse(const std::wstring& reason);
    // Checks one element about to be written: counts it against the cap and
    // refuses the document for an id that is not decimal digits. True when
    // the element may be written.
    bool Accept(std::initializer_list<const std::wstring*> ids);
    // The text of a value at 6 significant digits, escaped for a literal.
    static std::string ValueText(const SymScalar& value);
    void StartStretch();

    wxString m_savedDirectory;
    std::unique_ptr<vnXMLParser> m_parser;
    bool m_handlersRegistered = false;
    bool m_constraintsResolved = false;
    wxTextFile m_output;
    bool m_open = false;
    std::vector<std::wstring> m_functionNames;
    std::vector<std::wstring> m_parents;
    std::map<std::wstring, SymScalar> m_values;
    std::map<std::string, SymScalar> m_expected;
    std::function<wxDateTime()> m_clock;

    // The refusal state of the current stretch: a document, or the text of a
    // file outside documents.
    std::size_t m_stretchStart = 0;
    std::size_t m_functionNamesAtStretch = 0;
    std::size_t m_stretchElements = 0;
    bool m_stretchRefused = false;
    bool m_inDocument = false;
    std::wstring m_currentFile;
    std::wstring m_pendingFunction;
    std::vector<std::wstring> m_refusals;
};
