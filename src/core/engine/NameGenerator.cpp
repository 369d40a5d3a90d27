/*
 * Hands out names in fixed sequences and keeps them distinct within a group of name spaces. A
 * generator turns a counter into a candidate, and NextName draws candidates until the group holds
 * none of that text, then adds it with the generator itself as owner, so that just the member
 * space made for that generator records it. Release goes the other way: the name leaves the group
 * first, then some sequences lower their counter. The counter is therefore only a starting point
 * for the search, while the group decides what is taken. GeometryNameGenerator bundles eight such
 * sequences over one shared group.
 */
#include "engine/NameGenerator.h"

#include <limits>

#include "engine/NameSpace.h"

namespace {

// The leading decimal digits of text from `start` as a number (0 when there
// are none); a run too long for 32 bits stops at the largest value.
std::int64_t LeadingNumber(const std::wstring& text, std::size_t start)
{
    constexpr std::int64_t kLimit = std::numeric_limits<std::int32_t>::max();
    std::int64_t n = 0;
    for (std::size_t i = start; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        n = n * 10 + (text[i] - L'0');
        // Checked after each digit, so n is at most 2147483647 before the next multiplication and
        // the 64-bit product cannot overflow.
        if (n > kLimit)
            return kLimit;
    }
    return n;
}

} // namespace

// --- NameGenerator ------------------------------------------------------------

SCName NameGenerator::NextName()
{
    SCName name = NextCandidate();
    if (!m_group)
        return name;
    // The whole group is asked, not just this generator's own space, so a name recorded by another
    // generator is skipped as well. Each pass moves the counter on, and skipped candidates are not
    // recorded.
    while (m_group->Contains(name))
        name = NextCandidate();
    m_group->Add(name, this);
    return name;
}

// The counter stays where it is; when the sequence reaches a reserved name, NextName finds it held
// and passes over it.
void NameGenerator::Reserve(const SCName& name)
{
    if (m_group)
        m_group->Add(name, this);
}

// True only when some member space belongs to this generator and counts uses; a SimpleNameSpace
// inherits the answer false.
bool NameGenerator::AddReference(const SCName& name)
{
    return m_group && m_group->AddReference(name, this);
}

void NameGenerator::Release(const SCName& name)
{
    if (m_group)
        m_group->Release(name, this);
}

SCName NameGenerator::MakeUnique(const SCName& requested)
{
    if (!m_group)
        return requested;
    SCName name = requested;
    // The default CandidateAfter ignores the name given and draws from the counter: if L3 is
    // requested but held while the counter is 1 and L1 is free, the answer is L1, not L4.
    while (m_group->Contains(name))
        name = CandidateAfter(name);
    m_group->Add(name, this);
    return name;
}

// --- SimpleNameGenerator ------------------------------------------------------

SCName SimpleNameGenerator::NextCandidate()
{
    return SCName(m_prefix + std::to_wstring(m_counter++));
}

void SimpleNameGenerator::StepBackFrom(std::int32_t n)
{
    // Only the newest number steps back: with the counter at 5, releasing L4 makes it 4, while
    // releasing L2 changes nothing. The sum is taken in 64 bits because n may be the largest
    // 32-bit value.
    if (static_cast<std::int64_t>(m_counter) == static_cast<std::int64_t>(n) + 1)
        m_counter = n;
}

void SimpleNameGenerator::Release(const SCName& name)
{
    NameGenerator::Release(name);
    const std::wstring text = name.GetText();
    // Something must follow the prefix, so releasing a bare "L" leaves the counter alone.
    if (text.size() > m_prefix.size() && text.compare(0, m_prefix.size(), m_prefix) == 0)
        StepBackFrom(static_cast<std::int32_t>(LeadingNumber(text, m_prefix.size())));
}

// --- SubscriptNameGenerator ---------------------------------------------------

SCName SubscriptNameGenerator::NextCandidate()
{
    return NameAt(m_counter++);
}

