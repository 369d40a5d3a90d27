#include "xml/XMLParserSafety.h"

#include <xercesc/util/PlatformUtils.hpp>

#include <fstream>

const wchar_t* const kXMLTooDeepMessage = L"XML nested deeper than 20000 elements";

xercesc::MemoryManager* EnsureXMLLibrary()
{
    // The library counts its initialisations, so a caller that initialises
    // and terminates it as well keeps it alive only longer. A function-local
    // static is initialised once even when threads race to it.
    static const bool initialised = [] {
        xercesc::XMLPlatformUtils::Initialize();
        return true;
    }();
    (void)initialised;
    return xercesc::XMLPlatformUtils::fgMemoryManager;
}

std::unique_ptr<xercesc::SecurityManager> MakeXMLSecurityManager()
{
    EnsureXMLLibrary();
    auto manager = std::make_unique<xercesc::SecurityManager>();
    manager->setEntityExpansionLimit(kXMLEntityExpansionLimit);
    return manager;
}

bool ReadLocalFileBytes(const std::filesystem::path& file, std::string& bytes, std::size_t limit)
{
    bytes.clear();
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        return false;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size > limit)
        return false;
    std::string read(static_cast<std::size_t>(size), '\0');
    std::ifstream in(file, std::ios::binary);
    if (!in || !in.read(read.data(), static_cast<std::streamsize>(read.size())))
        return false;
    bytes = std::move(read);
    return true;
}
