#pragma once
#include "save/drives.h"

#include <QDialog>
#include <QImage>
#include <QList>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quelvar {

class DirectoryList;
class ImageSurface;
class MessageService;

// The save dialog: drive, directory, file name and extension compose the target path shown in xs;
// OK writes the canvas's persistent picture there. Modeless, and deleted on close, so each showing
// starts from the load state.
class Form2 : public QDialog
{
    Q_OBJECT
public:
    // picture is asked for the canvas's surface when OK is pressed: raster formats get its persistent
    // picture, SVG and PDF a vector drawing of what was drawn.
    Form2(std::function<const ImageSurface &()> picture, MessageService &messages, QWidget *parent = nullptr);
    // Only the persistent image: SVG and PDF hold it as a picture.
    Form2(std::function<QImage()> picture, MessageService &messages, QWidget *parent = nullptr);
    ~Form2() override;

    QString currentDirectory() const;
    void setCurrentDirectory(const QString &path);

private:
    Form2(MessageService &messages, QWidget *parent);
    void UpdateSavePath();
    void drive1Change(int index);
    void command1Click();

    std::function<const ImageSurface &()> m_surface;
    std::function<QImage()> m_picture;
    MessageService &m_messages;
    QList<DriveEntry> m_drives;

    QLineEdit *m_text1 = nullptr;
    QComboBox *m_combo1 = nullptr;
    QComboBox *m_drive1 = nullptr;
    DirectoryList *m_dir1 = nullptr;
    QLabel *m_xs = nullptr;
    QPushButton *m_command1 = nullptr;
    QPushButton *m_command2 = nullptr;
};

} // namespace quelvar
