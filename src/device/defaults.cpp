/*
 * Builds the detector's factory-default messages from fixed builder values, making new objects on
 * every call. getDefaults gathers them in sending order and keeps each message only when its
 * type's lowest protocol version is at most the requested one. CONFIG and CONFIG_EW vary with the
 * version, through its frequency ranges and its master bands. CONFIG_Q5 and AI_PRIOR are the same
 * for every version.
 */
#include "defaults.h"

#include "ew-target.h"
#include "msg-type.h"

std::shared_ptr<ConfigMsg> Defaults::getDefaultConfigMsg(ProtoEnum proto)
{
    using F = FreqModeEnum;
    // Q2 and Q4 detectors have no 1.2 GHz band.
    std::vector<FreqModeEnum> ranges{F::EXT_2400, F::EXT_4900, F::EXT_5800};
    // Relies on the ordering of ProtoEnum: from Q5 upward, the 1.2 GHz range goes first. A Q5 list
    // then reads STD_1200, EXT_2400, EXT_4900, EXT_5800, and an older version keeps only the three
    // extended ranges.
    if (proto >= ProtoEnum::Q5)
        ranges.insert(ranges.begin(), F::STD_1200);
    // The starting state is base detection mode, no attenuation, UAV detection on and WiFi
    // detection off, LED and sound on, and vibration off.
    return std::make_shared<ConfigMsg>(ConfigMsgBuilder()
                                           .proto(proto)
                                           .indLed(true)
                                           .indSnd(true)
                                           .indVibro(false)
                                           .indLedLvl(50)
                                           .indSndLvl(100)
                                           .mode(DetModeEnum::BASE)
                                           .wifiDet(false)
                                           .uavDet(true)
                                           .ranges(ranges)
                                           .atten(0)
                                           .build());
}

std::shared_ptr<AiPriorMsg> Defaults::getDefaultAiPriorMsg()
{
    return std::make_shared<AiPriorMsg>(AiPriorMsgBuilder().aiPrior(AiPriorEnum::DEFAULT).build());
}

std::shared_ptr<ConfigQ5Msg> Defaults::getDefaultConfigQ5Msg()
{
    return std::make_shared<ConfigQ5Msg>(ConfigQ5MsgBuilder()
                                             .voiceEn(true)
                                             .dispLvl(50)
                                             .dispOffTime(30)
                                             .indHeadLvl(25)
                                             .indHeadMode(HeadModeEnum::SOUND)
                                             .btEn(false)
                                             .btPowerDbm(0)
                                             .voiceDbLvl(-97)
                                             .build());
}

std::shared_ptr<ConfigEwMsg> Defaults::getDefaultConfigEwMsg(ProtoEnum proto)
{
    // Stays empty when the version lists no master bands, which gives a CONFIG_EW with no targets.
    RecordList<EwTarget> targets;
    for (MasterFreqModeEnum band : Proto(proto).getMasterModes()) {
        // Uses the band's widest frequency mode, so each target spans the band's full range from
        // its minimum to its maximum frequency.
        FreqMode widest(MasterFreqMode(band).getMaxRangeFreqMode());
        // Every target watches all signal types over level -95 for 10 seconds of detection. It
        // then activates output 0, with an empty output configuration, in timeout mode with a
        // timeout of 60.
        targets.push_back(std::make_shared<EwTarget>(EwTargetBuilder()
                                                         .freqMax(widest.getMaxFreq())
                                                         .freqMin(widest.getMinFreq())
                                                         .sigType(SigTypeEnum::ALL)
                                                         .timeSecOfDetect(10)
                                                         .lvlOver(-95)
                                                         .prior(0)
                                                         .actType(EwActivateEnum::TIMEOUT)
                                                         .timeout(60)
                                                         .ewOutId(0)
                                                         .ewOutConf(AnyMap{})
                                                         .build()));
    }
    return std::make_shared<ConfigEwMsg>(ConfigEwMsgBuilder().targets(targets).build());
}

std::vector<std::shared_ptr<Msg>> Defaults::getDefaults(ProtoEnum proto)
{
    // A message goes in when the version is at least the lowest version of
    // its type, so the lists follow the type registry.
    auto understood = [proto](MsgTypeEnum type) { return MsgType(type).getSinceProto() <= proto; };
    std::vector<std::shared_ptr<Msg>> msgs;
    // The order of these checks fixes the sending order. A type whose lowest version is above
    // proto is left out, with nothing in its place.
    if (understood(MsgTypeEnum::CONFIG))
        msgs.push_back(getDefaultConfigMsg(proto));
    if (understood(MsgTypeEnum::CONFIG_Q5))
        msgs.push_back(getDefaultConfigQ5Msg());
    if (understood(MsgTypeEnum::CONFIG_EW))
        msgs.push_back(getDefaultConfigEwMsg(proto));
    if (understood(MsgTypeEnum::AI_PRIOR))
        msgs.push_back(getDefaultAiPriorMsg());
    return msgs;
}
