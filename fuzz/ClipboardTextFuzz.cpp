// Text pasted or loaded as XML into a figure that already has items. A text
// that does not read must leave the figure as it was.
#include "FuzzTargets.h"
#include "FuzzToolkit.h"

#include "doc/vnDoc.h"
#include "doc/xml/vnDocIO.h"

#include <cstdlib>
#include <memory>

#include <wx/dataobj.h>

namespace {

// A small figure: points, a segment and a circle.
const char kFigure[] = "<vn><document>"
                       "<point id=\"1\" x=\"0\" y=\"0\"/><point id=\"2\" x=\"3\" y=\"1\"/>"
                       "<point id=\"3\" x=\"-1\" y=\"2\"/>"
                       "<line_segment id=\"4\" pt1=\"1\" pt2=\"2\"/>"
                       "<circle id=\"5\" center=\"1\" radius=\"3\"/>"
                       "</document></vn>";

} // namespace

int FuzzClipboardText(const uint8_t* data, size_t size)
{
    FuzzStartToolkit();
    const std::unique_ptr<vnDoc> doc(FuzzNewDocument());
    vnDocIO io;
    wxCustomDataObject figure;
    figure.SetData(sizeof kFigure - 1, kFigure);
    (void)io.LoadXmlText(*doc, figure);
    std::string before;
    if (!doc->WriteBytes(before, true))
        std::abort();

    wxCustomDataObject pasted;
    pasted.SetData(size, data);
    if (!io.LoadXmlText(*doc, pasted)) {
        std::string after;
        if (!doc->WriteBytes(after, true) || after != before)
            std::abort(); // a refused text changed the figure
    }
    return 0;
}
