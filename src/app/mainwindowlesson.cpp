// The main window's lessons: its state as a lesson and back, and the 文件 menu's lesson items.
#include "app/lessonfile.h"
#include "app/mainwindow.h"
#include "app/texts.h"
#include "app/viewcaptions.h"
#include "expression/expressiondialog.h"
#include "frame/drawframe.h"
#include "functions/functionkind.h"
#include "functions/panel.h"
#include "lesson/lessoncanvas.h"
#include "scene/scenehistory.h"
#include "surface/canvaswidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>

namespace quelvar {

// An opened lesson's expression fits the box it goes into.
static_assert(lessonlimits::expressionText == ExpressionDialog::maxTextLength);

namespace {

    QString fromUtf8(const std::string &text)
    {
        return QString::fromStdString(text);
    }

    // The folder the file dialogs start in: that of the last lesson, else the home folder.
    QString startFolder()
    {
        const QStringList recent = recentLessons();
        if (!recent.isEmpty() && QFileInfo(recent.front()).absoluteDir().exists())
            return QFileInfo(recent.front()).absolutePath();
        return QDir::homePath();
    }

    QString platformOpenDialog(QWidget *parent, const QString &caption, const QString &folder, const QString &filter)
    {
        return QFileDialog::getOpenFileName(parent, caption, folder, filter);
    }

