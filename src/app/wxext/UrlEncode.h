#pragma once
// Form encoding of texts for HTTP requests. The rules are the program's own, and
// the service that decodes the requests relies on them: letters and digits of
// any script stay, "*-@_" stay, a space becomes "+", a line feed "%0D%0A", and
// every other character "%" followed by its code in lowercase hexadecimal with
// as many digits as the code needs (at least two).

#include <wx/string.h>

wxString UrlEncode(const wxString& text);
// Lowercase hexadecimal without prefix, at least two digits.
wxString FormatHexCode(unsigned long code);
