// Wire numbers under a comma-decimal locale: writing and reading must not
// change with the process locale.

#include "config-msg.h"
#include "freq-scan-result.h"
#include "json-text.h"
#include "state-msg.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <locale>

namespace {

// Without the locale the tests skip, unless KORVANTIS_REQUIRE_LOCALE is set
// (.ci/run sets it): there they are the one check that wire numbers keep
// their decimal point, and must not pass by skipping.
void skipOrFail(const char* why)
{
    if (std::getenv("KORVANTIS_REQUIRE_LOCALE"))
        FAIL() << why << "; .ci/run does not let the locale tests skip";
    GTEST_SKIP() << why;
}

class CommaLocale : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::setlocale(LC_ALL, "ru_RU.UTF-8")) {
            skipOrFail("ru_RU.UTF-8 is not installed (scripts/setup.sh generates it)");
            return;
        }
        try {
            std::locale::global(std::locale("ru_RU.UTF-8"));
        } catch (const std::exception&) {
            std::setlocale(LC_ALL, "C");
            skipOrFail("ru_RU.UTF-8 is not available to the C++ library");
            return;
        }
        char buf[16];
        std::snprintf(buf, sizeof buf, "%.1f", 0.5);
        ASSERT_STREQ(buf, "0,5") << "the locale should use a decimal comma";
    }
    void TearDown() override
    {
        std::locale::global(std::locale::classic());
        std::setlocale(LC_ALL, "C");
    }
};

} // namespace

TEST_F(CommaLocale, WritesPoints)
{
    auto r = FreqScanResultBuilder().freqMHz(2450).rssi(-80.5f).build();
    EXPECT_EQ(r.parseMsg(), "{\n\"freqMHz\" : 2450.000000,\n\"rssi\" : -80.500000\n}");
    EXPECT_EQ(StateMsgBuilder().battVoltage(4.25f).battLvl(1234567).build().parseMsg(),
              "{\n\"battLvl\" : 1234567,\n\"battVoltage\" : 4.250000,\n\"type\" : \"STATE\"\n}");
    EXPECT_EQ(jsontext::compact(Json::parse("[0.1, 2.5, 1e300]")), "[0.10000000000000001, 2.5, 1.0000000000000001e+300]");
}

TEST_F(CommaLocale, ReadsPoints)
{
    auto r = FreqScanResult::parseJson(R"({"freqMHz": 2412.5, "rssi": -80.5})");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->getFreqMHz(), 2412.5f);
    EXPECT_EQ(r->getRssi(), -80.5f);
    auto c = std::static_pointer_cast<ConfigMsg>(ConfigMsg::parseJson(R"({"indLedLvl": 50.9, "atten": -2.5})"));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->getIndLedLvl(), 50);
    EXPECT_EQ(c->getAtten(), -2);
}

TEST_F(CommaLocale, RoundTrip)
{
    auto r = FreqScanResultBuilder().freqMHz(5851).rssi(-97.25f).visible(true).type(SigTypeEnum::FPV).build();
    auto back = FreqScanResult::parseJson(r.parseMsg());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->parseMsg(), r.parseMsg());
    EXPECT_EQ(back->getRssi(), -97.25f);
}
