#pragma once
// Length units shared by the page, the screen and the export writers.

inline constexpr double kMillimetresPerInch = 25.4;
