#include "FuzzToolkit.h"

#include "doc/vnDoc.h"
#include "doc/xml/vnDocIO.h"

#include <memory>

namespace {

// Keeps the file's angle mode out of it: the mode in force stays.
class KeepAngleMode : public vnDocIO::AngleModeChooser
{
public:
    bool Choose(int, bool, bool& change, bool& always) override
    {
        change = false;
        always = false;
        return true;
    }
};

} // namespace

void FuzzStartToolkit()
{
    static const bool started = [] {
        FuzzStartWindowToolkit();
        vnDoc::SetMessageSink([](const wxString&, const wxString&) {});
        vnDocIO::SetAngleModeChooser(std::make_shared<KeepAngleMode>());
        return true;
    }();
    (void)started;
}

vnDoc* FuzzNewDocument()
{
    auto* doc = new vnDoc;
    doc->SetCommandProcessor(doc->OnCreateCommandProcessor());
    return doc;
}
