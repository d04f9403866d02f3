// The message text: writer layout, value forms and the tolerant reader.

#include "config-msg.h"
#include "freq-calib.h"
#include "freq-list.h"
#include "freq-mode-setting.h"
#include "freq-scan-result.h"
#include "get-config-msg.h"
#include "json-text.h"
#include "ok-msg.h"
#include "scan-result-msg.h"
#include "state-msg.h"
#include "state-range.h"
#include "utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// parseJson returns a base message pointer, and the static cast assumes that M's own parseJson
// built an M.
template <class M>
std::shared_ptr<M> readAs(const std::string& text)
{
    return std::static_pointer_cast<M>(M::parseJson(text));
}

// Wraps inner in the given number of brackets, e.g. nested(2, "1") gives [[1]]; used to probe the
// nesting limit.
std::string nested(int levels, const std::string& inner)
{
    return std::string(static_cast<std::size_t>(levels), '[') + inner +
           std::string(static_cast<std::size_t>(levels), ']');
}

} // namespace

TEST(MessageText, WorkedExamples)
{
    auto config = ConfigMsgBuilder()
                      .proto(ProtoEnum::Q5)
                      .indLed(true)
                      .indLedLvl(50)
                      .ranges({FreqModeEnum::STD_1200, FreqModeEnum::EXT_2400})
                      .build();
    // The writer puts each field on its own line as key, space, colon, space, value, with type
    // written last.
    EXPECT_EQ(config.parseMsg(), "{\n\"proto\" : \"Q5\",\n\"indLed\" : true,\n\"indLedLvl\" : 50,\n"
                                 "\"ranges\" : [\n\"STD_1200\",\n\"EXT_2400\"\n],\n\"type\" : \"CONFIG\"\n}");

    auto state = StateMsgBuilder()
                     .battLvl(80)
                     .stateRanges({{MasterFreqModeEnum::R_2400,
                                    std::make_shared<StateRange>(StateRangeBuilder().overflow(false).build())}})
                     .build();
    // The band map is written compactly with no spaces around its keys, while each band record
    // inside it uses the line layout.
    EXPECT_EQ(state.parseMsg(), "{\n\"battLvl\" : 80,\n\"stateRanges\" : {\"R_2400\":{\n\"overflow\" : false\n}},\n"
                                "\"type\" : \"STATE\"\n}");

    auto channel = std::make_shared<FreqScanResult>(
        FreqScanResultBuilder().freqMHz(2412).rssi(-80.5f).type(SigTypeEnum::WIFI).build());
    auto scan = ScanResultMsgBuilder().freqs({channel}).mask(false).build();
    // Floats are written with six decimals, and record lists open with a bracket followed by a
    // line break.
    EXPECT_EQ(scan.parseMsg(), "{\n\"freqs\" : [\n{\n\"freqMHz\" : 2412.000000,\n\"rssi\" : -80.500000,\n"
                               "\"type\" : \"WIFI\"\n}\n],\n\"mask\" : false,\n\"type\" : \"SCAN_RESULT\"\n}");
}

TEST(MessageText, EmptyValuesKeepTheirKeys)
{
    EXPECT_EQ(ConfigMsg().parseMsg(), "{\n\"type\" : \"CONFIG\"\n}");
    EXPECT_EQ(GetConfigMsg().parseMsg(), "{\n\"type\" : \"GET_CONFIG\"\n}");
    // A record with no field set writes its braces around an empty line.
    EXPECT_EQ(StateRange().parseMsg(), "{\n\n}");
    // An empty list that was set still writes its key with an empty line inside the brackets; an
    // unset list is left out, as the first line shows.
    EXPECT_EQ(ConfigMsgBuilder().ranges({}).build().parseMsg(), "{\n\"ranges\" : [\n\n],\n\"type\" : \"CONFIG\"\n}");
    EXPECT_EQ(StateMsgBuilder().stateRanges({}).build().parseMsg(), "{\n\"stateRanges\" : {},\n\"type\" : \"STATE\"\n}");
    // A list of records holding a record with no field set.
    auto scan = ScanResultMsgBuilder().freqs({std::make_shared<FreqScanResult>()}).build();
    EXPECT_EQ(scan.parseMsg(), "{\n\"freqs\" : [\n{\n\n}\n],\n\"type\" : \"SCAN_RESULT\"\n}");
    // The base writes "type" only when its flag is set.
    Msg base;
    EXPECT_EQ(base.parseMsg(), "{\n\n}");
    EXPECT_EQ(MsgBuilder().type(MsgTypeEnum::SCAN).build().parseMsg(), "{\n\"type\" : \"SCAN\"\n}");
}

