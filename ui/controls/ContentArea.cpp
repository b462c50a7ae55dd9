/*
 * Computes a control's view area from its margins and caption height as floats, truncating each
 * edge to an int. For example, a width of 200 with left and right margins of 10.5 gives x 10 and
 * width 179.
 */
#include "ui/controls/ContentArea.h"

#include "ui/framework/UIContainer.h"

juce::Rectangle<int> getContentArea (const UIContainer& container)
{
    const auto left = container.getLeftMargin();
    const auto right = container.getRightMargin();
    const auto top = container.getTopMargin();
    const auto bottom = container.getBottomMargin();
    const auto caption = container.getCaptionHeight();
    const auto width = (float) container.getWidth();
    const auto height = (float) container.getHeight();

    return { (int) left, (int) (caption + top), (int) (width - left - right), (int) (height - top - bottom - caption) };
}
