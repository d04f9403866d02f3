// EW records and EW messages: exact writer texts and tolerant reading.

#include "conf-param.h"
#include "ew-output-state.h"
#include "ew-output.h"
#include "ew-target.h"

#include "config-ew-msg.h"
#include "ew-hardware-msg.h"
#include "ew-output-states-msg.h"
#include "freq-range-atten-msg.h"
#include "get-config-ew-msg.h"
#include "get-ew-hardware-msg.h"
#include "get-ew-output-states-msg.h"
#include "get-freq-range-atten-msg.h"
#include "switch-ew-output-msg.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// The target that the factory defaults build for one band.
std::shared_ptr<EwTarget> defaultTarget(float freqMin, float freqMax)
{
    // Every field is set and only the band varies. kTarget1200 and kConfigEwTwoTargets are the
    // exact texts these values must write, so changing any builder argument here means changing
    // those constants too.
    return std::make_shared<EwTarget>(EwTargetBuilder()
                                          .freqMin(freqMin)
                                          .freqMax(freqMax)
                                          .sigType(SigTypeEnum::ALL)
                                          .timeSecOfDetect(10)
                                          .lvlOver(-95)
                                          .prior(0)
                                          .actType(EwActivateEnum::TIMEOUT)
                                          .timeout(60)
                                          .ewOutId(0)
                                          .ewOutConf({})
                                          .build());
}

// Expected text of defaultTarget(830, 1730). Fields come in declaration order, floats have six
// decimals, enums are written by name, the empty free-form map is {}, and no newline follows the
// closing brace.
const char* const kTarget1200 = R"({
"freqMin" : 830.000000,
"freqMax" : 1730.000000,
"sigType" : "ALL",
"timeSecOfDetect" : 10,
"lvlOver" : -95,
"prior" : 0,
"actType" : "TIMEOUT",
"timeout" : 60,
"ewOutId" : 0,
"ewOutConf" : {}
})";

// Both default targets inside "targets", each record on its own lines, with the message's "type"
// key written after the fields. The reader test also feeds this text in and requires it to come
// back byte for byte.
const char* const kConfigEwTwoTargets = R"({
"targets" : [
{
"freqMin" : 830.000000,
"freqMax" : 1730.000000,
"sigType" : "ALL",
"timeSecOfDetect" : 10,
"lvlOver" : -95,
"prior" : 0,
"actType" : "TIMEOUT",
"timeout" : 60,
"ewOutId" : 0,
"ewOutConf" : {}
},
{
"freqMin" : 2350.000000,
"freqMax" : 2550.000000,
"sigType" : "ALL",
"timeSecOfDetect" : 10,
"lvlOver" : -95,
"prior" : 0,
"actType" : "TIMEOUT",
"timeout" : 60,
"ewOutId" : 0,
"ewOutConf" : {}
}
],
"type" : "CONFIG_EW"
})";

// Reads text with the class's own reader and writes the result again;
// "<none>" when the reader gives an empty pointer. A message must come back
// with its own class's type whatever the text says.
template <class C>
std::string readWrite(const std::string& text)
{
    // Message readers return a pointer to the message base, record readers a pointer to the
    // record; either is empty when the text is rejected.
    auto read = C::parseJson(text);
    if (!read)
        return "<none>";
    // A message's type is compared with that of a default-built C, and the pointer is cast down
    // before writing. Records carry no type and are written through the returned pointer directly.
    if constexpr (std::is_base_of_v<Msg, C>) {
        EXPECT_EQ(read->getType(), C().getType()) << text;
        return std::static_pointer_cast<C>(read)->parseMsg();
    } else {
        return read->parseMsg();
    }
}

} // namespace

// ---- Exact texts of the writers ----

TEST(EwWriter, DefaultTargetOfTheLowBand)
{
    // Pins every formatting rule of a fully set record at once.
    EXPECT_EQ(defaultTarget(830, 1730)->parseMsg(), kTarget1200);
}

