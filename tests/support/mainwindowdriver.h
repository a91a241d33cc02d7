#pragma once
// Finds the main window's controls by name and works them the way a user does.

#include "app/mainwindow.h"
#include "surface/canvaswidget.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace quelvar::test {

template<typename T>
T *child(QObject *root, const char *name)
{
    auto *found = root->findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

inline QScrollBar *bar(QObject *w, const char *name) { return child<QScrollBar>(w, name); }
inline QLineEdit *edit(QObject *w, const char *name) { return child<QLineEdit>(w, name); }
inline QCheckBox *check(QObject *w, const char *name) { return child<QCheckBox>(w, name); }
inline QPushButton *button(QObject *w, const char *name) { return child<QPushButton>(w, name); }
inline QString labelText(QObject *w, const char *name) { return child<QLabel>(w, name)->text(); }

// Picks a family from cb's list as a user does: the pick raises activated even for the same item.
inline void pickFamily(QObject *w, int index)
{
    auto *cb = child<QComboBox>(w, "cb");
    cb->setCurrentIndex(index);
    emit cb->activated(index);
}

// Shown and made the active window, as keyboard tests need.
inline bool activate(QWidget *window)
{
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

inline void setText(QLineEdit *box, const QString &text)
{
    box->setText(text);
}

// The grid lines of the canvas.
inline constexpr QRgb gridGrey = qRgb(230, 230, 230);

inline int countPixels(const QImage &image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            count += (line[x] & 0xffffff) == (colour & 0xffffff);
    }
    return count;
}

} // namespace quelvar::test
