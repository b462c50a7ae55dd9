#pragma once

#include "ui/controls/SamplePeakCache.h"
#include "ui/controls/SampleViewFileHandler.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdint>
#include <memory>
#include <vector>

class SampleView;

//==============================================================================
/**
    The sample view's loader: reads a dropped file and builds each channel's
    peak cache on a thread of its own, then hands the finished samples and
    caches to the view on the message thread. A long file never holds up the
    interface, and the view's rows never change while they paint.

    It keeps the samples the rows draw: one copy, as floats, of the file's
    first channels up to the view's row count, until newer ones replace them.
    A new load stops the one still running, which never reaches the view. A
    file longer than `maximumLength` samples a channel is refused before
    anything is read, and the view says why; so does a file that does not fit
    into memory.

    The owner installs it as the view's file handler. Loader and view may go in
    either order: the loader lets go of a view that has gone, and a loader that
    goes stops its load, uninstalls itself and empties the rows that show its
    samples, which go with it (the view then shows flat lines). Message thread,
    except the reading and caching, which run on the loader's thread.
*/
class SampleLoader final : public SampleViewFileHandler, private juce::AsyncUpdater
{
public:
    /** A loader for a view (not owned); install it with SampleView::setFileHandler. */
    explicit SampleLoader (SampleView& view);
    /** Stops a load still running; when the view is still there, uninstalls itself from it and
        empties the rows that show its samples. */
    ~SampleLoader() override;

    //==============================================================================
    /** Takes a file of at least one channel and one sample and at most `maximumLength` samples a
        channel; a longer one is refused and the view shows why. Message thread. */
    bool acceptsReader (juce::AudioFormatReader& reader) override;

    /** Starts reading the file on the loader's thread, stopping the load still running. The view
        shows the file once it is read and its peaks are cached. Message thread. */
    void loadReader (std::unique_ptr<juce::AudioFormatReader> reader) override;

    /** Shows samples made elsewhere (one vector a channel, all of one length; channels beyond the
        view's rows are dropped), their peaks cached on the loader's thread like a file's.
        Message thread. */
    void loadSamples (std::vector<std::vector<float>> channels);

    //==============================================================================
    /** Whether a load runs or waits to be handed to the view. Message thread. */
    bool isBusy() const;

    /** How many loads a newer one stopped before they reached the view. */
    int getCancelledLoads() const noexcept { return cancelledLoads; }

    /** The longest file the view takes, in samples a channel: what a file reader reads and the
        view's rows count in signed 32-bit steps (about 13.5 hours at 44.1 kHz). */
    static constexpr int64_t maximumLength = 0x7fffffff;

    /** What the view shows for a file it refuses for its length, or cannot hold. */
    static constexpr const char* tooLongMessage = "This file is too long for the sample view.";
    static constexpr const char* outOfMemoryMessage = "There is not enough memory to show this file.";

private:
    struct Job;
    class LoadingThread;

    void start (std::unique_ptr<Job> job);
    void stopRunningJob();
    void handleAsyncUpdate() override;

    juce::Component::SafePointer<SampleView> view;
    size_t rowCount = 0;
    std::unique_ptr<LoadingThread> thread;
    std::vector<std::vector<float>> shownSamples;
    int cancelledLoads = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SampleLoader)
};
