#include "xml/vnXMLHandler.h"

void vnXMLHandler::StartElement(const std::wstring& /*name*/, AttributeMap& /*attributes*/) {}

void vnXMLHandler::EndElement(const std::wstring& /*name*/, std::wstring /*text*/) {}

std::wstring& vnXMLHandler::GetAttribute(AttributeMap& attributes, std::wstring_view name)
{
    if (const auto found = attributes.find(name); found != attributes.end())
        return found->second;
    return attributes.try_emplace(std::wstring(name)).first->second;
}

bool vnXMLHandler::ParseBool(const std::wstring& text)
{
    return text == L"1" || text == L"true" || text == L"t";
}
