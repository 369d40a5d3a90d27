#pragma once
// Replays a suite of saved figure documents and logs every result that the
// program no longer computes as the document stored it. A suite file names a
// log file, an optional output directory and the documents; each document is
// opened, its results recorded, recomputed, waited for (in one-second steps,
// up to the test's timeout) and compared, and optionally saved again into the
// output directory. The test menu's "Run Test Suite" command uses it: one
// runner per run, Run with the suite's path, destroyed after.
//
// Relative paths in a suite are joined to the suite file's folder; the
// working directory is set there for the run and restored when the runner
// goes. Every pause goes through the sleep function and every time stamp
// through the clock, both replaceable for tests.

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <wx/datetime.h>
#include <wx/string.h>
#include <wx/textfile.h>

#include "doc/eval/vnResult.h"
#include "doc/items/vnItemVisitor.h"

class vnXMLParser;

class vnTestSuite
{
public:
    class TXH_Base;
    class TXH_TestSuite;
    class TXH_Test;

    // Compares the results of one document before and after it recomputes:
    // record mode (0) keeps them, compare mode (1) logs each difference.
    class TestSuiteVisitor : public vnItemVisitor
    {
    public:
        explicit TestSuiteVisitor(vnTestSuite* runner) : m_runner(runner) {}
        // Mode 0 also forgets what was recorded.
        void SetMode(int mode);

        void VisitAngleMeasure(vnAngleMeasure& item, const vnItemRef& self) override;
        void VisitAreaMeasure(vnAreaMeasure& item, const vnItemRef& self) override;
        void VisitCircleRadiusMeasure(vnCircleRadiusMeasure& item, const vnItemRef& self) override;
        void VisitCoordinateMeasure(vnCoordinateMeasure& item, const vnItemRef& self) override;
        void VisitDirectionMeasure(vnDirectionMeasure& item, const vnItemRef& self) override;
        void VisitDistanceMeasure(vnDistanceMeasure& item, const vnItemRef& self) override;
        void VisitExpression(vnExpression& item, const vnItemRef& self) override;
        void VisitEquationMeasure(vnEquationMeasure& item, const vnItemRef& self) override;
        void VisitPerimeterMeasure(vnPerimeterMeasure& item, const vnItemRef& self) override;
        void VisitVectorCoefficientMeasure(vnVectorCoefficientMeasure& item, const vnItemRef& self) override;

        // Whether two results agree; the reason is appended to, the texts are
        // the stored (old) and the new value as the log shows them.
        static bool Compare(const vnResult& current, const vnResult& stored, std::wstring& reason,
                            std::wstring& oldText, std::wstring& newText);
        // "None", "Pending", "Partial", "Complete"; empty for other kinds.
        static std::wstring KindName(int kind);

    private:
        using ResultMap = std::map<const vnItem*, vnResult>;
        void Handle(const vnItem& item, const vnResult& result, const wchar_t* kindName, ResultMap& map);
        void Record(const vnItem& item, const vnResult& result, ResultMap& map);
        void CompareWithStored(const vnItem& item, const vnResult& result, const wchar_t* kindName,
                               ResultMap& map);
        void LogError(const wchar_t* kindName, const std::wstring& reason, const std::wstring& oldText,
                      const std::wstring& newText);

        int m_mode = 0;
        vnTestSuite* m_runner;
        ResultMap m_main;
        ResultMap m_secondCoordinate;
    };

    // Largest suite file read.
    static constexpr std::size_t kMaxSuiteBytes = std::size_t(16) << 20;
    static constexpr unsigned kDefaultTimeout = 60;

    vnTestSuite();
    ~vnTestSuite();
    vnTestSuite(const vnTestSuite&) = delete;
    vnTestSuite& operator=(const vnTestSuite&) = delete;

    // Runs the suite file; false, doing nothing, when it is no regular file.
    bool Run(const wxString& path);
    // Opens, records, recomputes, waits, compares and saves one document;
    // true when it opened as a figure and both passes ran.
    bool RunTest(const wxString& path, unsigned timeout);

    bool OpenLog(const wxString& path, bool append);
    // One line "date time text"; the whole log is written back at once. A
    // log that cannot be opened drops the line.
    void Log(const wxString& text);
    void CloseLog();
    // The folder tested documents are saved into; empty for none. A relative
    // folder is taken in the suite file's folder.
    void SetOutputDirectory(const wxString& directory);
    void RegisterHandlers();

    // A path of the suite made absolute: relative ones in the suite file's
    // folder.
    wxString MakeAbsolute(const wxString& path) const;
    // A test's timeout: an unsigned decimal number below 2^32, else 60.
    static unsigned ReadTimeout(const std::wstring& text);

    const wxString& GetLogPath() const { return m_logPath; }
    const wxString& GetOutputDirectory() const { return m_outputDirectory; }

    // ---- Replaceable for tests ----
    void SetClock(std::function<wxDateTime()> clock) { m_clock = std::move(clock); }
    void SetSleep(std::function<void(unsigned seconds)> sleep) { m_sleep = std::move(sleep); }
    void SetRunningCount(std::function<int()> count) { m_runningCount = std::move(count); }

private:
    wxString m_savedDirectory;
    std::unique_ptr<vnXMLParser> m_parser;
    bool m_handlersRegistered = false;
    wxTextFile m_log;
    bool m_logOpen = false;
    wxString m_logPath;
    wxString m_outputDirectory;
    wxString m_suiteFolder;
    std::function<wxDateTime()> m_clock;
    std::function<void(unsigned)> m_sleep;
    std::function<int()> m_runningCount;
};
