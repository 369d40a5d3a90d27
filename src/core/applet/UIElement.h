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
#include "expr/numbers/SCReal.h"

class SymScalarList;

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

// An output: its identifier is "UIOUT" and the value's Java text.
class OutputUIElement : public UIElement
{
public:
    explicit OutputUIElement(const SymScalar& value);

    // id.SetValue(object.J);
    void WriteOutputUpdate(const std::wstring& object, std::wstring& out) const override;
};

// A text field for a variable.
class TextInputUIElement : public UIElement
{
public:
    explicit TextInputUIElement(const SymScalar& value) : UIElement(value) {}

    void WriteDeclaration(std::wstring& out) const override;
    void WriteCreation(const std::wstring& object, const std::wstring& panel,
                       std::wstring& out) const override;
    // object.J = id.GetValue();
    void WriteInputUpdate(const std::wstring& object, std::wstring& out) const override;
    void WriteModuleControl(std::wstring& out, bool isLast) const override;
};

// An animated scroll bar for a variable between two bounds. Animation steps
// by a fortieth of the range and turns back a step before either bound.
class SliderInputUIElement : public UIElement
{
public:
    SliderInputUIElement(const SymScalar& value, const SCReal& lower, const SCReal& upper)
        : UIElement(value), upper_(upper), lower_(lower)
    {
    }

    void WriteDeclaration(std::wstring& out) const override;
    void WriteCreation(const std::wstring& object, const std::wstring& panel,
                       std::wstring& out) const override;
    void WriteInputUpdate(const std::wstring& object, std::wstring& out) const override;
    void WriteIncrement(const std::wstring& object, std::wstring& out) const override;
    void WriteModuleControl(std::wstring& out, bool isLast) const override;

    const SCReal& GetLower() const { return lower_; }
    const SCReal& GetUpper() const { return upper_; }

private:
    SCReal upper_;
    SCReal lower_;
};

// A handle dragged in the drawing that sets two variables; it takes no row
// in the panel and writes no control row in the module, where it is a
// locator of the point {x, y}.
class DragHandleInputUIElement : public UIElement
{
public:
    DragHandleInputUIElement(const SymScalar& x, const SymScalar& y) : UIElement(x), x_(x), y_(y) {}

    void WriteDeclaration(std::wstring& out) const override;
    void WriteCreation(const std::wstring& object, const std::wstring& panel,
                       std::wstring& out) const override;
    void WriteInputUpdate(const std::wstring& object, std::wstring& out) const override;
    // "UI" + Mx + "={x,y}" at the variables' current values.
    bool WriteModuleVariable(std::wstring& out, bool needComma) const override;
    void WriteModuleDefinitions(std::wstring& out) const override;
    void WriteModuleGraphics(std::wstring& out) const override;
    int PanelRows() const override { return 0; }

    const SymScalar& GetX() const { return x_; }
    const SymScalar& GetY() const { return y_; }

private:
    SymScalar x_;
    SymScalar y_;
};

// A label that shows a result.
class TextOutputUIElement : public OutputUIElement
{
public:
    explicit TextOutputUIElement(const SymScalar& value) : OutputUIElement(value) {}

    void WriteDeclaration(std::wstring& out) const override;
    void WriteCreation(const std::wstring& object, const std::wstring& panel,
                       std::wstring& out) const override;
    void WriteModuleControl(std::wstring& out, bool isLast) const override;
};

// The input or the output controls of one model, owned, in the order added.
class UIElementList
{
public:
    // A null element is ignored (null answer); else answers the element.
    UIElement* Append(std::unique_ptr<UIElement> element);

    std::size_t GetCount() const { return elements_.size(); }
    const UIElement* Get(std::size_t i) const { return elements_[i].get(); }
    UIElement* Get(std::size_t i) { return elements_[i].get(); }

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
    // The variables the elements set (both of a drag handle), in order.
    void CollectVariables(SymScalarList& variables) const;

private:
    std::vector<std::unique_ptr<UIElement>> elements_;
};
