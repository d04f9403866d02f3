#pragma once

#include "char-buffer.h"
#include "json-brace-counter.h"
#include "serial-interface.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

// The transport-independent half of a device link: writes messages as JSON
// text, runs request/answer transactions, keeps the message and error
// listeners, and turns the received byte stream into messages for them.
//
// A transport derives from it, supplies getName(), serialClose(), isClosed()
// and sendBytes(), and feeds every received chunk to processNewData() from
// its one reader thread. It must stop that thread in its own destructor.
class SerialInterfaceAdapter : public virtual SerialInterface {
public:
    // Time-out of send() without one.
    static constexpr std::chrono::milliseconds SEND_TIMEOUT{2000};
    // Age after which a receive buffer that completes nothing is resynchronised.
    static constexpr std::chrono::milliseconds LAST_PARSED_TIMEOUT{5000};

    SerialInterfaceAdapter();
    ~SerialInterfaceAdapter() override;

    // Caller's thread. Registers a listener, sends msg, waits up to timeout
    // for a delivered message whose type is in types and removes the
    // listener again. The latest such message, or an empty pointer.
    std::shared_ptr<Msg> transaction(std::shared_ptr<Msg> msg, std::chrono::milliseconds timeout,
                                     std::vector<MsgTypeEnum> types) override;
    // Caller's thread. Writes the message's text as it stands; exceptions of
    // sendBytes() pass to the caller.
    void send(std::shared_ptr<Msg> msg, std::chrono::milliseconds timeout) override;
    void send(std::shared_ptr<Msg> msg) override;
    // Reader thread only: the text received and not consumed yet.
    buffer_t getRecvBuffer() override;
    // Any thread.
    void setIoLogger(IoLogger logger) override;
    IoLogger getIoLogger();

    // Any thread. Listeners are called in registration order. Once
    // removeListener() has returned, the removed listener is not called
    // again and no call of it is running on another thread; a listener may
    // remove itself or another listener while it runs (but not one whose
    // call on another thread is at that moment waiting for it).
    void addListener(MsgListener listener) override;
    void removeListener(MsgListener listener) override;
    void addOnErrorListener(std::shared_ptr<OnErrorListener> listener) override;
    void removeOnErrorListener(std::shared_ptr<OnErrorListener> listener) override;

protected:
    // Caller's thread: writes the bytes to the device within the time-out;
    // may throw an exception derived from std::exception.
    virtual void sendBytes(buffer_t bytes, std::chrono::milliseconds timeout) = 0;

    // Reader thread (or a thread standing in for the device): hands m to
    // every message listener. A throwing listener is logged and the next one
    // is called.
    void fireMsg(std::shared_ptr<Msg> m);
    // Reader thread: tells the error listeners, empties the receive buffer
    // and logs the error to the I/O logger.
    void fireError(const std::exception* e);
    // Reader thread: frames, parses and delivers a received chunk.
    void processNewData(buffer_t data);
    // Empties the receive buffer and the brace counter. A transport calls it
    // on every successful open, before its reader thread starts, so that
    // bytes left from an earlier port do not disturb the framing.
    void resetRecvBuffer();
    // Reader thread: milliseconds on a monotonic clock; tests override it.
    virtual long long nowMs();

private:
    // One running call of a listener, so that removal can wait for it.
    struct ActiveCall {
        std::thread::id thread;
        const void* listener;
    };

    // Delivering thread: calls `call` with each entry of `list` as it stands
    // at the start, skipping entries removed meanwhile, without holding
    // listenersMutex during the call; logs what a listener throws.
    template <class L, class Call>
    void deliverTo(const std::vector<L>& list, Call&& call);
    // Removing thread: waits, under lock on listenersMutex, until no other
    // thread is running a call of this listener. A call on the removing
    // thread itself (a listener removing itself) is not waited for.
    void waitForCalls(std::unique_lock<std::mutex>& lock, const void* listener);
    // Reader thread: the pieces of processNewData().
    void deliverObjects(const std::vector<std::pair<int, int>>& objects);
    void resynchronise();
    // Position of the last "{" that follows a "}" with only blanks, tabs and
    // line ends between them, at least one line end among them; or npos.
    static std::size_t lastObjectBoundary(std::string_view text);
    void logLines(const std::string& text);
    // Reader thread: calls the I/O logger with a received chunk.
    void logChunk(std::string text);
    // Any thread: calls the I/O logger.
    void callIoLogger(std::string text);

    // Sleeps in steps of 10 ms while the receive buffer holds bytes; reader
    // thread's state, so it has no use elsewhere and no caller.
    void waitEmptyBuffer();
    // Milliseconds on the monotonic clock.
    static long long getCurrentTimeMs();
    // The pieces of text between occurrences of delimiter; the rest after
    // the last one when not empty; the whole text when it has none.
    static std::vector<std::string> split(std::string text, std::string delimiter);

    const std::string TAG = "DVX31";
    std::function<void(std::string)> logClbck = [](std::string) {};
    IoLogger ioLogger; // guarded by ioLoggerMutex
    std::vector<MsgListener> msgListeners;                           // guarded by listenersMutex
    std::vector<std::shared_ptr<OnErrorListener>> onErrorListeners;  // guarded by listenersMutex
    std::atomic_int trIdHolder{0}; // numbers the transactions for the log
    // Reader thread only. The received text from the start of the last
    // delivered object on (or from the last reset); the counter is fed the
    // same bytes, so its positions index into it.
    CharBuffer buffer;
    JsonBraceCounter jbc;
    long long lastParsed; // reader thread only: nowMs() when an object last completed or a buffer started

    // Guards ioLogger.
    std::mutex ioLoggerMutex;
    // Raised under ioLoggerMutex whenever ioLogger is replaced, so that the
    // reader thread copies the logger only when it changed, not per chunk.
    std::atomic<unsigned> ioLoggerVersion{0};
    IoLogger readerIoLogger;              // reader thread only: its copy of ioLogger
    unsigned readerIoLoggerVersion = ~0u; // reader thread only: version of that copy
    // The logger set at construction, which does nothing: not worth a call
    // per chunk.
    const std::function<void(std::string)>* const noopIoLogger;
    // Guards msgListeners, onErrorListeners and activeCalls.
    std::mutex listenersMutex;
    std::vector<ActiveCall> activeCalls; // guarded by listenersMutex
    // Notified whenever a listener call ends; removal waits on it under listenersMutex.
    std::condition_variable callEnded;
};
