#include "doc/output/PlotScaleLimits.h"

#include <algorithm>
#include <cmath>

double ClampPlotScale(double scale)
{
    if (std::isnan(scale))
        return kPlotMinScale;
    return std::clamp(scale, kPlotMinScale, kPlotMaxScale);
}
