#pragma once
// A wide text beside its UTF-16 form for the SAX parser library. Wide text holds
// whole code points; surrogate pairs of the library's strings are joined on the
// way in and split again on the way out.

#include <xercesc/util/XercesDefs.hpp>

#include <memory>
#include <string>

class XMLChString
{
public:
    explicit XMLChString(const std::wstring& text);
    // From a null-terminated string of the library; null counts as empty.
    explicit XMLChString(const XMLCh* text);

    const std::wstring& GetString() const { return m_text; }
    // Replaces out with a null-terminated string of the library (null counts
    // as empty), reusing out's room.
    static void Assign(std::wstring& out, const XMLCh* text);
    // The text as a null-terminated UTF-16 array, built on the first call and
    // kept (a later change of the text does not reach it).
    const XMLCh* GetXMLCh();

private:
    std::wstring m_text;
    std::unique_ptr<XMLCh[]> m_xmlch;
};