TEST(EwWriter, ConfigEwWithTwoTargets)
{
    // Targets keep the order the builder got them in, so 830 is written before 2350.
    auto msg = ConfigEwMsgBuilder().targets({defaultTarget(830, 1730), defaultTarget(2350, 2550)}).build();
    EXPECT_EQ(msg.parseMsg(), kConfigEwTwoTargets);
}

TEST(EwWriter, SwitchEwOutputWithEmptyConf)
{
    // A bool is written as true, an empty conf as {}, and the type comes after every field.
    auto msg = SwitchEwOutputMsgBuilder().id(2).on(true).conf({}).build();
    EXPECT_EQ(msg.parseMsg(), "{\n"
                              "\"id\" : 2,\n"
                              "\"on\" : true,\n"
                              "\"conf\" : {},\n"
                              "\"type\" : \"SWITCH_EW_OUTPUT\"\n"
                              "}");
}

TEST(EwWriter, FreqRangeAttenInBandOrder)
{
    // Inserted out of band order on purpose.
    auto msg = FreqRangeAttenMsgBuilder()
                   .attens({{MasterFreqModeEnum::R_5800, 0}, {MasterFreqModeEnum::R_2400, 3}})
                   .build();
    // The band map is written in band order, so R_2400 comes first although it was inserted
    // second. Inline map entries are separated by ",\n" and have no space after the colon, unlike
    // the record fields.
    EXPECT_EQ(msg.parseMsg(), "{\n"
                              "\"attens\" : {\"R_2400\":3,\n"
                              "\"R_5800\":0},\n"
                              "\"type\" : \"FREQ_RANGE_ATTEN\"\n"
                              "}");
}

TEST(EwWriter, FreeFormMapEntriesInKeyOrder)
{
    // AnyMap values are Json objects held in std::any; the writer has to cast them back to Json to
    // print them.
    AnyMap conf;
    conf["ranges"] = Json::array({1, 2});
    // "mode" is inserted after "ranges" yet written first, because the free-form map is written in
    // key order.
    conf["mode"] = Json("AUTO");
    auto target = EwTargetBuilder().ewOutConf(conf).build();
    // Only the field that was set appears; an array inside a free-form value prints with ", "
    // between items.
    EXPECT_EQ(target.parseMsg(), "{\n"
                                 "\"ewOutConf\" : {\"mode\":\"AUTO\",\n"
                                 "\"ranges\":[1, 2]}\n"
                                 "}");
}

TEST(EwWriter, RecordsInDeclarationOrder)
{
    // The setters are called in the reverse of the written order; the expected text below follows
    // declaration order, not call order. numMin -0.5 checks the sign with six decimals.
    auto number = std::make_shared<ConfParam>(ConfParamBuilder()
                                                  .strRegex("^[0-9]+$")
                                                  .numMax(5)
                                                  .numMin(-0.5)
                                                  .type(ConfParamTypeEnum::NUMBER)
                                                  .descRu("Мощность")
                                                  .name("power")
                                                  .build());
    // The quotes in desc must be escaped as \" in the output, while the non-ASCII descRu text is
    // written as it is, unescaped.
    auto output = EwOutputBuilder().params({number}).descRu("Выход").desc("Out \"A\"").id(7).build();
    EXPECT_EQ(output.parseMsg(), "{\n"
                                 "\"id\" : 7,\n"
                                 "\"desc\" : \"Out \\\"A\\\"\",\n"
                                 "\"descRu\" : \"Выход\",\n"
                                 "\"params\" : [\n"
                                 "{\n"
                                 "\"name\" : \"power\",\n"
                                 "\"descRu\" : \"Мощность\",\n"
                                 "\"type\" : \"NUMBER\",\n"
                                 "\"numMin\" : -0.500000,\n"
                                 "\"numMax\" : 5.000000,\n"
                                 "\"strRegex\" : \"^[0-9]+$\"\n"
                                 "}\n"
                                 "]\n"
                                 "}");

    // The state enum is written by its name, ERROR.
    auto state = EwOutputStateBuilder().stateMsg("overheat").state(EwStateEnum::ERROR).id(1).build();
    EXPECT_EQ(state.parseMsg(), "{\n"
                                "\"id\" : 1,\n"
                                "\"state\" : \"ERROR\",\n"
                                "\"stateMsg\" : \"overheat\"\n"
                                "}");
}

