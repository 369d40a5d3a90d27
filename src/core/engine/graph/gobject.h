#pragma once
// Nodes of the constraint graph. Every geometric object, value node and
// constraint of a figure is a gobject: objects derive from vertex, constraints
// from edge, which joins one or two endpoints. The planner (constraint_engine)
// works on the flag words, the degree-of-freedom counter and the incident edge
// list kept here; the kinds fill the virtual interface.

#include <cstdint>
#include <memory>

#include "expr/base/RefCountObject.h"
#include "expr/base/RefCountPtr.h"
#include "expr/names/SCName.h"
#include "expr/numbers/SCReal.h"
#include "geom/s_circle.h"
#include "geom/s_line.h"
#include "geom/s_point.h"
#include "geom/s_vector.h"

class construction;
class constraint_engine;
class edge;
class gobject;
class gobjectVisitor;
class s_region;
class sorted_by_ce_type_gob_list;
class SymScalarFunctional;
class SymTransform;
class transform;
class VariableEngine;

using gobject_ptr = RefCountPtr<gobject>;

// Receives the images that map_selected and add_image create, each with the
// object it maps and a value (1 for images made by add_image).
class image_collector
{
public:
    virtual ~image_collector() = default;
    virtual void collect(const gobject_ptr& image, const gobject_ptr& source, int value) = 0;
};

class gobject : public RefCountObject
{
public:
    // State flags.
    static constexpr uint16_t kValid = 1u << 0;
    static constexpr uint16_t kProcessed = 1u << 1;
    static constexpr uint16_t kWeightMask = 0xfu << 2; // bits 2-5
    static constexpr uint16_t kQueued = 1u << 8;
    static constexpr uint16_t kRemoveMark = 1u << 10;
    static constexpr uint16_t kRemoveCandidate = 1u << 11;
    static constexpr uint16_t kContextMark = 1u << 12; // the symbolic construction context's mark
    static constexpr uint16_t kExactDone = 1u << 13;
    static constexpr uint16_t kSoft = 1u << 14;
    static constexpr uint16_t kDropped = 1u << 15;

    // List states (low three bits of the list-state word).
    static constexpr uint16_t kSettled = 0;
    static constexpr uint16_t kRemoved = 1;
    static constexpr uint16_t kNewlyAdded = 2;

    // Display flags.
    static constexpr uint16_t kShownAsArc = 1u << 1; // circle kinds: effective_kind answers 11
    static constexpr uint16_t kHasValue = 1u << 2;
    static constexpr uint16_t kNotifyEnabled = 1u << 3;
    static constexpr uint16_t kGivenRadius = 1u << 6;
    static constexpr uint16_t kSelected = 1u << 10;
    static constexpr uint16_t kGroupMark = 1u << 11;
    static constexpr uint16_t kVisible = 1u << 15;
    // The attributes an image copies from the object it maps: bits 5 and 12-15.
    static constexpr uint16_t kImageDisplayMask = (1u << 5) | 0xf000u;

    // Placement flags.
    static constexpr uint16_t kPinned = 1u << 0;
    static constexpr uint16_t kHeld = 1u << 1;
    static constexpr uint16_t kMayHold = 1u << 2;

    // Type codes the engine itself compares against.
    enum : int {
        kCodeCircle = 5,
        kCodePoint = 6,
        kCodeLine = 7,
        kCodeSegment = 11,
        kCodeVector = 14,
        kCodeCentralConic = 27,
        kCodeReflection = 31,
        kCodeIncidence = 39,
        kCodeTangency = 40,
        kCodeDistance = 41,
        kCodeCongruence3 = 43,
        kCodeCongruence4 = 44,
        kCodeAngle = 50,
        kCodeDirection = 51,
        kCodeRadius = 53,
        kCodeConicFocus = 59,
        kCodeImage = 60,
        kCodeTransformDefinition = 61,
        kCodeDependency = 67,
        kCodeOnCurve = 70,
        kCodeAnimation = 74,
        kCodeCoordinates = 80,
        kCodeLineEquation = 81,
        kCodeCircleEquation = 82,
    };

    gobject();
    gobject(const gobject&) = delete;
    gobject& operator=(const gobject&) = delete;
    ~gobject() override;

