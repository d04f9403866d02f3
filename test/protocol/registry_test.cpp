// The message registry: reading any text into its class, writing any message
// by its type, request prototypes, and a round trip over every class.

#include "all-msgs.h"
#include "conf-param.h"
#include "ew-output-state.h"
#include "ew-output.h"
#include "ew-target.h"
#include "msg-to-json-parser.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

using AllMessages =
    std::tuple<ConfigMsg, GetConfigMsg, OkMsg, FailMsg, ScanResultMsg, FreqsMsg, StateMsg, GetStateMsg,
               ConfigRangesMsg, GetConfigRangesMsg, SetMaskMsg, SetMaskRangesMsg, MaskResultMsg, ScanMsg,
               ToBootloadMsg, StartFlashing, WriteFlashMsg, EndFlashingMsg, SetFactoryMsg, GetVersMsg, VersMsg,
               ShutdownMsg, TestOutsMsg, SdrModeMsg, SdrDataMsg, GetAiPriorMsg, AiPriorMsg, WriteExtMemoryMsg,
               GetConfigFreqCalibMsg, ConfigFreqCalibMsg, GetConfigQ5Msg, ConfigQ5Msg, GetStateQ5Msg, StateQ5Msg,
               ToAppMsg, GetEwHardwareMsg, EwHardwareMsg, GetConfigEwMsg, ConfigEwMsg, SwitchEwOutputMsg,
               GetEwOutputStatesMsg, EwOutputStatesMsg, GetFreqRangeAttenMsg, FreqRangeAttenMsg, AiModeMsg,
               AiDataMsg, GetBluetoothMacMsg, BluetoothMacMsg, ApplyExtMemoryMsg, UsbNodeInitMsg>;

// Gives every field a value that is not its zero value and survives the text
// exactly (floats with few binary digits), and marks it set.
struct Filler {
    // Each overload writes a non-default value into one field type; fill() walks a message's
    // fields and picks the overload by the field's static type, recursing into lists, shared
    // records and band maps.
    void operator()(bool& v) { v = true; }
    void operator()(int& v) { v = -97; }
    // 9007199254740993 is 2^53 + 1, which a double cannot hold exactly, so the value only comes
    // back unchanged if the reader keeps integers as integers.
    void operator()(long& v) { v = 9007199254740993L; }
    void operator()(float& v) { v = 2412.5f; }
    void operator()(double& v) { v = -0.25; }
    // Quotes, a backslash and non-ASCII letters, so the writer's escaping and the reader's
    // unescaping both take part in the round trip.
    void operator()(std::string& v) { v = "a \"quoted\" \\ Текст"; }
    template <class E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
    void operator()(E& v)
    {
        // The last listed value rather than the first, so an enum field that was left at its first
        // value would show up as a mismatch.
        v = VocabularyOf<E>::type::values().back();
    }
    void operator()(AnyMap& v)
    {
        // A nested object holding an array of an integer, a fraction, a string, null and a bool,
        // so each JSON kind inside a free-form map is carried through.
        v = {{"x", Json(10)}, {"b", Json::parse(R"({"n": [1, 0.5, "s", null, true]})")}};
    }
    template <class T>
    void operator()(std::vector<T>& v)
    {
        // Two items, not one, so the separator between list items is written and read as well.
        v.resize(2);
        for (auto& item : v)
            (*this)(item);
    }
    template <class R>
    void operator()(std::shared_ptr<R>& v)
    {
        // A fresh record is allocated before filling; its own initVals are set by the recursive
        // fill() call.
        v = std::make_shared<R>();
        fill(*v);
    }
    // operator[] inserts two default entries, and each is then filled; the two keys make the map
    // write more than one member.
    template <class V>
    void operator()(std::map<MasterFreqModeEnum, V>& v)
    {
        (*this)(v[MasterFreqModeEnum::R_5800]);
        (*this)(v[MasterFreqModeEnum::R_1200]);
    }
    template <class C>
    void fill(C& obj)
    {
        // visitFields hands over each field's key and a reference to it; marking initVals[key] is
        // what makes the writer emit the field at all.
        C::visitFields(obj, [&](const std::string& key, auto& value) {
            (*this)(value);
            obj.initVals[key] = true;
        });
    }
};

template <class C>
void expectRoundTrip()
{
    auto msg = std::make_shared<C>();
    Filler().fill(*msg);
    // The dispatching writer and the class's own parseMsg must give the same text, byte for byte.
    const std::string text = MsgToJsonParser::toJson(msg);
    EXPECT_EQ(text, msg->parseMsg());

    // Msg::parseJson picks the class from the text's "type" field.
    auto back = Msg::parseJson(text);
    ASSERT_TRUE(back) << text;
    ASSERT_EQ(back->getType(), msg->getType()) << text;
    // The static cast is sound only because the ASSERT above returns first when the type differs.
    auto typed = std::static_pointer_cast<C>(back);
    EXPECT_EQ(typed->initVals, msg->initVals) << text;
    // Every field read back must be marked set, not only present in the map.
    for (const auto& [key, set] : typed->initVals)
        EXPECT_TRUE(set) << MsgType(msg->getType()).name() << " " << key;
    // Writing the read message again must reproduce the first text exactly, so nothing is lost or
    // reordered.
    EXPECT_EQ(MsgToJsonParser::toJson(back), text);
    // The class reader and the type's reader agree.
    auto viaType = MsgType::getParseFunc(msg->getType())(text);
    ASSERT_TRUE(viaType);
    EXPECT_EQ(MsgToJsonParser::toJson(viaType), text);
}

