#include "support/LoopbackHttpServer.h"

#include <chrono>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {

constexpr int kPollMs = 100;
constexpr int kMaxIdlePolls = 150; // 15 s without a client ends the server

// The Content-Length a request head names; 0 without one.
size_t ContentLength(const std::string& head)
{
    std::string lower = head;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    const size_t at = lower.find("\r\ncontent-length:");
    if (at == std::string::npos)
        return 0;
    return static_cast<size_t>(std::strtoul(lower.c_str() + at + 17, nullptr, 10));
}

} // namespace

LoopbackHttpServer::LoopbackHttpServer(std::vector<std::string> replies) : m_replies(std::move(replies))
{
    m_listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (m_listener < 0 || bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(m_listener, 4) != 0 ||
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return;
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { Serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_listener >= 0)
        close(m_listener);
}

std::vector<std::string> LoopbackHttpServer::Requests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

std::vector<std::string> LoopbackHttpServer::Bodies() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bodies;
}

std::string LoopbackHttpServer::Ok(const std::string& body)
{
    return "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

void LoopbackHttpServer::Serve()
{
    // A connection that closes without a request (a reachability probe) uses
    // up no reply.
    for (size_t next = 0; next < m_replies.size();) {
        const std::string& reply = m_replies[next];
        int idle = 0;
        pollfd listening{m_listener, POLLIN, 0};
        while (!m_stop && poll(&listening, 1, kPollMs) == 0)
            if (++idle > kMaxIdlePolls)
                return;
        if (m_stop)
            return;
        const int client = accept(m_listener, nullptr, nullptr);
        if (client < 0)
            return;
        std::string head;
        char buffer[1024];
        idle = 0;
        while (head.find("\r\n\r\n") == std::string::npos && idle < kMaxIdlePolls && !m_stop) {
            pollfd in{client, POLLIN, 0};
            if (poll(&in, 1, kPollMs) == 0) {
                ++idle;
                continue;
            }
            const ssize_t n = recv(client, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            head.append(buffer, static_cast<size_t>(n));
        }
        // The body follows the head, as long as its Content-Length says.
        std::string body;
        const size_t end = head.find("\r\n\r\n");
        if (end != std::string::npos) {
            body = head.substr(end + 4);
            head.resize(end + 4);
            const size_t length = ContentLength(head);
            idle = 0;
            while (body.size() < length && idle < kMaxIdlePolls && !m_stop) {
                pollfd in{client, POLLIN, 0};
                if (poll(&in, 1, kPollMs) == 0) {
                    ++idle;
                    continue;
                }
                const ssize_t n = recv(client, buffer, sizeof buffer, 0);
                if (n <= 0)
                    break;
                body.append(buffer, static_cast<size_t>(n));
            }
        }
        if (head.empty()) {
            close(client);
            continue;
        }
        ++next;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_requests.push_back(head);
            m_bodies.push_back(body);
        }
        for (int waited = 0; waited < m_delayMs && !m_stop; waited += 10)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        size_t sent = 0;
        while (sent < reply.size() && !m_stop) {
            const int interval = m_byteIntervalMs;
            const size_t piece = interval > 0 ? 1 : reply.size() - sent;
            const ssize_t n = send(client, reply.data() + sent, piece, MSG_NOSIGNAL);
            if (n <= 0)
                break;
            sent += static_cast<size_t>(n);
            for (int waited = 0; interval > 0 && waited < interval && !m_stop; waited += 10)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        shutdown(client, SHUT_WR);
        close(client);
    }
}

unsigned short LoopbackHttpServer::UnusedPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}
