#pragma once
// What keeps the open workbook (its path, and the writing of figures into
// it): the program's document manager, above this layer. A figure read from
// a workbook asks it to write the figure back when the figure is saved.

class wxDocument;

class vnWorkbookKeeper
{
public:
    virtual ~vnWorkbookKeeper() = default;
    // Whether a workbook is open (its path is known).
    virtual bool HasWorkbook() const = 0;
    // Writes the figure back into the open workbook and marks it saved;
    // false when it was not written (the keeper has told the user why).
    virtual bool SaveWorkbookOf(wxDocument& figure) = 0;
};
