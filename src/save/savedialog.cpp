#include "save/savedialog.h"

#include "common/messageservice.h"
#include "save/directorylist.h"
#include "save/drives.h"
#include "save/imagewriter.h"
#include "save/savepath.h"
#include "widgets/dialoglayout.h"
#include "widgets/songfont.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStorageInfo>

namespace quelvar {

namespace {

    constexpr double fontPoints = 9;

    QString title()
    {
        return SaveDialog::tr("保存图像");
    }

} // namespace

SaveDialog::SaveDialog(std::function<const ImageSurface &()> picture, MessageService &messages, QWidget *parent)
    : SaveDialog(messages, parent)
{
    m_surface = std::move(picture);
}

SaveDialog::SaveDialog(std::function<QImage()> picture, MessageService &messages, QWidget *parent)
    : SaveDialog(messages, parent)
{
    m_picture = std::move(picture);
}

SaveDialog::SaveDialog(MessageService &messages, QWidget *parent)
    : QDialog(parent, fixedDialogFlags)
    , m_messages(messages)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(title());
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setFont(songFont(fontPoints));
    // The controls stand at fixed places, so the window keeps its size.
    setFixedSize(twipsSize(4065, 5370));

    placed(new QLabel(tr("文件名:"), this), "Label2", twipsRect(240, 300, 1095, 255));
    m_fileNameBox = placed(new QLineEdit(QStringLiteral("pic"), this), "Text1", twipsRect(960, 240, 1695, 270));
    m_extensionBox = placed(new QComboBox(this), "Combo1", twipsRect(2760, 240, 1095, 300));
    m_extensionBox->setEditable(true);
    // Typing into the field must not add entries or move the selection: the index alone picks the extension.
    m_extensionBox->setInsertPolicy(QComboBox::NoInsert);
    m_extensionBox->addItems(saveExtensions());
    placed(new QLabel(tr("请选择路径:"), this), "Label1", twipsRect(240, 720, 2175, 375));
    m_driveBox = placed(new QComboBox(this), "Drive1", twipsRect(480, 1080, 3255, 300));
    m_folderList = placed(new DirectoryList(this), "Dir1", twipsRect(480, 1560, 3255, 1980));
    placed(new QLabel(tr("保存为:"), this), "Label4", twipsRect(240, 3720, 1455, 255));
    m_pathLabel = placed(new QLabel(this), "xs", twipsRect(600, 4080, 3255, 615));
    m_pathLabel->setWordWrap(true);
    m_pathLabel->setTextFormat(Qt::PlainText); // a name like "<b>" must show as typed
    m_pathLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_okButton = placed(new QPushButton(tr("确 定 &Y"), this), "Command1", twipsRect(600, 4800, 975, 375));
    m_cancelButton = placed(new QPushButton(tr("取 消 &N"), this), "Command2", twipsRect(2520, 4800, 975, 375));
    // Enter in the directory list opens a folder; it must not fall through to a default button and save.
    m_okButton->setAutoDefault(false);
    m_cancelButton->setAutoDefault(false);

    const QString start = QDir::currentPath();
    m_drives = driveEntries(QDir::homePath(), mountedVolumeFacts(), QStorageInfo(start).rootPath());
    for (const DriveEntry &drive : std::as_const(m_drives))
        m_driveBox->addItem(drive.label, drive.rootPath);
    m_driveBox->setCurrentIndex(volumeIndex(m_drives, QStorageInfo(start).rootPath()));
    m_folderList->setCurrentDirectory(start);

    // Load: select ".jpg", compose the path; the handlers are wired afterwards, as a form's events
    // only start once it has loaded.
    m_extensionBox->setCurrentIndex(0);
    updateSavePath();

    connect(m_driveBox, &QComboBox::currentIndexChanged, this, &SaveDialog::changeDrive);
    connect(m_folderList, &DirectoryList::currentDirectoryChanged, this, &SaveDialog::updateSavePath);
    connect(m_fileNameBox, &QLineEdit::textChanged, this, &SaveDialog::updateSavePath);
    connect(m_extensionBox, &QComboBox::currentIndexChanged, this, &SaveDialog::updateSavePath);
    connect(m_okButton, &QPushButton::clicked, this, &SaveDialog::saveImage);
    connect(m_cancelButton, &QPushButton::clicked, this, &SaveDialog::close);

    const QRect available = screen()->availableGeometry();
    move(available.center() - rect().center());
}

SaveDialog::~SaveDialog() = default;

QString SaveDialog::currentDirectory() const
{
    return m_folderList->currentDirectory();
}

void SaveDialog::setCurrentDirectory(const QString &path)
{
    m_folderList->setCurrentDirectory(path);
}

void SaveDialog::updateSavePath()
{
    m_pathLabel->setText(
        composeSavePath(m_folderList->currentDirectory(), m_fileNameBox->text(), m_extensionBox->currentIndex()));
}

void SaveDialog::changeDrive(int index)
{
    if (index < 0 || index >= m_drives.size())
        return;
    m_folderList->setCurrentDirectory(m_drives[index].rootPath);
    updateSavePath();
}

void SaveDialog::saveImage()
{
    // A blank name would write a hidden file such as ".jpg", which nobody finds again.
    if (m_fileNameBox->text().trimmed().isEmpty()) {
        m_messages.inform(tr("请输入文件名!"), title());
        m_fileNameBox->setFocus();
        return;
    }
    const QString path = QDir::fromNativeSeparators(m_pathLabel->text());
    const SaveResult result
        = m_surface ? writePicture(m_surface(), path) : writeImage(m_picture ? m_picture() : QImage(), path);
    if (!result.ok) {
        // The dialog stays open so the name or the folder can be corrected.
        m_messages.inform(tr("图像没有保存：%1").arg(result.error), title());
        return;
    }
    // The folder the picture went to, which a whole path typed as the name may have chosen.
    emit saved(QFileInfo(path).absolutePath());
    m_messages.inform(tr("保存完毕!"), title());
    close();
}

} // namespace quelvar

#include "moc_savedialog.cpp"
