// The main window's menus and the windows they and the buttons open.
#include "app/helpwindow.h"
#include "app/languagemenu.h"
#include "app/mainwindow.h"
#include "app/settings.h"
#include "common/qttexttranslator.h"
#include "curvelist/curvelistwindow.h"
#include "expression/expressiondialog.h"
#include "functions/functionkind.h"
#include "functions/textnumbers.h"
#include "guide/guidewindow.h"
#include "intersections/intersections.h"
#include "properties/keymarksdrawing.h"
#include "properties/propertieswindow.h"
#include "save/savedialog.h"
#include "scene/scenehistory.h"
#include "surface/canvaswidget.h"
#include "surface/imagesurface.h"
#include "tools/twopointdialog.h"
#include "valuetable/valuetablewindow.h"
#include "widgets/menushortcuts.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollBar>
#include <QSettings>
#include <limits>

namespace quelvar {

namespace {

    // Adds a menu entry with an application-wide shortcut context, so its key works while any
    // window of the program is active, not only the main one. An empty QKeySequence, as for print
    // preview, leaves the entry without a key.
    QAction *action(QMenu *menu, const char *name, const QString &caption, const QKeySequence &shortcut)
    {
        auto *a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(shortcut);
        a->setShortcutContext(Qt::ApplicationShortcut);
        return a;
    }

