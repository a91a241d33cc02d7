/*
 * Turns mounted volumes into the save dialog's drive list. mountedVolumeFacts copies QStorageInfo
 * results into plain VolumeFacts, which offeredAsDrive filters without touching the system.
 * driveEntries puts the home folder first, then each accepted root once. It keeps the current
 * directory's volume even if the filter rejects it. volumeIndex then finds a volume row by its
 * root.
 */
#include "save/drives.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace quelvar {

namespace {

    bool isPseudoFileSystem(const QByteArray &type)
    {
        static constexpr const char *pseudo[] = { "proc", "sysfs", "devtmpfs", "devpts", "cgroup", "cgroup2",
            "securityfs", "pstore", "debugfs", "tracefs", "mqueue", "hugetlbfs", "fusectl", "configfs", "bpf",
            "binfmt_misc", "autofs", "efivarfs", "rpc_pipefs", "nsfs" };
        for (const char *name : pseudo) {
            if (type == name)
                return true;
        }
        return false;
    }

    bool isUnder(const QString &path, const QString &top)
    {
        // A prefix must end at a slash, so /dev and /dev/shm match but /devices does not.
        return path == top || path.startsWith(top + QLatin1Char('/'));
    }

    QString driveLabel(const VolumeFacts &volume)
    {
        const QString root = QDir::toNativeSeparators(volume.rootPath);
        // A volume with no name, or one named after its own root, shows only the root. Otherwise
        // the name follows in brackets.
        if (volume.name.isEmpty() || volume.name == volume.rootPath)
            return root;
        return QStringLiteral("%1 [%2]").arg(root, volume.name);
    }

} // namespace

bool offeredAsDrive(const VolumeFacts &volume)
{
    if (!volume.valid || !volume.ready || volume.readOnly || !volume.rootIsDirectory)
        return false;
    if (isPseudoFileSystem(volume.fileSystemType))
        return false;
    const QString &root = volume.rootPath;
    if (isUnder(root, QStringLiteral("/proc")) || isUnder(root, QStringLiteral("/sys"))
        || isUnder(root, QStringLiteral("/dev")))
        return false;
    // Runtime state, not a place for pictures; /tmp on tmpfs stays.
    if (volume.fileSystemType == "tmpfs" && isUnder(root, QStringLiteral("/run")))
        return false;
    return true;
}

QList<DriveEntry> driveEntries(const QString &homePath, const QList<VolumeFacts> &volumes, const QString &currentRoot)
{
    QList<DriveEntry> entries;
    if (!homePath.isEmpty())
        entries.append(
            { QCoreApplication::translate("SaveDialog", "主目录 (%1)").arg(QDir::toNativeSeparators(homePath)),
                homePath, true });
    QStringList roots;
    for (const VolumeFacts &volume : volumes) {
        // The current volume skips the filter so the list can start on it, but duplicate roots are
        // still dropped.
        const bool current = !currentRoot.isEmpty() && volume.rootPath == currentRoot;
        if ((!current && !offeredAsDrive(volume)) || roots.contains(volume.rootPath))
            continue;
        roots.append(volume.rootPath);
        entries.append({ driveLabel(volume), volume.rootPath });
    }
    // A current root that matches no volume gets a bare entry labelled with its path.
    if (!currentRoot.isEmpty() && !roots.contains(currentRoot))
        entries.append({ QDir::toNativeSeparators(currentRoot), currentRoot });
    return entries;
}

int volumeIndex(const QList<DriveEntry> &entries, const QString &root)
{
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // The home entry is skipped even when its path equals root.
        if (!entries[i].isHome && entries[i].rootPath == root)
            return int(i);
    }
    return -1;
}

QList<VolumeFacts> mountedVolumeFacts()
{
    QList<VolumeFacts> facts;
    const QList<QStorageInfo> volumes = QStorageInfo::mountedVolumes();
    for (const QStorageInfo &volume : volumes) {
        // The order follows the fields of VolumeFacts: root, type, name, then the four flags.
        // rootIsDirectory is checked on the file system here.
        facts.append({ volume.rootPath(), volume.fileSystemType(), volume.name(), volume.isValid(), volume.isReady(),
            volume.isReadOnly(), QFileInfo(volume.rootPath()).isDir() });
    }
    return facts;
}

} // namespace quelvar
