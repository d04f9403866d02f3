/*
 * Holds the Q5-only settings in one shared ConfigQ5Msg behind properties whose setters store
 * values without signalling. accept() copies a received CONFIG_Q5 field by field and raises each
 * change signal. changed() runs send(), which hands the message out and feeds it back through
 * accept(). accept() raises no changed(), so the round trip ends there.
 */
#include "config-q5-handler.h"

#include "head-mode.h"

ConfigQ5Handler::ConfigQ5Handler(QObject* parent)
    : QObject(parent), msg(std::make_shared<ConfigQ5Msg>(ConfigQ5MsgBuilder().indHeadLvl(0).build()))
{
    connect(this, &ConfigQ5Handler::changed, this, &ConfigQ5Handler::send);
}

bool ConfigQ5Handler::getVoiceEn() const { return msg->getVoiceEn(); }
void ConfigQ5Handler::setVoiceEn(bool on) { msg->setVoiceEn(on); }
int ConfigQ5Handler::getDispLvl() const { return msg->getDispLvl(); }
void ConfigQ5Handler::setDispLvl(int lvl) { msg->setDispLvl(lvl); }
int ConfigQ5Handler::getDispOffTime() const { return msg->getDispOffTime(); }
void ConfigQ5Handler::setDispOffTime(int seconds) { msg->setDispOffTime(seconds); }
int ConfigQ5Handler::getIndHeadLvl() const { return msg->getIndHeadLvl(); }
void ConfigQ5Handler::setIndHeadLvl(int lvl) { msg->setIndHeadLvl(lvl); }
int ConfigQ5Handler::getIndHeadMode() const { return static_cast<int>(msg->getIndHeadMode()); }

void ConfigQ5Handler::setIndHeadMode(int mode)
{
    // An ordinal outside the vocabulary leaves the stored mode as it was.
    if (!vocabulary::has<HeadModeEnum>(mode))
        return;
    msg->setIndHeadMode(static_cast<HeadModeEnum>(mode));
}

bool ConfigQ5Handler::getBtEn() const { return msg->getBtEn(); }
void ConfigQ5Handler::setBtEn(bool on) { msg->setBtEn(on); }
int ConfigQ5Handler::getBtPowerDbm() const { return msg->getBtPowerDbm(); }
void ConfigQ5Handler::setBtPowerDbm(int dbm) { msg->setBtPowerDbm(dbm); }
int ConfigQ5Handler::getVoiceDbLvl() const { return msg->getVoiceDbLvl(); }
void ConfigQ5Handler::setVoiceDbLvl(int db) { msg->setVoiceDbLvl(db); }

void ConfigQ5Handler::setMode(QString mode)
{
    const auto value = HeadMode::getEnumValue(mode.toStdString());
    if (!value)
        return;
    msg->setIndHeadMode(*value);
    // indHeadModeChanged() comes from accept() during send(), not from here.
    emit changed();
}

QString ConfigQ5Handler::enumMode() const { return QString::fromStdString(HeadMode(msg->getIndHeadMode()).name()); }

void ConfigQ5Handler::accept(MsgHolder holder)
{
    const auto received = holder.getMsg();
    if (!received || received->getType() != MsgTypeEnum::CONFIG_Q5)
        return;
    // May be the handler's own message: every getter returns a copy.
    const auto in = std::static_pointer_cast<ConfigQ5Msg>(received);

    setVoiceEn(in->getVoiceEn());
    emit voiceEnChanged();
    setDispLvl(in->getDispLvl());
    emit dispLvlChanged();
    setDispOffTime(in->getDispOffTime());
    emit dispOffTimeChanged();
    setIndHeadLvl(in->getIndHeadLvl());
    emit indHeadLvlChanged();
    // Round-trips through the ordinal so the vocabulary check of setIndHeadMode() also applies to
    // received modes.
    setIndHeadMode(static_cast<int>(in->getIndHeadMode()));
    emit indHeadModeChanged();
    setBtEn(in->getBtEn());
    emit btEnChanged();
    setBtPowerDbm(in->getBtPowerDbm());
    emit btPowerDbmChanged();
    setVoiceDbLvl(in->getVoiceDbLvl());
    emit voiceDbLvlChanged();
}

void ConfigQ5Handler::send()
{
    emit gotMsg(MsgHolder(msg));
    accept(MsgHolder(msg));
}
