#pragma once
#include <QFont>

class QPlainTextEdit;

namespace quelvar {

// Whether the box's whole text, laid out as the box lays it out (wrapped or on one line each), is
// visible in it at the font.
bool textFits(const QPlainTextEdit &box, const QFont &font);

// Gives the box the largest font from base down to minimumPointSize (in half points) at which its
// whole text is visible; the smallest when none is. Returns whether the text fits at base.
bool fitFont(QPlainTextEdit &box, const QFont &base, double minimumPointSize);

} // namespace quelvar
