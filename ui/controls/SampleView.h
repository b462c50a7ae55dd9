#pragma once

#include "ui/controls/SampleWindow.h"
#include "ui/controls/ZoomAndPanView.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <memory>

class SampleControlViewDelegate;
class SampleViewFileHandler;

//==============================================================================
/**
    The zoomable display of the sample view control: a window of channel rows,
    read heads and cursors that the user zooms and pans with the mouse, and
    that takes audio files dropped on it.

    Each change of the visible range recomputes the rows' display points for
    the new range and marks them for repaint (the container's refresh repaints
    them), and moves the zoom anchor line, which shows during a drag.

    Files: while one is dragged over the view, the view is interested when a
    handler is set and a registered format takes the first file's extension
    (nothing is opened while hovering); a drop opens the first file once and
    hands its reader to the handler if it reads and the handler accepts it. A
    file that no format reads is refused without calling the handler. The
    handler may leave a message that the view shows over its middle.

    Message thread only.
*/
class SampleView : public ZoomAndPanView, public juce::FileDragAndDropTarget
{
public:
    /** The cursors' delegate (not owned) may be null. Registers the basic audio formats.
        Allocates. */
    explicit SampleView (SampleControlViewDelegate* controlDelegate);
    ~SampleView() override;

    //==============================================================================
    void dragStarted() override;
    void dragEnded() override;
    void visibleRangeChanged (float start, float end, float anchor) override;

    bool isInterestedInFileDrag (const juce::StringArray& files) override;
    void fileDragEnter (const juce::StringArray& files, int x, int y) override;
    void fileDragExit (const juce::StringArray& files) override;
    void filesDropped (const juce::StringArray& files, int x, int y) override;

    void paint (juce::Graphics& g) override;
    /** The message, when there is one, over everything the view shows. */
    void paintOverChildren (juce::Graphics& g) override;

    //==============================================================================
    /** Every row drawn back to front, or not. */
    void setReversed (bool shouldBeReversed);
    /** The cursors' positions (0..1). */
    void setStartCursor (float position);
    void setEndCursor (float position);
    void setLoopCursor (float position);

    /** The handler for dropped files (not owned; null refuses every file). */
    void setFileHandler (SampleViewFileHandler* handler) noexcept { fileHandler = handler; }
    SampleViewFileHandler* getFileHandler() const noexcept { return fileHandler; }

    SampleWindow& getWindow() noexcept { return *window; }
    size_t getNumRows() const noexcept { return window->getNumRows(); }
    SampleWaveform* getRow (size_t index) const noexcept { return window->getRow (index); }
    SampleControlView& getControlView() noexcept { return window->getControlView(); }
    juce::AudioFormatManager& getFormatManager() noexcept { return formatManager; }

    /** Whether a file is being dragged over the view. */
    bool isFileDragHovering() const noexcept { return fileDragHover; }

    /** A line of text shown over the middle of the view (a file refused, say), or none. */
    void setMessage (const juce::String& newMessage);
    const juce::String& getMessage() const noexcept { return message; }

    /** Set by a loader with new samples: the container's next refresh shows the whole sample. */
    bool newContent = false;

    /** The wash over the view while a file hovers, and its alpha byte. */
    static constexpr juce::uint32 hoverColour = 0xffeee2df;
    static constexpr juce::uint8 hoverAlpha = 5;
    /** The colour of the message. */
    static constexpr juce::uint32 messageColour = 0xffeee2df;

private:
    SampleViewFileHandler* fileHandler = nullptr;
    std::unique_ptr<SampleWindow> window;
    juce::AudioFormatManager formatManager;
    bool fileDragHover = false;
    juce::String message;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SampleView)
};
