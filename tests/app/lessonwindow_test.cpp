// Lessons in the main window: saved and opened again in another window, refused whole when faulty, and
// opened from the recent list and the command line.
#include "app/commandline.h"
#include "app/lessonfile.h"
#include "app/programwindow.h"
#include "curvelist/curvelistwindow.h"
#include "lesson/lessontesting.h"
#include "support/fakemessages.h"
#include "support/mainwindowdriver.h"
#include "support/ordinaryuser.h"
#include "support/smallfilesystem.h"
#include "surface/surfacetesting.h"
#include "tools/toolstest.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QProcessEnvironment>
#include <QSettings>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

using namespace quelvar;
using namespace quelvar::test;

namespace {

using Values = std::map<std::string, std::string>;

QString yesNo(bool on)
{
    return on ? QStringLiteral("yes") : QStringLiteral("no");
}

// Everything a user sees of the controls, by objectName, with the expression window opened to read it.
Values controlValues(MainWindow &w)
{
    Values values;
    auto put = [&](const char *name, const QString &value) { values[name] = value.toStdString(); };
    auto *family = child<QComboBox>(&w, "cb");
    put("cb", QString::number(family->currentIndex()) + u' ' + family->currentText());
    put("shs", child<QPlainTextEdit>(&w, "shs")->toPlainText());
    for (const char *name : { "cha", "chb", "chc", "chd", "gj", "chw", "chk" }) {
        const QCheckBox *box = check(&w, name);
        put(name, box->text() + u' ' + yesNo(box->isChecked()) + u' ' + yesNo(box->isEnabled()));
    }
    for (const char *name : { "ta", "tb", "tc", "td", "tj", "tjs" })
        put(name, edit(&w, name)->text() + u' ' + yesNo(edit(&w, name)->isEnabled()));
    for (const char *name : { "jian", "jia" })
        put(name, button(&w, name)->text());
    for (const char *name : { "sf", "fw1", "fw2", "cx", "ysr", "ysg", "ysb" })
        put(name, QString::number(bar(&w, name)->value()));
    for (const char *name : { "lsf", "lfw1", "lfw2", "lcx", "lysr", "lysg", "lysb" })
        put(name, labelText(&w, name));
    put("ys", child<QWidget>(&w, "ys")->palette().color(QPalette::Window).name());
    child<QAction>(&w, "renyihanshu")->trigger();
    QWidget *expression = w.expressionDialog();
    put("Text1", child<QLineEdit>(expression, "Text1")->text());
    put("Check1", yesNo(child<QCheckBox>(expression, "Check1")->isChecked()));
    return values;
}

// Control by control, so that a difference names its control.
void expectSameValues(const Values &actual, const Values &expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (const auto &[name, value] : expected) {
        const auto found = actual.find(name);
        ASSERT_NE(found, actual.end()) << name;
        EXPECT_EQ(found->second, value) << name;
    }
}

// A teacher's lesson worked with the controls: a sine family stepped with its trace, another zoom, no
// grid, another pen, and an expression run; the expression window is closed again.
void prepareLesson(MainWindow &w)
{
    check(&w, "chw")->setChecked(false);
    bar(&w, "sf")->setValue(16);
    pickFamily(&w, 4);
    setText(edit(&w, "ta"), QStringLiteral("２"));
    setText(edit(&w, "tb"), QStringLiteral("0.5"));
    setText(edit(&w, "td"), QStringLiteral("-1"));
    check(&w, "cha")->setChecked(true);
    check(&w, "chd")->setChecked(true);
    setText(edit(&w, "tj"), QStringLiteral("0.25"));
    setText(edit(&w, "tjs"), QStringLiteral("π/6"));
    bar(&w, "cx")->setValue(3);
    bar(&w, "ysr")->setValue(200);
    button(&w, "ht")->click();
    button(&w, "jia")->click();
    button(&w, "jia")->click();
    button(&w, "js")->click();
    child<QAction>(&w, "renyihanshu")->trigger();
    QWidget *expression = w.expressionDialog();
    child<QLineEdit>(expression, "Text1")->setText(QStringLiteral("x^2/4-3"));
    child<QCheckBox>(expression, "Check1")->setChecked(false);
    child<QPushButton>(expression, "Command1")->click();
    expression->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class LessonWindow : public ::testing::Test
{
protected:
    QTemporaryDir folder;
    FakeMessages messages;

    LessonWindow() { QSettings().remove(QStringLiteral("recentLessons")); }

    std::unique_ptr<MainWindow> window(double displayScale = 1)
    {
        auto w = std::make_unique<MainWindow>(messages, QStringLiteral("quartzmoped"));
        w->canvas()->setDisplayScale(displayScale);
        return w;
    }

    QString path(const QString &name) const { return folder.filePath(name); }

    // The file dialogs answer with these names.
    static void answerDialogs(MainWindow &w, const QString &open, const QString &save)
    {
        w.setLessonFileChoosers([open](QWidget *, const QString &, const QString &, const QString &) { return open; },
            [save](QWidget *, const QString &, const QString &, const QString &) { return save; });
    }

    static void writeFile(const QString &path, const std::string &bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }
};

TEST_F(LessonWindow, SavedAndOpenedInAnotherWindowGivesTheSameControlsAndPixels)
{
    for (const double scale : { 1.0, 1.5 }) {
        SCOPED_TRACE(scale);
        messages.messages.clear();
        auto teacher = window(scale);
        prepareLesson(*teacher);
        // The name typed without its extension gets it.
        answerDialogs(*teacher, {}, path(QStringLiteral("正弦")));
        child<QAction>(teacher.get(), "baocunkejian")->trigger();
        ASSERT_TRUE(QFileInfo::exists(path(QStringLiteral("正弦.qvl"))));

        auto classroom = window(scale);
        // What the window could undo before belongs to the picture the lesson replaces.
        pickFamily(classroom.get(), 0);
        button(classroom.get(), "ht")->click();
        ASSERT_TRUE(child<QAction>(classroom.get(), "chexiao")->isEnabled());
        answerDialogs(*classroom, path(QStringLiteral("正弦.qvl")), {});
        child<QAction>(classroom.get(), "dakai")->trigger();
        EXPECT_TRUE(messages.messages.empty()) << messages.messages.front().text.toStdString();
        EXPECT_TRUE(samePixels(classroom->canvas()->image(), teacher->canvas()->image()));
        EXPECT_FALSE(child<QAction>(classroom.get(), "chexiao")->isEnabled());
        // The calculator's result is not kept: it belonged to the function the window showed before.
        EXPECT_EQ(child<QPlainTextEdit>(classroom.get(), "tjsjg")->toPlainText(), QStringLiteral("Y="));
        expectSameValues(controlValues(*classroom), controlValues(*teacher));

        // Drawing on goes on in the lesson's frame and pen, as in the window it was made in.
        for (MainWindow *w : { teacher.get(), classroom.get() })
            button(w, "jian")->click();
        EXPECT_TRUE(samePixels(classroom->canvas()->image(), teacher->canvas()->image()));
        EXPECT_TRUE(messages.messages.empty());
    }
}

// Two curves of different families, y = x² and y = 2^x, plotted with the window's pen.
void plotTwoCurves(MainWindow &w)
{
    pickFamily(&w, 0);
    setText(edit(&w, "ta"), QStringLiteral("1"));
    setText(edit(&w, "tb"), QStringLiteral("0"));
    setText(edit(&w, "tc"), QStringLiteral("0"));
    button(&w, "ht")->click();
    pickFamily(&w, 3);
    setText(edit(&w, "ta"), QStringLiteral("2"));
    button(&w, "ht")->click();
}

// A lesson whose curves are known by their definitions is saved as such; opened again with
// 视图改变时保留图像 on, a zoom draws both curves again at their maths positions, as a window that
// drew them at that zoom shows them.
TEST_F(LessonWindow, ALessonOfCurvesReopensWithThemAndZoomsWithAllKept)
{
    struct KeepOff
    {
        ~KeepOff() { QSettings().remove(QStringLiteral("view/keepPicture")); }
    } keepOff;
    auto teacher = window();
    child<QAction>(teacher.get(), "baoliu")->setChecked(true);
    plotTwoCurves(*teacher);
    answerDialogs(*teacher, {}, path(QStringLiteral("指数.qvl")));
    child<QAction>(teacher.get(), "baocunkejian")->trigger();
    QFile saved(path(QStringLiteral("指数.qvl")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    EXPECT_TRUE(bytes.contains("\"version\": 2")) << bytes.left(60).toStdString();
    EXPECT_TRUE(bytes.contains("\"kind\":\"curve\""));

    auto classroom = window();
    ASSERT_TRUE(child<QAction>(classroom.get(), "baoliu")->isChecked());
    answerDialogs(*classroom, path(QStringLiteral("指数.qvl")), {});
    child<QAction>(classroom.get(), "dakai")->trigger();
    ASSERT_TRUE(messages.messages.empty()) << messages.messages.front().text.toStdString();
    EXPECT_TRUE(samePixels(classroom->canvas()->image(), teacher->canvas()->image()));

    auto drawnAtFive = window();
    bar(drawnAtFive.get(), "sf")->setValue(5);
    plotTwoCurves(*drawnAtFive);
    bar(classroom.get(), "sf")->setValue(5);
    EXPECT_TRUE(samePixels(classroom->canvas()->image(), drawnAtFive->canvas()->image()));
    // Without the grid too: every view change draws the whole scene again.
    for (MainWindow *w : { classroom.get(), drawnAtFive.get() })
        check(w, "chw")->setChecked(false);
    EXPECT_TRUE(samePixels(classroom->canvas()->image(), drawnAtFive->canvas()->image()));
    EXPECT_TRUE(messages.messages.empty());

    // A dot clicked on the canvas comes back at its maths position: the window it was drawn in and the
    // reopened lesson, zoomed alike, show the same.
    QWidget &pic = *teacher->canvas();
    const QImage withoutDot = teacher->canvas()->image();
    moveTo(pic, { 600, 500 });
    QTest::mouseClick(&pic, Qt::LeftButton, {}, { 600, 500 });
    ASSERT_FALSE(samePixels(teacher->canvas()->image(), withoutDot));
    child<QAction>(teacher.get(), "baocunkejian")->trigger();
    auto pupil = window();
    answerDialogs(*pupil, path(QStringLiteral("指数.qvl")), {});
    child<QAction>(pupil.get(), "dakai")->trigger();
    ASSERT_TRUE(messages.messages.empty()) << messages.messages.front().text.toStdString();
    EXPECT_TRUE(samePixels(pupil->canvas()->image(), teacher->canvas()->image()));
    for (MainWindow *w : { teacher.get(), pupil.get() })
        bar(w, "sf")->setValue(20);
    EXPECT_TRUE(samePixels(pupil->canvas()->image(), teacher->canvas()->image()));
}

// A lesson keeps which curves are hidden, their colours changed in the list, and marked intersections:
// opened in another window, the canvas and the list are as they were.
TEST_F(LessonWindow, ALessonKeepsHiddenCurvesColoursAndIntersectionMarks)
{
    auto teacher = window();
    plotTwoCurves(*teacher);
    child<QAction>(teacher.get(), "liebiao")->trigger();
    auto *list = qobject_cast<CurveListWindow *>(teacher->curveListWindow());
    ASSERT_NE(list, nullptr);
    list->setColourChooser([](Rgb, QWidget *) { return std::optional<Rgb>(RGB(213, 94, 1)); });
    auto *rows = child<QListWidget>(list, "List1");
    ASSERT_EQ(rows->count(), 2);
    const QImage shown = teacher->canvas()->image();
    rows->item(0)->setCheckState(Qt::Unchecked);
    rows->item(1)->setSelected(true);
    button(list, "Command2")->click();
    QCoreApplication::processEvents();
    ASSERT_FALSE(samePixels(teacher->canvas()->image(), shown));
    answerDialogs(*teacher, {}, path(QStringLiteral("列表.qvl")));
    child<QAction>(teacher.get(), "baocunkejian")->trigger();

    auto classroom = window();
    answerDialogs(*classroom, path(QStringLiteral("列表.qvl")), {});
    child<QAction>(classroom.get(), "dakai")->trigger();
    ASSERT_TRUE(messages.messages.empty()) << messages.messages.front().text.toStdString();
    EXPECT_TRUE(samePixels(classroom->canvas()->image(), teacher->canvas()->image()));
    child<QAction>(classroom.get(), "liebiao")->trigger();
    auto *opened = child<QListWidget>(classroom->curveListWindow(), "List1");
    ASSERT_EQ(opened->count(), 2);
    EXPECT_EQ(opened->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(opened->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(opened->item(1)->icon().pixmap(14, 14).toImage().pixel(7, 7), qRgb(213, 94, 1));
    // Shown again, the hidden curve is as it was drawn.
    opened->item(0)->setCheckState(Qt::Checked);
    rows->item(0)->setCheckState(Qt::Checked);
    EXPECT_TRUE(samePixels(classroom->canvas()->image(), teacher->canvas()->image()));

    // Marks where y = x² meets y = 2^x, written into the lesson by hand: drawn where they lie, and saved again.
    QFile saved(path(QStringLiteral("列表.qvl")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    std::string bytes = saved.readAll().toStdString();
    const std::string items = "\"items\": [\n";
    ASSERT_NE(bytes.find(items), std::string::npos);
    const std::string marks = "      {\"kind\":\"intersections\",\"colour\":[204,0,0],\"width\":1,\"axisNumbers\":true,"
                              "\"piTicks\":false,\"points\":[[2,4],[4,16]],\"labels\":[\"(2, 4)\",\"(4, 16)\"]},\n";
    bytes.insert(bytes.find(items) + items.size(), marks);
    writeFile(path(QStringLiteral("交点.qvl")), bytes);
    auto pupil = window();
    answerDialogs(*pupil, path(QStringLiteral("交点.qvl")), path(QStringLiteral("交点again.qvl")));
    child<QAction>(pupil.get(), "dakai")->trigger();
    ASSERT_TRUE(messages.messages.empty()) << messages.messages.front().text.toStdString();
    const QPointF dot = pupil->surface().toPixel(2, 4);
    EXPECT_EQ(pupil->canvas()->image().pixel(dot.toPoint()), qRgb(204, 0, 0));
    child<QAction>(pupil.get(), "baocunkejian")->trigger();
    QFile again(path(QStringLiteral("交点again.qvl")));
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_TRUE(again.readAll().contains("\"labels\":[\"(2, 4)\",\"(4, 16)\"]"));
}

// A lesson of a fresh window brings back a fresh window, whatever the window showed before.
TEST_F(LessonWindow, LessonOfAFreshWindowResetsThePanel)
{
    auto fresh = window();
    ASSERT_TRUE(fresh->saveLesson(path(QStringLiteral("空白.qvl"))));
    auto used = window();
    prepareLesson(*used);
    ASSERT_TRUE(used->openLesson(path(QStringLiteral("空白.qvl"))));
    Values expected = controlValues(*fresh);
    Values opened = controlValues(*used);
    // Captions that only their handlers write keep what those last wrote, as a user moving the bars back
    // leaves them: at the start the zoom caption says 10% and the swatch is pure blue.
    EXPECT_EQ(opened["lsf"], "5%");
    EXPECT_EQ(opened["ys"], "#1121f1");
    for (const char *handlerOnly : { "lsf", "ys" })
        opened.erase(handlerOnly), expected.erase(handlerOnly);
    expectSameValues(opened, expected);
    EXPECT_TRUE(samePixels(used->canvas()->image(), fresh->canvas()->image()));
    EXPECT_TRUE(messages.messages.empty());
}

// A logarithm to the base 1 would be refused with a message at every redraw: opening it redraws nothing
// and asks nothing, and the picture is the lesson's alone.
TEST_F(LessonWindow, OpeningRunsNoHandlerThatRedrawsOrAsks)
{
    Lesson lesson;
    lesson.family = 2;
    lesson.coefficients = { "1", "", "", "" };
    lesson.zoom = 50;
    lesson.rangeLeft = 3;
    lesson.grid = false;
    lesson.ticks = false;
    LessonDrawing clear;
    clear.colour = RGB(250, 240, 230);
    lesson.drawings = { clear };
    ASSERT_EQ(writeLessonFile(lesson, path(QStringLiteral("底.qvl"))), QString());

    auto w = window();
    ASSERT_TRUE(w->openLesson(path(QStringLiteral("底.qvl"))));
    EXPECT_TRUE(messages.messages.empty());
    const QImage picture = w->canvas()->image();
    EXPECT_TRUE(test::pixelsNot(picture, test::asPixel(RGB(250, 240, 230))).empty());
    EXPECT_FALSE(child<QAction>(w.get(), "chexiao")->isEnabled());
    EXPECT_EQ(w->currentLesson(), lesson);
}

TEST_F(LessonWindow, FaultyFileLeavesTheWindowAsItWasAndSaysWhatIsWrong)
{
    using lessontest::validFile;
    auto spoilt = [](std::string_view from, std::string_view to) {
        std::string file = validFile();
        const std::size_t at = file.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? file : file.replace(at, from.size(), to);
    };
    std::string manyDrawings = "{\"kind\": \"clear\", \"colour\": [1, 1, 1]}";
    for (std::size_t i = 0; i < lessonlimits::drawings; ++i)
        manyDrawings += ", {\"kind\": \"clear\", \"colour\": [1, 1, 1]}";
    struct Case
    {
        const char *name;
        std::string bytes;
        const char *said;
    };
    const Case cases[] = {
        { "malformed JSON", spoilt("\"version\": 1,", "\"version\": 1"), "第 4 行第 3 列：JSON 格式错误" },
        { "wrong format name", spoilt("\"quelvar-lesson\"", "\"quelvar-picture\""), "不是 Quelvar 课件" },
        { "newer version", spoilt("\"version\": 1", "\"version\": 3"), "格式版本" },
        { "wrong type", spoilt("\"trace\": true", "\"trace\": \"yes\""), "“functions.trace”（轨迹）" },
        { "out of range", spoilt("\"zoom\": 10", "\"zoom\": 300"), "值 300 不在 1 到 200 之间" },
        { "missing field", spoilt("\"calculator\": {\"x\": \"2\"},", ""), "“calculator”（计算器）：缺少这一项" },
        { "text too long", spoilt("\"step\": \"1\"", "\"step\": \"" + std::string(301, '1') + "\""), "变化步长" },
        { "too many drawings", spoilt("{\"kind\": \"clear\", \"colour\": [255, 255, 255]}", manyDrawings), "画布" },
        { "not UTF-8", spoilt("\"text\": \"A\"", "\"text\": \"\xFF\""), "UTF-8" },
        { "empty file", "", "意外结束" },
    };
    auto w = window();
    prepareLesson(*w);
    const Values before = controlValues(*w);
    const QImage picture = w->canvas()->image();
    const bool couldUndo = child<QAction>(w.get(), "chexiao")->isEnabled();
    ASSERT_TRUE(couldUndo);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        messages.messages.clear();
        const QString file = path(QStringLiteral("坏.qvl"));
        writeFile(file, c.bytes);
        answerDialogs(*w, file, {});
        child<QAction>(w.get(), "dakai")->trigger();
        ASSERT_EQ(messages.messages.size(), 1u);
        const QString said = messages.messages.front().text;
        EXPECT_TRUE(
            said.startsWith(QStringLiteral("课件“坏.qvl”没有打开：")) && said.contains(QString::fromUtf8(c.said)))
            << said.toStdString();
        expectSameValues(controlValues(*w), before);
        EXPECT_TRUE(samePixels(w->canvas()->image(), picture));
        EXPECT_EQ(child<QAction>(w.get(), "chexiao")->isEnabled(), couldUndo);
    }
    EXPECT_TRUE(recentLessons().isEmpty());
}

// A writer that puts a whole lesson into a named pipe once it is opened for reading. A reader that waits for
// a writer gets one, so that opening the pipe shows up as a lesson opened instead of a test that never ends;
// at the end the pipe is opened here, so that the writer never waits for a reader that did not come.
class PipeWriter
{
public:
    PipeWriter(QByteArray name, std::string bytes)
        : m_name(std::move(name))
        , m_thread([this, bytes = std::move(bytes)] {
            const int fd = ::open(m_name.constData(), O_WRONLY | O_CLOEXEC);
            if (fd < 0)
                return;
            for (std::size_t done = 0; done < bytes.size();) {
                const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
                if (wrote <= 0)
                    break;
                done += static_cast<std::size_t>(wrote);
            }
            ::close(fd);
        })
    {
    }
    ~PipeWriter()
    {
        const int fd = ::open(m_name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        m_thread.join();
        if (fd >= 0)
            ::close(fd);
    }

private:
    QByteArray m_name;
    std::thread m_thread;
};

// Refused by its size before a byte is read: the file is sparse, so it costs no disk. Refused before it is
// opened where it is not a regular file: a pipe would wait for a writer, a device might never end.
TEST_F(LessonWindow, OversizedMissingOrUnusualFileIsRefusedWithoutReadingIt)
{
    auto w = window();
    prepareLesson(*w);
    const Values before = controlValues(*w);
    const QImage picture = w->canvas()->image();
    QFile huge(path(QStringLiteral("大.qvl")));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    ASSERT_TRUE(huge.resize(static_cast<qint64>(lessonlimits::fileBytes) + 1));
    huge.close();

    const QByteArray pipe = QFile::encodeName(path(QStringLiteral("管道.qvl")));
    ASSERT_EQ(::mkfifo(pipe.constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(path(QStringLiteral("管道.qvl")), path(QStringLiteral("链接.qvl"))));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("圈1.qvl")), path(QStringLiteral("圈2.qvl"))));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("圈2.qvl")), path(QStringLiteral("圈1.qvl"))));
    writeFile(path(QStringLiteral("普通文件")), lessontest::validFile());
    // A socket's name must fit sockaddr_un; the temporary folder's does.
    const QByteArray socketName = QFile::encodeName(path(QStringLiteral("s.qvl")));
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    ASSERT_LT(static_cast<std::size_t>(socketName.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, socketName.constData(), static_cast<std::size_t>(socketName.size()));
    const int listening = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(listening, 0);
    ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
    // Over 4,096 bytes, the most a path may have, in folders that need not exist.
    QString longPath = folder.path();
    while (longPath.size() <= 4096)
        longPath += QStringLiteral("/folder");
    longPath += QStringLiteral("/课.qvl");

    const struct
    {
        QString file;
        QString said;
    } cases[] = {
        { path(QStringLiteral("大.qvl")), QStringLiteral("超过了课件文件的上限") },
        { path(QStringLiteral("没有.qvl")), QStringLiteral("文件不存在") },
        { folder.path(), QStringLiteral("这是一个文件夹，不是课件文件") },
        { path(QStringLiteral("管道.qvl")), QStringLiteral("这是一个管道，不是课件文件") },
        { path(QStringLiteral("链接.qvl")), QStringLiteral("这是一个管道，不是课件文件") },
        { QStringLiteral("/dev/zero"), QStringLiteral("这是一个设备，不是课件文件") },
        { path(QStringLiteral("s.qvl")), QStringLiteral("这是一个套接字，不是课件文件") },
        { path(QStringLiteral("圈1.qvl")), QStringLiteral("路径中的符号链接太多或绕成了圈") },
        { longPath, QStringLiteral("路径太长") },
        { path(QStringLiteral("普通文件/课.qvl")), QStringLiteral("路径中有一段不是文件夹") },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file.left(200).toStdString());
        messages.messages.clear();
        {
            const PipeWriter writer(pipe, lessontest::validFile());
            EXPECT_FALSE(w->openLesson(c.file));
        }
        EXPECT_EQ(messages.messages.size(), 1u);
        const QString said = messages.messages.empty() ? QString() : messages.messages.front().text;
        EXPECT_TRUE(said.contains(c.said)) << said.toStdString();
        expectSameValues(controlValues(*w), before);
        EXPECT_TRUE(samePixels(w->canvas()->image(), picture));
    }
    ::close(listening);
}

// The open dialog answering with a pipe: the window keeps answering and keeps what it showed.
TEST_F(LessonWindow, PipeChosenToOpenIsRefusedAndTheWindowKeepsItsWork)
{
    auto w = window();
    prepareLesson(*w);
    const Values before = controlValues(*w);
    const QString file = path(QStringLiteral("x.qvl"));
    const QByteArray pipe = QFile::encodeName(file);
    ASSERT_EQ(::mkfifo(pipe.constData(), 0600), 0);
    answerDialogs(*w, file, {});
    {
        const PipeWriter writer(pipe, lessontest::validFile());
        child<QAction>(w.get(), "dakai")->trigger();
    }
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages.front().text, QStringLiteral("课件“x.qvl”没有打开：这是一个管道，不是课件文件"));
    expectSameValues(controlValues(*w), before);
    EXPECT_TRUE(recentLessons().isEmpty());
}

// The program's real message box shows text from a file as written: markup in it is neither laid out nor
// followed, whatever it names.
TEST_F(LessonWindow, MessageBoxShowsTextFromTheFileAsWritten)
{
    // A picture far larger than any message, made here, for a file to name.
    const QString picture = path(QStringLiteral("大图.png"));
    QImage large(3000, 3000, QImage::Format_RGB32);
    large.fill(Qt::red);
    ASSERT_TRUE(large.save(picture));
    const QString formats[] = {
        QStringLiteral("<img src=%1>").arg(picture),
        QStringLiteral("<p style=font-size:200pt>新</p>"),
        QStringLiteral("<a href=http://example.com/>点此下载新版</a>"),
        QStringLiteral("<b>粗</b>"),
    };
    ProgramWindow program;
    for (const QString &format : formats) {
        SCOPED_TRACE(format.toStdString());
        const QString file = path(QStringLiteral("<font size=7>斜.qvl"));
        writeFile(file, QStringLiteral(R"({"format":"%1","version":1})").arg(format).toStdString());
        QSize boxSize;
        QString shown;
        Qt::TextFormat textFormat = Qt::AutoText;
        QTimer::singleShot(0, qApp, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            boxSize = box->size();
            if (const auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
                shown = label->text();
                textFormat = label->textFormat();
            }
            box->accept();
        });
        EXPECT_FALSE(program.window.openLesson(file));
        EXPECT_TRUE(shown.startsWith(QStringLiteral("课件“<font size=7>斜.qvl”没有打开：")) && shown.contains(format))
            << shown.toStdString();
        EXPECT_EQ(textFormat, Qt::PlainText);
        // One short message: a few lines of ordinary text.
        EXPECT_GT(boxSize.width(), 0);
        EXPECT_LT(boxSize.width(), 1000);
        EXPECT_LT(boxSize.height(), 300);
    }
}

// Every text a lesson holds fits its box: typing at the end of the longest is stopped there without a word,
// as in a box filled by hand. Characters beyond U+FFFF, such as emoji, take two of a box's places.
TEST_F(LessonWindow, EveryTextALessonOpensFitsItsBox)
{
    const auto emoji = [](int count) {
        std::string text;
        for (int i = 0; i < count; ++i)
            text += "😀";
        return text;
    };
    const auto withText = [](const std::string &from, const std::string &to) {
        std::string file = lessontest::validFile();
        file.replace(file.find(from), from.size(), to);
        return file;
    };
    const struct
    {
        const char *name;
        std::string file;
        bool expression; // else the first coefficient box
        const char *refusal; // empty where it opens
    } cases[] = {
        { "150 emoji in a coefficient", withText("[\"1\",", "[\"" + emoji(150) + "\","), false, "" },
        { "200 emoji in a coefficient", withText("[\"1\",", "[\"" + emoji(200) + "\","), false,
            "“functions.coefficients[0]”（系数）：文字有 400 个字符，最多可有 300 个。" },
        { "1,000 emoji in the expression", withText("\"text\": \"x\"", "\"text\": \"" + emoji(1000) + "\""), true, "" },
        { "2,000 emoji in the expression", withText("\"text\": \"x\"", "\"text\": \"" + emoji(2000) + "\""), true,
            "“expression.text”（任意函数的解析式）：文字有 4000 个字符，最多可有 2000 个。" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        messages.messages.clear();
        auto w = window();
        const QString file = path(QStringLiteral("长.qvl"));
        writeFile(file, c.file);
        const bool opened = w->openLesson(file);
        if (*c.refusal) {
            EXPECT_FALSE(opened);
            EXPECT_EQ(messages.messages.size(), 1u);
            const QString said = messages.messages.empty() ? QString() : messages.messages.front().text;
            EXPECT_TRUE(said.endsWith(QString::fromUtf8(c.refusal))) << said.toStdString();
        } else {
            EXPECT_TRUE(opened);
        }
        // Whatever the box holds now, a key typed at its end as the window delivers it.
        QWidget *top = w.get();
        if (c.expression) {
            child<QAction>(w.get(), "renyihanshu")->trigger();
            top = w->expressionDialog();
        }
        QLineEdit *box = child<QLineEdit>(top, c.expression ? "Text1" : "ta");
        const QString before = box->text();
        ASSERT_TRUE(activate(top));
        box->setFocus(Qt::TabFocusReason);
        box->end(false);
        messages.messages.clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_X);
        QCoreApplication::sendPostedEvents();
        EXPECT_TRUE(messages.messages.empty()) << messages.messages.front().text.toStdString();
        EXPECT_LE(box->text().size(), c.expression ? 2000 : 300);
        if (!*c.refusal) {
            EXPECT_EQ(box->text(), before);
        }
        if (c.expression)
            top->close();
    }
}

TEST_F(LessonWindow, SaveThatFailsSaysWhyAndKeepsTheOldFile)
{
    auto w = window();
    const QString file = path(QStringLiteral("只读.qvl"));
    writeFile(file, "old");
    QFile::setPermissions(file, QFileDevice::ReadOwner);
    answerDialogs(*w, {}, file);
    child<QAction>(w.get(), "baocunkejian")->trigger();
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages.front().text, QStringLiteral("课件没有保存：原有文件是只读的"));
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("old"));
    // A lesson the program could not open again is not written: a too long expression, set by the program.
    messages.messages.clear();
    child<QAction>(w.get(), "renyihanshu")->trigger();
    child<QLineEdit>(w->expressionDialog(), "Text1")->setText(QString(4001, u'x'));
    EXPECT_FALSE(w->saveLesson(path(QStringLiteral("长.qvl"))));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_TRUE(messages.messages.front().text.startsWith(QStringLiteral("课件没有保存：“expression.text”")))
        << messages.messages.front().text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("长.qvl"))));
    // A cancelled dialog does nothing at all.
    messages.messages.clear();
    answerDialogs(*w, {}, {});
    child<QAction>(w.get(), "baocunkejian")->trigger();
    child<QAction>(w.get(), "dakai")->trigger();
    EXPECT_TRUE(messages.messages.empty());
}

