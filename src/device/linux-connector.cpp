/*
 * Finds the detector by following each symbolic link in the search folder and opening the port it
 * points to. It probes each port with GET_STATE, and the first port that answers STATE stays open
 * as the link. In test mode every exchange goes to the in-process simulator instead. Its messages
 * reach the link's listeners through testListener.
 */
#include "linux-connector.h"

#include "get-state-msg.h"

#include <QDebug>

#include <filesystem>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

void logFilesystemError(const std::string& text) { qDebug("%s\n", text.c_str()); }

} // namespace

// The base transport starts with an empty port name. tryPort sets the real one before each open.
LinuxConnector::LinuxConnector(std::string dir) : UsbTty(std::string()), searchDir(std::move(dir))
{
    // This is held as one shared object so that stopTesting removes exactly the listener that
    // startTesting added, since the simulator removes listeners by pointer equality.
    testListener = std::make_shared<std::function<void(std::shared_ptr<Msg>)>>(
        [this](std::shared_ptr<Msg> msg) { fireMsg(std::move(msg)); });
}

LinuxConnector::~LinuxConnector() { disconnect(); }

bool LinuxConnector::connectInterface()
{
    std::error_code ec;
    // The error_code overloads keep a missing or unreadable folder from throwing; both return
    // false. A folder that simply does not exist is not logged.
    if (!fs::exists(searchDir, ec)) {
        if (ec)
            logFilesystemError(fs::filesystem_error("cannot look for the port folder", searchDir, ec).what());
        return false;
    }
    fs::directory_iterator it(searchDir, ec), end;
    if (ec) {
        logFilesystemError(fs::filesystem_error("cannot read the port folder", searchDir, ec).what());
        return false;
    }
    for (; it != end; it.increment(ec)) {
        if (ec)
            break;
        // A link that is dangling or vanishes meanwhile is logged and
        // skipped; the search goes on with the next one.
        try {
            if (!it->is_symlink())
                continue;
            // Link targets are relative to the folder, so each is joined with the folder and
            // resolved to the real device path before the port is opened.
            const fs::path port = fs::canonical(fs::path(searchDir) / fs::read_symlink(it->path()));
            if (tryPort(port.string()))
                return true;
        } catch (const fs::filesystem_error& e) {
            logFilesystemError(e.what());
        }
    }
    if (ec) {
        logFilesystemError(fs::filesystem_error("cannot read the port folder", searchDir, ec).what());
        return false;
    }
    return false;
}

bool LinuxConnector::tryPort(const std::string& path)
{
    setPortName(path);
    if (!openPort())
        return false;
    // A detector left scanning by an earlier program sends scan results on
    // its own; only a STATE tells that the port is a detector.
    auto answer = busyTransaction(std::make_shared<GetStateMsg>(), 100ms, {MsgTypeEnum::STATE});
    // An empty answer means either that no STATE came within 100 ms or that the busy wait gave up.
    // In both cases the port is closed, so the next candidate starts from a closed port.
    if (answer && answer->getType() == MsgTypeEnum::STATE)
        return true;
    serialClose();
    return false;
}

void LinuxConnector::disconnect()
{
    if (test)
        stopTesting();
    else if (!isClosed())
        serialClose();
}

void LinuxConnector::startTesting()
{
    test = true;
    testService.addListener(testListener);
}

void LinuxConnector::stopTesting()
{
    testService.removeListener(testListener);
    test = false;
}

bool LinuxConnector::isTesting() { return test; }

void LinuxConnector::addListener(MsgListener listener) { SerialInterfaceAdapter::addListener(std::move(listener)); }

void LinuxConnector::removeListener(MsgListener listener)
{
    SerialInterfaceAdapter::removeListener(std::move(listener));
}

void LinuxConnector::addOnErrorListener(std::shared_ptr<OnErrorListener> listener)
{
    SerialInterfaceAdapter::addOnErrorListener(std::move(listener));
}

void LinuxConnector::removeOnErrorListener(std::shared_ptr<OnErrorListener> listener)
{
    SerialInterfaceAdapter::removeOnErrorListener(std::move(listener));
}

// In test mode the link is never reported lost, because the simulator serves every exchange.
bool LinuxConnector::isLinkLost() { return !test && !isClosed() && isLost(); }

std::shared_ptr<Msg> LinuxConnector::simpleTransaction(std::shared_ptr<Msg> msg, std::chrono::milliseconds timeout,
                                                      std::vector<MsgTypeEnum> types)
{
    if (test)
        return testService.acceptMsg(std::move(msg));
    return transaction(std::move(msg), timeout, std::move(types));
}
