/*
 * Defines the calling thread's shape-change count, constant-initialized to zero before any use.
 */
#include "expr/base/ShapeEpoch.h"

constinit thread_local std::uint64_t ShapeEpoch = 0;
