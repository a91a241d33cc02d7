#include "demo.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTextStream>
#include <tuple>

namespace quelvar {

namespace {

    template <typename T> T *find(QObject *root, const char *name)
    {
        return root->findChild<T *>(QString::fromLatin1(name));
    }

    // The families by their place in cb's list, which is the same in every language.
    enum Family { quadratic = 0, power = 1, logarithm = 2, exponential = 3, sine = 4, cosine = 5 };

    // A pick from cb's list, as the mouse makes it.
    void pickFamily(QWidget *w, int index)
    {
        auto *cb = find<QComboBox>(w, "cb");
        cb->setCurrentIndex(index);
        emit cb->activated(index);
    }

    void type(QWidget *w, const char *box, const QString &text)
    {
        find<QLineEdit>(w, box)->setText(text);
    }

    void click(QWidget *w, const char *button)
    {
        find<QAbstractButton>(w, button)->click();
    }

    // y = x^2 - 2x - 3 in red over a sine in blue.
    void curve(QWidget *w)
    {
        pickFamily(w, sine);
        type(w, "ta", QStringLiteral("3"));
        type(w, "tb", QStringLiteral("0.5"));
        click(w, "ht");
        pickFamily(w, quadratic);
        type(w, "tb", QStringLiteral("-2"));
        type(w, "tc", QStringLiteral("-3"));
        find<QAbstractSlider>(w, "cx")->setValue(2);
        find<QAbstractSlider>(w, "ysr")->setValue(220);
        find<QAbstractSlider>(w, "ysb")->setValue(40);
        click(w, "ht");
    }

    // The parabola stepped through a in 0.5 steps with the trace on: every curve stays.
    void trace(QWidget *w)
    {
        pickFamily(w, quadratic);
        type(w, "ta", QStringLiteral("-1"));
        type(w, "tb", QStringLiteral("0"));
        type(w, "tc", QStringLiteral("4"));
        click(w, "ht");
        find<QCheckBox>(w, "cha")->setChecked(true);
        type(w, "tj", QStringLiteral("0.5"));
        for (int i = 0; i < 4; ++i)
            click(w, "jia");
    }

    // Every family at its defaults, each in a colour of its own, the pen 2 pixels wide.
    void families(QWidget *w)
    {
        const int colours[][3] = { { 200, 30, 30 }, { 30, 140, 30 }, { 30, 30, 220 }, { 200, 120, 1 }, { 140, 30, 180 },
            { 1, 150, 160 }, { 90, 90, 90 } };
        find<QAbstractSlider>(w, "cx")->setValue(2);
        auto *cb = find<QComboBox>(w, "cb");
        for (int i = 0; i < cb->count(); ++i) {
            pickFamily(w, i);
            find<QAbstractSlider>(w, "ysr")->setValue(colours[i][0]);
            find<QAbstractSlider>(w, "ysg")->setValue(colours[i][1]);
            find<QAbstractSlider>(w, "ysb")->setValue(colours[i][2]);
            click(w, "ht");
        }
    }

    // A typed expression, drawn into the picture (the animation off), with its window over the panel.
    QWidget *expression(QWidget *w)
    {
        find<QAction>(w, "renyihanshu")->trigger();
        QWidget *form5 = nullptr;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String("Form5"))
                form5 = top;
        if (!form5)
            return nullptr;
        type(form5, "Text1", QStringLiteral("2sin(x)²+x/3"));
        find<QCheckBox>(form5, "Check1")->setChecked(false);
        click(form5, "Command1");
        return form5;
    }

