// Text forms and tolerant reading of the AI, SDR, Q5 configuration and
// state, Bluetooth, external memory and frequency calibration messages.

#include "ai-data-msg.h"
#include "ai-mode-msg.h"
#include "ai-prior-msg.h"
#include "apply-ext-memory-msg.h"
#include "bluetooth-mac-msg.h"
#include "config-freq-calib-msg.h"
#include "config-q5-msg.h"
#include "get-ai-prior-msg.h"
#include "get-bluetooth-mac-msg.h"
#include "get-config-freq-calib-msg.h"
#include "get-config-q5-msg.h"
#include "get-state-q5-msg.h"
#include "sdr-data-msg.h"
#include "sdr-mode-msg.h"
#include "state-q5-msg.h"
#include "to-app-msg.h"
#include "write-ext-memory-msg.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// Reads text with the class's own reader and writes the result back; marks
// an empty result or a message of another type.
template <class C>
std::string reread(const std::string& text)
{
    // parseJson is the class's static reader; a null pointer means it refused the text, which
    // every text of ReadersRejectTextThatIsNoObject produces.
    auto msg = C::parseJson(text);
    if (!msg)
        return "<none>";
    // The type is compared with that of a default-built C, so C must be default constructible; the
    // check guards the unchecked static_pointer_cast below.
    if (msg->getType() != C().getType())
        return "<wrong type>";
    // parseMsg writes the message back as text, so a successful result is the round trip text,
    // message, text.
    return std::static_pointer_cast<C>(msg)->parseMsg();
}

using Reread = std::string (*)(const std::string&);

// ---- The example texts, byte for byte ----

const char* const kAiData = R"({
"freqMHz" : 5800.250000,
"ai_res" : "FPV",
"cnt" : 3,
"data" : [
12,
-7,
0
],
"type" : "AI_DATA"
})";

// As in every example, each key stands on its own line as "key" : value, the type key comes last
// and no newline follows the closing brace; a message without fields gives only the type line.
const char* const kGetAiPrior = R"({
"type" : "GET_AI_PRIOR"
})";

// An enum field is written as its name in quotes.
const char* const kDefaultAiPrior = R"({
"aiPrior" : "DEFAULT",
"type" : "AI_PRIOR"
})";

// Floats are written with six decimals; 2437.5 is exact in a float, so it reads 2437.500000.
const char* const kSdrData = R"({
"freqMHz" : 2437.500000,
"data" : [
12,
-3
],
"type" : "SDR_DATA"
})";

// All eight settable fields appear here, in the order the class writes them; booleans are written
// as true and false.
const char* const kDefaultConfigQ5 = R"({
"voiceEn" : true,
"dispLvl" : 50,
"dispOffTime" : 30,
"indHeadLvl" : 25,
"indHeadMode" : "SOUND",
"btEn" : false,
"btPowerDbm" : 0,
"voiceDbLvl" : -97,
"type" : "CONFIG_Q5"
})";

// A field is written once it was set, whatever its value: indHeadLvl 0 still appears.
const char* const kStartConfigQ5 = R"({
"indHeadLvl" : 0,
"type" : "CONFIG_Q5"
})";

const char* const kGetConfigQ5 = R"({
"type" : "GET_CONFIG_Q5"
})";

// The band name is the key of the calibration object, and its record opens on the same line; the
// record's lists put one element per line and the closing braces follow as "}}".
const char* const kFreqCalib = R"({
"freqModesCalib" : {"R_2400":{
"freqsMHz" : [
2400.000000,
2450.000000
],
"fLvls" : [
-3,
2
]
}},
"type" : "CONFIG_FREQ_CALIB"
})";

// Two bands are joined by a comma and a new line, R_2400 before R_5800.
const char* const kFreqCalibTwoBands = R"({
"freqModesCalib" : {"R_2400":{
"freqsMHz" : [
2400.000000,
2450.000000
],
"fLvls" : [
-3,
2
]
},
"R_5800":{
"freqsMHz" : [
5800.000000
],
"fLvls" : [
1
]
}},
"type" : "CONFIG_FREQ_CALIB"
})";

// The empty data string stays as "" because the field was set.
const char* const kWriteExtMem = R"({
"offset" : 4096,
"data" : "",
"type" : "WRITE_EXT_MEM"
})";

// Wraps a built FreqCalib in a shared pointer, the form in which BandMap and freqModesCalib hold
// the records.
std::shared_ptr<FreqCalib> calib(std::vector<float> freqs, std::vector<int> levels)
{
    return std::make_shared<FreqCalib>(FreqCalibBuilder().freqsMHz(freqs).fLvls(levels).build());
}

