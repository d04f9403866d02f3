#include "usb-service.h"

#include "ai-prior-msg.h"
#include "config-msg.h"
#include "config-q5-msg.h"
#include "defaults.h"
#include "fail-msg.h"
#include "get-ai-prior-msg.h"
#include "get-config-msg.h"
#include "get-config-q5-msg.h"
#include "get-state-msg.h"
#include "linux-connector.h"
#include "mask-result-msg.h"
#include "scan-msg.h"
#include "scan-result-msg.h"
#include "set-mask-msg.h"
#include "state-msg.h"

#include <algorithm>

using namespace std::chrono_literals;

UsbService::UsbService(QObject* parent) : UsbService(std::make_unique<LinuxConnector>(), parent) {}

UsbService::UsbService(std::unique_ptr<SerialInterfaceConnector> c, QObject* parent)
    : QObject(parent), connector(std::move(c))
{
    qRegisterMetaType<MsgHolder>("MsgHolder");
    msgListener = std::make_shared<std::function<void(std::shared_ptr<Msg>)>>(
        [this](std::shared_ptr<Msg> msg) { acceptMsg(std::move(msg)); });
    lossListener = std::make_shared<LossListener>(this);
    connector->addOnErrorListener(lossListener);
}

void UsbService::LossListener::onError(const std::exception*)
{
    // Reader thread: the GUI thread ends the connection.
    QMetaObject::invokeMethod(service, &UsbService::onLinkLost, Qt::QueuedConnection);
}

UsbService::~UsbService()
{
    // No loss report is queued for this object once it is going.
    connector->removeOnErrorListener(lossListener);
    // A search still running is waited for; a link it opened is closed and
    // the listener removed before anything the listener uses goes away.
    joinConnectThread();
    if (usbActive) {
        stopScan();
        connector->disconnect();
        usbActive = false;
    }
    {
        std::lock_guard<std::mutex> lock(listenerMutex);
        if (listening)
            connector->removeListener(msgListener);
        listening = false;
    }
    connector.reset();
}

void UsbService::joinConnectThread()
{
    if (connectorThread && connectorThread->joinable())
        connectorThread->join();
}

std::shared_ptr<Msg> UsbService::request(std::shared_ptr<Msg> msg, std::chrono::milliseconds timeout)
{
    return connector->busyTransaction(std::move(msg), timeout);
}

std::shared_ptr<Msg> UsbService::request(std::shared_ptr<Msg> msg, std::chrono::milliseconds timeout,
                                         std::vector<MsgTypeEnum> types)
{
    return connector->busyTransaction(std::move(msg), timeout, std::move(types));
}

void UsbService::startUsb()
{
    joinConnectThread();
    // An active link, a detector's or the simulator's, ends before a new
    // search starts.
    if (usbActive)
        disconnect();
    connectorThread = std::make_shared<std::thread>([this] { initUsb(connector->connectInterface()); });
}

void UsbService::startTesting()
{
    // A search still running ends first; a link it opened is closed, so test
    // mode never runs beside a detector link.
    joinConnectThread();
    if (usbActive)
        disconnect();
    connector->startTesting();
    emit testingChanged();
    initUsb(true);
}

void UsbService::disconnect()
{
    if (usbActive)
        stopScan();
    const bool testing = connector->isTesting();
    connector->disconnect();
    if (testing)
        emit testingChanged();
    initUsb(false);
}

void UsbService::onLinkLost()
{
    // A search or connection sequence still running ends first (its requests
    // time out on a port that is gone). The report may also be of a port
    // that the search tried and closed since: only a lost link counts.
    joinConnectThread();
    if (!usbActive || !connector->isLinkLost())
        return;
    // As the user's disconnect, without the scan-off: nothing can reach the
    // detector any more.
    connector->disconnect();
    initUsb(false);
    emit toast(QStringLiteral("Детектор отключён"));
}

void UsbService::initUsb(bool ok)
{
    if (ok) {
        // Waits for the CONFIG itself: a detector still scanning may send
        // scan results first.
        auto answer = request(std::make_shared<GetConfigMsg>(), 1000ms, {MsgTypeEnum::CONFIG});
        if (answer && answer->getType() == MsgTypeEnum::CONFIG)
            emit gotConfig(MsgHolder(answer));
        {
            std::lock_guard<std::mutex> lock(listenerMutex);
            if (!listening)
                connector->addListener(msgListener);
            listening = true;
        }
        startScan();
        sendGetState();
        sendGetAiPrior();
        sendGetConfigQ5();
    } else {
        std::lock_guard<std::mutex> lock(listenerMutex);
        if (listening)
            connector->removeListener(msgListener);
        listening = false;
    }
    emit busyChanged();
    usbActive = ok;
    emit usbStateChanged();
}

void UsbService::sendGetConfig() { request(std::make_shared<GetConfigMsg>(), 100ms); }

