/*
 * Holds the read-head lines and dots handed over by setReadHeads and draws them. Lines span the
 * full height at their fraction of the width. Dots sit in bands made by splitting the height
 * equally among rowCount rows.
 */
#include "ui/controls/SampleReadHeadsView.h"

#include "ui/framework/DesignUnits.h"

SampleReadHeadsView::SampleReadHeadsView()
{
    setInterceptsMouseClicks (false, false);
}

SampleReadHeadsView::~SampleReadHeadsView() = default;

void SampleReadHeadsView::setReadHeads (std::vector<Line> newLines, std::vector<Dot> newDots)
{
    lines = std::move (newLines);
    dots = std::move (newDots);
    repaint();
}

void SampleReadHeadsView::paint (juce::Graphics& g)
{
    const auto width = (float) getWidth();
    const auto height = (float) getHeight();
    const auto thickness = getLineThickness();
    const auto white = juce::Colour (Palette::white);

    // Alpha is clamped, then truncated to a byte. For example, 1.3 gives 255 and 0.5 gives 127.
    auto alphaOf = [] (float alpha) { return (juce::uint8) (juce::jlimit (0.0f, 1.0f, alpha) * 255.0f); };

    for (const auto& line : lines)
    {
        g.setColour (white.withAlpha (alphaOf (line.alpha)));
        g.drawLine (width * line.position, 0.0f, width * line.position, height, 1.5f * thickness);
    }

    // Lines are still drawn with no rows; only the dots, whose row height divides by rowCount, are
    // skipped.
    if (rowCount == 0)
        return;

    // This is integer division. With height 301 and 2 rows, each row is 150 and the last pixel is
    // left over.
    const auto rowHeight = (float) (getHeight() / (int) rowCount);
    const auto diameter = 10.0f * thickness;

    for (const auto& dot : dots)
    {
        // The dot is placed at the row's centre plus offset times 0.4 rows. For example, row 1
        // with rows 150 high and offset 0.5 gives 225 + 30 = 255.
        const auto centreY = ((float) dot.row + 0.5f) * rowHeight + dot.verticalOffset * rowHeight * 0.4f;
        g.setColour (white.withAlpha (alphaOf (dot.alpha)));
        g.fillEllipse (width * dot.position - diameter * 0.5f, centreY - diameter * 0.5f, diameter, diameter);
    }
}
