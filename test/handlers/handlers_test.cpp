// The configuration, AI-prior and Q5 handlers: what they take in, what they
// send, the order of their change signals, guarded writes, and their reach
// from the QML.

#include "ai-prior-handler.h"
#include "config-msg-handler.h"
#include "config-q5-handler.h"
#include "sens-level.h"

#include "ai-prior-msg.h"
#include "config-msg.h"
#include "config-q5-msg.h"
#include "msg-to-json-parser.h"
#include "ok-msg.h"

#include <QMetaMethod>
#include <QMetaProperty>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// Every signal without arguments of a handler, recorded in the order raised.
class SignalLog {
public:
    // Connects a signal that takes no arguments to a lambda that appends `name`. The lambda keeps
    // the raw `this` and `name` pointers and has no context object, so the connection lasts as
    // long as the sender does. `name` must therefore be a string literal. The entry order is the
    // order of emission, not the order of the `track` calls.
    template <class T>
    void track(T* obj, void (T::*signal)(), const char* name)
    {
        QObject::connect(obj, signal, [this, name] { names.push_back(name); });
    }
    // Swapping hands back everything recorded so far and leaves the log empty. Each later check
    // then sees only the signals raised since the previous `take`. A bare `log.take();` is how a
    // test throws away the signals of a setup step.
    Names take()
    {
        Names out;
        out.swap(names);
        return out;
    }
    // Public, so a test can check that nothing was raised without clearing what is already
    // recorded.
    Names names;
};

// Records every signal of the configuration handler that has no arguments. `gotMsg` carries a
// `MsgHolder`, so it is left to `QSignalSpy` and `SentTexts`.
void trackAll(SignalLog& log, ConfigMsgHandler* h)
{
    log.track(h, &ConfigMsgHandler::changed, "changed");
    log.track(h, &ConfigMsgHandler::accepted, "accepted");
    log.track(h, &ConfigMsgHandler::protoChanged, "protoChanged");
    log.track(h, &ConfigMsgHandler::indLedChanged, "indLedChanged");
    log.track(h, &ConfigMsgHandler::indSndChanged, "indSndChanged");
    log.track(h, &ConfigMsgHandler::indVibroChanged, "indVibroChanged");
    log.track(h, &ConfigMsgHandler::indLedLvlChanged, "indLedLvlChanged");
    log.track(h, &ConfigMsgHandler::indSndLvlChanged, "indSndLvlChanged");
    log.track(h, &ConfigMsgHandler::modeChanged, "modeChanged");
    log.track(h, &ConfigMsgHandler::wifiDetChanged, "wifiDetChanged");
    log.track(h, &ConfigMsgHandler::uavDetChanged, "uavDetChanged");
    log.track(h, &ConfigMsgHandler::rangesChanged, "rangesChanged");
    log.track(h, &ConfigMsgHandler::hwVersChanged, "hwVersChanged");
    log.track(h, &ConfigMsgHandler::fwVersChanged, "fwVersChanged");
    log.track(h, &ConfigMsgHandler::bootVersChanged, "bootVersChanged");
    log.track(h, &ConfigMsgHandler::md5SerialChanged, "md5SerialChanged");
    log.track(h, &ConfigMsgHandler::attenChanged, "attenChanged");
    log.track(h, &ConfigMsgHandler::sensChanged, "sensChanged");
    log.track(h, &ConfigMsgHandler::stringModeChanged, "stringModeChanged");
}

// The AI-prior handler's signals that have no arguments; `gotMsg` is watched separately.
void trackAll(SignalLog& log, AiPriorHandler* h)
{
    log.track(h, &AiPriorHandler::changed, "changed");
    log.track(h, &AiPriorHandler::aiChanged, "aiChanged");
    log.track(h, &AiPriorHandler::protoChanged, "protoChanged");
}

// The Q5 handler's signals that have no arguments; `gotMsg` is watched separately.
void trackAll(SignalLog& log, ConfigQ5Handler* h)
{
    log.track(h, &ConfigQ5Handler::changed, "changed");
    log.track(h, &ConfigQ5Handler::voiceEnChanged, "voiceEnChanged");
    log.track(h, &ConfigQ5Handler::dispLvlChanged, "dispLvlChanged");
    log.track(h, &ConfigQ5Handler::dispOffTimeChanged, "dispOffTimeChanged");
    log.track(h, &ConfigQ5Handler::indHeadLvlChanged, "indHeadLvlChanged");
    log.track(h, &ConfigQ5Handler::indHeadModeChanged, "indHeadModeChanged");
    log.track(h, &ConfigQ5Handler::btEnChanged, "btEnChanged");
    log.track(h, &ConfigQ5Handler::btPowerDbmChanged, "btPowerDbmChanged");
    log.track(h, &ConfigQ5Handler::voiceDbLvlChanged, "voiceDbLvlChanged");
    log.track(h, &ConfigQ5Handler::stringModeChanged, "stringModeChanged");
}

