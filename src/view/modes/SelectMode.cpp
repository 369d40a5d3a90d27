#include "view/modes/SelectMode.h"

#include <wx/intl.h>

wxString vnDrawView::SelectMode::GetStatusText() const
{
    return wxGetTranslation("Selecting");
}