// Each builder must write its example byte for byte; these texts are also the inputs of the round
// trip test below.
TEST(AiQ5MemoryMessages, BuildersWriteTheExampleTexts)
{
    // 5800.25 is exact in a float, so it prints as 5800.250000, and SigTypeEnum::FPV prints as
    // "FPV".
    EXPECT_EQ(AiDataMsgBuilder()
                  .freqMHz(5800.25f)
                  .ai_res(SigTypeEnum::FPV)
                  .cnt(3)
                  .data({12, -7, 0})
                  .build()
                  .parseMsg(),
              kAiData);
    // A false ai_mode is still written, since it was set.
    EXPECT_EQ(AiModeMsgBuilder().ai_mode(false).build().parseMsg(),
              "{\n\"ai_mode\" : false,\n\"type\" : \"AI_MODE\"\n}");

    // A default-built request and a built one give the same text, as there is nothing to set.
    EXPECT_EQ(GetAiPriorMsg().parseMsg(), kGetAiPrior);
    EXPECT_EQ(GetAiPriorMsgBuilder().build().parseMsg(), kGetAiPrior);
    // AiPriorEnum::DEFAULT is written as its name "DEFAULT".
    EXPECT_EQ(AiPriorMsgBuilder().aiPrior(AiPriorEnum::DEFAULT).build().parseMsg(), kDefaultAiPrior);
    // The list keeps its integers in order, one per line, negative ones with their sign.
    EXPECT_EQ(SdrDataMsgBuilder().freqMHz(2437.5f).data({12, -3}).build().parseMsg(), kSdrData);
    // Only count is set, so freqMHz is left out.
    EXPECT_EQ(SdrModeMsgBuilder().count(7).build().parseMsg(),
              "{\n\"count\" : 7,\n\"type\" : \"SDR_MODE\"\n}");

    // The setters are called in the written order here; ConfigQ5WrittenInDeclarationOrder shows
    // the output order does not follow the input order.
    EXPECT_EQ(ConfigQ5MsgBuilder()
                  .voiceEn(true)
                  .dispLvl(50)
                  .dispOffTime(30)
                  .indHeadLvl(25)
                  .indHeadMode(HeadModeEnum::SOUND)
                  .btEn(false)
                  .btPowerDbm(0)
                  .voiceDbLvl(-97)
                  .build()
                  .parseMsg(),
              kDefaultConfigQ5);
    // Only the one setter is called, so only indHeadLvl and the type appear.
    EXPECT_EQ(ConfigQ5MsgBuilder().indHeadLvl(0).build().parseMsg(), kStartConfigQ5);
    EXPECT_EQ(GetConfigQ5Msg().parseMsg(), kGetConfigQ5);

    // freqModesCalib takes pairs of band and record; a single band gives kFreqCalib.
    EXPECT_EQ(ConfigFreqCalibMsgBuilder()
                  .freqModesCalib({{MasterFreqModeEnum::R_2400, calib({2400, 2450}, {-3, 2})}})
                  .build()
                  .parseMsg(),
              kFreqCalib);
    // Bands are written in band order, whatever the order of insertion.
    BandMap<FreqCalib> two;
    // BandMap is filled by index here, R_5800 first, to show that insertion order does not reach
    // the text.
    two[MasterFreqModeEnum::R_5800] = calib({5800}, {1});
    two[MasterFreqModeEnum::R_2400] = calib({2400, 2450}, {-3, 2});
    EXPECT_EQ(ConfigFreqCalibMsgBuilder().freqModesCalib(two).build().parseMsg(), kFreqCalibTwoBands);

    // A set offset is written as an integer without decimals, unlike the float fields.
    EXPECT_EQ(WriteExtMemoryMsgBuilder().offset(4096).data("").build().parseMsg(), kWriteExtMem);
}

