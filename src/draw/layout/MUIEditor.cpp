/*
 * Passes layout, drawing and size queries to the root at level 0 and copes with having none.
 */
#include "draw/layout/MUIEditor.h"

void MUIEditor::Layout()
{
    if (m_root)
        m_root->Layout(0);
}

void MUIEditor::Draw(int x, int y)
{
    if (m_root)
        m_root->Draw(0, x, y);
}

int MUIEditor::GetWidth() const
{
    return m_root ? m_root->GetBox().width : 0;
}

int MUIEditor::GetHeight() const
{
    return m_root ? m_root->GetBox().height : 0;
}
