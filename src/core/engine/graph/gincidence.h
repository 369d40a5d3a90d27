#pragma once
// Constraints that keep no value: incidence, tangency (also with a conic),
// concentricity, dependency of a derived object on a defining one, and the
// dependency of a value node on a variable.

#include "engine/graph/gobject.h"

// Object lies on object; the same category as distance, so a distance
// between two objects duplicates an incidence between them.
class gincidence : public edge
{
public:
    gincidence(gobject* first, gobject* second) : edge(first, second) {}
    int type_code() const override { return 39; }
    int solver_category() const override { return 25; }
    // A distance 0 between the endpoints holds.
    bool is_satisfied(const SCReal& tolerance) const override;
    edge* clone_onto(gobject* a, gobject* b) const override { return new gincidence(a, b); }
};

class gtangency : public edge
{
public:
    gtangency(gobject* first, gobject* second) : edge(first, second) {}
    int type_code() const override { return 40; }
    int solver_category() const override { return 25; }
    // Circle-circle or circle-line defect below the tolerance; other pairs hold.
    bool is_satisfied(const SCReal& tolerance) const override;
    edge* clone_onto(gobject* a, gobject* b) const override { return new gtangency(a, b); }
};

// Tangency of an object to a conic (second endpoint); copied as a tangency.
class gellipse_tangency : public edge
{
public:
    gellipse_tangency(gobject* first, gobject* conic) : edge(first, conic) {}
    int type_code() const override { return 58; }
    int solver_category() const override { return 24; }
    edge* clone_onto(gobject* a, gobject* b) const override { return new gtangency(a, b); }
};

class gconcentric : public edge
{
public:
    gconcentric(gobject* first, gobject* second);
    int type_code() const override { return 54; }
    int solver_category() const override { return 21; }
    // The endpoints' points are closer than the tolerance.
    bool is_satisfied(const SCReal& tolerance) const override;
    edge* clone_onto(gobject* a, gobject* b) const override { return new gconcentric(a, b); }
};

// A derived object (first) depends on a defining object (second).
class gdependency : public edge
{
public:
    gdependency(gobject* derived, gobject* defining);
    int type_code() const override { return kCodeDependency; }
    int solver_category() const override { return 28; }
    edge* clone_onto(gobject* a, gobject* b) const override { return new gdependency(a, b); }
};
