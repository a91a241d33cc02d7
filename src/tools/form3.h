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
class Form3 : public QDialog
{
    Q_OBJECT
public:
    // width and colour give the main window's line width and curve colour at the moment OK is pressed;
    // messages tells of a text too long for a box.
    Form3(Surface &pic, std::function<int()> width, std::function<Rgb()> colour, MessageService &messages,
        QWidget *parent = nullptr);
    ~Form3() override;

private:
    void UpdatePointsLabel();
    void command1Click();

    Surface &m_pic;
    std::function<int()> m_width;
    std::function<Rgb()> m_colour;

    std::array<QLineEdit *, 4> m_texts {}; // Text1 to Text4: x1, y1, x2, y2
    QLabel *m_label3 = nullptr;
    QPushButton *m_command1 = nullptr;
    QPushButton *m_command2 = nullptr;
};

// The caption of Label3: the four texts exactly as typed, as (x1,y1)-(x2,y2).
QString pointsLabel(const QString &x1, const QString &y1, const QString &x2, const QString &y2);

} // namespace quelvar