TEST(MessageText, NumberForms)
{
    // Every float is written with six decimals, so 0.1f appears as 0.100000 and 2450 as
    // 2450.000000.
    struct Case {
        float value;
        const char* text;
    } cases[] = {{5.0f, "5.000000"}, {0.1f, "0.100000"}, {-80.5f, "-80.500000"}, {2450.0f, "2450.000000"}};
    for (const auto& c : cases)
        EXPECT_EQ(FreqScanResultBuilder().freqMHz(c.value).build().parseMsg(),
                  std::string("{\n\"freqMHz\" : ") + c.text + "\n}")
            << c.value;
    // refLvl is an integer field and is written without decimals.
    EXPECT_EQ(FreqModeSettingBuilder().refLvl(-97).build().parseMsg(), "{\n\"refLvl\" : -97\n}");
    // Non-finite values have no JSON number form: null keeps the text JSON.
    EXPECT_EQ(FreqScanResultBuilder().rssi(std::numeric_limits<float>::infinity()).build().parseMsg(),
              "{\n\"rssi\" : null\n}");
    EXPECT_EQ(FreqScanResultBuilder().rssi(std::nanf("")).build().parseMsg(), "{\n\"rssi\" : null\n}");
}

TEST(MessageText, StringsAreEscapedAndReadBack)
{
    // Holds a quote, a backslash, a newline, a tab, a control byte and non-ASCII UTF-8 text.
    const std::string text = "a\"b\\c\n\t\x01 Норвакс";
    auto msg = ConfigMsgBuilder().hwVers(text).build();
    EXPECT_EQ(msg.parseMsg(), "{\n\"hwVers\" : \"a\\\"b\\\\c\\n\\t\\u0001 Норвакс\",\n\"type\" : \"CONFIG\"\n}");
    auto back = readAs<ConfigMsg>(msg.parseMsg());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->getHwVers(), text);
}

// Bytes that are not UTF-8 (a text in another code page, line noise) read as
// U+FFFD each, and the message keeps its other fields; UTF-8 text, of every
// sequence length, reads byte for byte.
TEST(MessageText, BytesThatAreNotUtf8ReadAsReplacementCharacters)
{
    // UTF-8 bytes of U+FFFD, the replacement character.
    const std::string fffd = "\xEF\xBF\xBD";
    const struct {
        const char* name;
        std::string value; // the bytes between the quotes of "hwVers"
        std::string read;
    } cases[] = {
        {"UTF-8 of every length", "a\xC3\xA9 \xD0\x9D \xE2\x82\xAC \xF0\x9F\x9B\xB8 \xF4\x8F\xBF\xBF",
         "a\xC3\xA9 \xD0\x9D \xE2\x82\xAC \xF0\x9F\x9B\xB8 \xF4\x8F\xBF\xBF"},
        {"lone byte", "v1.\xFF" "2", "v1." + fffd + "2"},
        {"Windows-1251", "\xCD\xE5\xF2", fffd + fffd + fffd},
        {"stray continuation byte", "\x80x", fffd + "x"},
        {"overlong form", "\xC0\xAF", fffd + fffd},
        {"surrogate", "\xED\xA0\x80", fffd + fffd + fffd},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},
        {"sequence cut short", "\xE2\x82", fffd + fffd},
    };
    // Each value sits between valid fields, so reading must neither stop at the bad bytes nor lose
    // proto and atten.
    for (const auto& c : cases) {
        const std::string text = "{\"proto\": \"Q5\", \"hwVers\": \"" + c.value + "\", \"atten\": 3}";
        auto msg = readAs<ConfigMsg>(text);
        ASSERT_TRUE(msg) << c.name;
        EXPECT_EQ(msg->getHwVers(), c.read) << c.name;
        EXPECT_EQ(msg->getProto(), ProtoEnum::Q5) << c.name;
        EXPECT_EQ(msg->getAtten(), 3) << c.name;
    }
    // Outside a string such a byte is still no JSON.
    EXPECT_FALSE(Utils::getObject("{\"a\": 1\xFF}"));
    EXPECT_FALSE(Utils::getObject("\xFF{\"a\": 1}"));
}

