/*
 * Hosts the sample window, passes visible-range and reversal changes to every row, and sets the
 * control layer's cursors and zoom anchor. Dropped files become readers for the installed file
 * handler. The view checks only for an absolute path and a registered extension, and the handler
 * decides whether a reader is loaded. Messages set through setMessage are drawn above all
 * children.
 */
#include "ui/controls/SampleView.h"

#include "ui/controls/SampleViewFileHandler.h"
#include "ui/framework/DesignUnits.h"

SampleView::SampleView (SampleControlViewDelegate* controlDelegate)
    : window (std::make_unique<SampleWindow> (controlDelegate))
{
    // Both the drag filter and the drop rely on these formats, for matching extensions and for
    // creating readers.
    formatManager.registerBasicFormats();
    content = window.get();
    addAndMakeVisible (*window);
    setMouseCursor (juce::MouseCursor::DraggingHandCursor);
}

SampleView::~SampleView() = default;

//==============================================================================
void SampleView::dragStarted()
{
    getControlView().anchorShown = true;
    getControlView().repaint();
}

void SampleView::dragEnded()
{
    getControlView().anchorShown = false;
    getControlView().repaint();
}

void SampleView::visibleRangeChanged (float start, float end, float anchor)
{
    // Every row receives the same range and is flagged for repainting.
    for (size_t i = 0; i < window->getNumRows(); ++i)
    {
        auto* row = window->getRow (i);
        row->setVisibleRange (start, end);
        row->repaintNeeded = true;
    }

    getControlView().anchor = anchor;
    getControlView().repaint();
}

//==============================================================================
void SampleView::setReversed (bool shouldBeReversed)
{
    for (size_t i = 0; i < window->getNumRows(); ++i)
    {
        auto* row = window->getRow (i);
        row->setReversed (shouldBeReversed);
        row->repaintNeeded = true;
    }
}

void SampleView::setStartCursor (float position)
{
    // Setting the position does not move the cursor by itself; resized lays the cursors out again
    // from their positions.
    getControlView().getCursor (0)->position = position;
    getControlView().resized();
}

void SampleView::setEndCursor (float position)
{
    getControlView().getCursor (1)->position = position;
    getControlView().resized();
    getControlView().repaint();
}

void SampleView::setLoopCursor (float position)
{
    getControlView().getCursor (2)->position = position;
    getControlView().resized();
    getControlView().repaint();
}

//==============================================================================
bool SampleView::isInterestedInFileDrag (const juce::StringArray& files)
{
    // Decided from the name alone: hovering opens nothing.
    if (fileHandler == nullptr || files.isEmpty() || ! juce::File::isAbsolutePath (files[0]))
        return false;

    // Only the first file counts, and it is accepted when a registered format claims its
    // extension, such as a .wav file.
    return formatManager.findFormatForFileExtension (juce::File (files[0]).getFileExtension()) != nullptr;
}

void SampleView::fileDragEnter (const juce::StringArray&, int, int)
{
    // The hover flag tints the view in paint until the drag leaves or drops.
    fileDragHover = true;
    repaint();
}

void SampleView::fileDragExit (const juce::StringArray&)
{
    fileDragHover = false;
    repaint();
}

void SampleView::filesDropped (const juce::StringArray& files, int, int)
{
    if (fileHandler != nullptr && ! files.isEmpty() && juce::File::isAbsolutePath (files[0]))
    {
        // The reader is null when no registered format can open the file. A reader that the
        // handler refuses is destroyed when this scope ends.
        std::unique_ptr<juce::AudioFormatReader> reader (formatManager.createReaderFor (juce::File (files[0])));

        if (reader != nullptr && fileHandler->acceptsReader (*reader))
            fileHandler->loadReader (std::move (reader));
    }

    // The drop ends the hover whether or not the file was taken.
    fileDragHover = false;
    repaint();
}

void SampleView::setMessage (const juce::String& newMessage)
{
    // An unchanged message causes no repaint.
    if (message == newMessage)
        return;

    message = newMessage;
    repaint();
}

void SampleView::paint (juce::Graphics& g)
{
    if (fileDragHover)
        g.fillAll (juce::Colour (hoverColour).withAlpha (hoverAlpha));
}

void SampleView::paintOverChildren (juce::Graphics& g)
{
    if (message.isEmpty())
        return;

    // Over the rows and cursors: what the view has to say stands above what it shows.
    g.setColour (juce::Colour (messageColour));
    g.setFont (getDesignFont());
    // The message is centred within the bounds less one margin and fitted to at most two lines.
    g.drawFittedText (message, getLocalBounds().reduced (juce::roundToInt (getUnitMargin())), juce::Justification::centred, 2);
}