// The order in which `ConfigMsgHandler::accept` of a full CONFIG raises its notify signals. It
// differs from the declaration order checked at the end of this file: `stringModeChanged` comes
// right after `indSndLvlChanged`, and `sensChanged` comes before `attenChanged`. `accepted` and
// `changed` are not raised by such an accept.
const Names configNotifyOrder{
    "protoChanged",     "indLedChanged",     "indSndChanged",   "indVibroChanged", "indLedLvlChanged",
    "indSndLvlChanged", "stringModeChanged", "modeChanged",     "wifiDetChanged",  "uavDetChanged",
    "rangesChanged",    "hwVersChanged",     "fwVersChanged",   "bootVersChanged", "md5SerialChanged",
    "sensChanged",      "attenChanged"};

// Here the emission order on accept and the declaration order agree, so this one list serves both.
// `stringModeChanged` is declared but is not raised on accept.
const Names q5NotifyOrder{"voiceEnChanged",     "dispLvlChanged", "dispOffTimeChanged", "indHeadLvlChanged",
                          "indHeadModeChanged", "btEnChanged",    "btPowerDbmChanged",  "voiceDbLvlChanged"};

// The handler's own send runs first on changed(), so the test's record of
// changed() comes after the signals of the re-acceptance.
Names thenChanged(Names notify)
{
    // For example, `thenChanged(q5NotifyOrder)` gives nine names: the eight notify signals, then
    // "changed".
    notify.push_back("changed");
    return notify;
}

// A text that fails to parse records a test failure, but it still yields a holder around whatever
// `parseJson` returned. The test then goes on and fails at its own checks.
MsgHolder received(const std::string& text)
{
    auto msg = Msg::parseJson(text);
    EXPECT_TRUE(msg) << text;
    return MsgHolder(msg);
}

// Turns a `gotMsg` argument recorded by `QSignalSpy` back into JSON. The variant must hold a
// `MsgHolder`, which relies on the metatype registered in the fixture.
std::string text(const QVariant& holder) { return MsgToJsonParser::toJson(holder.value<MsgHolder>().getMsg()); }

// The text of every message a handler hands out, written while gotMsg is
// raised: the configuration handlers hand out their own message object, which
// their re-acceptance changes right after.
class SentTexts {
public:
    // Converts to text inside the slot. The stored holder would only show the message object after
    // the handler's re-acceptance has changed it. The lambda keeps `this`, so the object must not
    // move after construction.
    template <class T>
    explicit SentTexts(T* handler)
    {
        QObject::connect(handler, &T::gotMsg,
                         [this](MsgHolder m) { texts.push_back(MsgToJsonParser::toJson(m.getMsg())); });
    }
    // One entry per `gotMsg`, in order of sending.
    std::vector<std::string> texts;
};

// A detector's CONFIG without "hwVers".
const char* const detectorConfig =
    R"({"proto":"Q5","indLed":true,"indSnd":false,"indVibro":true,"indLedLvl":40,"indSndLvl":60,)"
    R"("mode":"BASE","wifiDet":false,"uavDet":true,"ranges":["STD_1200","EXT_2400"],)"
    R"("fwVers":"1.2.3","bootVers":"b7","md5Serial":"A1B2","atten":3,"type":"CONFIG"})";

// Registering `MsgHolder` once for the suite lets `QSignalSpy` store the argument of `gotMsg` and
// lets `QVariant::value<MsgHolder>()` read it back.
class HandlersTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { qRegisterMetaType<MsgHolder>("MsgHolder"); }
};

// ---- configuration handler ----

TEST_F(HandlersTest, ConfigSendsNothingWhileRangesAreEmpty)
{
    // A fresh handler has no known ranges, so each `changed()` below must be swallowed without a
    // send.
    ConfigMsgHandler h;
    SignalLog log;
    trackAll(log, &h);
    QSignalSpy sent(&h, &ConfigMsgHandler::gotMsg);

    // Raised from outside, as the QML does. Only the test's own record appears: no send and no
    // re-acceptance signals.
    emit h.changed();
    EXPECT_EQ(log.take(), Names{"changed"});

    // A valid wire name raises `changed()` itself. The handler still holds back the send because
    // the ranges are empty.
    h.setStringMode("AUTO");
    EXPECT_EQ(log.take(), Names{"changed"});

    // Neither an empty list written nor a CONFIG without ranges makes them known.
    h.setProperty("ranges", QVariant::fromValue(QList<int>{}));
    // This accept raises notify signals, which the next `take` discards. Only the missing ranges
    // matter here.
    h.accept(received(R"({"proto":"Q4","indLed":true,"type":"CONFIG"})"));
    log.take();
    emit h.changed();
    EXPECT_EQ(log.take(), Names{"changed"});

    // Three `changed()` raisings in all, and none of them sent anything.
    EXPECT_EQ(sent.count(), 0);
}

