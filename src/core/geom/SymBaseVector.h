#pragma once
// The representation of an exact vector's two components: Cartesian (x, y),
// unit (a Cartesian pair its maker asserts to have length one) or polar
// (length, angle in radians counter-clockwise from the positive x axis).
// Which form a vector has decides the form of results, not their value.

#include <cstdint>

#include "expr/core/SymScalar.h"

class SCReadFile;
class SCWriteFile;
class SymScalarList;
class SymVector;

class SymBaseVector
{
public:
    enum KindId : int {
        kCartesian = 0,
        kUnit = 1,
        kPolar = 2,
    };

    virtual ~SymBaseVector() = default;

    virtual void UseVariableInstance(const SymScalar& instance);
    virtual void Rebuild();
    virtual SymScalar X() const = 0;
    virtual SymScalar Y() const = 0;
    virtual SymScalar Length() const = 0;
    virtual SymScalar LengthSquared() const = 0;
    virtual SymScalar Angle() const = 0;
    virtual void Normalize() = 0;
    virtual SymVector Perpendicular() const = 0;
    virtual SymVector Negated() const = 0;
    virtual SymBaseVector* Clone() const = 0;
    virtual void RotateBy(const SymScalar& angle) = 0;
    // The two stored components; answers the kind.
    virtual int GetComponents(SymScalar& first, SymScalar& second) const;
    virtual int Kind() const = 0;
    // Each stored component replaced by its simplified copy.
    virtual void Simplify();
    virtual void GetVariables(SymScalarList& variables) const;
    virtual void Substitute(const SymScalar& variable, const SymScalar& value, int option);
    virtual void Read(SCReadFile& file);
    virtual void Write(SCWriteFile& file) const;
    virtual void ZeroIndexes() const;
    // Sets the cached values only (dragging); the expressions stay.
    virtual void SetValue(const SCReal& vx, const SCReal& vy) = 0;

protected:
    SymBaseVector(const SymScalar& first, const SymScalar& second) : m_first(first), m_second(second) {}

    SymScalar m_first;
    SymScalar m_second;
};

class SymCartesianVector : public SymBaseVector
{
public:
    SymCartesianVector() : SymBaseVector(SymScalar(0), SymScalar(0)) {}
    SymCartesianVector(const SymScalar& x, const SymScalar& y) : SymBaseVector(x, y) {}

    SymScalar X() const override { return m_first; }
    SymScalar Y() const override { return m_second; }
    SymScalar Length() const override;
    SymScalar LengthSquared() const override;
    SymScalar Angle() const override;
    void Normalize() override;
    SymVector Perpendicular() const override;
    SymVector Negated() const override;
    SymBaseVector* Clone() const override { return new SymCartesianVector(*this); }
    void RotateBy(const SymScalar& angle) override;
    int Kind() const override { return kCartesian; }
    void SetValue(const SCReal& vx, const SCReal& vy) override;
};

// Nothing checks that the length is one; the creator vouches for it.
class SymUnitVector : public SymCartesianVector
{
public:
    SymUnitVector() = default;
    SymUnitVector(const SymScalar& x, const SymScalar& y) : SymCartesianVector(x, y) {}

    SymScalar Length() const override { return SymScalar(1); }
    SymScalar LengthSquared() const override { return SymScalar(1); }
    void Normalize() override {}
    SymBaseVector* Clone() const override { return new SymUnitVector(*this); }
    int Kind() const override { return kUnit; }
};

class SymPolarVector : public SymBaseVector
{
public:
    SymPolarVector() : SymBaseVector(SymScalar(0), SymScalar(0)) {}
    SymPolarVector(const SymScalar& length, const SymScalar& angle) : SymBaseVector(length, angle) {}

    SymScalar X() const override;
    SymScalar Y() const override;
    SymScalar Length() const override { return m_first; }
    SymScalar LengthSquared() const override;
    SymScalar Angle() const override { return m_second; }
    void Normalize() override { m_first = SymScalar(1); }
    SymVector Perpendicular() const override;
    SymVector Negated() const override;
    SymBaseVector* Clone() const override { return new SymPolarVector(*this); }
    void RotateBy(const SymScalar& angle) override;
    int Kind() const override { return kPolar; }
    void SetValue(const SCReal& vx, const SCReal& vy) override;
};

// The choices exact vector operations make from the numbers of their angles
// (a polar negation turns back or on by pi, a direction angle or an angle
// between vectors is brought into [0, 2 pi)). An observer set on the thread
// is told of each, so that a caller can later tell whether the same
// operations would choose the same with new numbers.
enum SymVectorChoice : int {
    kNegatePolarChoice,
    kDirectionAngleChoice,
    kAngleBetweenChoice,
    // A choice the observer cannot check again later.
    kUncheckedVectorChoice,
};
// The choice of the kind for the angle's number.
int SymVectorChoiceOutcome(SymVectorChoice kind, const SCReal& angle);

// The terms of an angle in order: its constant ones (turns, multiples of pi)
// into `constants`, the others into `free`; an angle that is no sum is one
// term.
void SplitAngleTerms(const SymScalar& angle, SymScalarList& free, SymScalarList& constants);

class SymVectorChoiceObserver
{
public:
    virtual void OnVectorChoice(SymVectorChoice kind, const SymScalar& angle, int outcome) = 0;

protected:
    ~SymVectorChoiceObserver() = default;
};

// Sets this thread's observer (null for none) and gives back the one before.
SymVectorChoiceObserver* SetVectorChoiceObserver(SymVectorChoiceObserver* observer);
// The choice of the kind for the angle, told to the observer when one is set
// and mixed into the thread's choice digest.
int ChooseForVector(SymVectorChoice kind, const SymScalar& angle);

// A running digest of the choices made on this thread, in order: every
// ChooseForVector and what callers mix in. Two runs of the same exact steps
// that end with the same digest built their formulas alike.
std::uint64_t ChoiceDigest();
void SetChoiceDigest(std::uint64_t digest);
void MixChoiceDigest(int kind, int outcome);
