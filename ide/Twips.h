// Window rectangles are stored in twips (1/1440 inch); the screen works in pixels.
#pragma once

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace qarn {

inline double PixelsPerTwip()
{
    const QScreen* Screen = QGuiApplication::primaryScreen();
    const double Dpi = Screen ? Screen->logicalDotsPerInchX() : 96.0;
    return (Dpi > 0 ? Dpi : 96.0) / 1440.0;
}
inline int TwipsToPixels(double Twips) { return static_cast<int>(std::lround(Twips * PixelsPerTwip())); }
inline double PixelsToTwips(int Pixels) { return std::round(Pixels / PixelsPerTwip()); }

}  // namespace qarn
