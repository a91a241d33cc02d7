#pragma once
#include "common/messageservice.h"

#include <QStringList>
#include <functional>
#include <vector>

namespace quelvar::test {

// Answers every message box at once and remembers what it said; questions get `answer`.
class FakeMessages : public MessageService
{
public:
    struct Message
    {
        QString text;
        QString title;
    };
    void inform(const QString &text, const QString &title) override
    {
        messages.push_back({ text, title });
        if (onInform)
            onInform();
    }
    bool ask(const QString &text, const QString &title) override
    {
        questions.push_back({ text, title });
        return answer;
    }
    std::vector<Message> messages;
    std::function<void()> onInform;
    std::vector<Message> questions;
    bool answer = true;
};

} // namespace quelvar::test
