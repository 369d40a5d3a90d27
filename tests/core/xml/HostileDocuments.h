#pragma once
// Texts that every parser of the framework must refuse rather than expand:
// each either declares a document type, names an external entity or DTD, or
// blows up by entity expansion. `secretPath` names a readable file whose
// contents must never reach a handler.

#include <string>
#include <vector>

struct HostileDocument
{
    const char* what;
    std::wstring text;
};

inline std::vector<HostileDocument> HostileDocuments(const std::wstring& secretPath)
{
    const std::wstring decl = L"<?xml version=\"1.0\" encoding=\"UTF-16\"?>\n";
    const std::wstring url = L"file://" + secretPath;
    return {
        {"plain doctype", decl + L"<!DOCTYPE a><a>text</a>"},
        {"internal entity", decl + L"<!DOCTYPE a [<!ENTITY e \"expanded\">]><a>&e;</a>"},
        {"external general entity", decl + L"<!DOCTYPE a [<!ENTITY e SYSTEM \"" + url + L"\">]><a>&e;</a>"},
        {"external parameter entity",
         decl + L"<!DOCTYPE a [<!ENTITY % p SYSTEM \"" + url + L"\"> %p;]><a>text</a>"},
        {"external DTD", decl + L"<!DOCTYPE a SYSTEM \"" + url + L"\"><a>text</a>"},
        {"billion laughs", decl + L"<!DOCTYPE a [<!ENTITY l \"lol\">"
                                  L"<!ENTITY l1 \"&l;&l;&l;&l;&l;&l;&l;&l;&l;&l;\">"
                                  L"<!ENTITY l2 \"&l1;&l1;&l1;&l1;&l1;&l1;&l1;&l1;&l1;&l1;\">"
                                  L"<!ENTITY l3 \"&l2;&l2;&l2;&l2;&l2;&l2;&l2;&l2;&l2;&l2;\">"
                                  L"<!ENTITY l4 \"&l3;&l3;&l3;&l3;&l3;&l3;&l3;&l3;&l3;&l3;\">"
                                  L"<!ENTITY l5 \"&l4;&l4;&l4;&l4;&l4;&l4;&l4;&l4;&l4;&l4;\">"
                                  L"<!ENTITY l6 \"&l5;&l5;&l5;&l5;&l5;&l5;&l5;&l5;&l5;&l5;\">"
                                  L"<!ENTITY l7 \"&l6;&l6;&l6;&l6;&l6;&l6;&l6;&l6;&l6;&l6;\">"
                                  L"<!ENTITY l8 \"&l7;&l7;&l7;&l7;&l7;&l7;&l7;&l7;&l7;&l7;\">"
                                  L"<!ENTITY l9 \"&l8;&l8;&l8;&l8;&l8;&l8;&l8;&l8;&l8;&l8;\">]>"
                                  L"<a>&l9;</a>"},
        // Without a declaration the entity is undefined: still refused.
        {"undeclared entity", decl + L"<a>&alpha;</a>"},
    };
}
