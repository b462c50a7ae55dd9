#pragma once

#include <juce_core/juce_core.h>

//==============================================================================
/**
    A local address on which connections are refused, for as long as this object
    lives: a TCP socket bound to 127.0.0.1 on a port the system picks, that never
    listens. Connecting to it is refused at once, and as the port stays bound, no
    other process (a test running beside this one, say) can take it and answer
    instead. The socket is closed when this goes.

    Linux only, like the download tests that use it.
*/
class RefusedLocalAddress
{
public:
    RefusedLocalAddress();
    ~RefusedLocalAddress();

    /** Whether the socket is bound (false only when the system gave no socket or port). */
    bool isBound() const noexcept { return port > 0; }
    int getPort() const noexcept { return port; }
    /** "http://127.0.0.1:<port>/". */
    juce::String getAddress() const;

private:
    int socketHandle = -1;
    int port = 0;

    JUCE_DECLARE_NON_COPYABLE (RefusedLocalAddress)
};
