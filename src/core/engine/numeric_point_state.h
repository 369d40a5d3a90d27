#pragma once
// The current numeric value of a basic vertex of the constraint graph (point,
// line, vector or circle) as one small tagged record. Constructions write it,
// drags move it, images transform it, and a vertex compares its old and new
// records to learn whether it changed.

#include <cstdint>

#include "expr/numbers/SCReal.h"

class s_circle;
class s_line;
class s_point;
class s_vector;
class transform;

class numeric_point_state
{
public:
    // Type codes of the kinds held (those of the constraint graph).
    enum Kind : std::int32_t {
        kCircle = 5,
        kPoint = 6,
        kLine = 7,
        kVector = 14,
    };

    numeric_point_state() = default;
    numeric_point_state(const numeric_point_state& other) = default;
    numeric_point_state& operator=(const numeric_point_state& other) = default;

    void assign(const numeric_point_state& other);
    void set_point(const s_point& p);
    // value3 becomes exactly 0.
    void set_vector(const s_vector& v);
    // a, b, c of a x + b y + c = 0.
    void set_line(const s_line& l);
    // Centre, then radius.
    void set_circle(const s_circle& c);
    // value1 and value2 only; the kind stays.
    void set_center(const s_point& p);

    // Same kind (5, 6, 7 or 14) and every value it uses within 1e-8; a value
    // that is not finite never compares equal.
    bool equals(const numeric_point_state& other) const;
    // Points map as points, lines through the inverse matrix, vectors by the
    // linear part, circles move their centre and scale their radius.
    void apply_transform(const transform& t);

    s_point point() const;
    s_vector vector() const;
    s_line line() const;
    s_circle circle() const;

    std::int32_t kind = 0;
    SCReal value1;
    SCReal value2;
    SCReal value3;
    SCReal value4; // carried by copies only
};