    // The virtual interface, in the order of its design.
    virtual int effective_kind() const { return type_code(); }
    virtual int type_code() const { return 0; }
    virtual bool has_value() const { return (display_ & kHasValue) != 0; }
    // 1 when the counter lies in 0..4, else -1.
    virtual int dof_check() const;
    virtual bool same_kind(const gobject& other) const { return type_code() == other.type_code(); }
    virtual void translate_by(const s_vector&) {}
    // add_gobject refuses an object that answers false.
    virtual bool check() const { return true; }
    virtual bool is_selected() const { return (display_ & kSelected) != 0; }
    virtual int solver_category() const { return 0; }
    virtual int derived_category() const { return solver_category(); }
    virtual bool is_quantitative() const { return false; }
    virtual bool propagate_removal() { return false; }
    virtual void propagate_group_mark() {}
    virtual bool mark_parts_for_removal() { return false; }
    virtual void unmark_parts() {}
    virtual void save_state() {}
    virtual void set_value(const SCReal&) {}
    virtual int restore_state() { return 0; }
    virtual void detach() {}
    virtual void mark_dependent() {}
    virtual void clear_part_candidates() {}
    virtual void part_hook(gobject*) {}
    // Called when the object is made the last held object (add_marked_object).
    virtual bool on_added(constraint_engine&) { return false; }
    virtual bool fixes_scale() const { return false; }
    virtual bool is_satisfied(const SCReal& /*tolerance*/) const { return true; }
    // The copy of this object for another graph (cached; see clear_copy).
    virtual gobject* copy_for(constraint_engine& target);
    virtual void attach(constraint_engine&) {}
    virtual void reattach() {}
    // Whether one of the object's construction kinds can build it from what is
    // already consumed. With create, a true answer stores a new construction
    // (owned by the caller) or null in out; without, out is left alone.
    virtual bool make_construction(std::unique_ptr<construction>& out, bool create);
    virtual void notify_processed(edge&, constraint_engine&, bool /*create*/) {}
    virtual bool is_curve_like() const { return false; }
    // Clears processed, queued, the context mark and dropped; recounts.
    virtual void reset_for_planning();
    // Called on every live object at each planning reset.
    virtual bool planning_hook(constraint_engine&, bool /*create*/) { return false; }
    virtual SCReal radius_value() const { return as_circle().radius; }
    virtual bool independent_of(const gobject&) const { return true; }
    virtual SCReal numeric_value() const { return SCReal(0); }
    virtual s_vector as_vector() const { return s_vector(1, 0); }
    virtual s_point as_point() const { return s_point(); }
    virtual s_line as_line() const { return s_line(); }
    virtual s_circle as_circle() const { return s_circle(); }
    virtual void transform_numeric(const transform&) {}
    virtual void transform_symbolic(const SymTransform&) {}
    virtual void apply_transform(const transform& T) { transform_numeric(T); }
    virtual gobject* image_under(constraint_engine&, gobject& /*transformation*/, image_collector*)
    {
        return nullptr;
    }
    virtual void place_transformed(gobject& /*image*/, const transform&, bool /*inverse*/, int /*mode*/) {}
    // A new, unheld object of this kind mapped by the transformation, or null.
    virtual gobject* create_image(gobject& /*transformation*/) { return nullptr; }
    virtual bool bounding_region(s_region&) const { return false; }
    virtual void notify_change(int notification);
    virtual bool intersects_region(const s_region&) const { return false; }
    virtual bool is_edge() const { return false; }
    virtual void mark_parts_group() {}
    virtual void change_notify(int /*notification*/, bool /*on*/) {}
    void change_notify_off(int notification) { change_notify(notification, false); }
    SCName get_name() const { return name_; }
    virtual bool equal_value(const gobject&) const { return false; }
    virtual void set_value_from(const gobject&) {}
    virtual bool interchangeable_with(const gobject& other) const;
    virtual bool depends_on(const gobject&) const { return false; }
    virtual void clear_copy() { copy_ = nullptr; }
    virtual s_point point_at(const SCReal& /*parameter*/) const { return s_point(); }
    virtual s_point nearest_point(const s_point&, SCReal& /*parameter*/) const { return as_point(); }
    virtual void bind_value_nodes(VariableEngine&) {}
    virtual void update_from_nodes(VariableEngine&) {}
    virtual void push_to_nodes(VariableEngine&) {}
    virtual void register_nodes(VariableEngine&) {}
    virtual bool has_bound_nodes() const { return false; }
    virtual void refresh_numeric_value() {}
    // Hands the formulas the object keeps to the functional, which may
    // rewrite them; kinds that keep none do nothing.
    virtual void visit_expressions(SymScalarFunctional&) {}
    // Hands the object to the visitor's general operation; symbolic kinds
    // call the operation of their own kind.
    virtual void accept(gobjectVisitor& visitor);

