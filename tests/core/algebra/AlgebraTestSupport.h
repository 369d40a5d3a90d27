#pragma once
// Helpers of the algebra tests: variables, and comparison of two expressions
// by their values at a few points (the exact printed form of a simplified
// result is the simplifier's business, its value is not).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "expr/core/RValue.h"
#include "expr/core/SymScalar.h"

namespace algebra_test {

// A new variable; keep the handle and reuse it, since evaluation at a point
// sets the value of this very node.
inline SymScalar Var(const wchar_t* name, double value = 1.0)
{
    return SymScalar(std::wstring(name), SCReal(value));
}

inline SCReal ValueAtPoint(const SymScalar& e, const std::vector<SymScalar>& vars, int point)
{
    std::vector<SCReal> values;
    for (size_t i = 0; i < vars.size(); ++i)
        values.emplace_back(0.37 + 0.61 * static_cast<double>(point) + 0.23 * static_cast<double>(i));
    return e.ValueAt(vars.data(), values.data(), static_cast<int>(vars.size()));
}

inline std::string Text(const SymScalar& e)
{
    const std::wstring w = e.GetText(15);
    return std::string(w.begin(), w.end());
}

// Same value at three points.
inline ::testing::AssertionResult SameFunction(const SymScalar& actual, const SymScalar& expected,
                                               const std::vector<SymScalar>& vars)
{
    for (int point = 0; point < 3; ++point) {
        const SCReal a = ValueAtPoint(actual, vars, point);
        const SCReal b = ValueAtPoint(expected, vars, point);
        const double scale = std::max(1.0, std::abs(b.x));
        if (a.kind != b.kind || std::abs(a.x - b.x) > 1e-9 * scale)
            return ::testing::AssertionFailure()
                   << "at point " << point << ": " << a.x << " vs " << b.x << " for " << Text(actual);
    }
    return ::testing::AssertionSuccess();
}

} // namespace algebra_test
