#pragma once
#include <QListWidget>
#include <QString>

namespace quelvar {

// Dir1: a directory list box. It shows the open directory's ancestors, the directory itself and its
// subdirectories, indented like a path; activating an entry (double click, Enter) opens it.
class DirectoryList : public QListWidget
{
    Q_OBJECT
public:
    static constexpr int PathRole = Qt::UserRole;
    static constexpr int DepthRole = Qt::UserRole + 1;

    explicit DirectoryList(QWidget *parent);

    // The opened directory, not a merely highlighted entry.
    QString currentDirectory() const { return m_path; }
    // Opens path and lists it again; a path that is not an existing directory is ignored.
    void setCurrentDirectory(const QString &path);

signals:
    void currentDirectoryChanged(const QString &path);

private:
    void fill();

    QString m_path;
};

} // namespace quelvar
