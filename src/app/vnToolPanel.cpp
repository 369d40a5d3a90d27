#include "app/vnToolPanel.h"

wxIMPLEMENT_DYNAMIC_CLASS(vnToolPanel, wxPanel);
