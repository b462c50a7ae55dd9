/*
 * Runs a preset category scan on a std::async thread. start() hands the job list to run(), which
 * parses each file and appends a result under resultsLock, while the message thread drains the
 * results with takeResults(). stop() clears running and waits on the future.
 */
#include "presets/CategoryScanner.h"

#include "presets/PresetParser.h"

#include <iostream>

CategoryScanner::CategoryScanner() = default;

CategoryScanner::~CategoryScanner()
{
    stop();
}

void CategoryScanner::start (std::vector<Job> jobs)
{
    jassert (! task.valid());
    task = std::async (std::launch::async, [this, jobs = std::move (jobs)]() mutable { run (std::move (jobs)); });
}

void CategoryScanner::stop()
{
    running = false;

    if (task.valid())
        task.get();
}

std::vector<CategoryScanner::Result> CategoryScanner::takeResults()
{
    std::vector<Result> taken;
    const std::lock_guard<std::mutex> lock (resultsLock);
    taken.swap (results);
    return taken;
}

void CategoryScanner::run (std::vector<Job> jobs)
{
    for (auto& job : jobs)
    {
        if (! job.skip)
        {
            Result result { job.path, {} };

            if (job.path.isNotEmpty())
            {
                const auto document = PresetParser::parseFile (juce::File (job.path));
                result.categories = PresetParser::readCategories (document.get());
            }

            const std::lock_guard<std::mutex> lock (resultsLock);
            results.push_back (std::move (result));
        }

        // The pause comes before the stop check and also follows skipped jobs, so stop() can wait
        // for one file read plus 4 ms.
        juce::Thread::sleep (pauseMs);

        if (! running)
            break;
    }

    std::cout << "finished checking categories" << std::endl;
    // This is set on a stopped scan too.
    finished = true;
}
