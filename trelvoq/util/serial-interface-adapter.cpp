#include "serial-interface-adapter.h"

#include "log.h"
#include "msg-to-json-parser.h"
#include "msg.h"

#include <algorithm>
#include <ctime>

namespace {

// Ends the bookkeeping of one listener call however the call ends.
template <class End>
struct CallEnd {
    End end;
    ~CallEnd() { end(); }
};
template <class End>
CallEnd(End) -> CallEnd<End>;

} // namespace

constexpr std::chrono::milliseconds SerialInterfaceAdapter::SEND_TIMEOUT;
constexpr std::chrono::milliseconds SerialInterfaceAdapter::LAST_PARSED_TIMEOUT;

SerialInterfaceAdapter::SerialInterfaceAdapter()
    : ioLogger(std::make_shared<std::function<void(std::string)>>(logClbck)),
      lastParsed(getCurrentTimeMs()),
      noopIoLogger(ioLogger.get())
{
}

SerialInterfaceAdapter::~SerialInterfaceAdapter() = default;

// ---- Sending and transactions (callers' threads) ----

void SerialInterfaceAdapter::send(std::shared_ptr<Msg> msg, std::chrono::milliseconds timeout)
{
    sendBytes(MsgToJsonParser::toJson(std::move(msg)), timeout);
}

void SerialInterfaceAdapter::send(std::shared_ptr<Msg> msg) { send(std::move(msg), SEND_TIMEOUT); }

std::shared_ptr<Msg> SerialInterfaceAdapter::transaction(std::shared_ptr<Msg> msg, std::chrono::milliseconds timeout,
                                                         std::vector<MsgTypeEnum> types)
{
    const int n = ++trIdHolder;

    // Shared with the listener: a delivery's copy of the listener list may
    // hold the listener (without calling it) after this call has returned.
    struct Slot {
        std::mutex mutex;              // guards result
        std::condition_variable answered;
        std::shared_ptr<Msg> result;   // the latest accepted message
    };
    auto slot = std::make_shared<Slot>();
    auto listener = std::make_shared<std::function<void(std::shared_ptr<Msg>)>>(
        [slot, types = std::move(types)](std::shared_ptr<Msg> m) {
            if (!m || std::find(types.begin(), types.end(), m->getType()) == types.end())
                return;
            std::lock_guard<std::mutex> lock(slot->mutex);
            slot->result = std::move(m);
            slot->answered.notify_all();
        });

    {
        // Registered before sending, so that an immediate answer is not
        // missed; removed when this block ends, however it ends.
        addListener(listener);
        CallEnd unregister{[&] { removeListener(listener); }};

        try {
            send(std::move(msg), timeout);
        } catch (const std::exception& e) {
            Log::error(TAG, "transaction " + std::to_string(n) + " send ERROR: " + e.what());
        }

        // The slot's mutex is released before removeListener(), which waits
        // for a running call of the listener, and that call needs the mutex.
        try {
            std::unique_lock<std::mutex> lock(slot->mutex);
            slot->answered.wait_for(lock, timeout, [&] { return slot->result != nullptr; });
        } catch (const std::exception& e) {
            Log::error(TAG, "transaction " + std::to_string(n) + " msg.wait ERROR: " + e.what());
        }
    }

    std::lock_guard<std::mutex> lock(slot->mutex);
    return slot->result;
}

// ---- Listeners (any thread) ----

void SerialInterfaceAdapter::setIoLogger(IoLogger logger)
{
    std::lock_guard<std::mutex> lock(ioLoggerMutex);
    ioLogger = std::move(logger);
    ++ioLoggerVersion;
}

IoLogger SerialInterfaceAdapter::getIoLogger()
{
    std::lock_guard<std::mutex> lock(ioLoggerMutex);
    return ioLogger;
}

void SerialInterfaceAdapter::addListener(MsgListener listener)
{
    std::lock_guard<std::mutex> lock(listenersMutex);
    msgListeners.push_back(std::move(listener));
}

void SerialInterfaceAdapter::removeListener(MsgListener listener)
{
    std::unique_lock<std::mutex> lock(listenersMutex);
    msgListeners.erase(std::remove(msgListeners.begin(), msgListeners.end(), listener), msgListeners.end());
    waitForCalls(lock, listener.get());
}

