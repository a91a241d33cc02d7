/*
 * Builds a fixed-size, modeless dialog with four boxes, starting at "0", for two points in canvas
 * units, and a caption that echoes them. OK draws one segment on the surface inside a drawing
 * step, using the width and colour fetched at that moment. It then closes, which deletes the
 * dialog, so each showing starts again from zeros. Box positions and sizes are given in twips.
 */
#include "tools/twopointdialog.h"

#include "expression/boxnumbers.h"
#include "surface/surface.h"
#include "widgets/dialoglayout.h"
#include "widgets/songfont.h"
#include "widgets/textlengthlimit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace quelvar {

QString pointsLabel(const QString &x1, const QString &y1, const QString &x2, const QString &y2)
{
    // Example: "1", "2", "3", "4" gives "(1,2)-(3,4)"; the texts are neither parsed nor trimmed,
    // so whatever was typed appears as it is.
    return u'(' + x1 + u',' + y1 + QStringLiteral(")-(") + x2 + u',' + y2 + u')';
}

TwoPointDialog::TwoPointDialog(
    Surface &canvas, std::function<int()> width, std::function<Rgb()> colour, MessageService &messages, QWidget *parent)
    : QDialog(parent, fixedDialogFlags)
    , m_canvas(canvas)
    , m_width(std::move(width))
    , m_colour(std::move(colour))
{
    setObjectName(QStringLiteral("Form3"));
    // Captions go through tr(), so an installed translation can replace them.
    setWindowTitle(tr("定点画线"));
    // Closing by either button destroys the dialog; the caller must not reuse a plain pointer to
    // it afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setFont(songFont(9));
    setFixedSize(twipsSize(2910, 1890));

    placed(new QLabel(tr("第一个点:"), this), "Label1", twipsRect(120, 210, 975, 375));
    m_pointBoxes[0] = placed(new QLineEdit(QStringLiteral("0"), this), "Text1", twipsRect(1200, 120, 735, 375));
    m_pointBoxes[1] = placed(new QLineEdit(QStringLiteral("0"), this), "Text2", twipsRect(2040, 120, 735, 375));
    placed(new QLabel(tr("第二个点:"), this), "Label2", twipsRect(120, 720, 975, 375));
    m_pointBoxes[2] = placed(new QLineEdit(QStringLiteral("0"), this), "Text3", twipsRect(1200, 600, 735, 375));
    m_pointBoxes[3] = placed(new QLineEdit(QStringLiteral("0"), this), "Text4", twipsRect(2040, 600, 735, 375));
    for (QLineEdit *text : m_pointBoxes) {
        text->setFont(songFont(12));
        // messages reports a text that would exceed numberBoxMaxLength in any of the four boxes.
        limitTextLength(text, numberBoxMaxLength, messages);
    }
    m_pointsLabel = placed(new QLabel(this), "Label3", twipsRect(120, 1080, 2775, 255));
    m_pointsLabel->setAlignment(Qt::AlignCenter);
    // The texts go in as typed: "<b>" must not turn the caption into rich text. (Without a buddy a
    // QLabel shows "&" as it is.)
    m_pointsLabel->setTextFormat(Qt::PlainText);
    m_okButton = placed(new QPushButton(tr("确 定 &Y"), this), "Command1", twipsRect(120, 1440, 975, 375));
    m_cancelButton = placed(new QPushButton(tr("取 消 &N"), this), "Command2", twipsRect(1800, 1440, 975, 375));

    // The boxes received "0" before the connections below existed, so no textChanged reached this
    // slot. The caption is set here, giving "(0,0)-(0,0)".
    updatePointsLabel();

    // Each edit in any box rebuilds the caption from all four texts, not just the changed one.
    for (QLineEdit *text : m_pointBoxes)
        connect(text, &QLineEdit::textChanged, this, &TwoPointDialog::updatePointsLabel);
    connect(m_okButton, &QPushButton::clicked, this, &TwoPointDialog::drawLine);
    connect(m_cancelButton, &QPushButton::clicked, this, &TwoPointDialog::close);

    centreOnScreen(*this);
}

TwoPointDialog::~TwoPointDialog() = default;

void TwoPointDialog::updatePointsLabel()
{
    m_pointsLabel->setText(pointsLabel(
        m_pointBoxes[0]->text(), m_pointBoxes[1]->text(), m_pointBoxes[2]->text(), m_pointBoxes[3]->text()));
}

void TwoPointDialog::drawLine()
{
    // The width change and the segment form one step, so an undo where the surface keeps a history
    // removes the segment as a single action.
    const DrawingStep step(m_canvas);
    // Fetched at OK time, so the main window's current line width applies even if it changed while
    // the dialog was open.
    m_canvas.setDrawWidth(m_width());
    // Index i follows m_pointBoxes: 0 and 1 are the first point's x and y, 2 and 3 the second
    // point's.
    const auto value = [this](int i) { return expr::boxNumber(m_pointBoxes[i]->text().toStdString()); };
    // The surface narrows to single precision and leaves out a segment beyond that range.
    m_canvas.line(value(0), value(1), value(2), value(3), m_colour());
    // Closing only after drawing keeps the boxes alive while their values are read.
    close();
}

} // namespace quelvar

#include "moc_twopointdialog.cpp"
