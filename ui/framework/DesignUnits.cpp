/*
 * Keeps one shared record of interface measures and derives pixel sizes from it. compute fixes the
 * design units from the opening window height, and the editor then keeps currentHeight up to date
 * as the window changes. The getters scale each unit by current over initial height and by the
 * page fraction, with lines and margins floored at one pixel. The free functions read the record
 * that get returns.
 */
#include "ui/framework/DesignUnits.h"

#include "ui/framework/InterfaceTypeface.h"

#include <algorithm>

namespace
{
// The products stay in single precision; the floor of one pixel is taken in
// double precision and the result used as a float.
float atLeastOnePixel (float size) noexcept
{
    return (float) std::max (1.0, (double) size);
}
} // namespace

DesignUnits& DesignUnits::get() noexcept
{
    static DesignUnits units;
    return units;
}

void DesignUnits::compute (float initialWindowHeight, bool hasPageSelector, bool hasBottomBar) noexcept
{
    // Example: opening at 720 pixels gives u = 2, so text 40, header 70, selector 50 and bottom
    // 100; the page fraction is then (720 − 70 − 50 − 100) / 720 ≈ 0.69.
    const auto u = initialWindowHeight / 360.0f;

    initialHeight = initialWindowHeight;
    lineUnit = 1.5f * u;
    textUnit = 20.0f * u;
    marginUnit = 2.2f * u;
    headerHeight = 35.0f * u;
    selectorHeight = hasPageSelector ? 25.0f * u : 0.0f;
    bottomHeight = hasBottomBar ? 50.0f * u : 0.0f;
    pageFraction = (initialWindowHeight - headerHeight - selectorHeight - bottomHeight) / initialWindowHeight;
}

float DesignUnits::getRatio() const noexcept
{
    return currentHeight / initialHeight;
}

float DesignUnits::getTextSize() const noexcept
{
    return getRatio() * (pageFraction * textUnit);
}

float DesignUnits::getLineThickness() const noexcept
{
    return atLeastOnePixel (getRatio() * (pageFraction * lineUnit));
}

float DesignUnits::getUnitMargin() const noexcept
{
    return atLeastOnePixel (getRatio() * (pageFraction * marginUnit));
}

//==============================================================================
juce::Font getDesignFont()
{
    return InterfaceTypeface::light (DesignUnits::get().getTextSize());
}

float getLineThickness()
{
    return DesignUnits::get().getLineThickness();
}

float getHalfLineThickness()
{
    return 0.5f * getLineThickness();
}

float getUnitMargin()
{
    return DesignUnits::get().getUnitMargin();
}
