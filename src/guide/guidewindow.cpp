#include "guide/guidewindow.h"

#include "widgets/menushortcuts.h"
#include "widgets/songfont.h"

#include <QAction>
#include <QMenuBar>
#include <QPointer>

#include <memory>

namespace quelvar {

GuideWindow::GuideWindow(QWidget *parent)
    : QTextBrowser(parent)
{
    setObjectName(QStringLiteral("Form9"));
    setWindowTitle(tr("使用说明"));
    setFont(songFont(10.5));
    setOpenExternalLinks(true);
    resize(960, 720);
    setSource(guideSource(), QTextDocument::MarkdownResource);
}

QUrl GuideWindow::guideSource()
{
    // The file name is a text to translate, so the guide follows the translators like every other text.
    return QUrl(QStringLiteral("qrc:/guide/") + tr("guide_zh.md", "file name of the guide in this language"));
}

QAction *addGuideAction(QMenuBar *menuBar)
{
    QAction *action = menuBar->addAction(GuideWindow::tr("使用说明"));
    action->setObjectName(QStringLiteral("shuoming"));
    action->setShortcut(QKeySequence(Qt::Key_F1));
    action->setShortcutContext(Qt::ApplicationShortcut);
    auto window = std::make_shared<QPointer<GuideWindow>>();
    QObject::connect(action, &QAction::triggered, action, [window] {
        if (!*window) {
            *window = new GuideWindow;
            (*window)->setAttribute(Qt::WA_DeleteOnClose);
            keepTextBoxKeys(*window);
        }
        (*window)->show();
        (*window)->raise();
        (*window)->activateWindow();
    });
    return action;
}

} // namespace quelvar
