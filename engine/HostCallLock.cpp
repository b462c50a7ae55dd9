#include "engine/HostCallLock.h"

HostCallLock::HostCallLock (Start start)
{
    if (start == Start::held)
        hold();
}

HostCallLock::~HostCallLock()
{
    release();
}

void HostCallLock::hold()
{
    if (held)
        return;

    auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();

    if (messageManager == nullptr || messageManager->currentThreadHasLockedMessageManager())
        return;

    // tryEnter gives up when its request cannot be queued, which happens once the loop has been
    // told to stop: nothing would ever answer it. It may also give up spuriously: then ask again.
    while (! lock.tryEnter())
        if (messageManager->hasStopMessageBeenSent())
            return;

    held = true;
}

void HostCallLock::release()
{
    if (! held)
        return;

    held = false;
    lock.exit();
}
