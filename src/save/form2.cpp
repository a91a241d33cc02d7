#include "save/form2.h"

#include "common/messageservice.h"
#include "save/directorylist.h"
#include "save/drives.h"
#include "save/imagewriter.h"
#include "save/savepath.h"
#include "surface/dialoglayout.h"
#include "surface/songfont.h"

#include <QComboBox>
#include <QDir>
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
        return QStringLiteral("保存图像");
    }

} // namespace

Form2::Form2(std::function<const ImageSurface &()> picture, MessageService &messages, QWidget *parent)
    : Form2(messages, parent)
{
    m_surface = std::move(picture);
}

Form2::Form2(std::function<QImage()> picture, MessageService &messages, QWidget *parent)
    : Form2(messages, parent)
{
    m_picture = std::move(picture);
}

Form2::Form2(MessageService &messages, QWidget *parent)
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

    placed(new QLabel(QStringLiteral("文件名:"), this), "Label2", twipsRect(240, 300, 1095, 255));
    m_text1 = placed(new QLineEdit(QStringLiteral("pic"), this), "Text1", twipsRect(960, 240, 1695, 270));
    m_combo1 = placed(new QComboBox(this), "Combo1", twipsRect(2760, 240, 1095, 300));
    m_combo1->setEditable(true);
    // Typing into the field must not add entries or move the selection: the index alone picks the extension.
    m_combo1->setInsertPolicy(QComboBox::NoInsert);
    m_combo1->addItems(saveExtensions());
    placed(new QLabel(QStringLiteral("请选择路径:"), this), "Label1", twipsRect(240, 720, 2175, 375));
    m_drive1 = placed(new QComboBox(this), "Drive1", twipsRect(480, 1080, 3255, 300));
    m_dir1 = placed(new DirectoryList(this), "Dir1", twipsRect(480, 1560, 3255, 1980));
    placed(new QLabel(QStringLiteral("保存为:"), this), "Label4", twipsRect(240, 3720, 1455, 255));
    m_xs = placed(new QLabel(this), "xs", twipsRect(600, 4080, 3255, 615));
    m_xs->setWordWrap(true);
    m_xs->setTextFormat(Qt::PlainText); // a name like "<b>" must show as typed
    m_xs->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_command1 = placed(new QPushButton(QStringLiteral("确 定 &Y"), this), "Command1", twipsRect(600, 4800, 975, 375));
    m_command2 = placed(new QPushButton(QStringLiteral("取 消 &N"), this), "Command2", twipsRect(2520, 4800, 975, 375));
    // Enter in the directory list opens a folder; it must not fall through to a default button and save.
    m_command1->setAutoDefault(false);
    m_command2->setAutoDefault(false);

    const QString start = QDir::currentPath();
    m_drives = driveEntries(QDir::homePath(), mountedVolumeFacts(), QStorageInfo(start).rootPath());
    for (const DriveEntry &drive : std::as_const(m_drives))
        m_drive1->addItem(drive.label, drive.rootPath);
    m_drive1->setCurrentIndex(volumeIndex(m_drives, QStorageInfo(start).rootPath()));
    m_dir1->setCurrentDirectory(start);

    // Load: select ".jpg", compose the path; the handlers are wired afterwards, as a form's events
    // only start once it has loaded.
    m_combo1->setCurrentIndex(0);
    UpdateSavePath();

    connect(m_drive1, &QComboBox::currentIndexChanged, this, &Form2::drive1Change);
    connect(m_dir1, &DirectoryList::currentDirectoryChanged, this, &Form2::UpdateSavePath);
    connect(m_text1, &QLineEdit::textChanged, this, &Form2::UpdateSavePath);
    connect(m_combo1, &QComboBox::currentIndexChanged, this, &Form2::UpdateSavePath);
    connect(m_command1, &QPushButton::clicked, this, &Form2::command1Click);
    connect(m_command2, &QPushButton::clicked, this, &Form2::close);

    const QRect available = screen()->availableGeometry();
    move(available.center() - rect().center());
}

Form2::~Form2() = default;

QString Form2::currentDirectory() const
{
    return m_dir1->currentDirectory();
}

void Form2::setCurrentDirectory(const QString &path)
{
    m_dir1->setCurrentDirectory(path);
}

void Form2::UpdateSavePath()
{
    m_xs->setText(composeSavePath(m_dir1->currentDirectory(), m_text1->text(), m_combo1->currentIndex()));
}

void Form2::drive1Change(int index)
{
    if (index < 0 || index >= m_drives.size())
        return;
    m_dir1->setCurrentDirectory(m_drives[index].rootPath);
    UpdateSavePath();
}

void Form2::command1Click()
{
    const QString path = QDir::fromNativeSeparators(m_xs->text());
    const SaveResult result
        = m_surface ? writePicture(m_surface(), path) : writeImage(m_picture ? m_picture() : QImage(), path);
    if (!result.ok) {
        // The dialog stays open so the name or the folder can be corrected.
        m_messages.inform(QStringLiteral("图像没有保存：%1").arg(result.error), title());
        return;
    }
    m_messages.inform(QStringLiteral("保存完毕!"), title());
    close();
}

} // namespace quelvar
