#pragma once
#include "scene/curverows.h"

#include <QDialog>
#include <QIcon>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;

namespace quelvar {

class SceneHistory;

using SceneItemPointer = std::shared_ptr<const SceneItem>;

// 图像列表: every curve of the scene with a check box for whether it is shown, its colour and its formula.
// Modeless; the main window calls refresh() after every change of the scene while it is open. Hiding,
// recolouring and deleting are steps of the scene's history; making a curve current and the questions
// about where two curves meet go to whoever listens.
class CurveListWindow : public QDialog
{
    Q_OBJECT
public:
    // Asks for a colour, starting from `initial`; none when cancelled. The standard colour dialog unless a
    // test answers instead.
    using ColourChooser = std::function<std::optional<Rgb>(Rgb initial, QWidget *parent)>;

    explicit CurveListWindow(SceneHistory &scene, QWidget *parent = nullptr);
    ~CurveListWindow() override;

    void setColourChooser(ColourChooser chooser) { m_chooseColour = std::move(chooser); }

    // The rows as listed and the items of the selected ones, in the list's order.
    const std::vector<CurveRow> &rows() const { return m_rows; }
    std::vector<SceneItemPointer> selectedItems() const;

    // What Text1 shows (where the curves meet).
    void showIntersectionsText(const QString &text);

public slots:
    // Follows the scene, keeping the selection where it can.
    void refresh();

signals:
    // 设为当前 on one row.
    void makeCurrentAsked(quelvar::SceneItemPointer item);
    // 求交点 and 标在图上 with exactly two rows selected, oldest first.
    void intersectionsAsked(quelvar::SceneItemPointer a, quelvar::SceneItemPointer b);
    void intersectionsMarkAsked(quelvar::SceneItemPointer a, quelvar::SceneItemPointer b);

private:
    void fill(const std::vector<CurveRow> &rows, const std::vector<bool> &selected);
    void showRow(QListWidgetItem &listed, const CurveRow &row, const CurveRow *before);
    void followSelection();
    void shownChanged(QListWidgetItem *listed);
    void chooseColour();

    SceneHistory &m_scene;
    ColourChooser m_chooseColour;
    std::vector<CurveRow> m_rows;
    // Rows no longer listed, newest last, whose formulas need not be written again if they come back.
    static constexpr std::size_t goneKept = 1000;
    std::vector<CurveRow> m_gone;
    std::unordered_map<Rgb, QIcon> m_marks;
    bool m_filling = false;

    QListWidget *m_list = nullptr;
    QPushButton *m_makeCurrentButton = nullptr;
    QPushButton *m_colourButton = nullptr;
    QPushButton *m_deleteButton = nullptr;
    QPushButton *m_intersectionsButton = nullptr;
    QPushButton *m_markButton = nullptr;
    QPlainTextEdit *m_intersectionsText = nullptr;
};

} // namespace quelvar
