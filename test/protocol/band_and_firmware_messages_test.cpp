// Band settings, mask, firmware and service messages: golden texts of the
// writer and a table of tolerant-reading cases.

#include "config-ranges-msg.h"
#include "freqs-msg.h"
#include "get-config-ranges-msg.h"
#include "get-vers-msg.h"
#include "mask-result-msg.h"
#include "set-factory-msg.h"
#include "set-mask-msg.h"
#include "set-mask-ranges-msg.h"
#include "shutdown-msg.h"
#include "test-outs-msg.h"
#include "usb-node-init-msg.h"
#include "vers-msg.h"

#include "firm/end-flashing-msg.h"
#include "firm/start-flashing.h"
#include "firm/to-bootload-msg.h"
#include "firm/write-flash-msg.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace {

// The lines joined by "\n", with nothing after the last one: the writer's layout.
std::string lines(std::initializer_list<const char*> parts)
{
    // The flag puts a newline before every part but the first, so {"{", "}"} gives "{\n}" with no
    // trailing newline, and an empty part such as "" still produces its own empty line between two
    // newlines.
    std::string out;
    bool first = true;
    for (const char* p : parts) {
        if (!first)
            out += '\n';
        first = false;
        out += p;
    }
    return out;
}

// Returns a fresh shared setting with only refLvl set, the form that BandMap values take in these
// tests; each call makes a new object, so pointer comparisons later can tell settings apart.
std::shared_ptr<FreqModeSetting> refLvl(int level)
{
    return std::make_shared<FreqModeSetting>(FreqModeSettingBuilder().refLvl(level).build());
}

// ---- Golden texts ----

// The CONFIG_RANGES example, byte for byte.
const std::string kConfigRangesExample = R"({
"cfgRanges" : {"R_2400":{
"refLvl" : -90
},
"R_5800":{
"refLvl" : -85
}},
"type" : "CONFIG_RANGES"
})";

TEST(BandMessagesGolden, ConfigRangesExampleIsWrittenByteForByte)
{
    // Entries handed over in reverse order still come out in band order.
    BandMap<FreqModeSetting> ranges;
    // R_5800 is inserted before R_2400, yet the golden text lists R_2400 first, so the writer is
    // held to band order rather than the order of insertion.
    ranges[MasterFreqModeEnum::R_5800] = refLvl(-85);
    ranges[MasterFreqModeEnum::R_2400] = refLvl(-90);
    const auto msg = ConfigRangesMsgBuilder().cfgRanges(ranges).build();
    // The comparison is exact. It covers the " : " spacing of top-level members, the tighter
    // "key":{ form inside cfgRanges, and "type" coming last.
    EXPECT_EQ(msg.parseMsg(), kConfigRangesExample);
}

TEST(BandMessagesGolden, ConfigRangesExampleReadsBack)
{
    // parseJson returns a base-class pointer. The cast assumes the reader built a ConfigRangesMsg,
    // and the ASSERT below stops the test on a null result before anything is dereferenced.
    auto read = std::static_pointer_cast<ConfigRangesMsg>(ConfigRangesMsg::parseJson(kConfigRangesExample));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->getType(), MsgTypeEnum::CONFIG_RANGES);
    const auto map = read->getCfgRanges();
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map.at(MasterFreqModeEnum::R_2400)->getRefLvl(), -90);
    EXPECT_EQ(map.at(MasterFreqModeEnum::R_5800)->getRefLvl(), -85);
    // Writing what was read must reproduce the example exactly, so the golden text survives a full
    // read-then-write round trip.
    EXPECT_EQ(read->parseMsg(), kConfigRangesExample);
}

// A message with no field, or none set, is three lines: brace, "type", brace.
struct EmptyCase {
    // The wire name the class must write in its "type" line. It is also used as the generated test
    // name, so each entry must be unique.
    const char* wire;
    // Computed when the suite's values are built, before any test runs; a writer that throws would
    // therefore fail at instantiation, not inside a test.
    std::string written;
};

class FieldlessMessageText : public testing::TestWithParam<EmptyCase> {};

TEST_P(FieldlessMessageText, IsTheTypeLineAlone)
{
    const auto& c = GetParam();
    // For "SHUTDOWN" this expects {\n"type" : "SHUTDOWN"\n}: no comma after the type line and no
    // newline after the closing brace.
    EXPECT_EQ(c.written, std::string("{\n\"type\" : \"") + c.wire + "\"\n}");
}

