/*
 * Lays out owned switches and an optional extra button in a grid under one caption. attachToState
 * and refresh go only to the switches, while colour and greying also reach the extra button.
 * resized places the first itemCount items (all when it is 0) in rows of up to maximumColumns and
 * hides the rest.
 */
#include "ui/controls/OnOffGroupContainerBase.h"

#include "ui/framework/DesignUnits.h"

#include <cmath>

OnOffGroupContainerBase::OnOffGroupContainerBase (ParameterBase* firstParameter, std::string label)
    : UIContainer (firstParameter, std::move (label))
{
    refreshFlag = true;
}

OnOffGroupContainerBase::~OnOffGroupContainerBase()
{
    switches.clear();

    if (extraButton != nullptr)
        extraButton->setButtonDelegate (nullptr);

    extraButton.reset();
}

void OnOffGroupContainerBase::addSwitch (std::unique_ptr<UIContainer> newSwitch)
{
    addAndMakeVisible (*newSwitch);
    // Each switch drops its caption and margins so its grid cell alone sizes it; resized applies
    // that at once.
    newSwitch->hideCaption();
    newSwitch->setMarginSwitches (false, false, false, false);
    newSwitch->resized();
    switches.push_back (std::move (newSwitch));
}

//==============================================================================
void OnOffGroupContainerBase::resized()
{
    UIContainer::resized();

    std::vector<juce::Component*> items;

    for (auto& s : switches)
        items.push_back (s.get());

    if (extraButton != nullptr)
        items.push_back (extraButton.get());

    if (items.empty())
        return;

    // An itemCount of 0 means every item; otherwise it caps the count and the items past it are
    // hidden.
    const auto count = itemCount == 0 ? (uint64_t) items.size() : juce::jmin (itemCount, (uint64_t) items.size());

    for (size_t k = (size_t) count; k < items.size(); ++k)
        items[k]->setVisible (false);

    if (count == 0)
        return;

    const auto c = (int) count;
    // Columns are clamped between 1 and the count, and rows round up: 5 items in 2 columns give 3
    // rows.
    const auto n = (int) juce::jmin (juce::jmax ((uint64_t) 1, maximumColumns), count);
    const auto r = (c + n - 1) / n;
    const auto m = getUnitMargin();
    const auto title = getTitleHeight();

    // Items start half a unit margin in, plus the margins of enabled sides. Each cell gives up one
    // unit margin as the gap.
    const auto x0 = 0.5f * m + (leftMargin ? m : 0.0f);
    const auto y0 = 0.5f * m + title + (topMargin ? 2.0f * m : 0.0f);
    const auto w = ((float) getWidth() - (leftMargin ? m : 0.0f) - (rightMargin ? m : 0.0f)) / (float) n;
    const auto h = ((float) getHeight() - (topMargin ? 2.0f * m : 0.0f) - (bottomMargin ? 2.0f * m : 0.0f) - title)
                   / (float) r;

    for (int k = 0; k < c; ++k)
    {
        // With 5 items in 2 columns, item 4 lands in column 0 of row 2 and, being last, spans 2
        // cell widths.
        const auto column = k % n;
        const auto row = k / n;
        // The last item spans the rest of its row (with two columns: a last item alone spans both).
        const auto span = k == c - 1 ? (float) (n - column) : 1.0f;
        auto* item = items[(size_t) k];
        item->setBounds ((int) ((float) column * w + x0), (int) ((float) row * h + y0),
                         juce::jmax (0, (int) (span * w - m)), juce::jmax (0, (int) (h - m)));
        item->setVisible (true);
    }
}

void OnOffGroupContainerBase::setMaximumColumns (uint64_t columns)
{
    // A request for 0 columns is stored as 1.
    maximumColumns = juce::jmax ((uint64_t) 1, columns);
    resized();
}

void OnOffGroupContainerBase::setItemCount (uint64_t count)
{
    itemCount = count;
    resized();
}

//==============================================================================
void OnOffGroupContainerBase::attachToState (juce::AudioProcessorValueTreeState& state)
{
    for (auto& s : switches)
        s->attachToState (state);
}

void OnOffGroupContainerBase::setAccentColour (juce::Colour colour)
{
    UIContainer::setAccentColour (colour);

    for (auto& s : switches)
        s->setAccentColour (colour);

    if (extraButton != nullptr)
        extraButton->setAccentColour (colour);
}

void OnOffGroupContainerBase::setGreyedOut (bool shouldBeGreyedOut)
{
    UIContainer::setGreyedOut (shouldBeGreyedOut);

    for (auto& s : switches)
        s->setGreyedOut (shouldBeGreyedOut);

    if (extraButton != nullptr)
        extraButton->setGreyedOut (shouldBeGreyedOut);
}

void OnOffGroupContainerBase::refresh()
{
    for (auto& s : switches)
        s->refresh();
}
