#pragma once
// Reader of presentation MathML into formula layouts: the markup stored with
// annotations and the formula being edited. It understands mrow, msqrt,
// mfenced, msub, msup, mfrac, mi, mn, mo, mtable, mtr and math; every other
// element is transparent (its content lands where the enclosing element finds
// it).

#include <map>
#include <string>
#include <vector>

#include "layout/MUIObjectRef.h"
#include "xml/vnXMLDOM.h"

// The layout of `text` into `result`. False, with `result` untouched, when the
// text is not well-formed XML (or is refused), or when its elements nest
// deeper than AlgebraParser::kMaxNestingDepth; a document without a math
// element gives an empty text run.
bool ReadPresentationMathML(const std::wstring& text, MUIObjectRef& result);

class SCMuiObjectVisitor : public vnXMLDOM::DOMVisitor
{
public:
    SCMuiObjectVisitor();

    void StartElement(xercesc::DOMElement* element) override;
    void EndElement(xercesc::DOMElement* element) override;

    MUIObjectRef GetResult() const { return m_result; }
    // Whether the elements nested deeper than the bound; the visitor builds
    // nothing more from there on.
    bool TooDeep() const { return m_tooDeep; }

private:
    struct Frame
    {
        std::wstring name;
        std::map<std::wstring, std::wstring> attributes;
    };

    void PushFrame(const std::wstring& name, std::map<std::wstring, std::wstring> attributes = {});
    Frame PopFrame();
    // The topmost layout; an empty text run when the stack has none, so that
    // markup with too few children never reads beyond the stack.
    MUIObjectRef PopObject();

    std::vector<Frame> m_frames;
    std::vector<MUIObjectRef> m_objects;
    int m_rows = 0;
    int m_depth = 0;
    bool m_tooDeep = false;
    MUIObjectRef m_result;
};
