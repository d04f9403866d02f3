/*
 * Mirrors the detector's configuration in one shared ConfigMsg that the user interface reads and
 * writes through properties. The setters only store. accept() copies a received CONFIG field by
 * field and raises each change signal. changed() runs send(), which hands the message out and then
 * feeds it back through accept() so every bound control refreshes. Neither accept() nor send()
 * raises changed(), so the round trip cannot loop.
 */
#include "config-msg-handler.h"

#include "config-version.h"
#include "det-mode.h"
#include "freq-mode.h"
#include "proto.h"

namespace {
// Keeps the list order; used both for the ranges property and to feed a received CONFIG's ranges
// through setRanges().
QList<int> ordinals(const std::vector<FreqModeEnum>& modes)
{
    QList<int> out;
    for (auto mode : modes)
        out << static_cast<int>(mode);
    return out;
}
} // namespace

ConfigMsgHandler::ConfigMsgHandler(QObject* parent)
    : QObject(parent), msg(std::make_shared<ConfigMsg>(ConfigMsgBuilder().indLedLvl(75).indSndLvl(100).build()))
{
    connect(this, &ConfigMsgHandler::changed, this, &ConfigMsgHandler::send);
}

int ConfigMsgHandler::getProto() const { return static_cast<int>(msg->getProto()); }

void ConfigMsgHandler::setProto(int proto)
{
    if (!vocabulary::has<ProtoEnum>(proto))
        return;
    // No signal here: accept() raises protoChanged() after calling this.
    msg->setProto(static_cast<ProtoEnum>(proto));
}

bool ConfigMsgHandler::getIndLed() const { return msg->getIndLed(); }
void ConfigMsgHandler::setIndLed(bool on) { msg->setIndLed(on); }
bool ConfigMsgHandler::getIndSnd() const { return msg->getIndSnd(); }
void ConfigMsgHandler::setIndSnd(bool on) { msg->setIndSnd(on); }
bool ConfigMsgHandler::getIndVibro() const { return msg->getIndVibro(); }
void ConfigMsgHandler::setIndVibro(bool on) { msg->setIndVibro(on); }
int ConfigMsgHandler::getIndLedLvl() const { return msg->getIndLedLvl(); }
void ConfigMsgHandler::setIndLedLvl(int lvl) { msg->setIndLedLvl(lvl); }
int ConfigMsgHandler::getIndSndLvl() const { return msg->getIndSndLvl(); }
void ConfigMsgHandler::setIndSndLvl(int lvl) { msg->setIndSndLvl(lvl); }

int ConfigMsgHandler::getMode() const { return static_cast<int>(msg->getMode()); }

void ConfigMsgHandler::setMode(int mode)
{
    if (!vocabulary::has<DetModeEnum>(mode))
        return;
    msg->setMode(static_cast<DetModeEnum>(mode));
    // enumMode shares this notifier, so both mode texts refresh.
    emit stringModeChanged();
}

QString ConfigMsgHandler::stringMode() const { return QString::fromStdString(DetMode(msg->getMode()).getName()); }

int ConfigMsgHandler::getWifiDet() const { return msg->getWifiDet() ? 1 : 0; }
void ConfigMsgHandler::setWifiDet(int on) { msg->setWifiDet(on != 0); }
int ConfigMsgHandler::getUavDet() const { return msg->getUavDet() ? 1 : 0; }
void ConfigMsgHandler::setUavDet(int on) { msg->setUavDet(on != 0); }

QList<int> ConfigMsgHandler::getRanges() const { return ordinals(msg->getRanges()); }

void ConfigMsgHandler::setRanges(QList<int> ranges)
{
    std::vector<FreqModeEnum> modes;
    modes.reserve(static_cast<std::size_t>(ranges.size()));
    for (int mode : ranges)
        if (vocabulary::has<FreqModeEnum>(mode))
            modes.push_back(static_cast<FreqModeEnum>(mode));
    if (modes.empty())
        return;
    msg->setRanges(std::move(modes));
}

