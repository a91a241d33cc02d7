#include "widgets/textfit.h"

#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace quelvar {

bool textFits(const QPlainTextEdit &box, const QFont &font)
{
    // The box's own rectangle rather than its viewport's, which is only laid out once the box is shown.
    const qreal margin = box.document()->documentMargin();
    const QRectF area = QRectF(box.contentsRect()).adjusted(margin, margin, -margin, -margin);
    const bool wraps = box.lineWrapMode() != QPlainTextEdit::NoWrap;
    const QFontMetricsF metrics(font);
    QTextOption option;
    option.setWrapMode(wraps ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    qreal height = 0;
    for (const QString &paragraph : box.toPlainText().split(u'\n')) {
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(wraps ? area.width() : 1e6);
            // The text cursor's width is kept free at the end of a line.
            if (!wraps && line.naturalTextWidth() + 1 > area.width())
                return false;
            height += line.height();
        }
        layout.endLayout();
    }
    return height <= area.height() + 0.5;
}

bool fitFont(QPlainTextEdit &box, const QFont &base, double minimumPointSize)
{
    QFont font = base;
    const bool fitsAtBase = textFits(box, font);
    for (double size = base.pointSizeF(); !fitsAtBase && size > minimumPointSize; ) {
        size = std::max(minimumPointSize, size - 0.5);
        font.setPointSizeF(size);
        if (textFits(box, font))
            break;
    }
    box.setFont(font);
    return fitsAtBase;
}

} // namespace quelvar
