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
class MessageService;

// The save dialog: drive, directory, file name and extension compose the target path shown in xs;
// OK writes the canvas's persistent picture there. Modeless, and deleted on close, so each showing
// starts from the load state.
class SaveDialog : public QDialog
{
    Q_OBJECT
public:
    // picture is asked for the canvas's persistent image when OK is pressed.
    SaveDialog(std::function<QImage()> picture, MessageService &messages, QWidget *parent = nullptr);
    ~SaveDialog() override;

    QString currentDirectory() const;
    void setCurrentDirectory(const QString &path);

private:
    void updateSavePath();
    void changeDrive(int index);
    void saveImage();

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
