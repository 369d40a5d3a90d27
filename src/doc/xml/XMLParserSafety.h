#pragma once
// The protections that every XML parser of the framework is given. The texts
// read come from documents, the clipboard, the algebra-system link and
// downloaded figures, so none of them may declare a document type, pull in an
// external entity or expand entities without bound. None of the program's own
// formats uses a document type declaration.

#include <xercesc/framework/MemoryManager.hpp>
#include <xercesc/util/SecurityManager.hpp>

#include <memory>

// Bound on entity expansions in one parse. With document type declarations
// refused no entity can be declared; this is the second line of defence.
constexpr XMLSize_t kXMLEntityExpansionLimit = 1000;

// Initialises the XML library the first time any thread asks, once for the
// whole run (it is never terminated here), so that no reader depends on its
// caller having done it. Safe to call from several threads at once. Answers
// the library's memory manager, which parsers need while they are built.
xercesc::MemoryManager* EnsureXMLLibrary();

// A security manager carrying kXMLEntityExpansionLimit. The parser does not
// adopt it: its owner keeps it alive for as long as the parser may run.
std::unique_ptr<xercesc::SecurityManager> MakeXMLSecurityManager();
