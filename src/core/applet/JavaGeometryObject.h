#pragma once
// The figure objects of an exported applet or Mathematica module: each one
// stands for one engine object and writes itself into the program texts the
// applet and module writers build. Every coordinate is a variable of the
// written program named after the object ("JGOB0X", "JGOB3R"); the symbolic
// subclasses (SymScalarJavaGeometry.h) hand over the definitions of those
// variables. The list names each object when it takes it, and owns it.
//
// The operations follow the slot order of the family. Here the base writes
// its colour lines and otherwise nothing; objects override what they write.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "expr/numbers/SCReal.h"

class JavaGeometryLocus;
class SymScalarList;
class SymVector;
class gobject;

class JavaGeometryObject
{
public:
    JavaGeometryObject() = default;
    JavaGeometryObject(const JavaGeometryObject&) = delete;
    JavaGeometryObject& operator=(const JavaGeometryObject&) = delete;
    virtual ~JavaGeometryObject() = default;

    // Line: graphics, ".setColor(new Color(r,g,b));".
    virtual void WriteJavaColour(const std::wstring& graphics, std::wstring& out) const;
    // Line: "RGBColor[r/255,g/255,b/255],".
    virtual void WriteMathematicaColour(std::wstring& out) const;
    virtual void WriteExtent(const std::wstring& box, std::wstring& out) const;
    virtual void WriteDraw(const std::wstring& graphics, std::wstring& out) const;
    virtual void DeclareArrays(std::wstring& out) const;
    virtual void WriteSampling(std::wstring& out) const;
    // Appends the definitions of the object's program variables.
    virtual void CollectDefinitions(SymScalarList& list) const;
    // A traced curve whose point gives its position fills the vector and
    // answers itself; everything else answers null.
    virtual const JavaGeometryLocus* LocusOf(SymVector& position) const;
    virtual void WriteMathematica(std::wstring& out, bool isLast) const;
    virtual void WriteMathematicaPlot(std::wstring& out) const;
    virtual void WriteModuleFunctions(std::wstring& out) const;
    virtual void DeclareModuleVariables(std::wstring& out) const;
    virtual std::int32_t GetRed() const { return red_; }
    virtual std::int32_t GetGreen() const { return green_; }
    virtual std::int32_t GetBlue() const { return blue_; }
    virtual bool IsFilled() const { return filled_; }

    // A copy of the name the list gave the object.
    std::wstring GetName() const { return name_; }
    void SetName(const std::wstring& name) { name_ = name; }
    // The engine object the object was made from; null unless set.
    const gobject* GetSource() const { return source_; }
    void SetSource(const gobject* source) { source_ = source; }
    void SetColour(std::int32_t red, std::int32_t green, std::int32_t blue);
    void SetFilled(bool filled) { filled_ = filled; }
    std::int32_t GetWidth() const { return width_; }
    void SetWidth(std::int32_t width) { width_ = width; }
    const SCReal& GetSize() const { return size_; }
    void SetSize(const SCReal& size) { size_ = size; }

private:
    const gobject* source_ = nullptr; // not owned
    std::wstring name_;
    std::int32_t red_ = 0;
    std::int32_t green_ = 0;
    std::int32_t blue_ = 0;
    bool filled_ = true;
    std::int32_t width_ = 1;
    SCReal size_ = 0;
};

// A point of the figure; its coordinates are the program variables N + "X"
// and N + "Y".
class JavaGeometryPoint : public JavaGeometryObject
{
public:
    // Box extended by (X, Y).
    void WriteExtent(const std::wstring& box, std::wstring& out) const override;
    // A dot of the point's size; a labelled point first writes its label
    // where it stands, in the label colour.
    void WriteDraw(const std::wstring& graphics, std::wstring& out) const override;
    // Colour, then Text["label", {X,Y},{1,1}] or Point[{X , Y}].
    void WriteMathematica(std::wstring& out, bool isLast) const override;

    virtual bool HasLabel() const { return hasLabel_; }
    virtual std::wstring GetLabel() const { return label_; }
    virtual std::wstring GetXName() const { return GetName() + L"X"; }
    virtual std::wstring GetYName() const { return GetName() + L"Y"; }
    // -1 for a component takes the object's own.
    virtual void SetLabelColour(std::int32_t red, std::int32_t green, std::int32_t blue);
    // The exact position; the plain point has none (false, vector untouched).
    virtual bool GetPosition(SymVector& position) const;

    // An empty label leaves the point unlabelled.
    void SetLabel(const std::wstring& label);
    std::int32_t GetLabelRed() const { return labelRed_; }
    std::int32_t GetLabelGreen() const { return labelGreen_; }
    std::int32_t GetLabelBlue() const { return labelBlue_; }

private:
    std::wstring label_;
    bool hasLabel_ = false;
    std::int32_t labelRed_ = -1;
    std::int32_t labelGreen_ = -1;
    std::int32_t labelBlue_ = -1;
};

// A circle: its centre is its point, its radius the variable N + "R".
class JavaGeometryCircle : public JavaGeometryPoint
{
public:
    // Box extended by both corners of the circle's square.
    void WriteExtent(const std::wstring& box, std::wstring& out) const override;
    void WriteDraw(const std::wstring& graphics, std::wstring& out) const override;
    // Colour, then Disk[...] when filled, else Circle[...].
    void WriteMathematica(std::wstring& out, bool isLast) const override;