    QString platformSaveDialog(QWidget *parent, const QString &caption, const QString &folder, const QString &filter)
    {
        QFileDialog dialog(parent, caption, folder, filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // The dialog adds the extension itself, so that it asks before replacing "name.qvl".
        dialog.setDefaultSuffix(QStringLiteral("qvl"));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        return dialog.selectedFiles().front();
    }

    // A bar set without its handler, which would clear and redraw the canvas; its caption changes as the
    // handler would change it, only with the value.
    void setQuietly(QScrollBar *bar, QLabel *caption, int value, const QString &text)
    {
        if (bar->value() == value)
            return;
        const QSignalBlocker blocker(bar);
        bar->setValue(value);
        caption->setText(text);
    }

} // namespace

Lesson MainWindow::currentLesson() const
{
    Lesson lesson;
    lesson.family = m_familyBox->currentIndex();
    for (int i = 0; i < 4; ++i) {
        lesson.coefficients[i] = m_coefficientBoxes[i]->text().toStdString();
        lesson.stepped[i] = m_coefficientChecks[i]->isChecked();
    }
    lesson.step = m_stepBox->text().toStdString();
    lesson.trace = m_traceCheck->isChecked();
    lesson.calculatorX = m_calculatorX->text().toStdString();
    lesson.zoom = m_zoomBar->value();
    lesson.rangeLeft = m_rangeLeftBar->value();
    lesson.rangeRight = m_rangeRightBar->value();
    lesson.width = m_widthBar->value();
    lesson.red = m_redBar->value();
    lesson.green = m_greenBar->value();
    lesson.blue = m_blueBar->value();
    lesson.grid = m_gridCheck->isChecked();
    lesson.ticks = m_ticksCheck->isChecked();
    lesson.expression = m_expressionText.toStdString();
    lesson.animate = m_expressionAnimates;
    lesson.items = lessonItems(m_scene->items(), m_scene->hiddenItems());
    if (lesson.items.empty()) {
        // Nothing known by its definition: the picture as it is, as version 1.
        lesson.drawings = lessonDrawings(m_canvas->imageSurface().record());
    } else if (const PictureRecord *backdrop = m_scene->shownBackdrop()) {
        // An opened version-1 picture still shown is kept as it was; the scene is drawn over it.
        lesson.drawings = lessonDrawings(*backdrop);
    }
    return lesson;
}

void MainWindow::applyLesson(const Lesson &lesson)
{
    // The panel as picking the family and typing the texts leaves it. Rows the family leaves alone lose
    // their captions, so that a lesson opens alike whatever the window showed before.
    m_familyBox->setCurrentIndex(lesson.family);
    if (lesson.family < 0)
        m_familyBox->setEditText(tr("请选择"));
    const PanelSetup setup = panelSetup(kindFromIndex(lesson.family));
    for (int i = 0; i < 4; ++i) {
        m_coefficientBoxes[i]->setEnabled(setup.enabled[i]);
        m_coefficientChecks[i]->setEnabled(setup.enabled[i]);
        m_coefficientChecks[i]->setText(setup.captions[i].value_or(QString()));
        m_coefficientChecks[i]->setChecked(lesson.stepped[i]);
        m_coefficientBoxes[i]->setText(fromUtf8(lesson.coefficients[i]));
    }
    if (lesson.family < 0) {
        m_formulaBox->clear();
        refreshPropertiesWindow();
    } else {
        showFormula();
    }
    m_stepBox->setText(fromUtf8(lesson.step));
    m_traceCheck->setChecked(lesson.trace);
    m_calculatorX->setText(fromUtf8(lesson.calculatorX));
    // The last result belonged to the function before.
    m_calculatorResult->setPlainText(QStringLiteral("Y="));
    m_calculatorResult->setFont(font());
    m_calculatorResult->setToolTip(QString());

    setQuietly(m_zoomBar, m_zoomLabel, lesson.zoom, zoomCaption(lesson.zoom));
    setQuietly(m_rangeLeftBar, m_rangeLeftLabel, lesson.rangeLeft, rangeLeftCaption(lesson.rangeLeft));
    setQuietly(m_rangeRightBar, m_rangeRightLabel, lesson.rangeRight, wholeCaption(lesson.rangeRight));
    for (auto [box, checked] : { std::pair { m_gridCheck, lesson.grid }, std::pair { m_ticksCheck, lesson.ticks } }) {
        const QSignalBlocker blocker(box);
        box->setChecked(checked);
    }
    // These handlers only write their captions and the colour swatch.
    m_widthBar->setValue(lesson.width);
    m_redBar->setValue(lesson.red);
    m_greenBar->setValue(lesson.green);
    m_blueBar->setValue(lesson.blue);

    m_expressionText = fromUtf8(lesson.expression);
    m_expressionAnimates = lesson.animate;
    if (auto *dialog = qobject_cast<ExpressionDialog *>(m_expressionDialog.data()))
        dialog->setExpressionState(m_expressionText, m_expressionAnimates);

    // The palette starts again.
    m_paletteTurn = 0;
    if (lesson.items.empty()) {
        loadDrawings(m_canvas->imageSurface(), lesson.drawings);
        // What is drawn next fits the frame of the lesson's zoom.
        setFrameScale(surface(), lesson.zoom);
        m_scene->startWith(m_canvas->imageSurface().record(), frameSettings());
        return;
    }
    // A version-2 lesson: its curves drawn afresh at this canvas's size and view, over its picture if it
    // kept one.
    SceneItems hidden;
    SceneItems items = sceneItems(lesson.items, &hidden);
    if (lesson.drawings.empty()) {
        m_scene->startWith(nullptr, frameSettings(), std::move(items), std::move(hidden));
    } else {
        loadDrawings(m_canvas->imageSurface(), lesson.drawings);
        setFrameScale(surface(), lesson.zoom);
        const PictureRecord picture = m_canvas->imageSurface().record();
        m_scene->startWith(&picture, frameSettings(), std::move(items), std::move(hidden));
    }
}

bool MainWindow::openLesson(const QString &path)
{
    auto read = readLessonFile(path);
    if (const auto *error = std::get_if<QString>(&read)) {
        m_messages.inform(tr("课件“%1”没有打开：%2").arg(QFileInfo(path).fileName(), *error), applicationTitle());
        return false;
    }
    applyLesson(std::get<Lesson>(read));
    rememberRecentLesson(path);
    refreshRecentMenu();
    return true;
}

bool MainWindow::saveLesson(const QString &path)
{
    const QString error = writeLessonFile(currentLesson(), path);
    if (!error.isEmpty()) {
        m_messages.inform(tr("课件没有保存：%1").arg(error), applicationTitle());
        return false;
    }
    rememberRecentLesson(lessonFileName(path));
    refreshRecentMenu();
    return true;
}

void MainWindow::openLessonLater(const QString &path)
{
    QMetaObject::invokeMethod(
        this, [this, path] { openLesson(path); }, Qt::QueuedConnection);
}

void MainWindow::setLessonFileChoosers(FileChooser open, FileChooser save)
{
    m_chooseLessonToOpen = std::move(open);
    m_chooseLessonToSave = std::move(save);
}

void MainWindow::chooseLessonToOpen()
{
    const FileChooser &choose = m_chooseLessonToOpen ? m_chooseLessonToOpen : FileChooser(platformOpenDialog);
    const QString path = choose(this, tr("打开课件"), startFolder(), lessonFileFilter());
    if (!path.isEmpty())
        openLesson(path);
}

void MainWindow::chooseLessonToSave()
{
    const FileChooser &choose = m_chooseLessonToSave ? m_chooseLessonToSave : FileChooser(platformSaveDialog);
    const QString path = choose(this, tr("保存课件"), startFolder(), lessonFileFilter());
    if (path.isEmpty())
        return;
    // The dialog asked about the name it returned; a name given ".qvl" afterwards (any name with a dot of
    // its own, "第3课.复习") is another file, which must not be replaced unasked.
    const QString target = lessonFileName(path);
    const QFileInfo existing(target);
    if (target != path && existing.exists() && !existing.isDir()
        && !m_messages.ask(tr("“%1”已经存在，要替换它吗？").arg(existing.fileName()), tr("保存课件")))
        return;
    saveLesson(path);
}

void MainWindow::refreshRecentMenu()
{
    m_recentMenu->clear();
    const QStringList recent = recentLessons();
    for (int i = 0; i < recent.size(); ++i) {
        const QString path = recent[i];
        QString caption = QDir::toNativeSeparators(path);
        caption.replace(u'&', QStringLiteral("&&"));
        QAction *item = m_recentMenu->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(caption));
        item->setObjectName(QStringLiteral("zuijin%1").arg(i + 1));
        connect(item, &QAction::triggered, this, [this, path] { openRecentLesson(path); });
    }
    m_recentMenu->setEnabled(!recent.isEmpty());
}

void MainWindow::openRecentLesson(const QString &path)
{
    // A file there but out of reach (a link loop, no permission) keeps its place and gets its own message.
    if (lessonFileIsGone(path)) {
        forgetRecentLesson(path);
        refreshRecentMenu();
        m_messages.inform(
            tr("找不到课件“%1”，已从最近的课件中去掉。").arg(QDir::toNativeSeparators(path)), applicationTitle());
        return;
    }
    openLesson(path);
}

void MainWindow::followExpressionDialog(ExpressionDialog &dialog)
{
    dialog.setExpressionState(m_expressionText, m_expressionAnimates);
    connect(&dialog, &ExpressionDialog::expressionStateChanged, this, [this](const QString &text, bool animate) {
        m_expressionText = text;
        m_expressionAnimates = animate;
    });
}

} // namespace quelvar
