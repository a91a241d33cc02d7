#pragma once
#include <QHash>
#include <QImage>
#include <QTextBrowser>
#include <QUrl>

class QAction;
class QMenuBar;

namespace quelvar {

// 使用说明: the user guide with its pictures, from the program's resources, in the interface's language.
class GuideWindow : public QTextBrowser
{
    Q_OBJECT
public:
    explicit GuideWindow(QWidget *parent = nullptr);

    // The guide in the language the installed translators speak.
    static QUrl guideSource();

protected:
    bool viewportEvent(QEvent *event) override;

private:
    // Each picture as wide as the window has room for, never wider than it was made.
    void fitPictures();

    QHash<QUrl, QImage> m_madePictures; // as the picture maker made them
};

// Adds 「使用说明」 (F1, whichever window has the focus) to the menu bar; it opens the guide window, or
// brings the open one to the front.
QAction *addGuideAction(QMenuBar *menuBar);

} // namespace quelvar
