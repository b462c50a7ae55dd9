#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <memory>
#include <mutex>

//==============================================================================
/**
    Fetches one address into one file on a thread of its own.

    Everything that can wait on the network (connecting, waiting for the
    answer, reading the body) happens on that thread: starting a task only
    opens the target file and starts the thread, so the message thread never
    waits for a server. The connection gives up when no connection is made, or
    no byte arrives, within the timeout; cancel() (or destroying the task)
    breaks off the transfer at once and waits for the thread.

    The listener is called on the task's thread: progress after every chunk
    written, finished exactly once at the end (also after a cancel).
*/
class PackDownloadTask final : private juce::Thread
{
public:
    /** Receives the task's news, on the task's thread. */
    class Listener
    {
    public:
        virtual ~Listener() = default;
        /** Bytes written so far, and the announced total (-1 when not announced). */
        virtual void progress (PackDownloadTask& task, juce::int64 bytesDownloaded, juce::int64 totalLength) = 0;
        /** The transfer is over; success means a 2xx answer whose whole body is in the file. */
        virtual void finished (PackDownloadTask& task, bool success) = 0;
    };

    /** How long a connection, and then each wait for the next bytes, may take at most. */
    static constexpr int defaultTimeoutMs = 20000;

    /** Opens (replaces) the target file and starts the thread. Message thread; no network I/O. */
    PackDownloadTask (const juce::URL& address, const juce::File& target, Listener& listener,
                      int timeoutMs = defaultTimeoutMs);

    /** Cancels the transfer and waits for the thread. */
    ~PackDownloadTask() override;

    //==============================================================================
    /** Breaks off the transfer and waits until the thread has ended (finished is called). Any thread
        but the task's own. */
    void cancel();

    /** Asks the transfer to stop without waiting (callable from the listener). */
    void requestStop();

    /** Whether the file could be opened: without it the task does nothing and reports failure. */
    bool hasTarget() const noexcept { return targetOpened; }

    /** The HTTP status of the answer, 0 before one arrived. Any thread. */
    int statusCode() const noexcept { return status; }

    /** Whether the thread has ended. Any thread. */
    bool isFinished() const noexcept { return done; }

private:
    void run() override;
    void transfer();

    juce::URL address;
    Listener& listener;
    int timeoutMs;
    std::unique_ptr<juce::FileOutputStream> output;
    bool targetOpened = false;

    std::mutex streamLock;
    juce::WebInputStream* stream = nullptr;
    bool stopRequested = false;

    std::atomic<int> status { 0 };
    std::atomic<bool> done { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PackDownloadTask)
};
