#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

namespace quelvar {

// What the drive list needs to know of one mounted volume.
struct VolumeFacts
{
    QString rootPath;
    QByteArray fileSystemType;
    QString name;
    bool valid = false;
    bool ready = false;
    bool readOnly = true;
    bool rootIsDirectory = false; // container runtimes bind-mount single files (/etc/hosts)
};

struct DriveEntry
{
    QString label;
    QString rootPath;
    bool isHome = false;
};

// A volume the user can save to: mounted, writable, a directory, and not a kernel or runtime pseudo file system.
bool offeredAsDrive(const VolumeFacts &volume);

// The home folder first, then the offered volumes in the given order, each root once. currentRoot (the volume
// of the process's current directory) is always listed, so the list can start on it.
QList<DriveEntry> driveEntries(const QString &homePath, const QList<VolumeFacts> &volumes, const QString &currentRoot);

// Index of the volume entry (not the home entry) whose root is root, or -1.
int volumeIndex(const QList<DriveEntry> &entries, const QString &root);

QList<VolumeFacts> mountedVolumeFacts();

} // namespace quelvar
