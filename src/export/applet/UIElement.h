#pragma once
// The controls of an exported applet: inputs that set a variable of the
// figure and outputs that show a result. Each element keeps its own copy of
// the expression it is bound to and writes its pieces of the Java applet and
// the Mathematica module; the base writes nothing, the kinds of control
// override what they write. The list owns its elements.

#include <memory>
#include <string>
#include <vector>

#include "expr/core/SymScalar.h"

class UIElement
{
public:
    // Label: the value's Java text; identifier: "UI" and that text.
    explicit UIElement(const SymScalar& value);
    UIElement(const UIElement&) = delete;
    UIElement& operator=(const UIElement&) = delete;
    virtual ~UIElement() = default;

    virtual void WriteDeclaration(std::wstring& out) const;
    virtual void WriteCreation(const std::wstring& object, const std::wstring& panel,
                               std::wstring& out) const;
    virtual void WriteInputUpdate(const std::wstring& object, std::wstring& out) const;
    virtual void WriteOutputUpdate(const std::wstring& object, std::wstring& out) const;
    virtual void WriteIncrement(const std::wstring& object, std::wstring& out) const;
    // Whether it wrote a module variable (base: false).
    virtual bool WriteModuleVariable(std::wstring& out, bool needComma) const;
    virtual void WriteModuleControl(std::wstring& out, bool isLast) const;
    virtual void WriteModuleDefinitions(std::wstring& out) const;
    virtual void WriteModuleGraphics(std::wstring& out) const;
    virtual int PanelRows() const { return 1; }

    // A copy of the bound expression.
    SymScalar GetScalar() const { return value_; }
    const std::wstring& GetLabel() const { return label_; }
    void SetLabel(const std::wstring& label) { label_ = label; }
    const std::wstring& GetIdentifier() const { return identifier_; }

protected:
    void SetIdentifier(const std::wstring& identifier) { identifier_ = identifier; }

private:
    SymScalar value_;
    std::wstring label_;
    std::wstring identifier_;
};

// The input or the output controls of one model, owned, in the order added.
class UIElementList
{
public:
    // A null element is ignored.
    void Append(std::unique_ptr<UIElement> element);

    std::size_t GetCount() const { return elements_.size(); }
    const UIElement* Get(std::size_t i) const { return elements_[i].get(); }

    // One element operation over every element, in order.
    void WriteDeclarations(std::wstring& out) const;
    void WriteCreations(const std::wstring& object, const std::wstring& panel, std::wstring& out) const;
    void WriteInputUpdates(const std::wstring& object, std::wstring& out) const;
    void WriteOutputUpdates(const std::wstring& object, std::wstring& out) const;
    void WriteIncrements(const std::wstring& object, std::wstring& out) const;
    // is-last is set for the list's last element only.
    void WriteModuleControls(std::wstring& out) const;
    void WriteModuleDefinitions(std::wstring& out) const;
    // Each element after one that wrote a variable is told to write a comma
    // first; answers whether any wrote one.
    bool WriteModuleVariables(std::wstring& out) const;
    void WriteModuleGraphics(std::wstring& out) const;
    int CountPanelRows() const;

private:
    std::vector<std::unique_ptr<UIElement>> elements_;
};
