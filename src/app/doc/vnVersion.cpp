#include "doc/vnVersion.h"

#include "engine/GeometryEngine.h"

namespace {

constexpr vnVersion kProgramVersion{2, 2, 5};

} // namespace

wxString vnVersion::ToString(const wxString& separator) const
{
    return wxString::Format("%d", major) + separator + wxString::Format("%d", minor) + separator +
           wxString::Format("%d", build);
}

wxString vnVersion::FillPlaceholder(const wxString& label) const
{
    wxString filled = label;
    filled.Replace("%s", ToString("."), false);
    return filled;
}

vnVersion vnVersion::Program()
{
    return kProgramVersion;
}

vnVersion vnVersion::Engine()
{
    return {GeometryEngine::kVersionMajor, GeometryEngine::kVersionMinor, GeometryEngine::kVersionBuild};
}
