/*
 * Binds a TCP socket to a loopback port that the system picks and never listens on it, so a
 * connection to that port is refused while this object holds it; the destructor closes the socket
 * and frees the port.
 */
#include "RefusedLocalAddress.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

RefusedLocalAddress::RefusedLocalAddress()
{
    // No SO_REUSEADDR: no other socket can be bound to this port while this one holds it.
    socketHandle = ::socket (AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);

    if (socketHandle < 0)
        return;

    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl (INADDR_LOOPBACK);
    // Port 0 lets bind pick a free port; getsockname then reads back which one, and ntohs turns it
    // from network byte order.
    address.sin_port = 0;
    socklen_t length = sizeof (address);

    if (::bind (socketHandle, reinterpret_cast<const sockaddr*> (&address), sizeof (address)) == 0
        && ::getsockname (socketHandle, reinterpret_cast<sockaddr*> (&address), &length) == 0)
        port = ntohs (address.sin_port);

    // The port stays 0 when socket, bind or getsockname failed, which isBound() reports.
    jassert (port > 0);
}

RefusedLocalAddress::~RefusedLocalAddress()
{
    if (socketHandle >= 0)
        ::close (socketHandle);
}

juce::String RefusedLocalAddress::getAddress() const
{
    return "http://127.0.0.1:" + juce::String (port) + "/";
}
