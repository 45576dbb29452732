// A world-time server for tests, on 127.0.0.1 only, at a port the system picks. It answers
// every request with the bytes the test chose, after a chosen delay, and counts the requests.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>

// Answers HTTP requests on the loopback address from one background thread, which serves clients
// one at a time. For each it reads the request, records it, waits out the delay, sends the chosen
// bytes as they are and closes the connection. The test's thread can change the answer and read
// the last request meanwhile: mutex_ guards those, while the counter and the stop flag are atomic.
class LoopbackServer {
public:
    // A whole HTTP answer with this status and body.
    static std::string Answer(const std::string& body, int status = 200) {
        // Content-Length is the body's size in bytes, and "Connection: close" matches Serve, which
        // closes the socket after one answer.
        return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Type: text/plain\r\n" +
               "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" +
               body;
    }
    // The world-time service's plain-text answer around one datetime value.
    static std::string TimeAnswer(const std::string& datetime) {
        return Answer("abbreviation: EEST\nclient_ip: 127.0.0.1\ndatetime: " + datetime +
                      "\nday_of_week: 5\ntimezone: Europe/Bucharest\n");
    }

    explicit LoopbackServer(std::string raw = Answer("")) : raw_(std::move(raw)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        const int yes = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 8);
        // Port 0 made the system choose at bind, so the real number is read back for url() and
        // port().
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // Started last, since Serve uses the listening socket at once.
        thread_ = std::thread([this] { Serve(); });
    }
    ~LoopbackServer() {
        // The flag must be set before the join, or Serve would never return. The socket is closed
        // only after the thread has stopped polling it.
        stop_ = true;
        thread_.join();
        ::close(listener_);
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // A request already waiting out its delay keeps the old answer; the new one serves requests
    // recorded afterwards.
    void SetAnswer(std::string raw, double delaySeconds = 0) {
        const std::lock_guard<std::mutex> lock(mutex_);
        raw_ = std::move(raw);
        delay_ = delaySeconds;
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int port() const { return port_; }
    int requests() const { return requests_; }
    std::string lastRequest() const {
        const std::lock_guard<std::mutex> lock(mutex_);
        return lastRequest_;
    }

private:
    void Serve() {
        while (!stop_) {
            pollfd waiting{listener_, POLLIN, 0};
            // The 20 ms limit brings the loop back to stop_ when no client comes; a bare accept
            // would block the destructor's join.
            if (::poll(&waiting, 1, 20) <= 0) continue;
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            std::string request = ReadRequest(client);
            std::string raw;
            double delay = 0;
            {
                // The answer is copied out so that the lock is not held through the delay and the
                // send.
                const std::lock_guard<std::mutex> lock(mutex_);
                lastRequest_ = request;
                raw = raw_;
                delay = delay_;
            }
            // Counted before the delay, so a client that gives up waiting still counts.
            ++requests_;
            const auto until = std::chrono::steady_clock::now() +
                               std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                   std::chrono::duration<double>(delay));
            // Sleeps in 5 ms slices, so a long delay does not hold up the destructor.
            while (!stop_ && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            for (std::size_t sent = 0; sent < raw.size() && !stop_;) {
                // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a
                // client that has hung up into an error return instead of a SIGPIPE that could end
                // the test program.
                const ssize_t n =
                    ::send(client, raw.data() + sent, raw.size() - sent, MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<std::size_t>(n);
            }
            ::close(client);
        }
    }

    std::string ReadRequest(int client) const {
        std::string request;
        char buffer[1024];
        // Stops at the blank line that ends the headers and does not wait for a body. The size is
        // checked before each read, so the text can pass 65536 by less than one buffer.
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
            pollfd readable{client, POLLIN, 0};
            // A second of silence ends the reading; Serve still records and answers whatever
            // arrived, even nothing.
            if (::poll(&readable, 1, 1000) <= 0) break;
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            request.append(buffer, static_cast<std::size_t>(n));
        }
        return request;
    }

    int listener_ = -1;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::string raw_;
    double delay_ = 0;
    std::string lastRequest_;
    std::atomic<int> requests_{0};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};
