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
class SaveDialog : public QDialog
{
    Q_OBJECT
public:
    // picture is asked for the canvas's surface when OK is pressed: raster formats get its persistent
    // picture, SVG and PDF a vector drawing of what was drawn.
    SaveDialog(std::function<const ImageSurface &()> picture, MessageService &messages, QWidget *parent = nullptr);
    // Only the persistent image: SVG and PDF hold it as a picture.
    SaveDialog(std::function<QImage()> picture, MessageService &messages, QWidget *parent = nullptr);
    ~SaveDialog() override;

    QString currentDirectory() const;
    void setCurrentDirectory(const QString &path);

signals:
    // A picture was written into `folder`.
    void saved(const QString &folder);

public:
private:
    SaveDialog(MessageService &messages, QWidget *parent);
    void updateSavePath();
    void changeDrive(int index);
    void saveImage();

    std::function<const ImageSurface &()> m_surface;
    std::function<QImage()> m_picture;
    MessageService &m_messages;
    QList<DriveEntry> m_drives;

    QLineEdit *m_fileNameBox = nullptr;
    QComboBox *m_extensionBox = nullptr;
    QComboBox *m_driveBox = nullptr;
    DirectoryList *m_folderList = nullptr;
    QLabel *m_pathLabel = nullptr;
    QPushButton *m_okButton = nullptr;
    QPushButton *m_cancelButton = nullptr;
};

} // namespace quelvar
