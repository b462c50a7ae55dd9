#include "ui/controls/SampleLoader.h"

#include "ui/controls/SampleView.h"

#include <algorithm>
#include <new>

namespace
{
/** Samples a channel read at a time: small enough that a stop request is heard at once. */
constexpr int chunkLength = 1 << 16;
} // namespace

//==============================================================================
/** One load: where the samples come from, and what the loader's thread makes of them. */
struct SampleLoader::Job
{
    std::unique_ptr<juce::AudioFormatReader> reader; ///< null when the samples are given
    size_t channelCount = 0;
    std::vector<std::vector<float>> channels;
    std::vector<SamplePeakCache> caches;
    bool outOfMemory = false;
};

//==============================================================================
/** Runs one job at a time and leaves the finished one for the message thread. */
class SampleLoader::LoadingThread final : public juce::Thread
{
public:
    explicit LoadingThread (SampleLoader& owner) : juce::Thread ("Sample loader"), loader (owner) {}

    ~LoadingThread() override { stopThread (-1); }

    /** Gives the thread its next job; only while it is stopped. */
    void setJob (std::unique_ptr<Job> newJob)
    {
        jassert (! isThreadRunning());
        job = std::move (newJob);
    }

    /** The job that finished and waits for the message thread, if any. */
    std::unique_ptr<Job> takeFinished()
    {
        const juce::ScopedLock lock (finishedLock);
        return std::move (finished);
    }

    bool hasFinished() const
    {
        const juce::ScopedLock lock (finishedLock);
        return finished != nullptr;
    }

    void run() override
    {
        if (job == nullptr)
            return;

        try
        {
            if (job->reader != nullptr && ! read (*job))
                return;

            if (! cache (*job))
                return;
        }
        catch (const std::bad_alloc&)
        {
            job->channels.clear();
            job->caches.clear();
            job->outOfMemory = true;
        }

        job->reader.reset();

        {
            const juce::ScopedLock lock (finishedLock);
            finished = std::move (job);
        }

        loader.triggerAsyncUpdate();
    }

private:
    /** Reads the whole file in chunks, listening for a stop between them; false when stopped. */
    bool read (Job& j)
    {
        auto& reader = *j.reader;
        const auto length = (size_t) reader.lengthInSamples;

        j.channels.assign (j.channelCount, {});

        // Only reserved here: the pages are touched chunk by chunk as they are read, so a stop
        // is heard within one chunk, never after filling an hour of samples with zeros first.
        for (auto& channel : j.channels)
            channel.reserve (length);

        std::vector<float*> destinations (j.channelCount);

        for (size_t from = 0; from < length; from += (size_t) chunkLength)
        {
            if (threadShouldExit())
                return false;

            const auto count = (int) std::min (length - from, (size_t) chunkLength);

            for (size_t c = 0; c < j.channelCount; ++c)
            {
                j.channels[c].resize (from + (size_t) count);
                destinations[c] = j.channels[c].data() + from;
            }

            reader.read (destinations.data(), (int) j.channelCount, (juce::int64) from, count);
        }

        return ! threadShouldExit();
    }

    /** Builds every channel's peak cache, listening for a stop; false when stopped. */
    bool cache (Job& j)
    {
        j.caches.clear();
        j.caches.resize (j.channels.size());

        for (size_t c = 0; c < j.channels.size(); ++c)
            if (! j.caches[c].build (j.channels[c].data(), j.channels[c].size(), [this] { return threadShouldExit(); }))
                return false;

        return ! threadShouldExit();
    }

    SampleLoader& loader;
    std::unique_ptr<Job> job;
    juce::CriticalSection finishedLock;
    std::unique_ptr<Job> finished;
};

//==============================================================================
SampleLoader::SampleLoader (SampleView& sampleView)
    : view (&sampleView)
    , rowCount (sampleView.getNumRows())
    , thread (std::make_unique<LoadingThread> (*this))
{
}

SampleLoader::~SampleLoader()
{
    // The thread first: a load it finishes on its way out posts nothing that is then delivered.
    thread.reset();
    cancelPendingUpdate();

    auto* v = view.getComponent();

    if (v == nullptr)
        return;

    if (v->getFileHandler() == this)
        v->setFileHandler (nullptr);

    // The samples go with the loader: the rows that read them are emptied, so that neither a
    // paint nor a zoom ever reads them afterwards.
    for (size_t i = 0; i < v->getNumRows() && i < shownSamples.size(); ++i)
    {
        auto* row = v->getRow (i);

        if (row->getSamples() != nullptr && row->getSamples() == shownSamples[i].data())
        {
            row->setSamples (nullptr, 0, {});
            row->repaintNeeded = true;
        }
    }
}

//==============================================================================
bool SampleLoader::acceptsReader (juce::AudioFormatReader& reader)
{
    if (reader.lengthInSamples > maximumLength)
    {
        if (auto* v = view.getComponent())
            v->setMessage (tooLongMessage);

        return false;
    }

    return reader.numChannels > 0 && reader.lengthInSamples > 0;
}

void SampleLoader::loadReader (std::unique_ptr<juce::AudioFormatReader> reader)
{
    if (reader == nullptr || ! acceptsReader (*reader))
        return;

    auto job = std::make_unique<Job>();
    job->channelCount = std::min ((size_t) reader->numChannels, rowCount);
    job->reader = std::move (reader);
    start (std::move (job));
}

void SampleLoader::loadSamples (std::vector<std::vector<float>> channels)
{
    if (channels.size() > rowCount)
        channels.resize (rowCount);

    auto job = std::make_unique<Job>();
    job->channelCount = channels.size();
    job->channels = std::move (channels);
    start (std::move (job));
}

bool SampleLoader::isBusy() const
{
    return thread->isThreadRunning() || thread->hasFinished();
}

//==============================================================================
void SampleLoader::stopRunningJob()
{
    const auto running = thread->isThreadRunning();
    thread->stopThread (-1);

    // A load stopped on its way, or finished and not yet shown: either never reaches the view.
    if (thread->takeFinished() != nullptr || running)
        ++cancelledLoads;
}

void SampleLoader::start (std::unique_ptr<Job> job)
{
    stopRunningJob();

    // A message about an earlier file no longer holds.
    if (auto* v = view.getComponent())
        v->setMessage ({});

    thread->setJob (std::move (job));
    thread->startThread();
}

void SampleLoader::handleAsyncUpdate()
{
    auto job = thread->takeFinished();
    auto* v = view.getComponent();

    if (job == nullptr || v == nullptr)
        return;

    if (job->outOfMemory)
    {
        v->setMessage (outOfMemoryMessage);
        return;
    }

    for (size_t i = 0; i < v->getNumRows(); ++i)
    {
        auto* row = v->getRow (i);

        if (i < job->channels.size())
            row->setSamples (job->channels[i].data(), job->channels[i].size(), std::move (job->caches[i]));
        else
            row->setSamples (nullptr, 0, {});

        row->repaintNeeded = true;
    }

    // The rows now read the new samples: the old ones can go.
    shownSamples = std::move (job->channels);

    v->getWindow().visibleRows = std::max<size_t> (shownSamples.size(), 1);
    v->getWindow().layoutChanged = true;
    v->newContent = true;
    v->setMessage ({});
}