TEST(EwWriter, NothingSetWritesTheEmptyForms)
{
    // A record with no field set writes an opening brace, an empty line and a closing brace, not
    // "{}".
    EXPECT_EQ(ConfParam().parseMsg(), "{\n\n}");
    EXPECT_EQ(EwOutput().parseMsg(), "{\n\n}");
    EXPECT_EQ(EwTarget().parseMsg(), "{\n\n}");
    EXPECT_EQ(EwOutputState().parseMsg(), "{\n\n}");

    // Each message built with no field set must write only its type. The second item of each pair
    // is the name expected on the wire.
    const std::vector<std::pair<std::string, std::string>> messages = {
        {GetEwHardwareMsgBuilder().build().parseMsg(), "GET_EW_HARDWARE"},
        {EwHardwareMsgBuilder().build().parseMsg(), "EW_HARDWARE"},
        {GetConfigEwMsgBuilder().build().parseMsg(), "GET_CONFIG_EW"},
        {ConfigEwMsgBuilder().build().parseMsg(), "CONFIG_EW"},
        {SwitchEwOutputMsgBuilder().build().parseMsg(), "SWITCH_EW_OUTPUT"},
        {GetEwOutputStatesMsgBuilder().build().parseMsg(), "GET_EW_OUTPUT_STATES"},
        {EwOutputStatesMsgBuilder().build().parseMsg(), "EW_OUTPUT_STATES"},
        {GetFreqRangeAttenMsgBuilder().build().parseMsg(), "GET_FREQ_RANGE_ATTEN"},
        {FreqRangeAttenMsgBuilder().build().parseMsg(), "FREQ_RANGE_ATTEN"},
    };
    // The whole text is compared, so any field that leaked into an empty message would fail here.
    for (const auto& [text, wireName] : messages)
        EXPECT_EQ(text, "{\n\"type\" : \"" + wireName + "\"\n}");
}

TEST(EwWriter, RemovedFieldsAreDroppedAndZeroed)
{
    // Starts from the full default target so that each removed field is seen to disappear from a
    // text where it was present.
    auto target = defaultTarget(830, 1730);
    target->removeSigType();
    target->removeActType();
    target->removeEwOutConf();
    // After removal the getters give NONE and ALWAYS; the field is not just hidden from the
    // writer.
    EXPECT_EQ(target->getSigType(), SigTypeEnum::NONE);
    EXPECT_EQ(target->getActType(), EwActivateEnum::ALWAYS);
    // Only the three removed keys are gone; the other fields keep their values and their order.
    EXPECT_EQ(target->parseMsg(), "{\n"
                                  "\"freqMin\" : 830.000000,\n"
                                  "\"freqMax\" : 1730.000000,\n"
                                  "\"timeSecOfDetect\" : 10,\n"
                                  "\"lvlOver\" : -95,\n"
                                  "\"prior\" : 0,\n"
                                  "\"timeout\" : 60,\n"
                                  "\"ewOutId\" : 0\n"
                                  "}");
}

