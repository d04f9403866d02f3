// Factory-default configuration messages per protocol version.

#include "defaults.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Keeps the messages' order, so comparing the result with a case's list checks both which messages
// getDefaults builds and the order they come in; an empty list gives an empty vector.
std::vector<MsgTypeEnum> typesOf(const std::vector<std::shared_ptr<Msg>>& msgs)
{
    std::vector<MsgTypeEnum> types;
    for (const auto& msg : msgs)
        types.push_back(msg->getType());
    return types;
}

// Rebuilds the exact text parseMsg gives for a default CONFIG, with keys in written order and
// joined by newlines. Only the protocol name and the inner lines of the ranges array vary, so
// configText("Q2", threeBands) puts the three EXT band names, one per line, between "[\n" and
// "\n]".
std::string configText(const std::string& proto, const std::string& ranges)
{
    return "{\n\"proto\" : \"" + proto +
           "\",\n\"indLed\" : true,\n\"indSnd\" : true,\n\"indVibro\" : false,\n"
           "\"indLedLvl\" : 50,\n\"indSndLvl\" : 100,\n\"mode\" : \"BASE\",\n"
           "\"wifiDet\" : false,\n\"uavDet\" : true,\n\"ranges\" : [\n" +
           ranges + "\n],\n\"atten\" : 0,\n\"type\" : \"CONFIG\"\n}";
}

// Q2 and Q4 defaults list these three bands; the four-band list below, with STD_1200 first, is the
// one for Q5 and Q5EW.
const std::string threeBands = "\"EXT_2400\",\n\"EXT_4900\",\n\"EXT_5800\"";
const std::string fourBands = "\"STD_1200\",\n\"EXT_2400\",\n\"EXT_4900\",\n\"EXT_5800\"";

} // namespace

TEST(Defaults, MessagesPerVersionInSendingOrder)
{
    using T = MsgTypeEnum;
    struct Case {
        ProtoEnum proto;
        std::vector<MsgTypeEnum> types;
    };
    // Each list is the exact sequence getDefaults returns: AI_PRIOR is last from Q4 on, and Q5 and
    // Q5EW insert their own messages after CONFIG.
    const Case cases[] = {
        {ProtoEnum::Q2, {T::CONFIG}},
        {ProtoEnum::Q4, {T::CONFIG, T::AI_PRIOR}},
        {ProtoEnum::Q5, {T::CONFIG, T::CONFIG_Q5, T::AI_PRIOR}},
        {ProtoEnum::Q5EW, {T::CONFIG, T::CONFIG_Q5, T::CONFIG_EW, T::AI_PRIOR}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Proto(c.proto).name());
        auto msgs = Defaults::getDefaults(c.proto);
        // ASSERT, not EXPECT: the indexing into msgs below needs the list to have the checked
        // length, so a mismatch ends this case first.
        ASSERT_EQ(typesOf(msgs), c.types);
        // CONFIG and CONFIG_EW are those of the given version.
        EXPECT_EQ(std::static_pointer_cast<ConfigMsg>(msgs[0])->getProto(), c.proto);
        if (c.proto == ProtoEnum::Q5EW) {
            // Index 2 holds CONFIG_EW only in the Q5EW list, which is why the cast sits under this
            // condition; the four targets match the four bands of Q5EW.
            auto ew = std::static_pointer_cast<ConfigEwMsg>(msgs[2]);
            EXPECT_EQ(ew->getTargets().size(), 4u);
        }
    }
}

TEST(Defaults, ConfigTextPerVersion)
{
    struct Case {
        ProtoEnum proto;
        std::string text;
    };
    const Case cases[] = {
        {ProtoEnum::Q2, configText("Q2", threeBands)},
        {ProtoEnum::Q4, configText("Q4", threeBands)},
        {ProtoEnum::Q5, configText("Q5", fourBands)},
        {ProtoEnum::Q5EW, configText("Q5EW", fourBands)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Proto(c.proto).name());
        auto config = Defaults::getDefaultConfigMsg(c.proto);
        // A whole-text comparison catches key order, spacing and every default value at once, not
        // only the fields that have getters.
        EXPECT_EQ(config->parseMsg(), c.text);
        // Version and serial texts are left for the detector to fill in.
        for (const char* key : {"hwVers", "fwVers", "bootVers", "md5Serial"})
            EXPECT_FALSE(config->initVals.at(key)) << key;
    }
}

