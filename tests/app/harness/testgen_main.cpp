// Writes the test program of plain-XML figure documents without the program's
// window: testgen_main OUTPUT.cpp DOCUMENT.xml... The documents are read in
// ascending path order, as the test menu's command reads them. Refused
// documents are listed on stderr; the exit status is 1 when the output could
// not be written.

#include "harness/vnTestCPP.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include <wx/app.h>
#include <wx/init.h>
#include <wx/string.h>

int main(int argc, char** argv)
{
    wxInitializer toolkit;
    if (!toolkit.IsOk() || argc < 2) {
        std::fprintf(stderr, "usage: testgen_main OUTPUT.cpp DOCUMENT.xml...\n");
        return 1;
    }
    // The head names the program, not this driver.
    wxAppConsole::GetInstance()->SetAppDisplayName("Corvane");
    std::vector<wxString> inputs;
    for (int i = 2; i < argc; ++i)
        inputs.push_back(wxString::FromUTF8(argv[i]));
    std::sort(inputs.begin(), inputs.end());

    bool written = false;
    {
        vnTestCPP generator;
        if (generator.OpenOutput(wxString::FromUTF8(argv[1]), false)) {
            generator.WriteHead();
            for (const wxString& input : inputs)
                generator.ProcessFile(input);
            generator.WriteMain();
            written = generator.WriteAndClose();
        }
        for (const std::wstring& refusal : generator.GetRefusals())
            std::fprintf(stderr, "refused: %s\n", wxString(refusal).utf8_str().data());
    }
    if (!written)
        std::fprintf(stderr, "testgen_main: could not write %s\n", argv[1]);
    return written ? 0 : 1;
}
