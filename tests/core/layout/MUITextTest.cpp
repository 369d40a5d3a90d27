// Linear text and presentation MathML of formula layouts.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "layout/MUIAbs.h"
#include "layout/MUIArray.h"
#include "layout/MUIDivide.h"
#include "layout/MUIIntegration.h"
#include "layout/MUILinearObject.h"
#include "layout/MUIParentheses.h"
#include "layout/MUIPiecewise.h"
#include "layout/MUISqrt.h"
#include "layout/MUIString.h"
#include "layout/MUISubscript.h"
#include "layout/MUISummation.h"
#include "layout/MUISuperscript.h"

namespace {

MUIObjectRef TextRun(const wchar_t* text)
{
    return MUIString::CreateFromText(text);
}

// Builds an array with one row per text and a single column.
MUIObjectRef Column(std::initializer_list<const wchar_t*> cells)
{
    auto* table = new MUIArray(static_cast<int>(cells.size()), 1);
    // The reference takes hold of the array before the cells are filled. The raw pointer stays
    // beside it because SetCell is called on the MUIArray type, and it is valid as long as held
    // is.
    MUIObjectRef held(table);
    int row = 0;
    for (const wchar_t* cell : cells)
        table->SetCell(row++, 0, TextRun(cell));
    return held;
}

// Takes the cells in reading order, so a and b form the first row and c and d the second.
MUIObjectRef Table(const wchar_t* a, const wchar_t* b, const wchar_t* c, const wchar_t* d)
{
    auto* table = new MUIArray(2, 2);
    MUIObjectRef held(table);
    table->SetCell(0, 0, TextRun(a));
    table->SetCell(0, 1, TextRun(b));
    table->SetCell(1, 0, TextRun(c));
    table->SetCell(1, 1, TextRun(d));
    return held;
}

// One layout with both of its expected texts. The layout is given as a function, so that it is
// built while the test runs and not while the static table is being initialised.
struct TextCase
{
    // Printed when a comparison fails, since the loop over the table would not otherwise show
    // which case it was.
    const char* name;
    std::function<MUIObjectRef()> build;
    const wchar_t* linear;
    const wchar_t* mathml;
};

// The markup is compared character by character, including the blank after some opening tags such
// as msup. A digit at the start of a token begins a number, but after a letter it stays in the
// name, so 2x splits into 2 and x while x2 is one mi. For sums and integrals the constructor takes
// the upper bound, the lower bound and then the body: n, k, x gives sum(x,n,k), with the body
// first. The markup puts k before n, because munderover lists the under part first.
const TextCase kCases[] = {
    {"empty run", [] { return TextRun(L""); }, L"", L"<mrow><mi></mi></mrow>"},
    {"number name operator", [] { return TextRun(L"2x+1"); }, L"2x+1",
     L"<mrow><mn>2</mn><mi>x</mi><mo>+</mo><mn>1</mn></mrow>"},
    {"digits inside a name", [] { return TextRun(L"x2"); }, L"x2", L"<mrow><mi>x2</mi></mrow>"},
    {"decimal numbers", [] { return TextRun(L"3.25*3.2.1"); }, L"3.25*3.2.1",
     L"<mrow><mn>3.25</mn><mo>*</mo><mn>3.2.1</mn></mrow>"},
    {"escaped operators", [] { return TextRun(L"a<b&c>d"); }, L"a<b&c>d",
     L"<mrow><mi>a</mi><mo>&lt;</mo><mi>b</mi><mo>&amp;</mo><mi>c</mi><mo>&gt;</mo><mi>d</mi></mrow>"},
    {"middle dot and bar", [] { return TextRun(L"a\u00B7|b, c|"); }, L"a\u00B7|b, c|",
     L"<mrow><mi>a</mi><mo>\u00B7</mo><mo>|</mo><mi>b, c</mi><mo>|</mo></mrow>"},
    {"fraction", [] { return MUIObjectRef(new MUIDivide(TextRun(L"a"), TextRun(L"b"))); }, L"(a)/(b)",
     L"<mfrac><mrow><mi>a</mi></mrow><mrow><mi>b</mi></mrow></mfrac>"},
    {"superscript", [] { return MUIObjectRef(new MUISuperscript(TextRun(L"x"), TextRun(L"2"))); }, L"x^(2)",
     L"<msup> <mrow><mi>x</mi></mrow><mrow><mn>2</mn></mrow></msup>"},
    {"subscript", [] { return MUIObjectRef(new MUISubscript(TextRun(L"x"), TextRun(L"i"))); }, L"x[i]",
     L"<msub> <mrow><mi>x</mi></mrow><mrow><mi>i</mi></mrow></msub>"},
    {"square root", [] { return MUIObjectRef(new MUISqrt(TextRun(L"a"))); }, L"sqrt(a)",
     L"<msqrt><mrow><mi>a</mi></mrow></msqrt>"},
    {"parentheses", [] { return MUIObjectRef(new MUIParentheses(TextRun(L"a"))); }, L"(a)",
     L"<mfenced><mrow><mi>a</mi></mrow></mfenced>"},
    {"absolute value", [] { return MUIObjectRef(new MUIAbs(TextRun(L"a"))); }, L"abs(a)",
     L"<mfenced open = '|' close = '|'><mrow><mi>a</mi></mrow></mfenced>"},
    {"piecewise", [] { return MUIObjectRef(new MUIPiecewise(Table(L"1", L"x<0", L"2", L"x>0"))); },
     L"piecewise({1,x<0},{2,x>0})",
     L"<mfenced open = '{' close = ''><mtable><mtr><mtd><mrow><mn>1</mn></mrow></mtd>"
     L"<mtd><mrow><mi>x</mi><mo>&lt;</mo><mn>0</mn></mrow></mtd></mtr>"
     L"<mtr><mtd><mrow><mn>2</mn></mrow></mtd><mtd><mrow><mi>x</mi><mo>&gt;</mo><mn>0</mn></mrow></mtd></mtr>"
     L"</mtable></mfenced>"},
    {"sum", [] { return MUIObjectRef(new MUISummation(TextRun(L"n"), TextRun(L"k"), TextRun(L"x"))); },
     L"sum(x,n,k)",
     L"<mrow><munderover><mo>&#x03a3;</mo><mrow><mi>k</mi></mrow><mrow><mi>n</mi></mrow></munderover>"
     L"<mrow><mi>x</mi></mrow></mrow>"},
    {"integral", [] { return MUIObjectRef(new MUIIntegration(TextRun(L"b"), TextRun(L"a"), TextRun(L"f"))); },
     L"int(f,b,a)",
     L"<mrow><munderover><mo>&#x222B;</mo><mrow><mi>a</mi></mrow><mrow><mi>b</mi></mrow></munderover>"
     L"<mrow><mi>f</mi></mrow></mrow>"},
    {"row", [] { return MUIObjectRef(new MUILinearObject(TextRun(L"a"), TextRun(L"+1"))); }, L"a+1",
     L"<mrow> <mrow><mi>a</mi></mrow><mrow><mo>+</mo><mn>1</mn></mrow></mrow>"},
    {"column",
     [] {
         // Cells of a single column are joined by commas without braces, while rows of a wider
         // array are braced.
         return Column({L"a", L"b"});
     },
     L"a,b",
     L"<mtable><mtr><mtd><mrow><mi>a</mi></mrow></mtd></mtr><mtr><mtd><mrow><mi>b</mi></mrow></mtd></mtr>"
     L"</mtable>"},
};

} // namespace

