#include "FuzzTargets.h"
#include "FuzzToolkit.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>

#include <wx/app.h>
#include <wx/image.h>
#include <wx/imaggif.h>
#include <wx/imagjpeg.h>
#include <wx/imagpcx.h>
#include <wx/imagpng.h>
#include <wx/imagtiff.h>
#include <wx/imagxpm.h>
#include <wx/init.h>
#include <wx/log.h>

namespace {

const std::filesystem::path& ScratchFolder()
{
    return FuzzRunFolder();
}

} // namespace

void FuzzStartWindowToolkit()
{
    static const bool started = [] {
        if (wxTheApp == nullptr) {
            // A private home, so that the configuration written is the run's own.
            const std::filesystem::path home = ScratchFolder() / "home";
            std::filesystem::create_directories(home / ".config");
            setenv("HOME", home.c_str(), 1);
            setenv("XDG_CONFIG_HOME", (home / ".config").c_str(), 1);
            wxApp::SetInstance(new wxApp);
            static char name[] = "corvane-fuzz";
            static char* argv[] = {name, nullptr};
            int argc = 1;
            if (!wxEntryStart(argc, argv))
                std::abort(); // no display: run under xvfb-run
            // The picture decoders the program registers, and no others (the
            // toolkit registers BMP itself).
            for (wxImageHandler* handler : std::initializer_list<wxImageHandler*>{
                     new wxPNGHandler, new wxJPEGHandler, new wxTIFFHandler, new wxXPMHandler,
                     new wxGIFHandler, new wxPCXHandler})
                wxImage::AddHandler(handler);
            // A toolkit assertion is a finding, never a dialog.
            wxSetAssertHandler([](const wxString& file, int line, const wxString&, const wxString& cond,
                                  const wxString&) {
                std::fprintf(stderr, "wx assertion %s at %s:%d\n", static_cast<const char*>(cond.utf8_str()),
                             static_cast<const char*>(file.utf8_str()), line);
                std::abort();
            });
        }
        wxLog::EnableLogging(false);
        return true;
    }();
    (void)started;
}

std::string FuzzScratchFile(const std::string& name, const uint8_t* data, size_t size)
{
    const std::filesystem::path path = ScratchFolder() / name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path.string();
}
