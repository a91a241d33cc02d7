#pragma once
#include "common/messageservice.h"
#include "expression/expressionplot.h"

#include <QDialog>
#include <chrono>
#include <functional>
#include <memory>

class QCheckBox;
class QLineEdit;
class QTimer;

namespace quelvar {

// ExpressionDialog: plots a typed expression in x point by point, from -8 to 8. With Check1 ticked the curve
// grows from left to right over about a second and a half, while both windows go on answering.
class ExpressionDialog : public QDialog
{
    Q_OBJECT
public:
    // The time an animated run takes from its first point to its last.
    static constexpr std::chrono::milliseconds animationLength { 1500 };
    using PacingClock = std::function<std::chrono::milliseconds()>;

    ExpressionDialog(ExpressionHost &host, MessageService &messages, QString accessText, QWidget *parent = nullptr);
    ~ExpressionDialog() override;

    // The longest expression the window takes: a whole run of any expression this long stays well
    // under 200 ms (bench_expressionplot), so the window never freezes.
    static constexpr int maxTextLength = 2000;

    // The box's text and the animation switch, which a lesson keeps.
    QString expressionText() const;
    bool animates() const;
    void setExpressionState(const QString &text, bool animate);

    // The Click of Command1. A run still growing ends where it stands.
    void run();

    // An animated run is still growing.
    bool animating() const;
    // Where animated runs take their time from; a steady clock unless a test sets its own.
    void setPacingClock(PacingClock clock);
    // Draws what the clock says is due; the timer calls it about 60 times a second.
    void advanceAnimation();

signals:
    // The box's text or the animation switch changed.
    void expressionStateChanged(const QString &text, bool animate);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void plot(const QString &text);
    void greet();
    void stopAnimation();

    ExpressionHost &m_host;
    MessageService &m_messages;
    const QString m_accessText;
    QLineEdit *m_expressionBox = nullptr;
    QCheckBox *m_animateCheck = nullptr;

    PacingClock m_clock;
    QTimer *m_animationTimer = nullptr;
    std::unique_ptr<ExpressionRun> m_animation;
    std::chrono::milliseconds m_animationStart {};
};

} // namespace quelvar
