#pragma once

#include <atomic>
#include <bitset>
#include <cstdint>
#include <functional>
#include <vector>

//==============================================================================
/**
    The bookkeeping of sounding notes for kernels that take MIDI: which notes
    sound, in which order, which are held by the sustain pedal, and the note
    position and note-count values that the kernel reads.

    Audio thread only. Room for every note number is reserved at construction,
    so adding and releasing notes never allocates.
*/
class NotesState
{
public:
    struct Note
    {
        int number = 60;
        int velocity = 0;
        int channel = 0;
        float position = 0.0f;   ///< (number - 60) / 60
        float countValue = 0.0f;
        uint64_t order = 0;      ///< increasing across every instance
        bool releasedUnderSustain = false;
    };

    /** `notePosition` and `noteCount` are the kernel's values this record writes. */
    NotesState (float* notePosition, float* noteCount);
    virtual ~NotesState() = default;

    /** Clears the changed flag. */
    virtual void clearChanged() noexcept { changed = false; }

    //==============================================================================
    void addNote (int number, int velocity, int channel) noexcept;
    void releaseNote (int number) noexcept;
    void setSustain (bool on) noexcept;
    void clear() noexcept;

    //==============================================================================
    bool hasChanged() const noexcept { return changed; }
    bool isSustainOn() const noexcept { return sustain; }
    const std::vector<Note>& getNotes() const noexcept { return notes; }
    bool isHeld (int number) const noexcept { return number >= 0 && number < 128 && held[(size_t) number]; }
    bool hasNotesOnChannel (int channel) const noexcept;
    int getLastNoteNumber() const noexcept { return lastNoteNumber; }
    int getLastVelocity() const noexcept { return lastVelocity; }

    /** An optional function from the number of sounding notes to the note-count value. */
    std::function<float (int)> noteCountFunction;

private:
    void removeNote (int number) noexcept;

    int lastNoteNumber = 60;
    int lastVelocity = 0;
    float* notePosition;
    float* noteCount;
    std::vector<Note> notes;
    std::bitset<128> held;
    bool sustain = false;
    bool changed = false;

    static std::atomic<uint64_t> orderCounter;
};
