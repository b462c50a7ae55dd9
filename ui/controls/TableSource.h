#pragma once

#include <atomic>

//==============================================================================
/**
    Where a table view (the table waveshaper and the wavetable) reads its
    curves: a table that the product embedding the control owns and fills.

    The samples hold the rows one after another, each of the view's row length
    (400 samples). The view reads them on the message thread while it paints,
    so the owner changes them on the message thread and then raises the
    changed flag; the view reads the row count again when it sees the flag and
    clears it. The view never reads more rows than the storage holds, whatever
    the count says.
*/
struct TableSource
{
    const float* samples = nullptr;          ///< the rows, one after another (not owned)
    int capacity = 0;                        ///< how many rows the storage holds
    const std::atomic<int>* count = nullptr; ///< rows in use, written by the owner (not owned)
    std::atomic<bool>* changed = nullptr;    ///< raised by the owner when the table changed; cleared by the view

    /** Whether the view can read rows through this source. */
    bool isComplete() const noexcept { return samples != nullptr && count != nullptr && capacity > 0; }
};