void SubscriptNameGenerator::Release(const SCName& name)
{
    NameGenerator::Release(name);
    std::wstring base, subscript;
    if (name.GetName().GetParts(base, subscript))
        StepBackFrom(static_cast<std::int32_t>(LeadingNumber(subscript, 0)));
}

SCName SubscriptNameGenerator::PeekName(std::int32_t* next) const
{
    // Repeats the search of NextName on a copy of the counter. With the counter at 3 and z[3]
    // held, it answers z[4] and sets next to 5.
    std::int32_t i = m_counter;
    SCName name = NameAt(i);
    if (m_group)
        while (m_group->Contains(name))
            name = NameAt(++i);
    if (next != nullptr)
        *next = i + 1;
    return name;
}

void SubscriptNameGenerator::TakePeeked(const SCName& name, std::int32_t next)
{
    m_counter = next;
    if (m_group)
        m_group->Add(name, this);
}

SCName SubscriptNameGenerator::NameAt(std::int32_t i) const
{
    return SCName(m_prefix, std::to_wstring(i));
}

// --- AlphabetNameGenerator ----------------------------------------------------

AlphabetNameGenerator::AlphabetNameGenerator(wchar_t firstLetter, std::int32_t size, NameSpaceArray* group)
    : NameGenerator(group), m_firstLetter(firstLetter), m_size(size < 2 ? 2 : size)
{
}

SCName AlphabetNameGenerator::NextCandidate()
{
    return NameAt(m_counter++);
}

SCName AlphabetNameGenerator::NameAt(std::int32_t i) const
{
    // NameAt(i) = NameAt(q') followed by the letter of i mod size, where q' is
    // i div size, lowered by 1 while it is below the size; written as a loop
    // that builds the letters from the last.
    if (i < 0)
        i = 0;
    std::wstring suffix;
    // With 26 letters from A, index 26 gives AA, 675 gives YZ and 676 gives AAA: 676 leaves A and
    // q = 26, which is not lowered and yields AA in front. The loop ends because the size is at
    // least 2, so i shrinks on each pass; with size 1 it would stay the same forever.
    while (i >= m_size) {
        suffix.insert(suffix.begin(), static_cast<wchar_t>(m_firstLetter + i % m_size));
        const std::int32_t q = i / m_size;
        i = q < m_size ? q - 1 : q;
    }
    suffix.insert(suffix.begin(), static_cast<wchar_t>(m_firstLetter + i));
    return SCName(suffix);
}

void AlphabetNameGenerator::Release(const SCName& name)
{
    NameGenerator::Release(name);
    if (m_counter <= 0 || name != NameAt(m_counter - 1))
        return;
    --m_counter;
    if (!m_group)
        return;
    // The test starts at the name just released and stops on a held name or at 0. With A to D
    // issued and C already released, releasing D takes the counter from 4 to 1, where B is held;
    // NextName then skips B and offers C.
    while (m_counter > 0 && !m_group->Contains(NameAt(m_counter)))
        --m_counter;
}

// --- SymbolsThenSubscriptsNameGenerator ---------------------------------------

SymbolsThenSubscriptsNameGenerator::SymbolsThenSubscriptsNameGenerator(const std::wstring& symbols,
                                                                       wchar_t subscriptBase,
                                                                       NameSpaceArray* group)
    : NameGenerator(group), m_symbols(symbols), m_subscriptBase(subscriptBase),
      m_symbolCount(static_cast<std::int32_t>(symbols.size()))
{
}

// Release is not overridden here, so this counter goes back only through Reset.
SCName SymbolsThenSubscriptsNameGenerator::NextCandidate()
{
    return NameAt(m_counter++);
}

SCName SymbolsThenSubscriptsNameGenerator::NameAt(std::int32_t i) const
{
    if (i >= 0 && i < m_symbolCount)
        return SCName(std::wstring(1, m_symbols[static_cast<std::size_t>(i)]));
    return SCName(std::wstring(1, m_subscriptBase), std::to_wstring(i - m_symbolCount));
}

