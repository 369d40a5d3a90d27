// The program's entry point: the toolkit's, with vnApp as the application.

#include "shell/vnApp.h"

wxIMPLEMENT_APP(vnApp);