// Classes that do have fields appear here default-constructed. This also checks that unset fields
// leave no trace in the text, not even an empty value.
INSTANTIATE_TEST_SUITE_P(
    NewMessages, FieldlessMessageText,
    testing::Values(EmptyCase{"SET_MASK", SetMaskMsg().parseMsg()},
                    EmptyCase{"GET_CONFIG_RANGES", GetConfigRangesMsg().parseMsg()},
                    EmptyCase{"SHUTDOWN", ShutdownMsg().parseMsg()},
                    EmptyCase{"TO_BOOTLOAD", ToBootloadMsg().parseMsg()},
                    EmptyCase{"END_FLASHING", EndFlashingMsgBuilder().build().parseMsg()},
                    EmptyCase{"GET_VERS", GetVersMsgBuilder().build().parseMsg()},
                    EmptyCase{"FREQS", FreqsMsg().parseMsg()},
                    EmptyCase{"CONFIG_RANGES", ConfigRangesMsg().parseMsg()},
                    EmptyCase{"SET_MASK_RANGES", SetMaskRangesMsg().parseMsg()},
                    EmptyCase{"MASK_RESULT", MaskResultMsg().parseMsg()},
                    EmptyCase{"START_FLASHING", StartFlashing().parseMsg()},
                    EmptyCase{"WRITE_FLASH", WriteFlashMsg().parseMsg()},
                    EmptyCase{"SET_FACTORY", SetFactoryMsg().parseMsg()},
                    EmptyCase{"VERS", VersMsg().parseMsg()},
                    EmptyCase{"TEST_OUTS", TestOutsMsg().parseMsg()},
                    EmptyCase{"USB_NODE_INIT", UsbNodeInitMsg().parseMsg()}),
    [](const testing::TestParamInfo<EmptyCase>& info) { return std::string(info.param.wire); });

TEST(BandMessagesGolden, EmptyCfgRangesIsWrittenAsTwoBracesUntilRemoved)
{
    ConfigRangesMsg msg;
    // Setting an empty map still marks the field as set. It is written as a bare {} followed by
    // the comma that separates it from "type".
    msg.setCfgRanges({});
    EXPECT_EQ(msg.parseMsg(), lines({"{", "\"cfgRanges\" : {},", "\"type\" : \"CONFIG_RANGES\"", "}"}));
    // Removal clears the flag but keeps the key. initVals.at would throw if "cfgRanges" were
    // erased, so the check below also requires the key to survive.
    msg.removeCfgRanges();
    EXPECT_FALSE(msg.initVals.at("cfgRanges"));
    EXPECT_EQ(msg.parseMsg(), lines({"{", "\"type\" : \"CONFIG_RANGES\"", "}"}));
}

TEST(BandMessagesGolden, MaskedModesAndMaskAreWrittenInTheirForms)
{
    using M = MasterFreqModeEnum;
    // Order and repeats are kept as given: R_5800 appears twice, once before and once after
    // R_1200, with commas after every element but the last.
    EXPECT_EQ(SetMaskRangesMsgBuilder().maskedModes({M::R_5800, M::R_1200, M::R_5800}).build().parseMsg(),
              lines({"{", "\"maskedModes\" : [", "\"R_5800\",", "\"R_1200\",", "\"R_5800\"", "],",
                     "\"type\" : \"SET_MASK_RANGES\"", "}"}));
    // An empty list is still written on three lines. The "" part stands for the empty line between
    // "[" and "],".
    EXPECT_EQ(SetMaskRangesMsgBuilder().maskedModes({}).build().parseMsg(),
              lines({"{", "\"maskedModes\" : [", "", "],", "\"type\" : \"SET_MASK_RANGES\"", "}"}));
    EXPECT_EQ(MaskResultMsgBuilder().mask(true).build().parseMsg(),
              lines({"{", "\"mask\" : true,", "\"type\" : \"MASK_RESULT\"", "}"}));
}

TEST(BandMessagesGolden, FreqListIsTheRecordsOwnText)
{
    // Each frequency is printed with six decimals, so 2400.0f becomes 2400.000000 and 2410.5f
    // becomes 2410.500000. The nested record brings its own braces and line breaks.
    auto list = std::make_shared<FreqList>(FreqListBuilder().freqs({2400.0f, 2410.5f}).build());
    EXPECT_EQ(FreqsMsgBuilder().freqList(list).build().parseMsg(),
              lines({"{", "\"freqList\" : {", "\"freqs\" : [", "2400.000000,", "2410.500000", "]", "},",
                     "\"type\" : \"FREQS\"", "}"}));
}

