// Gives a new widget its object name (the control's name, by which tests and the window's own
// code find it) and hands it back, so a control is made and named in one expression.
#pragma once

#include <QString>

namespace qarn {

template <typename T>
T* Named(T* Widget, const char* Name)
{
    Widget->setObjectName(QString::fromUtf8(Name));
    return Widget;
}

}  // namespace qarn
