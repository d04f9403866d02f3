#pragma once

#include "msg-holder.h"
#include "serial-interface-connector.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

// The one object through which the user interface reaches the detector: it
// owns the connector, connects on a thread of its own, offers one invokable
// per request and turns the detector's messages into signals.
//
// Invokables run on the GUI thread; the connection sequence of startUsb()
// runs on the connect thread; acceptMsg() runs on the transport's reader
// thread (or a simulator thread), so message signals reach the documents
// through queued connections.
class UsbService : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isUsbActive READ isUsbActive NOTIFY usbStateChanged)
    Q_PROPERTY(bool inTesting READ inTesting NOTIFY testingChanged)

public:
    // Time-out of SET_MASK and of each factory-default message.
    static constexpr std::chrono::milliseconds TIMEOUT{5};
    static constexpr int MAX_FREQS_DISPLAYED = 3;
    static constexpr int MIN_FREQ_DISPLAYED = -105;

    explicit UsbService(QObject* parent = nullptr);
    // Takes a connector of the caller's (tests search another folder).
    UsbService(std::unique_ptr<SerialInterfaceConnector> connector, QObject* parent = nullptr);
    ~UsbService() override;

    bool isUsbActive() const { return usbActive; }
    bool inTesting() const { return connector->isTesting(); }

    Q_INVOKABLE void startUsb();
    Q_INVOKABLE void startTesting();
    Q_INVOKABLE void disconnect();
    Q_INVOKABLE void sendGetConfig();
    Q_INVOKABLE void sendGetState();
    Q_INVOKABLE void sendGetAiPrior();
    Q_INVOKABLE void sendGetConfigQ5();
    Q_INVOKABLE void startScan();
    Q_INVOKABLE void stopScan();
    Q_INVOKABLE void sendConfig(MsgHolder holder);
    Q_INVOKABLE void sendAiPrior(MsgHolder holder);
    Q_INVOKABLE void sendConfigQ5(MsgHolder holder);
    Q_INVOKABLE bool setMask();
    Q_INVOKABLE void resetToDefaults(int proto);

    // The listener's target, for every received message.
    void acceptMsg(std::shared_ptr<Msg> msg);

    // The strongest points of a scan result, strongest first, as a new
    // SCAN_RESULT with only its point list set.
    static std::shared_ptr<Msg> strongestSignals(const std::shared_ptr<Msg>& scanResult);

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
    // Told by the connector, on the transport's reader thread, that the
    // linked detector is gone.
    class LossListener : public OnErrorListener {
    public:
        explicit LossListener(UsbService* s) : service(s) {}
        void onError(const std::exception* e) override;

    private:
        UsbService* service;
    };

    // GUI thread: ends the connection to a detector that is gone, as a
    // disconnect does, and tells the user.
    void onLinkLost();
    // Connect thread or GUI thread: the requests after a successful search,
    // then the published state.
    void initUsb(bool ok);
    void emitFail(std::shared_ptr<Msg> fail, QString prefix);
    // Sends msg when it is of the given type.
    void sendHeld(const MsgHolder& holder, MsgTypeEnum type, std::chrono::milliseconds timeout);
    // One exchange through the connector; without types, a message of any
    // type is the answer.
    std::shared_ptr<Msg> request(std::shared_ptr<Msg> msg, std::chrono::milliseconds timeout);
    std::shared_ptr<Msg> request(std::shared_ptr<Msg> msg, std::chrono::milliseconds timeout,
                                 std::vector<MsgTypeEnum> types);
    // GUI thread: waits for a search still running.
    void joinConnectThread();

    std::unique_ptr<SerialInterfaceConnector> connector;
    std::shared_ptr<std::thread> connectorThread; // GUI thread only
    std::atomic_bool usbActive{false};
    // True while msgListener is registered at the connector; guarded by
    // listenerMutex so the connect thread and the GUI thread never register
    // it twice or remove it while the other adds it.
    bool listening = false;
    std::mutex listenerMutex;
    MsgListener msgListener;
    std::shared_ptr<LossListener> lossListener; // registered for the service's life
};
