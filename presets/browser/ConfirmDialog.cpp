/*
 * Lays out a message and confirm and cancel buttons inside the panel that Dialog paints, and
 * passes a confirm to the delegate with the current mode. setMode sets the texts and colours and
 * reruns resized, because where the confirm button sits depends on the mode.
 */
#include "presets/browser/ConfirmDialog.h"

#include "presets/browser/ConfirmDialogDelegate.h"
#include "ui/framework/ColourHelpers.h"
#include "ui/framework/Palette.h"

juce::String ConfirmDialog::getQuestion (int mode, const juce::String& presetName)
{
    // The name is quoted inside the question: deleting "PAD" asks "Are you sure you want to delete
    // the preset "PAD"?".
    const auto name = "\"" + presetName + "\"";

    if (mode == deleteMode)
        return "Are you sure you want to delete the preset " + name + "?";

    if (mode == overwriteMode)
        return "Are you sure you want to overwrite the preset " + name + "?";

    return {};
}

ConfirmDialog::ConfirmDialog (ConfirmDialogDelegate* delegateToUse)
    : delegate (delegateToUse)
{
    // All three children get the button look-and-feel; the message label's is then replaced by
    // messageLookAndFeel, which can wrap long text.
    for (auto* child : std::initializer_list<juce::Component*> { &message, &confirmButton, &cancelButton })
    {
        addAndMakeVisible (*child);
        child->setLookAndFeel (&lookAndFeel);
    }

    message.setLookAndFeel (&messageLookAndFeel);
    message.setJustificationType (juce::Justification::centred);
    message.setColour (juce::Label::textColourId, juce::Colour (Palette::white));
    cancelButton.setButtonText ("CANCEL");
    confirmButton.setButtonText ("DELETE");

    for (auto* button : { &confirmButton, &cancelButton })
    {
        button->setColour (juce::TextButton::buttonColourId, brighterBy (juce::Colour (Palette::background), 0.04f));
        button->setColour (juce::TextButton::buttonOnColourId, juce::Colour (Palette::background));
        button->setColour (juce::TextButton::textColourOnId, juce::Colour (Palette::defaultAccent));
    }

    // These override the shared text colour set just above; setMode sets the confirm button's
    // colour again for each mode.
    confirmButton.setColour (juce::TextButton::textColourOnId, juce::Colour (Palette::coral));
    cancelButton.setColour (juce::TextButton::textColourOnId, juce::Colour (Palette::grey));

    // Cancel only hides the dialog: the delegate hears nothing, and the browser's stored question
    // stays until the next question or notice replaces it.
    cancelButton.onClick = [this] { setVisible (false); };
    confirmButton.onClick = [this]
    {
        // Hidden first: the answer may bring the dialog back with a notice.
        setVisible (false);

        if (delegate != nullptr && mode != noticeMode)
            delegate->confirmed (mode);
    };
}

ConfirmDialog::~ConfirmDialog()
{
    for (auto* child : std::initializer_list<juce::Component*> { &message, &confirmButton, &cancelButton })
        child->setLookAndFeel (nullptr);
}

void ConfirmDialog::setMode (int newMode, const juce::String& subject)
{
    mode = newMode;

    if (mode == deleteMode)
    {
        confirmButton.setButtonText ("DELETE");
        confirmButton.setColour (juce::TextButton::textColourOnId, juce::Colour (Palette::coral));
    }
    else if (mode == overwriteMode)
    {
        confirmButton.setButtonText ("SAVE");
        confirmButton.setColour (juce::TextButton::textColourOnId, juce::Colour (Palette::defaultAccent));
    }
    else
    {
        confirmButton.setButtonText ("OK");
        confirmButton.setColour (juce::TextButton::textColourOnId, juce::Colour (Palette::grey));
    }

    message.setText (mode == noticeMode ? subject : getQuestion (mode, subject), juce::dontSendNotification);
    cancelButton.setVisible (mode != noticeMode);
    resized();
}

void ConfirmDialog::resized()
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    // The panel is the middle 40 % of the width and 20 % of the height: a 1000 by 500 dialog gets
    // a panel at (300, 200), 400 by 100.
    panel = { 0.3f * w, 0.4f * h, w - 0.6f * w, h - 0.8f * h };

    // With that panel, e = 50, f = 5 and g = 2.5. The message takes the top 47 pixels. Both
    // buttons start at y 255, 45 high and 197 wide after truncation, and cancel starts at x 502.
    const auto e = panel.getHeight() / 2.0f;
    const auto f = 0.1f * e;
    const auto g = 0.5f * f;
    const auto px = panel.getX(), py = panel.getY(), pw = panel.getWidth();

    placeMessage (message, { (int) px, (int) py, (int) pw, (int) (e - g) });

    // A notice's single "OK" takes the middle of the row.
    const auto confirmX = mode == noticeMode ? px + pw / 4.0f + g / 2.0f : px;
    confirmButton.setBounds ((int) confirmX, (int) (py + e + f), (int) (pw / 2.0f - g), (int) (e - f));
    cancelButton.setBounds ((int) (px + pw / 2.0f + g), (int) (py + e + f), (int) (pw / 2.0f - g), (int) (e - f));
}

void ConfirmDialog::visibilityChanged()
{
    if (! isVisible())
        return;

    // Each time the dialog is shown it is raised above the browser's other children, and the
    // confirm button takes keyboard focus.
    toFront (true);
    confirmButton.toFront (true);
}
