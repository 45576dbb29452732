// An https server on 127.0.0.1 with a self-signed certificate made for the test (openssl and
// python3 from the machine; the test is skipped without them). Its answer is a good time
// answer, so only the certificate check can refuse it.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/temp_dir.h"

// Runs a small python https server in a child process for as long as the object lives. The
// constructor makes the certificate, writes script and answer into a scratch folder, starts the
// child and waits for its port to appear in a file. If a step fails the port stays 0, so ask
// running() before using url().
extern char** environ;

class TlsServer {
public:
    explicit TlsServer(const std::string& answer) {
        const std::string cert = (dir_ / "cert.pem").string();
        const std::string key = (dir_ / "key.pem").string();
        const std::string made =
            "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj "
            "/CN=127.0.0.1 -keyout " +
            key + " -out " + cert + " >/dev/null 2>&1";
        if (std::system(made.c_str()) != 0) return;
        std::ofstream(dir_ / "answer.txt", std::ios::binary) << answer;
        // Binding to port 0 lets the system pick a free one. The script writes it out only after
        // listen, so a port read from the file already takes connections.
        std::ofstream(dir_ / "serve.py") << R"(import socket, ssl, sys
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(sys.argv[1], sys.argv[2])
answer = open(sys.argv[3], 'rb').read()
server = socket.socket()
server.bind(('127.0.0.1', 0))
server.listen(8)
open(sys.argv[4], 'w').write(str(server.getsockname()[1]))
while True:
    client, _ = server.accept()
    try:
        tls = context.wrap_socket(client, server_side=True)
        tls.recv(65536)
        tls.sendall(answer)
        tls.close()
    except Exception:
        client.close()
)";
        const std::string portFile = (dir_ / "port").string();
        std::string program = "python3";
        std::string script = (dir_ / "serve.py").string();
        std::string answerFile = (dir_ / "answer.txt").string();
        std::string certArg = cert, keyArg = key, portArg = portFile;
        char* argv[] = {program.data(),    script.data(),  certArg.data(), keyArg.data(),
                        answerFile.data(), portArg.data(), nullptr};
        if (posix_spawnp(&pid_, "python3", nullptr, nullptr, argv, environ) != 0) {
            pid_ = 0;
            return;
        }
        // Up to 500 waits of 10 ms, about five seconds. A missing or empty file leaves port_ at 0,
        // so the loop tries again.
        for (int i = 0; i < 500 && port_ == 0; ++i) {
            ::usleep(10'000);
            std::ifstream in(portFile);
            in >> port_;
        }
    }
    ~TlsServer() {
        // The guard matters: kill with pid 0 would signal the test's own process group. The wait
        // reaps the child, leaving no zombie.
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    TlsServer(const TlsServer&) = delete;
    TlsServer& operator=(const TlsServer&) = delete;

    bool running() const { return port_ != 0; }
    std::string url() const { return "https://127.0.0.1:" + std::to_string(port_); }

private:
    // Must stand before dir_, which is initialised from it.
    TempDir scratch_{"tls"};
    std::filesystem::path dir_ = scratch_.path();
    pid_t pid_ = 0;
    int port_ = 0;
};