TEST(MUIText, EachClassWritesItsLinearTextAndMarkup)
{
    for (const TextCase& c : kCases) {
        // The reference keeps the layout alive for both calls below; build makes a new one on each
        // call.
        const MUIObjectRef obj = c.build();
        EXPECT_EQ(obj->GetLinearText(), c.linear) << c.name;
        EXPECT_EQ(obj->GetMathML(), c.mathml) << c.name;
    }
}

TEST(MUIText, ColumnSkipsEmptyCellsAndStopsAtABarInSecondPlace)
{
    struct Case
    {
        MUIObjectRef column;
        const wchar_t* linear;
    };
    // The comma belongs to a non-empty cell after the first, so an empty cell followed by b gives
    // a leading comma, while two empty cells give nothing. A cell with a bar as its second
    // character ends the text before its own comma: with x|y in the middle, a is all that remains
    // and c is dropped. In |y the bar is the first character, so the column is written in full.
    const Case cases[] = {
        {Column({L"", L"b"}), L",b"},
        {Column({L"a", L"x|y", L"c"}), L"a"},
        {Column({L"a", L"|y", L"c"}), L"a,|y,c"},
        {Column({L"", L""}), L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.column->GetLinearText(), c.linear);
}

TEST(MUIText, TableRowsAreBracedAndEmptyCellsLeftOut)
{
    // Each row gets its own braces, and the rows are joined by commas.
    EXPECT_EQ(Table(L"a", L"b", L"c", L"d")->GetLinearText(), L"{a,b},{c,d}");
    // The comma again goes with the non-empty cell that follows it. A row of a and an empty cell
    // is {a}, while an empty cell before d still leaves the comma, as {,d}.
    EXPECT_EQ(Table(L"a", L"", L"", L"d")->GetLinearText(), L"{a},{,d}");
}