// A lesson whose canvas holds a dotted curve of the given number of points.
Lesson dottedLesson(int points)
{
    Lesson lesson;
    lesson.family = 0;
    lesson.coefficients = { "1", "0", "0", "" };
    LessonDrawing clear;
    LessonDrawing dots;
    dots.kind = LessonDrawing::Kind::Dots;
    for (int i = 0; i < points; ++i)
        dots.points.push_back({ -12 + 24.0f * float(i) / float(points), float(i % 97) / 10 });
    lesson.drawings = { clear, dots };
    return lesson;
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A writable lesson in a folder without write permission cannot be replaced safely, since the new file must
// be made beside it; written in place, a disk that filled part-way cut the old lesson short. Root lays out the
// disk nearly full and runs the test again as an ordinary user, for whom the folder's mode holds.
TEST_F(LessonWindow, ALessonInAFolderWithoutWritePermissionIsKeptWhole)
{
    const QString fixtureVariable = QStringLiteral("QUELVAR_TEST_LOCKED_LESSON");
    const QFileDevice::Permissions lockedFolder = QFileDevice::ReadOwner | QFileDevice::ExeOwner
        | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    const QFileDevice::Permissions writableFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner
        | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    const std::string oldLesson = lessontest::fileOf(dottedLesson(6000));
    const Lesson newLesson = dottedLesson(12000);
    QString old = qEnvironmentVariable(fixtureVariable.toLocal8Bit().constData());
    if (::geteuid() == 0) {
        const SmallFileSystem disk(256 * 1024);
        ASSERT_TRUE(disk.mounted()) << disk.error().toStdString();
        const QString lessons = disk.filePath(QStringLiteral("课件"));
        ASSERT_TRUE(QDir().mkdir(lessons));
        old = lessons + QStringLiteral("/第3课.qvl");
        writeFile(old, oldLesson);
        ASSERT_TRUE(QFile::setPermissions(old, writableFile));
        ASSERT_TRUE(disk.fill(QStringLiteral("taken"), 100 * 1024));
        // Only written in place over the old one would the new lesson run out of space, part-way.
        const qint64 left = QStorageInfo(disk.path()).bytesAvailable();
        ASSERT_GT(qint64(lessontest::fileOf(newLesson).size()), left + qint64(oldLesson.size()));
        ASSERT_TRUE(QFile::setPermissions(lessons, lockedFolder));
        QProcessEnvironment fixture;
        fixture.insert(fixtureVariable, old);
        ASSERT_TRUE(ranAsOrdinaryUser(fixture));
        EXPECT_EQ(bytesOf(old), QByteArray::fromStdString(oldLesson));
        return;
    }
    // An ordinary user's own run has no small disk, but the folder's mode holds all the same.
    if (old.isEmpty()) {
        old = path(QStringLiteral("第3课.qvl"));
        writeFile(old, oldLesson);
        ASSERT_TRUE(QFile::setPermissions(folder.path(), lockedFolder));
    }
    const QString lessons = QFileInfo(old).absolutePath();
    auto w = window();
    w->applyLesson(newLesson);
    answerDialogs(*w, {}, old);
    child<QAction>(w.get(), "baocunkejian")->trigger();
    const QByteArray kept = bytesOf(old);
    const QStringList left = QDir(lessons).entryList(QDir::Files | QDir::Hidden);
    QFile::setPermissions(folder.path(), writableFile | QFileDevice::ExeOwner);

    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages.front().text, QStringLiteral("课件没有保存：文件夹没有写入权限"));
    EXPECT_EQ(kept, QByteArray::fromStdString(oldLesson));
    EXPECT_EQ(left, QStringList { QStringLiteral("第3课.qvl") });
    EXPECT_TRUE(std::holds_alternative<Lesson>(readLessonFile(old)));
}