TEST_F(HandlersTest, ConfigStartsWithItsOwnDefaults)
{
    ConfigMsgHandler h;
    EXPECT_EQ(h.property("enumMode").toString(), "ECO");
    EXPECT_EQ(h.property("stringMode").toString(), QString::fromUtf8("Экономичный"));
    EXPECT_EQ(h.property("sens").toString(), "???");
    EXPECT_EQ(h.property("proto").toInt(), 0);
    EXPECT_EQ(h.property("indLedLvl").toInt(), 75);
    EXPECT_EQ(h.property("indSndLvl").toInt(), 100);
}

TEST_F(HandlersTest, ConfigAcceptRaisesEveryNotifySignalInOrder)
{
    ConfigMsgHandler h;
    SignalLog log;
    trackAll(log, &h);

    // An empty holder, an OK reply and an AI_PRIOR message are all ignored and raise no signal.
    h.accept(MsgHolder());
    h.accept(received(R"({"respOn":"CONFIG","type":"OK"})"));
    h.accept(received(R"({"aiPrior":"CITY","type":"AI_PRIOR"})"));
    EXPECT_TRUE(log.take().empty());

    // "Q5" maps to protocol ordinal 2, STD_1200 and EXT_2400 map to range ordinals 0 and 3, and
    // atten 3 gives sensitivity MID. The absent hwVers becomes an empty string.
    h.accept(received(detectorConfig));
    EXPECT_EQ(log.take(), configNotifyOrder);
    EXPECT_EQ(h.getProto(), 2);
    EXPECT_EQ(h.enumMode(), "BASE");
    EXPECT_EQ(h.getRanges(), (QList<int>{0, 3}));
    EXPECT_EQ(h.getSens(), "MID");
    EXPECT_EQ(h.getHwVers(), "");
}

TEST_F(HandlersTest, ConfigSendCarriesEveryFieldAfterAnEdit)
{
    ConfigMsgHandler h;
    SignalLog log;
    trackAll(log, &h);
    QSignalSpy sent(&h, &ConfigMsgHandler::gotMsg);
    SentTexts sentTexts(&h);
    h.accept(received(detectorConfig));
    // Drops the signals of the initial accept so that only the edit's effects remain.
    log.take();

    // As the documents do: write a property, then raise changed().
    h.setProperty("wifiDet", 2);
    h.setProperty("indSndLvl", 85);
    // Property writes raise nothing; all their effect waits for `changed()`.
    EXPECT_TRUE(log.names.empty());
    emit h.changed();

    // Exactly one send, though two properties were written.
    ASSERT_EQ(sent.count(), 1);
    // Every field is present, including `hwVers` as "" although the received CONFIG lacked it.
    // wifiDet 2 goes out as true. The keys follow a fixed order that ends with type.
    EXPECT_EQ(sentTexts.texts[0], "{\n"
                                      "\"proto\" : \"Q5\",\n"
                                      "\"indLed\" : true,\n"
                                      "\"indSnd\" : false,\n"
                                      "\"indVibro\" : true,\n"
                                      "\"indLedLvl\" : 40,\n"
                                      "\"indSndLvl\" : 85,\n"
                                      "\"mode\" : \"BASE\",\n"
                                      "\"wifiDet\" : true,\n"
                                      "\"uavDet\" : true,\n"
                                      "\"ranges\" : [\n"
                                      "\"STD_1200\",\n"
                                      "\"EXT_2400\"\n"
                                      "],\n"
                                      "\"hwVers\" : \"\",\n"
                                      "\"fwVers\" : \"1.2.3\",\n"
                                      "\"bootVers\" : \"b7\",\n"
                                      "\"md5Serial\" : \"A1B2\",\n"
                                      "\"atten\" : 3,\n"
                                      "\"type\" : \"CONFIG\"\n"
                                      "}");
    // The handler takes its own message back: every bound control refreshes.
    EXPECT_EQ(log.take(), thenChanged(configNotifyOrder));
    // The written 2 came back as 1: it was sent as JSON true and then re-accepted.
    EXPECT_EQ(h.getWifiDet(), 1);
}

TEST_F(HandlersTest, ConfigKeepsRangesOnAnEmptyOrUnknownList)
{
    // Each case starts from its own handler, so no earlier write affects it.
    const QList<int> known{0, 3}; // the ranges of detectorConfig

    struct Case {
        const char* what;
        QList<int> written;
        QList<int> expected;
    };
    // A write that is empty, or that holds only unknown ordinals, leaves {0, 3}. Otherwise the
    // unknown ordinals are dropped: {2, 9, -1, 5} keeps {2, 5}.
    const Case cases[] = {
        {"empty list", {}, known},
        {"only unknown ordinals", {9, -1}, known},
        {"unknown ordinals dropped", {2, 9, -1, 5}, {2, 5}},
    };
    for (const auto& c : cases) {
        ConfigMsgHandler fresh;
        fresh.accept(received(detectorConfig));
        fresh.setProperty("ranges", QVariant::fromValue(c.written));
        EXPECT_EQ(fresh.getRanges(), c.expected) << c.what;
    }

    // A received empty array keeps them too, and still raises rangesChanged.
    ConfigMsgHandler h;
    h.accept(received(detectorConfig));
    QSignalSpy rangesChanged(&h, &ConfigMsgHandler::rangesChanged);
    // The range list stays, yet `rangesChanged` still fires once. Bound controls refresh to the
    // unchanged value.
    h.accept(received(R"({"ranges":[],"type":"CONFIG"})"));
    EXPECT_EQ(h.getRanges(), known);
    EXPECT_EQ(rangesChanged.count(), 1);
}

