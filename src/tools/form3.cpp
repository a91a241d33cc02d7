/*
 * Builds a fixed-size, modeless two-point dialog whose four boxes start at "0", with a caption
 * that echoes the typed texts. OK parses the boxes and draws one segment on the surface using the
 * main window's width and colour at that moment. It then closes, which deletes the dialog.
 */
#include "tools/form3.h"

#include "expression/boxnumbers.h"
#include "surface/dialoglayout.h"
#include "surface/songfont.h"
#include "surface/surface.h"
#include "widgets/textlengthlimit.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace quelvar {

QString pointsLabel(const QString &x1, const QString &y1, const QString &x2, const QString &y2)
{
    // Example: "1", "2", "3", "4" gives "(1,2)-(3,4)"; the texts are neither parsed nor trimmed.
    return u'(' + x1 + u',' + y1 + QStringLiteral(")-(") + x2 + u',' + y2 + u')';
}

Form3::Form3(
    Surface &pic, std::function<int()> width, std::function<Rgb()> colour, MessageService &messages, QWidget *parent)
    : QDialog(parent, fixedDialogFlags)
    , m_pic(pic)
    , m_width(std::move(width))
    , m_colour(std::move(colour))
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("定点画线"));
    // Closing through OK or Cancel destroys the dialog, so no typed values survive into the next
    // showing.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setFont(songFont(9));
    setFixedSize(twipsSize(2910, 1890));

    placed(new QLabel(QStringLiteral("第一个点:"), this), "Label1", twipsRect(120, 210, 975, 375));
    m_texts[0] = placed(new QLineEdit(QStringLiteral("0"), this), "Text1", twipsRect(1200, 120, 735, 375));
    m_texts[1] = placed(new QLineEdit(QStringLiteral("0"), this), "Text2", twipsRect(2040, 120, 735, 375));
    placed(new QLabel(QStringLiteral("第二个点:"), this), "Label2", twipsRect(120, 720, 975, 375));
    m_texts[2] = placed(new QLineEdit(QStringLiteral("0"), this), "Text3", twipsRect(1200, 600, 735, 375));
    m_texts[3] = placed(new QLineEdit(QStringLiteral("0"), this), "Text4", twipsRect(2040, 600, 735, 375));
    // messages reports a text that would exceed numberBoxMaxLength in any of the four boxes.
    for (QLineEdit *text : m_texts) {
        text->setFont(songFont(12));
        limitTextLength(text, numberBoxMaxLength, messages);
    }
    m_label3 = placed(new QLabel(this), "Label3", twipsRect(120, 1080, 2775, 255));
    m_label3->setAlignment(Qt::AlignCenter);
    // The texts go in as typed: "<b>" must not turn the caption into rich text. (Without a buddy a
    // QLabel shows "&" as it is.)
    m_label3->setTextFormat(Qt::PlainText);
    m_command1 = placed(new QPushButton(QStringLiteral("确 定 &Y"), this), "Command1", twipsRect(120, 1440, 975, 375));
    m_command2 = placed(new QPushButton(QStringLiteral("取 消 &N"), this), "Command2", twipsRect(1800, 1440, 975, 375));

    // The boxes got their "0" before any connection existed, so the caption is filled here, giving
    // "(0,0)-(0,0)".
    UpdatePointsLabel();

    // Each edit in any box rebuilds the whole caption from all four texts.
    for (QLineEdit *text : m_texts)
        connect(text, &QLineEdit::textChanged, this, &Form3::UpdatePointsLabel);
    connect(m_command1, &QPushButton::clicked, this, &Form3::command1Click);
    connect(m_command2, &QPushButton::clicked, this, &Form3::close);

    centreOnScreen(*this);
}

Form3::~Form3() = default;

void Form3::UpdatePointsLabel()
{
    m_label3->setText(pointsLabel(m_texts[0]->text(), m_texts[1]->text(), m_texts[2]->text(), m_texts[3]->text()));
}

void Form3::command1Click()
{
    // The width is fetched at OK time, so the main window's current setting applies to this
    // segment.
    m_pic.setDrawWidth(m_width());
    // Index i follows m_texts: 0 and 1 are the first point's x and y, 2 and 3 the second point's.
    const auto value = [this](int i) { return expr::boxNumber(m_texts[i]->text().toStdString()); };
    // The surface narrows to single precision and leaves out a segment beyond that range.
    m_pic.line(value(0), value(1), value(2), value(3), m_colour());
    // Closing only after drawing keeps the boxes alive while their values are read.
    close();
}

} // namespace quelvar
