#pragma once

#include "ui/controls/SampleControlViewDelegate.h"
#include "ui/controls/SampleView.h"
#include "ui/controls/SampleViewPendingValue.h"
#include "ui/framework/ParameterWrite.h"
#include "ui/framework/StateListenerBinding.h"
#include "ui/framework/UIContainer.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class Parameter;

//==============================================================================
/**
    The sample view control: an audio sample as one waveform row per channel,
    zoomed and panned with the mouse, with a start, an end and a loop cursor
    whose positions are host parameters.

    Eight extra parameters drive it, in this order: the reverse switch, the
    display gain (dB), the start, end and loop cursors (percent), the loop mode,
    the loop switch and the fade amount (percent). The loop region (between the
    loop and end cursors) and the loop cursor show when the loop switch is on
    and the loop mode is not 2; with loop mode 0 the fade amount narrows the
    region's top edge.

    A description with fewer than eight extra parameters makes an empty frame
    that binds nothing. An extra parameter that is missing (null) or has no
    host parameter in the state leaves its role at rest; a cursor without a host
    parameter is never written.

    Listener binding: parameterChanged (any thread) only converts the value and
    stores it in its pending record; refresh() applies what waits, on every
    editor tick, and repaints only what changed. Each cursor drag is one undo
    step. Samples come from a loader through the view's file handler; without
    one each row shows a flat centre line. Message thread, except parameterChanged.
*/
class SampleViewContainer final : public UIContainer,
                                  public SampleControlViewDelegate,
                                  public juce::AudioProcessorValueTreeState::Listener
{
public:
    /** The roles of the extra parameters, by their place in the list. */
    enum Role : size_t
    {
        reverseSwitch = 0,
        displayGain = 1,
        startCursor = 2,
        endCursor = 3,
        loopCursor = 4,
        loopMode = 5,
        loopSwitch = 6,
        fadeAmount = 7,
        roleCount = 8
    };

    /** The control for a main parameter (not owned; may be null) and its extra parameters (not
        owned), in the order of the roles; fewer than eight make an empty frame. Allocates. */
    SampleViewContainer (ParameterBase* parameter, std::vector<Parameter*> extraParameters, std::string label);
    ~SampleViewContainer() override;

    //==============================================================================
    void resized() override;

    /** Listens to the extra parameters, finds the cursors' host parameters and applies every
        current value. Message thread; allocates. */
    void attachToState (juce::AudioProcessorValueTreeState& state) override;

    /** Applies the values that arrived since the last tick, shows new content whole, repaints
        the rows that changed and lays the rows out again when their count changed. Idle, it does
        nothing. Message thread. */
    void refresh() override;

    /** Any thread: converts a value of an extra parameter for its role and stores it for the
        next refresh. Never allocates or locks. */
    void parameterChanged (const juce::String& identifier, float value) override;

    //==============================================================================
    /** The dragged cursors write their parameters: position × 100 percent. Message thread. */
    void firstCursorMoved (float position) override;
    void secondCursorMoved (float position) override;
    void thirdCursorMoved (float position) override;
    /** Begins the gesture of one cursor drag (one host gesture per cursor, one undo step). */
    void cursorGestureStarted() override;
    /** Ends the cursor drag's gesture. */
    void cursorGestureEnded() override;

    //==============================================================================
    /** Whether the description held the eight extra parameters. */
    bool isComplete() const noexcept { return complete; }

    SampleView& getView() noexcept { return *view; }
    juce::FileChooser& getFileChooser() noexcept { return *fileChooser; }
    /** The chooser's patterns: "*" and each extension of every registered format, comma-separated. */
    const juce::String& getFilePatterns() const noexcept { return filePatterns; }

    int getLoopMode() const noexcept { return loopModeValue; }
    int getLoopSwitch() const noexcept { return loopSwitchValue; }
    float getFadeAmount() const noexcept { return fadeAmountValue; }

    /** A parameter's value as its role uses it: rounded (switches and modes), as a gain factor
        from decibels, or as a fraction from percent. */
    static float convert (Role role, float value) noexcept;

    /** "*.ext" for every extension of every format, comma-separated. Allocates. */
    static juce::String makeFilePatterns (const juce::AudioFormatManager& formats);

private:
    void apply (Role role, float value);
    void applyPendingValues();
    void updateLoopDisplay();
    void writeCursor (Role role, float position);

    juce::AudioProcessorValueTreeState* parameterState = nullptr;
    ParameterWrite write;
    std::unique_ptr<SampleView> view;
    juce::String filePatterns;
    std::unique_ptr<juce::FileChooser> fileChooser;
    bool complete = false;
    std::array<Parameter*, roleCount> extraParameters {};
    std::array<juce::String, roleCount> identifiers;
    std::array<juce::RangedAudioParameter*, 3> cursorParameters {};
    int loopModeValue = 0;
    int loopSwitchValue = 0;
    float fadeAmountValue = 0.0f;
    std::vector<std::unique_ptr<SampleViewPendingValue>> pendingValues;
    std::unique_ptr<StateListenerBinding> binding;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SampleViewContainer)
};