TEST_F(HandlersTest, ConfigSetStringModeTakesOnlyExactWireNames)
{
    ConfigMsgHandler h;
    h.accept(received(detectorConfig));
    SignalLog log;
    trackAll(log, &h);
    QSignalSpy sent(&h, &ConfigMsgHandler::gotMsg);

    // Lower case, mixed case, a trailing blank, the display name, an empty string and "FIELD" (an
    // AI-prior profile, not a mode) are each rejected. None of them raises a signal or sends.
    for (const char* name : {"auto", "Auto", "AUTO ", "Авто", "", "FIELD"})
        h.setStringMode(QString::fromUtf8(name));
    EXPECT_TRUE(log.take().empty());
    EXPECT_EQ(sent.count(), 0);
    EXPECT_EQ(h.enumMode(), "BASE");

    // An accepted name sends a CONFIG with the new mode, then re-accepts it. That is where the
    // full notify sequence before the test's `changed` comes from.
    h.setStringMode("AUTO");
    ASSERT_EQ(sent.count(), 1);
    // The spy holds the handler's own message object, read here after the re-acceptance. The mode
    // is AUTO either way.
    const auto sentMsg = std::static_pointer_cast<ConfigMsg>(sent.at(0).at(0).value<MsgHolder>().getMsg());
    EXPECT_EQ(sentMsg->getMode(), DetModeEnum::AUTO);
    EXPECT_EQ(log.take(), thenChanged(configNotifyOrder));
    EXPECT_EQ(h.property("enumMode").toString(), "AUTO");
    EXPECT_EQ(h.property("stringMode").toString(), QString::fromUtf8("Авто"));
}

TEST_F(HandlersTest, ConfigSensitivityCyclesAndFollowsAttenuation)
{
    ConfigMsgHandler h;
    QSignalSpy sensChanged(&h, &ConfigMsgHandler::sensChanged);
    QSignalSpy attenChanged(&h, &ConfigMsgHandler::attenChanged);

    struct Step {
        const char* sens;
        int atten;
    };
    // Starting from the unknown level, `nextSens` goes LOW (6), MID (3), HIGH (0) and back to LOW
    // (6).
    const Step cycle[] = {{"LOW", 6}, {"MID", 3}, {"HIGH", 0}, {"LOW", 6}};
    int n = 0;
    for (const auto& step : cycle) {
        h.nextSens();
        EXPECT_EQ(h.getSens(), step.sens) << "step " << n;
        EXPECT_EQ(h.getAtten(), step.atten) << "step " << n;
        // Each step raises `sensChanged` once. `attenChanged` never fires, although the
        // attenuation changes with every step.
        EXPECT_EQ(sensChanged.count(), ++n);
    }
    EXPECT_EQ(attenChanged.count(), 0);

    const Step byAtten[] = {{"LOW", 6}, {"MID", 3}, {"HIGH", 0}, {"???", 5}, {"???", -3}};
    for (const auto& c : byAtten) {
        h.setProperty("atten", c.atten);
        EXPECT_EQ(h.property("sens").toString(), c.sens) << c.atten;
    }
}

TEST_F(HandlersTest, SensLevelTable)
{
    struct Case {
        SensLevelEnum level;
        const char* name;
        int atten;
        SensLevelEnum next;
    };
    const Case cases[] = {
        {SensLevelEnum::UNKNOWN, "???", 0, SensLevelEnum::LOW},
        {SensLevelEnum::LOW, "LOW", 6, SensLevelEnum::MIDDLE},
        {SensLevelEnum::MIDDLE, "MID", 3, SensLevelEnum::HIGH},
        {SensLevelEnum::HIGH, "HIGH", 0, SensLevelEnum::LOW},
        // Outside the table: no read beyond it.
        {static_cast<SensLevelEnum>(4), "???", 0, SensLevelEnum::LOW},
        {static_cast<SensLevelEnum>(-2), "???", 0, SensLevelEnum::LOW},
    };
    for (const auto& c : cases) {
        const SensLevel s(c.level);
        // The ordinal names the failing case in the message.
        EXPECT_EQ(s.getEnumName(), c.name) << s.ordinal();
        EXPECT_EQ(s.getAtten(), c.atten) << s.ordinal();
        EXPECT_EQ(s.next(), c.next) << s.ordinal();
    }
    EXPECT_EQ(SensLevel::byAtten(6), SensLevelEnum::LOW);
    EXPECT_EQ(SensLevel::byAtten(3), SensLevelEnum::MIDDLE);
    EXPECT_EQ(SensLevel::byAtten(0), SensLevelEnum::HIGH);
    EXPECT_EQ(SensLevel::byAtten(5), SensLevelEnum::UNKNOWN);
}

