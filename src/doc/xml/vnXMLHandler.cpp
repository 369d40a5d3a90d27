/*
 * Gives handlers empty default events and small helpers for attributes.
 */
#include "doc/xml/vnXMLHandler.h"

void vnXMLHandler::StartElement(const std::wstring& /*name*/, AttributeMap& /*attributes*/) {}

void vnXMLHandler::EndElement(const std::wstring& /*name*/, std::wstring /*text*/) {}

std::wstring& vnXMLHandler::GetAttribute(AttributeMap& attributes, const std::wstring& name)
{
    // A missing attribute is inserted as an empty string.
    return attributes[name];
}

bool vnXMLHandler::ParseBool(const std::wstring& text)
{
    return text == L"1" || text == L"true" || text == L"t";
}
