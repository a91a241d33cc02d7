/*
 * A modeless dialog that shows the current function's properties as read-only rich text and can
 * mark its key points on the canvas. Both refresh and the mark button fetch the function afresh
 * from the callback. So the marks reflect the function at the moment of the click, not at the last
 * refresh.
 */
#include "properties/propertieswindow.h"

#include "common/qttexttranslator.h"

#include "properties/keymarksdrawing.h"
#include "surface/surface.h"
#include "widgets/dialoglayout.h"
#include "widgets/songfont.h"

#include <QPushButton>
#include <QTextEdit>

namespace quelvar {

PropertiesWindow::PropertiesWindow(Surface &canvas, std::function<CurrentFunction()> current, QWidget *parent)
    : QDialog(parent, fixedDialogFlags)
    , m_canvas(canvas)
    , m_current(std::move(current))
{
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(tr("函数性质"));
    // With this attribute Qt deletes the dialog once it is closed, so no pointer to it may be used
    // after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setFont(songFont(10.5));
    setFixedSize(twipsSize(6000, 6360));

    m_propertiesText = placed(new QTextEdit(this), "Text1", twipsRect(120, 120, 5760, 5520));
    m_propertiesText->setReadOnly(true);
    m_markButton = placed(new QPushButton(tr("标在图上"), this), "Command1", twipsRect(4440, 5820, 1440, 375));
    connect(m_markButton, &QPushButton::clicked, this, &PropertiesWindow::markKeyPoints);

    // The text is filled in before the window first shows.
    refresh();
    centreOnScreen(*this);
}

PropertiesWindow::~PropertiesWindow() = default;

void PropertiesWindow::refresh()
{
    // An empty callback yields a default CurrentFunction, whose kind is Unselected.
    const CurrentFunction function = m_current ? m_current() : CurrentFunction {};
    const FunctionProperties properties = describeFunction(function.kind, function.coefficients, qtTextTranslator());
    m_propertiesText->setHtml(QString::fromStdString(propertiesHtml(properties)));
    // The button is enabled only when there is at least one point or line to mark.
    m_markButton->setEnabled(!properties.points.empty() || !properties.lines.empty());
}

void PropertiesWindow::markKeyPoints()
{
    const CurrentFunction function = m_current ? m_current() : CurrentFunction {};
    const DrawingStep step(m_canvas);
    if (m_marked)
        m_marked(function);
    quelvar::markKeyPoints(m_canvas, function);
}

} // namespace quelvar

#include "moc_propertieswindow.cpp"
