// A figure document as the test-program generator reads it: any bytes, made
// into a test program. Whatever the document holds, every line of the
// program closes each string literal it opens, and no comment line runs on
// into the next, so no document text can become code.
#include "FuzzTargets.h"

#include "harness/vnTestCPP.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

namespace {

// The run's private folder.
const std::filesystem::path& Folder()
{
    return FuzzRunFolder();
}

bool LiteralsClose(const std::string& line)
{
    // A comment line (the list of files left out) holds no literal; it
    // must only not join the next line to itself.
    const std::size_t first = line.find_first_not_of(" \t");
    if (first != std::string::npos && line.compare(first, 2, "//") == 0)
        return line.back() != '\\';
    bool inside = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (inside && line[i] == '\\')
            ++i;
        else if (line[i] == '"')
            inside = !inside;
    }
    return !inside;
}

} // namespace

int FuzzTestDocument(const uint8_t* data, size_t size)
{
    const std::filesystem::path input = Folder() / "figure.xml";
    const std::filesystem::path output = Folder() / "program.cpp";
    {
        std::ofstream out(input, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    std::filesystem::remove(output);
    {
        vnTestCPP generator;
        if (!generator.OpenOutput(output.string(), false))
            std::abort();
        generator.WriteHead();
        generator.ProcessFile(input.string());
        generator.WriteMain();
        generator.WriteAndClose();
    }
    std::ifstream in(output, std::ios::binary);
    std::string line;
    while (std::getline(in, line))
        if (!LiteralsClose(line))
            std::abort();
    return 0;
}
