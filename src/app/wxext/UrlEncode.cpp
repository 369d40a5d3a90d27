#include "wxext/UrlEncode.h"

#include <clocale>
#include <cwctype>
#include <locale.h>

namespace {

// Letters and digits are classified by Unicode, whatever the user's locale: the
// C.UTF-8 character classes when the C library has them, else the current
// locale's.
bool IsLetterOrDigit(wchar_t c)
{
    static const locale_t unicode = [] {
        locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
        return l != static_cast<locale_t>(nullptr) ? l : newlocale(LC_CTYPE_MASK, "C.utf8", nullptr);
    }();
    if (unicode != static_cast<locale_t>(nullptr))
        return iswalnum_l(static_cast<wint_t>(c), unicode) != 0;
    return std::iswalnum(static_cast<wint_t>(c)) != 0;
}

} // namespace

wxString FormatHexCode(unsigned long code)
{
    return wxString::Format(code <= 15 ? "0%lx" : "%lx", code);
}

wxString UrlEncode(const wxString& text)
{
    wxString out;
    for (const wxUniChar c : text) {
        const auto w = static_cast<wchar_t>(c.GetValue());
        if (IsLetterOrDigit(w))
            out += c;
        else if (w == L'\n')
            out += "%0D%0A";
        else if (w == L' ')
            out += '+';
        else if (w == L'*' || w == L'-' || w == L'@' || w == L'_')
            out += c;
        else
            out += "%" + FormatHexCode(c.GetValue());
    }
    return out;
}
