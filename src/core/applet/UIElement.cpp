/*
 * Generates the source text for an applet's controls in two languages, Java and Mathematica. The
 * list calls one writing step on its elements in order, and each element appends its part to the
 * shared output string or, through the empty base methods, nothing. In the Java text, input
 * updates copy controls into the object's fields and output updates copy fields back into
 * controls. In the module, a drag handle is spread over a variable, two definitions and a locator,
 * which work together only because all are named after its x variable.
 */
#include "applet/UIElement.h"

#include <utility>

#include "applet/AppletText.h"
#include "expr/core/RValue.h"
#include "expr/nary/SymScalarList.h"

namespace {

constexpr const wchar_t* kEnd = L"\r\n";

std::wstring JavaOf(const SymScalar& value)
{
    // An empty handle gives empty text instead of a null dereference; the Mathematica counterpart
    // below does the same.
    return value.GetNode() != nullptr ? value.GetNode()->GetJavaText() : std::wstring();
}

std::wstring MathematicaOf(const SymScalar& value)
{
    return value.GetNode() != nullptr ? value.GetNode()->GetMathematicaText(0) : std::wstring();
}

// panel.add(new Label( "label"));
std::wstring CaptionLine(const std::wstring& panel, const std::wstring& label)
{
    // The label lands inside a Java string literal, so it goes through JavaStringText first; the
    // raw label would let a quote end the literal.
    return panel + L".add(new Label( \"" + JavaStringText(label) + L"\"));" + kEnd;
}

// Row[{Text["label "],control}], with "," unless it is the last row.
void ControlRow(const std::wstring& label, const std::wstring& control, bool isLast, std::wstring& out)
{
    out += L"Row[{Text[\"" + MathematicaStringText(label) + L" \"]," + control + L"}]";
    // A comma after the last row would leave an empty element, which Mathematica reads as Null.
    if (!isLast)
        out += L",";
    out += kEnd;
}

} // namespace

// The identifier is built from label_, so label_ must stay declared before it in the class. A
// value with the text "a" gets the label "a" and the identifier "UIa"; a later SetLabel changes
// the caption but not the identifier.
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

// False tells the list that this element added no entry, so it creates no need for a comma.
bool UIElement::WriteModuleVariable(std::wstring&, bool) const
{
    return false;
}

void UIElement::WriteModuleControl(std::wstring&, bool) const {}

void UIElement::WriteModuleDefinitions(std::wstring&) const {}

void UIElement::WriteModuleGraphics(std::wstring&) const {}

OutputUIElement::OutputUIElement(const SymScalar& value) : UIElement(value)
{
    // Replaces the identifier the base constructor chose, so an input and an output of the same
    // variable get different Java names, such as UIa and UIOUTa.
    SetIdentifier(L"UIOUT" + GetLabel());
}

void OutputUIElement::WriteOutputUpdate(const std::wstring& object, std::wstring& out) const
{
    out += GetIdentifier() + L".SetValue(" + object + L"." + JavaOf(GetScalar()) + L");" + kEnd;
}

void TextInputUIElement::WriteDeclaration(std::wstring& out) const
{
    out += L"RealTextField " + GetIdentifier() + L";" + kEnd;
}

void TextInputUIElement::WriteCreation(const std::wstring& object, const std::wstring& panel,
                                       std::wstring& out) const
{
    const std::wstring& id = GetIdentifier();
    // The control takes its starting value from the object's field, so the generated code must
    // have created the object before this line runs.
    out += id + L" = new RealTextField( " + object + L"." + JavaOf(GetScalar()) + L" );" + kEnd;
    out += CaptionLine(panel, GetLabel());
    out += panel + L".add(" + id + L");" + kEnd;
}

void TextInputUIElement::WriteInputUpdate(const std::wstring& object, std::wstring& out) const
{
    out += object + L"." + JavaOf(GetScalar()) + L" = " + GetIdentifier() + L".GetValue();" + kEnd;
}

void TextInputUIElement::WriteModuleControl(std::wstring& out, bool isLast) const
{
    // Dynamic around the variable makes the field work both ways: it shows the value, and an edit
    // assigns it.
    ControlRow(GetLabel(), L"InputField[Dynamic[" + MathematicaOf(GetScalar()) + L"]]", isLast, out);
}

void SliderInputUIElement::WriteDeclaration(std::wstring& out) const
{
    out += L"AnimateScrollbar " + GetIdentifier() + L";" + kEnd;
}

void SliderInputUIElement::WriteCreation(const std::wstring& object, const std::wstring& panel,
                                         std::wstring& out) const
{
    const std::wstring& id = GetIdentifier();
    out += id + L" = new AnimateScrollbar( Scrollbar.HORIZONTAL," + NumberText(lower_) + L"," +
           NumberText(upper_) + L"," + object + L"." + JavaOf(GetScalar()) + L" );" + kEnd;
    out += CaptionLine(panel, GetLabel());
    out += panel + L".add(" + id + L");" + kEnd;
    // The name animbutton does not depend on the element, so with several sliders each creation
    // assigns it again and the last one stays.
    out += L"animbutton = " + id + L".GetButton();" + kEnd;
}

void SliderInputUIElement::WriteInputUpdate(const std::wstring& object, std::wstring& out) const
{
    out += object + L"." + JavaOf(GetScalar()) + L" = " + GetIdentifier() + L".GetValue();" + kEnd;
}

