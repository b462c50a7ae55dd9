#pragma once

#include "presets/CategoryList.h"

#include <atomic>
#include <future>
#include <mutex>
#include <vector>

//==============================================================================
/**
    The background category scan: re-reads the categories of preset files on a
    thread of its own, pausing 4 ms after every entry so that the file reads
    are spread over time, and prints "finished checking categories" when it
    ends or is stopped.

    The scan works on its own copy of the paths and keeps its results in its
    own list; the message thread takes them with takeResults() and applies
    them to the entries, so the scan never touches an entry.
*/
class CategoryScanner
{
public:
    /** One entry to visit: its file (empty for none) and whether only the pause applies to it. */
    struct Job
    {
        juce::String path;
        bool skip = false;
    };

    /** What the scan read for one file. */
    struct Result
    {
        juce::String path;
        CategoryList categories;
    };

    CategoryScanner();
    /** Stops the scan and waits for it. */
    ~CategoryScanner();

    /** Starts the scan over the jobs. Message thread; once. */
    void start (std::vector<Job> jobs);
    /** Asks the scan to stop after the current entry and waits until it has. Message thread. */
    void stop();

    /** The results since the last call, in scan order. Message thread; allocates. */
    std::vector<Result> takeResults();

    /** Whether the scan has visited every entry or has stopped. */
    bool isFinished() const noexcept { return finished.load(); }

    /** Pause after each entry, in milliseconds. */
    static constexpr int pauseMs = 4;

private:
    void run (std::vector<Job> jobs);

    std::atomic<bool> running { true };
    std::atomic<bool> finished { false };
    std::mutex resultsLock;
    std::vector<Result> results;
    std::future<void> task;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CategoryScanner)
};
