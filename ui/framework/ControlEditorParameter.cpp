/*
 * Implements one row of the control-value editor. setParameter copies a pair's host parameter,
 * model parameter, state and override fields, turns the current plain value into the shown one
 * (period first, then the override mapping or linear range), and fills the texts. commitText
 * parses the entry, applies the period and override conversions to the typed number and passes it
 * to assign. assign clamps the number to the host range and writes it, as a gesture through the
 * state when there is one. Both commitText and setToDefault then tell the delegate that the edit
 * is over.
 */
#include "ui/framework/ControlEditorParameter.h"

#include "engine/Parameter.h"
#include "ui/framework/ControlEditorParameterDelegate.h"
#include "ui/framework/InterfaceTypeface.h"
#include "ui/framework/Palette.h"
#include "ui/framework/ParameterWrite.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>

namespace
{
// Range kinds that have no name in the parameter model but a unit here.
constexpr int semitonesKind = 9;
constexpr int angleKind = 11;

// Gives the plain value in the parameter's own range, converted from the normalised value that the
// host parameter holds.
float currentPlainValue (const juce::RangedAudioParameter& parameter)
{
    return parameter.convertFrom0to1 (parameter.getValue());
}
} // namespace

ControlEditorParameter::ControlEditorParameter()
    : nameLabel (std::make_unique<juce::Label>())
    , valueEntry (std::make_unique<juce::TextEditor>())
    , unitLabel (std::make_unique<juce::Label>())
    , okButton (std::make_unique<juce::TextButton> ("OK"))
    , defaultButton (std::make_unique<juce::TextButton> ("Set to default value"))
{
    addAndMakeVisible (*nameLabel);
    addAndMakeVisible (*valueEntry);
    addAndMakeVisible (*okButton);
    addAndMakeVisible (*defaultButton);
    addAndMakeVisible (*unitLabel);

    nameLabel->setColour (juce::Label::textColourId, juce::Colour (Palette::white));
    nameLabel->setJustificationType (juce::Justification::centred);
    unitLabel->setColour (juce::Label::textColourId, juce::Colour (Palette::white));
    unitLabel->setJustificationType (juce::Justification::centredLeft);

    // The entry and both buttons draw with the row's own look-and-feel member; the children are
    // heap-held so that the destructor can free them before that member goes.
    valueEntry->setLookAndFeel (&lookAndFeel);
    valueEntry->setMultiLine (false);
    valueEntry->setColour (juce::TextEditor::backgroundColourId, juce::Colour (entryBackgroundColour));
    valueEntry->setColour (juce::TextEditor::outlineColourId, juce::Colour (Palette::white));
    valueEntry->setColour (juce::TextEditor::focusedOutlineColourId, juce::Colour (Palette::defaultAccent));
    valueEntry->setSelectAllWhenFocused (true);

    okButton->setLookAndFeel (&lookAndFeel);
    okButton->setColour (juce::TextButton::buttonColourId, juce::Colour (entryBackgroundColour));
    okButton->setColour (juce::TextButton::textColourOnId, juce::Colour (Palette::defaultAccent));
    okButton->setColour (juce::TextButton::buttonOnColourId, juce::Colour (Palette::background));

    defaultButton->setLookAndFeel (&lookAndFeel);
    defaultButton->setColour (juce::TextButton::buttonColourId, juce::Colour (entryBackgroundColour));
    defaultButton->setColour (juce::TextButton::textColourOnId, juce::Colour (defaultOutlineColour));
    defaultButton->setColour (juce::TextButton::buttonOnColourId, juce::Colour (Palette::background));

    // Return reaches the row at once (the entry's own Return callback comes later, as a message).
    valueEntry->setEscapeAndReturnKeysConsumed (false);

    // Both paths end in the delegate's editFinished, which the overlay answers by hiding itself.
    okButton->onClick = [this] { commitText(); };
    defaultButton->onClick = [this] { setToDefault(); };
}

ControlEditorParameter::~ControlEditorParameter()
{
    // The children go before the look-and-feel they use.
    defaultButton.reset();
    okButton.reset();
    unitLabel.reset();
    valueEntry.reset();
    nameLabel.reset();
}

