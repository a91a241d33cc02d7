// A long run of random user actions on the real main window and its dialogs. The run is fixed by its
// seed: a failure names the seed and the action, and running again repeats it exactly.
// QUELVAR_MONKEY_SEED and QUELVAR_MONKEY_ACTIONS try other runs without a rebuild.

#include "expression/expressiondialog.h"
#include "save/savedialog.h"
#include "support/fakemessages.h"
#include "support/mainwindowdriver.h"
#include "tools/twopointdialog.h"
#include "tools/labeldialog.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>

using namespace quelvar;
using namespace quelvar::test;

namespace {

// Used when QUELVAR_MONKEY_SEED is unset or unreadable, so a plain run always replays the same
// sequence of actions.
constexpr std::uint32_t defaultSeed = 20040917;
// Used when QUELVAR_MONKEY_ACTIONS is unset, unreadable, zero or negative.
constexpr int defaultActions = 3000;
// Handed to the main window and typed into the expression dialog; pressing Command1 with exactly
// this text must hide that dialog, as checked in workExpressionDialog.
const QString accessText = QStringLiteral("quartzmoped");

std::uint32_t seedFromEnvironment()
{
    bool ok = false;
    // toUInt sets ok to false for an unset, empty or non-numeric value such as "abc", and the
    // default seed is used then.
    const auto seed = qEnvironmentVariable("QUELVAR_MONKEY_SEED").toUInt(&ok);
    return ok ? seed : defaultSeed;
}

int actionsFromEnvironment()
{
    bool ok = false;
    // A value of "0" or "-5" reads fine but still falls back to the default, so a run never has
    // zero actions.
    const int actions = qEnvironmentVariableIntValue("QUELVAR_MONKEY_ACTIONS", &ok);
    return ok && actions > 0 ? actions : defaultActions;
}

// A text the program composed from numbers must not show what a failed computation gives.
bool showsNonNumber(const QString &text)
{
    // Matches anywhere in the text and in any case, so "NaN", "-inf" and "Infinity" are all
    // caught.
    return text.contains(QLatin1String("inf"), Qt::CaseInsensitive)
        || text.contains(QLatin1String("nan"), Qt::CaseInsensitive);
}

// Short enough for a failure message; control characters made visible.
std::string shown(const QString &text)
{
    // Cut to 60 characters first, so only the visible part is rewritten.
    QString s = text.left(60);
    for (QChar &c : s) {
        // Control characters 0x00–0x1F become their Unicode control pictures at U+2400 plus the
        // code, so a tab (0x09) shows as U+2409; DEL becomes U+2421.
        if (c.unicode() < 0x20)
            c = QChar(0x2400 + c.unicode());
        else if (c.unicode() == 0x7f)
            c = QChar(0x2421);
    }
    std::string out = '"' + s.toStdString() + '"';
    // The note gives the full length of the original, so a 5000-digit text shows its first 60
    // digits and "... (5000 chars)".
    if (text.size() > 60)
        out += "... (" + std::to_string(text.size()) + " chars)";
    return out;
}

// The offscreen platform warns at every raise() of a dialog; thousands of those lines would bury a
// failure. Other messages pass on.
class QuietRaise
{
public:
    // The previous handler is kept in a function-local static because filter is installed as a
    // plain function pointer and has no object to reach; the destructor puts that handler back.
    QuietRaise() { previous() = qInstallMessageHandler(&filter); }
    ~QuietRaise() { qInstallMessageHandler(previous()); }
    QuietRaise(const QuietRaise &) = delete;
    QuietRaise &operator=(const QuietRaise &) = delete;

private:
    static QtMessageHandler &previous()
    {
        // Null until the first QuietRaise is constructed.
        static QtMessageHandler handler = nullptr;
        return handler;
    }
    static void filter(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (message.contains(QLatin1String("does not support raise()")))
            return;
        // Other messages go to the handler that was installed before; when that slot is null the
        // message goes nowhere.
        if (previous())
            previous()(type, context, message);
    }
};

// Holds the generator, the main window, its fake message sink and the action counts; act runs one
// weighted random action, settle stands in for the event loop, and checkInvariants compares
// captions and texts with the widget state after each action.
class Monkey
{
public:
    // Members start in declaration order, so m_rng and m_messages exist before m_w is built from
    // m_messages.
    Monkey(std::uint32_t seed, const QString &saveDirectory)
        : m_rng(seed)
        , m_saveDirectory(saveDirectory)
    {
        m_w->show();
        // The first value change of the "sf" bar sets m_zoomChanged, which switches
        // checkInvariants from the starting caption to the computed one; the window is the
        // connection's context, so the lambda stops running once the window is gone.
        QObject::connect(bar(m_w.get(), "sf"), &QScrollBar::valueChanged, m_w.get(), [this] { m_zoomChanged = true; });
        settle();
    }

