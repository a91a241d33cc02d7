#pragma once
// The captions beside the view panel's bars, for their handlers and for a lesson that sets the bars
// without running them.

#include "common/numbers.h"

#include <QString>

namespace quelvar {

inline QString zoomCaption(int value)
{
    return QString::fromStdString(NumberText(Round(value / 2.0))) + u'%';
}

inline QString rangeLeftCaption(int value)
{
    return QString::fromStdString(NumberText(-value));
}

inline QString wholeCaption(int value)
{
    return QString::fromStdString(NumberText(value));
}

inline QString percentCaption(int value)
{
    return QString::fromStdString(NumberText(Fix(value / 255.0 * 100))) + u'%';
}

} // namespace quelvar
