// Vocabularies, channel plans, protocol versions and the message-type table.

#include "ai-prior.h"
#include "conf-param-type.h"
#include "det-mode.h"
#include "ew-activate.h"
#include "ew-state.h"
#include "freq-list.h"
#include "head-mode.h"
#include "master-freq-mode.h"
#include "msg-type.h"
#include "proto.h"
#include "sig-type.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// Every enumerator's name looks up to itself, and lookups are exact.
template <class V>
void expectLookupsExact()
{
    // The same lookup rules are checked for each vocabulary, whatever its size.
    const auto values = V::values();
    // values() and getLength() must agree, so indexing values by ordinal stays in range.
    ASSERT_EQ(static_cast<int>(values.size()), V::getLength());
    for (int i = 0; i < V::getLength(); ++i) {
        V v(values[static_cast<std::size_t>(i)]);
        EXPECT_EQ(v.ordinal(), i);
        // Looking up a value's own name must give back that same value.
        EXPECT_EQ(V::getEnumValue(v.name()), v.getValue()) << v.name();
        std::string lower = v.name();
        for (auto& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // Lookup is case-sensitive: the lowercased name must not match.
        EXPECT_FALSE(V::getEnumValue(lower)) << lower;
        // No trimming: a trailing space makes the lookup fail.
        EXPECT_FALSE(V::getEnumValue(v.name() + " ")) << v.name();
        // No prefix matching: the name without its last character must not match; for a one-letter
        // name this is the empty text, also checked below.
        EXPECT_FALSE(V::getEnumValue(v.name().substr(0, v.name().size() - 1))) << v.name();
    }
    EXPECT_FALSE(V::getEnumValue(""));
}

} // namespace

// Every vocabulary, including the protocol versions and the message types, keeps the same exact
// lookup rules.
TEST(Vocabulary, LookupsAreExactInEveryVocabulary)
{
    expectLookupsExact<DetMode>();
    expectLookupsExact<AiPrior>();
    expectLookupsExact<HeadMode>();
    expectLookupsExact<SigType>();
    expectLookupsExact<EwActivate>();
    expectLookupsExact<EwState>();
    expectLookupsExact<ConfParamType>();
    expectLookupsExact<FreqMode>();
    expectLookupsExact<MasterFreqMode>();
    expectLookupsExact<Proto>();
    expectLookupsExact<MsgType>();
}

TEST(Vocabulary, SmallVocabularies)
{
    // name() is the identifier, while getName() and getShortName() are the display texts.
    EXPECT_EQ(DetMode(DetModeEnum::BASE).name(), "BASE");
    EXPECT_EQ(DetMode(DetModeEnum::BASE).getName(), "Базовый");
    EXPECT_EQ(DetMode(DetModeEnum::BASE).getShortName(), "Станд");
    EXPECT_EQ(AiPrior(AiPriorEnum::DEFAULT).getShortName(), "Оптим");
    EXPECT_EQ(AiPrior(AiPriorEnum::FIELD).getName(), "Поле");
    // Lookup goes by identifier only; a display name does not match.
    EXPECT_FALSE(DetMode::getEnumValue("Базовый"));
    // The same identifier names different values in two vocabularies, with different ordinals (2
    // in DetMode, 0 in AiPrior).
    EXPECT_EQ(DetMode::getEnumValue("AUTO"), DetModeEnum::AUTO);
    EXPECT_EQ(AiPrior::getEnumValue("AUTO"), AiPriorEnum::AUTO);
    EXPECT_EQ(static_cast<int>(*DetMode::getEnumValue("AUTO")), 2);
    EXPECT_EQ(static_cast<int>(*AiPrior::getEnumValue("AUTO")), 0);
    EXPECT_EQ(static_cast<int>(*SigType::getEnumValue("ALL")), 5);
    EXPECT_EQ(static_cast<int>(*HeadMode::getEnumValue("EW_CONTROL")), 2);
    EXPECT_EQ(static_cast<int>(*EwState::getEnumValue("ERROR")), 3);
    EXPECT_EQ(static_cast<int>(*ConfParamType::getEnumValue("BOOLEAN")), 2);
    EXPECT_EQ(static_cast<int>(*EwActivate::getEnumValue("TIMEOUT")), 1);
    const int lengths[] = {DetMode::getLength(), AiPrior::getLength(),    HeadMode::getLength(),
                           SigType::getLength(), EwActivate::getLength(), EwState::getLength(),
                           ConfParamType::getLength()};
    // Lengths in the order DetMode, AiPrior, HeadMode, SigType, EwActivate, EwState,
    // ConfParamType.
    EXPECT_EQ(std::vector<int>(std::begin(lengths), std::end(lengths)), (std::vector<int>{4, 5, 3, 6, 2, 4, 3}));
}

