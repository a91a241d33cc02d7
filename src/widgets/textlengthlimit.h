#pragma once
// An explicit length limit for a text box, instead of QLineEdit's silent cut at 32,767 characters.

#include "common/messageservice.h"

class QLineEdit;

namespace quelvar {

// The limit of every box that holds a number; a number that long is already far more than a double holds.
inline constexpr int numberBoxMaxLength = 300;

// Keeps the box's text at most maxLength characters. Typing stops at the limit, as usual and without a
// word; a text pasted, dropped or committed by an input method that would make it longer is refused
// whole (the box keeps its text) and a message says so, instead of the text being cut. The message
// is shown after the event that caused it has been handled, never inside the box's key or mouse
// handling. Texts the program writes with setText are not checked. Call once, after the box is made;
// messages must outlive the box.
void limitTextLength(QLineEdit *box, int maxLength, MessageService &messages);

// The message shown for a refused text.
QString tooLongMessage(int maxLength);

} // namespace quelvar
