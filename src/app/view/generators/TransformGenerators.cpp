/*
 * Runs the transformation commands by handing the stored items and defining item to the matching
 * document call, and keeps the returned reference in m_made as well as returning it. Reflection
 * and translation need nothing more. Rotation and dilation first create a named parameter through
 * NewValue, and give up before touching the document's items if that fails.
 */
#include "view/generators/TransformGenerators.h"

#include <wx/intl.h>

#include "doc/vnDoc.h"
#include "draw/AngleMode.h"
#include "draw/vnValueRef.h"
#include "engine/GeometryEngine.h"

namespace {

// The parameter pools of new transformation values.
constexpr unsigned kPlainLetterPool = 0;
constexpr unsigned kGreekLetterPool = 1;

// A new variable named from the pool's first free name, holding the number.
vnValueRef NewValue(vnDoc& doc, unsigned pool, double number)
{
    GeometryEngine* engine = doc.GetGeometryEngine();
    // Without an engine no free name can be found, so the caller gets a value without an
    // expression and must test for that.
    if (!engine)
        return {};
    SCName name;
    engine->NextParameterName(&name, pool, true);
    return vnValueRef(SymScalar(name, SCReal(number)), GetAngleMode());
}

} // namespace

vnItemRef vnDrawView::ReflectionGenerator::Generate(vnDoc& doc)
{
    m_made = doc.AddReflection(m_items, m_definingItem);
    return m_made;
}

wxString vnDrawView::ReflectionGenerator::GetName() const
{
    return _("Add Reflection");
}

vnItemRef vnDrawView::RotationGenerator::Generate(vnDoc& doc)
{
    const vnValueRef angle = NewValue(doc, kGreekLetterPool, 0);
    // An empty result tells the caller that nothing was generated.
    if (!angle.HasExpression())
        return {};
    m_made = doc.AddRotation(m_items, m_definingItem, angle);
    return m_made;
}

wxString vnDrawView::RotationGenerator::GetName() const
{
    return _("Add Rotation");
}

vnItemRef vnDrawView::DilationGenerator::Generate(vnDoc& doc)
{
    const vnValueRef factor = NewValue(doc, kPlainLetterPool, 1);
    // The starting factor is 1 because 0 would collapse the image onto a single point.
    if (!factor.HasExpression())
        return {};
    m_made = doc.AddDilation(m_items, m_definingItem, factor);
    return m_made;
}

wxString vnDrawView::DilationGenerator::GetName() const
{
    return _("Add Dilation");
}

vnItemRef vnDrawView::TranslationGenerator::Generate(vnDoc& doc)
{
    m_made = doc.AddTranslation(m_items, m_definingItem);
    return m_made;
}

wxString vnDrawView::TranslationGenerator::GetName() const
{
    return _("Add Translation");
}
