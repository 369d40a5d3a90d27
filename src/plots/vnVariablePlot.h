#pragma once
// One curve of a plot: a document result drawn as a function of one
// variable, y = value(x). The layer keeps a copy of the result (its name
// identifies the curve when the document's results change), the variable,
// the range the curve is fitted to and the pieces of its last drawing.

#include <string>
#include <utility>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/pen.h>

#include "doc/eval/vnResult.h"
#include "doc/vnVariableContainer.h"
#include "expr/core/SymScalar.h"

class wxDC;

class vnVariablePlot
{
public:
    vnVariablePlot() = default;
    vnVariablePlot(const vnVariable& variable, const vnResult& result, double start, double end);

    void SetVariable(const vnVariable& newVariable, const vnResult& newResult);
    // Takes the result's value when it is a scalar; otherwise keeps the old one.
    void Rebind(const vnResult& newResult);
    void RebindIfSameName(const vnResult& newResult);
    void RenameIfSame(const std::wstring& oldName, const std::wstring& newName);
    // The curve follows new values of the listed variables: its vertical
    // extent is measured again when it uses one of them.
    void UpdateVariables(const std::vector<std::wstring>& variables);
    // The value with the variable at x; NaN where undefined.
    double ValueAt(double x) const;
    bool UsesVariable(const std::wstring& name) const;

    // Draws the curve over the area, mapping the model rectangle (x, y, w, h)
    // onto it; the curve breaks where it is undefined.
    void Draw(wxDC& dc, const wxRect& area, double x, double y, double w, double h, const wxPen& pen);

    const std::wstring& GetName() const { return name; }
    const vnResult& GetResult() const { return result; }
    double GetMinX() const { return start; }
    double GetMaxX() const { return end; }
    double GetMinY() const { return minY; }
    double GetMaxY() const { return maxY; }
    // The connected pieces of the last drawing, in pixels.
    const std::vector<std::vector<wxPoint>>& GetPieces() const { return pieces; }

private:
    void MeasureExtent();

    static constexpr int kSamples = 200;

    std::wstring name;
    vnResult result;
    vnVariable variable;
    SymScalar expression;
    double start = 0;
    double end = 0;
    double minY = 0;
    double maxY = 0;
    std::vector<std::vector<wxPoint>> pieces;
};
