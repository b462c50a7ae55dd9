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

    // The request is queued, and answered by the message thread when it is next between two of its
    // tasks. It is refused at once when it cannot be queued, which happens once the loop has been
    // told to stop: nothing would answer it, and nothing runs beside this thread any more. (This lock
    // is never aborted by anyone else, so a refusal has no other cause.)
    held = lock.tryEnter();
}

void HostCallLock::release()
{
    if (! held)
        return;

    held = false;
    lock.exit();
}