TEST(MessageText, ScalarsOfTheWrongKindOrRangeStayUnset)
{
    // Ints truncate toward zero from floats, e.g. 50.9 reads as 50 and -2.5 as -2. Strings,
    // booleans, null and values outside the 32-bit int range leave the field unset with value 0;
    // 2147483647 is the largest accepted.
    struct Case {
        const char* json;
        bool set;
        int value;
    } cases[] = {
        {R"({"indLedLvl": 50.9})", true, 50},   {R"({"indLedLvl": -2.5})", true, -2},
        {R"({"indLedLvl": "50"})", false, 0},   {R"({"indLedLvl": true})", false, 0},
        {R"({"indLedLvl": null})", false, 0},   {R"({"indLedLvl": 2147483647})", true, 2147483647},
        {R"({"indLedLvl": 3e9})", false, 0},    {R"({"indLedLvl": -2147483649})", false, 0},
        {R"({"indLedLvl": -1e300})", false, 0}, {R"({"indLedLvl": 18446744073709551615})", false, 0},
    };
    for (const auto& c : cases) {
        auto msg = readAs<ConfigMsg>(c.json);
        ASSERT_TRUE(msg) << c.json;
        EXPECT_EQ(msg->initVals.at("indLedLvl"), c.set) << c.json;
        EXPECT_EQ(msg->getIndLedLvl(), c.value) << c.json;
    }

    // Each key holds a value of the wrong form: a lowercase enum name, a number where a name or a
    // bool is expected, a string for an int, a number for a string.
    auto wrong = readAs<ConfigMsg>(R"({"proto": "q5", "mode": 2, "indLed": 1, "atten": "3", "hwVers": 7})");
    ASSERT_TRUE(wrong);
    for (const char* key : {"proto", "mode", "indLed", "atten", "hwVers"})
        EXPECT_FALSE(wrong->initVals.at(key)) << key;

    // Floats beyond the float range and non-finite numbers stay unset.
    auto big = FreqScanResult::parseJson(R"({"freqMHz": 1e300, "rssi": -1e39, "visible": 1})");
    ASSERT_TRUE(big);
    EXPECT_FALSE(big->initVals.at("freqMHz"));
    EXPECT_FALSE(big->initVals.at("rssi"));
    EXPECT_FALSE(big->initVals.at("visible"));
}