    // One random action; returns what it did, for the trace of a failure.
    std::string act()
    {
        // Rolls 0–99 give the weights: 12 scroll, 7 check box, 6 family, 14 typing, 13 button, 4
        // menu, 2 window shape, 12 canvas and the remaining 30 dialogs.
        const int roll = below(100);
        if (roll < 12)
            return moveScrollBar();
        if (roll < 19)
            return toggleCheckBox();
        if (roll < 25)
            return pickAFamily();
        if (roll < 39)
            return typeIntoMainWindow();
        if (roll < 52)
            return pressButton();
        if (roll < 56)
            return triggerMenu();
        if (roll < 58)
            return reshapeWindow();
        if (roll < 70)
            return useCanvas();
        return workADialog();
    }

    // What a return to the event loop does between two user actions.
    static void settle()
    {
        // processEvents does not run deferred deletes, so objects released with deleteLater are
        // destroyed here explicitly, as they would be on a return to the loop.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void checkInvariants()
    {
        MainWindow &w = *m_w;
        // Bars are looked up by object name on every call. In the zoom rule below, a value of 5
        // gives 2 and 7 gives 4, since 2.5 goes to the even 2 and 3.5 to the even 4.
        const auto barValue = [&](const char *name) { return bar(&w, name)->value(); };
        // The captions worked out in whole numbers, apart from the program's number texts: half the zoom
        // with a tie going to the even neighbour, the colour's share of 255 in whole percent, cut down.
        const auto halfToEven = [](int v) { return v / 2 + (v % 2 == 1 && (v / 2) % 2 == 1 ? 1 : 0); };
        // The zoom label starts as "10%" and follows its rule from the first change on.
        EXPECT_EQ(labelText(&w, "lsf"),
            m_zoomChanged ? QString::number(halfToEven(barValue("sf"))) + u'%' : QStringLiteral("10%"));
        // The fw1 caption is the negated bar value, so a value of 30 must read "-30"; fw2 and cx
        // show the value unchanged.
        EXPECT_EQ(labelText(&w, "lfw1"), QString::number(-barValue("fw1")));
        EXPECT_EQ(labelText(&w, "lfw2"), QString::number(barValue("fw2")));
        EXPECT_EQ(labelText(&w, "lcx"), QString::number(barValue("cx")));
        // Integer division cuts the share down: 128 gives 12800 / 255 = 50 and so "50%", and 255
        // gives "100%".
        for (const char *colour : { "ysr", "ysg", "ysb" }) {
            // Each caption is named "l" plus its bar's name, as in "lysr".
            const QByteArray caption = QByteArray("l") + colour;
            EXPECT_EQ(labelText(&w, caption.constData()), QString::number(barValue(colour) * 100 / 255) + u'%')
                << colour;
        }
        const QString step = edit(&w, "tj")->text();
        // In button text a single '&' marks a mnemonic and "&&" shows one '&', so a step of "1&2"
        // must appear on the plus button as "+1&&2".
        const QString literal = QString(step).replace(u'&', QStringLiteral("&&"));
        EXPECT_EQ(button(&w, "jian")->text(), u'-' + literal);
        EXPECT_EQ(button(&w, "jia")->text(), u'+' + literal);

        // The picture keeps its fixed size and a pixel ratio of 1 whatever the window's shape.
        const QImage picture = w.canvas()->image();
        EXPECT_EQ(picture.size(), CanvasWidget::canvasSize);
        EXPECT_EQ(picture.devicePixelRatio(), 1.0);

        // Boxes: only what the program wrote itself is judged, not what the monkey typed.
        for (const char *name : { "ta", "tb", "tc", "td", "tj", "tjs" }) {
            QLineEdit *box = edit(&w, name);
            const auto typed = m_typed.find(box);
            // A box the monkey never typed into, or whose text changed since it typed, holds
            // program-written text and is judged; a box still holding the monkey's own "nan" is
            // left alone.
            if (typed == m_typed.end() || typed->second != box->text()) {
                EXPECT_FALSE(showsNonNumber(box->text())) << name << " = " << shown(box->text());
            }
        }
        // The formula joins typed coefficients with pieces and numbers of its own.
        QString formula = child<QPlainTextEdit>(&w, "shs")->toPlainText();
        // Only non-empty coefficients are masked; an empty text would match at every position.
        std::vector<QString> coefficients;
        for (const char *name : { "ta", "tb", "tc", "td" })
            if (!edit(&w, name)->text().isEmpty())
                coefficients.push_back(edit(&w, name)->text());
        std::sort(coefficients.begin(), coefficients.end(),
            [](const QString &a, const QString &b) { return a.size() > b.size(); });
        for (const QString &typed : coefficients)
            formula.replace(typed, QString(QChar(0xfffd)));
        // The failure message shows the unmasked formula.
        EXPECT_FALSE(showsNonNumber(formula)) << "shs = " << shown(child<QPlainTextEdit>(&w, "shs")->toPlainText());
        const QString result = child<QPlainTextEdit>(&w, "tjsjg")->toPlainText();
        EXPECT_FALSE(showsNonNumber(result)) << "tjsjg = " << shown(result);
        // Covers every label in the window, the bar captions included.
        for (const QLabel *label : w.findChildren<QLabel *>())
            EXPECT_FALSE(showsNonNumber(label->text()))
                << label->objectName().toStdString() << " = " << shown(label->text());
    }

    // Closes what is open, ends the window, and tells whether any of its windows outlived it.
    void finish()
    {
        // Dialogs are closed first, and the two settles let their deferred deletions and the
        // window's own run before the test inspects the top-level widgets.
        for (QWidget *dialog : openDialogs())
            dialog->close();
        settle();
        m_w.reset();
        settle();
    }

    void printCounts() const
    {
        // One line per action kind, in the map's alphabetical order, then the number of messages
        // the fake sink recorded.
        for (const auto &[kind, n] : m_counts)
            std::cout << kind << ' ' << n << '\n';
        std::cout << "messages " << m_messages.messages.size() << '\n';
    }
    int count(const std::string &kind) const
    {
        // A kind never done counts as 0.
        const auto found = m_counts.find(kind);
        return found == m_counts.end() ? 0 : found->second;
    }

    // The access text, typed and run: the rare road that the random texts may miss.
    std::string hiddenModeNow()
    {
        // Shows the expression dialog, types the access text into it and passes 5 to
        // workExpressionDialog, which skips typing and the check box and presses Command1, so the
        // access check runs.
        child<QAction>(m_w.get(), "renyihanshu")->trigger();
        settle();
        auto *form = qobject_cast<ExpressionDialog *>(m_w->expressionDialog());
        EXPECT_NE(form, nullptr);
        // Without a dialog there is nothing to type into; the failure is already recorded above.
        if (!form)
            return "no expression window";
        // Consumed by expressionText through std::exchange, so only the next text is forced.
        m_forceAccessText = true;
        typeInto(child<QLineEdit>(form, "Text1"), expressionText());
        return workExpressionDialog(form, 5);
    }

private:
    // Uses % on the raw generator output rather than a standard distribution, because mt19937's
    // output is fixed by the standard for a given seed while distributions vary between libraries;
    // n must be positive.
    int below(int n) { return static_cast<int>(m_rng() % static_cast<std::uint32_t>(n)); }
    bool chance(int percent) { return below(100) < percent; }
    // N is deduced from the array, so every entry can be picked.
    template <typename T, std::size_t N> const T &oneOf(const T (&items)[N]) { return items[below(int(N))]; }
    // Counts the kind and builds the trace line: done("scroll", "sf = 7") returns "scroll sf = 7".
    std::string done(const std::string &kind, const std::string &detail = {})
    {
        ++m_counts[kind];
        return detail.empty() ? kind : kind + " " + detail;
    }

    // ---- texts -------------------------------------------------------------------------------------

    QString digits(int n)
    {
        // Leading zeros are allowed.
        QString s;
        s.reserve(n);
        for (int i = 0; i < n; ++i)
            s += QChar(u'0' + below(10));
        return s;
    }

    QString randomNumber()
    {
        // Four shapes: an integer from -1000 to 1000; a fixed-point value from -100 to 100 with
        // 0–4 decimals; a mantissa with an exponent from -330 to 330, past the range of double
        // both ways; or a bare fraction such as ".5" or "-.123".
        switch (below(4)) {
        case 0:
            return QString::number(below(2001) - 1000);
        case 1:
            // A draw of 123456 gives 23.456, which with 2 decimals prints as "23.46".
            return QString::number((below(200001) - 100000) / 1000.0, 'f', below(5));
        case 2:
            return QString::number(1 + below(9)) + u'.' + digits(1 + below(6)) + (chance(50) ? u'e' : u'E')
                + QString::number(below(661) - 330);
        default:
            return (chance(30) ? QStringLiteral("-") : QString()) + u'.' + digits(1 + below(3));
        }
    }

    QString longDigits()
    {
        // Between 300 and 4999 digits, then one of four shapes around them.
        const QString body = digits(300 + below(4700));
        switch (below(4)) {
        case 0:
            return u'-' + body;
        case 1:
            return QStringLiteral("0.") + body;
        case 2:
            return body + QStringLiteral("e-") + digits(3);
        default:
            return body;
        }
    }

    QString controlCharacters()
    {
        QString s;
        // One to eight characters; kind 0 is a control character, 1 is DEL, and 2–3 a digit, so
        // about half are digits.
        for (int i = 0, n = 1 + below(8); i < n; ++i) {
            const int kind = below(4);
            if (kind == 0)
                s += QChar(below(0x20));
            else if (kind == 1)
                s += QChar(0x7f);
            else
                s += QChar(u'0' + below(10));
        }
        return s;
    }

    QString wideText()
    {
        // Full-width digits and signs, CJK words, a superscript, emoji including a joined
        // sequence, and invisible or direction-changing characters.
        static const char16_t *const texts[]
            = { u"１２３", u"１．５", u"－２", u"１ｅ３", u"二次函数", u"你好，世界", u"正切", u"x²", u"３×ｘ", u"πｘ",
                  u"😀", u"1😀2", u"👨‍👩‍👧", u"\u200b1", u"\u00a0 5", u"Ω", u"\u202e123" };
        return QString::fromUtf16(oneOf(texts));
    }

    QString randomCharacters()
    {
        // Digits, exponent letters, signs, '&' forms, brackets, punctuation and a tab.
        static const QString pool = QStringLiteral(" 0123456789.eEdD+-&HhOo*/()^,xX!\"#$%'<>?@[]\\_`{|}~\t");
        QString s;
        // Zero to fifteen characters, so the result may be empty.
        for (int i = 0, n = below(16); i < n; ++i)
            s += pool[below(int(pool.size()))];
        return s;
    }

    QString specialText()
    {
        // Texts near and past the limits of double and float, tiny subnormal values, "nan" and
        // "inf" spellings, '&'-prefixed forms, padded whitespace, partial numbers and a comma.
        static const char *const texts[] = { "", "0", "-0", "1e308", "-1e308", "1e309", "1e999", "-1e999", "1E+308",
            "1.79769313486231E+308", "1.7976931348623157E+308", "nan", "inf", "-inf", "NaN", "Infinity", "1e-320",
            "4.9e-324", "-1e-320", "&", "&&", "&H", "&HFFFF", "&HFFFFFFFFFFFFFFFFFFFF", "&O777", "  12  ", "\t3\n",
            "1d5", ".", "-", "+", "e", "1e", "0.1", "0.09", "100", "100.0001", "abc", "2a", "1,5", "1 2", "0.5", "1",
            "2", "-2", "1e10", "1e-300", "1e300", "1e20", "1e38", "-3.4e38", "3.5e38", "1.5e-45", "1e-46" };
        return QString::fromLatin1(oneOf(texts));
    }

    QString randomText()
    {
        // Of ten draws, three give a special text, one each a number, long digits, control
        // characters, wide text or random characters, one a concatenation and one an empty text.
        switch (below(10)) {
        case 0:
        case 1:
        case 2:
            return specialText();
        case 3:
            return randomNumber();
        case 4:
            return longDigits();
        case 5:
            return controlCharacters();
        case 6:
            return wideText();
        case 7:
            return randomCharacters();
        case 8:
            // Recurses with a one-in-ten chance each time, so the chain ends with probability 1.
            return specialText() + randomText();
        default:
            return {};
        }
    }

    // expression = term { ("+" | "-") term }, term = factor { ("*" | "/" | "\" | " mod ") factor },
    // factor = ["-"] primary ["^" factor], primary = number | x | pi | function "(" expression ")" | "(" expression ")"
    QString expression(int depth)
    {
        // Each nested call raises depth by one; from depth 4 on, no operators are added and
        // primary only yields leaves, which bounds the recursion.
        QString s = term(depth);
        // Each extra term has a 30% chance, so on average fewer than half a term is added.
        while (depth < 4 && chance(30))
            s += QString::fromLatin1(chance(50) ? "+" : "-") + term(depth + 1);
        return s;
    }
    QString term(int depth)
    {
        static const char *const operators[] = { "*", "/", "\\", " mod " };
        QString s = factor(depth);
        while (depth < 4 && chance(25))
            s += QString::fromLatin1(oneOf(operators)) + factor(depth + 1);
        return s;
    }
    QString factor(int depth)
    {
        // A leading minus 15% of the time.
        QString s = (chance(15) ? QStringLiteral("-") : QString()) + primary(depth);
        if (depth < 4 && chance(15))
            s += u'^' + factor(depth + 1);
        return s;
    }
    QString primary(int depth)
    {
        static const char *const functions[]
            = { "sin", "cos", "tan", "atn", "exp", "log", "sqr", "abs", "fix", "int", "sgn", "round" };
        // At depth 4 and beyond only kinds 0–2 (number, x, pi) are possible.
        const int kind = depth >= 4 ? below(3) : below(5);
        switch (kind) {
        case 0:
            // Special texts are trimmed, so "  12  " becomes "12" and "\t3\n" becomes "3"; the
            // empty one leaves an operand missing, as in "x+".
            return chance(50) ? randomNumber() : specialText().trimmed();
        case 1:
            // Mixes the case of the variable.
            return chance(80) ? QStringLiteral("x") : QStringLiteral("X");
        case 2:
            return QStringLiteral("pi");
        case 3:
            return QString::fromLatin1(oneOf(functions)) + u'(' + expression(depth + 1) + u')';
        default:
            return u'(' + expression(depth + 1) + u')';
        }
    }

    // Far deeper than any pupil nests, around the evaluator's limit and well beyond it.
    QString deepExpression()
    {
        // Between 200 and 5199 levels.
        const int depth = 200 + below(5000);
        switch (below(4)) {
        case 0:
            // Half the time the brackets are left open, as in "((((x".
            return QString(depth, u'(') + u'x' + (chance(50) ? QString(depth, u')') : QString());
        case 1:
            return QString(depth, u'-') + u'x';
        case 2:
            // A long chain such as "x^x^x"; the sin( case below is never closed.
            return QStringLiteral("x") + QStringLiteral("^x").repeated(depth);
        default:
            return QStringLiteral("sin(").repeated(depth) + u'x';
        }
    }

    QString expressionText()
    {
        // The forced flag is read and cleared at once, so it forces exactly one text; otherwise
        // the access text comes 3% of the time, and of the rest a random text, access text plus
        // random text and a deep expression each take one eighth and a grammar expression five
        // eighths.
        if (std::exchange(m_forceAccessText, false) || chance(3))
            return accessText;
        switch (below(8)) {
        case 0:
            return randomText();
        case 1:
            return accessText + randomText();
        case 2:
            return deepExpression();
        default:
            return expression(0);
        }
    }

    QString fileName()
    {
        // Slashes, dot segments and the empty name.
        static const char *const names[]
            = { "a/b", "/", "//", "sub/", "/lead", "x//y", "../up", "./here", "x/../y", "..", ".", "", "pic" };
        // The save directory is save/inner, two levels under the temporary root, so ".." or
        // "../up" still stays inside save/, which the final check accepts.
        if (chance(50))
            return QString::fromLatin1(oneOf(names));
        // Never more than one level up, so a name cannot lead out of the temporary directory.
        return randomText().remove(u'/');
    }

    // ---- typing ------------------------------------------------------------------------------------

    std::string typeInto(QLineEdit *box, const QString &text)
    {
        // Only texts under 24 characters made of ASCII 0x20–0x7E are typed key by key, and then
        // 40% of the time.
        bool printable = text.size() < 24;
        for (QChar c : text)
            printable = printable && c.unicode() >= 0x20 && c.unicode() < 0x7f;
        if (printable && chance(40)) {
            // Key by key, as a user types: every keystroke runs the box's handlers.
            box->selectAll();
            // Delete on the full selection empties the box before keyClicks types each character.
            QTest::keyClick(box, Qt::Key_Delete);
            QTest::keyClicks(box, text);
        } else {
            // setText emits textChanged but not textEdited, so handlers that only react to editing
            // do not run on this path.
            box->setText(text);
        }
        // Records what the box holds afterwards, not the text given, so any change the box made
        // while taking it also counts as typed for checkInvariants.
        m_typed[box] = box->text();
        return box->objectName().toStdString() + " <- " + shown(text);
    }

    // ---- main window -------------------------------------------------------------------------------

    std::string moveScrollBar()
    {
        static const char *const names[] = { "sf", "fw1", "fw2", "cx", "ysr", "ysg", "ysb" };
        QScrollBar *b = bar(m_w.get(), oneOf(names));
        // 0 and 1 go to an end of the range, 2 runs a slider action, and 3–4 set a uniform value.
        const int how = below(5);
        if (how == 0) {
            b->setValue(b->minimum());
        } else if (how == 1) {
            b->setValue(b->maximum());
        } else if (how == 2) {
            static const QAbstractSlider::SliderAction actions[]
                = { QAbstractSlider::SliderSingleStepAdd, QAbstractSlider::SliderSingleStepSub,
                      QAbstractSlider::SliderPageStepAdd, QAbstractSlider::SliderPageStepSub,
                      QAbstractSlider::SliderToMinimum, QAbstractSlider::SliderToMaximum };
            b->triggerAction(oneOf(actions));
        } else {
            // With a range of 1 to 100, below(100) gives 0–99 and the value lands on 1–100, both
            // ends included.
            b->setValue(b->minimum() + below(b->maximum() - b->minimum() + 1));
        }
        // Reports the value after the move.
        return done("scroll", b->objectName().toStdString() + " = " + std::to_string(b->value()));
    }

    std::string toggleCheckBox()
    {
        static const char *const names[] = { "cha", "chb", "chc", "chd", "gj", "chw", "chk" };
        QCheckBox *box = check(m_w.get(), oneOf(names));
        // Half the time a real mouse click near the left edge at mid-height, otherwise click().
        if (chance(50))
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
        else
            box->click();
        return done("check", box->objectName().toStdString() + (box->isChecked() ? " on" : " off"));
    }

    std::string pickAFamily()
    {
        // Indices 0–6 go to the driver's pickFamily.
        const int index = below(7);
        pickFamily(m_w.get(), index);
        return done("family", std::to_string(index));
    }

    std::string typeIntoMainWindow()
    {
        static const char *const names[] = { "ta", "tb", "tc", "td", "tj", "tjs", "cb" };
        const char *name = oneOf(names);
        // For "cb" the combo box's own line edit takes the typing.
        QLineEdit *box
            = name == std::string("cb") ? child<QComboBox>(m_w.get(), "cb")->lineEdit() : edit(m_w.get(), name);
        // A disabled box counts as refused, not as typing.
        if (!box->isEnabled())
            return done("type-refused", name);
        // Steps in tj are mostly sensible, so that stepping runs more often than it is refused.
        const QString text = name == std::string("tj") && chance(50) ? specialText() : randomText();
        return done("type", typeInto(box, text));
    }

    std::string pressButton()
    {
        // Duplicates set the weights: jian, jia, ht and js each come twice as often as qp, dd and
        // bc.
        static const char *const names[] = { "jian", "jia", "jian", "jia", "ht", "ht", "qp", "js", "js", "dd", "bc" };
        const char *name = oneOf(names);
        button(m_w.get(), name)->click();
        // Posted events run before a save dialog is aimed.
        settle();
        if (name == std::string("bc"))
            aimSaveDialog();
        return done("button", name);
    }

    std::string triggerMenu()
    {
        // Never tuichu: it ends the program.
        static const char *const names[] = { "baocun", "renyihanshu", "huifumoren", "help" };
        const char *name = oneOf(names);
        auto *action = child<QAction>(m_w.get(), name);
        // When the action has a shortcut, 30% of the time its first key combination is pressed on
        // the window instead.
        if (!action->shortcut().isEmpty() && chance(30)) {
            const QKeyCombination keys = action->shortcut()[0];
            QTest::keyClick(m_w.get(), keys.key(), keys.keyboardModifiers());
        } else {
            action->trigger();
        }
        settle();
        if (name == std::string("baocun"))
            aimSaveDialog();
        return done("menu", name);
    }

    // The canvas keeps its picture whatever becomes of the window around it.
    std::string reshapeWindow()
    {
        // Four shapes; the resize asks for 50–2049 by 50–1549, and the trace reports the size read
        // back afterwards.
        switch (below(4)) {
        case 0:
            m_w->showMaximized();
            return done("window", "maximized");
        case 1:
            m_w->showMinimized();
            return done("window", "minimized");
        case 2:
            m_w->showNormal();
            return done("window", "normal");
        default:
            m_w->resize(50 + below(2000), 50 + below(1500));
            return done("window", std::to_string(m_w->width()) + "x" + std::to_string(m_w->height()));
        }
    }

    // A save dialog starts in the process's directory; every one is pointed at the temporary one at once.
    void aimSaveDialog()
    {
        // With no save dialog, the cast yields null and nothing happens.
        if (auto *form = qobject_cast<SaveDialog *>(m_w->saveDialog()))
            form->setCurrentDirectory(m_saveDirectory);
    }

    // Each coordinate is 0, the last pixel, or a random pixel inside; when mayLeave is set, one
    // draw in six falls 1 to 30 pixels outside either edge, from -30 up to extent + 29.
    QPoint canvasPoint(bool mayLeave)
    {
        const QSize size = CanvasWidget::canvasSize;
        const auto coordinate = [&](int extent) {
            switch (below(6)) {
            case 0:
                return 0;
            case 1:
                return extent - 1;
            case 2:
                return mayLeave ? (chance(50) ? -1 - below(30) : extent + below(30)) : below(extent);
            default:
                return below(extent);
            }
        };
        return { coordinate(size.width()), coordinate(size.height()) };
    }

    void moveOnCanvas(QPoint at, Qt::MouseButtons buttons)
    {
        // The event carries the held buttons and is sent straight to the canvas, so it is handled
        // before this returns.
        QWidget *canvas = m_w->canvas();
        QMouseEvent event(
            QEvent::MouseMove, QPointF(at), canvas->mapToGlobal(QPointF(at)), Qt::NoButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(canvas, &event);
    }

    std::string useCanvas()
    {
        QWidget *canvas = m_w->canvas();
        const QPoint at = canvasPoint(false);
        const std::string where = QStringLiteral("(%1,%2)").arg(at.x()).arg(at.y()).toStdString();
        // 0 is a stroke, 1 plain moves, 2 a click, 3 a double click, and both 4 and 5 a
        // right-click.
        switch (below(6)) {
        case 0: {
            QTest::mousePress(canvas, Qt::LeftButton, {}, at);
            QPoint last = at;
            // One to twenty moves, which may leave the canvas; the release happens at the last
            // point.
            for (int i = 0, n = 1 + below(20); i < n; ++i) {
                last = canvasPoint(true);
                moveOnCanvas(last, Qt::LeftButton);
            }
            QTest::mouseRelease(canvas, Qt::LeftButton, {}, last);
            return done("stroke", where);
        }
        case 1:
            for (int i = 0, n = 1 + below(5); i < n; ++i)
                moveOnCanvas(canvasPoint(false), Qt::NoButton);
            return done("moves", where);
        case 2:
            moveOnCanvas(at, Qt::NoButton);
            // Left button 85% of the time, otherwise middle.
            QTest::mouseClick(canvas, chance(85) ? Qt::LeftButton : Qt::MiddleButton, {}, at);
            return done("click", where);
        case 3:
            moveOnCanvas(at, Qt::NoButton);
            // Press, release, double-click, release is the order a real double click delivers.
            QTest::mousePress(canvas, Qt::LeftButton, {}, at);
            QTest::mouseRelease(canvas, Qt::LeftButton, {}, at);
            QTest::mouseDClick(canvas, Qt::LeftButton, {}, at);
            QTest::mouseRelease(canvas, Qt::LeftButton, {}, at);
            return done("double-click", where);
        default:
            // Opens, or brings up, the graph-label dialog.
            QTest::mousePress(canvas, Qt::RightButton, {}, at);
            QTest::mouseRelease(canvas, Qt::RightButton, {}, at);
            return done("right-click", where);
        }
    }

    // ---- dialogs -----------------------------------------------------------------------------------

    std::vector<QWidget *> openDialogs() const
    {
        // Only visible dialogs count; the label dialog is found among the window's children, and
        // null entries are skipped.
        std::vector<QWidget *> open;
        for (QWidget *dialog : { m_w->saveDialog(), m_w->twoPointDialog(), m_w->expressionDialog(), m_w->helpWindow(),
                 static_cast<QWidget *>(m_w->findChild<LabelDialog *>()) })
            if (dialog && dialog->isVisible())
                open.push_back(dialog);
        return open;
    }

    void openOne()
    {
        // Five ways to open a dialog, each followed by a settle.
        switch (below(5)) {
        case 0:
            child<QAction>(m_w.get(), "baocun")->trigger();
            settle();
            aimSaveDialog();
            break;
        case 1:
            button(m_w.get(), "dd")->click();
            break;
        case 2:
            QTest::mouseClick(m_w->canvas(), Qt::RightButton, {}, canvasPoint(false));
            break;
        case 3:
            // Also how a window hidden by the access text comes back.
            child<QAction>(m_w.get(), "renyihanshu")->trigger();
            break;
        default:
            child<QAction>(m_w.get(), "help")->trigger();
            break;
        }
        settle();
    }

    std::string workADialog()
    {
        std::vector<QWidget *> open = openDialogs();
        // A new dialog is opened when none is visible, and 10% of the time anyway.
        if (open.empty() || chance(10)) {
            openOne();
            open = openDialogs();
            if (open.empty())
                return done("dialog-none");
        }
        QWidget *dialog = open[below(int(open.size()))];
        const std::string name = dialog->objectName().toStdString();
        // 9 closes the dialog; other values pass to the dialog's own worker, which splits 0–8 into
        // its actions.
        const int what = below(10);
        if (what == 9) {
            dialog->close();
            return done("dialog-close", name);
        }
        // 8% of the remaining draws press a key.
        if (chance(8)) {
            // Keys a user presses in a dialog: Escape, or Enter in one of its text boxes.
            const QList<QLineEdit *> boxes = dialog->findChildren<QLineEdit *>();
            // Escape is pressed half the time, and always when the dialog has no text box.
            if (chance(50) || boxes.isEmpty()) {
                QTest::keyClick(dialog, Qt::Key_Escape);
                return done("dialog-escape", name);
            }
            QLineEdit *box = boxes[below(int(boxes.size()))];
            // Return or the keypad's Enter.
            QTest::keyClick(box, chance(50) ? Qt::Key_Return : Qt::Key_Enter);
            return done("dialog-enter", name + " " + box->objectName().toStdString());
        }
        if (auto *form = qobject_cast<SaveDialog *>(dialog))
            return workSaveDialog(form, what);
        if (auto *form = qobject_cast<TwoPointDialog *>(dialog))
            return workTwoPointDialog(form, what);
        if (auto *form = qobject_cast<LabelDialog *>(dialog))
            return workLabelDialog(form, what);
        if (auto *form = qobject_cast<ExpressionDialog *>(dialog))
            return workExpressionDialog(form, what);
        // The help window: only its contact box takes typing.
        if (what >= 5) {
            dialog->close();
            return done("dialog-close", name);
        }
        auto *contact = child<QPlainTextEdit>(dialog, "Text2");
        contact->setPlainText(randomText());
        return done("help-type");
    }

    QString coordinate()
    {
        // 70% of the time a number from -15 to 15 with up to three decimals: a draw of 15500 gives
        // "0.5".
        if (chance(70))
            return QString::number((below(30001) - 15000) / 1000.0);
        return randomText();
    }

    std::string workTwoPointDialog(TwoPointDialog *form, int what)
    {
        // 0–4 type a coordinate, 5–7 press Command1 and 8 Command2.
        if (what < 5) {
            const char *box = oneOf({ "Text1", "Text2", "Text3", "Text4" });
            return done("form3-type", typeInto(child<QLineEdit>(form, box), coordinate()));
        }
        if (what < 8) {
            button(form, "Command1")->click();
            return done("form3-ok");
        }
        button(form, "Command2")->click();
        return done("form3-cancel");
    }

    std::string workLabelDialog(LabelDialog *form, int what)
    {
        // 0–3 type, 4–5 click the check box, 6–7 Command1 and 8 Command2.
        if (what < 4)
            return done("form4-type", typeInto(child<QLineEdit>(form, "Text1"), randomText()));
        if (what < 6) {
            check(form, "Check1")->click();
            return done("form4-check");
        }
        if (what < 8) {
            button(form, "Command1")->click();
            return done("form4-ok");
        }
        button(form, "Command2")->click();
        return done("form4-cancel");
    }

    std::string workExpressionDialog(ExpressionDialog *form, int what)
    {
        // 0–3 type, 4 clicks the check box, and 5–8 press Command1.
        if (what < 4)
            return done("form5-type", typeInto(child<QLineEdit>(form, "Text1"), expressionText()));
        if (what < 5) {
            check(form, "Check1")->click();
            return done("form5-check");
        }
        // Read before the click, so the access check and the trace use what the box held when
        // Command1 was pressed.
        const QString text = child<QLineEdit>(form, "Text1")->text();
        button(form, "Command1")->click();
        if (text == accessText) {
            EXPECT_FALSE(form->isVisible()) << "the access text hides the window";
            return done("form5-access");
        }
        return done("form5-ok", shown(text));
    }

    std::string workSaveDialog(SaveDialog *form, int what)
    {
        // 0–2 type a name, 3 sets the extension, 4–6 press Command1 and 7–8 Command2.
        if (what < 3)
            return done("form2-type", typeInto(child<QLineEdit>(form, "Text1"), fileName()));
        if (what < 4) {
            auto *extension = child<QComboBox>(form, "Combo1");
            if (chance(50))
                extension->setCurrentIndex(below(2));
            else
                typeInto(extension->lineEdit(), randomText().remove(u'/'));
            return done("form2-extension");
        }
        if (what < 7) {
            // Nothing may ever be written outside the temporary directory.
            EXPECT_EQ(QDir(form->currentDirectory()).canonicalPath(), m_saveDirectory);
            // Taken before the click, which may change the box.
            const std::string name = shown(child<QLineEdit>(form, "Text1")->text());
            button(form, "Command1")->click();
            return done("form2-ok", name);
        }
        button(form, "Command2")->click();
        return done("form2-cancel");
    }

    // Every choice draws from this one generator in a fixed order, so a seed fixes the whole run.
    std::mt19937 m_rng;
    const QString m_saveDirectory;
    // Must stay declared before m_w: the window is built from it, and members are destroyed in
    // reverse order, so the window goes first.
    FakeMessages m_messages;
    std::unique_ptr<MainWindow> m_w = std::make_unique<MainWindow>(m_messages, accessText);
    // The last text the monkey typed into each box.
    std::map<const QLineEdit *, QString> m_typed;
    // A std::map, so printCounts lists kinds in sorted order.
    std::map<std::string, int> m_counts;
    bool m_forceAccessText = false;
    bool m_zoomChanged = false;
};

// Lists files only, hidden and system ones included, in every subdirectory.
QStringList filesUnder(const QString &directory)
{
    QStringList files;
    QDirIterator it(
        directory, QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    return files;
}

class MonkeyRun : public ::testing::Test
{
protected:
    // Creates work and save/inner under a fresh temporary root and makes work the current
    // directory, so any file written by a relative path lands there.
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        const QDir root(m_root.path());
        ASSERT_TRUE(root.mkpath(QStringLiteral("work")));
        ASSERT_TRUE(root.mkpath(QStringLiteral("save/inner")));
        m_previous = QDir::currentPath();
        // The program's own directory, where a stray file would land.
        ASSERT_TRUE(QDir::setCurrent(root.filePath(QStringLiteral("work"))));
    }
    // The old directory is restored before QTemporaryDir removes the root.
    void TearDown() override { QDir::setCurrent(m_previous); }

    // Built on the canonical root, so it compares with canonicalFilePath and canonicalPath values.
    QString path(const QString &relative) const { return QDir(m_root.path()).canonicalPath() + u'/' + relative; }

    QTemporaryDir m_root;
    QString m_previous;
};

} // namespace

TEST_F(MonkeyRun, RandomActionsKeepTheWindowConsistent)
{
    // Lives for the whole test and restores the earlier handler when the test body ends.
    const QuietRaise quiet;
    const std::uint32_t seed = seedFromEnvironment();
    const int actions = actionsFromEnvironment();
    std::cout << "monkey seed " << seed << ", " << actions << " actions\n";
    Monkey monkey(seed, path(QStringLiteral("save/inner")));
    for (int i = 0; i < actions; ++i) {
        // Puts the seed and action index on every failure in this iteration.
        SCOPED_TRACE(testing::Message() << "seed " << seed << ", action " << i);
        // At three quarters of the run (2250 of 3000), the access text is forced if it has not yet
        // been pressed.
        const bool hiddenModeDue = i == actions * 3 / 4 && monkey.count("form5-access") == 0;
        const std::string action = hiddenModeDue ? monkey.hiddenModeNow() : monkey.act();
        // Events run before the checks, as after a real user action.
        Monkey::settle();
        // Adds the action's description to the trace.
        SCOPED_TRACE(action);
        monkey.checkInvariants();
        // Stops at the first failing action, so the trace names it and later actions add no noise.
        if (HasFailure())
            break;
    }
    // The run reached every kind of action it is meant to try.
    for (const char *kind : { "scroll", "check", "family", "type", "button", "menu", "stroke", "click", "double-click",
             "right-click", "form2-ok", "form3-ok", "form4-ok", "form5-ok", "form5-access", "form2-type", "help-type",
             "dialog-close", "dialog-escape", "dialog-enter", "window" })
        EXPECT_GT(monkey.count(kind), 0) << kind;

    // Counts are printed only when QUELVAR_MONKEY_COUNTS is set.
    if (qEnvironmentVariableIsSet("QUELVAR_MONKEY_COUNTS"))
        monkey.printCounts();
    monkey.finish();
    // A top-level widget whose name starts with "Form" still present after finish fails.
    for (QWidget *top : QApplication::topLevelWidgets())
        EXPECT_FALSE(top->objectName().startsWith(QLatin1String("Form"))) << top->objectName().toStdString();
    // Nothing may be written into the current directory.
    EXPECT_TRUE(filesUnder(path(QStringLiteral("work"))).isEmpty())
        << filesUnder(path(QStringLiteral("work"))).join(u' ').toStdString();
    // At least one file must have been written, and every file under the root must resolve to a
    // path inside save/.
    const QStringList written = filesUnder(m_root.path());
    EXPECT_FALSE(written.isEmpty());
    for (const QString &file : written)
        EXPECT_TRUE(QFileInfo(file).canonicalFilePath().startsWith(path(QStringLiteral("save/"))))
            << file.toStdString();
}
