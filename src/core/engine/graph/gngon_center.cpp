/*
 * Builds the constraints tying objects to a regular polygon, each with weight 2, the unit in which
 * gngon::make_construction reads its counter.
 */
#include "engine/graph/gngon_center.h"

gngon_center::gngon_center(gobject* centre, gobject* ngon) : edge(centre, ngon)
{
    set_weight(2);
}

gngon_point::gngon_point(gobject* point, gobject* ngon, int index) : edge(point, ngon), index_(index)
{
    set_weight(2);
}

gngon_side::gngon_side(gobject* side, gobject* ngon, int first_index, int second_index)
    : edge(side, ngon), first_(first_index), second_(second_index)
{
    set_weight(2);
}