// The file dialog asks about the name it hands back; ".qvl" added afterwards names another file, which is
// replaced only when the teacher says so.
TEST_F(LessonWindow, ReplacingTheLessonTheNameWillBeSavedAsIsAskedFirst)
{
    const std::string old = lessontest::fileOf(dottedLesson(3));
    struct Case
    {
        const char *chosen; // as the dialog hands it back
        const char *existing; // a lesson there before, or a folder when it ends in "/"
        bool answer;
        const char *question; // asked, or nothing
        const char *written; // the file that then holds the window's lesson, or nothing
        const char *said; // the one message, or nothing
    };
    const Case cases[] = {
        { "第3课.复习", "第3课.复习.qvl", false, "“第3课.复习.qvl”已经存在，要替换它吗？", "", "" },
        { "第3课.复习", "第3课.复习.qvl", true, "“第3课.复习.qvl”已经存在，要替换它吗？", "第3课.复习.qvl", "" },
        { "第5课", "第5课.qvl", false, "“第5课.qvl”已经存在，要替换它吗？", "", "" },
        { "v1.2", "v1.2.qvl", true, "“v1.2.qvl”已经存在，要替换它吗？", "v1.2.qvl", "" },
        // Nothing there by the name written: nothing to ask.
        { "第6课.复习", "第6课.复习", true, "", "第6课.复习.qvl", "" },
        // The name as handed back: the dialog has asked already.
        { "第7课.qvl", "第7课.qvl", false, "", "第7课.qvl", "" },
        // A folder is not replaced, so there is nothing to ask; saving says why it cannot.
        { "第8课.复习", "第8课.复习.qvl/", true, "", "", "课件没有保存：已有同名的文件夹" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.chosen + std::string(" over ") + c.existing + (c.answer ? ", yes" : ", no"));
        QTemporaryDir dir;
        const QString existing = dir.filePath(QString::fromUtf8(c.existing));
        if (existing.endsWith(u'/'))
            ASSERT_TRUE(QDir().mkdir(existing));
        else
            writeFile(existing, old);
        messages.messages.clear();
        messages.questions.clear();
        messages.answer = c.answer;
        auto w = window();
        pickFamily(w.get(), 1);
        answerDialogs(*w, {}, dir.filePath(QString::fromUtf8(c.chosen)));
        child<QAction>(w.get(), "baocunkejian")->trigger();

        const auto texts = [](const std::vector<FakeMessages::Message> &shown) {
            QStringList list;
            for (const FakeMessages::Message &message : shown)
                list << message.title + u' ' + message.text;
            return list;
        };
        const auto expected = [](const QString &title, const char *text) {
            return *text ? QStringList { title + u' ' + QString::fromUtf8(text) } : QStringList();
        };
        EXPECT_EQ(texts(messages.questions), expected(QStringLiteral("保存课件"), c.question));
        EXPECT_EQ(texts(messages.messages), expected(QStringLiteral("Quelvar"), c.said));
        if (*c.written) {
            const auto read = readLessonFile(dir.filePath(QString::fromUtf8(c.written)));
            ASSERT_TRUE(std::holds_alternative<Lesson>(read)) << std::get<QString>(read).toStdString();
            EXPECT_EQ(std::get<Lesson>(read).family, 1);
        }
        // Whatever the window did not write is as it was.
        if (!existing.endsWith(u'/') && existing != dir.filePath(QString::fromUtf8(c.written))) {
            EXPECT_EQ(bytesOf(existing), QByteArray::fromStdString(old));
        }
    }
}