TEST(Vocabulary, ChannelPlans)
{
    // Each row gives a plan's channel count, first and last frequency, and view name.
    struct Case {
        FreqModeEnum mode;
        std::size_t count;
        float first, last;
        const char* view;
    } cases[] = {
        {FreqModeEnum::STD_1200, 69, 1000, 1680, "1.2"}, {FreqModeEnum::EXT_1200, 91, 830, 1730, "1.2+"},
        {FreqModeEnum::STD_2400, 15, 2400, 2484, "2.4"}, {FreqModeEnum::EXT_2400, 21, 2350, 2550, "2.4+"},
        {FreqModeEnum::STD_4900, 35, 5150, 5354, "4.9"}, {FreqModeEnum::EXT_4900, 67, 4800, 5460, "4.9+"},
        {FreqModeEnum::STD_5800, 22, 5725, 5851, "5.8"}, {FreqModeEnum::EXT_5800, 64, 5470, 6100, "5.8+"},
    };
    for (const auto& c : cases) {
        FreqMode mode(c.mode);
        auto freqs = mode.getFreqList()->getFreqs();
        ASSERT_EQ(freqs.size(), c.count) << mode.name();
        EXPECT_EQ(freqs.front(), c.first) << mode.name();
        EXPECT_EQ(freqs.back(), c.last) << mode.name();
        // The minimum and maximum are the ends of the plan's list; for STD_2400 that is 2400 and
        // 2484 over 15 channels.
        EXPECT_EQ(mode.getMinFreq(), c.first);
        EXPECT_EQ(mode.getMaxFreq(), c.last);
        EXPECT_EQ(mode.getViewName(), c.view);
        // For the eight fixed plans the visible index is the ordinal; CUSTOM below is the
        // exception, with -1.
        EXPECT_EQ(mode.getVisibleIndex(), mode.ordinal());
        // The table's lists are never written as message text.
        EXPECT_FALSE(mode.getFreqList()->initVals.at("freqs"));
        // A second FreqMode of the same plan returns the very same list object, so the lists are
        // shared per plan.
        EXPECT_EQ(mode.getFreqList().get(), FreqMode(c.mode).getFreqList().get());
    }
    FreqMode custom(FreqModeEnum::CUSTOM);
    EXPECT_EQ(custom.name(), "CUSTOM");
    EXPECT_EQ(custom.getViewName(), "Заданный");
    EXPECT_EQ(custom.getVisibleIndex(), -1);
    EXPECT_EQ(custom.getMinFreq(), 0.0f);
    EXPECT_EQ(custom.getMaxFreq(), 0.0f);
    // CUSTOM still has a list object, only an empty one, and zero as both bounds.
    ASSERT_TRUE(custom.getFreqList());
    EXPECT_TRUE(custom.getFreqList()->getFreqs().empty());

    MasterFreqMode band(MasterFreqModeEnum::R_2400);
    // A master band lists its standard plan and then its extended one, and the extended plan is
    // the one with the widest range.
    EXPECT_EQ(band.getModes(), (std::vector<FreqModeEnum>{FreqModeEnum::STD_2400, FreqModeEnum::EXT_2400}));
    EXPECT_EQ(band.getMaxRangeFreqMode(), FreqModeEnum::EXT_2400);
    EXPECT_EQ(band.getViewName(), "2.4ГГц");
}