void UsbService::sendGetState() { request(std::make_shared<GetStateMsg>(), 100ms); }

void UsbService::sendGetAiPrior() { request(std::make_shared<GetAiPriorMsg>(), 100ms); }

void UsbService::sendGetConfigQ5() { request(std::make_shared<GetConfigQ5Msg>(), 100ms); }

void UsbService::startScan() { request(std::make_shared<ScanMsg>(ScanMsgBuilder().scan(true).build()), 200ms); }

void UsbService::stopScan() { request(std::make_shared<ScanMsg>(ScanMsgBuilder().scan(false).build()), 200ms); }

void UsbService::sendHeld(const MsgHolder& holder, MsgTypeEnum type, std::chrono::milliseconds timeout)
{
    auto msg = holder.getMsg();
    if (msg && msg->getType() == type)
        request(msg, timeout);
}

void UsbService::sendConfig(MsgHolder holder) { sendHeld(holder, MsgTypeEnum::CONFIG, 100ms); }

void UsbService::sendAiPrior(MsgHolder holder) { sendHeld(holder, MsgTypeEnum::AI_PRIOR, 30ms); }

void UsbService::sendConfigQ5(MsgHolder holder) { sendHeld(holder, MsgTypeEnum::CONFIG_Q5, 30ms); }

bool UsbService::setMask()
{
    auto answer = request(std::make_shared<SetMaskMsg>(), TIMEOUT);
    if (!answer)
        return false;
    switch (answer->getType()) {
    case MsgTypeEnum::FAIL:
        emitFail(answer, QStringLiteral("Не удалось установить маску: "));
        return false;
    case MsgTypeEnum::MASK_RESULT:
        return std::static_pointer_cast<MaskResultMsg>(answer)->getMask();
    default:
        return false;
    }
}

void UsbService::resetToDefaults(int proto)
{
    // Only the four known protocol versions have defaults.
    if (!vocabulary::has<ProtoEnum>(proto))
        return;
    for (const auto& msg : Defaults::getDefaults(static_cast<ProtoEnum>(proto))) {
        auto answer = request(msg, TIMEOUT);
        if (!answer)
            continue;
        if (answer->getType() == MsgTypeEnum::FAIL) {
            emitFail(answer, QStringLiteral("Ошибка: "));
            continue;
        }
        if (auto follow = MsgType(msg->getType()).getRequestMsg())
            request(follow, 100ms);
    }
    sendGetConfig();
}

void UsbService::emitFail(std::shared_ptr<Msg> fail, QString prefix)
{
    const auto text = std::static_pointer_cast<FailMsg>(fail)->getFailMsg();
    emit toast(prefix + QString::fromStdString(text));
}

std::shared_ptr<Msg> UsbService::strongestSignals(const std::shared_ptr<Msg>& scanResult)
{
    std::vector<std::shared_ptr<FreqScanResult>> strongest;
    for (const auto& point : std::static_pointer_cast<ScanResultMsg>(scanResult)->getFreqs()) {
        if (!point || !(point->getRssi() > static_cast<float>(MIN_FREQ_DISPLAYED)) ||
            point->getType() == SigTypeEnum::NONE)
            continue;
        auto at = std::find_if(strongest.begin(), strongest.end(),
                               [&](const auto& held) { return held->getRssi() < point->getRssi(); });
        strongest.insert(at, point);
        if (strongest.size() > static_cast<std::size_t>(MAX_FREQS_DISPLAYED))
            strongest.pop_back();
    }
    return std::make_shared<ScanResultMsg>(ScanResultMsgBuilder().freqs(strongest).build());
}

void UsbService::acceptMsg(std::shared_ptr<Msg> msg)
{
    if (!msg)
        return;
    switch (msg->getType()) {
    case MsgTypeEnum::CONFIG:
        emit gotConfig(MsgHolder(msg));
        break;
    case MsgTypeEnum::SCAN_RESULT: {
        auto scan = std::static_pointer_cast<ScanResultMsg>(msg);
        emit gotScanResult(MsgHolder(msg));
        emit gotMask(scan->getMask());
        if (!scan->getFreqs().empty())
            emit gotMaxFreqs(MsgHolder(strongestSignals(msg)));
        break;
    }
    case MsgTypeEnum::STATE: {
        // A level that could not be read is no level: the shown one stays.
        const auto state = std::static_pointer_cast<StateMsg>(msg);
        if (state->initVals.at("battLvl"))
            emit gotBatteryState(std::clamp(state->getBattLvl(), 0, 100));
        break;
    }
    case MsgTypeEnum::AI_PRIOR:
        emit gotAiPrior(MsgHolder(msg));
        break;
    case MsgTypeEnum::CONFIG_Q5:
        emit gotConfigQ5(MsgHolder(msg));
        break;
    default:
        break;
    }
}