//==============================================================================
void ControlEditorParameter::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();

    nameLabel->setBounds (0, 0, w, h / 3);
    // The row has three bands, each a third of the height. The name is on top; the middle holds
    // the entry (half the width), the unit (a sixth) and OK (a third); the default button spans
    // the bottom, and all are inset by 4 pixels. With w=600, the entry ends at 300, the unit runs
    // 304 to 400 and OK runs 404 to 596.
    valueEntry->setBounds (4, h / 3 + 4, (3 * w) / 6 - 4, h / 3 - 8);
    unitLabel->setBounds ((3 * w) / 6 + 4, h / 3 + 4, w / 6 - 4, h / 3 - 8);
    okButton->setBounds ((4 * w) / 6 + 4, h / 3 + 4, w / 3 - 8, h / 3 - 8);
    defaultButton->setBounds (4, (2 * h) / 3 + 4, w - 8, h / 3 - 8);

    nameLabel->setFont (InterfaceTypeface::light ((float) h * 0.25f));
    unitLabel->setFont (InterfaceTypeface::light ((float) h * 0.2f));
    valueEntry->setFont (InterfaceTypeface::light ((float) h * 0.2f));
    // setFont only affects text added later, so the text already in the entry is given the new
    // size here as well.
    valueEntry->applyFontToAllText (InterfaceTypeface::light ((float) h * 0.2f));
}

bool ControlEditorParameter::keyPressed (const juce::KeyPress& key)
{
    // Any other key, or Return while the focus is elsewhere, returns false so that the key is
    // passed on to the parent components.
    if (key != juce::KeyPress::returnKey || ! valueEntry->hasKeyboardFocus (false))
        return false;

    commitText();
    return true;
}

//==============================================================================
void ControlEditorParameter::setParameter (ControlEditorPair pair)
{
    hostParameter = pair.hostParameter;
    parameter = pair.entry.parameter;
    state = pair.state;

    // Without a host parameter the row shows 0, and a later assign writes nothing.
    double value = hostParameter != nullptr ? currentPlainValue (*hostParameter) : 0.0;

    // A rate shown as a period: a 4 Hz value shows as 250.
    if (showsPeriod())
        value = 1000.0 / value;

    displayOverride = pair.entry.displayOverride;

    if (displayOverride)
    {
        overrideValue = pair.entry.overrideValue;
        overrideText = pair.entry.overrideText;
        overrideMinimum = pair.entry.overrideMinimum;
        overrideMaximum = pair.entry.overrideMaximum;
        overrideData = pair.entry.overrideData;
        overrideMapping = pair.entry.overrideMapping;

        // A mapping is called with flag 1 and rewrites its float in place. Without one, the value
        // is taken as a fraction spread over the override range; for example, 0.5 over 20 to 200
        // shows 110.
        if (overrideMapping != nullptr)
        {
            auto mapped = (float) value;
            overrideMapping (overrideMinimum, overrideMaximum, mapped, 1);
            value = mapped;
        }
        else
        {
            value = (double) ((overrideMaximum - overrideMinimum) * (float) value + overrideMinimum);
        }
    }

    valueEntry->setText (formatValue (value), true);
    nameLabel->setText (pair.entry.name, juce::dontSendNotification);

    // An empty override text falls through to the unit derived from the model parameter's kind and
    // flags.
    if (displayOverride && overrideText.isNotEmpty())
        unitLabel->setText (overrideText, juce::dontSendNotification);
    else if (parameter != nullptr)
        unitLabel->setText (unitFor ((int) parameter->getKind(), parameter->getFlags()), juce::dontSendNotification);
    else
        unitLabel->setText ({}, juce::dontSendNotification);

    valueEntry->toFront (false);

    // Focus can only be grabbed once the row is on screen, which is why the overlay binds rows
    // after showing itself; selectAll makes typing replace the old value.
    if (valueEntry->isShowing())
    {
        valueEntry->grabKeyboardFocus();
        valueEntry->selectAll();
    }
}

void ControlEditorParameter::commitText()
{
    // Text without a number, or one that is not finite, is not a value: the
    // parameter keeps the one it has.
    if (auto typed = parseValue (valueEntry->getText()))
    {
        auto value = *typed;

        // A typed period goes back to a frequency the same way: 250 ms gives 4 Hz.
        if (showsPeriod())
            value = 1000.0 / value;

        if (displayOverride)
        {
            // Within what a float holds before the mapping takes it.
            value = juce::jlimit ((double) std::numeric_limits<float>::lowest(), (double) std::numeric_limits<float>::max(), value);

            if (overrideMapping != nullptr)
            {
                auto mapped = (float) value;
                overrideMapping (overrideMinimum, overrideMaximum, mapped, 1);

                // A mapping that overflows on a number far outside the shown range: that range's
                // nearest end is what such a number clamps to.
                if (! std::isfinite (mapped))
                {
                    mapped = juce::jlimit (std::min (overrideMinimum, overrideMaximum), std::max (overrideMinimum, overrideMaximum), (float) value);
                    overrideMapping (overrideMinimum, overrideMaximum, mapped, 1);
                }

                value = mapped;
            }
            else
            {
                // In double: a span under 1 would carry a number near a float's limit past it.
                value = (value - (double) overrideMinimum) / ((double) overrideMaximum - (double) overrideMinimum);
            }
        }

        assign (value);
    }

    // The delegate is told even when nothing was assigned, so unreadable text still closes the
    // editor.
    if (delegate != nullptr)
        delegate->editFinished();
}

