// The main window's menus and the windows they and the buttons open.
#include "app/helpwindow.h"
#include "app/languagemenu.h"
#include "app/mainwindow.h"
#include "expression/expressiondialog.h"
#include "functions/functionkind.h"
#include "functions/textnumbers.h"
#include "guide/guidewindow.h"
#include "properties/propertieswindow.h"
#include "save/savedialog.h"
#include "surface/canvaswidget.h"
#include "surface/imagesurface.h"
#include "tools/twopointdialog.h"
#include "valuetable/valuetablewindow.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QComboBox>
#include <QScrollBar>

namespace quelvar {

void MainWindow::buildMenus()
{
    auto action = [this](QMenu *menu, const char *name, const QString &caption, const QKeySequence &shortcut) {
        auto *a = menu->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(shortcut);
        a->setShortcutContext(Qt::ApplicationShortcut);
        return a;
    };
    QMenu *fileMenu = menuBar()->addMenu(tr("文件"));
    fileMenu->setObjectName(QStringLiteral("wenjian"));
    fileMenu->menuAction()->setObjectName(QStringLiteral("wenjian"));
    QAction *saveAction = action(fileMenu, "baocun", tr("保存"), QKeySequence(QStringLiteral("Ctrl+S")));
    fileMenu->addSeparator()->setObjectName(QStringLiteral("kongbai"));
    QAction *quitAction = action(fileMenu, "tuichu", tr("退出"), QKeySequence(QStringLiteral("Ctrl+E")));
    // Ctrl+Q as well: the platform's own quit key.
    quitAction->setShortcuts({ QKeySequence(QStringLiteral("Ctrl+E")), QKeySequence(QStringLiteral("Ctrl+Q")) });

    QMenu *optionsMenu = menuBar()->addMenu(tr("选项"));
    optionsMenu->setObjectName(QStringLiteral("xuanxiang"));
    optionsMenu->menuAction()->setObjectName(QStringLiteral("xuanxiang"));
    QAction *expressionAction
        = action(optionsMenu, "renyihanshu", tr("任意函数"), QKeySequence(QStringLiteral("Ctrl+R")));
    QAction *propertiesAction = action(optionsMenu, "xingzhi", tr("函数性质"), QKeySequence(QStringLiteral("Ctrl+I")));
    QAction *tableAction = action(optionsMenu, "shuzhibiao", tr("数值表"), QKeySequence(QStringLiteral("Ctrl+T")));
    optionsMenu->addSeparator()->setObjectName(QStringLiteral("kongbai1"));
    QAction *defaultsAction = action(optionsMenu, "huifumoren", tr("恢复默认"), QKeySequence(QStringLiteral("Ctrl+H")));

    addLanguageMenu(optionsMenu, m_messages);

    QAction *help = menuBar()->addAction(tr("帮助"));
    help->setObjectName(QStringLiteral("help"));
    addGuideAction(menuBar());

    connect(saveAction, &QAction::triggered, this, &MainWindow::showSaveDialog);
    connect(quitAction, &QAction::triggered, qApp, &QApplication::quit, Qt::QueuedConnection);
    connect(expressionAction, &QAction::triggered, this, &MainWindow::showExpressionDialog);
    connect(defaultsAction, &QAction::triggered, this, &MainWindow::restoreDefaults);
    connect(propertiesAction, &QAction::triggered, this, &MainWindow::showPropertiesWindow);
    connect(tableAction, &QAction::triggered, this, &MainWindow::showValueTableWindow);
    connect(help, &QAction::triggered, this, &MainWindow::showHelp);
}


namespace {

// A dialog shown modeless and without an owner window; an open one only comes to the front.
template<typename Make>
void showOnce(QPointer<QWidget> &dialog, Make make)
{
    if (!dialog)
        dialog = make();
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

} // namespace

void MainWindow::showTwoPointDialog()
{
    showOnce(m_twoPointDialog, [this] {
        return new TwoPointDialog(
            surface(), [this] { return m_widthBar->value(); }, [this] { return curveColour(); }, m_messages);
    });
}

void MainWindow::showSaveDialog()
{
    showOnce(m_saveDialog, [this] { return new SaveDialog(
            std::function<const ImageSurface &()>([this]() -> const ImageSurface & { return m_canvas->imageSurface(); }),
            m_messages); });
}
void MainWindow::showHelp()
{
    showOnce(m_helpWindow, [] {
        auto *help = new HelpWindow;
        help->setAttribute(Qt::WA_DeleteOnClose);
        return help;
    });
}
void MainWindow::showExpressionDialog()
{
    // A hidden but loaded window reappears as it was.
    showOnce(m_expressionDialog, [this] {
        auto *dialog = new ExpressionDialog(*this, m_messages, m_accessText);
        // Beside the panels, over the canvas's corner, rather than over the family box.
        dialog->move(m_canvas->mapToGlobal(QPoint(0, 0)));
        return dialog;
    });
}


void MainWindow::showPropertiesWindow()
{
    showOnce(m_propertiesWindow, [this] {
        return new PropertiesWindow(surface(), [this] { return currentFunction(); });
    });
}

CurrentFunction MainWindow::currentFunction() const
{
    CurrentFunction current;
    current.kind = kindFromIndex(m_familyBox->currentIndex());
    for (int i = 0; i < 4; ++i) {
        const QString text = m_coefficientBoxes[i]->text();
        current.coefficients[i] = { text.toStdString(), valOf(text) };
    }
    current.xFrom = -m_rangeLeftBar->value();
    current.xTo = m_rangeRightBar->value();
    current.colour = curveColour();
    return current;
}

void MainWindow::showValueTableWindow()
{
    showOnce(m_valueTableWindow, [this] {
        ValueTableSources sources;
        sources.family = [this] {
            TableFamily family;
            family.kind = kindFromIndex(m_familyBox->currentIndex());
            for (int i = 0; i < 4; ++i)
                family.coefficients[i] = m_coefficientBoxes[i]->text();
            return family;
        };
        sources.expression = [this] { return m_lastExpression; };
        return new ValueTableWindow(sources, m_rangeLeftBar->value(), m_rangeRightBar->value());
    });
}

void MainWindow::expressionEntered(const QString &text)
{
    m_lastExpression = text;
    refreshPropertiesWindow();
}

// The open properties and value-table windows follow the family, the coefficients and the expression.
void MainWindow::refreshPropertiesWindow()
{
    if (auto *window = qobject_cast<PropertiesWindow *>(m_propertiesWindow.data()))
        window->refresh();
    if (auto *window = qobject_cast<ValueTableWindow *>(m_valueTableWindow.data()))
        window->refresh();
}

} // namespace quelvar
