#pragma once
// The protections that every XML parser of the framework is given. The texts
// read come from documents, the clipboard, the algebra-system link and
// downloaded figures, so none of them may declare a document type, pull in an
// external entity or expand entities without bound. None of the program's own
// formats uses a document type declaration.

#include <xercesc/util/SecurityManager.hpp>

#include <memory>

// Bound on entity expansions in one parse. With document type declarations
// refused no entity can be declared; this is the second line of defence.
constexpr XMLSize_t kXMLEntityExpansionLimit = 1000;

// A security manager carrying kXMLEntityExpansionLimit. The parser does not
// adopt it: its owner keeps it alive for as long as the parser may run.
std::unique_ptr<xercesc::SecurityManager> MakeXMLSecurityManager();
