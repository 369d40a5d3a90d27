// The limited inflate of compressed replies: any bytes, under a small limit
// that the output must never pass.
#include "FuzzTargets.h"

#include "wxext/wxHTTPEx.h"

#include <cstdlib>

int FuzzInflate(const uint8_t* data, size_t size)
{
    constexpr size_t kLimit = 1u << 20;
    std::string inflated;
    const bool ok = InflateLimited(std::string(reinterpret_cast<const char*>(data), size), kLimit, inflated);
    if (inflated.size() > kLimit || (!ok && !inflated.empty()))
        std::abort();
    return 0;
}
