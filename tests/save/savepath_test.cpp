#include "save/savepath.h"
#include "testimage.h"

#include <QDir>
#include <gtest/gtest.h>

namespace quelvar {
namespace {

    struct PathCase
    {
        const char *directory;
        const char *name;
        int extensionIndex;
        const char *expected;
    };

    TEST(ComposeSavePath, JoinsDirectoryNameAndExtension)
    {
        const PathCase cases[] = {
            { "/home/u", "pic", 0, "/home/u/pic.jpg" },
            { "/home/u", "pic", 1, "/home/u/pic.bmp" },
            { "/home/u", "pic", 2, "/home/u/pic.png" },
            { "/home/u", "pic", 3, "/home/u/pic.svg" },
            { "/home/u", "pic", 4, "/home/u/pic.pdf" },
            // No entry selected, or an index beyond the list: ".bmp".
            { "/home/u", "pic", -1, "/home/u/pic.bmp" },
            { "/home/u", "pic", 5, "/home/u/pic.bmp" },
            // Exactly one separator, whatever the directory ends with.
            { "/", "pic", 0, "/pic.jpg" },
            { "/home/u/", "pic", 0, "/home/u/pic.jpg" },
            { "/home/u//", "pic", 0, "/home/u/pic.jpg" },
            { "/", "pic", 1, "/pic.bmp" },
            // The name as typed: empty, blanks kept, an extension of its own kept in front of ours.
            { "/home/u", "", 0, "/home/u/.jpg" },
            { "/home/u", " my pic ", 0, "/home/u/ my pic .jpg" },
            { "/home/u", "pic.png", 0, "/home/u/pic.png.jpg" },
            { "/home/u", "函数图像", 1, "/home/u/函数图像.bmp" },
            { "/数学/作业", "pic", 0, "/数学/作业/pic.jpg" },
            // A whole path typed as the name is the target, wherever the folder list stands.
            { "/home/t", "/home/t/out/graph", 0, "/home/t/out/graph.jpg" },
            { "/home/u", "/graph", 1, "/graph.bmp" },
            { "/", "/数学/作业/图", 2, "/数学/作业/图.png" },
            // A path that is not absolute goes on inside the folder, as does a name Qt would take for a resource.
            { "/home/u", "out/graph", 0, "/home/u/out/graph.jpg" },
            { "/home/u", "./graph", 4, "/home/u/./graph.pdf" },
            { "/home/u", ":graph", 0, "/home/u/:graph.jpg" },
            { "/home/u", "~/graph", 0, "/home/u/~/graph.jpg" },
        };
        for (const PathCase &c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 | %2 | %3")
                             .arg(QString::fromUtf8(c.directory), QString::fromUtf8(c.name))
                             .arg(c.extensionIndex)
                             .toStdString());
            EXPECT_EQ(composeSavePath(QString::fromUtf8(c.directory), QString::fromUtf8(c.name), c.extensionIndex),
                QDir::toNativeSeparators(QString::fromUtf8(c.expected)));
        }
    }

} // namespace
} // namespace quelvar