void SerialInterfaceAdapter::addOnErrorListener(std::shared_ptr<OnErrorListener> listener)
{
    std::lock_guard<std::mutex> lock(listenersMutex);
    onErrorListeners.push_back(std::move(listener));
}

void SerialInterfaceAdapter::removeOnErrorListener(std::shared_ptr<OnErrorListener> listener)
{
    std::unique_lock<std::mutex> lock(listenersMutex);
    onErrorListeners.erase(std::remove(onErrorListeners.begin(), onErrorListeners.end(), listener),
                           onErrorListeners.end());
    waitForCalls(lock, listener.get());
}

void SerialInterfaceAdapter::waitForCalls(std::unique_lock<std::mutex>& lock, const void* listener)
{
    // A call on this very thread is the caller's own listener (or one it is
    // nested in): waiting for it would never end.
    const auto self = std::this_thread::get_id();
    callEnded.wait(lock, [&] {
        return std::none_of(activeCalls.begin(), activeCalls.end(), [&](const ActiveCall& c) {
            return c.listener == listener && c.thread != self;
        });
    });
}

template <class L, class Call>
void SerialInterfaceAdapter::deliverTo(const std::vector<L>& list, Call&& call)
{
    std::vector<L> snapshot;
    {
        std::lock_guard<std::mutex> lock(listenersMutex);
        snapshot = list;
    }
    // Listeners run without the lock, so they may register, remove and run
    // transactions themselves.
    const auto self = std::this_thread::get_id();
    for (const L& listener : snapshot) {
        if (!listener)
            continue;
        {
            std::lock_guard<std::mutex> lock(listenersMutex);
            if (std::find(list.begin(), list.end(), listener) == list.end())
                continue; // removed since the snapshot was taken
            activeCalls.push_back({self, listener.get()});
        }
        CallEnd done{[&] {
            {
                std::lock_guard<std::mutex> lock(listenersMutex);
                auto it = std::find_if(activeCalls.rbegin(), activeCalls.rend(), [&](const ActiveCall& c) {
                    return c.thread == self && c.listener == listener.get();
                });
                activeCalls.erase(std::next(it).base());
            }
            callEnded.notify_all();
        }};
        try {
            call(*listener);
        } catch (const std::exception& e) {
            Log::error(TAG, std::string("listener error: ") + e.what());
        } catch (...) {
            Log::error(TAG, "listener error: unknown exception");
        }
    }
}

void SerialInterfaceAdapter::fireMsg(std::shared_ptr<Msg> m)
{
    deliverTo(msgListeners, [&](const std::function<void(std::shared_ptr<Msg>)>& f) { f(m); });
}

void SerialInterfaceAdapter::fireError(const std::exception* e)
{
    deliverTo(onErrorListeners, [&](OnErrorListener& l) { l.onError(e); });
    resetRecvBuffer();
    callIoLogger(std::string("<<<error: ") + (e ? e->what() : "") + ">>>\n");
}

// ---- Receive path (reader thread) ----

SerialInterface::buffer_t SerialInterfaceAdapter::getRecvBuffer() { return buffer.toString(); }

void SerialInterfaceAdapter::resetRecvBuffer()
{
    buffer.reset();
    jbc.reset();
}

void SerialInterfaceAdapter::callIoLogger(std::string text)
{
    IoLogger logger = getIoLogger();
    if (logger && *logger)
        (*logger)(std::move(text));
}

void SerialInterfaceAdapter::logChunk(std::string text)
{
    const unsigned version = ioLoggerVersion.load(std::memory_order_acquire);
    if (version != readerIoLoggerVersion) {
        std::lock_guard<std::mutex> lock(ioLoggerMutex);
        readerIoLogger = ioLogger;
        readerIoLoggerVersion = ioLoggerVersion.load(std::memory_order_relaxed);
    }
    if (readerIoLogger && readerIoLogger.get() != noopIoLogger && *readerIoLogger)
        (*readerIoLogger)(std::move(text));
}

void SerialInterfaceAdapter::processNewData(buffer_t data)
{
    const int waiting = buffer.size();
    const long long now = nowMs();
    if (waiting == 0)
        lastParsed = now; // a new accumulation starts

    buffer.write(data.data(), data.size());
    const auto objects = jbc.write(data.data(), data.size());
    logChunk(std::move(data));

    if (!objects.empty()) {
        lastParsed = now;
        deliverObjects(objects);
    } else if (waiting > 0 && now - lastParsed > LAST_PARSED_TIMEOUT.count()) {
        resynchronise();
        lastParsed = now;
    }
    // With nothing pending the buffer holds only noise or delivered text
    // (a line feed read after its object, say). It is emptied so that it
    // does not age: otherwise the first chunk of the next object, arriving
    // after a quiet spell, would be taken for a stale buffer and dropped.
    if (buffer.size() > 0 && jbc.betweenObjects())
        resetRecvBuffer();
}

