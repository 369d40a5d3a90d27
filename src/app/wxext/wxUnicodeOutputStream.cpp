/*
 * Encodes each string to UTF-16LE in memory and hands the bytes straight to the target stream.
 */
#include "wxext/wxUnicodeOutputStream.h"

#include "encoding/TextEncoding.h"

#include <string>

wxUnicodeOutputStream::wxUnicodeOutputStream(wxOutputStream& target, const wxMBConv& conv,
                                             bool writeByteOrderMark, wxEOL mode)
    : wxTextOutputStream(target, mode, conv)
{
    if (writeByteOrderMark) {
        // U+FEFF with the low byte first, matching the order of the text that follows.
        static const unsigned char kBom[2] = {0xFF, 0xFE};
        m_output.Write(kBom, sizeof kBom);
    }
}

wxUnicodeOutputStream::~wxUnicodeOutputStream() = default;

void wxUnicodeOutputStream::WriteString(const wxString& text)
{
    std::string bytes;
    // Two bytes for each code unit; surrogate pairs can make the buffer grow.
    bytes.reserve(text.length() * 2);
    AppendUtf16LE(text.ToStdWstring(), bytes);
    if (!bytes.empty())
        m_output.Write(bytes.data(), bytes.size());
}
