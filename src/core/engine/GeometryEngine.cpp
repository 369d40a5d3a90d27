/*
 * Wires the name spaces, name generators and symbolic context together and keeps object names in
 * step with the lookup map. The constructor hands the base planner pointers to members of this
 * class, and the destructor takes them back once the figure is emptied. Names enter the lookup map
 * through SetObjectName; name_image searches the map for a name no other object holds before
 * calling it, and ForgetRemovedNames drops the entries of objects that have left the figure. The
 * pools filled in the constructor serve the parameter name methods by kind.
 */
#include "engine/GeometryEngine.h"

#include <unordered_set>

#include "applet/AppletWriter.h"
#include "engine/RemovedObjectCollector.h"
#include "engine/graph/SymbolicEdgeReplacer.h"
#include "engine/graph/angle_constraint_engine.h"

namespace {

// The engine's version: major, minor, build.
constexpr int kVersion[3] = {2, 2, 5};

// The object-name kind under which a name of the type code is reserved, or
// -1 for codes whose names are not reserved.
int name_kind_of(int typeCode)
{
    // Lines and segments share one kind, so a name reserved for a segment is reserved for lines
    // too.
    switch (typeCode) {
    case gobject::kCodePoint:
        return GeometryNameGenerator::kPoints;
    case gobject::kCodeLine:
    case gobject::kCodeSegment:
        return GeometryNameGenerator::kLines;
    case gobject::kCodeVector:
        return GeometryNameGenerator::kVectors;
    default:
        return -1;
    }
}

} // namespace

// Members are built in the order the header declares them, so both name space arrays exist before
// the generators and the context that take their addresses.
GeometryEngine::GeometryEngine()
    : variableNames_(9), objectNames_(8), resultNames_(L"z", &variableNames_),
      objectNameGenerator_(&objectNames_), context_(&variableNames_)
{
    context_.SetEngine(this);
    context_.SetGraphAccess(&graphAccess_);
    set_symbolic_context(&context_);
    set_name_generator(&objectNameGenerator_);
    set_edge_replacer(std::make_unique<SymbolicEdgeReplacer>());
    formulas_ = std::make_unique<SymConstructionFormulas>(&context_);

    // The result names draw on variableNames_ and are also one of its spaces, so z names count
    // among the variable names along with the engine's scalars and functions.
    variableNames_.Push(std::make_unique<ReferenceCountedNameSpace>(&resultNames_));
    variableNames_.Push(std::make_unique<SymScalarLookupMapNameSpace>(variables_.variable_map()));
    variableNames_.Push(std::make_unique<SymFunctionLookupMapNameSpace>(variables_.function_map()));

    auto pool = [this](const std::wstring& symbols, wchar_t base) {
        return std::make_unique<SymbolsThenSubscriptsNameGenerator>(symbols, base, &variableNames_);
    };
    // The index is the kind callers pass. Slots without a pool stay null, which is how
    // NextParameterName recognises a kind it does not serve.
    scalarPools_[0] = pool(L"abcdefgh", L'a');
    scalarPools_[2] = pool(L"rstuv", L'r');
    scalarPools_[1] = pool(L"\u03b8\u03c6\u03c8\u03c9\u03b1\u03b2\u03b3", L'\u03b8');
    scalarPools_[3] = std::make_unique<SubscriptNameGenerator>(L"m", &variableNames_);
    scalarPools_[9] = pool(L"ts", L't');
    auto sets = [this](const std::wstring& letters) {
        return std::make_unique<SubscriptNameArrayGenerator>(letters, &variableNames_);
    };
    setPools_[4] = sets(L"xy");
    setPools_[6] = sets(L"ABC");
    setPools_[8] = sets(L"abcdef");
    setPools_[7] = sets(L"def");
    setPools_[5] = sets(L"uv");
    setPools_[10] = sets(L"mb");
}

GeometryEngine::~GeometryEngine()
{
    // The objects go first, while the context and the name generator that
    // their removal may reach still exist; the angle planner, which holds
    // some of them, before them.
    anglePlanner_.reset();
    lookup_.Clear();
    clear();
    // The base class outlives the members of this one, so its pointers to them are cleared before
    // they are destroyed.
    set_name_generator(nullptr);
    set_symbolic_context(nullptr);
}