QString ConfigMsgHandler::getHwVers() const { return QString::fromStdString(msg->getHwVers()); }
void ConfigMsgHandler::setHwVers(QString vers) { msg->setHwVers(vers.toStdString()); }
QString ConfigMsgHandler::getFwVers() const { return QString::fromStdString(msg->getFwVers()); }
void ConfigMsgHandler::setFwVers(QString vers) { msg->setFwVers(vers.toStdString()); }
QString ConfigMsgHandler::getBootVers() const { return QString::fromStdString(msg->getBootVers()); }
void ConfigMsgHandler::setBootVers(QString vers) { msg->setBootVers(vers.toStdString()); }
QString ConfigMsgHandler::getMd5Serial() const { return QString::fromStdString(msg->getMd5Serial()); }
void ConfigMsgHandler::setMd5Serial(QString serial) { msg->setMd5Serial(serial.toStdString()); }

int ConfigMsgHandler::getAtten() const { return msg->getAtten(); }

void ConfigMsgHandler::setAtten(int atten)
{
    msg->setAtten(atten);
    // The sensitivity level is derived from the attenuation on every write, so the two stay
    // paired; attenChanged() is left to accept().
    sens = SensLevel::byAtten(atten);
    emit sensChanged();
}

QString ConfigMsgHandler::getSens() const { return QString::fromStdString(SensLevel(sens).getEnumName()); }

void ConfigMsgHandler::nextSens()
{
    sens = SensLevel(sens).next();
    // Stepping the level first and then writing its attenuation keeps atten and sens consistent,
    // as setAtten() does the other way round.
    msg->setAtten(SensLevel(sens).getAtten());
    emit sensChanged();
}

void ConfigMsgHandler::setStringMode(QString mode)
{
    const auto value = DetMode::getEnumValue(mode.toStdString());
    if (!value)
        return;
    msg->setMode(*value);
    // No mode signal here: send() feeds the message back through accept(), which raises them, but
    // only once ranges are stored.
    emit changed();
}

QString ConfigMsgHandler::enumMode() const { return QString::fromStdString(DetMode(msg->getMode()).name()); }

void ConfigMsgHandler::accept(MsgHolder holder)
{
    const auto received = holder.getMsg();
    if (!received || received->getType() != MsgTypeEnum::CONFIG)
        return;
    // May be the handler's own message: every getter returns a copy.
    const auto in = std::static_pointer_cast<ConfigMsg>(received);

    // A CONFIG without a readable version keeps the version known so far.
    if (const auto version = configVersion(received)) {
        setProto(static_cast<int>(*version));
        emit protoChanged();
    }
    // Every field goes through its public setter, so the vocabulary checks also apply to received
    // values.
    setIndLed(in->getIndLed());
    emit indLedChanged();
    setIndSnd(in->getIndSnd());
    emit indSndChanged();
    setIndVibro(in->getIndVibro());
    emit indVibroChanged();
    setIndLedLvl(in->getIndLedLvl());
    emit indLedLvlChanged();
    setIndSndLvl(in->getIndSndLvl());
    emit indSndLvlChanged();
    setMode(static_cast<int>(in->getMode()));
    emit modeChanged();
    setWifiDet(in->getWifiDet() ? 1 : 0);
    emit wifiDetChanged();
    setUavDet(in->getUavDet() ? 1 : 0);
    emit uavDetChanged();
    // A received CONFIG with no valid ranges leaves the stored ones in place.
    setRanges(ordinals(in->getRanges()));
    emit rangesChanged();
    setHwVers(QString::fromStdString(in->getHwVers()));
    emit hwVersChanged();
    setFwVers(QString::fromStdString(in->getFwVers()));
    emit fwVersChanged();
    setBootVers(QString::fromStdString(in->getBootVers()));
    emit bootVersChanged();
    setMd5Serial(QString::fromStdString(in->getMd5Serial()));
    emit md5SerialChanged();
    // setAtten() also derives sens again and raises sensChanged().
    setAtten(in->getAtten());
    emit attenChanged();
}

void ConfigMsgHandler::send()
{
    // Without ranges nothing is handed out, and accept() does not run either.
    if (msg->getRanges().empty())
        return;
    emit gotMsg(MsgHolder(msg));
    accept(MsgHolder(msg));
}
