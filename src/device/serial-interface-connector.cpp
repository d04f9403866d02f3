/*
 * Runs exchanges one at a time. Each busyTransaction waits for the busy flag to clear, sets it and
 * runs simpleTransaction with busyMutex held. On the way out it clears the flag and notifies one
 * waiter.
 */
#include "serial-interface-connector.h"

std::shared_ptr<Msg> SerialInterfaceConnector::busyTransaction(std::shared_ptr<Msg> msg,
                                                               std::chrono::milliseconds timeout)
{
    // Passes every registered message type, so a message of any type ends the wait.
    return busyTransaction(std::move(msg), timeout, MsgType::values());
}

std::shared_ptr<Msg> SerialInterfaceConnector::busyTransaction(std::shared_ptr<Msg> msg,
                                                               std::chrono::milliseconds timeout,
                                                               std::vector<MsgTypeEnum> types)
{
    std::shared_ptr<Msg> result;
    std::unique_lock<std::mutex> lock(busyMutex);
    // Returns an empty pointer when busy stays set for the whole of BUSY_TIMEOUT.
    if (!busyCV.wait_for(lock, BUSY_TIMEOUT, [this] { return !busy; }))
        return result;
    busy = true;
    // Clears the flag however the exchange ends, a thrown exception included.
    struct ClearBusy {
        SerialInterfaceConnector* self;
        ~ClearBusy()
        {
            self->busy = false;
            self->busyCV.notify_one();
        }
    } clear{this};
    result = simpleTransaction(std::move(msg), timeout, std::move(types));
    return result;
}
