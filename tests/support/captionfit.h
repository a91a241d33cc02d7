#pragma once
// Whether the captions of a fixed layout are shown whole: the text's width in its font, measured on
// its own, against the room the style leaves for it in the box.

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace quelvar::test {

// The text as drawn: "&&" shows one ampersand, a single "&" marks the access key and is not drawn.
inline QString shownCaption(const QString &caption)
{
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        shown += caption[i];
    }
    return shown;
}

struct CaptionRoom
{
    QString text; // as drawn, one line
    int needed = 0; // its width in the box's font
    int room = 0; // the width the box gives it
};

// One entry per line of every caption of `window` and the widgets in it; plain-text labels that wrap or
// hold rich text lay themselves out and are left out.
inline std::vector<std::pair<QWidget *, CaptionRoom>> captionRooms(QWidget *window)
{
    std::vector<std::pair<QWidget *, CaptionRoom>> rooms;
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    widgets.prepend(window);
    const auto add = [&rooms](QWidget *w, const QString &caption, int room) {
        for (const QString &line : shownCaption(caption).split(u'\n'))
            if (!line.trimmed().isEmpty())
                rooms.push_back({ w, { line, w->fontMetrics().horizontalAdvance(line), room } });
    };
    for (QWidget *w : widgets) {
        if (auto *check = qobject_cast<QCheckBox *>(w)) {
            QStyleOptionButton option;
            option.initFrom(check);
            option.text = check->text();
            add(w, check->text(), check->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, check).width());
        } else if (auto *radio = qobject_cast<QRadioButton *>(w)) {
            QStyleOptionButton option;
            option.initFrom(radio);
            option.text = radio->text();
            add(w, radio->text(),
                radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio).width());
        } else if (auto *button = qobject_cast<QPushButton *>(w)) {
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            add(w, button->text(),
                button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width());
        } else if (auto *label = qobject_cast<QLabel *>(w)) {
            const bool rich = label->textFormat() == Qt::RichText
                || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
            if (!label->wordWrap() && !rich && label->pixmap().isNull())
                add(w, label->text(),
                    label->contentsRect().width() - 2 * std::max(0, label->margin()) - std::max(0, label->indent()));
        } else if (auto *group = qobject_cast<QGroupBox *>(w)) {
            QStyleOptionGroupBox option;
            option.initFrom(group);
            option.text = group->title();
            option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
            const QRect label
                = group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
            add(w, group->title(), group->width() - std::max(0, label.left()));
        }
    }
    return rooms;
}

// Every caption of `window` fits its box.
inline void expectCaptionsFit(QWidget *window)
{
    ASSERT_NE(window, nullptr);
    SCOPED_TRACE(window->objectName().toStdString());
    for (const auto &[w, room] : captionRooms(window))
        EXPECT_LE(room.needed, room.room) << w->objectName().toStdString() << " \"" << room.text.toStdString()
                                          << "\" needs " << room.needed << " pixels, has " << room.room;
}

} // namespace quelvar::test