// The comma fold runs expectRoundTrip for each tuple class in order; a failed ASSERT leaves only
// that class's call, so the later classes still run.
template <class Tuple, std::size_t... I>
void roundTripAll(std::index_sequence<I...>)
{
    (expectRoundTrip<std::tuple_element_t<I, Tuple>>(), ...);
}

} // namespace

TEST(Registry, EveryClassRoundTripsWithEveryFieldSet)
{
    roundTripAll<AllMessages>(std::make_index_sequence<std::tuple_size_v<AllMessages>>());
}

TEST(Registry, EveryTypeHasItsClass)
{
    // The tuple lists the classes in ordinal order.
    std::vector<int> ordinals;
    // Each class is default-constructed through AllMessages{} and its getType recorded, so every
    // class must set its own type in its default constructor.
    std::apply([&](auto... msgs) { (ordinals.push_back(static_cast<int>(msgs.getType())), ...); }, AllMessages{});
    ASSERT_EQ(ordinals.size(), 50u);
    // Position i holding ordinal i means the tuple covers all 50 types, each exactly once.
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(ordinals[static_cast<std::size_t>(i)], i);
    for (auto type : MsgType::values()) {
        // The extra "unknown" key must be skipped, and with no field set the writer emits only the
        // type line.
        const std::string text = "{\"type\": \"" + MsgType(type).name() + "\", \"unknown\": 1}";
        auto msg = Msg::parseJson(text);
        ASSERT_TRUE(msg) << text;
        EXPECT_EQ(msg->getType(), type);
        EXPECT_EQ(MsgToJsonParser::toJson(msg), "{\n\"type\" : \"" + MsgType(type).name() + "\"\n}");
    }
}

TEST(Registry, TextsNamingNoTypeReadAsNothing)
{
    // Each text fails in its own way: no type, a number, a wrong case, a trailing space, null, an
    // array, trailing text after the object, an empty text and a cut-off object.
    for (const char* text : {R"({})", R"({"type": 4})", R"({"type": "config"})", R"({"type": "CONFIG "})",
                             R"({"type": null})", R"(["type", "CONFIG"])", R"({"type": "CONFIG"} x)", "", "{"})
        EXPECT_FALSE(Msg::parseJson(text)) << text;
}

TEST(Registry, RequestPrototypes)
{
    // Each response type paired with the request type its prototype must carry.
    const std::pair<MsgTypeEnum, MsgTypeEnum> expected[] = {
        {MsgTypeEnum::CONFIG, MsgTypeEnum::GET_CONFIG},
        {MsgTypeEnum::STATE, MsgTypeEnum::GET_STATE},
        {MsgTypeEnum::CONFIG_RANGES, MsgTypeEnum::GET_CONFIG_RANGES},
        {MsgTypeEnum::VERS, MsgTypeEnum::GET_VERS},
        {MsgTypeEnum::AI_PRIOR, MsgTypeEnum::GET_AI_PRIOR},
        {MsgTypeEnum::CONFIG_FREQ_CALIB, MsgTypeEnum::GET_CONFIG_FREQ_CALIB},
        {MsgTypeEnum::CONFIG_Q5, MsgTypeEnum::GET_CONFIG_Q5},
        {MsgTypeEnum::STATE_Q5, MsgTypeEnum::GET_STATE_Q5},
        {MsgTypeEnum::EW_HARDWARE, MsgTypeEnum::GET_EW_HARDWARE},
        {MsgTypeEnum::CONFIG_EW, MsgTypeEnum::GET_CONFIG_EW},
        {MsgTypeEnum::EW_OUTPUT_STATES, MsgTypeEnum::GET_EW_OUTPUT_STATES},
        {MsgTypeEnum::BLUETOOTH_MAC, MsgTypeEnum::GET_BLUETOOTH_MAC},
    };
    int withPrototype = 0;
    for (auto type : MsgType::values()) {
        // getRequestMsg gives a null pointer for types that have no request prototype.
        auto request = MsgType(type).getRequestMsg();
        if (!request)
            continue;
        ++withPrototype;
        auto it = std::find_if(std::begin(expected), std::end(expected),
                               [&](const auto& e) { return e.first == type; });
        ASSERT_NE(it, std::end(expected)) << MsgType(type).name();
        EXPECT_EQ(request->getType(), it->second);
        // Two calls must return the same object, so the prototype is built once and shared.
        EXPECT_EQ(request.get(), MsgType(type).getRequestMsg().get()) << "one shared prototype";
        EXPECT_EQ(MsgToJsonParser::toJson(request), "{\n\"type\" : \"" + MsgType(it->second).name() + "\"\n}");
    }
    // The count matches the twelve rows, so every listed pair has a prototype and no other type
    // has one.
    EXPECT_EQ(withPrototype, 12);
    // FREQ_RANGE_ATTEN has a GET_ counterpart in the tuple but still no prototype.
    EXPECT_FALSE(MsgType(MsgTypeEnum::FREQ_RANGE_ATTEN).getRequestMsg());
    EXPECT_FALSE(MsgType(MsgTypeEnum::OK).getRequestMsg());
}

TEST(Registry, WriterDispatch)
{
    // A null message is written as an empty object rather than failing.
    EXPECT_EQ(MsgToJsonParser::toJson(nullptr), "{}");
    EXPECT_EQ(MsgToJsonParser::toJson(std::make_shared<GetStateMsg>()), "{\n\"type\" : \"GET_STATE\"\n}");
    auto odd = std::make_shared<Msg>();
    // Ordinal 50 is one past the last type, so the writer finds no class for it and returns an
    // empty text.
    odd->setType(static_cast<MsgTypeEnum>(50));
    EXPECT_EQ(MsgToJsonParser::toJson(odd), "");
}
