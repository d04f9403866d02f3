#pragma once

#include "config-msg.h"
#include "msg-holder.h"
#include "sens-level.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>

// The user interface's copy of the detector's configuration ("confHndlr").
// Takes in every CONFIG the device service reports and, when the documents
// raise changed() after an edit, hands its configuration out through gotMsg.
// The int setters ignore values outside their vocabulary. GUI thread only.
class ConfigMsgHandler : public QObject {
    Q_OBJECT
    Q_PROPERTY(int proto READ getProto WRITE setProto NOTIFY protoChanged)
    Q_PROPERTY(bool indLed READ getIndLed WRITE setIndLed NOTIFY indLedChanged)
    Q_PROPERTY(bool indSnd READ getIndSnd WRITE setIndSnd NOTIFY indSndChanged)
    Q_PROPERTY(bool indVibro READ getIndVibro WRITE setIndVibro NOTIFY indVibroChanged)
    Q_PROPERTY(int indLedLvl READ getIndLedLvl WRITE setIndLedLvl NOTIFY indLedLvlChanged)
    Q_PROPERTY(int indSndLvl READ getIndSndLvl WRITE setIndSndLvl NOTIFY indSndLvlChanged)
    Q_PROPERTY(int mode READ getMode WRITE setMode NOTIFY modeChanged)
    Q_PROPERTY(QString stringMode READ stringMode NOTIFY stringModeChanged)
    Q_PROPERTY(int wifiDet READ getWifiDet WRITE setWifiDet NOTIFY wifiDetChanged)
    Q_PROPERTY(int uavDet READ getUavDet WRITE setUavDet NOTIFY uavDetChanged)
    Q_PROPERTY(QList<int> ranges READ getRanges WRITE setRanges NOTIFY rangesChanged)
    Q_PROPERTY(QString hwVers READ getHwVers WRITE setHwVers NOTIFY hwVersChanged)
    Q_PROPERTY(QString fwVers READ getFwVers WRITE setFwVers NOTIFY fwVersChanged)
    Q_PROPERTY(QString bootVers READ getBootVers WRITE setBootVers NOTIFY bootVersChanged)
    Q_PROPERTY(QString md5Serial READ getMd5Serial WRITE setMd5Serial NOTIFY md5SerialChanged)
    Q_PROPERTY(int atten READ getAtten WRITE setAtten NOTIFY attenChanged)
    Q_PROPERTY(QString sens READ getSens NOTIFY sensChanged)
    Q_PROPERTY(QString enumMode READ enumMode NOTIFY stringModeChanged)

public:
    explicit ConfigMsgHandler(QObject* parent = nullptr);

    // Protocol version ordinal, 0 (Q2) to 3 (Q5EW).
    int getProto() const;
    void setProto(int proto);
    bool getIndLed() const;
    void setIndLed(bool on);
    bool getIndSnd() const;
    void setIndSnd(bool on);
    bool getIndVibro() const;
    void setIndVibro(bool on);
    int getIndLedLvl() const;
    void setIndLedLvl(int lvl);
    int getIndSndLvl() const;
    void setIndSndLvl(int lvl);
    // Detection-mode ordinal; a stored value also raises stringModeChanged.
    int getMode() const;
    void setMode(int mode);
    // Russian display name of the mode.
    QString stringMode() const;
    // 0 or 1; any non-zero value stores true.
    int getWifiDet() const;
    void setWifiDet(int on);
    int getUavDet() const;
    void setUavDet(int on);
    // Frequency-mode ordinals in order. Ordinals outside the vocabulary are
    // dropped; a list left empty keeps the ranges as they are.
    QList<int> getRanges() const;
    void setRanges(QList<int> ranges);
    QString getHwVers() const;
    void setHwVers(QString vers);
    QString getFwVers() const;
    void setFwVers(QString vers);
    QString getBootVers() const;
    void setBootVers(QString vers);
    QString getMd5Serial() const;
    void setMd5Serial(QString serial);
    // Stores the attenuation and the sensitivity level it stands for.
    int getAtten() const;
    void setAtten(int atten);
    // "???", "LOW", "MID" or "HIGH".
    QString getSens() const;

    // Steps the sensitivity level and stores its attenuation; does not send.
    Q_INVOKABLE void nextSens();
    // Sets the mode named by its exact wire name and sends; other texts do nothing.
    Q_INVOKABLE void setStringMode(QString mode);
    // Wire name of the mode: "ECO", "BASE", "AUTO" or "CONT".
    Q_INVOKABLE QString enumMode() const;

public slots:
    // Copies every field of a CONFIG, set or not, each followed by its
    // change signal; other messages change nothing.
    void accept(MsgHolder holder);

signals:
    void changed();
    void gotMsg(MsgHolder msg);
    void accepted();
    void protoChanged();
    void indLedChanged();
    void indSndChanged();
    void indVibroChanged();
    void indLedLvlChanged();
    void indSndLvlChanged();
    void modeChanged();
    void wifiDetChanged();
    void uavDetChanged();
    void rangesChanged();
    void hwVersChanged();
    void fwVersChanged();
    void bootVersChanged();
    void md5SerialChanged();
    void attenChanged();
    void sensChanged();
    void stringModeChanged();

private:
    // Runs on changed(): nothing until the ranges are known; then hands the
    // configuration out and takes it back so every bound control refreshes.
    void send();

    std::shared_ptr<ConfigMsg> msg;
    SensLevelEnum sens = SensLevelEnum::UNKNOWN;
};
