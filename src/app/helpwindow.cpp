/*
 * Builds the fixed-size help dialog from twip coordinates: a wrapping note, two grey frameless
 * text boxes holding the description and the contact text, and a year label. Both texts are marked
 * with QT_TRANSLATE_NOOP and looked up by tr() in the constructor.
 */
#include "app/helpwindow.h"

#include "widgets/dialoglayout.h"
#include "widgets/songfont.h"
#include "widgets/textfit.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>

namespace quelvar {

namespace {

// Every box gets the Song face at 14.25 and a grey base, so only its name, text, place and
// editability vary between boxes.
QPlainTextEdit *textBox(QWidget *parent, const char *name, const QString &text, QRect geometry, bool readOnly)
{
    auto *box = new QPlainTextEdit(text, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(geometry);
    box->setReadOnly(readOnly);
    box->setFrameShape(QFrame::NoFrame);
    box->setFont(songFont(14.25));
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, QColor(212, 208, 200));
    box->setPalette(palette);
    return box;
}

// Marked under the HelpWindow context because tr() in the constructor looks texts up there; under
// another context they would stay untranslated.
const char *description = QT_TRANSLATE_NOOP("quelvar::HelpWindow",
    "本程序是为学校的计算机考试\n"
    "匆匆赶制而成，难免有错误和\n"
    "不足之处，敬请原谅。\n"
    "它无法与专业的几何画板相比，\n"
    "但对中学师生来说十分实用。\n"
    "程序收集了初中和高中所学的\n"
    "各种函数，作图简单方便。\n"
    "它的特点是：改变每一个系数，\n"
    "都能立刻看到图像如何变化，\n"
    "帮助同学们很快掌握函数的\n"
    "性质。\n"
    "详细说明请看「使用说明」(F1)。");

const char *contact = QT_TRANSLATE_NOOP("quelvar::HelpWindow",
    "如有问题或想要源代码，欢迎写信到\n"
    "mirelkin@example.org 与作者联系。\n"
    "本程序可以自由使用和复制。");

} // namespace

HelpWindow::HelpWindow(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form6"));
    setWindowTitle(tr("帮助"));
    setFixedSize(twipsSize(8130, 7155));

    auto *note = new QLabel(tr("注意：本程序无需另外安装任何文件。"), this);
    note->setObjectName(QStringLiteral("Label2"));
    note->setGeometry(twipsRect(480, 360, 6855, 735));
    note->setFont(songFont(14.25));
    note->setWordWrap(true);

    // The fallback Chinese faces have a taller line than the one the boxes were sized for.
    fitFont(*textBox(this, "Text1", tr(description), twipsRect(360, 1320, 4935, 3735), true), songFont(14.25), 9);
    // The contact box is left editable, unlike the description.
    fitFont(*textBox(this, "Text2", tr(contact), twipsRect(480, 5400, 5775, 975), false), songFont(14.25), 9);

    auto *year = new QLabel(QStringLiteral("2004"), this);
    year->setObjectName(QStringLiteral("Label1"));
    year->setGeometry(twipsRect(4920, 6600, 1575, 375));
    year->setFont(songFont(18));
}

} // namespace quelvar

#include "moc_helpwindow.cpp"