void ControlEditorParameter::setToDefault()
{
    if (displayOverride)
        assign (overrideValue);
    else if (parameter != nullptr)
        assign (parameter->getDefault());

    if (delegate != nullptr)
        delegate->editFinished();
}

void ControlEditorParameter::assign (double plainValue)
{
    // A null host parameter (no pair bound) or a non-finite value writes nothing.
    if (hostParameter == nullptr || ! std::isfinite (plainValue))
        return;

    // Clamped to the range while still a double: a number beyond what a float holds ("1e39") is
    // as far beyond the range as "1e30" is.
    const auto& range = hostParameter->getNormalisableRange();
    const auto value = (float) juce::jlimit ((double) range.start, (double) range.end, plainValue);

    // Without a state there is no undo step. The write goes straight to the host parameter, and
    // only when the clamped value differs from the current one, so an unchanged value sends the
    // host no notification.
    if (state == nullptr)
    {
        if (value != currentPlainValue (*hostParameter))
            hostParameter->setValueNotifyingHost (hostParameter->convertTo0to1 (value));

        return;
    }

    // Every edit is a gesture and an undo step of its own.
    ParameterWrite::assignAsGesture (*state, *hostParameter, value);
}

bool ControlEditorParameter::showsPeriod() const noexcept
{
    // Only rate parameters whose flags lack rateInHertz are shown as a period; unitFor picks ms
    // for exactly the same case.
    return parameter != nullptr && parameter->getKind() == RangeKind::rate
           && (parameter->getFlags() & RangeFlags::rateInHertz) == 0;
}

//==============================================================================
juce::String ControlEditorParameter::unitFor (int rangeKind, uint32_t flags)
{
    // Any kind not listed here gets an empty unit.
    switch (rangeKind)
    {
        case (int) RangeKind::percent:      return "%";
        case (int) RangeKind::seconds:      return "s";
        case (int) RangeKind::milliseconds: return "ms";
        case (int) RangeKind::degrees:
        case angleKind:                     return juce::String::fromUTF8 ("\xc2\xb0");
        case (int) RangeKind::rate:         return (flags & RangeFlags::rateInHertz) != 0 ? "Hz" : "ms";
        case (int) RangeKind::frequency:    return "Hz";
        case semitonesKind:                 return "st";
        case (int) RangeKind::decibels:     return "dB";
        default:                            return {};
    }
}

juce::String ControlEditorParameter::formatValue (double value)
{
    // The classic locale keeps the decimal point a dot whatever the global locale is, so
    // parseValue reads the text back. The default stream precision of 6 significant digits turns
    // 1234567 into 1.23457e+06.
    std::ostringstream stream;
    stream.imbue (std::locale::classic());
    stream << value;
    return juce::String (stream.str());
}

std::optional<double> ControlEditorParameter::parseValue (const juce::String& text)
{
    // Leading whitespace is skipped by hand because from_chars accepts none.
    const auto utf8 = text.toStdString();
    const auto* begin = utf8.data();
    const auto* end = begin + utf8.size();

    while (begin != end && (*begin == ' ' || *begin == '\t' || *begin == '\n' || *begin == '\r' || *begin == '\v' || *begin == '\f'))
        ++begin;

    // A leading plus sign is a number's too, but not one before a minus.
    if (begin != end && *begin == '+' && (begin + 1) != end && begin[1] != '-')
        ++begin;

    double value = 0.0;
    // The general format takes fixed and scientific forms; next marks the end of the longest
    // numeric prefix, so "12abc" reads as 12.
    const auto [next, error] = std::from_chars (begin, end, value, std::chars_format::general);

    if (next == begin)
        return std::nullopt;

    // Too near 0 for a double ("1e-400") reads as the nearest a double comes, 0; too far from it
    // ("1e999") is no value.
    if (error == std::errc::result_out_of_range)
    {
        // Only the numeric prefix is re-read, by a classic-locale stream; a read that fails there
        // counts as no value.
        std::istringstream stream (std::string (begin, next));
        stream.imbue (std::locale::classic());
        stream >> value;

        if (stream.fail())
            return std::nullopt;
    }
    else if (error != std::errc())
    {
        return std::nullopt;
    }

    // from_chars does parse "nan" and "inf", so these are turned away here.
    if (! std::isfinite (value))
        return std::nullopt;

    return value;
}
