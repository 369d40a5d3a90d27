#pragma once
// Exact values and formula displays inside document XML: "symscalar" carries a
// value as content MathML, "annotation" a formula display as presentation
// MathML. Both stand inside the element of the item that owns them.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include <wx/string.h>

class SymExpression;
class wxXmlOutputStream;

// One "symscalar" element; nothing when the expression holds no value. With
// withValues every variable carries its value ("variable-value"): the one
// currentValues gives for its name, else the one its node holds.
void WriteSymScalarElement(wxXmlOutputStream& stream, const wxString& name, const SymExpression& expression,
                           bool evaluate, bool withValues = false,
                           const std::map<std::wstring, double>* currentValues = nullptr);

// The largest value the older hex form may hand to the value reader.
constexpr std::uint32_t kMaxHexValueBytes = 16u << 20;

// The older binary form: length bytes as lower-case hex digit pairs, any other
// characters between them ignored, checked against their CRC-32. False, with
// expression untouched, when the digits, the length or the CRC do not agree
// or the bytes are not a value.
bool ReadHexExpression(SymExpression& expression, const std::wstring& text, std::uint32_t length,
                       std::uint32_t crc);