void SliderInputUIElement::WriteIncrement(const std::wstring& object, std::wstring& out) const
{
    const std::wstring v = object + L"." + JavaOf(GetScalar());
    // Bounds 0 and 10 give a step of 0.25, written into the Java text as a fixed number.
    const SCReal step = (upper_ - lower_) * (SCReal(1) / SCReal(40));
    out += v + L" += direction *" + NumberText(step) + L";" + kEnd;
    // The tests run after the move and set the direction for the next one. With bounds 0 and 10, a
    // value of 9.75 is not above the limit of 9.75, so it moves on to 10 and only then turns back.
    out += L"if (" + v + L" > " + NumberText(upper_ - step) + L" ) direction = -1;" + kEnd;
    out += L"if (" + v + L" < " + NumberText(lower_ + step) + L" ) direction = 1;" + kEnd;
}

void SliderInputUIElement::WriteModuleControl(std::wstring& out, bool isLast) const
{
    ControlRow(GetLabel(),
               L"Slider[Dynamic[" + MathematicaOf(GetScalar()) + L"],{" + NumberText(lower_) + L"," +
                   NumberText(upper_) + L"}]",
               isLast, out);
}

void DragHandleInputUIElement::WriteDeclaration(std::wstring& out) const
{
    out += L"DraggableHandle " + GetIdentifier() + L";" + kEnd;
}

void DragHandleInputUIElement::WriteCreation(const std::wstring& object, const std::wstring&,
                                             std::wstring& out) const
{
    const std::wstring& id = GetIdentifier();
    // The handle is given the object as well as both coordinates, and it joins UIhandles rather
    // than the panel, which is why the panel argument has no name.
    out += id + L" = new DraggableHandle( " + object + L"," + object + L"." + JavaOf(x_) + L"," + object +
           L"." + JavaOf(y_) + L" );" + kEnd;
    out += L"UIhandles.AddHandle(" + id + L");" + kEnd;
}

void DragHandleInputUIElement::WriteInputUpdate(const std::wstring& object, std::wstring& out) const
{
    // Both fields are set here because the scalar held by the base is x alone.
    out += object + L"." + JavaOf(x_) + L" = " + GetIdentifier() + L".GetXValue();" + kEnd;
    out += object + L"." + JavaOf(y_) + L" = " + GetIdentifier() + L".GetYValue();" + kEnd;
}

// Writes the comma in front of its own entry, when asked to, and answers true so that the next
// entry gets one. Two handles at (1, 2) and (3, 4) with x variables Px and Qx give "UIPx={1,2}"
// and then ",UIQx={3,4}".
bool DragHandleInputUIElement::WriteModuleVariable(std::wstring& out, bool needComma) const
{
    if (needComma)
        out += L",";
    // The pair is named after x only, so two handles in one module need different x variables.
    out += L"UI" + MathematicaOf(x_) + L"={" + NumberText(x_.GetValue()) + L"," + NumberText(y_.GetValue()) +
           L"}" + kEnd;
    return true;
}

void DragHandleInputUIElement::WriteModuleDefinitions(std::wstring& out) const
{
    const std::wstring mx = MathematicaOf(x_);
    // Takes x and y out of the pair kept by the module variable; Dynamic makes both follow the
    // locator as it moves. The name must match the one built in WriteModuleVariable.
    out += mx + L"=Dynamic@First[UI" + mx + L"];" + kEnd;
    out += MathematicaOf(y_) + L"=Dynamic@First[Rest[UI" + mx + L"]];" + kEnd;
}

void DragHandleInputUIElement::WriteModuleGraphics(std::wstring& out) const
{
    // The locator is bound to the same pair, so dragging it changes what the two definitions show.
    // Its leading comma needs a graphics item before it.
    out += L",Locator[Dynamic[UI" + MathematicaOf(x_) + L"]]" + kEnd;
}

void TextOutputUIElement::WriteDeclaration(std::wstring& out) const
{
    out += L"RealLabel " + GetIdentifier() + L";" + kEnd;
}

void TextOutputUIElement::WriteCreation(const std::wstring& object, const std::wstring& panel,
                                        std::wstring& out) const
{
    const std::wstring& id = GetIdentifier();
    // Shows the field's value at creation; later changes reach the label through the inherited
    // WriteOutputUpdate.
    out += id + L" = new RealLabel( " + object + L"." + JavaOf(GetScalar()) + L" );" + kEnd;
    out += CaptionLine(panel, GetLabel());
    out += panel + L".add(" + id + L");" + kEnd;
}

void TextOutputUIElement::WriteModuleControl(std::wstring& out, bool isLast) const
{
    // With no input control around it, Dynamic only displays the value.
    ControlRow(GetLabel(), L"Dynamic[" + MathematicaOf(GetScalar()) + L"]", isLast, out);
}

UIElement* UIElementList::Append(std::unique_ptr<UIElement> element)
{
    if (!element)
        return nullptr;
    elements_.push_back(std::move(element));
    // The pointer stays valid while the vector grows, because only the owning pointers move, but
    // it must not be deleted or used after the list is gone.
    return elements_.back().get();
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
    // The call stands left of || so that it runs for every element; the other way round, the first
    // success would stop later elements from writing. For a text field and two handles, only the
    // second handle is asked for a comma.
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
    // A text field, a slider and a drag handle add 1, 1 and 0, so the panel needs two rows.
    for (const auto& e : elements_)
        rows += e->PanelRows();
    return rows;
}

void UIElementList::CollectVariables(SymScalarList& variables) const
{
    for (const auto& e : elements_) {
        // GetScalar on a handle gives only x, so without this case its y would be missing from the
        // variables.
        if (const auto* handle = dynamic_cast<const DragHandleInputUIElement*>(e.get())) {
            variables.Append(handle->GetX());
            variables.Append(handle->GetY());
        } else {
            variables.Append(e->GetScalar());
        }
    }
}
