#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

//==============================================================================
/**
    A small HTTP/1.1 server for the download tests: listens on 127.0.0.1 only, on a
    port the system picks, answers GET requests from a table of paths (404 for the
    rest), each connection on a thread of its own, and stops when destroyed. It never
    contacts anything itself.
*/
class LocalHttpServer final : private juce::Thread
{
public:
    /** How a path is answered. */
    enum class Behaviour
    {
        answer,      ///< status line, headers and body
        silent,      ///< reads the request and never answers, holding the connection open
        headersOnly  ///< sends the status line and headers, then never the body, holding the connection open
    };

    struct Response
    {
        Behaviour behaviour = Behaviour::answer;
        int status = 200;
        juce::MemoryBlock body;
        /** Sent as Content-Length instead of the body's size when not negative. */
        juce::int64 announcedLength = -1;
        /** When set, the body stops halfway until this is signalled (or the server stops): a
            test sees the transfer in the middle for as long as it needs, however loaded the machine. */
        std::shared_ptr<juce::WaitableEvent> halfway;
    };

    /** A gate for Response::halfway, closed until signalled and open from then on. */
    static std::shared_ptr<juce::WaitableEvent> makeGate() { return std::make_shared<juce::WaitableEvent> (true); }

    LocalHttpServer();
    ~LocalHttpServer() override;

    /** "http://127.0.0.1:<port>/". */
    juce::String getAddress() const;
    int getPort() const noexcept { return port; }

    void serve (const juce::String& path, Response response);
    int getRequestCount() const;
    /** Connections that are being held open without an answer (silent and headers-only paths). */
    int getHeldConnectionCount() const noexcept { return held; }
    juce::StringArray getRequestedPaths() const;

private:
    void run() override;
    void answer (juce::StreamingSocket& connection);
    /** Keeps a connection open until the client closes it or the server stops. */
    void hold (juce::StreamingSocket& connection);
    /** Sends all the bytes, waiting while the client has not read yet; false when the client has
        gone or the server stops. Never raises SIGPIPE, which would end the test process. */
    bool send (juce::StreamingSocket& connection, const char* data, size_t size);

    juce::StreamingSocket listener;
    int port = 0;
    mutable std::mutex lock;
    std::map<juce::String, Response> responses;
    juce::StringArray requested;
    std::vector<std::thread> workers;
    std::atomic<int> held { 0 };
};
