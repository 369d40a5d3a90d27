// A reply of the online figure service: any bytes, read as the client reads
// them, as a category list and as a figure list, by one parser in turn (the
// client keeps one for its whole life). Entries keep their ids at -1 or
// within int, and every picture respects the decoding caps.
#include "FuzzTargets.h"

#include "repository/vnRepositoryXMLParser.h"

#include <cstdlib>
#include <string>

int FuzzRepositoryReply(const uint8_t* data, size_t size)
{
    // The reply's bytes, as the client hands them to the parser.
    const std::string reply(reinterpret_cast<const char*>(data), size);
    vnRepositoryXMLParser parser;
    for (const int kind : {0, 1}) {
        parser.Parse(reply, kind, kind);
        for (const auto& category : parser.categories)
            if (category->remoteId < -1 || category->id < -1 || category->numFigures < -1)
                std::abort();
        for (const auto& figure : parser.figures) {
            if (figure->remoteId < -1 || figure->id < -1 || figure->imageSize < 0)
                std::abort();
            if (figure->image.IsOk() &&
                (figure->image.GetWidth() > kMaxPictureSide || figure->image.GetHeight() > kMaxPictureSide))
                std::abort();
        }
    }
    return 0;
}