TEST_F(LessonWindow, RecentListKeepsTheLastFiveNewestFirstOnce)
{
    auto w = window();
    auto *recent = child<QMenu>(w.get(), "zuijin");
    EXPECT_FALSE(recent->isEnabled());
    for (int i = 1; i <= 7; ++i)
        ASSERT_TRUE(w->saveLesson(path(QStringLiteral("第%1课").arg(i))));
    ASSERT_TRUE(w->openLesson(path(QStringLiteral("第4课.qvl"))));
    const QStringList expected = { path(QStringLiteral("第4课.qvl")), path(QStringLiteral("第7课.qvl")),
        path(QStringLiteral("第6课.qvl")), path(QStringLiteral("第5课.qvl")), path(QStringLiteral("第3课.qvl")) };
    EXPECT_EQ(recentLessons(), expected);
    EXPECT_TRUE(recent->isEnabled());
    ASSERT_EQ(recent->actions().size(), 5);
    EXPECT_TRUE(recent->actions().front()->text().endsWith(QStringLiteral("第4课.qvl")));
    EXPECT_EQ(withRecentLesson(expected, path(QStringLiteral("第3课.qvl"))).front(), expected.back());
}

TEST_F(LessonWindow, RecentListOpensTheLessonAndDropsAMissingOne)
{
    auto teacher = window();
    prepareLesson(*teacher);
    ASSERT_TRUE(teacher->saveLesson(path(QStringLiteral("a.qvl"))));
    auto fresh = window();
    ASSERT_TRUE(fresh->saveLesson(path(QStringLiteral("gone.qvl"))));

    auto classroom = window();
    auto *recent = child<QMenu>(classroom.get(), "zuijin");
    emit recent->aboutToShow(); // the list as the other windows left it
    ASSERT_EQ(recent->actions().size(), 2);
    recent->actions().at(1)->trigger();
    expectSameValues(controlValues(*classroom), controlValues(*teacher));
    EXPECT_TRUE(samePixels(classroom->canvas()->image(), teacher->canvas()->image()));
    EXPECT_EQ(recentLessons().front(), path(QStringLiteral("a.qvl")));

    const Values before = controlValues(*classroom);
    ASSERT_TRUE(QFile::remove(path(QStringLiteral("gone.qvl"))));
    child<QAction>(classroom.get(), "zuijin2")->trigger();
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_TRUE(messages.messages.front().text.contains(QStringLiteral("已从最近的课件中去掉")));
    EXPECT_EQ(recentLessons(), QStringList { path(QStringLiteral("a.qvl")) });
    EXPECT_EQ(recent->actions().size(), 1);
    expectSameValues(controlValues(*classroom), before);
}

