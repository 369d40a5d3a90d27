/*
 * Builds the edge from a focus to its conic, with weight 2.
 */
#include "engine/graph/gconic_focus.h"

gconic_focus::gconic_focus(gobject* focus, gobject* conic, int index) : edge(focus, conic), index_(index)
{
    set_weight(2);
}
