#pragma once

#include <juce_events/juce_events.h>

//==============================================================================
/**
    Holds the plug-in's message thread while a host call made on another thread
    runs: while it is held, no timer, queued message or editor of this process
    runs, so what the call touches (the preset list, the settings file, the
    parameter state's listeners) is the caller's alone.

    A Linux host makes, restores, saves and deletes instances on a thread of its
    own, while JUCE runs the plug-in's message loop on a thread of its own beside
    it (until the host attaches an editor to its run loop, and in hosts that
    never do).

    Held only where it is needed, so it never waits for itself: on the message
    thread, or on a thread that holds it already, it does nothing. When there is
    no message manager, or its loop has been told to stop, there is nothing to
    hold and nothing is waited for.

    Any thread but the audio thread: it waits for the message thread to finish
    what it is doing. Not copyable.
*/
class HostCallLock
{
public:
    /** Whether the lock starts held. */
    enum class Start
    {
        held,
        released
    };

    explicit HostCallLock (Start start = Start::held);
    /** Releases it when held. */
    ~HostCallLock();

    /** Holds the message thread, waiting until it has finished what it is doing (unless this
        thread is the message thread, or holds it already). Does nothing when already held. */
    void hold();
    /** Lets the message thread go on. Same thread as hold(). */
    void release();

    /** Whether this lock holds the message thread (false where holding it was not needed). */
    bool isHeld() const noexcept { return held; }

private:
    juce::MessageManager::Lock lock;
    bool held = false;

    JUCE_DECLARE_NON_COPYABLE (HostCallLock)
    JUCE_DECLARE_NON_MOVEABLE (HostCallLock)
};
