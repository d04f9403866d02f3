#pragma once

#include "serial-interface.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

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
    // Any thread: listeners told once, from the transport's reader thread,
    // that the linked detector is gone (unplugged). A connector without a
    // device has nothing to tell.
    virtual void addOnErrorListener(std::shared_ptr<OnErrorListener>) {}
    virtual void removeOnErrorListener(std::shared_ptr<OnErrorListener>) {}
    // Any thread: the linked detector is gone and its port not closed yet.
    virtual bool isLinkLost() { return false; }
    // One exchange: the latest received message of one of the accepted types
    // when the wait for one ends within the time-out, or an empty pointer.
    virtual std::shared_ptr<Msg> simpleTransaction(std::shared_ptr<Msg> msg, std::chrono::milliseconds timeout,
                                                   std::vector<MsgTypeEnum> types) = 0;

    // Any thread (GUI or connect thread): runs one exchange through
    // simpleTransaction() while no other runs; the answer or an empty pointer.
    // Without types, a message of any type is the answer.
    std::shared_ptr<Msg> busyTransaction(std::shared_ptr<Msg> msg, std::chrono::milliseconds timeout);
    // Only a message of one of the given types is the answer; others that
    // arrive meanwhile (a scan result the detector sends on its own) are not.
    std::shared_ptr<Msg> busyTransaction(std::shared_ptr<Msg> msg, std::chrono::milliseconds timeout,
                                         std::vector<MsgTypeEnum> types);

private:
    bool busy = false;              // an exchange runs; guarded by busyMutex
    std::mutex busyMutex;           // held for the whole of each exchange
    std::condition_variable busyCV; // notified when busy clears
};