void SerialInterfaceAdapter::deliverObjects(const std::vector<std::pair<int, int>>& objects)
{
    // The texts are taken and the buffer brought up to date before any
    // listener runs.
    const std::string_view text = buffer.view();
    std::vector<std::string> texts;
    texts.reserve(objects.size());
    for (const auto& [start, end] : objects)
        texts.emplace_back(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start + 1)));

    const auto [lastStart, lastEnd] = objects.back();
    if (text.find('{', static_cast<std::size_t>(lastEnd) + 1) != std::string_view::npos) {
        // An object is pending. What lies before the last delivered object
        // is dropped, so the buffer stays as small as the objects; the last
        // one is kept so that a resynchronisation still finds the boundary
        // between it and the pending object.
        buffer.removeStartBytes(lastStart);
        jbc.removeStartBytes(lastStart);
    } else {
        resetRecvBuffer();
    }

    for (auto& objectText : texts) {
        if (auto msg = Msg::parseJson(objectText))
            fireMsg(std::move(msg));
        else
            Log::write(TAG, "received unknown msg: " + objectText);
    }
}

void SerialInterfaceAdapter::resynchronise()
{
    const std::string text = buffer.toString();
    Log::write(TAG, "recvBuffer: ");
    logLines(text);
    Log::write(TAG, "reset recv buffer by LAST_PARSED_TIMEOUT");

    const auto boundary = lastObjectBoundary(text);
    resetRecvBuffer();
    if (boundary == std::string::npos) {
        Log::write(TAG, "reset all recv buffer");
        return;
    }
    // Framing starts again at the last object that followed a complete one;
    // objects that this completes again are not delivered.
    const std::string rest = text.substr(boundary);
    buffer.write(rest.data(), rest.size());
    jbc.write(rest.data(), rest.size());
    Log::write(TAG, "afterRecvBuffer: ");
    logLines(rest);
}

std::size_t SerialInterfaceAdapter::lastObjectBoundary(std::string_view text)
{
    // The last "{" whose nearest byte before it, past blanks, tabs and line
    // ends, is a "}", with at least one line end (LF, or CR of a CR LF) in
    // between. A raw line end cannot stand inside a JSON string, so a text
    // such as "a} {b" never becomes a restart point.
    for (auto open = text.rfind('{'); open != std::string_view::npos && open > 0;
         open = text.rfind('{', open - 1)) {
        const auto before = text.find_last_not_of(" \t\r\n", open - 1);
        if (before != std::string_view::npos && text[before] == '}' &&
            text.substr(before + 1, open - before - 1).find_first_of("\r\n") != std::string_view::npos)
            return open;
    }
    return std::string_view::npos;
}

void SerialInterfaceAdapter::logLines(const std::string& text)
{
    for (const auto& line : split(text, "\n"))
        Log::debug(TAG, "|" + line);
}

long long SerialInterfaceAdapter::nowMs() { return getCurrentTimeMs(); }

void SerialInterfaceAdapter::waitEmptyBuffer()
{
    while (buffer.size() > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

long long SerialInterfaceAdapter::getCurrentTimeMs()
{
    // The coarse monotonic clock: read once per received chunk, where
    // millisecond resolution is plenty for a 5 s rule and the precise clock
    // would cost more than framing a small chunk.
    timespec ts{};
    if (clock_gettime(CLOCK_MONOTONIC_COARSE, &ts) != 0)
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

std::vector<std::string> SerialInterfaceAdapter::split(std::string text, std::string delimiter)
{
    std::vector<std::string> pieces;
    if (delimiter.empty())
        return {text};
    std::size_t from = 0;
    for (auto at = text.find(delimiter); at != std::string::npos; at = text.find(delimiter, from)) {
        pieces.push_back(text.substr(from, at - from));
        from = at + delimiter.size();
    }
    if (from == 0)
        pieces.push_back(text);
    else if (from < text.size())
        pieces.push_back(text.substr(from));
    return pieces;
}
