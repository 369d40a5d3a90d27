#pragma once
// The view drawn as a reader of an exported picture sees the figure: the
// selection and the pointer's highlight are not shown, selected boxes and
// labels lose their handles and pins, and the current mode draws no overlay.
// Pictures leave the view (files, the clipboard, the printer) only under one.

#include "view/vnDrawView.h"

class vnDrawView::ReaderViewScope
{
public:
    explicit ReaderViewScope(vnDrawView& view) : m_view(view), m_kept(view.m_editingMarksShown)
    {
        m_view.m_editingMarksShown = false;
    }
    ~ReaderViewScope() { m_view.m_editingMarksShown = m_kept; }
    ReaderViewScope(const ReaderViewScope&) = delete;
    ReaderViewScope& operator=(const ReaderViewScope&) = delete;

private:
    vnDrawView& m_view;
    bool m_kept;
};
