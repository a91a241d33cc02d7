/*
 * Shows the open directory as a path-shaped list: one row for each ancestor from the root down,
 * then its subdirectories one level deeper. Each row keeps its full path in PathRole and its depth
 * in DepthRole. IndentDelegate reads the depth to shift the painting and widen the size hint.
 * setCurrentDirectory checks and cleans the path, rebuilds every row through fill, and signals
 * only a real change. Activating a row calls it with that row's path.
 */
#include "save/directorylist.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>

namespace quelvar {

namespace {

    // Pixels for each depth level: a row at depth 3 is shifted 30 pixels.
    constexpr int indentPerLevel = 10;

    // Shifts each entry right by its depth, so the icons follow the indentation as in a tree.
    class IndentDelegate : public QStyledItemDelegate
    {
    public:
        using QStyledItemDelegate::QStyledItemDelegate;

        void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
        {
            QStyleOptionViewItem shifted(option);
            shifted.rect.adjust(indent(index), 0, 0, 0);
            QStyledItemDelegate::paint(painter, shifted, index);
        }

        QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
        {
            return QStyledItemDelegate::sizeHint(option, index) + QSize(indent(index), 0);
        }

    private:
        static int indent(const QModelIndex &index)
        {
            return index.data(DirectoryList::DepthRole).toInt() * indentPerLevel;
        }
    };

    // The directory and its ancestors, root first.
    QStringList chainTo(const QString &path)
    {
        // Stops at the root, whose absolutePath is itself. /home/u/pics gives /, /home, /home/u,
        // /home/u/pics.
        QStringList chain { path };
        for (QString parent = QFileInfo(path).absolutePath(); parent != chain.first();
             parent = QFileInfo(parent).absolutePath())
            chain.prepend(parent);
        return chain;
    }

} // namespace

DirectoryList::DirectoryList(QWidget *parent)
    : QListWidget(parent)
{
    setObjectName(QStringLiteral("Dir1"));
    setItemDelegate(new IndentDelegate(this));
    setUniformItemSizes(true);
    // The path is copied out first, because fill clears the list and deletes the activated item.
    connect(this, &QListWidget::itemActivated, this, [this](const QListWidgetItem *item) {
        const QString target = item->data(PathRole).toString();
        setCurrentDirectory(target);
    });
}

void DirectoryList::setCurrentDirectory(const QString &path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isDir())
        return;
    const QString cleaned = QDir::cleanPath(info.absoluteFilePath());
    // The list is rebuilt even for the same directory, which refreshes its subdirectories. Only
    // the signal depends on a change.
    const bool changed = cleaned != m_path;
    m_path = cleaned;
    fill();
    if (changed)
        emit currentDirectoryChanged(m_path);
}

void DirectoryList::fill()
{
    clear();
    const QIcon openIcon = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closedIcon = style()->standardIcon(QStyle::SP_DirClosedIcon);

    const QStringList chain = chainTo(m_path);
    for (qsizetype depth = 0; depth < chain.size(); ++depth) {
        const QString &dir = chain[depth];
        // The root's file name is empty, so row 0 shows its whole path in native separators.
        const QString name = depth == 0 ? QDir::toNativeSeparators(dir) : QFileInfo(dir).fileName();
        auto *item = new QListWidgetItem(openIcon, name, this);
        item->setData(PathRole, dir);
        item->setData(DepthRole, int(depth));
    }
    setCurrentRow(int(chain.size() - 1));

    const QDir current(m_path);
    // Subdirectories other than . and .. are sorted by name, ignoring case. They go one level
    // below the open directory, with the closed icon.
    const QStringList children
        = current.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
    for (const QString &child : children) {
        auto *item = new QListWidgetItem(closedIcon, child, this);
        item->setData(PathRole, current.filePath(child));
        item->setData(DepthRole, int(chain.size()));
    }
}

} // namespace quelvar

#include "moc_directorylist.cpp"
