#pragma once
#include <QString>

namespace quelvar {

// Every message box of the program goes through this, so tests can answer them.
class MessageService
{
public:
    virtual ~MessageService() = default;
    // A modal box with the text, the title and an OK button; returns when it is closed.
    virtual void inform(const QString &text, const QString &title) = 0;
    // A modal question with the text, the title and the buttons Yes and No; true for Yes. A service that
    // cannot ask answers No, which leaves everything as it was.
    virtual bool ask(const QString &text, const QString &title)
    {
        Q_UNUSED(text);
        Q_UNUSED(title);
        return false;
    }
};

} // namespace quelvar
