/*
 * Supplies the exact constructions for two relations that each tie two objects to the line midway
 * between them. In both, build takes the index of the member to be computed: the bisector comes
 * from the two objects, and either object comes from reflecting the other in the bisector.
 * create_result makes a first line from current numbers, and clone_on sets up the same relation on
 * other members. The two classes share line_of_numbers, which turns a numeric line into a symbolic
 * one.
 */
#include "engine/symbolic/SymGPerpendicularBisector.h"

#include "engine/construct/numeric_primitives.h"
#include "engine/symbolic/SymConstructPerpendicularBisector.h"
#include "engine/symbolic/SymConstructReflection.h"
#include "engine/symbolic/SymGLine.h"

namespace {

// A symbolic line whose exact coefficients are the numbers of `line`.
gobject_ptr line_of_numbers(SymConstructionFormulas* formulas, const s_line& line)
{
    // The normal vector supplies the first two coefficients and c the constant term. All three are
    // plain numbers, so the new line does not yet depend on the members.
    const s_vector n = line.GetVector();
    return gobject_ptr(new SymGLine(formulas, SymLine(SymScalar(n.x), SymScalar(n.y), SymScalar(line.c))));
}

} // namespace

SymGPerpendicularBisector::SymGPerpendicularBisector(SymConstructionFormulas* formulas, gbasic_geomobj* a,
                                                     gbasic_geomobj* b, gline* line)
    : gperpendicular_bisector(a, b, line), SymGeomObj(formulas)
{
}

std::unique_ptr<construction> SymGPerpendicularBisector::build(int target)
{
    SymConstructionFormulas* f = GetFormulas();
    // The casts rely on the member order set by the constructor: the two objects at 0 and 1, the
    // bisector at 2.
    auto* a = static_cast<gbasic_geomobj*>(member(0));
    auto* b = static_cast<gbasic_geomobj*>(member(1));
    auto* line = static_cast<gline*>(member(2));
    switch (target) {
    case 2:
        return std::make_unique<SymConstructPerpendicularBisector>(f, a, b, line);
    case 1:
        // The bisector is the mirror, so reflecting a in it gives b; the default case does the
        // reverse for a.
        return std::make_unique<SymConstructReflection>(f, a, line, b);
    default:
        return std::make_unique<SymConstructReflection>(f, b, line, a);
    }
}

grelation* SymGPerpendicularBisector::clone_on(gobject* a, gobject* b, gobject* line) const
{
    // The casts are checked because the arguments arrive as general objects; one of the wrong kind
    // reaches the constructor as null.
    return new SymGPerpendicularBisector(GetFormulas(), dynamic_cast<gbasic_geomobj*>(a),
                                         dynamic_cast<gbasic_geomobj*>(b), dynamic_cast<gline*>(line));
}

gobject_ptr SymGPerpendicularBisector::create_result(constraint_engine&)
{
    return line_of_numbers(GetFormulas(), perpendicular_bisector_line(
                                              member(0)->as_point(), member(1)->as_point(), s_line(0, 0, 1)));
}

// ---- SymGAngleBisector

SymGAngleBisector::SymGAngleBisector(SymConstructionFormulas* formulas, gline* first, gline* second,
                                     gline* line, int firstFlag, int secondFlag)
    : gangle_bisector(first, second, line, firstFlag, secondFlag), SymGeomObj(formulas)
{
}

std::unique_ptr<construction> SymGAngleBisector::build(int target)
{
    SymConstructionFormulas* f = GetFormulas();
    auto* first = static_cast<gline*>(member(0));
    auto* second = static_cast<gline*>(member(1));
    auto* line = static_cast<gline*>(member(2));
    switch (target) {
    // The flags matter only here, where they go to the rule that computes the bisector. The
    // reflections below need just one line and the mirror.
    case 2:
        return std::make_unique<SymConstructAngleBisectorMidLine>(f, first, second, first_flag(),
                                                                  second_flag(), line);
    case 1:
        return std::make_unique<SymConstructReflection>(f, first, line, second);
    default:
        return std::make_unique<SymConstructReflection>(f, second, line, first);
    }
}

grelation* SymGAngleBisector::clone_on(gobject* first, gobject* second, gobject* line) const
{
    // The flags are carried over with the lines, since they are part of what the relation says and
    // the members do not hold them.
    return new SymGAngleBisector(GetFormulas(), dynamic_cast<gline*>(first), dynamic_cast<gline*>(second),
                                 dynamic_cast<gline*>(line), first_flag(), second_flag());
}

gobject_ptr SymGAngleBisector::create_result(constraint_engine&)
{
    // Here each flag directly follows its own line, while the constructor takes both lines first
    // and the flags last.
    return line_of_numbers(GetFormulas(), angle_bisector_line(member(0)->as_line(), first_flag(),
                                                              member(1)->as_line(), second_flag()));
}