TEST(FirmwareMessagesGolden, TestOutsWithOnlyVibro)
{
    // Only the field that was set appears. The unset led and snd leave no line, and the one
    // written field still takes the comma before "type".
    EXPECT_EQ(TestOutsMsgBuilder().vibro(true).build().parseMsg(),
              lines({"{", "\"vibro\" : true,", "\"type\" : \"TEST_OUTS\"", "}"}));
}

TEST(FirmwareMessagesGolden, FieldsFollowDeclarationOrderWhateverTheSettingOrder)
{
    // bootVers is set first but written last. The output order is hwVers, fwVers, bootVers
    // whatever order the builder calls come in.
    EXPECT_EQ(VersMsgBuilder().bootVers("b1").hwVers("h2").fwVers("f3").build().parseMsg(),
              lines({"{", "\"hwVers\" : \"h2\",", "\"fwVers\" : \"f3\",", "\"bootVers\" : \"b1\",",
                     "\"type\" : \"VERS\"", "}"}));
    // Fields set to false are written like true ones, so a false value is distinct from an unset
    // field, which would be omitted.
    EXPECT_EQ(TestOutsMsgBuilder().snd(false).led(true).vibro(false).build().parseMsg(),
              lines({"{", "\"led\" : true,", "\"vibro\" : false,", "\"snd\" : false,", "\"type\" : \"TEST_OUTS\"",
                     "}"}));
    EXPECT_EQ(UsbNodeInitMsgBuilder().init(false).build().parseMsg(),
              lines({"{", "\"init\" : false,", "\"type\" : \"USB_NODE_INIT\"", "}"}));
}

TEST(FirmwareMessagesGolden, EmptySerialIsSetAndWritten)
{
    SetFactoryMsg msg;
    // An empty string counts as a value. The flag becomes true and the text carries "serial" : ""
    // rather than dropping the field.
    msg.setSerial("");
    EXPECT_TRUE(msg.initVals.at("serial"));
    EXPECT_EQ(msg.parseMsg(), lines({"{", "\"serial\" : \"\",", "\"type\" : \"SET_FACTORY\"", "}"}));
}

TEST(FirmwareMessagesGolden, QuotesAndBackslashesAreEscapedAndReadBackUnchanged)
{
    // The digest holds one double quote and one backslash. The raw string below shows each written
    // with a preceding backslash.
    const std::string digest = "d41d\"8cd9\\8f00";
    const auto start = StartFlashingBuilder().md5File(digest).build();
    EXPECT_EQ(start.parseMsg(),
              lines({"{", R"("md5File" : "d41d\"8cd9\\8f00",)", "\"type\" : \"START_FLASHING\"", "}"}));
    auto back = std::static_pointer_cast<StartFlashing>(StartFlashing::parseJson(start.parseMsg()));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->getMd5File(), digest);

    // Only the round trip is checked here, not the written text, so how the slash is written is
    // left open while the value read back must match exactly.
    const std::string buffer = "QUJD\\/+=\"";
    auto flash = std::static_pointer_cast<WriteFlashMsg>(
        WriteFlashMsg::parseJson(WriteFlashMsgBuilder().b64Buffer(buffer).build().parseMsg()));
    ASSERT_TRUE(flash);
    EXPECT_EQ(flash->getB64Buffer(), buffer);
}

TEST(FirmwareMessagesGolden, LongBufferIsWrittenWhole)
{
    std::string buffer;
    // 50000 repeats of four characters give a 200000-character buffer. Both the writer and the
    // reader must carry it without truncation.
    for (int i = 0; i < 50000; ++i)
        buffer += "QUJD";
    const std::string text = WriteFlashMsgBuilder().b64Buffer(buffer).build().parseMsg();
    EXPECT_EQ(text, "{\n\"b64Buffer\" : \"" + buffer + "\",\n\"type\" : \"WRITE_FLASH\"\n}");
    auto back = std::static_pointer_cast<WriteFlashMsg>(WriteFlashMsg::parseJson(text));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->getB64Buffer(), buffer);
}

// ---- Construction and copies ----

// Each class's type and its own flags: exactly its fields, all unset.
struct ShapeCase {
    // Used as the generated test name, so it must be unique within the suite.
    const char* wire;
    MsgTypeEnum type;
    // The flags of a freshly constructed instance, captured by shape below.
    std::map<std::string, bool> flags;
    std::map<std::string, bool> expectedFlags;
};

class MessageShape : public testing::TestWithParam<ShapeCase> {};

TEST_P(MessageShape, TypeAndUnsetFlags)
{
    const auto& c = GetParam();
    EXPECT_EQ(MsgType(c.type).name(), c.wire);
    // Map equality needs the same keys with the same values, so a flag that is missing, extra, or
    // already true fails this check.
    EXPECT_EQ(c.flags, c.expectedFlags);
}

