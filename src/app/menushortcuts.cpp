#include "app/menushortcuts.h"

#include <QAction>
#include <QKeyEvent>
#include <QWidget>

namespace quelvar {

namespace {

    class MenuShortcutKeeper : public QObject
    {
    public:
        MenuShortcutKeeper(QList<QKeySequence> shortcuts, QObject *parent)
            : QObject(parent)
            , m_shortcuts(std::move(shortcuts))
        {
        }

    protected:
        // A ShortcutOverride left unaccepted lets the shortcut through; it travels from the focus widget up
        // through its parents (a combo box hands it to its own line edit), so every control is watched.
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::ShortcutOverride) {
                const QKeySequence pressed(static_cast<QKeyEvent *>(event)->keyCombination());
                if (m_shortcuts.contains(pressed)) {
                    event->ignore();
                    return true;
                }
            }
            return QObject::eventFilter(watched, event);
        }

    private:
        const QList<QKeySequence> m_shortcuts;
    };

} // namespace

void keepMenuShortcuts(QWidget *window)
{
    QList<QKeySequence> shortcuts;
    for (const QAction *action : window->findChildren<QAction *>())
        shortcuts += action->shortcuts();
    shortcuts.removeAll(QKeySequence());
    auto *keeper = new MenuShortcutKeeper(shortcuts, window);
    for (QWidget *control : window->findChildren<QWidget *>())
        control->installEventFilter(keeper);
}

} // namespace quelvar
