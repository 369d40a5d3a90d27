#pragma once
// What a plot or table box shows: copies of document results, each known by
// its name, over one document variable. One record is shared by the box, the
// window that draws it and any dialog that edits it.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "doc/eval/vnResult.h"
#include "doc/output/PlotStyle.h"
#include "doc/output/TextStyle.h"
#include "doc/vnVariableContainer.h"
#include "expr/core/SymScalar.h"

// The figure's current variable values by name.
using vnVariableValues = std::map<std::wstring, double>;

// Where the data of a box in a figure reads the figure's current variable
// values, at the moment a result is evaluated.
class vnVariableValueSource
{
public:
    virtual ~vnVariableValueSource() = default;
    virtual vnVariableValues GetCurrentValues() const = 0;
};

// A result's expression made ready to be evaluated against a box's variable:
// a private copy in which every variable of the box's name is one node and
// every other variable holds the figure's current value.
class vnOutputExpression
{
public:
    vnOutputExpression() = default;
    vnOutputExpression(const SymScalar& expression, const std::wstring& variableName,
                       const vnVariableValues& values);

    bool IsEmpty() const { return !valid; }
    // The number with the box's variable at t; the expression's own number
    // when it does not use that variable.
    SCReal At(double t) const;

    SymScalar expression;
    // The node of the box's variable inside the expression; empty when the
    // expression does not use it.
    SymScalar variable;

private:
    bool valid = false;
};

class vnVisualOutputData
{
public:
    vnVisualOutputData() = default;
    virtual ~vnVisualOutputData() = default;

    // Empties the results.
    virtual void Reset() { results.clear(); }

    bool AddResult(const vnResult& result);
    bool HasResult(const std::wstring& name) const;
    int GetResultCount() const { return static_cast<int>(results.size()); }
    // Out of range: an empty result, name, value or scalar.
    vnResult GetResult(int index) const;
    std::wstring GetResultName(int index) const;
    vnValueRef GetResultValue(int index) const;
    // The value of entry i when it holds a scalar; else an empty scalar.
    SymScalar GetResultScalar(int index) const;
    SymScalar GetResultScalar(int index, bool& isScalar) const;
    // Every entry of the result's name takes the result; none is added.
    void UpdateResult(const vnResult& result);
    void RenameResult(const std::wstring& oldName, const std::wstring& newName);
    // The first entry of the result's name goes.
    void RemoveResult(const vnResult& result);
    void RemoveResultAt(int index);

    // Entry i's scalar made ready to be evaluated against the box's variable
    // with the current values; empty when the entry holds no scalar.
    vnOutputExpression PrepareResult(int index) const;

    // The values the variables of the results other than the box's own
    // take: the figure's current values when the data has a source, else
    // the values last given; a name not listed keeps the value its result
    // was computed with.
    void SetVariableValues(const vnVariableValues& values) { variableValues = values; }
    vnVariableValues GetVariableValues() const
    {
        return valueSource ? valueSource->GetCurrentValues() : variableValues;
    }
    // The figure the box stands in; copies of the data share it.
    void SetValueSource(std::shared_ptr<const vnVariableValueSource> source) { valueSource = std::move(source); }

    vnVariable GetVariable() const { return variable; }
    std::wstring GetVariableName() const { return variable.name.GetText(); }
    void SetVariable(const vnVariable& v) { variable = v; }

protected:
    // The style's title when it has one; else the results' names joined with
    // ", " against the variable ("f, g vs t"); else the variable's name.
    wxString MakeTitle(const wxString& styleTitle) const;

    std::vector<vnResult> results;
    vnVariable variable;
    vnVariableValues variableValues;
    std::shared_ptr<const vnVariableValueSource> valueSource;
};

// The expression's number with the variable at t; its own value when the
// variable is none.
double EvaluateAt(const SymScalar& expression, const vnVariable& variable, double t);

class vnPlotData : public vnVisualOutputData
{
public:
    // The largest view coordinate kept, in model units.
    static constexpr double kMaxViewCoordinate = 1e12;

    vnPlotData() { vnPlotData::Reset(); }
    // Empties the results and gives the view, the range and the style their
    // first values (the style of the plot boxes' default display properties).
    void Reset() override;

    wxString GetTitle() const { return MakeTitle(plotStyle.GetTitle()); }
    wxColour GetCurveColour(int index) const { return plotStyle.GetCurveColour(index); }
    wxFont GetAxesFont() const { return plotStyle.GetAxesFont(); }
    wxColour GetAxesColour() const { return plotStyle.GetAxesColour(); }
    wxColour GetAxesFontColour() const { return plotStyle.GetAxesFontColour(); }

    // The shown part of the plane in model units, and the pixels per unit
    // for the given pixel size; a rectangle without area or with a side that
    // is not finite is refused. Every scale stays within the plot limits
    // (ClampPlotScale), every centre within kMaxViewCoordinate of 0.
    void SetViewRect(double x, double y, double width, double height, int pixelWidth, int pixelHeight);
    void GetViewRect(int pixelWidth, int pixelHeight, double& x, double& y, double& width,
                     double& height) const;

    // The view as a document file keeps it: the boundary rectangle, the
    // pixels per unit (scale, positive) and the centre of the view (pan).
    // Values that are not finite are ignored; others are clamped.
    void GetBoundary(double& x, double& y, double& width, double& height) const
    {
        x = viewX;
        y = viewY;
        width = viewWidth;
        height = viewHeight;
    }
    void SetBoundary(double x, double y, double width, double height);
    void GetScale(double& x, double& y) const
    {
        x = scaleX;
        y = scaleY;
    }
    void SetScale(double x, double y);
    void GetPan(double& x, double& y) const
    {
        x = viewCentreX;
        y = viewCentreY;
    }
    void SetPan(double x, double y);

    double start = 0;
    double end = 10;
    PlotStyle plotStyle;

private:
    double viewX = 0, viewY = 0, viewWidth = 0, viewHeight = 0;
    double viewCentreX = 0, viewCentreY = 0;
    double scaleX = 1, scaleY = 1;
};

class vnTableData : public vnVisualOutputData
{
public:
    static constexpr int kDefaultColumnWidth = 80;
    static constexpr int kDefaultRowHeight = 25;

    vnTableData() { vnTableData::Reset(); }
    // Keeps the text style and the variable.
    void Reset() override;

    wxString GetTitle() const { return MakeTitle(textStyle.GetTitle()); }
    wxFont GetFont() const { return textStyle.GetFont(); }
    wxColour GetFontColour() const { return textStyle.GetFontColour(); }
    wxFont GetTitleFont() const { return textStyle.GetTitleFont(); }
    wxColour GetTitleColour() const { return textStyle.GetTitleColour(); }
    wxString GetStyleTitle() const { return textStyle.GetTitle(); }

    int GetColumnWidth(int column) const;
    int GetRowHeight(int row) const;
    void SetColumnWidth(int column, int width) { columnWidths[column] = width; }
    void SetRowHeight(int row, int height) { rowHeights[row] = height; }

    int scrollX = 0;
    int scrollY = 0;
    TextStyle textStyle;
    int rowCount = 0;
    double start = 0;
    double end = 0;

private:
    std::map<int, int> columnWidths;
    std::map<int, int> rowHeights;
};
