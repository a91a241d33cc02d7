/*
 * Moves a dialog so its centre lands on the centre of its screen's available area.
 */
#include "widgets/dialoglayout.h"

#include <QScreen>

namespace quelvar {

void centreOnScreen(QDialog &dialog)
{
    const QRect available = dialog.screen()->availableGeometry();
    dialog.move(available.center() - dialog.rect().center());
}

} // namespace quelvar
