#pragma once
// Generators of fresh names: each produces candidates in a fixed sequence.
// A generator attached to a name-space group skips the candidates the group
// holds and records the names it hands out in the member space it owns (if
// any); without a group it takes every candidate and records nothing.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "expr/names/SCName.h"

class NameSpaceArray;

class NameGenerator
{
public:
    explicit NameGenerator(NameSpaceArray* group = nullptr) : m_group(group) {}
    virtual ~NameGenerator() = default;

    // The first candidate the group does not hold, recorded as used.
    virtual SCName NextName();
    virtual SCName NextCandidate() = 0;
    virtual SCName CandidateAfter(const SCName& /*previous*/) { return NextCandidate(); }
    virtual void Reserve(const SCName& name);
    virtual bool AddReference(const SCName& name);
    // Forgets the name in the group; the sequences below also step their
    // counter back when the name is the one they issued last.
    virtual void Release(const SCName& name);
    virtual void Reset() {}

    // The requested name when it is free, else the next free candidate after
    // it; recorded as used. Without a group: the requested name, unrecorded.
    SCName MakeUnique(const SCName& requested);

    NameSpaceArray* GetGroup() const { return m_group; }

protected:
    NameSpaceArray* m_group; // not owned; may be null
};

// prefix followed by a counter from 0: "L" gives L0, L1, ...
class SimpleNameGenerator : public NameGenerator
{
public:
    explicit SimpleNameGenerator(const std::wstring& prefix, NameSpaceArray* group = nullptr)
        : NameGenerator(group), m_prefix(prefix)
    {
    }

    SCName NextCandidate() override;
    void Release(const SCName& name) override;
    void Reset() override { m_counter = 0; }

    std::int32_t GetCounter() const { return m_counter; }
    // Puts the counter back where GetCounter once answered.
    void SetCounter(std::int32_t counter) { m_counter = counter; }
    const std::wstring& GetPrefix() const { return m_prefix; }

protected:
    // Counter n + 1 becomes n: the name issued last may be issued again.
    void StepBackFrom(std::int32_t n);

    std::wstring m_prefix;
    std::int32_t m_counter = 0;
};

// The prefix subscripted by a counter from 0: "z" gives z[0], z[1], ...
class SubscriptNameGenerator : public SimpleNameGenerator
{
public:
    using SimpleNameGenerator::SimpleNameGenerator;

    SCName NextCandidate() override;
    // Steps back on the subscript of any subscripted name, whatever its base.
    void Release(const SCName& name) override;
    // The name with subscript i; the counter is untouched.
    SCName NameAt(std::int32_t i) const;
    // The name NextName would hand out now; nothing is used or recorded.
    // next, when given, receives the counter NextName would leave.
    SCName PeekName(std::int32_t* next = nullptr) const;
    // Hands out a name PeekName answered (with its next), as NextName
    // would have: nothing may have been drawn in between.
    void TakePeeked(const SCName& name, std::int32_t next);
};

// Letters from a first letter over an alphabet of a given size, then pairs,
// triples ...: A ... Z, AA ... YZ, AAA ... for points.
class AlphabetNameGenerator : public NameGenerator
{
public:
    // Sizes below 2 are taken as 2 (a one-letter alphabet has no sequence).
    AlphabetNameGenerator(wchar_t firstLetter, std::int32_t size, NameSpaceArray* group = nullptr);

    SCName NextCandidate() override;
    // Steps back over the released name and every free name below it.
    void Release(const SCName& name) override;
    void Reset() override { m_counter = 0; }

    SCName NameAt(std::int32_t i) const;
    std::int32_t GetCounter() const { return m_counter; }

private:
    wchar_t m_firstLetter;
    std::int32_t m_size;
    std::int32_t m_counter = 0;
};

// The one-character symbols of a text first, then the subscripted names of a
// base: symbols "ts" and base t give t, s, t[0], t[1], ...
class SymbolsThenSubscriptsNameGenerator : public NameGenerator
{
public:
    SymbolsThenSubscriptsNameGenerator(const std::wstring& symbols, wchar_t subscriptBase,
                                       NameSpaceArray* group = nullptr);

    SCName NextCandidate() override;
    void Reset() override { m_counter = 0; }

    SCName NameAt(std::int32_t i) const;

private:
    std::wstring m_symbols;
    wchar_t m_subscriptBase;
    std::int32_t m_symbolCount;
    std::int32_t m_counter = 0;
};

// Tuples of names sharing one subscript, one name per letter: "uv" gives
// (u[0], v[0]), (u[1], v[1]) ... Nothing is recorded in any space.
class SubscriptNameArrayGenerator
{
public:
    SubscriptNameArrayGenerator(const std::wstring& letters, NameSpaceArray* group = nullptr);
    virtual ~SubscriptNameArrayGenerator() = default;
    virtual void Reset() { m_index = 0; }

    // out[k] := the name of letter k with subscript i.
    void NamesAt(std::int32_t i, std::vector<SCName>& out) const;
    // The next tuple none of whose names the group holds.
    void NextNames(std::vector<SCName>& out);

    std::int32_t GetLetterCount() const { return static_cast<std::int32_t>(m_letters.size()); }

private:
    std::vector<std::unique_ptr<SubscriptNameGenerator>> m_letters;
    NameSpaceArray* m_group; // not owned; may be null
    std::int32_t m_index = 0;
};

// The default names of geometric objects, one sequence per object-name kind.
// Each sub-generator owns one member of the object-name group, pushed in the
// order of the kinds; the generator itself has no group.
class GeometryNameGenerator : public NameGenerator
{
public:
    enum Kind : int {
        kDefault = 0,
        kVectors = 1,
        kPoints = 2,
        kLines = 3,
        kCircles = 4,
        kConics = 5,
        kX = 6,
        kY = 7,
        kKindCount = 8,
    };

    explicit GeometryNameGenerator(NameSpaceArray* objectGroup);

    // The default sequence's next name.
    SCName NextName() override;
    SCName NextCandidate() override;
    // Every sub-generator of kinds 0 to 5 is told; each acts on its own.
    void Release(const SCName& name) override;
    // Counters of kinds 0 to 5 from 0; the recorded names stay recorded.
    void Reset() override;

    // Kinds 1 to 7 to their sequence, anything else to the default.
    SCName NextNameForKind(int kind);
    // Kinds 1 to 5 to their sequence, anything else to the default.
    void ReserveForKind(int kind, const SCName& name);

    NameGenerator& SubGenerator(int kind) const;

private:
    std::array<std::unique_ptr<NameGenerator>, kKindCount> m_generators;
};
