#pragma once

#include <arpa/inet.h>
#include <map>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace kvr::test {

/// A passive-mode FTP server on 127.0.0.1 for one session at a time, serving the files given to
/// it by path ("/pub/a.zip"): just the commands a client needs to fetch a file. A missing file
/// gets the reply 550.
class LoopbackFtpServer
{
public:
    // m_port is declared before m_listener, so it already holds its default 0 when Listen writes
    // the chosen port into it; reordering the fields would break this.
    explicit LoopbackFtpServer(std::map<std::string, std::string> files)
        : m_files(std::move(files)), m_listener(Listen(m_port))
    {
        // The thread starts only after the listener and port are set, because Serve reads
        // m_listener straight away.
        m_thread = std::thread([this] { Serve(); });
    }

    // Shutting and closing the listener makes the pending accept in Serve fail, so Serve returns;
    // join still waits for any session in progress to end first.
    ~LoopbackFtpServer()
    {
        ::shutdown(m_listener, SHUT_RDWR);
        ::close(m_listener);
        m_thread.join();
    }

    // Copies are deleted because the running thread holds this object's address.
    LoopbackFtpServer(const LoopbackFtpServer&) = delete;
    LoopbackFtpServer& operator=(const LoopbackFtpServer&) = delete;

    std::string Url(const std::string& path) const
    {
        return "ftp://127.0.0.1:" + std::to_string(m_port) + path;
    }

private:
    // A socket listening on a port of 127.0.0.1 chosen by the system.
    static int Listen(int& port)
    {
        // The address stays zero-initialised apart from family and host, so port 0 asks the system
        // for a free port, which getsockname then reads back; the backlog is 4.
        const int descriptor = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        ::bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::listen(descriptor, 4);
        ::getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        return descriptor;
    }

    // MSG_NOSIGNAL stops a peer that has already gone from raising SIGPIPE; the send result is
    // ignored.
    static void Send(int descriptor, const std::string& text)
    {
        (void)::send(descriptor, text.data(), text.size(), MSG_NOSIGNAL);
    }

    // One command line, without its CR LF; empty when the client has gone.
    static std::string ReadLine(int descriptor)
    {
        // Reads one byte at a time so nothing after the line's end is consumed. CR bytes are
        // dropped, and a blank line comes back empty just as a disconnect does, which ends the
        // session.
        std::string line;
        char c = 0;
        while (::recv(descriptor, &c, 1, 0) == 1) {
            if (c == '\n')
                return line;
            if (c != '\r')
                line += c;
        }
        return {};
    }

    void Serve()
    {
        // Runs sessions one after another; a second client waits in the backlog until the current
        // one ends.
        while (true) {
            const int control = ::accept(m_listener, nullptr, nullptr);
            if (control < 0)
                return;
            Session(control);
            ::close(control);
        }
    }

    void Session(int control)
    {
        // directory always ends in "/": after "CWD pub", "RETR a.zip" looks up "/pub/a.zip".
        std::string directory = "/";
        int dataListener = -1;
        Send(control, "220 ready\r\n");
        for (std::string line = ReadLine(control); !line.empty(); line = ReadLine(control)) {
            // The command is the text before the first space and the argument the rest: "RETR
            // a.zip" gives "RETR" and "a.zip", while "QUIT" gives an empty argument.
            const std::string command = line.substr(0, line.find(' '));
            const std::string argument = line.find(' ') == std::string::npos ? "" : line.substr(line.find(' ') + 1);
            if (command == "USER") {
                Send(control, "331 password please\r\n");
            } else if (command == "PASS") {
                Send(control, "230 logged in\r\n");
            } else if (command == "PWD") {
                // PWD always answers "/", whatever CWD has added.
                Send(control, "257 \"/\"\r\n");
            } else if (command == "CWD") {
                directory += argument + "/";
                Send(control, "250 ok\r\n");
            } else if (command == "EPSV") {
                int port = 0;
                // Each EPSV opens a fresh listener on a new system-chosen port and answers in the
                // extended passive form "(|||port|)".
                dataListener = Listen(port);
                Send(control, "229 passive (|||" + std::to_string(port) + "|)\r\n");
            } else if (command == "TYPE") {
                Send(control, "200 ok\r\n");
            } else if (command == "SIZE" || command == "RETR") {
                const auto file = m_files.find(directory + argument);
                if (file == m_files.end()) {
                    Send(control, "550 no such file\r\n");
                } else if (command == "SIZE") {
                    Send(control, "213 " + std::to_string(file->second.size()) + "\r\n");
                } else {
                    Send(control, "150 sending\r\n");
                    // Blocks until the client connects to the port from the last EPSV, so RETR
                    // needs an EPSV before it; closing the data socket marks the end of the file.
                    const int data = ::accept(dataListener, nullptr, nullptr);
                    Send(data, file->second);
                    ::close(data);
                    Send(control, "226 done\r\n");
                }
            } else if (command == "QUIT") {
                Send(control, "221 bye\r\n");
                break;
            } else {
                Send(control, "502 not here\r\n");
            }
        }
        // Only the last listener opened by EPSV is closed here.
        if (dataListener >= 0)
            ::close(dataListener);
    }

    // Keys are full paths such as "/pub/a.zip"; values are the file contents sent byte for byte.
    std::map<std::string, std::string> m_files;
    int m_port = 0;
    int m_listener;
    std::thread m_thread;
};

} // namespace kvr::test
