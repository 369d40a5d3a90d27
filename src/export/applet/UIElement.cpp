/*
 * Supplies the defaults for applet controls and the list that drives them. The base writers add
 * nothing, so a control overrides only the pieces of Java or Mathematica text it needs. The list
 * walks its elements in the order added and appends to a single string, passing on position or
 * comma state where separators depend on it.
 */
#include "export/applet/UIElement.h"

#include <utility>

#include "expr/core/RValue.h"

// A value without a node gets an empty label and the identifier "UI". The identifier is built from
// label_, so label_ must stay declared before it in the class. A later SetLabel does not change
// the identifier.
UIElement::UIElement(const SymScalar& value)
    : value_(value), label_(value.GetNode() != nullptr ? value.GetNode()->GetJavaText() : std::wstring()),
      identifier_(L"UI" + label_)
{
}

void UIElement::WriteDeclaration(std::wstring&) const {}

void UIElement::WriteCreation(const std::wstring&, const std::wstring&, std::wstring&) const {}

void UIElement::WriteInputUpdate(const std::wstring&, std::wstring&) const {}

void UIElement::WriteOutputUpdate(const std::wstring&, std::wstring&) const {}

void UIElement::WriteIncrement(const std::wstring&, std::wstring&) const {}

// An override must return true exactly when it wrote something, since the list decides on the next
// comma from it.
bool UIElement::WriteModuleVariable(std::wstring&, bool) const
{
    return false;
}

void UIElement::WriteModuleControl(std::wstring&, bool) const {}

void UIElement::WriteModuleDefinitions(std::wstring&) const {}

void UIElement::WriteModuleGraphics(std::wstring&) const {}

void UIElementList::Append(std::unique_ptr<UIElement> element)
{
    if (element)
        elements_.push_back(std::move(element));
}

void UIElementList::WriteDeclarations(std::wstring& out) const
{
    for (const auto& e : elements_)
        e->WriteDeclaration(out);
}

void UIElementList::WriteCreations(const std::wstring& object, const std::wstring& panel,
                                   std::wstring& out) const
{
    for (const auto& e : elements_)
        e->WriteCreation(object, panel, out);
}

void UIElementList::WriteInputUpdates(const std::wstring& object, std::wstring& out) const
{
    for (const auto& e : elements_)
        e->WriteInputUpdate(object, out);
}

void UIElementList::WriteOutputUpdates(const std::wstring& object, std::wstring& out) const
{
    for (const auto& e : elements_)
        e->WriteOutputUpdate(object, out);
}

void UIElementList::WriteIncrements(const std::wstring& object, std::wstring& out) const
{
    for (const auto& e : elements_)
        e->WriteIncrement(object, out);
}

void UIElementList::WriteModuleControls(std::wstring& out) const
{
    // The index is needed to recognise the last element; with two controls the flags are false,
    // then true.
    for (std::size_t i = 0; i < elements_.size(); ++i)
        elements_[i]->WriteModuleControl(out, i + 1 == elements_.size());
}

void UIElementList::WriteModuleDefinitions(std::wstring& out) const
{
    for (const auto& e : elements_)
        e->WriteModuleDefinitions(out);
}

bool UIElementList::WriteModuleVariables(std::wstring& out) const
{
    bool any = false;
    // The call stands before the || so that it runs for each element; the other way round, the
    // first true would skip the rest. If the elements answer false, true, true, they are passed
    // false, false, true.
    for (const auto& e : elements_)
        any = e->WriteModuleVariable(out, any) || any;
    return any;
}

void UIElementList::WriteModuleGraphics(std::wstring& out) const
{
    for (const auto& e : elements_)
        e->WriteModuleGraphics(out);
}

int UIElementList::CountPanelRows() const
{
    int rows = 0;
    // An element that does not override PanelRows counts as one row.
    for (const auto& e : elements_)
        rows += e->PanelRows();
    return rows;
}
