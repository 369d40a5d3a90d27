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
};

// Inflates a zlib or gzip stream of at most limit bytes. False, with bytes
// unchanged, for anything that is not one complete stream or would be larger.
bool InflateDocumentBytes(const std::string& packed, std::string& bytes, std::size_t limit);