TEST_F(HandlersTest, ConfigIgnoresOutOfRangeOrdinals)
{
    ConfigMsgHandler h;
    h.accept(received(detectorConfig));
    SignalLog log;
    trackAll(log, &h);

    // These protocol and mode ordinals are refused: no signal, and the earlier values stay.
    for (int bad : {4, 7, -1})
        h.setProperty("proto", bad);
    for (int bad : {4, 9, -1})
        h.setProperty("mode", bad);
    EXPECT_TRUE(log.take().empty());
    EXPECT_EQ(h.getProto(), 2);
    EXPECT_EQ(h.enumMode(), "BASE");

    // A message built in code with values outside the vocabularies keeps the
    // handler's own values; nothing reads a table beyond its end.
    auto odd = std::make_shared<ConfigMsg>(ConfigMsgBuilder()
                                               .proto(static_cast<ProtoEnum>(7))
                                               .mode(static_cast<DetModeEnum>(9))
                                               .ranges({static_cast<FreqModeEnum>(12)})
                                               .build());
    // Protocol, mode, its display name and the ranges all keep their earlier values. The lone
    // unknown range ordinal 12 leaves the list as it was, just as a written list of only unknown
    // ordinals does.
    h.accept(MsgHolder(odd));
    EXPECT_EQ(h.getProto(), 2);
    EXPECT_EQ(h.enumMode(), "BASE");
    EXPECT_EQ(h.stringMode(), QString::fromUtf8("Базовый"));
    EXPECT_EQ(h.getRanges(), (QList<int>{0, 3}));
}

// ---- AI-prior handler ----

Names cycleOf(AiPriorHandler& h, std::size_t steps)
{
    // The current selection, then the selection after each of `steps` calls to `nextAiPrior`.
    // Passing the list length minus one makes both lists the same length.
    Names out{h.enumAiPrior().toStdString()};
    for (std::size_t i = 0; i < steps; ++i) {
        h.nextAiPrior();
        out.push_back(h.enumAiPrior().toStdString());
    }
    return out;
}

TEST_F(HandlersTest, AiPriorListsPerProtocolVersionAndTheirCycle)
{
    struct Case {
        int proto;
        Names cycle; // the selection, then after each nextAiPrior()
    };
    // With protocol 0 the profile list is empty, and the selection shows "". With 1 to 3 it cycles
    // DEFAULT, FIELD, CITY and wraps back to DEFAULT.
    const Case cases[] = {
        {0, {"", "", ""}},
        {1, {"DEFAULT", "FIELD", "CITY", "DEFAULT"}},
        {2, {"DEFAULT", "FIELD", "CITY", "DEFAULT"}},
        {3, {"DEFAULT", "FIELD", "CITY", "DEFAULT"}},
    };
    for (const auto& c : cases) {
        AiPriorHandler h;
        EXPECT_EQ(h.property("enumAiPrior").toString(), "NONE");
        EXPECT_EQ(h.property("shortName").toString(), QString::fromUtf8("Нет"));
        QSignalSpy aiChanged(&h, &AiPriorHandler::aiChanged);
        // The first write changes the protocol and raises `aiChanged` once. Writing the same value
        // again raises nothing.
        h.setProperty("proto", c.proto);
        EXPECT_EQ(aiChanged.count(), 1) << c.proto;
        h.setProperty("proto", c.proto);
        EXPECT_EQ(aiChanged.count(), 1) << c.proto;
        EXPECT_EQ(cycleOf(h, c.cycle.size() - 1), c.cycle) << c.proto;
        // One signal for the protocol plus one per `nextAiPrior`. For protocol 0 that is 1 + 2 =
        // 3, so stepping an empty list still raises `aiChanged`.
        EXPECT_EQ(aiChanged.count(), static_cast<int>(c.cycle.size())) << c.proto;
    }

    AiPriorHandler q2;
    q2.setProto(0);
    // Protocol 0 has no profile, so `changed()` has nothing to send.
    QSignalSpy sent(&q2, &AiPriorHandler::gotMsg);
    EXPECT_EQ(q2.shortName(), "");
    emit q2.changed();
    EXPECT_EQ(sent.count(), 0);

    AiPriorHandler q4;
    q4.setProto(1);
    // Protocol 1 selects DEFAULT, whose short name is this display label.
    EXPECT_EQ(q4.shortName(), QString::fromUtf8("Оптим"));
}