    virtual std::wstring GetRadiusName() const { return GetName() + L"R"; }
};

// The line A x + B y + C = 0 with the variables N + "A", N + "B", N + "C".
class JavaGeometryInfiniteLine : public JavaGeometryObject
{
public:
    void WriteDraw(const std::wstring& graphics, std::wstring& out) const override;
    // Colour, then the placeholder "Red": the module draws no infinite line.
    void WriteMathematica(std::wstring& out, bool isLast) const override;

    virtual std::wstring GetAName() const { return GetName() + L"A"; }
    virtual std::wstring GetBName() const { return GetName() + L"B"; }
    virtual std::wstring GetCName() const { return GetName() + L"C"; }
};

// A segment between two points of the same list (not owned).
class JavaGeometrySegment : public JavaGeometryObject
{
public:
    JavaGeometrySegment(const JavaGeometryPoint* first, const JavaGeometryPoint* second)
        : first_(first), second_(second)
    {
    }
    void WriteDraw(const std::wstring& graphics, std::wstring& out) const override;
    void WriteMathematica(std::wstring& out, bool isLast) const override;
    const JavaGeometryPoint* GetFirst() const { return first_; }
    const JavaGeometryPoint* GetSecond() const { return second_; }

private:
    const JavaGeometryPoint* first_;  // not owned
    const JavaGeometryPoint* second_; // not owned
};

// A polygon over points of the same list (not owned), in vertex order.
class JavaGeometryPolygon : public JavaGeometryObject
{
public:
    explicit JavaGeometryPolygon(std::int32_t count) : vertices_(count > 0 ? count : 0, nullptr) {}
    // The vertex arrays X and Y, filled from the vertices, then the polygon.
    void WriteDraw(const std::wstring& graphics, std::wstring& out) const override;
    void WriteMathematica(std::wstring& out, bool isLast) const override;
    virtual std::wstring GetXName() const { return GetName() + L"X"; }
    virtual std::wstring GetYName() const { return GetName() + L"Y"; }

    std::int32_t GetCount() const { return static_cast<std::int32_t>(vertices_.size()); }
    // Out-of-range positions are ignored (set) or answer null (get).
    void SetVertex(std::int32_t i, const JavaGeometryPoint* point);
    const JavaGeometryPoint* GetVertex(std::int32_t i) const;

private:
    std::vector<const JavaGeometryPoint*> vertices_; // not owned
};

// The path of a point of the same list (not owned) while the parameter runs
// from start in `count` steps of `step`.
class JavaGeometryLocus : public JavaGeometryObject
{
public:
    JavaGeometryLocus(const JavaGeometryPoint* point, std::wstring parameterName, const SCReal& start,
                      const SCReal& step, std::int32_t count);

    // Every sample extends the box.
    void WriteExtent(const std::wstring& box, std::wstring& out) const override;
    // The polyline through the samples.
    void WriteDraw(const std::wstring& graphics, std::wstring& out) const override;
    // The sample arrays N__x and N__y.
    void DeclareArrays(std::wstring& out) const override;
    // The loop that runs the parameter over its samples, recomputing the
    // figure for each, and restores it afterwards.
    void WriteSampling(std::wstring& out) const override;

    virtual std::wstring GetBaseName() const { return GetName(); }
    virtual std::wstring GetXArrayName() const { return GetName() + L"__x"; }
    virtual std::wstring GetYArrayName() const { return GetName() + L"__y"; }
    virtual std::wstring GetIndexName() const { return GetName() + L"__i"; }
    virtual std::wstring GetTempName() const { return GetName() + L"__temp"; }
    virtual std::wstring GetParameterName() const { return parameterName_; }

    const JavaGeometryPoint* GetPoint() const { return point_; }
    const SCReal& GetStart() const { return start_; }
    const SCReal& GetStep() const { return step_; }
    std::int32_t GetCount() const { return count_; }

private:
    const JavaGeometryPoint* point_; // not owned
    std::wstring parameterName_;
    SCReal start_;
    SCReal step_;
    std::int32_t count_;
};

// The figure objects of one model, owned, in the order added.
class JavaGeometryObjectList
{
public:
    // Names the object "JGOB" and the number of objects before it, then
    // appends it; answers it. A null object is ignored.
    JavaGeometryObject* Append(std::unique_ptr<JavaGeometryObject> object);
    // The first object made from the engine object, or null.
    JavaGeometryObject* FindBySource(const gobject* source) const;

    std::size_t GetCount() const { return objects_.size(); }
    JavaGeometryObject* Get(std::size_t i) const { return objects_[i].get(); }

    // One object operation over every object, in order.
    void DeclareArrays(std::wstring& out) const;
    void WriteSampling(std::wstring& out) const;
    void WriteDraw(const std::wstring& graphics, std::wstring& out) const;
    void WriteExtent(const std::wstring& box, std::wstring& out) const;
    // WriteMathematica with is-last set for the last object only.
    void WriteMathematica(std::wstring& out) const;
    void WriteMathematicaPlot(std::wstring& out) const;
    void WriteModuleFunctions(std::wstring& out) const;
    void DeclareModuleVariables(std::wstring& out) const;
    void CollectDefinitions(SymScalarList& list) const;

private:
    std::vector<std::unique_ptr<JavaGeometryObject>> objects_;
};
