#include "guide/guidewindow.h"

#include "widgets/menushortcuts.h"
#include "widgets/songfont.h"

#include <QAction>
#include <QImage>
#include <QMenuBar>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>

#include <algorithm>
#include <cmath>
#include <memory>

namespace quelvar {

GuideWindow::GuideWindow(QWidget *parent)
    : QTextBrowser(parent)
{
    setObjectName(QStringLiteral("Form9"));
    setWindowTitle(tr("使用说明"));
    setFont(songFont(10.5));
    setOpenExternalLinks(true);
    resize(960, 720);
    // The guide is always longer than the window; a scroll bar that came and went would change the room the
    // pictures are fitted to.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(this, &QTextBrowser::sourceChanged, this, &GuideWindow::fitPictures);
    setSource(guideSource(), QTextDocument::MarkdownResource);
}

bool GuideWindow::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::Resize)
        fitPictures();
    return QTextBrowser::viewportEvent(event);
}

void GuideWindow::fitPictures()
{
    QTextDocument &guide = *document();
    // Nobody edits the guide: refitting leaves no steps to undo.
    guide.setUndoRedoEnabled(false);
    const double room = viewport()->width() - 2 * guide.documentMargin();
    struct Picture
    {
        int position, length;
        QTextImageFormat format;
    };
    std::vector<Picture> pictures;
    for (QTextBlock block = guide.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().isImageFormat())
                pictures.push_back({ fragment.position(), fragment.length(), fragment.charFormat().toImageFormat() });
        }
    }
    QTextCursor cursor(&guide);
    for (Picture &picture : pictures) {
        // The guide text looks its pictures up by their names resolved against the guide's own address.
        const QUrl url = guide.baseUrl().resolved(QUrl(picture.format.name()));
        QImage &made = m_madePictures[url];
        if (made.isNull())
            made = QImage(url.scheme() == QLatin1String("qrc") ? u':' + url.path() : url.toLocalFile());
        if (made.isNull())
            continue;
        cursor.setPosition(picture.position);
        double cellRoom = room;
        // Pictures side by side in a table share the width, less the table's own spacing and padding.
        if (const QTextTable *table = cursor.currentTable()) {
            const QTextTableFormat format = table->format();
            const int columns = std::max(1, table->columns());
            cellRoom = (room - 2 * format.border() - (columns + 1) * format.cellSpacing()) / columns
                - 2 * (format.cellPadding() + format.border());
        }
        const double width = std::clamp(std::floor(cellRoom), 1.0, double(made.width()));
        if (picture.format.width() == width)
            continue;
        // Scaled smoothly once here: the text browser would draw it scaled pixel by pixel, and the small
        // captions in the pictures would lose strokes.
        const int pixels = std::min(made.width(), int(std::lround(width * devicePixelRatioF())));
        guide.addResource(QTextDocument::ImageResource, url,
            pixels < made.width() ? made.scaledToWidth(pixels, Qt::SmoothTransformation) : made);
        picture.format.setWidth(width);
        picture.format.setHeight(width * made.height() / made.width());
        cursor.setPosition(picture.position + picture.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(picture.format);
        cursor.clearSelection();
    }
}

QUrl GuideWindow::guideSource()
{
    // The file name is a text to translate, so the guide follows the translators like every other text.
    return QUrl(QStringLiteral("qrc:/guide/") + tr("guide_zh.md", "file name of the guide in this language"));
}

QAction *addGuideAction(QMenuBar *menuBar)
{
    QAction *action = menuBar->addAction(GuideWindow::tr("使用说明"));
    action->setObjectName(QStringLiteral("shuoming"));
    action->setShortcut(QKeySequence(Qt::Key_F1));
    action->setShortcutContext(Qt::ApplicationShortcut);
    auto window = std::make_shared<QPointer<GuideWindow>>();
    QObject::connect(action, &QAction::triggered, action, [window] {
        if (!*window) {
            *window = new GuideWindow;
            (*window)->setAttribute(Qt::WA_DeleteOnClose);
            keepTextBoxKeys(*window);
        }
        (*window)->show();
        (*window)->raise();
        (*window)->activateWindow();
    });
    return action;
}

} // namespace quelvar

#include "moc_guidewindow.cpp"
