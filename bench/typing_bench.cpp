// One key, typed and taken back, in a coefficient box at the number boxes' length limit: every key
// rewrites the formula box and fits its font.
#include "app/mainwindow.h"
#include "common/messageservice.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <benchmark/benchmark.h>

namespace {

class NoMessages : public quelvar::MessageService
{
public:
    void inform(const QString &, const QString &) override { }
};

void keyAtTheLimit(benchmark::State &state)
{
    NoMessages messages;
    quelvar::MainWindow window(messages, QStringLiteral("quartzmoped"));
    window.show();
    auto *family = window.findChild<QComboBox *>(QStringLiteral("cb"));
    family->setCurrentIndex(4);
    emit family->activated(4);
    auto *box = window.findChild<QLineEdit *>(QStringLiteral("ta"));
    const int length = static_cast<int>(state.range(0));
    box->setText(QString(length - 1, u'7'));
    box->setFocus();
    for (auto _ : state) {
        QTest::keyClick(box, Qt::Key_1);
        QTest::keyClick(box, Qt::Key_Backspace);
    }
    state.SetItemsProcessed(2 * state.iterations());
    state.counters["length"] = static_cast<double>(box->text().size() + 1);
}
BENCHMARK(keyAtTheLimit)->Arg(300)->Unit(benchmark::kMillisecond);

} // namespace
