/*
 * Supplies the handler's run-time class information, with wxXmlResourceHandler as base.
 */
#include "wxext/wxBitmapButtonExXmlHandler.h"

wxIMPLEMENT_DYNAMIC_CLASS(wxBitmapButtonExXmlHandler, wxXmlResourceHandler);
