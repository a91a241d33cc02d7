/*
 * Builds the modeless table-of-values window and keeps its table in step with its inputs. Every
 * edit of the three range boxes and every change of the source choice calls refresh(). refresh()
 * reads the range texts, asks the chosen source for its expression or family, and stores the
 * resulting ValueTable in m_table. showTable() then puts that table's message and rows on screen
 * and enables or disables the copy button. m_table is the state everything shares: copyText() and
 * the copy button read whatever the last refresh left there.
 */
#include "valuetable/valuetablewindow.h"

#include "functions/textnumbers.h"
#include "widgets/dialoglayout.h"
#include "widgets/songfont.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace quelvar {

// objectNames: Text1 m_firstBox · Text2 m_lastBox · Text3 m_stepBox · Combo1 m_sourceBox · Command2 m_copyButton
//              Grid1 m_grid · Label4 m_messageLabel
ValueTableWindow::ValueTableWindow(ValueTableSources sources, double rangeLeft, double rangeRight, QWidget *parent)
    : QDialog(parent, fixedDialogFlags)
    , m_sources(std::move(sources))
{
    setObjectName(QStringLiteral("Form8"));
    setWindowTitle(tr("数值表"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setFont(songFont(10.5));
    // 4800 × 7200 twips at 15 to a pixel gives a fixed 320 × 480 pixel window.
    setFixedSize(twipsSize(4800, 7200));

    placed(new QLabel(tr("起始 x"), this), "Label1", twipsRect(120, 180, 900, 255));
    // The start box shows the negation of rangeLeft, so a rangeLeft of 10 starts the table at the
    // text of −10.
    m_firstBox = placed(new QLineEdit(numberTextOf(-rangeLeft), this), "Text1", twipsRect(1020, 120, 1500, 375));
    placed(new QLabel(tr("终止 x"), this), "Label2", twipsRect(120, 660, 900, 255));
    m_lastBox = placed(new QLineEdit(numberTextOf(rangeRight), this), "Text2", twipsRect(1020, 600, 1500, 375));
    placed(new QLabel(tr("步长"), this), "Label3", twipsRect(120, 1140, 900, 255));
    m_stepBox = placed(new QLineEdit(QStringLiteral("1"), this), "Text3", twipsRect(1020, 1080, 1500, 375));

    m_sourceBox = placed(new QComboBox(this), "Combo1", twipsRect(2760, 120, 1920, 375));
    m_sourceBox->addItems({ tr("当前函数"), tr("任意函数") });
    m_copyButton = placed(new QPushButton(tr("复制"), this), "Command2", twipsRect(2760, 1080, 1200, 375));
    // Keeps Enter pressed in a range box from setting off the copy button.
    m_copyButton->setAutoDefault(false);

    m_messageLabel = placed(new QLabel(this), "Label4", twipsRect(120, 1560, 4560, 480));
    m_messageLabel->setWordWrap(true);
    m_messageLabel->setTextFormat(Qt::PlainText); // the evaluator's message quotes the typed text
    m_messageLabel->setStyleSheet(QStringLiteral("color: #c00000"));

    m_grid = placed(new QTableWidget(0, 2, this), "Grid1", twipsRect(120, 2100, 4560, 4980));
    m_grid->setHorizontalHeaderLabels({ QStringLiteral("x"), QStringLiteral("y") });
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->setVisible(false);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);

    for (QLineEdit *box : { m_firstBox, m_lastBox, m_stepBox })
        connect(box, &QLineEdit::textChanged, this, &ValueTableWindow::refresh);
    connect(m_sourceBox, &QComboBox::currentIndexChanged, this, &ValueTableWindow::refresh);
    connect(m_copyButton, &QPushButton::clicked, this, &ValueTableWindow::copyTable);

    // Needed once by hand: the starting texts were set before the connections above, so no
    // textChanged reached refresh for them.
    refresh();
    centreOnScreen(*this);
}

ValueTableWindow::~ValueTableWindow() = default;

QString ValueTableWindow::copyText() const
{
    // With no rows the copy button is also disabled, so a click cannot put this empty text on the
    // clipboard.
    return m_table.rows.empty() ? QString() : valueTableCopyText(m_table);
}

void ValueTableWindow::refresh()
{
    const ValueTableRange range { m_firstBox->text(), m_lastBox->text(), m_stepBox->text() };
    // Index 1 is 任意函数 because Source lists Combo1's items in order. A source left unset gives an
    // empty expression or a default TableFamily whose kind is Unselected.
    if (m_sourceBox->currentIndex() == Expression) {
        m_table = expressionValueTable(range, m_sources.expression ? m_sources.expression() : QString());
    } else {
        const TableFamily family = m_sources.family ? m_sources.family() : TableFamily {};
        m_table = familyValueTable(range, family.kind, family.coefficients);
    }
    showTable();
}

void ValueTableWindow::showTable()
{
    m_messageLabel->setText(m_table.message);
    m_copyButton->setEnabled(!m_table.rows.empty());
    // Filled with updates off: one repaint for up to 10,000 rows rather than one per cell.
    m_grid->setUpdatesEnabled(false);
    // Shrinking drops the surplus rows; in the kept rows, setItem replaces and deletes the item
    // left from the previous table.
    m_grid->setRowCount(static_cast<int>(m_table.rows.size()));
    for (int row = 0; row < m_grid->rowCount(); ++row) {
        const ValueTableRow &values = m_table.rows[static_cast<std::size_t>(row)];
        m_grid->setItem(row, 0, new QTableWidgetItem(values.x));
        m_grid->setItem(row, 1, new QTableWidgetItem(values.y));
    }
    m_grid->setUpdatesEnabled(true);
}

void ValueTableWindow::copyTable()
{
    QGuiApplication::clipboard()->setText(copyText());
}

} // namespace quelvar

#include "moc_valuetablewindow.cpp"
