/*
 * Puts one event filter on every widget a window has at the call, to settle who gets certain Ctrl
 * keys. A ShortcutOverride for an enabled menu shortcut is kept from the text box, so the window's
 * shortcut fires instead of the box's own binding. Ctrl+Z, Ctrl+Y and Ctrl+Shift+C in an editable
 * box are claimed as overrides instead, then carried out on the box when the KeyPress arrives.
 * keepMenuShortcuts gives both behaviours, keepTextBoxKeys only the second. Widgets made after the
 * call are not watched.
 */
#include "widgets/menushortcuts.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace quelvar {

namespace {

    enum class TextKey { None, Undo, Redo, Copy };

    TextKey textKeyOf(const QKeySequence &pressed)
    {
        if (pressed == QKeySequence(QStringLiteral("Ctrl+Z")))
            return TextKey::Undo;
        if (pressed == QKeySequence(QStringLiteral("Ctrl+Y")))
            return TextKey::Redo;
        if (pressed == QKeySequence(QStringLiteral("Ctrl+Shift+C")))
            return TextKey::Copy;
        return TextKey::None;
    }

    // Does what the key means to a text box; false when `watched` is none.
    bool actOnTextBox(QObject *watched, TextKey key)
    {
        // Undo, redo and copy live on an editable combo's line edit; isTextBox has already turned
        // away combos that are not editable.
        if (auto *combo = qobject_cast<QComboBox *>(watched))
            watched = combo->lineEdit();
        // Generic so one body serves all three box types, which share the undo, redo and copy
        // names.
        auto act = [key](auto *box) {
            if (key == TextKey::Undo)
                box->undo();
            else if (key == TextKey::Redo)
                box->redo();
            else
                box->copy();
            return true;
        };
        if (auto *line = qobject_cast<QLineEdit *>(watched))
            return act(line);
        if (auto *plain = qobject_cast<QPlainTextEdit *>(watched))
            return act(plain);
        if (auto *rich = qobject_cast<QTextEdit *>(watched))
            return act(rich);
        return false;
    }

    bool isTextBox(QObject *watched)
    {
        if (auto *combo = qobject_cast<QComboBox *>(watched))
            return combo->isEditable();
        return qobject_cast<QLineEdit *>(watched) || qobject_cast<QPlainTextEdit *>(watched)
            || qobject_cast<QTextEdit *>(watched);
    }

    class MenuShortcutKeeper : public QObject
    {
    public:
        MenuShortcutKeeper(QWidget *window, bool menuShortcutsWin)
            : QObject(window)
            , m_window(window)
            , m_menuShortcutsWin(menuShortcutsWin)
        {
        }

    protected:
        // A ShortcutOverride left unaccepted lets the shortcut through; it travels from the focus widget up
        // through its parents (a combo box hands it to its own line edit), so every control is watched.
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            const QEvent::Type type = event->type();
            if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
                return QObject::eventFilter(watched, event);
            // Turned into a QKeySequence so it compares equal to the sequences in textKeyOf and in
            // the actions' shortcut lists.
            const QKeySequence pressed(static_cast<QKeyEvent *>(event)->keyCombination());
            const TextKey textKey = textKeyOf(pressed);
            if (textKey != TextKey::None && isTextBox(watched)) {
                // Accepting the override tells Qt the widget wants the key, so no menu shortcut
                // fires and a KeyPress follows. That KeyPress is then done here and swallowed, so
                // the box's own binding for the key does not run as well.
                event->accept();
                return type == QEvent::ShortcutOverride || actOnTextBox(watched, textKey);
            }
            if (type == QEvent::ShortcutOverride && m_menuShortcutsWin && isMenuShortcut(pressed)) {
                // Left unaccepted, the override lets the shortcut system run the menu action.
                // Returning true hides the event from the box, so it cannot claim the key itself.
                event->ignore();
                return true;
            }
            return QObject::eventFilter(watched, event);
        }

    private:
        // Asked at each key, as actions come and go and are enabled and disabled.
        bool isMenuShortcut(const QKeySequence &pressed) const
        {
            // A disabled action does not take the key, so the text box keeps its own meaning for
            // it.
            for (const QAction *action : m_window->findChildren<QAction *>())
                if (action->isEnabled() && action->shortcuts().contains(pressed))
                    return true;
            return false;
        }

        QWidget *m_window;
        const bool m_menuShortcutsWin;
    };

    void watchControls(QWidget *window, bool menuShortcutsWin)
    {
        // Parented to the window, so the filter lives and dies with it; one keeper serves every
        // control.
        auto *keeper = new MenuShortcutKeeper(window, menuShortcutsWin);
        for (QWidget *control : window->findChildren<QWidget *>())
            control->installEventFilter(keeper);
    }

} // namespace

void keepMenuShortcuts(QWidget *window)
{
    watchControls(window, true);
}

void keepTextBoxKeys(QWidget *window)
{
    watchControls(window, false);
}

} // namespace quelvar
