#pragma once

#include "ui/framework/ControlEditorPair.h"
#include "ui/framework/PresetButtonLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>

class ControlEditorParameterDelegate;
class Parameter;

//==============================================================================
/**
    One row of the control-value editor: a parameter's name, its value as text
    in the parameter's own units with the unit beside it, an "OK" button and a
    "Set to default value" button.

    A rate without the hertz flag stores a frequency but is shown and typed as
    a period in milliseconds. Committing (OK or Return) or the default sets the
    host parameter with host notification as one undo step of its own, clamped
    into the parameter's range, and tells the delegate that the edit is over.
    Text without a number, or a value that is not finite, leaves the parameter
    as it is. Message thread only.
*/
class ControlEditorParameter : public juce::Component
{
public:
    ControlEditorParameter();
    ~ControlEditorParameter() override;

    void resized() override;
    /** Return in the value entry commits the typed value. */
    bool keyPressed (const juce::KeyPress& key) override;

    //==============================================================================
    /** Binds the row to a pair and fills its texts; the value entry then asks for the keyboard focus. */
    void setParameter (ControlEditorPair pair);
    /** Reads the value entry and sets the host parameter; then the edit is over. */
    void commitText();
    /** Sets the parameter's default (or the override value); then the edit is over. */
    void setToDefault();

    /** Told when a value or the default was committed; not owned; may be null. */
    void setDelegate (ControlEditorParameterDelegate* newDelegate) noexcept { delegate = newDelegate; }

    //==============================================================================
    juce::Label& getNameLabel() noexcept { return *nameLabel; }
    juce::TextEditor& getValueEntry() noexcept { return *valueEntry; }
    juce::Label& getUnitLabel() noexcept { return *unitLabel; }
    juce::TextButton& getOkButton() noexcept { return *okButton; }
    juce::TextButton& getDefaultButton() noexcept { return *defaultButton; }
    juce::RangedAudioParameter* getHostParameter() const noexcept { return hostParameter; }

    //==============================================================================
    /** The unit shown for a range kind (its numeric code) and the parameter's flags. */
    static juce::String unitFor (int rangeKind, uint32_t flags);
    /** A value as text: general notation with at most 6 significant digits (0.5, 440, 1.23457e+06). */
    static juce::String formatValue (double value);
    /** The number at the start of a text after leading blanks (the longest numeric prefix), or
        nothing when there is none or when it is not finite ("nan", "inf", beyond a double); a
        number too near 0 for a double ("1e-400") reads as 0. */
    static std::optional<double> parseValue (const juce::String& text);

    /** Colours of the row. */
    static constexpr juce::uint32 entryBackgroundColour = 0xff252525;
    static constexpr juce::uint32 defaultOutlineColour = 0xff808080;

private:
    bool showsPeriod() const noexcept;
    void assign (double plainValue);

    ControlEditorParameterDelegate* delegate = nullptr;
    juce::RangedAudioParameter* hostParameter = nullptr;
    Parameter* parameter = nullptr;
    juce::AudioProcessorValueTreeState* state = nullptr;
    bool displayOverride = false;
    float overrideValue = 0.0f;
    juce::String overrideText;
    float overrideMinimum = 0.0f, overrideMaximum = 0.0f;
    int64_t overrideData = 0;
    ControlEditorEntry::OverrideMapping overrideMapping = nullptr;

    std::unique_ptr<juce::Label> nameLabel;
    std::unique_ptr<juce::TextEditor> valueEntry;
    std::unique_ptr<juce::Label> unitLabel;
    std::unique_ptr<juce::TextButton> okButton;
    std::unique_ptr<juce::TextButton> defaultButton;
    PresetButtonLookAndFeel lookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ControlEditorParameter)
};
