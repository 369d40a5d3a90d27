// Importing the figure of the import dialog's detail page.

#include "repository/dialogs/vnLoadFigureFromDBDialog.h"

bool vnLoadFigureFromDBDialog::ImportCurrentFigure()
{
    return false;
}