// A free-form value that a caller filled with something other than a Json:
// a log line, and the rest of the map is still written.
TEST(EwWriter, NonJsonFreeFormValueLogsBadAnyCast)
{
    // "b" holds a plain int, not a Json, so the writer's cast to Json fails for that entry only.
    AnyMap conf;
    conf["a"] = Json(1);
    conf["b"] = std::any(42);

    // The failed cast is reported on stdout, one line for each write that meets it; two writes
    // give two lines.
    testing::internal::CaptureStdout();
    const std::string msgText = SwitchEwOutputMsgBuilder().conf(conf).build().parseMsg();
    const std::string targetText = EwTargetBuilder().ewOutConf(conf).build().parseMsg();
    const std::string logged = testing::internal::GetCapturedStdout();

    EXPECT_EQ(logged, "bad any cast\nbad any cast\n");
    // Only the text up to "b": is fixed; what follows the key of the bad entry is left open, but
    // the entry still does not abort the map.
    EXPECT_NE(msgText.find("\"conf\" : {\"a\":1,\n\"b\":"), std::string::npos) << msgText;
    EXPECT_NE(targetText.find("\"ewOutConf\" : {\"a\":1,\n\"b\":"), std::string::npos) << targetText;
    // The text stays readable; the bad entry is not taken back as 42.
    auto back = SwitchEwOutputMsg::parseJson(msgText);
    // The written text must still be accepted by the reader.
    ASSERT_TRUE(back);
    auto backConf = std::static_pointer_cast<SwitchEwOutputMsg>(back)->getConf();
    ASSERT_EQ(backConf.count("a"), 1u);
    // Only "a" is checked on the way back; nothing is required of "b".
    EXPECT_EQ(std::any_cast<Json>(backConf["a"]), Json(1));
}

// ---- Reading ----

TEST(EwReader, ConfigEwExampleReadsAndWritesBackUnchanged)
{
    // The sample text goes through the message reader, which must give a CONFIG_EW message.
    auto msg = ConfigEwMsg::parseJson(kConfigEwTwoTargets);
    ASSERT_TRUE(msg);
    ASSERT_EQ(msg->getType(), MsgTypeEnum::CONFIG_EW);
    auto configEw = std::static_pointer_cast<ConfigEwMsg>(msg);
    auto targets = configEw->getTargets();
    ASSERT_EQ(targets.size(), 2u);
    ASSERT_TRUE(targets[0] && targets[1]);
    EXPECT_EQ(targets[1]->getFreqMin(), 2350.0f);
    EXPECT_EQ(targets[1]->getFreqMax(), 2550.0f);
    EXPECT_EQ(targets[0]->getLvlOver(), -95);
    EXPECT_EQ(targets[0]->getActType(), EwActivateEnum::TIMEOUT);
    // The reader marks ewOutConf as present although the map is empty; that is how the empty map
    // is written back as {} below, while a null ewOutConf leaves the field unset.
    EXPECT_TRUE(targets[0]->initVals.at("ewOutConf"));
    EXPECT_TRUE(targets[0]->getEwOutConf().empty());
    // A full round trip must give the original text exactly.
    EXPECT_EQ(configEw->parseMsg(), kConfigEwTwoTargets);
}

TEST(EwReader, FreeFormValuesKeepTheirJson)
{
    // One value of each JSON kind, including null and nested containers, all held as Json inside
    // std::any.
    auto msg = SwitchEwOutputMsg::parseJson(
        R"({"conf":{"s":"x","n":0.1,"list":[1,"two",{"k":false}],"nil":null,"obj":{"b":[],"a":{}}}})");
    ASSERT_TRUE(msg);
    auto conf = std::static_pointer_cast<SwitchEwOutputMsg>(msg)->getConf();
    // All five keys are kept, the null one included.
    ASSERT_EQ(conf.size(), 5u);
    EXPECT_EQ(std::any_cast<Json>(conf.at("s")), Json("x"));
    EXPECT_EQ(std::any_cast<Json>(conf.at("n")), Json(0.1));
    EXPECT_TRUE(std::any_cast<Json>(conf.at("nil")).is_null());
    EXPECT_EQ(std::any_cast<Json>(conf.at("list")), Json::parse(R"([1,"two",{"k":false}])"));
    // Object equality ignores member order: the input lists "b" first, the expected value "a"
    // first.
    EXPECT_EQ(std::any_cast<Json>(conf.at("obj")), Json::parse(R"({"a":{},"b":[]})"));
}

