/*
 * Runs the modeless curve list dialog over a SceneHistory. refresh() asks curveRows for the
 * scene's current rows, offering rows seen before so their texts can be reused. fill() then writes
 * only the fields that changed into the QListWidget and restores the selection that keptSelection
 * carried over. While rows are written, m_filling and a signal blocker keep the list's own signals
 * from acting; afterwards followSelection enables each button by the number of selected rows.
 * Check boxes, the colour button and delete change the scene and refresh at once; make-current and
 * the two intersection buttons only emit signals.
 */
#include "curvelist/curvelistwindow.h"

#include "scene/scenehistory.h"
#include "widgets/dialoglayout.h"
#include "widgets/songfont.h"

#include <QColorDialog>
#include <QItemSelection>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <unordered_set>

namespace quelvar {

namespace {

    QColor qColour(Rgb colour)
    {
        return QColor(redOf(colour), greenOf(colour), blueOf(colour));
    }

    // A 14-pixel square of the colour; drawRect(0, 0, 13, 13) with the default one-pixel pen lays
    // the grey border on its outermost pixels.
    QIcon colourMark(Rgb colour)
    {
        QPixmap mark(14, 14);
        mark.fill(qColour(colour));
        QPainter painter(&mark);
        painter.setPen(Qt::darkGray);
        painter.drawRect(0, 0, 13, 13);
        return QIcon(mark);
    }

