#pragma once
// The seam through which a document turns itself into stored bytes and back:
// file saves, file loads and undo snapshots all pass through the codec the
// document holds. The document file format installs its reader and writer
// here; tests install a small codec of their own.

#include <cstddef>
#include <string>

class vnDoc;

class vnDocCodec
{
public:
    virtual ~vnDocCodec() = default;
    // Writes the whole document into bytes; snapshot is set for undo
    // snapshots. False, with bytes unspecified, when writing failed.
    virtual bool Write(vnDoc& doc, bool snapshot, std::string& bytes) = 0;
    // Rebuilds the document's contents from bytes written by Write. The
    // document is empty when this is called. False when the bytes do not read.
    virtual bool Read(vnDoc& doc, const std::string& bytes) = 0;
    // The same for the bytes of the document file of that name, whose folder
    // the reader may take pictures from.
    virtual bool ReadFile(vnDoc& doc, const std::string& bytes, const std::wstring& /*fileName*/)
    {
        return Read(doc, bytes);
    }
    // Runs before a document file is opened; false when the file cannot be
    // opened. The document format compares the file's angle mode here.
    virtual bool CheckFile(vnDoc& /*doc*/, const std::wstring& /*fileName*/, bool /*compressed*/)
    {
        return true;
    }
};

// Inflates a zlib or gzip stream of at most limit bytes. False, with bytes
// unchanged, for anything that is not one complete stream or would be larger.
bool InflateDocumentBytes(const std::string& packed, std::string& bytes, std::size_t limit);