TEST(EwReader, TextThatIsNoObjectGivesNothing)
{
    // Each reader is wrapped to a bool, so all thirteen classes run over the same bad texts.
    const std::vector<std::function<bool(const std::string&)>> readers = {
        [](const std::string& t) { return ConfParam::parseJson(t) != nullptr; },
        [](const std::string& t) { return EwOutput::parseJson(t) != nullptr; },
        [](const std::string& t) { return EwTarget::parseJson(t) != nullptr; },
        [](const std::string& t) { return EwOutputState::parseJson(t) != nullptr; },
        [](const std::string& t) { return GetEwHardwareMsg::parseJson(t) != nullptr; },
        [](const std::string& t) { return EwHardwareMsg::parseJson(t) != nullptr; },
        [](const std::string& t) { return GetConfigEwMsg::parseJson(t) != nullptr; },
        [](const std::string& t) { return ConfigEwMsg::parseJson(t) != nullptr; },
        [](const std::string& t) { return SwitchEwOutputMsg::parseJson(t) != nullptr; },
        [](const std::string& t) { return GetEwOutputStatesMsg::parseJson(t) != nullptr; },
        [](const std::string& t) { return EwOutputStatesMsg::parseJson(t) != nullptr; },
        [](const std::string& t) { return GetFreqRangeAttenMsg::parseJson(t) != nullptr; },
        [](const std::string& t) { return FreqRangeAttenMsg::parseJson(t) != nullptr; },
    };
    // 300 levels of nested arrays as a free-form value must also give no result from every reader.
    const std::string deep = std::string(300, '[') + std::string(300, ']');
    // Empty or blank text, roots that are not objects, truncated objects, a missing value,
    // trailing text after the object and a trailing comma.
    const std::vector<std::string> bad = {
        "", "   ", "[]", "null", "\"text\"", "42", "{", "{\"id\":}", "{} x", "{\"id\":1,}",
        "{\"conf\":" + deep + "}",
    };
    for (std::size_t r = 0; r < readers.size(); ++r)
        for (const auto& text : bad)
            EXPECT_FALSE(readers[r](text)) << "reader " << r << " text " << text;
    // Surrounding whitespace and unknown keys are accepted: every reader gives a result for this
    // object.
    for (std::size_t r = 0; r < readers.size(); ++r)
        EXPECT_TRUE(readers[r](" {\"unknown\":[1,{}]} \n")) << "reader " << r;
}

// Tolerant reading: text in, the text the reader's result writes out.
struct ReadCase {
    // Used as the test name, so it must be unique and a valid identifier.
    const char* name;
    // A readWrite instantiation, which chooses the reader and the writer.
    std::string (*readWrite)(const std::string&);
    // Text handed to the reader.
    std::string input;
    // What the reader's result writes, so it shows exactly which fields were taken.
    std::string expected;
};

// A reader must not reject the whole object for one bad field: a value of the wrong JSON kind, an
// enum name in the wrong case, or a number that does not fit is dropped as if the key were
// missing, and the other fields stay.
class EwTolerantReading : public testing::TestWithParam<ReadCase> {};

TEST_P(EwTolerantReading, WritesWhatWasTaken)
{
    // The input is printed on failure, because the expected text alone does not show what was
    // dropped.
    EXPECT_EQ(GetParam().readWrite(GetParam().input), GetParam().expected) << GetParam().input;
}