template <class C>
ShapeCase shape(const char* wire, std::map<std::string, bool> expected)
{
    // A default-constructed object supplies the type and flags, which are copied into the case;
    // the object itself is dropped when shape returns.
    C msg;
    return {wire, msg.getType(), msg.initVals, std::move(expected)};
}

// Each entry lists exactly the field names the class carries. An empty map means the class has no
// fields.
INSTANTIATE_TEST_SUITE_P(
    AllClasses, MessageShape,
    testing::Values(shape<FreqsMsg>("FREQS", {{"freqList", false}}),
                    shape<ConfigRangesMsg>("CONFIG_RANGES", {{"cfgRanges", false}}),
                    shape<GetConfigRangesMsg>("GET_CONFIG_RANGES", {}),
                    shape<SetMaskMsg>("SET_MASK", {}),
                    shape<SetMaskRangesMsg>("SET_MASK_RANGES", {{"maskedModes", false}}),
                    shape<MaskResultMsg>("MASK_RESULT", {{"mask", false}}),
                    shape<ToBootloadMsg>("TO_BOOTLOAD", {}),
                    shape<StartFlashing>("START_FLASHING", {{"md5File", false}}),
                    shape<WriteFlashMsg>("WRITE_FLASH", {{"b64Buffer", false}}),
                    shape<EndFlashingMsg>("END_FLASHING", {}),
                    shape<SetFactoryMsg>("SET_FACTORY", {{"serial", false}}),
                    shape<GetVersMsg>("GET_VERS", {}),
                    shape<VersMsg>("VERS", {{"hwVers", false}, {"fwVers", false}, {"bootVers", false}}),
                    shape<ShutdownMsg>("SHUTDOWN", {}),
                    shape<TestOutsMsg>("TEST_OUTS", {{"led", false}, {"vibro", false}, {"snd", false}}),
                    shape<UsbNodeInitMsg>("USB_NODE_INIT", {{"init", false}})),
    [](const testing::TestParamInfo<ShapeCase>& info) { return std::string(info.param.wire); });

TEST(BandMessagesCopies, NestedRecordsAreSharedByCopiesAndBuild)
{
    auto list = std::make_shared<FreqList>();
    auto builder = FreqsMsgBuilder().freqList(list);
    const FreqsMsg built = builder.build();
    const FreqsMsg copy = built;
    // Comparing shared pointers compares identity. The build and the copy must therefore hold the
    // very FreqList that was passed in, not a clone of it.
    EXPECT_EQ(built.getFreqList(), list);
    EXPECT_EQ(copy.getFreqList(), list);

    auto setting = refLvl(1);
    // The same rule is applied inside a map. The copied message's entry must point at the original
    // setting object.
    const auto ranges = ConfigRangesMsgBuilder().cfgRanges({{MasterFreqModeEnum::R_1200, setting}}).build();
    const ConfigRangesMsg rangesCopy = ranges;
    EXPECT_EQ(rangesCopy.getCfgRanges().at(MasterFreqModeEnum::R_1200), setting);
}

// ---- Tolerant reading ----

// Reads the text with the class's own reader and writes what it read; empty
// when the reader gives an empty pointer. The written text shows which fields
// were set and with what.
template <class C>
std::optional<std::string> readThenWrite(const std::string& text)
{
    // A null result means the reader rejected the text. In that case nothing is written and the
    // case expects nullopt.
    auto msg = C::parseJson(text);
    if (!msg)
        return std::nullopt;
    // A default-constructed C gives the expected type, so a reader that builds a message of the
    // wrong class is reported here.
    EXPECT_EQ(msg->getType(), C().getType());
    return std::static_pointer_cast<C>(msg)->parseMsg();
}

struct ReadCase {
    const char* name;
    // One readThenWrite instantiation per class, which lets a single table mix cases for different
    // message classes.
    std::optional<std::string> (*read)(const std::string&);
    std::string input;
    std::optional<std::string> written; // empty: the reader gives an empty pointer
};

// Lets gtest print a failing case by its name and input instead of as raw bytes.
std::ostream& operator<<(std::ostream& os, const ReadCase& c) { return os << c.name << ": " << c.input; }

class TolerantReading : public testing::TestWithParam<ReadCase> {};

TEST_P(TolerantReading, ReadsWhatItCanAndSetsNothingElse)
{
    const auto& c = GetParam();
    // Comparing optionals requires both sides to be empty or both to hold the same text, so an
    // unexpected rejection fails as clearly as a wrong text does.
    EXPECT_EQ(c.read(c.input), c.written);
}