    // Gives both the menu and its action on the bar the same object name, so either can be looked
    // up by that name.
    QMenu *menu(QMenuBar *bar, const char *name, const QString &caption)
    {
        QMenu *added = bar->addMenu(caption);
        added->setObjectName(QString::fromLatin1(name));
        added->menuAction()->setObjectName(QString::fromLatin1(name));
        return added;
    }

} // namespace

// Builds the bar from left to right: 文件, then 编辑 and 视图 through buildEditAndViewMenus, then 选项
// with its language submenu, then the 帮助 entry and the guide entry. This function connects its own
// actions only at the end, once all of them exist.
void MainWindow::buildMenus()
{
    QMenu *fileMenu = menu(menuBar(), "wenjian", tr("文件"));
    QAction *openLessonAction
        = action(fileMenu, "dakai", tr("打开课件…"), QKeySequence(QStringLiteral("Ctrl+O")));
    QAction *saveLessonAction
        = action(fileMenu, "baocunkejian", tr("保存课件…"), QKeySequence(QStringLiteral("Ctrl+Shift+S")));
    // The recent submenu is filled now and rebuilt on every aboutToShow, connected below, so its
    // entries are current each time it opens.
    m_recentMenu = fileMenu->addMenu(tr("最近的课件"));
    m_recentMenu->setObjectName(QStringLiteral("zuijin"));
    m_recentMenu->menuAction()->setObjectName(QStringLiteral("zuijin"));
    refreshRecentMenu();
    fileMenu->addSeparator()->setObjectName(QStringLiteral("kongbai2"));
    QAction *saveAction = action(fileMenu, "baocun", tr("保存"), QKeySequence(QStringLiteral("Ctrl+S")));
    QAction *previewAction = action(fileMenu, "dayinyulan", tr("打印预览…"), QKeySequence());
    QAction *printAction = action(fileMenu, "dayin", tr("打印…"), QKeySequence(QStringLiteral("Ctrl+P")));
    fileMenu->addSeparator()->setObjectName(QStringLiteral("kongbai"));
    // The Ctrl+E set here is replaced just below. Ctrl+E stays first in the list, which makes it
    // the primary key that the menu shows, and the application-wide context set in action() still
    // holds for both keys.
    QAction *quitAction = action(fileMenu, "tuichu", tr("退出"), QKeySequence(QStringLiteral("Ctrl+E")));
    // Ctrl+Q as well: the platform's own quit key.
    quitAction->setShortcuts({ QKeySequence(QStringLiteral("Ctrl+E")), QKeySequence(QStringLiteral("Ctrl+Q")) });

    // Called at this point so that 编辑 and 视图 sit between 文件 and 选项 on the bar.
    buildEditAndViewMenus();

    QMenu *optionsMenu = menu(menuBar(), "xuanxiang", tr("选项"));
    QAction *expressionAction
        = action(optionsMenu, "renyihanshu", tr("任意函数"), QKeySequence(QStringLiteral("Ctrl+R")));
    QAction *propertiesAction = action(optionsMenu, "xingzhi", tr("函数性质"), QKeySequence(QStringLiteral("Ctrl+I")));
    QAction *tableAction = action(optionsMenu, "shuzhibiao", tr("数值表"), QKeySequence(QStringLiteral("Ctrl+T")));
    QAction *listAction = action(optionsMenu, "liebiao", tr("图像列表"), QKeySequence(QStringLiteral("Ctrl+L")));
    optionsMenu->addSeparator()->setObjectName(QStringLiteral("kongbai1"));
    QAction *defaultsAction = action(optionsMenu, "huifumoren", tr("恢复默认"), QKeySequence(QStringLiteral("Ctrl+H")));

    addLanguageMenu(optionsMenu, m_messages);

    // 帮助 is a bare action on the bar rather than a menu, so one click opens the help window.
    QAction *help = menuBar()->addAction(tr("帮助"));
    help->setObjectName(QStringLiteral("help"));
    addGuideAction(menuBar());

    connect(openLessonAction, &QAction::triggered, this, &MainWindow::chooseLessonToOpen);
    connect(saveLessonAction, &QAction::triggered, this, &MainWindow::chooseLessonToSave);
    connect(m_recentMenu, &QMenu::aboutToShow, this, &MainWindow::refreshRecentMenu);
    connect(saveAction, &QAction::triggered, this, &MainWindow::showSaveDialog);
    // Queued: the print dialogs are modal, and the menu's mouse handling must be over before it runs.
    connect(printAction, &QAction::triggered, this, &MainWindow::printPicture, Qt::QueuedConnection);
    connect(previewAction, &QAction::triggered, this, &MainWindow::previewPrint, Qt::QueuedConnection);
    // Quit is queued as well, so the application leaves only after the menu or key event that
    // triggered it has returned.
    connect(quitAction, &QAction::triggered, qApp, &QApplication::quit, Qt::QueuedConnection);
    connect(expressionAction, &QAction::triggered, this, &MainWindow::showExpressionDialog);
    connect(defaultsAction, &QAction::triggered, this, &MainWindow::restoreDefaults);
    connect(propertiesAction, &QAction::triggered, this, &MainWindow::showPropertiesWindow);
    connect(tableAction, &QAction::triggered, this, &MainWindow::showValueTableWindow);
    connect(listAction, &QAction::triggered, this, &MainWindow::showCurveListWindow);
    connect(help, &QAction::triggered, this, &MainWindow::showHelp);
}

// Undo and redo are kept as members and start disabled. Other code can then switch them on and off
// as steps become available.
void MainWindow::buildEditAndViewMenus()
{
    QMenu *editMenu = menu(menuBar(), "bianji", tr("编辑"));
    QAction *copyAction
        = action(editMenu, "fuzhi", tr("复制图像"), QKeySequence(QStringLiteral("Ctrl+Shift+C")));
    editMenu->addSeparator();
    m_undoAction = action(editMenu, "chexiao", tr("撤销"), QKeySequence(QStringLiteral("Ctrl+Z")));
    m_redoAction = action(editMenu, "chongzuo", tr("重做"), QKeySequence(QStringLiteral("Ctrl+Y")));
    m_undoAction->setEnabled(false);
    m_redoAction->setEnabled(false);

    QMenu *viewMenu = menu(menuBar(), "shitu", tr("视图"));
    // Fit and presentation are checkable, so their toggled signals carry the new state straight to
    // setCanvasFitted and setPresenting.
    m_fitAction = action(viewMenu, "shiying", tr("画布适应窗口"), QKeySequence());
    m_fitAction->setCheckable(true);
    m_presentAction = action(viewMenu, "quanping", tr("全屏演示"), QKeySequence(Qt::Key_F11));
    m_presentAction->setCheckable(true);
    viewMenu->addSeparator();
    // The switches for keeping the picture, palette colours, legend and π ticks follow the
    // separator in this same menu.
    buildLookActions(viewMenu);
    // Esc leaves the presentation too, but only then and only from this window: elsewhere it closes dialogs.
    m_leavePresentationAction = new QAction(this);
    m_leavePresentationAction->setObjectName(QStringLiteral("quanpingEsc"));
    m_leavePresentationAction->setShortcut(QKeySequence(Qt::Key_Escape));
    m_leavePresentationAction->setShortcutContext(Qt::WindowShortcut);
    m_leavePresentationAction->setEnabled(false);
    // Added to the window rather than to a menu, so it has no visible entry but its key still
    // reaches it in this window.
    addAction(m_leavePresentationAction);

    connect(copyAction, &QAction::triggered, this, &MainWindow::copyPicture);
    connect(m_fitAction, &QAction::toggled, this, &MainWindow::setCanvasFitted);
    connect(m_presentAction, &QAction::toggled, this, &MainWindow::setPresenting);
    // Esc unchecks the presentation action instead of calling setPresenting, so the F11 check mark
    // stays in step. The toggled signal then does the leaving.
    connect(m_leavePresentationAction, &QAction::triggered, this, [this] { m_presentAction->setChecked(false); });
}

namespace {

// A dialog shown modeless and without an owner window; an open one only comes to the front.
template<typename Make>
void showOnce(QPointer<QWidget> &dialog, Make make)
{
    // A QPointer turns null when its widget is deleted, so a window deleted since it was made is
    // built anew here, while one still alive is only shown again.
    if (!dialog) {
        dialog = make();
        keepTextBoxKeys(dialog);
    }
    // Showing, raising and activating in this order lets a hidden window reappear and an open one
    // behind others come forward with the focus.
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

} // namespace

void MainWindow::showTwoPointDialog()
{
    showOnce(m_twoPointDialog, [this] {
        // Width and colour are passed as callbacks, so the dialog reads the bars each time it
        // calls them rather than keeping the values from when it was made.
        return new TwoPointDialog(
            surface(), [this] { return m_widthBar->value(); }, [this] { return curveColour(); }, m_messages);
    });
}

void MainWindow::showSaveDialog()
{
    showOnce(m_saveDialog, [this] {
        // The dialog reaches the canvas's surface through a function returning a reference, so it
        // always reads the current picture.
        auto *dialog = new SaveDialog(
            std::function<const ImageSurface &()>([this]() -> const ImageSurface & { return m_canvas->imageSurface(); }),
            m_messages);
        // It opens where the last picture went, once there is one and the folder is still there.
        const QString lastFolder = QSettings().value(lastSaveFolderKey).toString();
        if (!lastFolder.isEmpty() && QFileInfo(lastFolder).isDir())
            dialog->setCurrentDirectory(lastFolder);
        // Each save records its folder, so a save dialog made later opens there.
        connect(dialog, &SaveDialog::saved, this,
                [](const QString &folder) { QSettings().setValue(lastSaveFolderKey, folder); });
        return dialog;
    });
}
void MainWindow::showHelp()
{
    showOnce(m_helpWindow, [] {
        auto *help = new HelpWindow;
        // Deleted on close, so the QPointer clears and the next showHelp builds a fresh help
        // window.
        help->setAttribute(Qt::WA_DeleteOnClose);
        return help;
    });
}
void MainWindow::showExpressionDialog()
{
    // A hidden but loaded window reappears as it was.
    showOnce(m_expressionDialog, [this] {
        auto *dialog = new ExpressionDialog(*this, m_messages, m_accessText);
        followExpressionDialog(*dialog);
        // Beside the panels, over the canvas's corner, rather than over the family box.
        dialog->move(m_canvas->mapToGlobal(QPoint(0, 0)));
        return dialog;
    });
}


void MainWindow::showPropertiesWindow()
{
    showOnce(m_propertiesWindow, [this] {
        // The window pulls currentFunction whenever it needs it, so it sees the panel as it stands
        // at that moment.
        auto *window = new PropertiesWindow(surface(), [this] { return currentFunction(); });
        window->setMarkedCallback([this](const CurrentFunction &function) { m_scene->noteKeyMarks(function); });
        return window;
    });
}

// Gathers the panel state. It takes the family from the box index, each of the four coefficients
// both as typed text and as valOf's number, the x range, colour, width and the two axis switches.
CurrentFunction MainWindow::currentFunction() const
{
    CurrentFunction current;
    current.kind = kindFromIndex(m_familyBox->currentIndex());
    for (int i = 0; i < 4; ++i) {
        const QString text = m_coefficientBoxes[i]->text();
        current.coefficients[i] = { text.toStdString(), valOf(text) };
    }
    // The left bar holds a distance to the left of zero, so its value is negated: a left bar at 5
    // and a right bar at 3 give x from -5 to 3.
    current.xFrom = -m_rangeLeftBar->value();
    current.xTo = m_rangeRightBar->value();
    current.colour = curveColour();
    current.lineWidth = m_widthBar->value();
    current.axisNumbers = m_ticksCheck->isChecked();
    current.piTicks = piTicksShown();
    return current;
}

void MainWindow::showValueTableWindow()
{
    showOnce(m_valueTableWindow, [this] {
        ValueTableSources sources;
        // Family and expression are sources that the table calls again on each refresh. The range
        // bars, by contrast, are read only once, when the window is made.
        sources.family = [this] {
            TableFamily family;
            family.kind = kindFromIndex(m_familyBox->currentIndex());
            for (int i = 0; i < 4; ++i)
                family.coefficients[i] = m_coefficientBoxes[i]->text();
            return family;
        };
        sources.expression = [this] { return m_lastExpression; };
        // The left value is passed as the bar shows it, not negated as in currentFunction.
        return new ValueTableWindow(sources, m_rangeLeftBar->value(), m_rangeRightBar->value());
    });
}

void MainWindow::showCurveListWindow()
{
    showOnce(m_curveListWindow, [this] {
        auto *window = new CurveListWindow(*m_scene);
        // The list window's requests come back here. It can ask for an item to be made current,
        // for intersections as text only, or for intersections as text plus marks added to the
        // scene.
        connect(window, &CurveListWindow::makeCurrentAsked, this, &MainWindow::makeCurrent);
        connect(window, &CurveListWindow::intersectionsAsked, this,
            [this, window](const SceneItemPointer &a, const SceneItemPointer &b) {
                window->showIntersectionsText(intersectionsText(intersectionsInView(*a, *b), qtTextTranslator()));
            });
        connect(window, &CurveListWindow::intersectionsMarkAsked, this,
            [this, window](const SceneItemPointer &a, const SceneItemPointer &b) {
                // Found once and used both for the text and for the marks, so the two always
                // agree.
                const Intersections found = intersectionsInView(*a, *b);
                window->showIntersectionsText(intersectionsText(found, qtTextTranslator()));
                // Marked as 函数性质 marks key points: the colour and width of the bars, clear of the axis numbers.
                IntersectionMarksItem marks;
                marks.colour = curveColour();
                marks.lineWidth = m_widthBar->value();
                marks.axisNumbers = m_ticksCheck->isChecked();
                marks.piTicks = piTicksShown();
                for (const IntersectionPoint &point : found.points)
                    marks.points.push_back({ point.x, point.y, point.text });
                // The colour, width and switches are read when the request arrives, so later
                // changes to the bars leave these marks as they are.
                m_scene->addIntersectionMarks(std::move(marks));
            });
        return window;
    });
}

Intersections MainWindow::intersectionsInView(const SceneItem &a, const SceneItem &b)
{
    // Infinite limits add no x bound of their own to the window that visibleWindow builds from the
    // surface.
    const double unbounded = std::numeric_limits<double>::infinity();
    return findIntersections(a, b, visibleWindow(surface(), -unbounded, unbounded));
}

void MainWindow::makeCurrent(const std::shared_ptr<const SceneItem> &item)
{
    // A curve item is loaded into the panel, and an expression item into the expression dialog.
    // Any other kind of item is ignored.
    if (const auto *curve = std::get_if<PlotInput>(item.get())) {
        // As picking the family would, then the texts as typed; each handler runs only where a value changes.
        const int family = static_cast<int>(curve->kind);
        // The box index is the kind's integer value. setUpPanel runs before the texts are set, so
        // they land in a panel already laid out for the new family.
        if (m_familyBox->currentIndex() != family) {
            m_familyBox->setCurrentIndex(family);
            setUpPanel();
        }
        for (int i = 0; i < 4; ++i)
            if (m_coefficientBoxes[i]->text() != curve->coefficients[i])
                m_coefficientBoxes[i]->setText(curve->coefficients[i]);
    } else if (const auto *run = std::get_if<ExpressionItem>(item.get())) {
        // showExpressionDialog creates the dialog if needed and fills m_expressionDialog, so the
        // cast after it finds the dialog. A failed cast gives null and is skipped.
        showExpressionDialog();
        auto *dialog = qobject_cast<ExpressionDialog *>(m_expressionDialog.data());
        // Only the text comes from the item; passing animates() keeps the dialog's own animation
        // choice.
        if (dialog && dialog->expressionText() != run->text)
            dialog->setExpressionState(run->text, dialog->animates());
    }
}

void MainWindow::expressionPlotted(const QString &text, bool animate)
{
    // An animated run is only on screen, not in the picture.
    if (!animate)
        m_scene->noteExpression({ text, curveColour() });
}

void MainWindow::expressionEntered(const QString &text)
{
    // Stored for the value table's expression source before the open windows refresh, so they read
    // the new text.
    m_lastExpression = text;
    refreshPropertiesWindow();
}

// The open properties and value-table windows follow the family, the coefficients and the expression.
void MainWindow::refreshPropertiesWindow()
{
    // qobject_cast on a null QPointer gives null, so windows that are closed or were never opened
    // are skipped.
    if (auto *window = qobject_cast<PropertiesWindow *>(m_propertiesWindow.data()))
        window->refresh();
    if (auto *window = qobject_cast<ValueTableWindow *>(m_valueTableWindow.data()))
        window->refresh();
}

} // namespace quelvar
