/*
 * Builds the clipboard objects for text and expressions and turns expression objects back into
 * expressions. Writing and reading get their format from the same function, so both sides agree on
 * the identifier. On reading, a wrong format, missing bytes or a failed parse all end in an empty
 * expression, never in an error to the caller.
 */
#include "export/vnDataObjectFactory.h"

#include <cstdint>
#include <memory>

#include "expr/core/SCBufObject.h"
#include "expr/core/SymExpression.h"

namespace vnDataObjectFactory {

wxDataFormat& MakeSymExpressionDataFormat(wxDataFormat& format)
{
    format.SetId("SymExpression");
    return format;
}

wxTextDataObject* CreateTextData(const wxString& text)
{
    return new wxTextDataObject(text);
}

wxTextDataObject* CreateTextDataIfAny(const wxString& text)
{
    return text.empty() ? nullptr : CreateTextData(text);
}

wxCustomDataObject* CreateSymExpressionData(const SymExpression& expression)
{
    wxDataFormat format;
    auto* data = new wxCustomDataObject(MakeSymExpressionDataFormat(format));
    if (expression.IsEmpty())
        return data;
    const RefCountPtr<SCBufObject> buffer = expression.WriteToBuffer();
    // SetData copies the bytes into the object, so the buffer may go when this function returns.
    if (buffer && buffer->GetSize() > 0)
        data->SetData(buffer->GetSize(), buffer->GetBytes());
    return data;
}

SymExpression ReadSymExpression(const void* bytes, size_t size)
{
    SymExpression expression;
    if (!bytes || size == 0)
        return expression;
    // Nonzero means failure. A new expression is returned then, because the failed read may have
    // partly filled this one.
    if (expression.ReadFromBuffer(static_cast<const uint8_t*>(bytes), size) != 0)
        return SymExpression();
    return expression;
}

SymExpression GetSymExpression(const wxDataObjectSimple& data)
{
    wxDataFormat format;
    if (data.GetFormat() != MakeSymExpressionDataFormat(format))
        return SymExpression();
    const size_t size = data.GetDataSize();
    if (size == 0)
        return SymExpression();
    std::unique_ptr<uint8_t[]> bytes(new uint8_t[size]);
    if (!data.GetDataHere(bytes.get()))
        return SymExpression();
    return ReadSymExpression(bytes.get(), size);
}

} // namespace vnDataObjectFactory
