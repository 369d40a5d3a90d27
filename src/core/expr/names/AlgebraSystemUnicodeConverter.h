#pragma once
// Spells one Greek letter in the words of an algebra system (α is Maple
// "alpha", MuPAD "`&alpha;`", Maxima "%alpha") and turns such words back into
// letters (the algebra-system link reads Maple's words this way).
//
// A converter object carries no state: each system's two tables are
// process-wide, filled once on first use and kept until exit. The fill is
// guarded, so output on the user-interface thread and on a background
// evaluation may reach a converter first at the same time. Make a converter
// on the stack wherever a conversion is wanted.

#include <atomic>
#include <map>
#include <mutex>
#include <string>

#include "expr/names/AbstractName.h"

class AlgebraSystemUnicodeConverter
{
public:
    using NameTable = std::map<std::wstring, char16_t, CodeUnitLess>;
    using CharacterTable = std::map<char16_t, std::wstring>;

    virtual ~AlgebraSystemUnicodeConverter() = default;

    // Fills the system's tables unless they are filled already.
    virtual void Initialise() = 0;
    virtual bool IsInitialised() const = 0;
    // System word -> character. Read only after Initialise.
    virtual const NameTable& GetNameTable() const = 0;
    // Character -> system word. Read only after Initialise.
    virtual const CharacterTable& GetCharacterTable() const = 0;

    // The character's system word, or the character itself when it has none.
    std::wstring FromUnicode(wchar_t character);
    // The word's character, or the word itself when it names none.
    std::wstring ToUnicode(const std::wstring& name);

protected:
    // One system's tables with their fill guard.
    struct Tables
    {
        std::once_flag once;
        std::atomic<bool> filled{false};
        NameTable names;
        CharacterTable characters;
    };

    // Column of the shared letter table: 0 Maple, 1 MuPAD, 2 Derive, 3 Maxima.
    static void FillOnce(Tables& tables, int column);
};

class MapleUnicodeConverter : public AlgebraSystemUnicodeConverter
{
public:
    void Initialise() override;
    bool IsInitialised() const override;
    const NameTable& GetNameTable() const override;
    const CharacterTable& GetCharacterTable() const override;

private:
    static Tables& Shared(); // made on first use
};

class MupadUnicodeConverter : public AlgebraSystemUnicodeConverter
{
public:
    void Initialise() override;
    bool IsInitialised() const override;
    const NameTable& GetNameTable() const override;
    const CharacterTable& GetCharacterTable() const override;

private:
    static Tables& Shared(); // made on first use
};

class DeriveUnicodeConverter : public AlgebraSystemUnicodeConverter
{
public:
    void Initialise() override;
    bool IsInitialised() const override;
    const NameTable& GetNameTable() const override;
    const CharacterTable& GetCharacterTable() const override;

private:
    static Tables& Shared(); // made on first use
};

class MaximaUnicodeConverter : public AlgebraSystemUnicodeConverter
{
public:
    void Initialise() override;
    bool IsInitialised() const override;
    const NameTable& GetNameTable() const override;
    const CharacterTable& GetCharacterTable() const override;

private:
    static Tables& Shared(); // made on first use
};