TEST_F(HandlersTest, AiPriorTakesReceivedProfilesTheListHolds)
{
    AiPriorHandler h;
    h.setProto(1);
    SignalLog log;
    trackAll(log, &h);

    // A profile that is in the list becomes the selection and raises `aiChanged` once.
    h.accept(received(R"({"aiPrior":"CITY","type":"AI_PRIOR"})"));
    EXPECT_EQ(h.enumAiPrior(), "CITY");
    EXPECT_EQ(log.take(), Names{"aiChanged"});

    // Not in the list (AUTO, unset, outside the vocabulary): the selection stays.
    h.accept(received(R"({"aiPrior":"AUTO","type":"AI_PRIOR"})"));
    h.accept(received(R"({"aiPrior":"city","type":"AI_PRIOR"})"));
    h.accept(MsgHolder(std::make_shared<AiPriorMsg>(AiPriorMsgBuilder().aiPrior(static_cast<AiPriorEnum>(9)).build())));
    EXPECT_EQ(h.enumAiPrior(), "CITY");
    // Each rejected message still raises `aiChanged`, though the selection stays CITY.
    EXPECT_EQ(log.take(), (Names{"aiChanged", "aiChanged", "aiChanged"}));

    // An empty holder and a CONFIG raise nothing at all.
    h.accept(MsgHolder());
    h.accept(received(detectorConfig));
    EXPECT_TRUE(log.take().empty());
}

TEST_F(HandlersTest, AiPriorSetByExactNameSends)
{
    AiPriorHandler h;
    h.setProto(2);
    SignalLog log;
    trackAll(log, &h);
    QSignalSpy sent(&h, &AiPriorHandler::gotMsg);

    // Only exact wire names count. Lower or mixed case, the display name, a trailing blank and the
    // empty string are each ignored without a signal.
    for (const char* name : {"field", "Field", "Поле", "FIELD ", ""})
        h.setAiPrior(QString::fromUtf8(name));
    EXPECT_TRUE(log.take().empty());
    EXPECT_EQ(sent.count(), 0);

    h.setAiPrior("FIELD");
    // `aiChanged` comes first, then `changed`, on which the handler sends its selection.
    EXPECT_EQ(log.take(), (Names{"aiChanged", "changed"}));
    ASSERT_EQ(sent.count(), 1);
    EXPECT_EQ(text(sent.at(0).at(0)), "{\n\"aiPrior\" : \"FIELD\",\n\"type\" : \"AI_PRIOR\"\n}");

    // A profile the list lacks keeps the selection, which is sent again.
    h.setAiPrior("AUTO");
    // AUTO is not in the list: the selection stays FIELD, yet both signals fire and the send
    // repeats.
    EXPECT_EQ(log.take(), (Names{"aiChanged", "changed"}));
    ASSERT_EQ(sent.count(), 2);
    EXPECT_EQ(text(sent.at(1).at(0)), "{\n\"aiPrior\" : \"FIELD\",\n\"type\" : \"AI_PRIOR\"\n}");
    // Each send is a message of its own.
    EXPECT_NE(sent.at(0).at(0).value<MsgHolder>().getMsg(), sent.at(1).at(0).value<MsgHolder>().getMsg());
}

TEST_F(HandlersTest, AiPriorIgnoresOutOfRangeVersions)
{
    // Protocol 1, then one step, leaves FIELD selected, so that a wrongly accepted version would
    // show as a change.
    AiPriorHandler h;
    h.setProto(1);
    h.nextAiPrior();
    QSignalSpy aiChanged(&h, &AiPriorHandler::aiChanged);
    for (int bad : {4, 7, -1})
        h.setProperty("proto", bad);
    // Versions 4, 7 and -1 are refused without a signal, and the selection is kept.
    EXPECT_EQ(aiChanged.count(), 0);
    EXPECT_EQ(h.getProto(), 1);
    EXPECT_EQ(h.enumAiPrior(), "FIELD");
}

// ---- Q5 handler ----

TEST_F(HandlersTest, Q5FirstSendHoldsOnlyWrittenKeysThenEveryKey)
{
    ConfigQ5Handler h;
    SignalLog log;
    trackAll(log, &h);
    QSignalSpy sent(&h, &ConfigQ5Handler::gotMsg);
    SentTexts sentTexts(&h);

    // Silent writes, as with the configuration handler.
    h.setProperty("dispLvl", 40);
    h.setProperty("voiceDbLvl", -94);
    EXPECT_TRUE(log.names.empty());
    emit h.changed();
    ASSERT_EQ(sent.count(), 1);
    // The first send carries only the keys written so far, plus `indHeadLvl` at 0. `indHeadLvl`
    // appears the same way in the setMode case further down.
    EXPECT_EQ(sentTexts.texts[0], "{\n"
                                      "\"dispLvl\" : 40,\n"
                                      "\"indHeadLvl\" : 0,\n"
                                      "\"voiceDbLvl\" : -94,\n"
                                      "\"type\" : \"CONFIG_Q5\"\n"
                                      "}");
    // Re-accepting its own message raises all eight notify signals before the test's `changed`.
    EXPECT_EQ(log.take(), thenChanged(q5NotifyOrder));

    h.setProperty("indHeadLvl", 30);
    emit h.changed();
    ASSERT_EQ(sent.count(), 2);
    // After that re-acceptance every key is sent, with the unwritten ones at their defaults:
    // false, 0 and OFF.
    EXPECT_EQ(sentTexts.texts[1], "{\n"
                                      "\"voiceEn\" : false,\n"
                                      "\"dispLvl\" : 40,\n"
                                      "\"dispOffTime\" : 0,\n"
                                      "\"indHeadLvl\" : 30,\n"
                                      "\"indHeadMode\" : \"OFF\",\n"
                                      "\"btEn\" : false,\n"
                                      "\"btPowerDbm\" : 0,\n"
                                      "\"voiceDbLvl\" : -94,\n"
                                      "\"type\" : \"CONFIG_Q5\"\n"
                                      "}");
}

