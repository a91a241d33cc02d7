#pragma once

class QWidget;

namespace quelvar {

// Text boxes claim some Ctrl keys for editing before shortcuts see them (under X11 Ctrl+E moves to the end
// of the line); in the window's controls the shortcuts of its menus win instead.
void keepMenuShortcuts(QWidget *window);

} // namespace quelvar
