#pragma once

#include "serial-interface.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

class Msg;

// What the device service drives: finding the detector, test mode, message
// listeners, and request/answer exchanges run strictly one at a time.
class SerialInterfaceConnector {
public:
    // Longest wait for a running exchange to clear its busy flag.
    static constexpr std::chrono::seconds BUSY_TIMEOUT{30};

    virtual ~SerialInterfaceConnector() = default;

    // Connect thread: finds the detector; true when the link is open.
    virtual bool connectInterface() = 0;
    virtual void disconnect() = 0;
    virtual void startTesting() = 0;
    virtual void stopTesting() = 0;
    virtual bool isTesting() = 0;
    virtual void addListener(MsgListener listener) = 0;
    virtual void removeListener(MsgListener listener) = 0;
    // One exchange: the answer, or an empty pointer.
    virtual std::shared_ptr<Msg> simpleTransaction(std::shared_ptr<Msg> msg, std::chrono::milliseconds timeout) = 0;

    // Any thread (GUI or connect thread): runs one exchange through
    // simpleTransaction() while no other runs; the answer or an empty pointer.
    std::shared_ptr<Msg> busyTransaction(std::shared_ptr<Msg> msg, std::chrono::milliseconds timeout);

private:
    bool busy = false;              // an exchange runs; guarded by busyMutex
    std::mutex busyMutex;           // held for the whole of each exchange
    std::condition_variable busyCV; // notified when busy clears
};
