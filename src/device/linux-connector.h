#pragma once

#include "serial-interface-connector.h"
#include "test-service.h"
#include "usb-tty.h"

#include <atomic>
#include <string>

// The connector of the desktop: it is itself the serial-port transport,
// finds the detector among the serial ports by its answer to GET_STATE, and
// holds the simulator that stands in for the detector in test mode.
class LinuxConnector : public SerialInterfaceConnector, public UsbTty {
public:
    // The folder whose symbolic links name the candidate ports.
    static constexpr const char* SEARCH_DIR = "/dev/serial/by-id";

    explicit LinuxConnector(std::string searchDir = SEARCH_DIR);
    ~LinuxConnector() override;

    // Connect thread: tries every link of the search folder in directory
    // order; true when a port answered STATE (it stays open as the link).
    bool connectInterface() override;
    // GUI thread (or the owner): leaves test mode, or closes an open port.
    void disconnect() override;
    // GUI thread, while no exchange runs.
    void startTesting() override;
    void stopTesting() override;
    bool isTesting() override;
    // Any thread: the link's own listener list, which the simulator's
    // messages reach as well.
    void addListener(MsgListener listener) override;
    void removeListener(MsgListener listener) override;
    // Any thread: the link's error listeners, told when the port's device is
    // gone.
    void addOnErrorListener(std::shared_ptr<OnErrorListener> listener) override;
    void removeOnErrorListener(std::shared_ptr<OnErrorListener> listener) override;
    // Any thread: outside test mode, the open port's device is gone.
    bool isLinkLost() override;
    // Caller's thread: in test mode the simulator's direct reply as it
    // stands (types and time-out unused), otherwise the link's transaction:
    // the latest message of one of the accepted types received when its wait
    // ends within the time-out.
    std::shared_ptr<Msg> simpleTransaction(std::shared_ptr<Msg> msg, std::chrono::milliseconds timeout,
                                           std::vector<MsgTypeEnum> types) override;

private:
    // Opens and probes one candidate port; true when it answered STATE
    // within the probe's time-out (other messages do not end the wait).
    bool tryPort(const std::string& path);

    std::string searchDir;
    std::atomic_bool test{false}; // set by the GUI thread, read by any exchange
    TestService testService;
    MsgListener testListener; // forwards the simulator's messages to the link's listeners
};
