/*
 * Runs a minimal HTTP/1.1 server on a loopback port picked by the system. Each accepted connection
 * is answered on its own worker thread with the response registered for its path through serve.
 * The juce::Thread runs the accept loop. Each worker reads the request head and records the path
 * under lock. It then sends the response whole, pauses halfway through the body, sends only
 * headers, or sends nothing and holds the connection open. Every worker loop checks the server
 * thread's exit flag, which is how the destructor ends them before joining.
 */
#include "LocalHttpServer.h"

#include <cerrno>
#include <sys/socket.h>

LocalHttpServer::LocalHttpServer() : juce::Thread ("local HTTP server")
{
    // Port 0 lets the system choose a free loopback port; port is set only when the listener was
    // created.
    if (listener.createListener (0, "127.0.0.1"))
        port = listener.getBoundPort();

    jassert (port > 0);
    startThread();
}

LocalHttpServer::~LocalHttpServer()
{
    // Wake the accepting thread with a connection of our own, then close the listener once it is gone.
    signalThreadShouldExit();

    {
        // Connecting to ourselves makes waitForNextConnection return, so run sees the exit flag;
        // the socket closes at the end of this block.
        juce::StreamingSocket wake;
        wake.connect ("127.0.0.1", port, 1000);
    }

    stopThread (5000);
    listener.close();

    // Workers are joined last; each of their loops checks threadShouldExit, which is now true, so
    // they return.
    for (auto& worker : workers)
        worker.join();
}

juce::String LocalHttpServer::getAddress() const
{
    return "http://127.0.0.1:" + juce::String (port) + "/";
}

void LocalHttpServer::serve (const juce::String& path, Response response)
{
    const std::lock_guard<std::mutex> guard (lock);
    responses[path] = std::move (response);
}

int LocalHttpServer::getRequestCount() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return requested.size();
}

juce::StringArray LocalHttpServer::getRequestedPaths() const
{
    const std::lock_guard<std::mutex> guard (lock);
    return requested;
}

void LocalHttpServer::run()
{
    while (! threadShouldExit())
    {
        std::unique_ptr<juce::StreamingSocket> connection (listener.waitForNextConnection());

        // A connection accepted after the exit request, including the wake connection, is dropped
        // unanswered.
        if (threadShouldExit())
            break;

        if (connection != nullptr)
        {
            // The socket moves into a shared_ptr so the worker's lambda owns it for as long as
            // answer runs.
            std::shared_ptr<juce::StreamingSocket> shared (connection.release());
            workers.emplace_back ([this, shared] { answer (*shared); });
        }
    }
}

void LocalHttpServer::answer (juce::StreamingSocket& connection)
{
    // Read the request head (bounded in size; a client that is slow to send it, on a loaded
    // machine, is waited for until the server stops).
    juce::MemoryOutputStream head;
    char buffer[4096];

    // Reads until the blank line ending the headers or until 64 KiB has arrived, polling in 20 ms
    // steps so a stop is noticed. Any body the client sends is ignored.
    while (head.getDataSize() < 65536 && ! head.toString().contains ("\r\n\r\n"))
    {
        const auto ready = connection.waitUntilReady (true, 20);

        if (ready < 0 || threadShouldExit())
            return;

        if (ready == 0)
            continue;

        const auto read = connection.read (buffer, (int) sizeof (buffer), false);

        if (read <= 0)
            return;

        head.write (buffer, (size_t) read);
    }

    const auto requestLine = head.toString().upToFirstOccurrenceOf ("\r\n", false, false);
    // The path is the second space-separated field of the request line, e.g. GET /a.zip HTTP/1.1
    // gives /a.zip.
    const auto path = requestLine.fromFirstOccurrenceOf (" ", false, false).upToFirstOccurrenceOf (" ", false, false);

    Response response;
    // Unregistered paths get a 404 with a short body, but are still recorded as requested.
    response.status = 404;
    response.body.append ("not here", 8);

    {
        const std::lock_guard<std::mutex> guard (lock);
        requested.add (path);

        if (auto it = responses.find (path); it != responses.end())
            response = it->second;
    }

    if (response.behaviour == Behaviour::silent)
    {
        hold (connection);
        return;
    }

    // announcedLength lets Content-Length differ from the real body, e.g. announce 1000 bytes and
    // send 10.
    const auto length = response.announcedLength >= 0 ? response.announcedLength : (juce::int64) response.body.getSize();
    // Statuses below 300 get the reason OK and others Error; the content type is always zip.
    const auto header = "HTTP/1.1 " + juce::String (response.status) + (response.status < 300 ? " OK" : " Error") + "\r\n"
                        + "Content-Type: application/zip\r\nContent-Length: " + juce::String (length)
                        + "\r\nConnection: close\r\n\r\n";

    if (! send (connection, header.toRawUTF8(), header.getNumBytesAsUTF8()))
        return;

    if (response.behaviour == Behaviour::headersOnly)
    {
        hold (connection);
        return;
    }

    const auto* data = static_cast<const char*> (response.body.getData());
    // The body goes out in two halves: for a 5-byte body, half is 2, so 2 bytes and then 3 are
    // sent.
    const auto half = response.body.getSize() / 2;

    if (send (connection, data, half))
    {
        if (response.halfway != nullptr)
            while (! response.halfway->wait (20) && ! threadShouldExit()) {}

        send (connection, data + half, response.body.getSize() - half);
    }

    connection.close();
}

bool LocalHttpServer::send (juce::StreamingSocket& connection, const char* data, size_t size)
{
    for (size_t sent = 0; sent < size;)
    {
        // MSG_NOSIGNAL keeps a write to a closed peer from raising SIGPIPE; each write is at most
        // 64 KiB.
        const auto written = ::send (connection.getRawSocketHandle(), data + sent, std::min<size_t> (65536, size - sent), MSG_NOSIGNAL);

        if (written > 0)
        {
            sent += (size_t) written;
            continue;
        }

        // A full send buffer waits until the client has read; anything else means it has gone.
        if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
            return false;

        // Waits for the socket to become writable again; a zero-byte write also lands here and is
        // retried.
        if (connection.waitUntilReady (false, 20) < 0 || threadShouldExit())
            return false;
    }

    return true;
}

void LocalHttpServer::hold (juce::StreamingSocket& connection)
{
    // held counts the connections currently kept open by silent or headersOnly responses.
    ++held;

    while (! threadShouldExit())
    {
        const auto ready = connection.waitUntilReady (true, 20);

        if (ready < 0)
            break;

        // Readable with nothing to read: the client has gone.
        char byte;

        if (ready == 1 && connection.read (&byte, 1, false) <= 0)
            break;
    }

    --held;
    connection.close();
}