// Each example is a fixed point of its reader: reading it and writing the message back gives the
// same bytes.
TEST(AiQ5MemoryMessages, ExampleTextsReadBackUnchanged)
{
    // ConfigQ5Msg and ConfigFreqCalibMsg are checked with two examples each, one full and one
    // partial.
    const std::vector<std::pair<Reread, const char*>> examples = {
        {&reread<AiDataMsg>, kAiData},
        {&reread<GetAiPriorMsg>, kGetAiPrior},
        {&reread<AiPriorMsg>, kDefaultAiPrior},
        {&reread<SdrDataMsg>, kSdrData},
        {&reread<ConfigQ5Msg>, kDefaultConfigQ5},
        {&reread<ConfigQ5Msg>, kStartConfigQ5},
        {&reread<GetConfigQ5Msg>, kGetConfigQ5},
        {&reread<ConfigFreqCalibMsg>, kFreqCalib},
        {&reread<ConfigFreqCalibMsg>, kFreqCalibTwoBands},
        {&reread<WriteExtMemoryMsg>, kWriteExtMem},
    };
    // The reader is called through the Reread pointer, so each pair names the class whose reader
    // is used.
    for (const auto& [read, text] : examples)
        EXPECT_EQ(read(text), text);
}

// None of these messages has a field set, so each writes only its type line.
TEST(AiQ5MemoryMessages, FieldLessMessagesWriteOnlyTheirType)
{
    // The type names are upper case with underscores and need not match the class names, as
    // GET_STATE_Q5 and APPLY_EXT_MEM show.
    EXPECT_EQ(GetStateQ5Msg().parseMsg(), "{\n\"type\" : \"GET_STATE_Q5\"\n}");
    EXPECT_EQ(ToAppMsg().parseMsg(), "{\n\"type\" : \"TO_APP\"\n}");
    EXPECT_EQ(GetBluetoothMacMsg().parseMsg(), "{\n\"type\" : \"GET_BLUETOOTH_MAC\"\n}");
    EXPECT_EQ(ApplyExtMemoryMsg().parseMsg(), "{\n\"type\" : \"APPLY_EXT_MEM\"\n}");
    EXPECT_EQ(GetConfigFreqCalibMsg().parseMsg(), "{\n\"type\" : \"GET_CONFIG_FREQ_CALIB\"\n}");
    // An unset field adds nothing, also in classes that have fields.
    EXPECT_EQ(BluetoothMacMsg().parseMsg(), "{\n\"type\" : \"BLUETOOTH_MAC\"\n}");
    // With nothing set, the calibration key is left out; a set empty map is written as {} (see
    // RemoversStoreZeroAndDropTheKey).
    EXPECT_EQ(ConfigFreqCalibMsg().parseMsg(), "{\n\"type\" : \"CONFIG_FREQ_CALIB\"\n}");
}

// Offsets keep every bit, also above 2^53 where a double would round.
TEST(AiQ5MemoryMessages, LargeOffsetsAreKeptExactly)
{
    // 2^53 + 1 = 9007199254740993 is the smallest positive integer a double cannot hold; going
    // through a double would give 9007199254740992.
    const long above = (1L << 53) + 1;
    // The text carries the exact digits, so the writer must not go through a double either.
    const std::string text = "{\n\"offset\" : 9007199254740993,\n\"type\" : \"WRITE_EXT_MEM\"\n}";
    EXPECT_EQ(WriteExtMemoryMsgBuilder().offset(above).build().parseMsg(), text);

    // The ASSERT below ends the test before the getter runs if the reader returned nothing.
    auto msg = std::static_pointer_cast<WriteExtMemoryMsg>(WriteExtMemoryMsg::parseJson(text));
    ASSERT_TRUE(msg);
    // The value read back equals the long set above, so no bit was lost on the way in.
    EXPECT_EQ(msg->getOffset(), above);

    // The lowest long, -9223372036854775808, has a magnitude one above the highest long, so a
    // reader that parsed the digits as positive first would overflow.
    const long lowest = std::numeric_limits<long>::min();
    // The compact input has no blanks, and std::to_string of the lowest long gives the expected
    // digits.
    EXPECT_EQ(reread<WriteExtMemoryMsg>("{\"offset\":-9223372036854775808}"),
              "{\n\"offset\" : " + std::to_string(lowest) + ",\n\"type\" : \"WRITE_EXT_MEM\"\n}");
}

