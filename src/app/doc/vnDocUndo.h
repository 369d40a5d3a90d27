#pragma once
// The frame of every edit: scoped guards of a named undo step and of a resolve
// batch, the numbers a refused addition gives back, the record around the
// addition of one constraint with the report it leaves behind, and the
// snapshot commands that undo and redo re-apply.

#include <cstdint>
#include <memory>
#include <string>

#include <wx/cmdproc.h>
#include <wx/string.h>

#include "doc/vnDoc.h"

struct vnFigureNumbers;

// One named undo step: opened on construction, closed on destruction. The
// step stores a snapshot only when committed (discard cleared).
class vnDocUndo
{
public:
    vnDocUndo(vnDoc* doc, const wxString& label = wxString());
    ~vnDocUndo();
    vnDocUndo(const vnDocUndo&) = delete;
    vnDocUndo& operator=(const vnDocUndo&) = delete;

    void Commit() { discard = 0; }
    // Closing the outermost step restores the last snapshot instead of
    // storing a new one.
    void Rollback();

    int discard = 1;

private:
    vnDoc* m_doc;
};

// One resolve batch: the outermost batch's close runs the update pipeline.
class vnDocResolveConstraints
{
public:
    explicit vnDocResolveConstraints(vnDoc* doc);
    ~vnDocResolveConstraints();
    vnDocResolveConstraints(const vnDocResolveConstraints&) = delete;
    vnDocResolveConstraints& operator=(const vnDocResolveConstraints&) = delete;

private:
    vnDoc* m_doc;
};

// Where the figure stands as an addition starts, to the last digit. A refused
// addition takes back what it added, but the solver has placed the figure
// anew meanwhile: once refused, the numbers go back as the keeper closes,
// when the figure holds the very items, engine objects and variables it held
// at the start (else nothing changes). Nothing is kept while a text is read.
class vnDocKeptNumbers
{
public:
    explicit vnDocKeptNumbers(vnDoc* doc);
    ~vnDocKeptNumbers();
    vnDocKeptNumbers(const vnDocKeptNumbers&) = delete;
    vnDocKeptNumbers& operator=(const vnDocKeptNumbers&) = delete;

    void Refuse() { m_refused = true; }

private:
    vnDoc* m_doc;
    std::shared_ptr<const vnFigureNumbers> m_numbers;
    bool m_refused = false;
};

// Left behind by the outermost constraint addition; while it exists, its
// undo step stays open.
class vnDocConstraintAddedReport
{
public:
    vnDocConstraintAddedReport(const vnItemRef& item, std::shared_ptr<vnDocUndo> undo)
        : item(item), undo(std::move(undo))
    {
    }
    vnItemRef item;
    std::shared_ptr<vnDocUndo> undo;
};

// Surrounds the addition of one constraint: a resolve batch and a shared undo
// step that the report keeps open when the figure turns out over-constrained.
// A constraint the engine refuses leaves the figure at the numbers it found.
class ConstraintAddTransaction
{
public:
    ConstraintAddTransaction(vnDoc* doc, const wxString& label);
    ~ConstraintAddTransaction();
    ConstraintAddTransaction(const ConstraintAddTransaction&) = delete;
    ConstraintAddTransaction& operator=(const ConstraintAddTransaction&) = delete;

    // Remembers the item, commits the step and marks a symbolic update owed.
    void SetResult(const vnItemRef& item);
    vnItemRef GetResult() const { return m_result; }

private:
    vnDoc* m_doc;
    vnItemRef m_result;
    std::shared_ptr<vnDocUndo> m_undo;
    // Declared before the batch: the numbers go back after its resolve.
    vnDocKeptNumbers m_kept;
    vnDocResolveConstraints m_batch;
};

// One compressed snapshot of a whole document. Between uses it holds only the
// compressed text; the raw text is rebuilt for a restore and released after.
class vnDocXmlCommand : public wxCommand
{
public:
    vnDocXmlCommand(vnDoc* doc, bool canUndo, const wxString& name);

    // Writes the document through its codec and compresses the bytes; false,
    // leaving the command empty, when writing failed.
    bool Write();
    // Re-applies the snapshot to the command's own document; false when it
    // holds no text or its text does not read. Undo and redo: Restore(false).
    bool Do() override;
    // The same; the figure's places and conics are put back as the snapshot
    // found them, and with withValues (a rollback) the variables' numbers too.
    bool Restore(bool withValues);
    bool Undo() override { return false; }
    bool CanUndo() const override { return m_canUndo; }

    // Takes bytes as the raw text and compresses them.
    void SetRawText(std::string bytes);
    // The raw text, inflated from the compressed one when needed; empty when
    // it cannot be had.
    std::string GetText() const;
    std::uint32_t GetRawLength() const { return m_rawLength; }
    bool HasRawText() const { return !m_raw.empty(); }
    std::size_t GetCompressedLength() const { return m_compressed.size(); }
    vnDoc* GetDocument() const { return m_doc; }

    // zlib in one call each; false on failure. Inflate refuses a result that
    // is not exactly length bytes long.
    static bool Compress(const std::string& raw, std::string& compressed);
    static bool Inflate(const std::string& compressed, std::uint32_t length, std::string& raw);

private:
    void CompressRaw();
    // The numbers the figure stands at as the text is written: what the
    // text holds rounded, or leaves to the solver to find again.
    void KeepNumbers();
    // Puts them back on the figure read from the text, when it holds the
    // same objects in the same order; false, nothing changed, otherwise.
    bool PutBackNumbers(bool withValues);

    // The numbers kept beside the text (see KeepNumbers); null for none.
    std::shared_ptr<const vnFigureNumbers> m_numbers;

    vnDoc* m_doc;
    bool m_canUndo;
    std::uint32_t m_rawLength = 0;
    std::string m_raw;
    std::string m_compressed;
};

// The command processor of a document: unlimited history whose current entry
// is the snapshot of the present state. Undo applies the entry before it.
class vnDocXmlCommandProcessor : public wxCommandProcessor
{
public:
    vnDocXmlCommandProcessor() : wxCommandProcessor(-1) {}

    bool Undo() override;
    bool Redo() override;
    bool CanUndo() const override;

    // The number of entries and the position of the current one (-1 none).
    std::size_t GetCount() const { return m_commands.GetCount(); }
    int GetCurrentIndex() const;

private:
    // After a failed apply the present state is rebuilt from the current entry.
    void ReapplyCurrent();
};