// --- SubscriptNameArrayGenerator ----------------------------------------------

SubscriptNameArrayGenerator::SubscriptNameArrayGenerator(const std::wstring& letters, NameSpaceArray* group)
    : m_group(group)
{
    // These generators serve only for their NameAt; their own counters stay unused, since m_index
    // is the one subscript shared by all letters.
    for (const wchar_t letter : letters)
        m_letters.push_back(std::make_unique<SubscriptNameGenerator>(std::wstring(1, letter), group));
}

void SubscriptNameArrayGenerator::NamesAt(std::int32_t i, std::vector<SCName>& out) const
{
    out.resize(m_letters.size());
    for (std::size_t k = 0; k < m_letters.size(); ++k)
        out[k] = m_letters[k]->NameAt(i);
}

void SubscriptNameArrayGenerator::NextNames(std::vector<SCName>& out)
{
    // One held name rejects the whole tuple: for "uv" with only u[0] held, the answer is (u[1],
    // v[1]) and v[0] is passed over too.
    for (;;) {
        NamesAt(m_index++, out);
        if (!m_group || m_letters.empty())
            return;
        bool taken = false;
        for (const SCName& name : out)
            if (m_group->Contains(name)) {
                taken = true;
                break;
            }
        if (!taken)
            return;
    }
}

// --- GeometryNameGenerator ----------------------------------------------------

GeometryNameGenerator::GeometryNameGenerator(NameSpaceArray* objectGroup)
{
    m_generators[kDefault] = std::make_unique<SimpleNameGenerator>(L"v", objectGroup);
    m_generators[kVectors] = std::make_unique<AlphabetNameGenerator>(L'r', 6, objectGroup);
    m_generators[kPoints] = std::make_unique<AlphabetNameGenerator>(L'A', 26, objectGroup);
    m_generators[kLines] = std::make_unique<SimpleNameGenerator>(L"L", objectGroup);
    m_generators[kCircles] = std::make_unique<SimpleNameGenerator>(L"C", objectGroup);
    m_generators[kConics] = std::make_unique<SimpleNameGenerator>(L"u", objectGroup);
    m_generators[kX] = std::make_unique<SimpleNameGenerator>(L"x", objectGroup);
    m_generators[kY] = std::make_unique<SimpleNameGenerator>(L"y", objectGroup);
    // Each space takes its generator's address as owner, the same pointer the generator passes to
    // Add and Release. The group needs room for all eight: a space it refuses is destroyed, and
    // that generator's names would then be recorded nowhere.
    if (objectGroup)
        for (const auto& generator : m_generators)
            objectGroup->Push(std::make_unique<SimpleNameSpace>(generator.get()));
}

NameGenerator& GeometryNameGenerator::SubGenerator(int kind) const
{
    return *m_generators[kind >= 0 && kind < kKindCount ? kind : kDefault];
}

SCName GeometryNameGenerator::NextName()
{
    return m_generators[kDefault]->NextName();
}

SCName GeometryNameGenerator::NextCandidate()
{
    return m_generators[kDefault]->NextCandidate();
}

void GeometryNameGenerator::Release(const SCName& name)
{
    for (int kind = kDefault; kind <= kConics; ++kind)
        m_generators[kind]->Release(name);
}

void GeometryNameGenerator::Reset()
{
    for (int kind = kDefault; kind <= kConics; ++kind)
        m_generators[kind]->Reset();
}

SCName GeometryNameGenerator::NextNameForKind(int kind)
{
    return m_generators[kind >= 1 && kind <= kY ? kind : kDefault]->NextName();
}

void GeometryNameGenerator::ReserveForKind(int kind, const SCName& name)
{
    // Kinds 6 and 7 are recorded in the default sequence's space, which Release above does reach,
    // unlike the spaces of the x and y sequences.
    m_generators[kind >= 1 && kind <= kConics ? kind : kDefault]->Reserve(name);
}
