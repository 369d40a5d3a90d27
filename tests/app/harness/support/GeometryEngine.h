#pragma once
// The engine as generated test programs call it. The generated text keeps
// the call forms it was written with (AddPoint of two SCReal, obj->name("A"),
// AddAngle with the status and two side factors ...); these thin classes
// give exactly those forms over the real engine, in a namespace of their own
// so that a generated program never meets the real headers. Their bodies
// live in SupportFunctions.cpp, the one file that sees both.

#include <memory>
#include <string>

namespace cvtest {

// A real number as the program writes it; an empty argument reads as 0.
class SCReal
{
public:
    SCReal() = default;
    SCReal(double value) : m_value(value) {}
    double Value() const { return m_value; }

private:
    double m_value = 0;
};

// A printed value: what AsString answers, read through Text().
class PrintedValue
{
public:
    explicit PrintedValue(std::string text) : m_text(std::move(text)) {}
    const char* Text() const { return m_text.c_str(); }

private:
    std::string m_text;
};

// An exact value of the engine (a copy of its handle).
class SymScalar
{
public:
    struct Impl;
    SymScalar();
    explicit SymScalar(std::unique_ptr<Impl> impl);
    SymScalar(const SymScalar& other);
    SymScalar& operator=(const SymScalar& other);
    ~SymScalar();

    // The value's text with real numbers to `digits` significant digits.
    PrintedValue AsString(int digits) const;
    const Impl& Get() const { return *m_impl; }
    Impl& Get() { return *m_impl; }

private:
    std::unique_ptr<Impl> m_impl;
};

// A line's numbers, as the angle quadrant reads them.
class Line
{
public:
    struct Impl;
    explicit Line(std::shared_ptr<const Impl> impl) : m_impl(std::move(impl)) {}
    const Impl& Get() const { return *m_impl; }

private:
    std::shared_ptr<const Impl> m_impl;
};

// A handle to an object of the figure; obj->name and obj->as_line reach the
// object.
class SCGObject
{
public:
    struct Impl;
    SCGObject();
    explicit SCGObject(std::shared_ptr<Impl> impl) : m_impl(std::move(impl)) {}

    SCGObject* operator->() { return this; }
    const SCGObject* operator->() const { return this; }
    explicit operator bool() const;

    void name(const char* text);
    // The object's line; the zero line for no object or one that is no line.
    Line as_line() const;
    const Impl& Get() const { return *m_impl; }

private:
    std::shared_ptr<Impl> m_impl;
};

// 0 when every object was constructed.
using graph_result = int;

class GeometryEngine
{
public:
    struct Impl;
    GeometryEngine();
    ~GeometryEngine();
    GeometryEngine(const GeometryEngine&) = delete;
    GeometryEngine& operator=(const GeometryEngine&) = delete;

    SCGObject AddPoint(const SCReal& x, const SCReal& y);
    SCGObject AddSegment(const SCGObject& a, const SCGObject& b, bool name);
    SCGObject AddCircle(const SCGObject& centre, const SCGObject& through, bool name);
    SCGObject AddIncidence(const SCGObject& a, const SCGObject& b, bool& ok);
    SCGObject AddPerpendicularConstraint(const SCGObject& a, const SCGObject& b, bool& ok);
    SCGObject AddTangency(const SCGObject& a, const SCGObject& b, bool& ok);
    SCGObject AddDistance(const SCGObject& a, const SCGObject& b, const SymScalar& value, bool& ok);
    SCGObject AddRadius(const SCGObject& circle, const SymScalar& value, bool& ok);
    SCGObject AddCoordinates(const SCGObject& point, const SymScalar& x, const SymScalar& y, bool& ok);
    SCGObject AddAngle(const SCGObject& a, const SCGObject& b, const SymScalar& value, bool& ok, int side1,
                       int side2);
    SCGObject AddLocus(const SCGObject& traced, const SymScalar& parameter);

    graph_result ResolveConstraints();

    SymScalar MeasureDistance(const SCGObject& a, const SCGObject& b);
    SymScalar MeasureRadius(const SCGObject& circle);
    SymScalar MeasureAngle(const SCGObject& a, const SCGObject& b, int side1, int side2);
    void MeasureCoordinates(const SCGObject& point, SymScalar& x, SymScalar& y);
    bool ImplicitCurveEquation(const SCGObject& curve, SymScalar& equation);

    Impl& Get() { return *m_impl; }

private:
    std::unique_ptr<Impl> m_impl;
};

} // namespace cvtest

#ifndef CORVANE_TEST_SUPPORT_IMPLEMENTATION
using cvtest::GeometryEngine;
using cvtest::graph_result;
using cvtest::SCGObject;
using cvtest::SCReal;
using cvtest::SymScalar;
#endif
