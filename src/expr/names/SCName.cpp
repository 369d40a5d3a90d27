/*
 * Turns a three-way text comparison into codes: "a" against "b" gives 2.
 */
#include "expr/names/SCName.h"

int SCName::Compare(const SCName& other) const
{
    const int c = m_text.compare(other.m_text);
    if (c < 0)
        return 2;
    if (c > 0)
        return 1;
    return 0;
}
