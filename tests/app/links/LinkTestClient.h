#pragma once
// A client of the algebra link over TCP for the tests that drive the running
// frame: a free port for the frame to listen on, and one request with its
// whole reply, each wait bounded.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

#include <wx/app.h>
#include <wx/utils.h>

namespace linktest {

// A loopback port nobody listens on now.
inline int FreePort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// One request, the whole reply (until the server closes the connection).
inline std::string Ask(int port, const std::string& request)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    timeval limit{15, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    std::string reply;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
        ::send(fd, request.data(), request.size(), MSG_NOSIGNAL);
        char chunk[4096];
        ssize_t n = 0;
        while ((n = ::recv(fd, chunk, sizeof chunk, 0)) > 0)
            reply.append(chunk, static_cast<size_t>(n));
    }
    ::close(fd);
    return reply;
}

// The request sent from another thread while this one handles the program's
// events (in whatever event loop runs now, a dialog's included), as a client
// reaches a program that a person is working in.
inline std::string AskMeanwhile(int port, const std::string& request)
{
    std::atomic<bool> done{false};
    std::string reply;
    std::thread client([&] {
        reply = Ask(port, request);
        done = true;
    });
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done && std::chrono::steady_clock::now() < limit) {
        wxYield();
        wxMilliSleep(2);
    }
    client.join();
    return reply;
}

} // namespace linktest