const std::optional<std::string> kNoMessage = std::nullopt;

// The text of a ConfigRangesMsg with cfgRanges unset, expected whenever the field's value is
// unusable or its key is missing.
const std::string kConfigRangesAlone = lines({"{", "\"type\" : \"CONFIG_RANGES\"", "}"});

// Expectations for band messages. In cfgRanges, unknown or wrongly cased bands and non-object
// values are dropped entry by entry, while a non-object cfgRanges leaves the field unset. A record
// reads by its own rules: refLvl 3.99 becomes 3, and refLvl true leaves an empty record.
// maskedModes is treated more leniently: a string, object or null sets an empty list, and foreign
// elements are skipped. Keys are case-sensitive, a repeated key takes its last value, and a "type"
// member never changes the class. Text that is not one complete JSON object gives no message.
const ReadCase kBandCases[] = {
    // CONFIG_RANGES
    {"CfgRangesDropsUnknownBandAndNonObjectValue", readThenWrite<ConfigRangesMsg>,
     R"({"cfgRanges":{"R_2400":{"refLvl":-90},"R_3300":{"refLvl":1},"R_5800":3},"type":"CONFIG_RANGES"})",
     lines({"{", "\"cfgRanges\" : {\"R_2400\":{", "\"refLvl\" : -90", "}},", "\"type\" : \"CONFIG_RANGES\"", "}"})},
    {"CfgRangesEmptyObjectIsSetEmptyMap", readThenWrite<ConfigRangesMsg>, R"({"cfgRanges":{}})",
     lines({"{", "\"cfgRanges\" : {},", "\"type\" : \"CONFIG_RANGES\"", "}"})},
    {"CfgRangesArrayLeavesUnset", readThenWrite<ConfigRangesMsg>, R"({"cfgRanges":[{"R_2400":{"refLvl":1}}]})",
     kConfigRangesAlone},
    {"CfgRangesStringLeavesUnset", readThenWrite<ConfigRangesMsg>, R"({"cfgRanges":"R_2400"})", kConfigRangesAlone},
    {"CfgRangesNullLeavesUnset", readThenWrite<ConfigRangesMsg>, R"({"cfgRanges":null})", kConfigRangesAlone},
    {"CfgRangesEmptyRecordIsKept", readThenWrite<ConfigRangesMsg>, R"({"cfgRanges":{"R_1200":{}}})",
     lines({"{", "\"cfgRanges\" : {\"R_1200\":{", "", "}},", "\"type\" : \"CONFIG_RANGES\"", "}"})},
    {"CfgRangesLowerCaseBandIsDropped", readThenWrite<ConfigRangesMsg>,
     R"({"cfgRanges":{"r_2400":{"refLvl":1}," R_2400":{"refLvl":2}}})",
     lines({"{", "\"cfgRanges\" : {},", "\"type\" : \"CONFIG_RANGES\"", "}"})},
    {"CfgRangesKeyInWrongCaseIsIgnored", readThenWrite<ConfigRangesMsg>, R"({"CfgRanges":{"R_2400":{"refLvl":1}}})",
     kConfigRangesAlone},
    {"CfgRangesComeOutInBandOrder", readThenWrite<ConfigRangesMsg>,
     R"({"cfgRanges":{"R_5800":{"refLvl":4},"R_4900":{"refLvl":3},"R_2400":{"refLvl":2},"R_1200":{"refLvl":1}}})",
     lines({"{", "\"cfgRanges\" : {\"R_1200\":{", "\"refLvl\" : 1", "},", "\"R_2400\":{", "\"refLvl\" : 2", "},",
            "\"R_4900\":{", "\"refLvl\" : 3", "},", "\"R_5800\":{", "\"refLvl\" : 4", "}},",
            "\"type\" : \"CONFIG_RANGES\"", "}"})},
    {"CfgRangesRecordReadsByItsOwnRules", readThenWrite<ConfigRangesMsg>,
     R"({"cfgRanges":{"R_2400":{"refLvl":3.99},"R_4900":{"refLvl":true}}})",
     lines({"{", "\"cfgRanges\" : {\"R_2400\":{", "\"refLvl\" : 3", "},", "\"R_4900\":{", "", "}},",
            "\"type\" : \"CONFIG_RANGES\"", "}"})},

    // SET_MASK_RANGES
    {"MaskedModesStringIsSetEmptyList", readThenWrite<SetMaskRangesMsg>, R"({"maskedModes":"R_2400"})",
     lines({"{", "\"maskedModes\" : [", "", "],", "\"type\" : \"SET_MASK_RANGES\"", "}"})},
    {"MaskedModesForeignElementsAreSkipped", readThenWrite<SetMaskRangesMsg>,
     R"({"maskedModes":["R_5800","R_6000",5,"R_5800","r_2400",null,["R_1200"],{"R_1200":1}]})",
     lines({"{", "\"maskedModes\" : [", "\"R_5800\",", "\"R_5800\"", "],", "\"type\" : \"SET_MASK_RANGES\"", "}"})},
    {"MaskedModesKeepOrderAndRepeats", readThenWrite<SetMaskRangesMsg>,
     R"({"maskedModes":["R_4900","R_1200","R_4900"]})",
     lines({"{", "\"maskedModes\" : [", "\"R_4900\",", "\"R_1200\",", "\"R_4900\"", "],",
            "\"type\" : \"SET_MASK_RANGES\"", "}"})},
    {"MaskedModesObjectIsSetEmptyList", readThenWrite<SetMaskRangesMsg>, R"({"maskedModes":{"R_2400":true}})",
     lines({"{", "\"maskedModes\" : [", "", "],", "\"type\" : \"SET_MASK_RANGES\"", "}"})},
    {"MaskedModesNullIsSetEmptyList", readThenWrite<SetMaskRangesMsg>, R"({"maskedModes":null})",
     lines({"{", "\"maskedModes\" : [", "", "],", "\"type\" : \"SET_MASK_RANGES\"", "}"})},
    {"MaskedModesMissingStaysUnset", readThenWrite<SetMaskRangesMsg>, R"({"maskedmodes":["R_2400"]})",
     lines({"{", "\"type\" : \"SET_MASK_RANGES\"", "}"})},

    // FREQS
    {"FreqListArrayLeavesUnset", readThenWrite<FreqsMsg>, R"({"freqList":[2400,2410]})",
     lines({"{", "\"type\" : \"FREQS\"", "}"})},
    {"FreqListStringLeavesUnset", readThenWrite<FreqsMsg>, R"({"freqList":"2400"})",
     lines({"{", "\"type\" : \"FREQS\"", "}"})},
    {"FreqListNullLeavesUnset", readThenWrite<FreqsMsg>, R"({"freqList":null})",
     lines({"{", "\"type\" : \"FREQS\"", "}"})},
    {"FreqListEmptyObjectIsAnEmptyRecord", readThenWrite<FreqsMsg>, R"({"freqList":{}})",
     lines({"{", "\"freqList\" : {", "", "},", "\"type\" : \"FREQS\"", "}"})},
    {"FreqListRecordSkipsNonNumbers", readThenWrite<FreqsMsg>, R"({"freqList":{"freqs":[2400,"x",2410.5,null]}})",
     lines({"{", "\"freqList\" : {", "\"freqs\" : [", "2400.000000,", "2410.500000", "]", "},",
            "\"type\" : \"FREQS\"", "}"})},

    // MASK_RESULT
    {"MaskStringLeavesUnset", readThenWrite<MaskResultMsg>, R"({"mask":"true"})",
     lines({"{", "\"type\" : \"MASK_RESULT\"", "}"})},
    {"MaskNumberLeavesUnset", readThenWrite<MaskResultMsg>, R"({"mask":1})",
     lines({"{", "\"type\" : \"MASK_RESULT\"", "}"})},
    {"MaskKeyInUpperCaseIsIgnored", readThenWrite<MaskResultMsg>, R"({"MASK":true})",
     lines({"{", "\"type\" : \"MASK_RESULT\"", "}"})},
    {"MaskFalseIsSet", readThenWrite<MaskResultMsg>, R"({"mask":false})",
     lines({"{", "\"mask\" : false,", "\"type\" : \"MASK_RESULT\"", "}"})},
    {"MaskRepeatedKeyTakesTheLastValue", readThenWrite<MaskResultMsg>, R"({"mask":"x","mask":true})",
     lines({"{", "\"mask\" : true,", "\"type\" : \"MASK_RESULT\"", "}"})},
    {"MaskTypeKeyIsNotRead", readThenWrite<MaskResultMsg>, R"({"type":"VERS","mask":true})",
     lines({"{", "\"mask\" : true,", "\"type\" : \"MASK_RESULT\"", "}"})},

    // Field-less band messages
    {"GetConfigRangesFromEmptyObject", readThenWrite<GetConfigRangesMsg>, "{}",
     lines({"{", "\"type\" : \"GET_CONFIG_RANGES\"", "}"})},
    {"GetConfigRangesIgnoresMembers", readThenWrite<GetConfigRangesMsg>, R"({"type":"SET_MASK","cfgRanges":{}})",
     lines({"{", "\"type\" : \"GET_CONFIG_RANGES\"", "}"})},
    {"SetMaskFromEmptyObject", readThenWrite<SetMaskMsg>, " { } ", lines({"{", "\"type\" : \"SET_MASK\"", "}"})},
    {"GetConfigRangesEmptyText", readThenWrite<GetConfigRangesMsg>, "", kNoMessage},
    {"GetConfigRangesArray", readThenWrite<GetConfigRangesMsg>, "[]", kNoMessage},
    {"SetMaskEmptyText", readThenWrite<SetMaskMsg>, "", kNoMessage},
    {"SetMaskArray", readThenWrite<SetMaskMsg>, "[{}]", kNoMessage},
    {"ConfigRangesTrailingText", readThenWrite<ConfigRangesMsg>, R"({"cfgRanges":{}} x)", kNoMessage},
    {"SetMaskRangesUnclosedObject", readThenWrite<SetMaskRangesMsg>, R"({"maskedModes":["R_2400"])", kNoMessage},
    {"FreqsNull", readThenWrite<FreqsMsg>, "null", kNoMessage},
    {"MaskResultString", readThenWrite<MaskResultMsg>, R"("mask")", kNoMessage},
};

