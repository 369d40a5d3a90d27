#pragma once
// Small builders for layout trees in tests: a text run from its characters,
// and a row of children.

#include <initializer_list>

#include "layout/MUILinearObject.h"
#include "layout/MUIObjectRef.h"
#include "layout/MUIString.h"

inline MUIObjectRef TextRun(const wchar_t* text)
{
    return MUIString::CreateFromText(text);
}

inline MUIObjectRef Row(std::initializer_list<MUIObjectRef> children)
{
    auto* row = new MUILinearObject();
    MUIObjectRef held(row);
    for (const MUIObjectRef& child : children)
        row->AppendChild(child);
    return held;
}