TEST(MessageText, ListsAreSetWheneverPresent)
{
    // A string where a list is expected still marks the field set, but yields an empty list.
    auto fromString = readAs<ConfigMsg>(R"({"ranges": "EXT_2400"})");
    ASSERT_TRUE(fromString);
    EXPECT_TRUE(fromString->initVals.at("ranges"));
    EXPECT_TRUE(fromString->getRanges().empty());

    // Elements that are not exact enum names are dropped one by one, while duplicates are kept.
    auto mixed = readAs<ConfigMsg>(R"({"ranges": ["EXT_2400", 5, "EXT_9999", "ext_2400", "EXT_2400"]})");
    ASSERT_TRUE(mixed);
    EXPECT_EQ(mixed->getRanges(), (std::vector<FreqModeEnum>{FreqModeEnum::EXT_2400, FreqModeEnum::EXT_2400}));

    // Non-numbers and 1e300, which is beyond the float range, are dropped from float lists.
    auto list = FreqList::parseJson(R"({"freqs": [2400, "x", 2410.5, null, 1e300]})");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->getFreqs(), (std::vector<float>{2400.0f, 2410.5f}));

    // In int lists floats truncate toward zero and 3e9, beyond the int range, is dropped, so fLvls
    // holds 1 and -2.
    auto calib = FreqCalib::parseJson(R"({"freqsMHz": [1, 2, 3], "fLvls": [1.9, -2.7, 3e9]})");
    ASSERT_TRUE(calib);
    EXPECT_EQ(calib->getFLvls(), (std::vector<int>{1, -2}));
    EXPECT_EQ(calib->getFreqsMHz().size(), 3u);

    // Elements of a record list that are no object are skipped; objects are
    // read even when they set nothing.
    auto scan = readAs<ScanResultMsg>(R"({"freqs": [5, {}, {"freqMHz": 2412}]})");
    ASSERT_TRUE(scan);
    ASSERT_EQ(scan->getFreqs().size(), 2u);
    EXPECT_FALSE(scan->getFreqs()[0]->initVals.at("freqMHz"));
    EXPECT_EQ(scan->getFreqs()[1]->getFreqMHz(), 2412.0f);
}

TEST(MessageText, BandMaps)
{
    // An array is not a map, so stateRanges stays unset.
    auto fromArray = readAs<StateMsg>(R"({"stateRanges": []})");
    ASSERT_TRUE(fromArray);
    EXPECT_FALSE(fromArray->initVals.at("stateRanges"));

    auto empty = readAs<StateMsg>(R"({"stateRanges": {}})");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->initVals.at("stateRanges"));
    EXPECT_TRUE(empty->getStateRanges().empty());

    // The lowercase and unknown band names and the non-object value are skipped, leaving R_5800
    // and R_1200.
    auto mixed = readAs<StateMsg>(
        R"({"stateRanges": {"R_5800": {"rew": true}, "r_1200": {}, "R_9999": {}, "R_2400": 5, "R_1200": {"overflow": true}}})");
    ASSERT_TRUE(mixed);
    auto ranges = mixed->getStateRanges();
    ASSERT_EQ(ranges.size(), 2u);
    EXPECT_TRUE(ranges.at(MasterFreqModeEnum::R_5800)->getRew());
    // Written in band order whatever order the text had.
    EXPECT_EQ(mixed->parseMsg(), "{\n\"stateRanges\" : {\"R_1200\":{\n\"overflow\" : true\n},\n\"R_5800\":{\n"
                                 "\"rew\" : true\n}},\n\"type\" : \"STATE\"\n}");
}

