// Workbooks: the zip container, then each of its first few entries loaded
// into a document of its own, as opening a workbook does.
#include "FuzzTargets.h"
#include "FuzzToolkit.h"

#include "doc/vnDoc.h"
#include "doc/vnWorkspace.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include <wx/mstream.h>

int FuzzWorkbook(const uint8_t* data, size_t size)
{
    FuzzStartToolkit();
    wxMemoryInputStream in(data, size);
    std::vector<vnWorkspace::Entry> entries;
    std::vector<wxString> skipped;
    (void)vnWorkspace::ReadEntries(in, entries, skipped);
    constexpr std::size_t kEntriesLoaded = 3;
    for (std::size_t i = 0; i < entries.size() && i < kEntriesLoaded; ++i) {
        const vnWorkspace::Entry& entry = entries[i];
        if (!vnWorkspace::IsAcceptableEntryName(entry.name) ||
            entry.bytes.size() > vnWorkspace::kMaxEntryBytes)
            std::abort();
        const std::unique_ptr<vnDoc> doc(FuzzNewDocument());
        (void)doc->LoadFileBytes(entry.bytes, vnDoc::IsCompressedFileName(entry.name), wxString());
    }
    return 0;
}