std::wstring GeometryEngine::GetAboutText()
{
    const std::wstring version = std::to_wstring(kVersion[0]) + L"." + std::to_wstring(kVersion[1]) + L"." +
                                 std::to_wstring(kVersion[2]);
    return L"Quorrel Engine v" + version + L"\nExact geometry engine, 2026\nAll rights reserved.";
}

void GeometryEngine::SetVariableChangeHandler(std::unique_ptr<SCVariableChangeHandler> handler)
{
    changeHandler_ = std::move(handler);
}

void GeometryEngine::NotifyVariablesChanged(int code)
{
    if (changeHandler_)
        changeHandler_->OnVariablesChanged(code);
}

bool GeometryEngine::SetObjectName(const gobject_ptr& object, const SCName& name)
{
    if (!object)
        return true;
    // The entry under the old text goes with the old name.
    const std::wstring old = object->name().GetText();
    if (!old.empty())
        lookup_.Erase(old, object.Get());
    object->set_name(name);
    // A circle, for example, gives -1: its name is not reserved but still enters the lookup map
    // below.
    const int kind = name_kind_of(object->type_code());
    if (kind >= 0)
        objectNameGenerator_.ReserveForKind(kind, name);
    const std::wstring text = name.GetText();
    if (!text.empty())
        lookup_.Insert(object); // a live entry under the text stays
    return true;
}

gobject_ptr GeometryEngine::FindObjectByName(const std::wstring& text) const
{
    return lookup_.Find(text);
}

void GeometryEngine::name_image(gobject& image, const gobject& source)
{
    if (source.name().GetText().empty())
        return;
    SCName name = source.name().Primed();
    // With A' held by another object, an image of A becomes A''. A name the image itself already
    // holds ends the search, so it is not primed past its own entry.
    for (gobject_ptr holder = lookup_.Find(name.GetText()); holder && holder.Get() != &image;
         holder = lookup_.Find(name.GetText()))
        name = name.Primed();
    SetObjectName(gobject_ptr(&image), name);
}

void GeometryEngine::ForgetRemovedNames()
{
    // One pass over the list, not one per name.
    const gob_list& list = objects();
    std::unordered_set<const gobject*> listed;
    for (SCListNode* node = list.GetFirstNode(); node != nullptr; node = list.next_node(node))
        listed.insert(gob_list::object_at(node));
    // Both tests are needed: a removed object can still stand in the list, and one taken off the
    // list may still read as live.
    lookup_.EraseIf([&listed](const gobject& o) { return !o.is_live() || listed.count(&o) == 0; });
}

void GeometryEngine::VisitObjects(gobjectVisitor& visitor) const
{
    const gob_list& list = objects();
    // The next node is read only after Visit returns, so a visitor must not take the current entry
    // off the list.
    for (SCListNode* node = list.GetFirstNode(); node != nullptr; node = list.next_node(node))
        visitor.Visit(*gob_list::object_at(node));
}

SCName* GeometryEngine::NextParameterName(SCName* name, unsigned kind, bool restart)
{
    if (name == nullptr || kind >= scalarPools_.size() || !scalarPools_[kind])
        return name;
    NameGenerator& pool = *scalarPools_[kind];
    // Without a restart the pool goes on from where the previous call left it.
    if (restart)
        pool.Reset();
    *name = pool.NextName();
    return name;
}

void GeometryEngine::NextParameterNames(unsigned kind, SCName* names)
{
    if (names == nullptr || kind >= setPools_.size() || !setPools_[kind])
        return;
    SubscriptNameArrayGenerator& pool = *setPools_[kind];
    // The search starts over on each call, whereas NextParameterName does so only on request.
    pool.Reset();
    std::vector<SCName> out;
    pool.NextNames(out);
    // No size is passed, so the caller's array must have room for the whole set: kind 8, with the
    // pattern abcdef, needs six entries.
    for (std::size_t i = 0; i < out.size(); ++i)
        names[i] = out[i];
}
