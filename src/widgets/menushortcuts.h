#pragma once

class QWidget;

namespace quelvar {

// Text boxes claim some Ctrl keys for editing before shortcuts see them (under X11 Ctrl+E moves to the end
// of the line); in the window's controls the shortcuts of its menus win instead. Undo, redo and copy
// (Ctrl+Z, Ctrl+Y, Ctrl+Shift+C) are the exception: inside a text box they act on the text box, as
// everywhere else, while the menu items still act on the canvas.
void keepMenuShortcuts(QWidget *window);

// Only the exception, for a window without menus of its own (the menu shortcuts reach it anyway).
void keepTextBoxKeys(QWidget *window);

} // namespace quelvar
