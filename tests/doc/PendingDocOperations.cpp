// Weak stand-ins for document operations that other branches define
// (tangencies and intersections). They let doc_edit_tests and
// corvane_doc_edit_bench link on their own; tests that need the real
// behaviour are disabled until then. When the operations have landed, delete
// this file, enable those tests and move the edit tests and benchmarks into
// doc_tests and corvane_bench.

#include "doc/vnDoc.h"

#define VN_PENDING __attribute__((weak))

VN_PENDING vnItemRef vnDoc::AddTangency(const vnItemRef&, const vnItemRef&, const s_point&)
{
    return {};
}
VN_PENDING bool vnDoc::CanAddIntersection(const SCGObject&, const SCGObject&)
{
    return true;
}
VN_PENDING vnItemRef vnDoc::AddIntersection(const vnItemRef&, const vnItemRef&)
{
    return {};
}
