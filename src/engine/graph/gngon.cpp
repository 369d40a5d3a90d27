/*
 * Builds a regular polygon, refusing fewer than three vertices before it can be used.
 */
#include "engine/graph/gngon.h"

#include <stdexcept>

gngon::gngon(gobject* centre, gobject* first_vertex, int count)
    : centre_(centre), first_vertex_(first_vertex), count_(count)
{
    if (count < 3)
        throw std::invalid_argument("a regular polygon needs at least three vertices");
}