    // Hooks the engine reads from composite kinds. part(i) is a defining part:
    // a segment's endpoints (0, 1), a circle's centre and circumference point
    // (0, 1), a congruence's two segments (0, 1); null when there is none.
    virtual gobject* part(int /*index*/) const { return nullptr; }
    // A point whose place is given for good (pinned; symbolic points also
    // need constant exact coordinates).
    virtual bool has_fixed_position() const { return (placement_ & kPinned) != 0; }
    // For line-like kinds, the point that stands for their place (a segment:
    // its midpoint); the distance measure between lines reads it.
    virtual s_point reference_point() const { return as_line().GetPointNearestOrigin(); }
    // A segment exchanges its endpoints (post-solve orientation fix-up).
    virtual void reverse() {}
    // The kind word of a conic's numeric form (0 ellipse, 1 hyperbola, 2
    // parabola); -1 for other kinds.
    virtual int conic_kind() const { return -1; }

    // Flag words.
    uint16_t state() const { return state_; }
    bool has_state(uint16_t bits) const { return (state_ & bits) != 0; }
    void set_state(uint16_t bits, bool on = true) { state_ = on ? (state_ | bits) : (state_ & ~bits); }
    void set_state_word(uint16_t word) { state_ = word; }
    bool is_valid() const { return has_state(kValid); }
    bool is_processed() const { return has_state(kProcessed); }
    // For an edge the degrees of freedom it removes; for a vertex the free
    // parameters its construction leaves (0 to 15).
    int weight() const { return (state_ & kWeightMask) >> 2; }
    void set_weight(int w) { state_ = static_cast<uint16_t>((state_ & ~kWeightMask) | ((w & 0xf) << 2)); }

    uint16_t list_state() const { return list_state_ & 7u; }
    void set_list_state(uint16_t s) { list_state_ = static_cast<uint16_t>((list_state_ & ~7u) | (s & 7u)); }
    bool is_live() const { return list_state() != kRemoved; }

    uint16_t display() const { return display_; }
    bool has_display(uint16_t bits) const { return (display_ & bits) != 0; }
    void set_display(uint16_t bits, bool on = true)
    {
        display_ = on ? (display_ | bits) : (display_ & ~bits);
    }
    void set_display_word(uint16_t word) { display_ = word; }
    // Takes the attributes an image shares with its original.
    void copy_display_flags(const gobject& from);

    uint16_t placement() const { return placement_; }
    bool has_placement(uint16_t bits) const { return (placement_ & bits) != 0; }
    void set_placement(uint16_t bits, bool on = true)
    {
        placement_ = on ? (placement_ | bits) : (placement_ & ~bits);
    }
    void set_placement_word(uint16_t word) { placement_ = word; }
    // Save and exchange of the display and placement words, for kinds that
    // keep state.
    void save_flags();
    void exchange_saved_flags();

    int32_t counter() const { return counter_; }
    void add_to_counter(int32_t delta) { counter_ += delta; }
    void set_counter(int32_t value) { counter_ = value; }

    const SCName& name() const { return name_; }
    void set_name(const SCName& name) { name_ = name; }
    // A plain name from text (ASCII), as test programs name their points.
    void name(const char* text);

    gobject* cached_copy() const { return copy_; }
    void set_cached_copy(gobject* copy) { copy_ = copy; }
    int32_t index() const { return index_; }
    void set_index(int32_t i) { index_ = i; }
    gobject* match_partner() const { return match_partner_; }
    void set_match_partner(gobject* partner) { match_partner_ = partner; }
    bool is_temporary() const { return temporary_ != 0; }
    void set_temporary(bool on) { temporary_ = on ? 1 : 0; }

