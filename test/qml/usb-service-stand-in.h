#pragma once

#include "msg-holder.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>

// Stands in for the device service ("usbService") in the document tests: the
// same properties, signals and invokables, no device. It records every
// invokable call and every message handed to it, and the tests raise its
// signals through the helpers below.
class UsbServiceStandIn : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isUsbActive READ isUsbActive NOTIFY usbStateChanged)
    Q_PROPERTY(bool inTesting READ inTesting NOTIFY testingChanged)

public:
    explicit UsbServiceStandIn(QObject* parent = nullptr) : QObject(parent) {}

    bool isUsbActive() const { return active; }
    bool inTesting() const { return testing; }

    // The service's invokables: each is recorded by name.
    Q_INVOKABLE void startUsb() { record("startUsb"); }
    Q_INVOKABLE void startTesting() { record("startTesting"); }
    // As the service: leaves the test mode and publishes the inactive state.
    Q_INVOKABLE void disconnect();
    Q_INVOKABLE void sendGetConfig() { record("sendGetConfig"); }
    Q_INVOKABLE void sendGetState() { record("sendGetState"); }
    Q_INVOKABLE void sendGetAiPrior() { record("sendGetAiPrior"); }
    Q_INVOKABLE void sendGetConfigQ5() { record("sendGetConfigQ5"); }
    Q_INVOKABLE void startScan() { record("startScan"); }
    Q_INVOKABLE void stopScan() { record("stopScan"); }
    Q_INVOKABLE void sendConfig(MsgHolder holder) { recordSent("sendConfig", holder); }
    Q_INVOKABLE void sendAiPrior(MsgHolder holder) { recordSent("sendAiPrior", holder); }
    Q_INVOKABLE void sendConfigQ5(MsgHolder holder) { recordSent("sendConfigQ5", holder); }
    Q_INVOKABLE bool setMask()
    {
        record("setMask");
        return false;
    }
    Q_INVOKABLE void resetToDefaults(int proto) { record(QStringLiteral("resetToDefaults(%1)").arg(proto)); }

    // The calls in order, e.g. "sendConfig", "resetToDefaults(2)".
    Q_INVOKABLE QStringList calls() const { return callLog; }
    Q_INVOKABLE int count(const QString& call) const { return callLog.count(call); }
    // The messages handed to sendConfig, sendAiPrior and sendConfigQ5, in
    // order, each as the object of its JSON text (an empty holder as {}).
    Q_INVOKABLE QVariantList sent() const { return sentLog; }

    // Inactive, not testing, nothing recorded; raises the state signals.
    Q_INVOKABLE void reset();
    // Publishes a connection state as the service does at the end of a
    // search or a disconnection: busyChanged, then usbStateChanged.
    Q_INVOKABLE void setActive(bool on);
    Q_INVOKABLE void setTesting(bool on);
    Q_INVOKABLE void emitBattery(int level) { emit gotBatteryState(level); }
    Q_INVOKABLE void emitMask(bool mask) { emit gotMask(mask); }
    // Parses a message text and raises the signals the service raises for
    // it (CONFIG, SCAN_RESULT, STATE, AI_PRIOR, CONFIG_Q5). False when the
    // text is no message.
    Q_INVOKABLE bool emitMessage(const QString& json);

signals:
    void incomingMessage(QString msg);
    void usbStateChanged();
    void busyChanged();
    void testingChanged();
    void gotConfig(MsgHolder config);
    void gotScanResult(MsgHolder scanResult);
    void gotBatteryState(int battlvl);
    void gotMask(bool mask);
    void gotAiPrior(MsgHolder aiPrior);
    void gotConfigQ5(MsgHolder configQ5);
    void gotMaxFreqs(MsgHolder scanResult);
    void toast(QString msg);

private:
    void record(const QString& call) { callLog.append(call); }
    void recordSent(const QString& call, const MsgHolder& holder);

    bool active = false;
    bool testing = false;
    QStringList callLog;
    QVariantList sentLog;
};
