#pragma once
#include "common/messageservice.h"
#include "common/numbers.h"

#include <QDialog>

#include <array>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace quelvar {

class Surface;

// The two-point dialog: draws a segment between two typed points in canvas units. Modeless, and
// deleted on close, so each showing starts from "0" in every box.
class TwoPointDialog : public QDialog
{
    Q_OBJECT
public:
    // width and colour give the main window's line width and curve colour at the moment OK is pressed;
    // messages tells of a text too long for a box.
    TwoPointDialog(Surface &canvas, std::function<int()> width, std::function<Rgb()> colour, MessageService &messages,
        QWidget *parent = nullptr);
    ~TwoPointDialog() override;

private:
    void updatePointsLabel();
    void drawLine();

    Surface &m_canvas;
    std::function<int()> m_width;
    std::function<Rgb()> m_colour;

    std::array<QLineEdit *, 4> m_pointBoxes {}; // Text1 to Text4: x1, y1, x2, y2
    QLabel *m_pointsLabel = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
};

// The caption of Label3: the four texts exactly as typed, as (x1,y1)-(x2,y2).
QString pointsLabel(const QString &x1, const QString &y1, const QString &x2, const QString &y2);

} // namespace quelvar
