#pragma once

// A scriptable detector on the master side of a pseudo-terminal: the program
// under test opens the slave side as its serial port. The fake frames what
// it receives into messages, records them, and writes the answers its
// responder gives; tests may also write unasked messages, and script one to
// go out just before the answer to chosen requests.

#include "json-brace-counter.h"
#include "msg.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class FakeDetector {
public:
    // Gives the texts to write back for one received request.
    using Responder = std::function<std::vector<std::string>(const std::shared_ptr<Msg>& request)>;

    struct Request {
        std::string raw;  // as it arrived, line ends included
        std::string text; // with CR LF turned back into LF
        MsgTypeEnum type;
    };

    explicit FakeDetector(Responder r = {}) : responder(std::move(r))
    {
        // Non-blocking, so that a write to a full terminal can give up.
        master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
            throw std::runtime_error("no pseudo-terminal");
        path = ptsname(master);
        // Held open so the master never reads EIO while the program's side
        // is closed.
        slave = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
        // Until the program opens its side, the terminal neither echoes what
        // the detector sends back to it nor holds it as lines.
        termios t{};
        if (slave < 0 || tcgetattr(slave, &t) != 0)
            throw std::runtime_error("no pseudo-terminal slave");
        t.c_lflag &= ~(ECHO | ICANON);
        tcsetattr(slave, TCSANOW, &t);
        reader = std::thread([this] { run(); });
    }

    ~FakeDetector() { unplug(); }

    // Pulls the detector out: both sides of its terminal close, so every read
    // of the program's side fails at once (EIO), as after a USB unplug.
    void unplug()
    {
        stop = true;
        if (reader.joinable())
            reader.join();
        closeTerminal();
    }

    // Pulls the detector out as soon as it has answered a request of this
    // type: the program is then in the middle of whatever it was doing.
    void unplugAfter(MsgTypeEnum type)
    {
        std::lock_guard<std::mutex> lock(mutex);
        unplugAfterType = type;
    }

    const std::string& slavePath() const { return path; }
    // The slave descriptor the fake itself holds open.
    int heldSlave() const { return slave; }

    void setResponder(Responder r)
    {
        std::lock_guard<std::mutex> lock(mutex);
        responder = std::move(r);
    }

    // Before the answers to a request of one of these types, writes unasked
    // and pauses, as a detector does that is still streaming scan results.
    void setUnaskedBefore(std::vector<MsgTypeEnum> requestTypes, std::string unasked,
                          std::chrono::milliseconds pause)
    {
        std::lock_guard<std::mutex> lock(mutex);
        before = {std::move(requestTypes), std::move(unasked), pause};
    }

    // Writes text to the program (unasked messages). The terminal holds a
    // few kilobytes; when nobody reads them for 2 s the rest is dropped, so
    // a test whose program stopped reading fails instead of hanging.
    void write(const std::string& text)
    {
        std::lock_guard<std::mutex> lock(writeMutex);
        if (master < 0)
            return; // unplugged
        std::size_t done = 0;
        while (done < text.size()) {
            pollfd p{master, POLLOUT, 0};
            if (::poll(&p, 1, 2000) <= 0 || !(p.revents & POLLOUT))
                return;
            ssize_t n = ::write(master, text.data() + done, text.size() - done);
            if (n < 0 && errno == EAGAIN)
                continue;
            if (n <= 0)
                return;
            done += static_cast<std::size_t>(n);
        }
    }

    std::vector<Request> requests()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return received;
    }

    std::vector<MsgTypeEnum> requestTypes()
    {
        std::vector<MsgTypeEnum> types;
        for (const auto& r : requests())
            types.push_back(r.type);
        return types;
    }

    // Waits until at least n requests arrived; false after the time-out.
    bool waitForRequests(std::size_t n, std::chrono::milliseconds timeout = std::chrono::seconds(10))
    {
        std::unique_lock<std::mutex> lock(mutex);
        return arrived.wait_for(lock, timeout, [&] { return received.size() >= n; });
    }

    // The requests once the fake has handled everything that the program
    // wrote before this call: a marker written on the program's side of the
    // terminal arrives after all of it. Use it where the program has sent
    // its last request (or closed its port) and the test reads what came.
    std::vector<Request> settledRequests(std::chrono::milliseconds timeout = std::chrono::seconds(10))
    {
        std::size_t mark;
        {
            std::lock_guard<std::mutex> lock(mutex);
            mark = ++markersSent;
        }
        {
            std::lock_guard<std::mutex> lock(writeMutex);
            if (slave < 0 || ::write(slave, MARKER, sizeof MARKER - 1) != static_cast<ssize_t>(sizeof MARKER - 1))
                throw std::runtime_error("cannot write the marker (unplugged?)");
        }
        std::unique_lock<std::mutex> lock(mutex);
        if (!arrived.wait_for(lock, timeout, [&] { return markersSeen >= mark; }))
            throw std::runtime_error("the marker did not arrive");
        return received;
    }

private:
    void run()
    {
        JsonBraceCounter counter;
        std::string buffer;
        char chunk[512];
        while (!stop) {
            pollfd p{master, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0 || !(p.revents & POLLIN))
                continue;
            ssize_t n = ::read(master, chunk, sizeof chunk);
            if (n <= 0)
                continue;
            std::string data(chunk, static_cast<std::size_t>(n));
            buffer += data;
            for (const auto& [start, end] : counter.write(data))
                handle(buffer.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start + 1)));
        }
    }

    void handle(const std::string& raw)
    {
        std::string text;
        for (std::size_t i = 0; i < raw.size(); ++i)
            if (!(raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n'))
                text += raw[i];
        if (raw == MARKER) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                ++markersSeen;
            }
            arrived.notify_all();
            return;
        }
        auto msg = Msg::parseJson(text);
        Responder r;
        Before b;
        {
            std::lock_guard<std::mutex> lock(mutex);
            received.push_back({raw, text, msg ? msg->getType() : MsgTypeEnum::CONFIG});
            r = responder;
            b = before;
        }
        arrived.notify_all();
        if (!msg)
            return;
        if (std::find(b.types.begin(), b.types.end(), msg->getType()) != b.types.end()) {
            write(b.text);
            std::this_thread::sleep_for(b.pause);
        }
        if (r)
            for (const auto& answer : r(msg))
                write(answer);
        bool pull = false;
        {
            std::lock_guard<std::mutex> lock(mutex);
            pull = unplugAfterType == msg->getType();
        }
        if (pull) {
            // On the reader thread itself, which then ends.
            stop = true;
            closeTerminal();
        }
    }

    void closeTerminal()
    {
        std::lock_guard<std::mutex> lock(writeMutex);
        if (slave >= 0)
            ::close(slave);
        if (master >= 0)
            ::close(master);
        slave = master = -1;
    }

    int master = -1;
    int slave = -1;
    std::string path;
    std::atomic_bool stop{false};
    // What setUnaskedBefore() scripted.
    struct Before {
        std::vector<MsgTypeEnum> types;
        std::string text;
        std::chrono::milliseconds pause{0};
    };

    // Written by settledRequests(); no request of the program looks like it.
    static constexpr char MARKER[] = "{\"fakeDetectorMarker\":true}";

    std::mutex mutex; // guards received, the marker counts, responder, before and the unplug request
    std::condition_variable arrived;
    std::vector<Request> received;
    std::size_t markersSent = 0;
    std::size_t markersSeen = 0;
    Responder responder;
    Before before;
    std::optional<MsgTypeEnum> unplugAfterType;
    std::mutex writeMutex; // one write of a whole text at a time; guards master and slave
    std::thread reader;
};
