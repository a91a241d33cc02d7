#pragma once
#include "common/numbers.h"
#include "functions/functionkind.h"
#include "properties/functionproperties.h"
#include "properties/keymarksdrawing.h"

#include <QDialog>

#include <array>
#include <functional>

class QPushButton;
class QTextEdit;

namespace quelvar {

class Surface;

// The properties window: the properties of the current function in a read-only rich text, and a
// button that marks its key points on the canvas. Modeless; the main window calls refresh() on every
// change of family, coefficient or step while it is open.
class PropertiesWindow : public QDialog
{
    Q_OBJECT
public:
    PropertiesWindow(Surface &canvas, std::function<CurrentFunction()> current, QWidget *parent = nullptr);
    ~PropertiesWindow() override;

    void refresh();
    // Told of the function whose key points are marked, while the marking is one drawing step.
    void setMarkedCallback(std::function<void(const CurrentFunction &)> marked) { m_marked = std::move(marked); }

private:
    void markKeyPoints();

    Surface &m_canvas;
    std::function<CurrentFunction()> m_current;
    std::function<void(const CurrentFunction &)> m_marked;

    QTextEdit *m_propertiesText = nullptr;
    QPushButton *m_markButton = nullptr;
};

} // namespace quelvar
