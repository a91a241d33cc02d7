/*
 * Checks how mounted volumes become the save dialog's drive list. offeredAsDrive decides whether
 * one volume is shown. driveEntries builds the list in order: the home folder first, then each
 * offered volume once, then the current volume, added even when it was filtered out or is not
 * mounted at all. volumeIndex looks up a volume entry by its root path and never returns the home
 * entry. The helper builds volume facts for an ordinary, ready, writable directory root, and each
 * case then turns off the one property it tests.
 */
#include "save/drives.h"
#include "testimage.h"

#include <gtest/gtest.h>

namespace quelvar {
namespace {

    // The returned facts pass every check offeredAsDrive makes on state; name is left unset, so
    // the label can only come from the path.
    VolumeFacts volume(const char *root, const char *type, bool readOnly = false)
    {
        VolumeFacts facts;
        facts.rootPath = QString::fromUtf8(root);
        facts.fileSystemType = type;
        facts.valid = true;
        facts.ready = true;
        facts.readOnly = readOnly;
        facts.rootIsDirectory = true;
        return facts;
    }

    TEST(Drives, OffersOnlyWritableUserVolumes)
    {
        VolumeFacts invalid = volume("/mnt/a", "ext4");
        invalid.valid = false;
        VolumeFacts notReady = volume("/media/cd", "iso9660");
        notReady.ready = false;
        VolumeFacts boundFile = volume("/etc/hosts", "ext4");
        boundFile.rootIsDirectory = false;

        struct Case
        {
            VolumeFacts facts;
            bool offered;
        };
        // tmpfs is offered at /tmp but refused under /dev and /run, so the expected result depends
        // on both the mount path and the type, not on either alone.
        const Case cases[] = {
            { volume("/", "ext4"), true },
            { volume("/", "overlay"), true },
            { volume("/home", "btrfs"), true },
            { volume("/media/u/STICK", "vfat"), true },
            { volume("/tmp", "tmpfs"), true },
            { volume("/media/cd", "iso9660", true), false },
            { invalid, false },
            { notReady, false },
            { boundFile, false },
            { volume("/proc", "proc"), false },
            { volume("/sys", "sysfs"), false },
            { volume("/sys/fs/cgroup", "cgroup2"), false },
            { volume("/dev", "devtmpfs"), false },
            { volume("/dev/shm", "tmpfs"), false },
            { volume("/run", "tmpfs"), false },
            { volume("/run/user/1000", "tmpfs"), false },
            { volume("/proc/sys/fs/binfmt_misc", "binfmt_misc"), false },
            // A path that merely starts with the same letters is not under /dev or /run.
            { volume("/devel", "ext4"), true },
            { volume("/running", "tmpfs"), true },
        };
        for (const Case &c : cases) {
            // The trace joins root and type, so a failing row names itself in the output.
            SCOPED_TRACE(
                (c.facts.rootPath + QLatin1Char(' ') + QString::fromLatin1(c.facts.fileSystemType)).toStdString());
            EXPECT_EQ(offeredAsDrive(c.facts), c.offered);
        }
    }

    TEST(Drives, HomeFirstThenVolumesOnceWithTheCurrentOneAlwaysListed)
    {
        // /proc must be filtered out, /data appears twice but must be listed once, and the
        // read-only /cdrom is refused as a drive but is the current volume.
        const QList<VolumeFacts> volumes = { volume("/", "ext4"), volume("/proc", "proc"), volume("/data", "xfs"),
            volume("/data", "xfs"), volume("/cdrom", "iso9660", true) };
        const QList<DriveEntry> entries = driveEntries(QStringLiteral("/home/u"), volumes, QStringLiteral("/cdrom"));

        // Home, /, /data and /cdrom make 4; /proc and the second /data add nothing.
        ASSERT_EQ(entries.size(), 4);
        EXPECT_TRUE(entries[0].isHome);
        EXPECT_EQ(entries[0].rootPath, QStringLiteral("/home/u"));
        EXPECT_TRUE(entries[0].label.contains(QStringLiteral("/home/u")));
        EXPECT_EQ(entries[1].rootPath, QStringLiteral("/"));
        EXPECT_EQ(entries[2].rootPath, QStringLiteral("/data"));
        // Read-only, but the process runs there, so the list can start on it.
        EXPECT_EQ(entries[3].rootPath, QStringLiteral("/cdrom"));
        for (qsizetype i = 1; i < entries.size(); ++i)
            EXPECT_FALSE(entries[i].isHome);

        // The home entry takes index 0, so volumes start at 1; a root that was filtered out yields
        // -1.
        EXPECT_EQ(volumeIndex(entries, QStringLiteral("/")), 1);
        EXPECT_EQ(volumeIndex(entries, QStringLiteral("/cdrom")), 3);
        EXPECT_EQ(volumeIndex(entries, QStringLiteral("/proc")), -1);
    }

    TEST(Drives, CurrentVolumeMissingFromTheMountListIsAdded)
    {
        // The current path /srv/share matches no mount, so it is appended after home and / as the
        // third entry.
        const QList<DriveEntry> entries
            = driveEntries(QStringLiteral("/root"), { volume("/", "ext4") }, QStringLiteral("/srv/share"));
        ASSERT_EQ(entries.size(), 3);
        EXPECT_EQ(entries[2].rootPath, QStringLiteral("/srv/share"));
        // A home folder that is itself a mount point: the volume entry is still found, not the home entry.
        const QList<DriveEntry> homeOnVolume = driveEntries(
            QStringLiteral("/home"), { volume("/", "ext4"), volume("/home", "ext4") }, QStringLiteral("/home"));
        // Index 2 rather than 0 shows the lookup skips the home entry even though both entries
        // have the path /home.
        EXPECT_EQ(volumeIndex(homeOnVolume, QStringLiteral("/home")), 2);
    }

    TEST(Drives, LabelShowsTheVolumeName)
    {
        VolumeFacts stick = volume("/media/u/STICK", "vfat");
        stick.name = QStringLiteral("照片");
        // With empty home and current paths, neither a home entry nor an extra current entry is
        // added, leaving the stick alone.
        const QList<DriveEntry> entries = driveEntries({}, { stick }, {});
        ASSERT_EQ(entries.size(), 1);
        EXPECT_FALSE(entries[0].isHome);
        EXPECT_TRUE(entries[0].label.contains(QStringLiteral("/media/u/STICK")));
        EXPECT_TRUE(entries[0].label.contains(QStringLiteral("照片")));
    }

} // namespace
} // namespace quelvar
