#include "expr/names/AlgebraSystemUnicodeConverter.h"

#include <iterator>

namespace {

struct LetterRow
{
    char16_t character;
    const wchar_t* words[4]; // Maple, MuPAD, Derive, Maxima
};

// Name-table rows in fill order; a word named twice keeps the later letter
// (Derive's "Pi" ends up on π).
constexpr LetterRow kLetters[] = {
    {u'\u0391', {L"Alpha", L"Alpha", L"Alpha", L"%Alpha"}},
    {u'\u0392', {L"Beta", L"Beta", L"Beta", L"%Beta"}},
    {u'\u0393', {L"Gamma", L"`&Gamma;`", L"Gamma", L"%Gamma"}},
    {u'\u0394', {L"Delta", L"`&Delta;`", L"Delta", L"%Delta"}},
    {u'\u0395', {L"Epsilon", L"Epsilon", L"Epsilon", L"%Epsilon"}},
    {u'\u0396', {L"Zeta", L"Zeta", L"Zeta", L"%Zeta"}},
    {u'\u0397', {L"Eta", L"Eta", L"Eta", L"%Eta"}},
    {u'\u0398', {L"Theta", L"`&Theta;`", L"Theta", L"%Theta"}},
    {u'\u0399', {L"Iota", L"Iota", L"Iota", L"%Iota"}},
    {u'\u039A', {L"Kappa", L"Kappa", L"Kappa", L"%Kappa"}},
    {u'\u039B', {L"Lambda", L"`&Lambda;`", L"Lambda", L"%Lambda"}},
    {u'\u039C', {L"Mu", L"Mu", L"Mu", L"%Mu"}},
    {u'\u039D', {L"Nu", L"Nu", L"Nu", L"%Nu"}},
    {u'\u039E', {L"Xi", L"`&Xi;`", L"Xi", L"%Xi"}},
    {u'\u039F', {L"Omicron", L"Omicron", L"Omicron", L"%Omicron"}},
    {u'\u03A0', {L"pi", L"`&Pi;`", L"Pi", L"%Pi"}},
    {u'\u03A1', {L"Rho", L"Rho", L"Rho", L"%Rho"}},
    {u'\u03A3', {L"Sigma", L"`&Sigma;`", L"Sigma", L"%Sigma"}},
    {u'\u03A4', {L"Tau", L"Tau", L"Tau", L"%Tau"}},
    {u'\u03A5', {L"Upsilon", L"`&Upsilon;`", L"Upsilon", L"%Upsilon"}},
    {u'\u03A6', {L"Phi", L"`&Phi;`", L"Phi", L"%Phi"}},
    {u'\u03A7', {L"CHI", L"Chi", L"Chi", L"%Chi"}},
    {u'\u03A8', {L"Psi", L"`&Psi;`", L"Psi", L"%Psi"}},
    {u'\u03A9', {L"Omega", L"`&Omega;`", L"Omega", L"%Omega"}},
    {u'\u03B1', {L"alpha", L"`&alpha;`", L"alpha", L"%alpha"}},
    {u'\u03B2', {L"beta", L"`&beta;`", L"beta", L"%beta"}},
    {u'\u03B3', {L"gamma", L"`&gamma;`", L"gamma", L"%gamma"}},
    {u'\u03B4', {L"delta", L"`&delta;`", L"delta", L"%delta"}},
    {u'\u03B5', {L"epsilon", L"`&epsiv;`", L"epsilon", L"%epsilon"}},
    {u'\u03B6', {L"zeta", L"`&zeta;`", L"zeta", L"%zeta"}},
    {u'\u03B7', {L"eta", L"`&eta;`", L"eta", L"%eta"}},
    {u'\u03B8', {L"theta", L"`&theta;`", L"theta", L"%theta"}},
    {u'\u03B9', {L"iota", L"`&iota;`", L"iota", L"%iota"}},
    {u'\u03BA', {L"kappa", L"`&kappa;`", L"kappa", L"%kappa"}},
    {u'\u03BB', {L"lambda", L"`&lambda;`", L"lambda", L"%lambda"}},
    {u'\u03BC', {L"mu", L"`&mu;`", L"mu", L"%mu"}},
    {u'\u03BD', {L"nu", L"`&nu;`", L"nu", L"%nu"}},
    {u'\u03BE', {L"xi", L"`&xi;`", L"xi", L"%xi"}},
    {u'\u03BF', {L"omicron", L"`&omicron;`", L"omicron", L"%omicron"}},
    {u'\u03C0', {L"Pi", L"`&pi;`", L"Pi", L"%pi"}},
    {u'\u03C1', {L"rho", L"`&rho;`", L"rho", L"%rho"}},
    {u'\u03C3', {L"sigma", L"`&sigma;`", L"sigma", L"%sigma"}},
    {u'\u03C4', {L"tau", L"`&tau;`", L"tau", L"%tau"}},
    {u'\u03C5', {L"upsilon", L"`&upsilon;`", L"upsilon", L"%upsilon"}},
    {u'\u03C6', {L"phi", L"`&phi;`", L"phi", L"%phi"}},
    {u'\u03C7', {L"chi", L"`&chi;`", L"chi", L"%chi"}},
    {u'\u03C8', {L"psi", L"`&psi;`", L"psi", L"%psi"}},
    {u'\u03C9', {L"omega", L"`&omega;`", L"omega", L"%omega"}},
};

// Letters that only the character table knows (set last): the unused code
// point U+03A2 and final sigma.
constexpr LetterRow kCharacterOnlyLetters[] = {
    {u'\u03A2', {L"Sigma", L"`&Sigma;`", L"Sigma", L"%Sigma"}},
    {u'\u03C2', {L"sigma", L"`&sigmav;`", L"sigma", L"%sigma"}},
};

} // namespace