// Each remover resets the stored value and removes the key from the written text, while other set
// fields stay.
TEST(AiQ5MemoryMessages, RemoversStoreZeroAndDropTheKey)
{
    // Both ai_res and cnt are set; after removeAi_res only cnt is written.
    AiDataMsg data = AiDataMsgBuilder().ai_res(SigTypeEnum::WIFI).cnt(2).build();
    data.removeAi_res();
    // After removal the getter gives SigTypeEnum::NONE, not the WIFI that was set.
    EXPECT_EQ(data.getAi_res(), SigTypeEnum::NONE);
    EXPECT_EQ(data.parseMsg(), "{\n\"cnt\" : 2,\n\"type\" : \"AI_DATA\"\n}");

    AiPriorMsg prior = AiPriorMsgBuilder().aiPrior(AiPriorEnum::CITY).build();
    prior.removeAiPrior();
    // A removed aiPrior reads back as AUTO, not as the CITY that was set.
    EXPECT_EQ(prior.getAiPrior(), AiPriorEnum::AUTO);
    EXPECT_EQ(prior.parseMsg(), "{\n\"type\" : \"AI_PRIOR\"\n}");

    ConfigQ5Msg config = ConfigQ5MsgBuilder().indHeadMode(HeadModeEnum::EW_CONTROL).build();
    config.removeIndHeadMode();
    // A removed indHeadMode reads back as OFF.
    EXPECT_EQ(config.getIndHeadMode(), HeadModeEnum::OFF);
    EXPECT_EQ(config.parseMsg(), "{\n\"type\" : \"CONFIG_Q5\"\n}");

    // A one-band map is set first, so the removal below has something to clear.
    ConfigFreqCalibMsg calibMsg = ConfigFreqCalibMsgBuilder()
                                      .freqModesCalib({{MasterFreqModeEnum::R_1200, calib({1200}, {0})}})
                                      .build();
    calibMsg.removeFreqModesCalib();
    // Removing the map leaves it empty, and the key disappears from the text.
    EXPECT_TRUE(calibMsg.getFreqModesCalib().empty());
    EXPECT_EQ(calibMsg.parseMsg(), "{\n\"type\" : \"CONFIG_FREQ_CALIB\"\n}");
    // A set, empty map keeps its key.
    calibMsg.setFreqModesCalib({});
    // The set empty map is written as {} on the key's line.
    EXPECT_EQ(calibMsg.parseMsg(),
              "{\n\"freqModesCalib\" : {},\n\"type\" : \"CONFIG_FREQ_CALIB\"\n}");
}

// Every reader refuses each text below that is not one complete, strict JSON object.
TEST(AiQ5MemoryMessages, ReadersRejectTextThatIsNoObject)
{
    // All seventeen message classes are listed, including StateQ5Msg, AiModeMsg and SdrModeMsg,
    // which have no builder test above.
    const std::vector<Reread> readers = {
        &reread<AiModeMsg>,          &reread<AiDataMsg>,          &reread<SdrModeMsg>,
        &reread<SdrDataMsg>,         &reread<GetAiPriorMsg>,      &reread<AiPriorMsg>,
        &reread<GetConfigQ5Msg>,     &reread<ConfigQ5Msg>,        &reread<GetStateQ5Msg>,
        &reread<StateQ5Msg>,         &reread<ToAppMsg>,           &reread<GetBluetoothMacMsg>,
        &reread<BluetoothMacMsg>,    &reread<WriteExtMemoryMsg>,  &reread<ApplyExtMemoryMsg>,
        &reread<GetConfigFreqCalibMsg>, &reread<ConfigFreqCalibMsg>,
    };
    // One object holding 201 nested arrays; every reader refuses it, so nesting this deep is not
    // read.
    const std::string deep = "{\"x\":" + std::string(201, '[') + std::string(201, ']') + "}";
    // Besides empty text and non-JSON, there are an array, a bare string, a number, an unclosed
    // object, trailing text, two objects, a trailing comma and a comment: all are refused.
    const std::vector<std::string> texts = {
        "", "not json", "[1, 2]", "\"CONFIG_Q5\"", "42", "{\"cnt\":1", "{} x", "{}{}",
        "{\"voiceEn\":true,}", "// c\n{}", deep,
    };
    // The reader is reported by index, and each text is cut to 40 characters so the deep text does
    // not flood the failure message.
    for (std::size_t r = 0; r < readers.size(); ++r)
        for (const auto& text : texts)
            EXPECT_EQ(readers[r](text), "<none>") << "reader " << r << ", text " << text.substr(0, 40);
}

// ---- Tolerant reading: each case reads a text with one class's reader and
// compares what that message writes back. ----

struct ReadCase {
    // Becomes the case's test name through the instantiation below, so it must be unique and a
    // valid test name.
    const char* name;
    // The reader of the class under test, which also sets the type that is written back.
    Reread read;
    // The JSON text handed to the reader.
    const char* input;
    // The exact text the read message writes back, with only the fields taken.
    const char* written;
};

// Lets the test framework print a case by its name, not as raw bytes.
std::ostream& operator<<(std::ostream& os, const ReadCase& c) { return os << c.name; }

