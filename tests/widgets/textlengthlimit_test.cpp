// The length limit of a text box, driven through the real QLineEdit: keys, the paste shortcut, an
// input method's commit and a drop.

#include "support/fakemessages.h"
#include "widgets/textlengthlimit.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

namespace quelvar {
namespace {

using test::FakeMessages;

// One line edit limited to 10 characters in a titled window; the fake collects the messages that
// would otherwise pop up.
class TextLengthLimit : public ::testing::Test
{
protected:
    static constexpr int limit = 10;

    TextLengthLimit()
    {
        // The refusal message is expected to carry this window's title.
        window.setWindowTitle(QStringLiteral("窗口"));
        box = new QLineEdit(&window);
        limitTextLength(box, limit, messages);
        // Shown and focused, so keys and the paste shortcut go through the box's normal handling.
        window.show();
        box->setFocus();
    }

    // The platform paste shortcut goes through QLineEdit's own paste, not through a direct
    // setText.
    void paste(const QString &text)
    {
        QApplication::clipboard()->setText(text);
        QTest::keySequence(box, QKeySequence::Paste);
    }

    // The message waits until the event that refused the text has been handled.
    void afterTheEvent() { QCoreApplication::processEvents(); }

    // Declared before window, so it is destroyed after the window and the box that reports to it.
    FakeMessages messages;
    QWidget window;
    // Owned by window and deleted with it.
    QLineEdit *box = nullptr;
};

// Plain typing keeps the first 10 characters and shows no message; after a backspace, one more
// character fits again.
TEST_F(TextLengthLimit, TypingStopsAtTheLimitWithoutAWord)
{
    QTest::keyClicks(box, QStringLiteral("123456789012345"));
    afterTheEvent();
    EXPECT_EQ(box->text(), QStringLiteral("1234567890"));
    EXPECT_TRUE(messages.messages.empty());
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, QStringLiteral("x"));
    EXPECT_EQ(box->text(), QStringLiteral("123456789x"));
}

TEST_F(TextLengthLimit, ALongerPasteIsRefusedWholeWithAMessage)
{
    QTest::keyClicks(box, QStringLiteral("12345"));
    // 5 characters already typed plus 6 pasted.
    paste(QStringLiteral("abcdef")); // 11 characters in all
    EXPECT_EQ(box->text(), QStringLiteral("12345")) << "refused whole, not cut";
    EXPECT_TRUE(messages.messages.empty()) << "not inside the key handling";
    afterTheEvent();
    ASSERT_EQ(messages.messages.size(), 1u);
    // The message states the limit.
    EXPECT_EQ(messages.messages[0].text, QStringLiteral("这里最多能放 10 个字符，这段文字太长，没有放进去。"));
    EXPECT_EQ(messages.messages[0].title, QStringLiteral("窗口"));

    // 5 + 5 = 10, accepted with no new message.
    paste(QStringLiteral("abcde")); // exactly to the limit
    afterTheEvent();
    EXPECT_EQ(box->text(), QStringLiteral("12345abcde"));
    EXPECT_EQ(messages.messages.size(), 1u);

    box->selectAll();
    paste(QString(40000, u'y')); // beyond QLineEdit's own cut at 32,767
    afterTheEvent();
    EXPECT_EQ(box->text(), QStringLiteral("12345abcde"));
    // The refused text still counts as a second message, even though QLineEdit would have cut it
    // itself.
    EXPECT_EQ(messages.messages.size(), 2u);

    box->selectAll();
    paste(QStringLiteral("0123456789")); // replacing the selection, it fits
    afterTheEvent();
    EXPECT_EQ(box->text(), QStringLiteral("0123456789"));
    EXPECT_EQ(messages.messages.size(), 2u);
}

TEST_F(TextLengthLimit, InputMethodTextAndDropsAreRefusedLikePastes)
{
    // 8 characters, so a 3-character commit would make 11.
    box->setText(QStringLiteral("12345678"));
    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("一二三"));
    QApplication::sendEvent(box, &commit);
    afterTheEvent();
    EXPECT_EQ(box->text(), QStringLiteral("12345678"));
    EXPECT_EQ(messages.messages.size(), 1u);

    QMimeData data; // dragged in from another program
    data.setText(QStringLiteral("abc"));
    // Enter, move and drop are sent in the order a real drag delivers them.
    QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &enter);
    QDragMoveEvent move(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &move);
    QDropEvent drop(QPointF(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &drop);
    afterTheEvent();
    EXPECT_EQ(box->text(), QStringLiteral("12345678"));
    // 8 + 3 = 11, so the drop is refused with a second message.
    EXPECT_EQ(messages.messages.size(), 2u);

    // Cursor at the end with no selection, so the commit appends: 8 + 2 = 10 fits.
    box->end(false);
    commit.setCommitString(QStringLiteral("一二"));
    QApplication::sendEvent(box, &commit);
    afterTheEvent();
    EXPECT_EQ(box->text(), QStringLiteral("12345678一二"));
    EXPECT_EQ(messages.messages.size(), 2u);
}

} // namespace
} // namespace quelvar
