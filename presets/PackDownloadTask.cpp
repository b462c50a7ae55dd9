/*
 * Runs one download on a juce::Thread. The constructor opens the target, and run() calls
 * transfer(), which connects, copies the body in 64 KiB chunks and reports the end once through
 * the listener. streamLock couples requestStop() with transfer(), so a stop either cancels the
 * live stream or is seen before connecting.
 */
#include "presets/PackDownloadTask.h"

PackDownloadTask::PackDownloadTask (const juce::URL& addressToFetch, const juce::File& target, Listener& listenerToUse,
                                    int timeout)
    : juce::Thread ("pack download"),
      address (addressToFetch),
      listener (listenerToUse),
      timeoutMs (juce::jmax (1, timeout))
{
    // Deleting the file first means the stream writes into a new, empty file.
    target.deleteFile();
    output = std::make_unique<juce::FileOutputStream> (target);
    targetOpened = output->openedOk();

    if (! targetOpened)
        output.reset();

    startThread();
}

PackDownloadTask::~PackDownloadTask()
{
    cancel();
}

void PackDownloadTask::requestStop()
{
    signalThreadShouldExit();

    const std::lock_guard<std::mutex> guard (streamLock);
    stopRequested = true;

    if (stream != nullptr)
        stream->cancel();
}

void PackDownloadTask::cancel()
{
    requestStop();
    // The stream is cancelled: the thread leaves within one wait of the network layer.
    stopThread (-1);
}

void PackDownloadTask::run()
{
    if (targetOpened)
        transfer();
    else
        listener.finished (*this, false);

    // Closes the file on the early-return paths too.
    output.reset();
    done = true;
}

void PackDownloadTask::transfer()
{
    juce::WebInputStream web (address, false);
    web.withConnectionTimeout (timeoutMs).withNumRedirectsToFollow (5);

    {
        const std::lock_guard<std::mutex> guard (streamLock);

        if (stopRequested)
        {
            listener.finished (*this, false);
            return;
        }

        // stream points at a local; detach clears it under the lock before web is destroyed, so
        // requestStop never cancels a stream that is gone.
        stream = &web;
    }

    const auto detach = [this]
    {
        const std::lock_guard<std::mutex> guard (streamLock);
        stream = nullptr;
    };

    if (! web.connect (nullptr) || threadShouldExit())
    {
        detach();
        listener.finished (*this, false);
        return;
    }

    status = web.getStatusCode();
    const auto total = web.getTotalLength();
    juce::int64 written = 0;
    juce::HeapBlock<char> buffer (65536);
    auto failed = false;

    while (! threadShouldExit())
    {
        const auto read = web.read (buffer.get(), 65536);

        if (read <= 0)
            break;

        if (! output->write (buffer.get(), (size_t) read))
        {
            failed = true;
            break;
        }

        written += read;
        listener.progress (*this, written, total);
    }

    // A body shorter than announced is a failure: a total of 1000 with 600 written fails.
    failed = failed || threadShouldExit() || web.isError() || (total >= 0 && written != total);
    output->flush();
    failed = failed || output->getStatus().failed();
    output.reset();
    detach();

    const auto code = status.load();
    // Only codes 200 to 299 count, so a complete 404 page is a failure.
    listener.finished (*this, ! failed && code >= 200 && code < 300);
}