    // y = x² − 2x − 3 drawn and its key points marked, the properties window beside it.
    QWidget *properties(QWidget *w)
    {
        pickFamily(w, quadratic);
        type(w, "tb", QStringLiteral("-2"));
        type(w, "tc", QStringLiteral("-3"));
        find<QAbstractSlider>(w, "cx")->setValue(2);
        click(w, "ht");
        find<QAction>(w, "xingzhi")->trigger();
        QWidget *form7 = nullptr;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String("Form7"))
                form7 = top;
        if (!form7)
            return nullptr;
        form7->move(w->pos() + QPoint(170, 40));
        click(form7, "Command1");
        return form7;
    }

    // A trigonometry lesson with π ticks, automatic colours and the legend: y = sin x, y = 2sin(x + π/3), and
    // y = cos x stepped through A with the trace kept, light to full.
    void lesson(QWidget *w)
    {
        for (const char *name : { "pikedu", "peise", "tuli" })
            find<QAction>(w, name)->setChecked(true);
        find<QAbstractSlider>(w, "sf")->setValue(4);
        find<QAbstractSlider>(w, "cx")->setValue(2);
        pickFamily(w, sine);
        type(w, "ta", QStringLiteral("1"));
        type(w, "tb", QStringLiteral("1"));
        type(w, "tc", QStringLiteral("0"));
        type(w, "td", QStringLiteral("0"));
        click(w, "ht");
        type(w, "ta", QStringLiteral("2"));
        type(w, "tc", QStringLiteral("π/3"));
        click(w, "ht");
        pickFamily(w, cosine);
        type(w, "ta", QStringLiteral("1"));
        type(w, "tb", QStringLiteral("1"));
        type(w, "tc", QStringLiteral("0"));
        type(w, "td", QStringLiteral("0"));
        find<QCheckBox>(w, "gj")->setChecked(true);
        find<QCheckBox>(w, "cha")->setChecked(true);
        type(w, "tj", QStringLiteral("0.5"));
        for (int i = 0; i < 3; ++i)
            click(w, "jia");
    }

    // y = 2^x, y = x² and y = log₂x drawn, the list of curves open with y = x² hidden and y = 2^x selected.
    QWidget *curveList(QWidget *w)
    {
        const std::tuple<int, int, int, int> curves[]
            = { { exponential, 213, 94, 1 }, { power, 1, 114, 178 }, { logarithm, 1, 158, 115 } };
        find<QAbstractSlider>(w, "cx")->setValue(2);
        for (const auto &[family, red, green, blue] : curves) {
            pickFamily(w, family);
            type(w, "ta", QStringLiteral("2"));
            find<QAbstractSlider>(w, "ysr")->setValue(red);
            find<QAbstractSlider>(w, "ysg")->setValue(green);
            find<QAbstractSlider>(w, "ysb")->setValue(blue);
            click(w, "ht");
        }
        find<QAction>(w, "liebiao")->trigger();
        QWidget *form10 = nullptr;
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String("Form10"))
                form10 = top;
        auto *list = form10 ? find<QListWidget>(form10, "List1") : nullptr;
        if (!list || list->count() != 3)
            return nullptr;
        list->item(1)->setCheckState(Qt::Unchecked);
        list->item(0)->setSelected(true);
        return form10;
    }

    // The trace on a canvas fitted to a wide window, as on a projector.
    void fitted(QWidget *w)
    {
        w->resize(1600, 900);
        find<QAction>(w, "shiying")->setChecked(true);
        QApplication::processEvents();
        trace(w);
    }

} // namespace

DemoRequest demoRequested()
{
    return { qEnvironmentVariable("QUELVAR_DEMO"), qEnvironmentVariable("QUELVAR_DEMO_OUT"),
        qEnvironmentVariable("QUELVAR_DEMO_LANGUAGE") };
}

int runDemo(QWidget *mainWindow, const DemoRequest &request)
{
    QTextStream err(stderr);
    QWidget *over = nullptr;
    QWidget *beside = nullptr; // shown to the right of the main window, level with the canvas
    if (request.name == QLatin1String("curve")) {
        curve(mainWindow);
    } else if (request.name == QLatin1String("families")) {
        families(mainWindow);
    } else if (request.name == QLatin1String("trace")) {
        trace(mainWindow);
    } else if (request.name == QLatin1String("fitted")) {
        fitted(mainWindow);
    } else if (request.name == QLatin1String("lesson")) {
        lesson(mainWindow);
    } else if (request.name == QLatin1String("expression")) {
        over = expression(mainWindow);
        if (!over) {
            err << "the expression window did not open\n";
            return 1;
        }
    } else if (request.name == QLatin1String("properties")) {
        over = properties(mainWindow);
        if (!over) {
            err << "the properties window did not open\n";
            return 1;
        }
    } else if (request.name == QLatin1String("curvelist")) {
        beside = curveList(mainWindow);
        if (!beside) {
            err << "the list of curves did not open with the three curves\n";
            return 1;
        }
    } else {
        err << "QUELVAR_DEMO is one of curve, families, trace, fitted, lesson, expression, properties, curvelist\n";
        return 2;
    }
    QApplication::processEvents();

    QImage picture = mainWindow->grab().toImage();
    if (over) {
        QPainter painter(&picture);
        painter.drawPixmap(over->pos() - mainWindow->pos(), over->grab());
    }
    if (beside) {
        const QPixmap window = beside->grab();
        QImage wider(picture.width() + 12 + window.width(), std::max(picture.height(), window.height() + 40),
            QImage::Format_RGB32);
        wider.fill(QColor(240, 240, 240));
        QPainter painter(&wider);
        painter.drawImage(0, 0, picture);
        painter.drawPixmap(picture.width() + 12, 40, window);
        painter.end();
        picture = wider;
    }
    // What the picture shows, for a check that the guide's pictures are of the program as it is now.
    QStringList menus;
    for (const QAction *menu : mainWindow->findChild<QMenuBar *>()->actions())
        menus << menu->text();
    picture.setText(QStringLiteral("Menus"), menus.join(u'|'));
    picture.setText(QStringLiteral("Language"), request.language);
    const QString out = request.outPath.isEmpty() ? request.name + QStringLiteral(".png") : request.outPath;
    // Quality 0 is the strongest compression.
    if (!picture.save(out, "PNG", 0)) {
        err << "cannot write " << out << "\n";
        return 1;
    }
    return 0;
}

} // namespace quelvar
