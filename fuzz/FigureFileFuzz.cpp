// Figure files opened as File > Open opens them: the bytes saved under a
// ".cvn" name when they begin as a zlib or gzip stream does, else under an
// ".xml" name, then the angle-mode check and the load into a fresh document.
#include "FuzzTargets.h"
#include "FuzzToolkit.h"

#include "doc/vnDoc.h"

#include <memory>

int FuzzFigureFile(const uint8_t* data, size_t size)
{
    FuzzStartToolkit();
    const bool zlib = size >= 2 && data[0] == 0x78;
    const bool gzip = size >= 2 && data[0] == 0x1f && data[1] == 0x8b;
    const std::string path = FuzzScratchFile(zlib || gzip ? "figure.cvn" : "figure.xml", data, size);
    const std::unique_ptr<vnDoc> doc(FuzzNewDocument());
    (void)doc->OnOpenDocument(path);
    return 0;
}
