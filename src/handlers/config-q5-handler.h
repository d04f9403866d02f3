#pragma once

#include "config-q5-msg.h"
#include "msg-holder.h"

#include <QObject>
#include <QString>

#include <memory>

// The settings only Q5 detectors have ("confQ5Hndlr"), kept in one
// CONFIG_Q5 and handed out through gotMsg whenever the documents raise
// changed(), also before the detector's own CONFIG_Q5 arrived. The setters
// raise no signal. GUI thread only.
class ConfigQ5Handler : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool voiceEn READ getVoiceEn WRITE setVoiceEn NOTIFY voiceEnChanged)
    Q_PROPERTY(int dispLvl READ getDispLvl WRITE setDispLvl NOTIFY dispLvlChanged)
    Q_PROPERTY(int dispOffTime READ getDispOffTime WRITE setDispOffTime NOTIFY dispOffTimeChanged)
    Q_PROPERTY(int indHeadLvl READ getIndHeadLvl WRITE setIndHeadLvl NOTIFY indHeadLvlChanged)
    Q_PROPERTY(int indHeadMode READ getIndHeadMode WRITE setIndHeadMode NOTIFY indHeadModeChanged)
    Q_PROPERTY(bool btEn READ getBtEn WRITE setBtEn NOTIFY btEnChanged)
    Q_PROPERTY(int btPowerDbm READ getBtPowerDbm WRITE setBtPowerDbm NOTIFY btPowerDbmChanged)
    Q_PROPERTY(int voiceDbLvl READ getVoiceDbLvl WRITE setVoiceDbLvl NOTIFY voiceDbLvlChanged)

public:
    explicit ConfigQ5Handler(QObject* parent = nullptr);

    bool getVoiceEn() const;
    void setVoiceEn(bool on);
    int getDispLvl() const;
    void setDispLvl(int lvl);
    int getDispOffTime() const;
    void setDispOffTime(int seconds);
    int getIndHeadLvl() const;
    void setIndHeadLvl(int lvl);
    // Head-mode ordinal: 0 OFF, 1 SOUND, 2 EW_CONTROL; others are ignored.
    int getIndHeadMode() const;
    void setIndHeadMode(int mode);
    bool getBtEn() const;
    void setBtEn(bool on);
    int getBtPowerDbm() const;
    void setBtPowerDbm(int dbm);
    int getVoiceDbLvl() const;
    void setVoiceDbLvl(int db);

    // Stores the head mode named by its exact wire name and sends; other
    // texts do nothing.
    Q_INVOKABLE void setMode(QString mode);
    // Wire name of the head mode: "OFF", "SOUND" or "EW_CONTROL".
    Q_INVOKABLE QString enumMode() const;

public slots:
    // Copies every field of a CONFIG_Q5, set or not, each followed by its
    // change signal; other messages change nothing.
    void accept(MsgHolder holder);

signals:
    void changed();
    void gotMsg(MsgHolder msg);
    void voiceEnChanged();
    void dispLvlChanged();
    void dispOffTimeChanged();
    void indHeadLvlChanged();
    void indHeadModeChanged();
    void btEnChanged();
    void btPowerDbmChanged();
    void voiceDbLvlChanged();
    void stringModeChanged();

private:
    // Runs on changed(): hands the message out and takes it back so every
    // bound control refreshes.
    void send();

    std::shared_ptr<ConfigQ5Msg> msg;
};
