#pragma once

#include "serial-interface-adapter.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

// The device link over a serial terminal (the detector's USB serial port):
// opens a tty by path in raw mode, runs one reader thread that hands every
// received chunk to the link engine, writes message texts and closes.
//
// Open and close come from one thread at a time (the connect thread, or the
// owner); sends may come from any thread at the same time. A device that is
// gone (unplugged) is reported once to the error listeners, from the reader
// thread; the port stays open until its owner closes it.
class UsbTty : public SerialInterfaceAdapter {
public:
    // Size of one read.
    static constexpr int buffer_size = 512;

    // Owner's thread. Closed, no port path, no reader.
    UsbTty();
    explicit UsbTty(std::string comPort);
    // Owner's thread. Closes the port and joins the reader.
    ~UsbTty() override;

    // Opening thread, while closed: the path that the next openPort() opens.
    void setPortName(std::string name);
    // Opening thread. Opens the path, puts the line into raw mode and starts
    // the reader. False (with an error line on standard output for a port
    // that fails) when it cannot. An open port is closed first.
    bool openPort();

    // Opening thread, never the reader thread. Stops the reader (within about
    // one read time-out) and closes the port; harmless when already closed.
    void serialClose() override;
    // Any thread.
    bool isClosed() override;
    // Any thread: the reader found the open port's device gone (unplugged);
    // the port stays open until serialClose(). Cleared by openPort().
    bool isLost();
    // Any thread: "UsbTTY".
    std::string getName() override;

protected:
    // Sending thread. Writes the bytes to the port in one write; drops them
    // while the port is closed. The time-out is not used.
    void sendBytes(buffer_t bytes, std::chrono::milliseconds timeout) override;

private:
    // Opening thread: starts the reader on fd when none is held.
    void startReading(int fd);
    // Reader thread: reads fd until the port is closed, or until it finds the
    // device at path gone.
    void readLoop(int fd, std::string path);
    // Reader thread: tells the error listeners once that the device is gone,
    // then waits for the port to be closed.
    void reportLoss(int error);

    std::string portName; // opening thread only
    int port = -1;        // guarded by portMutex; a descriptor only while closed is false
    // True while no port is open. Written under portMutex by the opening
    // thread, read without it by the reader on every pass of its loop.
    std::atomic_bool closed{true};
    // Set by the reader when the device is gone; cleared by openPort().
    std::atomic_bool lost{false};
    // Notified (with portMutex) when the port is closed.
    std::condition_variable closing;
    // Opening thread only: the reader of the open port, empty while closed.
    std::shared_ptr<std::thread> readingThread;
    // Guards port and the open/closed switch, so that a send never writes
    // to a descriptor that is being closed or has been reused. Not held by
    // the reader: it reads its own copy of the descriptor, which is closed
    // only after the reader has been joined.
    std::mutex portMutex;
};