// Only a lesson that is no longer there leaves the list; one there but out of reach keeps its place and says why.
TEST_F(LessonWindow, RecentListDropsOnlyALessonThatIsGone)
{
    auto w = window();
    writeFile(path(QStringLiteral("文件")), "not a folder");
    ASSERT_TRUE(QFile::link(path(QStringLiteral("圈1.qvl")), path(QStringLiteral("圈2.qvl"))));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("圈2.qvl")), path(QStringLiteral("圈1.qvl"))));
    const struct
    {
        QString file;
        bool dropped;
        QString said;
    } cases[] = {
        { path(QStringLiteral("没有.qvl")), true, QStringLiteral("已从最近的课件中去掉") },
        { path(QStringLiteral("文件/课.qvl")), true, QStringLiteral("已从最近的课件中去掉") },
        { path(QStringLiteral("圈1.qvl")), false, QStringLiteral("路径中的符号链接太多或绕成了圈") },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        messages.messages.clear();
        QSettings().setValue(QStringLiteral("recentLessons"), QStringList { c.file });
        emit child<QMenu>(w.get(), "zuijin")->aboutToShow(); // the list as the settings hold it
        child<QAction>(w.get(), "zuijin1")->trigger();
        EXPECT_EQ(messages.messages.size(), 1u);
        const QString said = messages.messages.empty() ? QString() : messages.messages.front().text;
        EXPECT_TRUE(said.contains(c.said)) << said.toStdString();
        EXPECT_EQ(recentLessons().isEmpty(), c.dropped);
    }
}