// Worked cases: "numMin":"0" drops numMin but keeps numMax 5; id -2.7 becomes -2 and 3000000000 is
// dropped as beyond int; 2400.7 stored as a float writes 2400.699951. Lists skip elements that are
// not objects but keep empty objects as records. A repeated key is settled first, last one
// winning, and only then checked, so "prior":"x" drops prior. Free-form numbers are printed again
// from their parsed values: 0.1 gives 0.10000000000000001, 1e2 gives 100, integers stay exact up
// to the unsigned 64-bit maximum, and 1e+20 is printed as a double.
const ReadCase kReadCases[] = {
    // ConfParam
    {"ConfParamUnknownTypeName", readWrite<ConfParam>, R"({"name":"p","type":"FLOAT"})", "{\n\"name\" : \"p\"\n}"},
    {"ConfParamTypeLowerCase", readWrite<ConfParam>, R"({"type":"number"})", "{\n\n}"},
    {"ConfParamTypeAsNumber", readWrite<ConfParam>, R"({"type":1})", "{\n\n}"},
    {"ConfParamKnownType", readWrite<ConfParam>, R"({"type":"BOOLEAN"})", "{\n\"type\" : \"BOOLEAN\"\n}"},
    {"ConfParamNumMinAsString", readWrite<ConfParam>, R"({"numMin":"0","numMax":5})",
     "{\n\"numMax\" : 5.000000\n}"},
    {"ConfParamTinyNumMin", readWrite<ConfParam>, R"({"numMin":0.0000001})", "{\n\"numMin\" : 0.000000\n}"},
    {"ConfParamStringsOfWrongKind", readWrite<ConfParam>, R"({"name":5,"descRu":null,"strRegex":["a"]})",
     "{\n\n}"},
    {"ConfParamStringEscapesKept", readWrite<ConfParam>, R"({"strRegex":"^\\d+\"$","descRu":"Частота"})",
     "{\n\"descRu\" : \"Частота\",\n\"strRegex\" : \"^\\\\d+\\\"$\"\n}"},

    // EwOutput
    {"EwOutputParamsAsObject", readWrite<EwOutput>, R"({"params":{"name":"p"}})", "{\n\"params\" : [\n\n]\n}"},
    {"EwOutputParamsAsNull", readWrite<EwOutput>, R"({"params":null})", "{\n\"params\" : [\n\n]\n}"},
    {"EwOutputParamsWithForeignElements", readWrite<EwOutput>, R"({"params":[3,{"name":"p"},null,"x",[]]})",
     "{\n\"params\" : [\n{\n\"name\" : \"p\"\n}\n]\n}"},
    {"EwOutputEmptyObjectParamIsARecord", readWrite<EwOutput>, R"({"params":[{},{"bogus":1}]})",
     "{\n\"params\" : [\n{\n\n},\n{\n\n}\n]\n}"},
    {"EwOutputIdTruncated", readWrite<EwOutput>, R"({"id":-2.7,"desc":"d"})",
     "{\n\"id\" : -2,\n\"desc\" : \"d\"\n}"},
    {"EwOutputIdAsString", readWrite<EwOutput>, R"({"id":"2"})", "{\n\n}"},
    {"EwOutputIdBeyondInt", readWrite<EwOutput>, R"({"id":3000000000})", "{\n\n}"},

    // EwTarget
    {"EwTargetFloatRounded", readWrite<EwTarget>, R"({"freqMax":5,"freqMin":2400.7})",
     "{\n\"freqMin\" : 2400.699951,\n\"freqMax\" : 5.000000\n}"},
    {"EwTargetFloatAsString", readWrite<EwTarget>, R"({"freqMin":"2400"})", "{\n\n}"},
    {"EwTargetEnumsWrongCase", readWrite<EwTarget>, R"({"sigType":"wifi","actType":"Always"})", "{\n\n}"},
    {"EwTargetEnumsKnown", readWrite<EwTarget>, R"({"actType":"ALWAYS","sigType":"FPV"})",
     "{\n\"sigType\" : \"FPV\",\n\"actType\" : \"ALWAYS\"\n}"},
    {"EwTargetIntsOfWrongKind", readWrite<EwTarget>,
     R"({"prior":true,"timeout":"60","ewOutId":null,"lvlOver":[1],"timeSecOfDetect":{}})", "{\n\n}"},
    {"EwTargetIntsTruncated", readWrite<EwTarget>, R"({"timeSecOfDetect":10.9,"lvlOver":-95.5})",
     "{\n\"timeSecOfDetect\" : 10,\n\"lvlOver\" : -95\n}"},
    {"EwTargetConfAsArray", readWrite<EwTarget>, R"({"ewOutConf":[1,2]})", "{\n\n}"},
    {"EwTargetConfAsString", readWrite<EwTarget>, R"({"ewOutConf":"{}"})", "{\n\n}"},
    {"EwTargetConfAsNull", readWrite<EwTarget>, R"({"ewOutConf":null})", "{\n\n}"},
    {"EwTargetConfEmptyObject", readWrite<EwTarget>, R"({"ewOutConf":{}})", "{\n\"ewOutConf\" : {}\n}"},
    {"EwTargetConfKeysInByteOrder", readWrite<EwTarget>, R"({"ewOutConf":{"b":1,"a":2,"B":3,"_":4}})",
     "{\n\"ewOutConf\" : {\"B\":3,\n\"_\":4,\n\"a\":2,\n\"b\":1}\n}"},
    {"EwTargetConfNestedObject", readWrite<EwTarget>,
     R"({"ewOutConf":{"x":{ "k" : [1, {"z":null}], "a":true }}})",
     "{\n\"ewOutConf\" : {\"x\":{\"a\": true, \"k\": [1, {\"z\": null}]}}\n}"},
    {"EwTargetConfNumbersReprinted", readWrite<EwTarget>,
     R"({"ewOutConf":{"a":0.1,"b":5.0,"c":2.5,"d":10,"e":-0.0,"f":1e2}})",
     "{\n\"ewOutConf\" : {\"a\":0.10000000000000001,\n\"b\":5,\n\"c\":2.5,\n\"d\":10,\n\"e\":-0,\n\"f\":100}\n}"},
    {"EwTargetConfLargeIntegersExact", readWrite<EwTarget>,
     R"({"ewOutConf":{"a":9007199254740993,"b":-9223372036854775808,"c":18446744073709551615,"d":100000000000000000000}})",
     "{\n\"ewOutConf\" : {\"a\":9007199254740993,\n\"b\":-9223372036854775808,\n"
     "\"c\":18446744073709551615,\n\"d\":1e+20}\n}"},
    {"EwTargetConfRepeatedKeyLastWins", readWrite<EwTarget>, R"({"ewOutConf":{"a":1,"a":"two"}})",
     "{\n\"ewOutConf\" : {\"a\":\"two\"}\n}"},
    {"EwTargetRepeatedFieldLastWins", readWrite<EwTarget>, R"({"prior":1,"prior":"x"})", "{\n\n}"},

    // EwOutputState
    {"EwOutputStateWrongCase", readWrite<EwOutputState>, R"({"id":1,"state":"error"})", "{\n\"id\" : 1\n}"},
    {"EwOutputStateKnown", readWrite<EwOutputState>, R"({"state":"DISABLE","stateMsg":"Отключён","x":1})",
     "{\n\"state\" : \"DISABLE\",\n\"stateMsg\" : \"Отключён\"\n}"},

    // Requests: any object gives the request, other keys are ignored.
    {"GetFreqRangeAttenIgnoresKeys", readWrite<GetFreqRangeAttenMsg>, R"({"type":"CONFIG","attens":{}})",
     "{\n\"type\" : \"GET_FREQ_RANGE_ATTEN\"\n}"},
    {"GetConfigEwEmptyObject", readWrite<GetConfigEwMsg>, "{}", "{\n\"type\" : \"GET_CONFIG_EW\"\n}"},

    // List answers
    {"ConfigEwWithoutTargets", readWrite<ConfigEwMsg>, R"({"type":"CONFIG_EW"})",
     "{\n\"type\" : \"CONFIG_EW\"\n}"},
    {"ConfigEwTargetsAsString", readWrite<ConfigEwMsg>, R"({"targets":"none"})",
     "{\n\"targets\" : [\n\n],\n\"type\" : \"CONFIG_EW\"\n}"},
    {"ConfigEwForeignElementsSkipped", readWrite<ConfigEwMsg>, R"({"targets":[null,{"prior":2},7,"t",{"prior":1}]})",
     "{\n\"targets\" : [\n{\n\"prior\" : 2\n},\n{\n\"prior\" : 1\n}\n],\n\"type\" : \"CONFIG_EW\"\n}"},
    {"EwHardwareTwoObjectsAndANumber", readWrite<EwHardwareMsg>, R"({"outs":[{"id":2},5,{"id":1}]})",
     "{\n\"outs\" : [\n{\n\"id\" : 2\n},\n{\n\"id\" : 1\n}\n],\n\"type\" : \"EW_HARDWARE\"\n}"},
    {"EwHardwareNestedParams", readWrite<EwHardwareMsg>, R"({"outs":[{"params":[{"type":"STRING"},1]}]})",
     "{\n\"outs\" : [\n{\n\"params\" : [\n{\n\"type\" : \"STRING\"\n}\n]\n}\n],\n\"type\" : \"EW_HARDWARE\"\n}"},
    {"EwOutputStatesForeignElements", readWrite<EwOutputStatesMsg>, R"({"outStates":[[],{"state":"OFF"},false]})",
     "{\n\"outStates\" : [\n{\n\"state\" : \"OFF\"\n}\n],\n\"type\" : \"EW_OUTPUT_STATES\"\n}"},

    // SwitchEwOutputMsg
    {"SwitchOnAsNumber", readWrite<SwitchEwOutputMsg>, R"({"id":2.9,"on":1})",
     "{\n\"id\" : 2,\n\"type\" : \"SWITCH_EW_OUTPUT\"\n}"},
    {"SwitchOnAsString", readWrite<SwitchEwOutputMsg>, R"({"on":"true","id":"2"})",
     "{\n\"type\" : \"SWITCH_EW_OUTPUT\"\n}"},
    {"SwitchConfMixedValues", readWrite<SwitchEwOutputMsg>,
     R"({"on":false,"conf":{"s":"x","n":0.1,"arr":[1,2.5,"a"],"nil":null}})",
     "{\n\"on\" : false,\n\"conf\" : {\"arr\":[1, 2.5, \"a\"],\n\"n\":0.10000000000000001,\n\"nil\":null,\n"
     "\"s\":\"x\"},\n\"type\" : \"SWITCH_EW_OUTPUT\"\n}"},
    {"SwitchConfAsArray", readWrite<SwitchEwOutputMsg>, R"({"conf":[{"a":1}]})",
     "{\n\"type\" : \"SWITCH_EW_OUTPUT\"\n}"},
    {"SwitchConfKeyEscaped", readWrite<SwitchEwOutputMsg>, R"({"conf":{"a\"b\n":"\u0001"}})",
     "{\n\"conf\" : {\"a\\\"b\\n\":\"\\u0001\"},\n\"type\" : \"SWITCH_EW_OUTPUT\"\n}"},

    // FreqRangeAttenMsg
    {"AttensMixedMembers", readWrite<FreqRangeAttenMsg>, R"({"attens":{"R_5800":3,"R_2400":1.9,"X_1":5,"R_1200":"4"}})",
     "{\n\"attens\" : {\"R_2400\":1,\n\"R_5800\":3},\n\"type\" : \"FREQ_RANGE_ATTEN\"\n}"},
    {"AttensLowerCaseBandSkipped", readWrite<FreqRangeAttenMsg>, R"({"attens":{"r_2400":1,"R_4900":-2}})",
     "{\n\"attens\" : {\"R_4900\":-2},\n\"type\" : \"FREQ_RANGE_ATTEN\"\n}"},
    {"AttensEmptyObject", readWrite<FreqRangeAttenMsg>, R"({"attens":{}})",
     "{\n\"attens\" : {},\n\"type\" : \"FREQ_RANGE_ATTEN\"\n}"},
    {"AttensOnlyForeignMembers", readWrite<FreqRangeAttenMsg>, R"({"attens":{"X":1,"R_1200":null}})",
     "{\n\"attens\" : {},\n\"type\" : \"FREQ_RANGE_ATTEN\"\n}"},
    {"AttensAsArray", readWrite<FreqRangeAttenMsg>, R"({"attens":[3,1]})",
     "{\n\"type\" : \"FREQ_RANGE_ATTEN\"\n}"},
};

// Each case is named by its name field, so a failure reports the rule it covers rather than an
// index.
INSTANTIATE_TEST_SUITE_P(Cases, EwTolerantReading, testing::ValuesIn(kReadCases),
                         [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });
