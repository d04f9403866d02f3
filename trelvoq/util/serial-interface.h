#pragma once

#include "msg-type.h"

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class Msg;

// A message listener; lists of listeners find an entry by the pointer.
typedef std::shared_ptr<std::function<void(std::shared_ptr<Msg>)>> MsgListener;
// A logger of raw received text and of error lines.
typedef std::shared_ptr<std::function<void(std::string)>> IoLogger;

// Told of errors of a link.
class OnErrorListener {
public:
    virtual ~OnErrorListener() = default;
    virtual void onError(const std::exception* e) = 0;
};

// A link to a detector: sends messages, runs request/answer transactions and
// hands received messages to its listeners. The operations are called on the
// callers' threads (user interface, connect thread); received messages reach
// the listeners on the transport's reader thread.
class SerialInterface {
public:
    typedef std::string buffer_t;

    virtual ~SerialInterface() = 0;

    // A short fixed name of the transport.
    virtual std::string getName() = 0;
    // Sends msg and waits up to timeout for a delivered message whose type is
    // in types; the latest such message delivered before the wait ended (a
    // later one replaces an earlier), or an empty pointer.
    virtual std::shared_ptr<Msg> transaction(std::shared_ptr<Msg> msg, std::chrono::milliseconds timeout,
                                             std::vector<MsgTypeEnum> types) = 0;
    virtual void send(std::shared_ptr<Msg> msg, std::chrono::milliseconds timeout) = 0;
    virtual void send(std::shared_ptr<Msg> msg) = 0;
    virtual void serialClose() = 0;
    virtual bool isClosed() = 0;
    // The received text not consumed yet.
    virtual buffer_t getRecvBuffer() = 0;
    virtual void setIoLogger(IoLogger logger) = 0;
    virtual void addListener(MsgListener listener) = 0;
    // Removes every entry holding this pointer.
    virtual void removeListener(MsgListener listener) = 0;
    virtual void addOnErrorListener(std::shared_ptr<OnErrorListener> listener) = 0;
    virtual void removeOnErrorListener(std::shared_ptr<OnErrorListener> listener) = 0;
};

inline SerialInterface::~SerialInterface() = default;
