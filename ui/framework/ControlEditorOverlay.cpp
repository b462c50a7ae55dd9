/*
 * Runs the control-value editor overlay. The constructor makes two hidden rows with the overlay as
 * their delegate, and pairEntries turns request entries into host-parameter pairs. showRequest
 * stores the pairs, shows one row per pair, up to two, lays them out and binds them. editFinished,
 * which a row calls after a commit or a default, hides the overlay, and the pairs stay stored
 * until the next non-empty request.
 */
#include "ui/framework/ControlEditorOverlay.h"

#include "engine/Parameter.h"

namespace
{
constexpr int rowCount = 2;
} // namespace

ControlEditorOverlay::ControlEditorOverlay()
{
    opacity = defaultOpacity;

    for (int i = 0; i < rowCount; ++i)
    {
        auto row = std::make_unique<ControlEditorParameter>();
        row->setDelegate (this);
        addChildComponent (*row);
        rows.push_back (std::move (row));
    }
}

ControlEditorOverlay::~ControlEditorOverlay() = default;

//==============================================================================
void ControlEditorOverlay::paint (juce::Graphics& g)
{
    g.setColour (juce::Colour (panelColour));
    g.fillRoundedRectangle (panel.toFloat(), 0.015f * (float) panel.getHeight());
}

void ControlEditorOverlay::resized()
{
    const auto n = getNumShownRows();

    // The overlay is laid out with the editor before any request came: no panel yet.
    if (n == 0)
    {
        panel = {};
        return;
    }

    const auto w = getWidth();
    const auto h = getHeight();
    // c and d are negative insets: c takes 0.35 of the height off top and bottom, and d takes
    // 0.4/n of the width off each side. With w=1000 and n=2, d=-200, giving a 600 wide panel split
    // into two 300 wide rows; with n=1 the panel is 200 wide.
    const auto c = (int) (-0.35f * (float) h);
    const auto d = (int) ((-0.4f / (float) n) * (float) w);
    panel = { -d, -c, juce::jmax (0, w + 2 * d), juce::jmax (0, h + 2 * c) };

    for (int i = n - 1; i >= 0; --i)
        rows[(size_t) i]->setBounds (i * panel.getWidth() / n + panel.getX(), panel.getY(), panel.getWidth() / n, panel.getHeight());
}

void ControlEditorOverlay::editFinished()
{
    setVisible (false);
}

//==============================================================================
std::vector<ControlEditorPair> ControlEditorOverlay::pairEntries (const std::vector<ControlEditorEntry>& entries,
                                                                  juce::AudioProcessorValueTreeState& state)
{
    std::vector<ControlEditorPair> result;

    for (const auto& entry : entries)
    {
        if (entry.parameter == nullptr)
            continue;

        // Entries are matched by their own parameter's identifier; an entry with no host parameter
        // under that identifier is dropped.
        if (auto* hostParameter = state.getParameter (juce::String (entry.parameter->getIdentifier())))
            result.push_back ({ hostParameter, entry, &state });
    }

    return result;
}

void ControlEditorOverlay::showRequest (std::vector<ControlEditorPair> newPairs)
{
    if (newPairs.empty())
        return;

    pairs = std::move (newPairs);
    const auto n = getNumShownRows();

    // With a single pair the second row is hidden, so it takes no clicks and draws nothing.
    for (int i = 0; i < (int) rows.size(); ++i)
        rows[(size_t) i]->setVisible (i < n);

    resized();
    setVisible (true);
    toFront (false);

    // Bound once showing, so that each value entry can take the keyboard focus; the
    // first row binds last and keeps it.
    for (int k = n - 1; k >= 0; --k)
        rows[(size_t) k]->setParameter (pairs[(size_t) k]);
}

int ControlEditorOverlay::getNumShownRows() const noexcept
{
    return juce::jmin ((int) pairs.size(), (int) rows.size());
}
