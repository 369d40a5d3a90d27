/*
 * Creates the construction that places a curve's tangent line and copies the relation onto new
 * members; build ignores its target because the line, member 2, is what gets placed.
 */
#include "engine/symbolic/SymGCurveTangent.h"

#include "engine/graph/gline.h"
#include "engine/symbolic/SymConstructCurveTangent.h"

std::unique_ptr<construction> SymGCurveTangent::build(int)
{
    return std::make_unique<SymConstructCurveTangent>(GetFormulas(), member(0), member(1),
                                                      static_cast<gline*>(member(2)));
}

grelation* SymGCurveTangent::clone_on(gobject* curve, gobject* point, gobject* line) const
{
    return new SymGCurveTangent(GetFormulas(), curve, point, dynamic_cast<gline*>(line));
}