class TolerantReading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(TolerantReading, WritesBackWhatWasTaken)
{
    // The whole check is one round trip: read the input, then compare the written text.
    EXPECT_EQ(GetParam().read(GetParam().input), GetParam().written);
}

const ReadCase kReadCases[] = {
    // AI_MODE and AI_DATA
    {"AiModeIntegerWindowEnd", &reread<AiModeMsg>,
     R"({"ai_mode":1,"freqMin":5000,"freqMax":"6000","type":"AI_MODE"})",
     "{\n\"freqMin\" : 5000.000000,\n\"type\" : \"AI_MODE\"\n}"},
    {"AiModeKeysInWrongCaseAreUnknown", &reread<AiModeMsg>,
     R"({"Ai_mode":true,"AI_MODE":true,"freqmin":1,"FreqMax":2})",
     "{\n\"type\" : \"AI_MODE\"\n}"},
    {"AiModeWindowNotChecked", &reread<AiModeMsg>,
     R"({"freqMax":100,"freqMin":6000.5,"ai_mode":true})",
     "{\n\"ai_mode\" : true,\n\"freqMin\" : 6000.500000,\n\"freqMax\" : 100.000000,\n\"type\" : \"AI_MODE\"\n}"},
    {"AiModeFloatOutOfRange", &reread<AiModeMsg>, R"({"freqMin":1e300,"freqMax":-1e39})",
     "{\n\"type\" : \"AI_MODE\"\n}"},
    {"AiDataNearestFloat", &reread<AiDataMsg>, R"({"freqMHz":2412.3,"ai_res":"WIFI"})",
     "{\n\"freqMHz\" : 2412.300049,\n\"ai_res\" : \"WIFI\",\n\"type\" : \"AI_DATA\"\n}"},
    {"AiDataResultInLowerCase", &reread<AiDataMsg>, R"({"ai_res":"wifi","cnt":3.9})",
     "{\n\"cnt\" : 3,\n\"type\" : \"AI_DATA\"\n}"},
    {"AiDataResultAsNumber", &reread<AiDataMsg>, R"({"ai_res":1,"cnt":-3.9})",
     "{\n\"cnt\" : -3,\n\"type\" : \"AI_DATA\"\n}"},
    {"AiDataCountAsString", &reread<AiDataMsg>, R"({"cnt":"3","ai_res":"BLOCK"})",
     "{\n\"ai_res\" : \"BLOCK\",\n\"type\" : \"AI_DATA\"\n}"},
    {"AiDataForeignListElements", &reread<AiDataMsg>, R"({"data":[1,2.7,"x",-3.9,null,[4],{"a":5},true]})",
     "{\n\"data\" : [\n1,\n2,\n-3\n],\n\"type\" : \"AI_DATA\"\n}"},
    {"AiDataListElementsBeyondInt", &reread<AiDataMsg>, R"({"data":[2147483647,2147483648,-2147483648,-2147483649,1e20]})",
     "{\n\"data\" : [\n2147483647,\n-2147483648\n],\n\"type\" : \"AI_DATA\"\n}"},
    {"AiDataListAsObject", &reread<AiDataMsg>, R"({"data":{"0":1}})",
     "{\n\"data\" : [\n\n],\n\"type\" : \"AI_DATA\"\n}"},
    {"AiDataCountBeyondInt", &reread<AiDataMsg>, R"({"cnt":4294967296})",
     "{\n\"type\" : \"AI_DATA\"\n}"},
    {"AiDataRepeatedKeyLastWins", &reread<AiDataMsg>, R"({"cnt":1,"cnt":2})",
     "{\n\"cnt\" : 2,\n\"type\" : \"AI_DATA\"\n}"},
    {"AiDataTypeKeyNotRead", &reread<AiDataMsg>, R"({"type":"AI_MODE","ai_res":"ALL"})",
     "{\n\"ai_res\" : \"ALL\",\n\"type\" : \"AI_DATA\"\n}"},

    // AI_PRIOR, GET_AI_PRIOR, SDR_MODE, SDR_DATA
    {"AiPriorField", &reread<AiPriorMsg>, R"({"aiPrior":"FIELD"})",
     "{\n\"aiPrior\" : \"FIELD\",\n\"type\" : \"AI_PRIOR\"\n}"},
    {"AiPriorLowerCase", &reread<AiPriorMsg>, R"({"aiPrior":"field"})", "{\n\"type\" : \"AI_PRIOR\"\n}"},
    {"AiPriorUnknownName", &reread<AiPriorMsg>, R"({"aiPrior":"RURAL"})", "{\n\"type\" : \"AI_PRIOR\"\n}"},
    {"AiPriorNumber", &reread<AiPriorMsg>, R"({"aiPrior":2})", "{\n\"type\" : \"AI_PRIOR\"\n}"},
    {"AiPriorNameWithBlank", &reread<AiPriorMsg>, R"({"aiPrior":"CITY "})", "{\n\"type\" : \"AI_PRIOR\"\n}"},
    {"AiPriorAutoNotOfferedButRead", &reread<AiPriorMsg>, R"({"aiPrior":"AUTO"})",
     "{\n\"aiPrior\" : \"AUTO\",\n\"type\" : \"AI_PRIOR\"\n}"},
    {"AiPriorNoneNotOfferedButRead", &reread<AiPriorMsg>, R"({"aiPrior":"NONE"})",
     "{\n\"aiPrior\" : \"NONE\",\n\"type\" : \"AI_PRIOR\"\n}"},
    {"GetAiPriorEmptyObject", &reread<GetAiPriorMsg>, "{}", kGetAiPrior},
    {"GetAiPriorExtraKeys", &reread<GetAiPriorMsg>, R"({"aiPrior":"CITY","x":[1,{}],"type":"AI_PRIOR"})",
     kGetAiPrior},
    {"SdrModeNearestFloat", &reread<SdrModeMsg>, R"({"freqMHz":433.92})",
     "{\n\"freqMHz\" : 433.920013,\n\"type\" : \"SDR_MODE\"\n}"},
    {"SdrModeIntegerFrequency", &reread<SdrModeMsg>, R"({"freqMHz":915,"count":3.9})",
     "{\n\"freqMHz\" : 915.000000,\n\"count\" : 3,\n\"type\" : \"SDR_MODE\"\n}"},
    {"SdrModeNegativeCount", &reread<SdrModeMsg>, R"({"count":-3.9})",
     "{\n\"count\" : -3,\n\"type\" : \"SDR_MODE\"\n}"},
    {"SdrModeCountAsString", &reread<SdrModeMsg>, R"({"count":"3","freqMHz":"915"})",
     "{\n\"type\" : \"SDR_MODE\"\n}"},
    {"SdrDataForeignListElements", &reread<SdrDataMsg>, R"({"data":[1,2.7,"s",-3.9,null]})",
     "{\n\"data\" : [\n1,\n2,\n-3\n],\n\"type\" : \"SDR_DATA\"\n}"},
    {"SdrDataListAsObject", &reread<SdrDataMsg>, R"({"data":{}})",
     "{\n\"data\" : [\n\n],\n\"type\" : \"SDR_DATA\"\n}"},
    {"SdrDataListAsString", &reread<SdrDataMsg>, R"({"data":"1,2","freqMHz":true})",
     "{\n\"data\" : [\n\n],\n\"type\" : \"SDR_DATA\"\n}"},

    // CONFIG_Q5 and the other Q5 messages
    {"ConfigQ5EwControl", &reread<ConfigQ5Msg>, R"({"indHeadMode":"EW_CONTROL"})",
     "{\n\"indHeadMode\" : \"EW_CONTROL\",\n\"type\" : \"CONFIG_Q5\"\n}"},
    {"ConfigQ5HeadModeLowerCase", &reread<ConfigQ5Msg>, R"({"indHeadMode":"ew_control"})",
     "{\n\"type\" : \"CONFIG_Q5\"\n}"},
    {"ConfigQ5HeadModeNumber", &reread<ConfigQ5Msg>, R"({"indHeadMode":2})", "{\n\"type\" : \"CONFIG_Q5\"\n}"},
    {"ConfigQ5TruncatedInts", &reread<ConfigQ5Msg>, R"({"voiceDbLvl":-97.6,"dispOffTime":30.9,"dispLvl":"50"})",
     "{\n\"dispOffTime\" : 30,\n\"voiceDbLvl\" : -97,\n\"type\" : \"CONFIG_Q5\"\n}"},
    {"ConfigQ5BoolAsNumber", &reread<ConfigQ5Msg>, R"({"voiceEn":1,"btEn":"true"})",
     "{\n\"type\" : \"CONFIG_Q5\"\n}"},
    {"ConfigQ5OnlyVoice", &reread<ConfigQ5Msg>, R"({"voiceEn":false,"type":"CONFIG_Q5"})",
     "{\n\"voiceEn\" : false,\n\"type\" : \"CONFIG_Q5\"\n}"},
    {"ConfigQ5RangesNotChecked", &reread<ConfigQ5Msg>,
     R"({"indHeadLvl":150,"dispOffTime":-5,"btPowerDbm":-40,"dispLvl":1000})",
     "{\n\"dispLvl\" : 1000,\n\"dispOffTime\" : -5,\n\"indHeadLvl\" : 150,\n\"btPowerDbm\" : -40,\n"
     "\"type\" : \"CONFIG_Q5\"\n}"},
    {"ConfigQ5WrittenInDeclarationOrder", &reread<ConfigQ5Msg>,
     R"({"voiceDbLvl":-88,"btPowerDbm":4,"btEn":true,"indHeadMode":"OFF","indHeadLvl":1,"dispOffTime":5,"dispLvl":2,"voiceEn":true,"extra":{}})",
     "{\n\"voiceEn\" : true,\n\"dispLvl\" : 2,\n\"dispOffTime\" : 5,\n\"indHeadLvl\" : 1,\n"
     "\"indHeadMode\" : \"OFF\",\n\"btEn\" : true,\n\"btPowerDbm\" : 4,\n\"voiceDbLvl\" : -88,\n"
     "\"type\" : \"CONFIG_Q5\"\n}"},
    {"StateQ5ConnectBeforeMac", &reread<StateQ5Msg>, R"({"btMac":"AA:BB:CC:00:11:22","btConnect":true})",
     "{\n\"btConnect\" : true,\n\"btMac\" : \"AA:BB:CC:00:11:22\",\n\"type\" : \"STATE_Q5\"\n}"},
    {"StateQ5MacAsNumber", &reread<StateQ5Msg>, R"({"btMac":5,"btConnect":null})",
     "{\n\"type\" : \"STATE_Q5\"\n}"},
    {"BluetoothMacEmpty", &reread<BluetoothMacMsg>, R"({"mac":""})",
     "{\n\"mac\" : \"\",\n\"type\" : \"BLUETOOTH_MAC\"\n}"},
    {"BluetoothMacAsList", &reread<BluetoothMacMsg>, R"({"mac":["AA"]})", "{\n\"type\" : \"BLUETOOTH_MAC\"\n}"},
    {"BluetoothMacEscapes", &reread<BluetoothMacMsg>, R"({"mac":"a\"b\\c\n\u0001"})",
     "{\n\"mac\" : \"a\\\"b\\\\c\\n\\u0001\",\n\"type\" : \"BLUETOOTH_MAC\"\n}"},
    {"GetConfigQ5ExtraKeys", &reread<GetConfigQ5Msg>, R"({"voiceEn":true})", kGetConfigQ5},
    {"GetStateQ5ExtraKeys", &reread<GetStateQ5Msg>, R"({"btConnect":true,"z":null})",
     "{\n\"type\" : \"GET_STATE_Q5\"\n}"},
    {"GetBluetoothMacExtraKeys", &reread<GetBluetoothMacMsg>, R"({"mac":"x"})",
     "{\n\"type\" : \"GET_BLUETOOTH_MAC\"\n}"},
    {"ToAppExtraKeys", &reread<ToAppMsg>, R"({"a":1,"type":"CONFIG"})", "{\n\"type\" : \"TO_APP\"\n}"},

    // WRITE_EXT_MEM, APPLY_EXT_MEM, GET_CONFIG_FREQ_CALIB, CONFIG_FREQ_CALIB
    {"OffsetTruncated", &reread<WriteExtMemoryMsg>, R"({"offset":4096.9})",
     "{\n\"offset\" : 4096,\n\"type\" : \"WRITE_EXT_MEM\"\n}"},
    {"OffsetNegativeTruncated", &reread<WriteExtMemoryMsg>, R"({"offset":-1.5})",
     "{\n\"offset\" : -1,\n\"type\" : \"WRITE_EXT_MEM\"\n}"},
    {"OffsetAsString", &reread<WriteExtMemoryMsg>, R"({"offset":"4096"})", "{\n\"type\" : \"WRITE_EXT_MEM\"\n}"},
    {"OffsetBeyond64Bits", &reread<WriteExtMemoryMsg>, R"({"offset":1e30,"data":"x"})",
     "{\n\"data\" : \"x\",\n\"type\" : \"WRITE_EXT_MEM\"\n}"},
    {"OffsetUnsignedBeyond64Bits", &reread<WriteExtMemoryMsg>, R"({"offset":18446744073709551615})",
     "{\n\"type\" : \"WRITE_EXT_MEM\"\n}"},
    {"ExtDataAsNumber", &reread<WriteExtMemoryMsg>, R"({"data":12})", "{\n\"type\" : \"WRITE_EXT_MEM\"\n}"},
    {"ExtDataAsList", &reread<WriteExtMemoryMsg>, R"({"data":["ab"]})", "{\n\"type\" : \"WRITE_EXT_MEM\"\n}"},
    {"ExtDataWithQuote", &reread<WriteExtMemoryMsg>, R"({"data":"say \"hi\" \\ bye"})",
     "{\n\"data\" : \"say \\\"hi\\\" \\\\ bye\",\n\"type\" : \"WRITE_EXT_MEM\"\n}"},
    {"ExtDataUtf8Unchanged", &reread<WriteExtMemoryMsg>, "{\"data\":\"\xd0\xb4\xd0\xb0\"}",
     "{\n\"data\" : \"\xd0\xb4\xd0\xb0\",\n\"type\" : \"WRITE_EXT_MEM\"\n}"},
    {"ApplyExtMemExtraKeys", &reread<ApplyExtMemoryMsg>, R"({"offset":1,"data":"x"})",
     "{\n\"type\" : \"APPLY_EXT_MEM\"\n}"},
    {"GetFreqCalibExtraKeys", &reread<GetConfigFreqCalibMsg>, R"({"freqModesCalib":{}})",
     "{\n\"type\" : \"GET_CONFIG_FREQ_CALIB\"\n}"},
    {"CalibEmptyObject", &reread<ConfigFreqCalibMsg>, R"({"freqModesCalib":{}})",
     "{\n\"freqModesCalib\" : {},\n\"type\" : \"CONFIG_FREQ_CALIB\"\n}"},
    {"CalibAsArray", &reread<ConfigFreqCalibMsg>, R"({"freqModesCalib":[]})",
     "{\n\"type\" : \"CONFIG_FREQ_CALIB\"\n}"},
    {"CalibUnknownAndBadBands", &reread<ConfigFreqCalibMsg>,
     R"({"freqModesCalib":{"R_5800":{"fLvls":[4]},"R_1200":{"fLvls":[1]},"r_2400":{"fLvls":[2]},"R_2400":5,"R_4900":[],"CUSTOM":{},"R_9999":{}}})",
     "{\n\"freqModesCalib\" : {\"R_1200\":{\n\"fLvls\" : [\n1\n]\n},\n\"R_5800\":{\n\"fLvls\" : [\n4\n]\n}},\n"
     "\"type\" : \"CONFIG_FREQ_CALIB\"\n}"},
    {"CalibOnlyBadBands", &reread<ConfigFreqCalibMsg>, R"({"freqModesCalib":{"r_1200":{},"R_2400":null}})",
     "{\n\"freqModesCalib\" : {},\n\"type\" : \"CONFIG_FREQ_CALIB\"\n}"},
    {"CalibEmptyRecord", &reread<ConfigFreqCalibMsg>, R"({"freqModesCalib":{"R_4900":{"x":1}}})",
     "{\n\"freqModesCalib\" : {\"R_4900\":{\n\n}},\n\"type\" : \"CONFIG_FREQ_CALIB\"\n}"},
    {"CalibRecordForeignElements", &reread<ConfigFreqCalibMsg>,
     R"({"freqModesCalib":{"R_2400":{"freqsMHz":[2400.5,"x",null,2450],"fLvls":[1.9,"2",-0.5]}}})",
     "{\n\"freqModesCalib\" : {\"R_2400\":{\n\"freqsMHz\" : [\n2400.500000,\n2450.000000\n],\n"
     "\"fLvls\" : [\n1,\n0\n]\n}},\n\"type\" : \"CONFIG_FREQ_CALIB\"\n}"},
    {"CalibRecordListsNotArrays", &reread<ConfigFreqCalibMsg>,
     R"({"freqModesCalib":{"R_1200":{"freqsMHz":1200,"fLvls":"3"}}})",
     "{\n\"freqModesCalib\" : {\"R_1200\":{\n\"freqsMHz\" : [\n\n],\n\"fLvls\" : [\n\n]\n}},\n"
     "\"type\" : \"CONFIG_FREQ_CALIB\"\n}"},
};

// The lambda uses each case's name as its test name, so the suite shows names such as
// AiQ5Memory/TolerantReading.WritesBackWhatWasTaken/AiPriorField.
INSTANTIATE_TEST_SUITE_P(AiQ5Memory, TolerantReading, ::testing::ValuesIn(kReadCases),
                         [](const ::testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

} // namespace
