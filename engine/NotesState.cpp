/*
 * Tracks held notes in a vector reserved for 128 entries, plus a 128-bit held set. Adding,
 * releasing, sustain changes and clearing all raise the change flag.
 */
#include "engine/NotesState.h"

#include <algorithm>

// Shared by every instance, so note orders increase across all NotesState objects.
std::atomic<uint64_t> NotesState::orderCounter { 0 };

NotesState::NotesState (float* notePositionToUse, float* noteCountToUse)
    : notePosition (notePositionToUse), noteCount (noteCountToUse)
{
    notes.reserve (128);
}

void NotesState::addNote (int number, int velocity, int channel) noexcept
{
    // Re-adding a held number replaces it, so numbers never repeat in the list.
    removeNote (number);

    Note note;
    note.number = number;
    note.velocity = velocity;
    note.channel = channel;
    // Note 60 maps to 0, 120 to 1 and 0 to -1.
    note.position = (float) (number - 60) / 60.0f;
    note.order = orderCounter.fetch_add (1, std::memory_order_relaxed);

    if (notePosition != nullptr)
        *notePosition = note.position;

    // The count passed in includes the new note.
    if (noteCountFunction)
        note.countValue = noteCountFunction ((int) notes.size() + 1);

    if (noteCount != nullptr)
        *noteCount = note.countValue;

    // The note is added only while room is left in the reserved space, so no allocation happens.
    if (notes.size() < notes.capacity())
        notes.push_back (note);

    if (number >= 0 && number < 128)
        held.set ((size_t) number);

    changed = true;
}

void NotesState::removeNote (int number) noexcept
{
    notes.erase (std::remove_if (notes.begin(), notes.end(), [number] (const Note& n) { return n.number == number; }),
                 notes.end());
}

void NotesState::releaseNote (int number) noexcept
{
    // Under sustain the note stays listed but is marked, and its held bit is still cleared below.
    if (sustain)
    {
        for (auto& note : notes)
            if (note.number == number)
                note.releasedUnderSustain = true;
    }
    else
    {
        for (const auto& note : notes)
        {
            // The number and velocity are kept only when the released note is the last one left.
            if (note.number == number && notes.size() == 1)
            {
                lastNoteNumber = note.number;
                lastVelocity = note.velocity;
            }
        }

        removeNote (number);
    }

    if (number >= 0 && number < 128)
        held.reset ((size_t) number);

    changed = true;
}

void NotesState::setSustain (bool on) noexcept
{
    if (sustain == on)
        return;

    sustain = on;

    // With sustain now off, each marked number goes back through releaseNote() in ascending order
    // and is removed there.
    if (! on)
    {
        for (int number = 0; number < 128; ++number)
        {
            const auto marked = std::any_of (notes.begin(), notes.end(),
                                             [number] (const Note& n) { return n.number == number && n.releasedUnderSustain; });
            if (marked)
                releaseNote (number);
        }
    }

    changed = true;
}

void NotesState::clear() noexcept
{
    notes.clear();
    held.reset();
    changed = true;
}

bool NotesState::hasNotesOnChannel (int channel) const noexcept
{
    return std::any_of (notes.begin(), notes.end(), [channel] (const Note& n) { return n.channel == channel; });
}
