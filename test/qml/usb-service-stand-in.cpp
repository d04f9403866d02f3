/*
 * Test double for the device service: each invokable records its name, the send calls also store
 * their message as JSON, and the helpers raise the service's signals so tests can drive QML
 * without hardware.
 */
#include "usb-service-stand-in.h"

#include "msg-to-json-parser.h"
#include "scan-result-msg.h"
#include "state-msg.h"
#include "usb-service.h"

#include <QJsonDocument>

void UsbServiceStandIn::reset()
{
    callLog.clear();
    sentLog.clear();
    setTesting(false);
    setActive(false);
}

void UsbServiceStandIn::setActive(bool on)
{
    // busyChanged fires while isUsbActive still reads the old value, and usbStateChanged fires
    // only once it reads the new one.
    emit busyChanged();
    active = on;
    emit usbStateChanged();
}

void UsbServiceStandIn::disconnect()
{
    record("disconnect");
    // testingChanged fires only when test mode was on; both state signals fire either way.
    if (testing)
        setTesting(false);
    setActive(false);
}

void UsbServiceStandIn::setTesting(bool on)
{
    testing = on;
    emit testingChanged();
}

bool UsbServiceStandIn::emitMessage(const QString& json)
{
    auto msg = Msg::parseJson(json.toStdString());
    // Unparsable text raises nothing, while a message of an unlisted type returns true without a
    // signal.
    if (!msg)
        return false;
    MsgHolder holder(msg);
    switch (msg->getType()) {
    case MsgTypeEnum::CONFIG:
        emit gotConfig(holder);
        break;
    case MsgTypeEnum::SCAN_RESULT: {
        auto scan = std::static_pointer_cast<ScanResultMsg>(msg);
        emit gotScanResult(holder);
        emit gotMask(scan->getMask());
        // gotMaxFreqs is raised only when the scan carries frequencies.
        if (!scan->getFreqs().empty())
            emit gotMaxFreqs(MsgHolder(UsbService::strongestSignals(msg)));
        break;
    }
    case MsgTypeEnum::STATE:
        emit gotBatteryState(std::static_pointer_cast<StateMsg>(msg)->getBattLvl());
        break;
    case MsgTypeEnum::AI_PRIOR:
        emit gotAiPrior(holder);
        break;
    case MsgTypeEnum::CONFIG_Q5:
        emit gotConfigQ5(holder);
        break;
    default:
        break;
    }
    return true;
}

void UsbServiceStandIn::recordSent(const QString& call, const MsgHolder& holder)
{
    record(call);
    const std::string text = MsgToJsonParser::toJson(holder.getMsg());
    // Parsed back from text so that tests compare an object, not a string.
    sentLog.append(QJsonDocument::fromJson(QByteArray::fromStdString(text)).toVariant());
}
