#pragma once
// A one-thread HTTP server on 127.0.0.1 for tests: it answers each of a bounded
// number of connections with one canned reply and closes it, recording each
// request's head and body (as far as its Content-Length says). Every wait is
// bounded, so a client that never comes cannot hang the test.

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LoopbackHttpServer
{
public:
    // replies: one per expected connection, sent in order (raw bytes, status
    // line and headers included).
    explicit LoopbackHttpServer(std::vector<std::string> replies);
    ~LoopbackHttpServer();

    unsigned short Port() const { return m_port; }
    // Request heads received so far.
    std::vector<std::string> Requests() const;
    // Their bodies, in the same order (empty for a request without one).
    std::vector<std::string> Bodies() const;

    // A reply with status 200, a Content-Length and the body.
    static std::string Ok(const std::string& body);
    // A loopback port that nothing listens on at the moment of the call.
    static unsigned short UnusedPort();

    // Slow service: each reply waits this long after its request was recorded.
    void SetReplyDelay(int milliseconds) { m_delayMs = milliseconds; }
    // Trickling service: each reply is sent one byte at a time, this long
    // apart (0: at once).
    void SetByteInterval(int milliseconds) { m_byteIntervalMs = milliseconds; }

private:
    void Serve();

    int m_listener = -1;
    unsigned short m_port = 0;
    std::vector<std::string> m_replies;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_requests;
    std::vector<std::string> m_bodies;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_delayMs{0};
    std::atomic<int> m_byteIntervalMs{0};
    std::thread m_thread;
};