    // QColorDialog reports a cancel as an invalid colour, which becomes nullopt here.
    std::optional<Rgb> standardColourDialog(Rgb initial, QWidget *parent)
    {
        const QColor chosen = QColorDialog::getColor(qColour(initial), parent, CurveListWindow::tr("颜色"));
        if (!chosen.isValid())
            return std::nullopt;
        return RGB(chosen.red(), chosen.green(), chosen.blue());
    }

} // namespace

// objectNames: List1 m_list · Command1 m_makeCurrentButton · Command2 m_colourButton · Command3 m_deleteButton
//              Command4 m_intersectionsButton · Command5 m_markButton · Text1 m_intersectionsText
CurveListWindow::CurveListWindow(SceneHistory &scene, QWidget *parent)
    : QDialog(parent, fixedDialogFlags)
    , m_scene(scene)
    , m_chooseColour(standardColourDialog)
{
    setObjectName(QStringLiteral("Form10"));
    setWindowTitle(tr("图像列表"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setFont(songFont(10.5));
    setFixedSize(twipsSize(6000, 7440));

    m_list = placed(new QListWidget(this), "List1", twipsRect(120, 120, 5760, 4200));
    // Extended selection lets colour and delete act on several rows and the intersection buttons
    // on two.
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setUniformItemSizes(true);

    // Buttons start disabled until followSelection enables them. Turning autoDefault off keeps
    // Enter from pressing whichever button has focus.
    const auto button = [this](const QString &caption, const char *name, int left, int top) {
        auto *made = placed(new QPushButton(caption, this), name, twipsRect(left, top, 1800, 405));
        made->setAutoDefault(false);
        made->setEnabled(false);
        return made;
    };
    m_makeCurrentButton = button(tr("设为当前"), "Command1", 120, 4440);
    m_colourButton = button(tr("颜色…"), "Command2", 2100, 4440);
    m_deleteButton = button(tr("删除"), "Command3", 4080, 4440);
    m_intersectionsButton = button(tr("求交点"), "Command4", 120, 4965);
    m_markButton = button(tr("标在图上"), "Command5", 2100, 4965);

    m_intersectionsText = placed(new QPlainTextEdit(this), "Text1", twipsRect(120, 5490, 5760, 1830));
    m_intersectionsText->setReadOnly(true);

    connect(m_list, &QListWidget::itemSelectionChanged, this, &CurveListWindow::followSelection);
    connect(m_list, &QListWidget::itemChanged, this, &CurveListWindow::shownChanged);
    connect(m_makeCurrentButton, &QPushButton::clicked, this, [this] {
        const std::vector<SceneItemPointer> chosen = selectedItems();
        if (chosen.size() == 1)
            emit makeCurrentAsked(chosen.front());
    });
    // Queued: the colour dialog is modal, and the button's mouse handling must be over before it opens.
    connect(m_colourButton, &QPushButton::clicked, this, &CurveListWindow::chooseColour, Qt::QueuedConnection);
    // Removes the selected curves in one call. The refresh that the main window sends afterwards
    // then finds nothing new and returns early.
    connect(m_deleteButton, &QPushButton::clicked, this, [this] {
        m_scene.remove(selectedItems());
        refresh();
    });
    connect(m_intersectionsButton, &QPushButton::clicked, this, [this] {
        const std::vector<SceneItemPointer> chosen = selectedItems();
        if (chosen.size() == 2)
            emit intersectionsAsked(chosen[0], chosen[1]);
    });
    connect(m_markButton, &QPushButton::clicked, this, [this] {
        const std::vector<SceneItemPointer> chosen = selectedItems();
        if (chosen.size() == 2)
            emit intersectionsMarkAsked(chosen[0], chosen[1]);
    });

    // With m_rows still empty, this first refresh adds every row as a new item.
    refresh();
    centreOnScreen(*this);
}

CurveListWindow::~CurveListWindow() = default;

// Walks the list and m_rows together, bounded by both, so the result follows the list's order.
std::vector<SceneItemPointer> CurveListWindow::selectedItems() const
{
    std::vector<SceneItemPointer> chosen;
    for (int i = 0; i < m_list->count() && static_cast<std::size_t>(i) < m_rows.size(); ++i)
        if (m_list->item(i)->isSelected())
            chosen.push_back(m_rows[static_cast<std::size_t>(i)].item);
    return chosen;
}

void CurveListWindow::showIntersectionsText(const QString &text)
{
    m_intersectionsText->setPlainText(text);
}

void CurveListWindow::refresh()
{
    // Rows seen before, the gone ones first and the current ones last, are offered to curveRows
    // for reuse.
    std::vector<CurveRow> known = m_gone;
    known.insert(known.end(), m_rows.begin(), m_rows.end());
    std::vector<CurveRow> now = curveRows(m_scene.items(), m_scene.hiddenItems(), known);
    // Unchanged rows leave the widgets and selection untouched, so repeated refreshes cost only
    // this comparison.
    if (now == m_rows)
        return;
    // Rows that leave the list are kept a while: an undo or a redo is likely to bring them back.
    std::unordered_set<const SceneItem *> listed;
    for (const CurveRow &row : now)
        listed.insert(row.item.get());
    // Rows missing from `now` are appended, keeping m_gone newest last.
    for (const CurveRow &row : m_rows)
        if (!listed.contains(row.item.get()))
            m_gone.push_back(row);
    // Only the newest goneKept survive: with 1003 entries, the oldest 3 are erased.
    if (m_gone.size() > goneKept)
        m_gone.erase(m_gone.begin(), m_gone.end() - static_cast<std::ptrdiff_t>(goneKept));
    // The selection is read before fill replaces m_rows; fill keeps the list's item count equal to
    // m_rows.size(), so item(i) exists for each index here.
    std::vector<bool> selected(m_rows.size());
    for (std::size_t i = 0; i < selected.size(); ++i)
        selected[i] = m_list->item(static_cast<int>(i))->isSelected();
    const std::vector<bool> kept = keptSelection(m_rows, selected, now);
    fill(now, kept);
}

// Makes the list show `rows`, with `selected` giving each row's selection state by index.
void CurveListWindow::fill(const std::vector<CurveRow> &rows, const std::vector<bool> &selected)
{
    // Both slots return early while this is set, so rewriting check states and the selection
    // changes no scene; followSelection runs once at the end instead.
    m_filling = true;
    {
        const QSignalBlocker blocker(m_list);
        // Rows are written in place, only where they differ: a record of many curves changes a row or two.
        const std::size_t before = m_rows.size();
        // takeItem hands the surplus item back to the caller, so it is deleted here.
        while (static_cast<std::size_t>(m_list->count()) > rows.size())
            delete m_list->takeItem(m_list->count() - 1);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (i < before) {
                showRow(*m_list->item(static_cast<int>(i)), rows[i], &m_rows[i]);
            } else {
                auto *listed = new QListWidgetItem;
                // Checkable and selectable but not editable, so the text cannot be changed in
                // place.
                listed->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
                showRow(*listed, rows[i], nullptr);
                m_list->addItem(listed);
            }
        }
        m_rows = rows;
        // One ClearAndSelect with the whole selection replaces the old one in a single step.
        QItemSelection selection;
        for (std::size_t i = 0; i < selected.size(); ++i)
            if (selected[i]) {
                const QModelIndex index = m_list->model()->index(static_cast<int>(i), 0);
                selection.select(index, index);
            }
        m_list->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    }
    m_filling = false;
    followSelection();
}

// Writes text, icon and check state, each only where it differs from `before`; a null `before`
// writes all three.
void CurveListWindow::showRow(QListWidgetItem &listed, const CurveRow &row, const CurveRow *before)
{
    if (!before || before->text != row.text)
        listed.setText(row.text);
    if (!before || before->colour != row.colour) {
        // Drawn once a colour: a lesson's curves share a few.
        if (m_marks.size() > 256)
            m_marks.clear();
        auto mark = m_marks.find(row.colour);
        if (mark == m_marks.end())
            mark = m_marks.emplace(row.colour, colourMark(row.colour)).first;
        listed.setIcon(mark->second);
    }
    if (!before || before->shown != row.shown)
        listed.setCheckState(row.shown ? Qt::Checked : Qt::Unchecked);
}

// Set-current needs exactly one row, colour and delete at least one, and both intersection buttons
// exactly two.
void CurveListWindow::followSelection()
{
    if (m_filling)
        return;
    const std::size_t chosen = selectedItems().size();
    m_makeCurrentButton->setEnabled(chosen == 1);
    m_colourButton->setEnabled(chosen >= 1);
    m_deleteButton->setEnabled(chosen >= 1);
    m_intersectionsButton->setEnabled(chosen == 2);
    m_markButton->setEnabled(chosen == 2);
}

// itemChanged also fires for text and icon changes, so only a check state that differs from the
// stored row acts.
void CurveListWindow::shownChanged(QListWidgetItem *listed)
{
    if (m_filling)
        return;
    const int row = m_list->row(listed);
    if (row < 0 || static_cast<std::size_t>(row) >= m_rows.size())
        return;
    const CurveRow &was = m_rows[static_cast<std::size_t>(row)];
    const bool shown = listed->checkState() == Qt::Checked;
    if (shown == was.shown)
        return;
    // The refresh brings m_rows[row].shown up to date, so the next toggle is compared with the
    // scene's state.
    m_scene.setShown({ was.item }, shown);
    refresh();
}

void CurveListWindow::chooseColour()
{
    // The selection is taken before the dialog opens, so the recolour applies to the rows chosen
    // at the click.
    const std::vector<SceneItemPointer> chosen = selectedItems();
    if (chosen.empty())
        return;
    const auto first
        = std::find_if(m_rows.begin(), m_rows.end(), [&](const CurveRow &row) { return row.item == chosen.front(); });
    // The dialog starts from the first selected row's colour, or 0 when that row is not in m_rows.
    const std::optional<Rgb> colour = m_chooseColour(first != m_rows.end() ? first->colour : 0, this);
    if (!colour)
        return;
    // The list may have followed the scene while the dialog was open: only rows still there change.
    m_scene.recolour(chosen, *colour);
    refresh();
}

} // namespace quelvar

#include "moc_curvelistwindow.cpp"