TEST(MessageText, WholeTextRules)
{
    // Only a single JSON object, with optional surrounding whitespace, passes. The depth cases pin
    // the limit: 199 nested arrays holding a number pass and 200 do not, while 200 empty arrays
    // pass and 5000 do not.
    struct Case {
        std::string text;
        bool object;
    } cases[] = {
        {"{}", true},
        {" \n{\"a\": 1}\r\n ", true},
        {"{} x", false},
        {"{}{}", false},
        {"[1]", false},
        {"\"text\"", false},
        {"", false},
        {"{\"a\": 1,}", false},
        {"{/* no comments */}", false},
        {"{\"a\": " + nested(199, "1") + "}", true},
        {"{\"a\": " + nested(200, "1") + "}", false},
        {"{\"a\": " + nested(200, "") + "}", true},
        {"{\"a\": " + nested(5000, "") + "}", false},
        // A number beyond the double range is refused by the JSON parser.
        {"{\"a\": 1e400}", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utils::getObject(c.text).has_value(), c.object) << c.text.substr(0, 40);

    // Duplicate keys: the last one wins.
    auto dup = readAs<ConfigMsg>(R"({"atten": 3, "atten": 6})");
    ASSERT_TRUE(dup);
    EXPECT_EQ(dup->getAtten(), 6);
    // Unknown keys and "type" are not read by a class reader.
    auto other = readAs<OkMsg>(R"({"type": "FAIL", "respOn": "SCAN", "extra": [1]})");
    ASSERT_TRUE(other);
    EXPECT_EQ(other->getType(), MsgTypeEnum::OK);
    EXPECT_EQ(other->getRespOn(), MsgTypeEnum::SCAN);
    // A lowercase name for respOn leaves it unset.
    EXPECT_FALSE(readAs<OkMsg>(R"({"respOn": "scan"})")->initVals.at("respOn"));
}

TEST(MessageText, UtilsReaders)
{
    auto obj = Utils::getObject(R"({"s": "x", "i": 7.9, "d": 0.25, "b": false, "v": [1, "2", 3.5], "n": {}})");
    ASSERT_TRUE(obj);
    const auto& f = obj->get_ref<const JsonFields&>();
    EXPECT_EQ(Utils::getStringField("s", f), "x");
    // getStringField does not turn a number into text.
    EXPECT_EQ(Utils::getStringField("i", f), std::nullopt);
    // 7.9 truncates to 7.
    EXPECT_EQ(Utils::getIntField("i", f), 7);
    EXPECT_EQ(Utils::getDoubleField("d", f), 0.25);
    EXPECT_EQ(Utils::getBoolField("b", f), false);
    EXPECT_EQ(Utils::getBoolField("missing", f), std::nullopt);
    // The string "2" is dropped and 3.5 truncates to 3; getFloatVec keeps 3.5.
    EXPECT_EQ(Utils::getIntVec("v", f), (std::vector<int>{1, 3}));
    EXPECT_EQ(Utils::getFloatVec("v", f), (std::vector<float>{1.0f, 3.5f}));
    // A value that is not an array gives an empty vector.
    EXPECT_TRUE(Utils::getIntVec("n", f).empty());
}

TEST(MessageText, LongValues)
{
    // toLong accepts the whole range of a 64-bit long and truncates fractions, e.g. 4294967296.7
    // reads as 4294967296. One past the maximum, plus or minus 1e19 and a string give nullopt.
    struct Case {
        const char* json;
        std::optional<long> value;
    } cases[] = {
        {"9223372036854775807", 9223372036854775807L},
        {"-9223372036854775808", std::numeric_limits<long>::min()},
        {"9223372036854775808", std::nullopt},
        {"1e19", std::nullopt},
        {"-1e19", std::nullopt},
        {"4294967296.7", 4294967296L},
        {"\"5\"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utils::toLong(Json::parse(c.json)), c.value) << c.json;
}

TEST(MessageText, CompactFormOfFreeFormValues)
{
    // compact writes object keys in sorted order with colon-space and comma-space separators.
    // Doubles get 17 significant digits with trailing zeros trimmed, so 0.1 gives
    // 0.10000000000000001, 0.5 stays 0.5 and 5.0 becomes 5; integers print exactly.
    struct Case {
        const char* json;
        const char* compact;
    } cases[] = {
        {R"({"x": 10})", R"({"x": 10})"},
        {R"({"b": [1, 2.5, "s"], "a": {"n": null, "t": true}})", R"({"a": {"n": null, "t": true}, "b": [1, 2.5, "s"]})"},
        {"0.1", "0.10000000000000001"},
        {"0.5", "0.5"},
        {"5.0", "5"},
        {"1e300", "1.0000000000000001e+300"},
        {"12345678901234567890", "12345678901234567890"},
        {"-42", "-42"},
        {R"("q\"\\\n\u0002")", R"("q\"\\\n\u0002")"},
        {"[]", "[]"},
        {"{}", "{}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(jsontext::compact(Json::parse(c.json)), c.compact) << c.json;
    // Infinity has no JSON number form and is written as null.
    EXPECT_EQ(jsontext::compact(Json(std::numeric_limits<double>::infinity())), "null");
}