TEST_F(HandlersTest, Q5AcceptRaisesEveryNotifySignalInOrder)
{
    ConfigQ5Handler h;
    SignalLog log;
    trackAll(log, &h);

    // An empty holder and a CONFIG are ignored; only CONFIG_Q5 counts.
    h.accept(MsgHolder());
    h.accept(received(detectorConfig));
    EXPECT_TRUE(log.take().empty());

    h.accept(received(R"({"voiceEn":true,"dispOffTime":30,"indHeadMode":"SOUND","btPowerDbm":4,"type":"CONFIG_Q5"})"));
    // All eight signals fire, even for keys the message left out.
    EXPECT_EQ(log.take(), q5NotifyOrder);
    EXPECT_TRUE(h.getVoiceEn());
    EXPECT_EQ(h.getDispOffTime(), 30);
    EXPECT_EQ(h.enumMode(), "SOUND");
    EXPECT_EQ(h.getBtPowerDbm(), 4);
    // `indHeadLvl` was absent and keeps its 0.
    EXPECT_EQ(h.getIndHeadLvl(), 0);
}

TEST_F(HandlersTest, Q5SetModeTakesOnlyExactWireNames)
{
    ConfigQ5Handler h;
    SignalLog log;
    trackAll(log, &h);
    QSignalSpy sent(&h, &ConfigQ5Handler::gotMsg);
    SentTexts sentTexts(&h);

    // Wrong case, a blank in place of the underscore, the empty string and the detector mode AUTO
    // are each rejected.
    for (const char* name : {"sound", "Sound", "EW CONTROL", "", "AUTO"})
        h.setMode(name);
    EXPECT_TRUE(log.take().empty());
    EXPECT_EQ(sent.count(), 0);
    EXPECT_EQ(h.enumMode(), "OFF");

    h.setMode("EW_CONTROL");
    // EW_CONTROL is head-mode ordinal 2.
    EXPECT_EQ(h.getIndHeadMode(), 2);
    EXPECT_EQ(h.enumMode(), "EW_CONTROL");
    ASSERT_EQ(sent.count(), 1);
    // The send holds only the head level and mode.
    EXPECT_EQ(sentTexts.texts[0],
              "{\n\"indHeadLvl\" : 0,\n\"indHeadMode\" : \"EW_CONTROL\",\n\"type\" : \"CONFIG_Q5\"\n}");
    EXPECT_EQ(log.take(), thenChanged(q5NotifyOrder));
}

TEST_F(HandlersTest, Q5IgnoresOutOfRangeHeadModes)
{
    ConfigQ5Handler h;
    h.setMode("SOUND");
    // SOUND is ordinal 1; ordinals 3, 5 and -1 are refused and it stays.
    for (int bad : {3, 5, -1})
        h.setProperty("indHeadMode", bad);
    EXPECT_EQ(h.getIndHeadMode(), 1);

    auto odd = std::make_shared<ConfigQ5Msg>(ConfigQ5MsgBuilder().indHeadMode(static_cast<HeadModeEnum>(5)).build());
    // An out-of-range mode in a built message is also ignored.
    h.accept(MsgHolder(odd));
    EXPECT_EQ(h.enumMode(), "SOUND");
}

// ---- reach from the QML ----

