// The program's font comes from whichever CJK font package the .deb accepts is installed, not from a Latin
// face that leaves the Chinese to glyph fallback. Each package is tried alone beside a Latin font, in a
// process whose fontconfig sees only those two. QUELVAR_FONT_ROOT (default /) is where the fonts are
// looked for, so packages unpacked with dpkg-deb -x can be tried without installing them.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace quelvar {
namespace {

    struct CjkPackage
    {
        const char *name;
        const char *fontFolder;
        const char *family;
    };

    const CjkPackage cjkPackages[] = {
        { "fonts-noto-cjk", "usr/share/fonts/opentype/noto", "Noto Serif CJK SC" },
        { "fonts-wqy-microhei", "usr/share/fonts/truetype/wqy", "WenQuanYi Micro Hei" },
        { "fonts-arphic-uming", "usr/share/fonts/truetype/arphic", "AR PL UMing CN" },
    };

    void PrintTo(const CjkPackage &package, std::ostream *out)
    {
        *out << package.name;
    }

    class SongFontPackage : public testing::TestWithParam<CjkPackage>
    {
    };

    QString resolvedFamily(const QStringList &fontFolders, const QString &scratch)
    {
        QString config = QStringLiteral("<?xml version=\"1.0\"?>\n<fontconfig>\n");
        for (const QString &folder : fontFolders)
            config += QStringLiteral("  <dir>%1</dir>\n").arg(folder);
        // The system's caches first, so the large CJK collections are not scanned again.
        config += QStringLiteral(
            "  <cachedir>/var/cache/fontconfig</cachedir>\n  <cachedir>%1</cachedir>\n</fontconfig>\n")
                      .arg(scratch);
        QFile file(scratch + QStringLiteral("/fonts.conf"));
        if (!file.open(QIODevice::WriteOnly) || file.write(config.toUtf8()) < 0)
            return QStringLiteral("cannot write ") + file.fileName();
        file.close();

        QProcess probe;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("FONTCONFIG_FILE"), file.fileName());
        probe.setProcessEnvironment(environment);
        probe.start(QStringLiteral(QUELVAR_SONGFONT_PROBE), {});
        if (!probe.waitForFinished(60000) || probe.exitCode() != 0)
            return QStringLiteral("probe failed: ") + QString::fromUtf8(probe.readAllStandardError());
        return QString::fromUtf8(probe.readAllStandardOutput()).trimmed();
    }

    TEST_P(SongFontPackage, ItsFaceIsChosenWhenItIsTheOnlyCjkFont)
    {
        const CjkPackage package = GetParam();
        const QDir root(qEnvironmentVariable("QUELVAR_FONT_ROOT", QStringLiteral("/")));
        const QString cjkFolder = root.filePath(QString::fromLatin1(package.fontFolder));
        if (!QFileInfo(cjkFolder).isDir())
            GTEST_SKIP() << package.name << " is not installed (no " << cjkFolder.toStdString() << ")";
        QStringList folders { cjkFolder };
        // With a Latin face beside it, a list that misses the package's family resolves to the Latin one.
        if (const QString latin = QStringLiteral("/usr/share/fonts/truetype/dejavu"); QFileInfo(latin).isDir())
            folders.prepend(latin);

        const QTemporaryDir scratch;
        ASSERT_TRUE(scratch.isValid());
        EXPECT_EQ(resolvedFamily(folders, scratch.path()).toStdString(), package.family);
    }

    TEST(SongFontPackages, EveryAlternativeOfTheDebIsTried)
    {
        QStringList tried;
        for (const CjkPackage &package : cjkPackages)
            tried << QString::fromLatin1(package.name);
        EXPECT_EQ(QStringLiteral(QUELVAR_CJK_FONT_PACKAGES).split(QStringLiteral(" | ")), tried);
    }

    INSTANTIATE_TEST_SUITE_P(DebDependency, SongFontPackage, testing::ValuesIn(cjkPackages),
        [](const testing::TestParamInfo<CjkPackage> &info) {
            std::string name = info.param.name;
            std::erase(name, '-');
            return name;
        });

} // namespace
} // namespace quelvar