TEST_F(LessonWindow, CommandLineOpensTheLessonOnceTheWindowRuns)
{
    auto teacher = window();
    prepareLesson(*teacher);
    ASSERT_TRUE(teacher->saveLesson(path(QStringLiteral("课.qvl"))));

    const QString named = processCommandLine(QStringList { QStringLiteral("quelvar"), path(QStringLiteral("课.qvl")) });
    EXPECT_EQ(named, path(QStringLiteral("课.qvl")));
    EXPECT_EQ(processCommandLine(QStringList { QStringLiteral("quelvar") }), QString());
    auto classroom = window();
    classroom->openLessonLater(named);
    QCoreApplication::sendPostedEvents();
    expectSameValues(controlValues(*classroom), controlValues(*teacher));
    EXPECT_TRUE(samePixels(classroom->canvas()->image(), teacher->canvas()->image()));

    // A file that cannot be opened: the message, and the window as at a normal start.
    auto fresh = window();
    auto started = window();
    started->openLessonLater(path(QStringLiteral("没有.qvl")));
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_TRUE(messages.messages.front().text.contains(QStringLiteral("没有.qvl")));
    expectSameValues(controlValues(*started), controlValues(*fresh));
    EXPECT_TRUE(samePixels(started->canvas()->image(), fresh->canvas()->image()));
}

TEST_F(LessonWindow, MenuItemsCarryTheirNamesAndShortcuts)
{
    auto w = window();
    auto *fileMenu = child<QMenu>(w.get(), "wenjian");
    const QList<QAction *> items = fileMenu->actions();
    ASSERT_GE(items.size(), 5);
    EXPECT_EQ(items[0]->objectName(), QStringLiteral("dakai"));
    EXPECT_EQ(items[0]->text(), QStringLiteral("打开课件…"));
    EXPECT_EQ(items[0]->shortcut().toString(), QStringLiteral("Ctrl+O"));
    EXPECT_EQ(items[1]->objectName(), QStringLiteral("baocunkejian"));
    EXPECT_EQ(items[1]->text(), QStringLiteral("保存课件…"));
    EXPECT_EQ(items[1]->shortcut().toString(), QStringLiteral("Ctrl+Shift+S"));
    EXPECT_EQ(items[2]->objectName(), QStringLiteral("zuijin"));
    EXPECT_EQ(items[2]->text(), QStringLiteral("最近的课件"));
    EXPECT_TRUE(items[3]->isSeparator());
    EXPECT_EQ(items[4]->objectName(), QStringLiteral("baocun"));
}

} // namespace
