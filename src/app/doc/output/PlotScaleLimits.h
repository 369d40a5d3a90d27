#pragma once
// The limits of a plot's scales, shared by the plot data a document keeps and
// the plot windows that show it.

// Scales are kept within these pixels per model unit wherever they are set,
// so that every pixel position stays a finite number well inside int.
constexpr double kPlotMinScale = 1e-6;
constexpr double kPlotMaxScale = 1e9;
double ClampPlotScale(double scale);