    // The incident edges, ascending by solver category; null until the first
    // attach. The queries below skip removed edges.
    sorted_by_ce_type_gob_list* edge_list() const { return edges_.get(); }
    sorted_by_ce_type_gob_list& ensure_edge_list();
    edge* first_edge() const;
    edge* next_edge(const edge& after) const;
    edge* first_unprocessed_edge() const;
    edge* next_unprocessed_edge(const edge& after) const;
    // The first incident edge whose other end is v.
    edge* edge_to(const gobject* v) const;
    bool has_unprocessed_edge_to(const gobject* v) const;
    bool is_joined_to(const gobject* v) const { return edge_to(v) != nullptr; }
    bool has_edge_of_type_to(const gobject* v, int code) const;
    bool is_incident_to(const gobject* v) const { return has_edge_of_type_to(v, kCodeIncidence); }
    bool is_tangent_to(const gobject* v) const { return has_edge_of_type_to(v, kCodeTangency); }
    bool has_angle_edge_to(const gobject* v) const;
    gobject* neighbour_of_type(int code) const;
    bool is_image_side() const;
    gobject* common_point_with(const gobject* curve) const;
    bool lies_on_me(const gobject* v) const;
    // The weight of the live incident edges, plus 2 when pinned or held.
    void recount();

private:
    int32_t counter_ = 0;
    std::unique_ptr<sorted_by_ce_type_gob_list> edges_;
    uint16_t state_;
    uint16_t list_state_ = kNewlyAdded;
    uint16_t display_;
    uint16_t placement_ = 0;
    uint32_t saved_flags_ = 0;
    SCName name_;
    gobject* copy_ = nullptr;
    int32_t index_ = -1;
    gobject* match_partner_ = nullptr;
    uint8_t temporary_ = 0;
};

// A geometric object or value node of the graph; the kinds derive from it.
class vertex : public gobject
{
public:
    // Whether a given-coordinates edge on this vertex holds known numbers; the
    // facade updates such objects without running the plan.
    bool has_fixed_coordinates() const;
    // The point joined by incidences both to this object and to `other`, or
    // null.
    gobject* incident_point_with(const gobject* other) const;
    // The line or segment through this point on which `other` lies as well;
    // failing that, the answer of an object this point is derived from (a
    // midpoint answers for its own point); failing that, a curve
    // approximation or regular polygon both points belong to. Null when none.
    gobject* line_through_with(const gobject* other) const;

protected:
    vertex() = default;
    // The line through `point`, a member of this defining object, and
    // `other` (a midpoint object answers for its points); null for every
    // other kind.
    virtual gobject* defined_point_line_through(const gobject* /*point*/, const gobject* /*other*/) const
    {
        return nullptr;
    }
};

// A constraint joining a first endpoint (never null) and an optional second
// one. Endpoints are not counted: the edge lives in their edge lists, which
// count it, and the endpoints outlive their edges' use through the engine.
class edge : public gobject
{
public:
    // Throws std::invalid_argument when first is null.
    edge(gobject* first, gobject* second);

    gobject* first() const { return first_; }
    gobject* second() const { return second_; }
    gobject* other_end(const gobject* v) const { return v == first_ ? second_ : first_; }
    bool joins(const gobject* a, const gobject* b) const
    {
        return (first_ == a && second_ == b) || (first_ == b && second_ == a);
    }
    int32_t hardness() const { return hardness_; }
    void set_hardness(int32_t h) { hardness_ = h; }
    int32_t word() const { return word_; }
    void set_word(int32_t w) { word_ = w; }

    // Enters the edge lists of both endpoints in category order.
    void attach_to_endpoints();

    bool is_edge() const override { return true; }
    bool propagate_removal() override;
    void propagate_group_mark() override;
    void unmark_parts() override;
    void detach() override;
    void mark_dependent() override { set_state(kRemoveCandidate); }
    gobject* copy_for(constraint_engine& target) override;
    void attach(constraint_engine&) override { attach_to_endpoints(); }
    void reattach() override { attach_to_endpoints(); }

    // A new edge of this kind joining a and b with the kept data, owned by
    // the caller; null for kinds that are not copied.
    virtual edge* clone_onto(gobject* /*a*/, gobject* /*b*/) const { return nullptr; }
    virtual SCReal edge_value() const { return SCReal(0); }

protected:
    // The SCReal slot of the base, for kinds that keep a single value.
    SCReal value_;

private:
    gobject* first_;
    gobject* second_;
    int32_t word_ = 0;
    int32_t hardness_ = 0;
};

using edge_ptr = RefCountPtr<edge>;

// Solver category of a possibly null object (-1 for null).
int category_of(const gobject* object);
