// The gallery editing commands of the import dialog's top bar.

#include "repository/dialogs/vnLoadFigureFromDBDialog.h"

void vnLoadFigureFromDBDialog::OnEditCommand(int) {}