void AlgebraSystemUnicodeConverter::FillOnce(Tables& tables, int column)
{
    std::call_once(tables.once, [&tables, column] {
        for (const LetterRow& row : kLetters)
            tables.names[row.words[column]] = row.character;
        for (const auto& [word, character] : tables.names)
            tables.characters[character] = word;
        for (const LetterRow& row : kCharacterOnlyLetters)
            tables.characters[row.character] = row.words[column];
        tables.filled.store(true, std::memory_order_release);
    });
}

std::wstring AlgebraSystemUnicodeConverter::FromUnicode(wchar_t character)
{
    if (!IsInitialised())
        Initialise();
    if (character >= 0 && character <= 0xFFFF) {
        const CharacterTable& table = GetCharacterTable();
        const auto found = table.find(static_cast<char16_t>(character));
        if (found != table.end())
            return found->second;
    }
    return std::wstring(1, character);
}

std::wstring AlgebraSystemUnicodeConverter::ToUnicode(const std::wstring& name)
{
    if (!IsInitialised())
        Initialise();
    const NameTable& table = GetNameTable();
    const auto found = table.find(name);
    if (found == table.end())
        return name;
    return std::wstring(1, static_cast<wchar_t>(found->second));
}

// --- The four systems ---------------------------------------------------------

// The tables are function-local statics, so that a conversion made while
// other statics are being constructed still finds them.
#define CORVANE_CONVERTER_TABLES(Class, column)                                                              \
    AlgebraSystemUnicodeConverter::Tables& Class::Shared()                                                   \
    {                                                                                                        \
        static Tables tables;                                                                                \
        return tables;                                                                                       \
    }                                                                                                        \
    void Class::Initialise()                                                                                 \
    {                                                                                                        \
        FillOnce(Shared(), column);                                                                          \
    }                                                                                                        \
    bool Class::IsInitialised() const                                                                        \
    {                                                                                                        \
        return Shared().filled.load(std::memory_order_acquire);                                              \
    }                                                                                                        \
    const AlgebraSystemUnicodeConverter::NameTable& Class::GetNameTable() const                              \
    {                                                                                                        \
        return Shared().names;                                                                               \
    }                                                                                                        \
    const AlgebraSystemUnicodeConverter::CharacterTable& Class::GetCharacterTable() const                    \
    {                                                                                                        \
        return Shared().characters;                                                                          \
    }

CORVANE_CONVERTER_TABLES(MapleUnicodeConverter, 0)
CORVANE_CONVERTER_TABLES(MupadUnicodeConverter, 1)
CORVANE_CONVERTER_TABLES(DeriveUnicodeConverter, 2)
CORVANE_CONVERTER_TABLES(MaximaUnicodeConverter, 3)

#undef CORVANE_CONVERTER_TABLES