TEST(Vocabulary, ProtocolVersions)
{
    // Q5EW has ordinal 3 and is found only by its exact upper-case name.
    EXPECT_EQ(static_cast<int>(*Proto::getEnumValue("Q5EW")), 3);
    EXPECT_FALSE(Proto::getEnumValue("q5"));
    // Q2 offers no AI priors, while Q4 offers three.
    EXPECT_TRUE(Proto(ProtoEnum::Q2).getAiPriors().empty());
    EXPECT_EQ(Proto(ProtoEnum::Q4).getAiPriors(),
              (std::vector<AiPriorEnum>{AiPriorEnum::DEFAULT, AiPriorEnum::FIELD, AiPriorEnum::CITY}));
    EXPECT_EQ(Proto(ProtoEnum::Q4).getMasterModes(),
              (std::vector<MasterFreqModeEnum>{MasterFreqModeEnum::R_2400, MasterFreqModeEnum::R_4900,
                                               MasterFreqModeEnum::R_5800}));
    EXPECT_EQ(Proto(ProtoEnum::Q5).getMasterModes().front(), MasterFreqModeEnum::R_1200);
    // Q5EW has four master bands, one more than the three of Q4.
    EXPECT_EQ(Proto(ProtoEnum::Q5EW).getMasterModes().size(), 4u);
    EXPECT_EQ(Proto(ProtoEnum::Q2).getFreqModes().size(), 6u);
    EXPECT_EQ(Proto(ProtoEnum::Q5).getFreqModes().front(), FreqModeEnum::STD_1200);
    EXPECT_EQ(Proto(ProtoEnum::Q2).getDesc(), "Norvaxe v1-5 (2.4 4.9 5.8)");
    // Ordinals follow the protocol order, so comparing ordinals compares versions.
    EXPECT_LT(Proto(ProtoEnum::Q4).ordinal(), Proto(ProtoEnum::Q5).ordinal());
}

TEST(Vocabulary, MessageTypes)
{
    EXPECT_EQ(MsgType::getLength(), 50);
    // CONFIG_Q5 has ordinal 31, as in the class tuple of the registry tests.
    EXPECT_EQ(static_cast<int>(*MsgType::getEnumValue("CONFIG_Q5")), 31);
    EXPECT_FALSE(MsgType::getEnumValue("config"));
    EXPECT_FALSE(MsgType::getEnumValue("CONFIG "));
    EXPECT_EQ(MsgType(MsgType::values().front()).name(), "CONFIG");
    EXPECT_EQ(MsgType(MsgType::values().back()).name(), "USB_NODE_INIT");

    // The lowest protocol version of each type, in ordinal order.
    const char* since = "QQQQQQQQQQQ" "5" "QQQQQQQQQQQ" "4444" "55555555" "EEEEEEEEEEEEEE" "Q";
    // Q = Q2, 4 = Q4, 5 = Q5, E = Q5EW
    ASSERT_EQ(std::string(since).size(), 50u);
    for (int i = 0; i < 50; ++i) {
        // Any character other than Q, 4 or 5 stands for Q5EW; for example position 11 holds '5',
        // which gives Q5, as SET_MASK_RANGES is checked below.
        const ProtoEnum expected = since[i] == 'Q'   ? ProtoEnum::Q2
                                   : since[i] == '4' ? ProtoEnum::Q4
                                   : since[i] == '5' ? ProtoEnum::Q5
                                                     : ProtoEnum::Q5EW;
        // Casting i to the enum assumes that the type ordinals run from 0 to 49 without gaps.
        EXPECT_EQ(MsgType(static_cast<MsgTypeEnum>(i)).getSinceProto(), expected) << i;
    }
    EXPECT_EQ(MsgType(MsgTypeEnum::SET_MASK_RANGES).getSinceProto(), ProtoEnum::Q5);
    EXPECT_EQ(MsgType(MsgTypeEnum::APPLY_EXT_MEM).getSinceProto(), ProtoEnum::Q5EW);
}

// Eight threads read three tables at once, so the first use of each table is racing with the
// others.
TEST(Vocabulary, TablesAreSafeToBuildFromManyThreads)
{
    // Whichever thread comes first builds a table; all see the same rows.
    std::vector<std::thread> threads;
    std::vector<std::string> names(8);
    for (std::size_t i = 0; i < names.size(); ++i)
        threads.emplace_back([&names, i] {
            names[i] = MsgType(MsgTypeEnum::USB_NODE_INIT).name() +
                       FreqMode(FreqModeEnum::EXT_5800).getViewName() + Proto(ProtoEnum::Q5EW).name();
        });
    // All threads are joined before the names are read.
    for (auto& t : threads)
        t.join();
    for (const auto& n : names)
        EXPECT_EQ(n, "USB_NODE_INIT5.8+Q5EW");
}