TEST_F(HandlersTest, QmlReadsPropertiesAndCallsInvokablesAndSlots)
{
    ConfigMsgHandler conf;
    AiPriorHandler ai;
    ConfigQ5Handler q5;
    QQmlEngine engine;
    // Context properties make the three handlers reachable by these names in the QML below.
    engine.rootContext()->setContextProperty("confHndlr", &conf);
    engine.rootContext()->setContextProperty("aiPriorHndlr", &ai);
    engine.rootContext()->setContextProperty("confQ5Hndlr", &q5);
    QSignalSpy confSent(&conf, &ConfigMsgHandler::gotMsg);
    QSignalSpy aiSent(&ai, &AiPriorHandler::gotMsg);
    QSignalSpy q5Sent(&q5, &ConfigQ5Handler::gotMsg);

    QQmlComponent component(&engine);
    // `head` reads the Q5 mode through a call, not a property, and `edit` assigns it again after
    // `setMode`.
    component.setData(R"(
import QtQml 2.15
QtObject {
    property string mode: confHndlr.enumMode
    property string sens: confHndlr.sens
    property string ai: aiPriorHndlr.enumAiPrior
    property string head: confQ5Hndlr.enumMode()
    function take(holder) { confHndlr.accept(holder) }
    function edit() {
        confHndlr.wifiDet = true
        confHndlr.setStringMode("CONT")
        confHndlr.nextSens()
        confHndlr.changed()
        aiPriorHndlr.proto = confHndlr.proto
        aiPriorHndlr.nextAiPrior()
        aiPriorHndlr.setAiPrior("CITY")
        confQ5Hndlr.indHeadLvl = 55
        confQ5Hndlr.setMode("SOUND")
        head = confQ5Hndlr.enumMode()
    }
}
)",
                      QUrl());
    // The component owns nothing else, so the `unique_ptr` frees the root at the end of the test.
    std::unique_ptr<QObject> root(component.create());
    ASSERT_TRUE(root) << component.errorString().toStdString();
    EXPECT_EQ(root->property("mode").toString(), "ECO");
    EXPECT_EQ(root->property("ai").toString(), "NONE");
    EXPECT_EQ(root->property("head").toString(), "OFF");

    // The holder travels as a QVariant into the JavaScript function, which hands it to `accept`.
    ASSERT_TRUE(QMetaObject::invokeMethod(root.get(), "take",
                                          Q_ARG(QVariant, QVariant::fromValue(received(detectorConfig)))));
    EXPECT_EQ(conf.getProto(), 2);
    EXPECT_EQ(root->property("mode").toString(), "BASE");
    EXPECT_EQ(root->property("sens").toString(), "MID");

    ASSERT_TRUE(QMetaObject::invokeMethod(root.get(), "edit"));
    // CONT came through `setStringMode`, which sent and re-accepted.
    EXPECT_EQ(root->property("mode").toString(), "CONT");
    // Before the edit, atten 3 gave MID; `nextSens` moved it to HIGH, and the second send carried
    // atten 0.
    EXPECT_EQ(root->property("sens").toString(), "HIGH");
    EXPECT_EQ(root->property("ai").toString(), "CITY");
    EXPECT_EQ(root->property("head").toString(), "SOUND");
    EXPECT_EQ(conf.getWifiDet(), 1);
    // One send from `setStringMode` and one from the explicit `changed()`. The property write and
    // `nextSens` sent nothing.
    EXPECT_EQ(confSent.count(), 2);
    // The protocol becomes 2, so the list starts at DEFAULT, and the step gives FIELD. Only
    // `setAiPrior` sends.
    EXPECT_EQ(aiSent.count(), 1);
    // The level write is silent; `setMode` sends once.
    EXPECT_EQ(q5Sent.count(), 1);
    EXPECT_EQ(q5.getIndHeadLvl(), 55);
}

TEST_F(HandlersTest, SignalsAreDeclaredInContractOrder)
{
    // Collects the signature of each signal in the order of the meta-object's method table.
    auto signalNames = [](const QMetaObject& mo) {
        Names out;
        // Starting at `methodOffset` skips the methods inherited from base classes and keeps only
        // the class's own.
        for (int i = mo.methodOffset(); i < mo.methodCount(); ++i)
            if (mo.method(i).methodType() == QMetaMethod::Signal)
                out.push_back(mo.method(i).methodSignature().toStdString());
        return out;
    };
    // The declared order: `changed` and `gotMsg` first, then `accepted`, then the notify signals,
    // with `sensChanged` and `stringModeChanged` last.
    const Names conf{"changed()",          "gotMsg(MsgHolder)",  "accepted()",         "protoChanged()",
                     "indLedChanged()",    "indSndChanged()",    "indVibroChanged()",  "indLedLvlChanged()",
                     "indSndLvlChanged()", "modeChanged()",      "wifiDetChanged()",   "uavDetChanged()",
                     "rangesChanged()",    "hwVersChanged()",    "fwVersChanged()",    "bootVersChanged()",
                     "md5SerialChanged()", "attenChanged()",     "sensChanged()",      "stringModeChanged()"};
    EXPECT_EQ(signalNames(ConfigMsgHandler::staticMetaObject), conf);

    EXPECT_EQ(signalNames(AiPriorHandler::staticMetaObject),
              (Names{"changed()", "gotMsg(MsgHolder)", "aiChanged()", "protoChanged()"}));

    // The Q5 declaration order is the emission order with `stringModeChanged` added at the end.
    Names q5{"changed()", "gotMsg(MsgHolder)"};
    for (const auto& n : q5NotifyOrder)
        q5.push_back(n + "()");
    q5.push_back("stringModeChanged()");
    EXPECT_EQ(signalNames(ConfigQ5Handler::staticMetaObject), q5);
}

} // namespace
