#include "expr/names/AlgebraSystemUnicodeConverter.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

TEST(AlgebraSystemUnicodeConverter, TablesHoldEveryLetterOnce)
{
    struct TableCase
    {
        AlgebraSystemUnicodeConverter* converter;
        std::size_t names;
        std::size_t characters;
    };
    MapleUnicodeConverter maple;
    MupadUnicodeConverter mupad;
    DeriveUnicodeConverter derive;
    MaximaUnicodeConverter maxima;
    // Derive names "Pi" twice; the later row (π) wins and Π has no word.
    const TableCase cases[] = {{&maple, 48, 50}, {&mupad, 48, 50}, {&derive, 47, 49}, {&maxima, 48, 50}};
    for (const TableCase& c : cases) {
        c.converter->Initialise();
        EXPECT_TRUE(c.converter->IsInitialised());
        EXPECT_EQ(c.converter->GetNameTable().size(), c.names);
        EXPECT_EQ(c.converter->GetCharacterTable().size(), c.characters);
    }
    EXPECT_EQ(derive.FromUnicode(L'\u03A0'), L"\u03A0");
    EXPECT_EQ(derive.ToUnicode(L"Pi"), L"\u03C0");
}

TEST(AlgebraSystemUnicodeConverter, ConvertsBothWays)
{
    MapleUnicodeConverter maple;
    EXPECT_EQ(maple.ToUnicode(L"CHI"), L"\u03A7");
    EXPECT_EQ(maple.ToUnicode(L"pi"), L"\u03A0");
    EXPECT_EQ(maple.ToUnicode(L"Pi"), L"\u03C0");
    EXPECT_EQ(maple.ToUnicode(L"unlisted"), L"unlisted");
    EXPECT_EQ(maple.FromUnicode(L'q'), L"q");
    // Letters only the character table knows.
    EXPECT_EQ(maple.FromUnicode(L'\u03C2'), L"sigma");
    MupadUnicodeConverter mupad;
    EXPECT_EQ(mupad.FromUnicode(L'\u03C2'), L"`&sigmav;`");
    EXPECT_EQ(mupad.FromUnicode(L'\u03B5'), L"`&epsiv;`");
    EXPECT_EQ(mupad.FromUnicode(L'\u03A2'), L"`&Sigma;`");
}

TEST(AlgebraSystemUnicodeConverter, FirstUseFromManyThreadsFillsOnce)
{
    std::vector<std::wstring> results(8);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < results.size(); ++i) {
        threads.emplace_back([&results, i] {
            MaximaUnicodeConverter maxima;
            results[i] = maxima.FromUnicode(L'\u03C9');
        });
    }
    for (std::thread& t : threads)
        t.join();
    for (const std::wstring& r : results)
        EXPECT_EQ(r, L"%omega");
    EXPECT_EQ(MaximaUnicodeConverter().GetNameTable().size(), 48u);
}
