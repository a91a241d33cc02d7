#pragma once
// Small helpers shared by the canvas tools' dialogs.

#include <QDialog>
#include <QLatin1String>
#include <QRect>

namespace quelvar {

// A fixed-layout dialog window: title bar with minimize and close, no maximize.
constexpr Qt::WindowFlags fixedDialogFlags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
    | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;

template <typename W> W *placed(W *widget, const char *name, const QRect &geometry)
{
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(geometry);
    return widget;
}

// Centres the dialog on the screen it is on.
void centreOnScreen(QDialog &dialog);

} // namespace quelvar
