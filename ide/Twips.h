// Window rectangles are stored in twips (1/1440 inch); the screen works in pixels.
#pragma once

#include <QGuiApplication>
#include <QRect>
#include <QScreen>

#include <cmath>

#include "compiler/Interfaces.h"

namespace qarn {

inline double PixelsPerTwip()
{
    const QScreen* Screen = QGuiApplication::primaryScreen();
    const double Dpi = Screen ? Screen->logicalDotsPerInchX() : 96.0;
    return (Dpi > 0 ? Dpi : 96.0) / 1440.0;
}
inline int TwipsToPixels(double Twips)
{
    return static_cast<int>(std::lround(Twips * PixelsPerTwip()));
}
inline double PixelsToTwips(int Pixels)
{
    return std::round(Pixels / PixelsPerTwip());
}

// The four settings that hold one window's rectangle.
struct RectangleSettings {
    int Left, Top, Height, Width;
};

// Stores a window's rectangle in twips into its four settings.
inline void StoreRectangleSettings(ISettings& S, const QRect& R, const RectangleSettings& Numbers)
{
    S.SetConfig(Variant(PixelsToTwips(R.x())), Numbers.Left);
    S.SetConfig(Variant(PixelsToTwips(R.y())), Numbers.Top);
    S.SetConfig(Variant(PixelsToTwips(R.height())), Numbers.Height);
    S.SetConfig(Variant(PixelsToTwips(R.width())), Numbers.Width);
}

}  // namespace qarn
