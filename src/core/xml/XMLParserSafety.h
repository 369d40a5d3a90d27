#pragma once
// The protections that every XML parser of the framework is given. The texts
// read come from documents, the clipboard, the algebra-system link and
// downloaded figures, so none of them may declare a document type, pull in an
// external entity or expand entities without bound. None of the program's own
// formats uses a document type declaration.

#include <xercesc/framework/MemoryManager.hpp>
#include <xercesc/util/SecurityManager.hpp>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

// Bound on entity expansions in one parse. With document type declarations
// refused no entity can be declared; this is the second line of defence.
constexpr XMLSize_t kXMLEntityExpansionLimit = 1000;

// Bound on element nesting in one document. The library's work for each
// element grows with its depth, so a deeper document would cost time in the
// square of its depth; none of the program's formats comes near the bound.
// Both parsers refuse a deeper document as they reach the first element
// past it.
constexpr std::size_t kXMLMaxElementDepth = 20000;
extern const wchar_t* const kXMLTooDeepMessage; // "XML nested deeper than 20000 elements"

// Thrown from the parsers' element callbacks to stop a document that nests
// past kXMLMaxElementDepth; each parser catches it and fails the parse.
class XMLTooDeepError : public std::runtime_error
{
public:
    XMLTooDeepError() : std::runtime_error("XML nested too deep") {}
};

// Initialises the XML library the first time any thread asks, once for the
// whole run (it is never terminated here), so that no reader depends on its
// caller having done it. Safe to call from several threads at once. Answers
// the library's memory manager, which parsers need while they are built.
xercesc::MemoryManager* EnsureXMLLibrary();

// A security manager carrying kXMLEntityExpansionLimit. The parser does not
// adopt it: its owner keeps it alive for as long as the parser may run.
std::unique_ptr<xercesc::SecurityManager> MakeXMLSecurityManager();

// Reads a local regular file of at most `limit` bytes into `bytes`. False for
// anything else (a device or pipe that would never end, a missing or larger
// file, a read error), leaving `bytes` empty.
bool ReadLocalFileBytes(const std::filesystem::path& file, std::string& bytes, std::size_t limit);
