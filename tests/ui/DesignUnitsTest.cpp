/*
 * Checks the global measures that size text, lines and margins from the window height. Each test
 * installs a design height and selector setting through ScopedDesignUnits and then reads the
 * derived font height, line thickness and margin. The tests cover values at the design size,
 * linear growth with the current height, the one-pixel floor for lines and margins but not for
 * text, the defaults before anything is computed, and the page fraction when no selector takes
 * space.
 */
#include "UITestSupport.h"

#include "ui/framework/DesignUnits.h"

TEST (DesignUnits, AtTheProductsDesignSizeTextLineAndMarginFollowThePageFraction)
{
    ScopedDesignUnits units (330.0f, true);

    // With the selector shown, the page takes 275 of the 330 design pixels, and the other measures
    // below derive from that fraction.
    EXPECT_NEAR (DesignUnits::get().pageFraction, 275.0f / 330.0f, 1.0e-5f);
    EXPECT_NEAR (getDesignFont().getHeight(), 15.28f, 0.005f);
    EXPECT_NEAR (getLineThickness(), 1.146f, 0.0005f);
    EXPECT_NEAR (getHalfLineThickness(), 0.573f, 0.0005f);
    EXPECT_NEAR (getUnitMargin(), 1.681f, 0.0005f);
}

TEST (DesignUnits, ScaleWithTheWindowHeight)
{
    ScopedDesignUnits units (330.0f, true);
    const auto text = getDesignFont().getHeight();
    const auto line = getLineThickness();

    // 495 is 1.5 × 330, so every derived measure should grow by exactly 1.5.
    DesignUnits::get().currentHeight = 495.0f;

    EXPECT_NEAR (getDesignFont().getHeight(), 1.5f * text, 0.001f);
    EXPECT_NEAR (getLineThickness(), 1.5f * line, 0.001f);
}

TEST (DesignUnits, LinesAndMarginsNeverFallBelowOnePixel)
{
    ScopedDesignUnits units (200.0f, true);
    DesignUnits::get().currentHeight = 100.0f;

    // This confirms that the raw product is below one pixel, so the equalities that follow prove
    // the floor rather than an unfloored value.
    EXPECT_LT (DesignUnits::get().getRatio() * DesignUnits::get().pageFraction * DesignUnits::get().lineUnit, 1.0f);
    EXPECT_EQ (getLineThickness(), 1.0f);
    EXPECT_EQ (getHalfLineThickness(), 0.5f);
    EXPECT_EQ (getUnitMargin(), 1.0f);
    EXPECT_LT (getDesignFont().getHeight(), 10.0f); // text has no floor
}

TEST (DesignUnits, BeforeAnyEditorComputesThemEveryMeasureIsOnePixel)
{
    ScopedDesignUnits units (330.0f, true);
    // A default-constructed instance stands for the state before an editor has computed anything,
    // and every measure then reads 1.
    DesignUnits::get() = DesignUnits();

    EXPECT_EQ (getDesignFont().getHeight(), 1.0f);
    EXPECT_EQ (getLineThickness(), 1.0f);
    EXPECT_EQ (getUnitMargin(), 1.0f);
}

TEST (DesignUnits, OnePageGivesThePagesTheSelectorsSpace)
{
    ScopedDesignUnits units (330.0f, false);

    // Without the selector its height is zero and the pages get the whole space.
    EXPECT_EQ (DesignUnits::get().selectorHeight, 0.0f);
    EXPECT_NEAR (DesignUnits::get().pageFraction, (360.0f - 35.0f) / 360.0f, 1.0e-5f);
}
