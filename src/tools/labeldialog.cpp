/*
 * Builds the fixed-size, modeless graph-label dialog. On OK it prints the typed text at the
 * canvas's current print position, optionally followed by a blank and the formula text on that
 * line, then closes. Both prints sit inside one drawing step, so where the surface keeps a history
 * they are undone as a single action.
 */
#include "tools/labeldialog.h"

#include "surface/surface.h"
#include "widgets/dialoglayout.h"
#include "widgets/songfont.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace quelvar {

LabelDialog::LabelDialog(Surface &canvas, std::function<QString()> formula, QWidget *parent)
    : QDialog(parent, fixedDialogFlags)
    , m_canvas(canvas)
    , m_formula(std::move(formula))
{
    setObjectName(QStringLiteral("Form4"));
    // Captions go through tr(), so an installed translation can replace them.
    setWindowTitle(tr("函数图像标记"));
    // Deletion on close lets a QPointer held by the opener read null afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setFont(songFont(9));
    setFixedSize(twipsSize(3000, 1785));

    placed(new QLabel(tr("要显示的标记:"), this), "Label1", twipsRect(120, 240, 1455, 255));
    m_labelBox = placed(new QLineEdit(this), "Text1", twipsRect(1440, 120, 1455, 375));
    m_withFormulaCheck
        = placed(new QCheckBox(tr("显示当前图像的解析式"), this), "Check1", twipsRect(120, 840, 2295, 255));
    m_okButton = placed(new QPushButton(tr("确 定 &Y"), this), "Command1", twipsRect(360, 1320, 855, 375));
    m_cancelButton = placed(new QPushButton(tr("取 消 &N "), this), "Command2", twipsRect(1680, 1320, 855, 375));

    connect(m_okButton, &QPushButton::clicked, this, &LabelDialog::printLabel);
    connect(m_cancelButton, &QPushButton::clicked, this, &LabelDialog::close);

    centreOnScreen(*this);
}

LabelDialog::~LabelDialog() = default;

void LabelDialog::printLabel()
{
    // The step ends when this object is destroyed as the function returns, after close(). It
    // covers both prints, so a label with its formula is undone as one action.
    const DrawingStep step(m_canvas);
    // Text and formula form one print line: the text leaves the position right after itself.
    m_canvas.print(m_labelBox->text(), true);
    // Checked: the formula's print ends the line, and the next label starts at the left edge
    // below. Unchecked: the position stays right after the text.
    if (m_withFormulaCheck->isChecked())
        m_canvas.print(QStringLiteral(" ") + (m_formula ? m_formula() : QString()), false);
    close();
}

} // namespace quelvar

#include "moc_labeldialog.cpp"