TEST(Defaults, AiPriorAndQ5Settings)
{
    // Whole-text checks again; a changed default value or key order in either message fails here.
    EXPECT_EQ(Defaults::getDefaultAiPriorMsg()->parseMsg(), "{\n\"aiPrior\" : \"DEFAULT\",\n\"type\" : \"AI_PRIOR\"\n}");
    EXPECT_EQ(Defaults::getDefaultConfigQ5Msg()->parseMsg(),
              "{\n\"voiceEn\" : true,\n\"dispLvl\" : 50,\n\"dispOffTime\" : 30,\n\"indHeadLvl\" : 25,\n"
              "\"indHeadMode\" : \"SOUND\",\n\"btEn\" : false,\n\"btPowerDbm\" : 0,\n\"voiceDbLvl\" : -97,\n"
              "\"type\" : \"CONFIG_Q5\"\n}");
}

TEST(Defaults, EwTargetsSpanTheWidestModeOfEachBand)
{
    struct Edges {
        float min;
        float max;
    };
    // The extended plans: 1.2, 2.4, 4.9 and 5.8 GHz.
    const std::vector<Edges> fourBands{{830, 1730}, {2350, 2550}, {4800, 5460}, {5470, 6100}};
    const std::vector<Edges> threeBands{{2350, 2550}, {4800, 5460}, {5470, 6100}};
    struct Case {
        ProtoEnum proto;
        std::vector<Edges> edges;
    };
    const Case cases[] = {
        {ProtoEnum::Q2, threeBands},
        {ProtoEnum::Q5EW, fourBands},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Proto(c.proto).name());
        // Targets come in band order, so index i pairs with the i-th edges entry: Q2 gets three,
        // Q5EW four, the same band split as the CONFIG ranges.
        auto targets = Defaults::getDefaultConfigEwMsg(c.proto)->getTargets();
        ASSERT_EQ(targets.size(), c.edges.size());
        for (std::size_t i = 0; i < targets.size(); ++i) {
            SCOPED_TRACE(i);
            const auto& t = targets[i];
            // A null target would crash the getters below, so it stops this index instead.
            ASSERT_TRUE(t);
            EXPECT_FLOAT_EQ(t->getFreqMin(), c.edges[i].min);
            EXPECT_FLOAT_EQ(t->getFreqMax(), c.edges[i].max);
            EXPECT_EQ(t->getSigType(), SigTypeEnum::ALL);
            EXPECT_EQ(t->getTimeSecOfDetect(), 10);
            EXPECT_EQ(t->getLvlOver(), -95);
            EXPECT_EQ(t->getPrior(), 0);
            EXPECT_EQ(t->getActType(), EwActivateEnum::TIMEOUT);
            EXPECT_EQ(t->getTimeout(), 60);
            EXPECT_EQ(t->getEwOutId(), 0);
            EXPECT_TRUE(t->getEwOutConf().empty());
            // Every field counts as set, the empty ewOutConf included; the text check after the
            // loop shows that the empty field is written.
            for (const auto& [key, set] : t->initVals)
                EXPECT_TRUE(set) << key;
        }
    }
    // The empty output configuration is written, as an empty object.
    auto text = Defaults::getDefaultConfigEwMsg(ProtoEnum::Q5EW)->parseMsg();
    EXPECT_NE(text.find("\"ewOutConf\" : {}"), std::string::npos) << text;
}

TEST(Defaults, EveryCallBuildsNewObjects)
{
    // Each first object is edited, ranges cleared and a firmware text set, before the same
    // defaults are asked for again; a cached shared instance would carry these edits into the
    // later results.
    auto first = Defaults::getDefaultConfigMsg(ProtoEnum::Q5);
    first->setFwVers("0.0");
    first->setRanges({});
    auto firstEw = Defaults::getDefaultConfigEwMsg(ProtoEnum::Q5EW);
    firstEw->getTargets()[0]->setLvlOver(-50);
    auto firstQ5 = Defaults::getDefaultConfigQ5Msg();
    firstQ5->setDispLvl(1);

    EXPECT_EQ(Defaults::getDefaultConfigMsg(ProtoEnum::Q5)->parseMsg(), configText("Q5", fourBands));
    EXPECT_EQ(Defaults::getDefaultConfigEwMsg(ProtoEnum::Q5EW)->getTargets()[0]->getLvlOver(), -95);
    EXPECT_EQ(Defaults::getDefaultConfigQ5Msg()->getDispLvl(), 50);
    auto a = Defaults::getDefaults(ProtoEnum::Q5EW);
    auto b = Defaults::getDefaults(ProtoEnum::Q5EW);
    // Pointer inequality per position: the two Q5EW lists share no message object.
    for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_NE(a[i], b[i]);
}