// Case names become test names, so they must be unique within this table; the suite prefix keeps
// them apart from the firmware table.
INSTANTIATE_TEST_SUITE_P(BandMessages, TolerantReading, testing::ValuesIn(kBandCases),
                         [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// Expectations for firmware and service messages. A field whose value has the wrong JSON type
// stays unset while the other fields are still read. Keys match only in their exact case. Escapes
// in text fields are read and written back, and b64Buffer content is never checked. An empty
// serial is set. Field-less classes accept any object and ignore its members, but arrays, numbers,
// empty text, trailing text and unclosed objects give no message.
const ReadCase kFirmwareCases[] = {
    // VERS
    {"VersNumberHwVersLeavesOnlyItUnset", readThenWrite<VersMsg>,
     R"({"hwVers":7,"fwVers":"2.1.0","bootVers":"1.0","type":"VERS"})",
     lines({"{", "\"fwVers\" : \"2.1.0\",", "\"bootVers\" : \"1.0\",", "\"type\" : \"VERS\"", "}"})},
    {"VersKeysInWrongCaseAreIgnored", readThenWrite<VersMsg>, R"({"HwVers":"a","FWVERS":"b","bootvers":"c"})",
     lines({"{", "\"type\" : \"VERS\"", "}"})},
    {"VersNullArrayObjectBoolLeaveUnset", readThenWrite<VersMsg>,
     R"({"hwVers":null,"fwVers":["2.1"],"bootVers":{"v":"1"}})", lines({"{", "\"type\" : \"VERS\"", "}"})},
    {"VersBoolLeavesUnsetOthersRead", readThenWrite<VersMsg>, R"({"bootVers":true,"hwVers":"Q5-r2"})",
     lines({"{", "\"hwVers\" : \"Q5-r2\",", "\"type\" : \"VERS\"", "}"})},
    {"VersCyrillicTextIsCarriedUnchanged", readThenWrite<VersMsg>,
     "{\"fwVers\":\"\xd0\xb2\xd0\xb5\xd1\x80\xd1\x81\xd0\xb8\xd1\x8f 2\"}",
     lines({"{", "\"fwVers\" : \"\xd0\xb2\xd0\xb5\xd1\x80\xd1\x81\xd0\xb8\xd1\x8f 2\",", "\"type\" : \"VERS\"", "}"})},

    // TEST_OUTS
    {"TestOutsOnlyVibro", readThenWrite<TestOutsMsg>, R"({"vibro":true,"type":"TEST_OUTS"})",
     lines({"{", "\"vibro\" : true,", "\"type\" : \"TEST_OUTS\"", "}"})},
    {"TestOutsLedNumberLeavesUnset", readThenWrite<TestOutsMsg>, R"({"led":1,"snd":false})",
     lines({"{", "\"snd\" : false,", "\"type\" : \"TEST_OUTS\"", "}"})},
    {"TestOutsStringsAndNullLeaveUnset", readThenWrite<TestOutsMsg>, R"({"led":"true","vibro":null,"snd":"false"})",
     lines({"{", "\"type\" : \"TEST_OUTS\"", "}"})},
    {"TestOutsKeyInWrongCaseIsIgnored", readThenWrite<TestOutsMsg>, R"({"Led":true,"SND":true,"vibro":false})",
     lines({"{", "\"vibro\" : false,", "\"type\" : \"TEST_OUTS\"", "}"})},

    // USB_NODE_INIT
    {"UsbNodeInitNumberLeavesUnset", readThenWrite<UsbNodeInitMsg>, R"({"init":0})",
     lines({"{", "\"type\" : \"USB_NODE_INIT\"", "}"})},
    {"UsbNodeInitTrue", readThenWrite<UsbNodeInitMsg>, R"({"init":true})",
     lines({"{", "\"init\" : true,", "\"type\" : \"USB_NODE_INIT\"", "}"})},

    // Text fields of the flashing and factory messages
    {"Md5FileEscapesReadAndWriteBack", readThenWrite<StartFlashing>, R"({"md5File":"a\"b\\c\n"})",
     lines({"{", R"("md5File" : "a\"b\\c\n",)", "\"type\" : \"START_FLASHING\"", "}"})},
    {"Md5FileNumberLeavesUnset", readThenWrite<StartFlashing>, R"({"md5File":123456})",
     lines({"{", "\"type\" : \"START_FLASHING\"", "}"})},
    {"Md5FileKeyInWrongCaseIsIgnored", readThenWrite<StartFlashing>, R"({"md5file":"abc"})",
     lines({"{", "\"type\" : \"START_FLASHING\"", "}"})},
    {"B64BufferObjectLeavesUnset", readThenWrite<WriteFlashMsg>, R"({"b64Buffer":{"data":"QUJD"}})",
     lines({"{", "\"type\" : \"WRITE_FLASH\"", "}"})},
    {"B64BufferArrayLeavesUnset", readThenWrite<WriteFlashMsg>, R"({"b64Buffer":["QUJD"]})",
     lines({"{", "\"type\" : \"WRITE_FLASH\"", "}"})},
    {"B64BufferTextIsNotChecked", readThenWrite<WriteFlashMsg>, R"({"b64Buffer":"not base64 !"})",
     lines({"{", "\"b64Buffer\" : \"not base64 !\",", "\"type\" : \"WRITE_FLASH\"", "}"})},
    {"SerialEmptyTextIsSet", readThenWrite<SetFactoryMsg>, R"({"serial":""})",
     lines({"{", "\"serial\" : \"\",", "\"type\" : \"SET_FACTORY\"", "}"})},
    {"SerialBoolLeavesUnset", readThenWrite<SetFactoryMsg>, R"({"serial":false})",
     lines({"{", "\"type\" : \"SET_FACTORY\"", "}"})},

    // Field-less firmware and service messages
    {"ToBootloadFromEmptyObject", readThenWrite<ToBootloadMsg>, "{}", lines({"{", "\"type\" : \"TO_BOOTLOAD\"", "}"})},
    {"EndFlashingFromEmptyObject", readThenWrite<EndFlashingMsg>, "{}",
     lines({"{", "\"type\" : \"END_FLASHING\"", "}"})},
    {"GetVersFromEmptyObject", readThenWrite<GetVersMsg>, "{}", lines({"{", "\"type\" : \"GET_VERS\"", "}"})},
    {"ShutdownFromEmptyObject", readThenWrite<ShutdownMsg>, "{}", lines({"{", "\"type\" : \"SHUTDOWN\"", "}"})},
    {"ShutdownIgnoresMembers", readThenWrite<ShutdownMsg>, R"({"type":"GET_VERS","now":true})",
     lines({"{", "\"type\" : \"SHUTDOWN\"", "}"})},
    {"ToBootloadArray", readThenWrite<ToBootloadMsg>, "[]", kNoMessage},
    {"EndFlashingEmptyText", readThenWrite<EndFlashingMsg>, "", kNoMessage},
    {"GetVersNumber", readThenWrite<GetVersMsg>, "19", kNoMessage},
    {"VersTrailingText", readThenWrite<VersMsg>, R"({"hwVers":"a"}})", kNoMessage},
    {"TestOutsUnclosedObject", readThenWrite<TestOutsMsg>, R"({"led":true)", kNoMessage},
};

// Uses the same parameterized test as the band table. The distinct prefix lets both tables share
// TolerantReading without clashes.
INSTANTIATE_TEST_SUITE_P(FirmwareMessages, TolerantReading, testing::ValuesIn(kFirmwareCases),
                         [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// An empty object names no type, so the dispatching reader has nothing to build.
TEST(FirmwareMessagesReading, EmptyObjectGivesNoMessageThroughTheDispatch)
{
    // Each field-less class's own reader accepts "{}" (see the cases above), but the dispatcher
    // expects null for it, because it chooses the class from the type member.
    EXPECT_EQ(Msg::parseJson("{}"), nullptr);
}

} // namespace
