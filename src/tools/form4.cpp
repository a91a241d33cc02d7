/*
 * Builds the fixed-size, modeless graph-label dialog. On OK it prints the typed text at the
 * surface's current print position, optionally followed by a blank and the formula text on the
 * same line. It then closes, which deletes the dialog, so each showing starts with an empty box
 * and the box unchecked.
 */
#include "tools/form4.h"

#include "surface/songfont.h"
#include "surface/surface.h"
#include "surface/dialoglayout.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace quelvar {

Form4::Form4(Surface &pic, std::function<QString()> formula, QWidget *parent)
    : QDialog(parent, fixedDialogFlags)
    , m_pic(pic)
    , m_formula(std::move(formula))
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("函数图像标记"));
    // Deleted on close, so whoever opened it must not keep a plain pointer to it.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setFont(songFont(9));
    setFixedSize(twipsSize(3000, 1785));

    placed(new QLabel(QStringLiteral("要显示的标记:"), this), "Label1", twipsRect(120, 240, 1455, 255));
    m_text1 = placed(new QLineEdit(this), "Text1", twipsRect(1440, 120, 1455, 375));
    m_check1
        = placed(new QCheckBox(QStringLiteral("显示当前图像的解析式"), this), "Check1", twipsRect(120, 840, 2295, 255));
    m_command1 = placed(new QPushButton(QStringLiteral("确 定 &Y"), this), "Command1", twipsRect(360, 1320, 855, 375));
    m_command2
        = placed(new QPushButton(QStringLiteral("取 消 &N "), this), "Command2", twipsRect(1680, 1320, 855, 375));

    connect(m_command1, &QPushButton::clicked, this, &Form4::command1Click);
    connect(m_command2, &QPushButton::clicked, this, &Form4::close);

    centreOnScreen(*this);
}

Form4::~Form4() = default;

void Form4::command1Click()
{
    // Text and formula form one print line: the text leaves the position right after itself.
    m_pic.print(m_text1->text(), true);
    // When checked, the second print ends the line and moves the position to the left edge of the
    // next line. When unchecked, the position stays right after the label text.
    if (m_check1->isChecked())
        m_pic.print(QStringLiteral(" ") + (m_formula ? m_formula() : QString()), false);
    close();
}

} // namespace quelvar
