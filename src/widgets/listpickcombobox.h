#pragma once
#include <QComboBox>

namespace quelvar {

// An editable combo box whose item is picked only from its list: with the list open (mouse or keys),
// or by the arrow keys while it has the focus. A wheel turn over it goes on to the window, and a typed
// text stays a text, even one that names an item, when Enter or Tab is pressed or the focus leaves.
class ListPickComboBox : public QComboBox
{
public:
    explicit ListPickComboBox(QWidget *parent = nullptr);

protected:
    void wheelEvent(QWheelEvent *event) override;
};

} // namespace quelvar
