#include "RefusedLocalAddress.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
/** Connects to a local port as a download would; the errno of the refusal, or 0 when it connected. */
int connectionErrorTo (int port)
{
    const auto handle = ::socket (AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);

    if (handle < 0)
        return -1;

    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl (INADDR_LOOPBACK);
    address.sin_port = htons ((uint16_t) port);

    const auto result = ::connect (handle, reinterpret_cast<const sockaddr*> (&address), sizeof (address)) == 0 ? 0 : errno;
    ::close (handle);
    return result;
}
} // namespace

// A refused connection stays refused for as long as a test uses its address: another test
// process cannot start listening on that port and answer in its place.
TEST (RefusedLocalAddress, RefusesConnectionsAndKeepsItsPortFromEveryListener)
{
    const RefusedLocalAddress refusing;
    ASSERT_TRUE (refusing.isBound());
    EXPECT_EQ (refusing.getAddress(), "http://127.0.0.1:" + juce::String (refusing.getPort()) + "/");

    EXPECT_EQ (connectionErrorTo (refusing.getPort()), ECONNREFUSED);

    // As a local server of another test would try it (JUCE's listener allows an address in reuse).
    juce::StreamingSocket other;
    EXPECT_FALSE (other.createListener (refusing.getPort(), "127.0.0.1"));
    EXPECT_EQ (connectionErrorTo (refusing.getPort()), ECONNREFUSED);
}
