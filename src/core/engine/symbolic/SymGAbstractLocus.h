#pragma once
// Curves traced by an object of the figure while one variable T runs over a
// range: the locus of a point, the envelope of a line and the envelope of a
// circle (one branch of it). The symbolic constructions already express the
// traced object in the figure's variables, so its formulas read as functions
// of T are a parametric curve; update_formulas rebuilds them after every
// symbolic run, and everything else is the parametric curve's. The value
// part carries T.

#include "engine/symbolic/QuantitativeSymEdge.h"
#include "engine/symbolic/SymGParametricCurve.h"

class SymBasicGeomObj;

class SymGAbstractLocus : public SymGParametricCurve, public QuantitativeSymEdge
{
public:
    // Formulas (0, 0) in T; no value until the first update. Throws
    // std::invalid_argument unless tmin < tmax, both finite.
    SymGAbstractLocus(SymConstructionFormulas* formulas, const SymScalar& T, const SCReal& tmin,
                      const SCReal& tmax);
    ~SymGAbstractLocus() override;

    // Rebuilds the formulas from the traced object's exact value; false,
    // formulas untouched, when the traced object has none in this run.
    virtual bool update_formulas() = 0;

    const gobject_ptr& traced() const { return traced_; }
    // The driving parameter.
    const SymScalar& driving_parameter() const { return T_; }

    // Through a dependency edge from the traced object, also behind an image
    // link.
    bool make_construction(std::unique_ptr<construction>& out, bool create) override;
    // Marked for removal with the traced object.
    bool propagate_removal() override;
    bool independent_of(const gobject& object) const override { return &object != traced_.Get(); }

    // The value hooks act on T.
    void bind_value_nodes(VariableEngine& engine) override;
    // T's number is read from its variable first, so that an unbound T keeps
    // the value its variable holds now.
    void update_from_nodes(VariableEngine& engine) override;
    void register_nodes(VariableEngine& engine) override { register_node(engine); }
    bool has_bound_nodes() const override { return is_bound(); }

    // The value part: T.
    SymScalar Value() const override;
    const SymScalar& value_ref() const override { return T_; }
    SymScalar& value_ref() override { return T_; }
    void set_value(const SymScalar& s) override { T_ = s; }
    void set_number(const SCReal& x) override { T_.SetValue(x); }
    SCReal current_measure_value() const override;

protected:
    void set_traced(gobject* traced) { traced_ = traced; }
    // Whether the traced object's exact value was built in this run.
    bool traced_has_exact_value() const;
    // The traced object's exact part, or null.
    const SymBasicGeomObj* traced_part() const;
    // The formulas become (x, y) in T.
    void set_traced_formulas(const SymScalar& x, const SymScalar& y);
    // The shared steps of an image: display attributes, adding, the
    // dependency edge from the traced image.
    bool add_traced_image(constraint_engine& engine, gobject& image, gobject& tracedImage) const;
    // An object of this kind that already traces `tracedImage` over T (on
    // the branch, for circle envelopes), or null.
    gobject* existing_trace_of(const gobject& tracedImage, int branch = 0) const;

private:
    gobject_ptr traced_;
    SymScalar T_;
};

// The path of a point.
class SymGLocus : public SymGAbstractLocus
{
public:
    void accept(gobjectVisitor& visitor) override;
    static constexpr int kTypeCode = 22;

    SymGLocus(SymConstructionFormulas* formulas, gobject* point, const SymScalar& T, const SCReal& tmin,
              const SCReal& tmax);

    int type_code() const override { return kTypeCode; }
    // The traced point's exact coordinates.
    bool update_formulas() override;
    // The locus of the traced point's image, with the same T and range,
    // linked to this one by image edges.
    gobject* image_under(constraint_engine& engine, gobject& transformation,
                         image_collector* collector) override;
};

// The envelope of the lines a(T) x + b(T) y + c(T) = 0: where each line meets
// its derivative line.
class SymGEnvelope : public SymGAbstractLocus
{
public:
    void accept(gobjectVisitor& visitor) override;
    static constexpr int kTypeCode = 23;

    SymGEnvelope(SymConstructionFormulas* formulas, gobject* line, const SymScalar& T, const SCReal& tmin,
                 const SCReal& tmax);

    int type_code() const override { return kTypeCode; }
    bool update_formulas() override;
    // The envelope of the traced line's image; joined only through it.
    gobject* image_under(constraint_engine& engine, gobject& transformation,
                         image_collector* collector) override;
};

// One branch of the envelope of a family of circles: where each circle meets
// the derivative of its equation.
class SymGCircleEnvelope : public SymGAbstractLocus
{
public:
    void accept(gobjectVisitor& visitor) override;
    static constexpr int kTypeCode = 24;

    // branch is +1 or -1 (any other value is read by its sign, 0 as +1).
    SymGCircleEnvelope(SymConstructionFormulas* formulas, gobject* circle, int branch, const SymScalar& T,
                       const SCReal& tmin, const SCReal& tmax);

    int type_code() const override { return kTypeCode; }
    bool update_formulas() override;
    gobject* image_under(constraint_engine& engine, gobject& transformation,
                         image_collector* collector) override;
    int branch() const { return branch_; }

private:
    int32_t branch_;
};
