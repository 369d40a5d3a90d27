#pragma once
// Small helpers on toolkit menus.

class wxMenu;

// Removes trailing separators and every separator that directly follows
// another; a leading separator stays. Nothing for no menu.
void RemoveRedundantSeparators(wxMenu* menu);
