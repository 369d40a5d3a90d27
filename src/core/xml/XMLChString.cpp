#include "xml/XMLChString.h"

#include "encoding/TextEncoding.h"

#include <xercesc/util/XMLString.hpp>

#include <string>

XMLChString::XMLChString(const std::wstring& text) : m_text(text) {}

XMLChString::XMLChString(const XMLCh* text)
{
    Assign(m_text, text);
}

void XMLChString::Assign(std::wstring& out, const XMLCh* text)
{
    out.clear();
    if (text == nullptr)
        return;
    const XMLSize_t length = xercesc::XMLString::stringLen(text);
    out.reserve(length);
    for (XMLSize_t i = 0; i < length; ++i) {
        const char32_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < length && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            out.push_back(static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00)));
            ++i;
        } else {
            out.push_back(static_cast<wchar_t>(unit));
        }
    }
}

const XMLCh* XMLChString::GetXMLCh()
{
    if (!m_xmlch) {
        std::string bytes;
        AppendUtf16LE(m_text, bytes);
        const size_t units = bytes.size() / 2;
        m_xmlch = std::make_unique<XMLCh[]>(units + 1);
        for (size_t i = 0; i < units; ++i)
            m_xmlch[i] = static_cast<XMLCh>(static_cast<unsigned char>(bytes[2 * i]) |
                                            static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
        m_xmlch[units] = 0;
    }
    return m_xmlch.get();
}
