/*
 * Builds a scan record, prints its text and the text of the record read back from it, then prints
 * an empty frequency list and a bare SCAN message; the only check is that reading back succeeds.
 */
#include "freq-scan-result.h"
#include "freq-list.h"
#include "msg.h"
#include <gtest/gtest.h>
TEST(Smoke, Record) {
  auto r = FreqScanResultBuilder().freqMHz(2412).rssi(-80.5f).visible(true).type(SigTypeEnum::WIFI).build();
  std::cout << r.parseMsg() << "\n";
  auto back = FreqScanResult::parseJson(r.parseMsg());
  ASSERT_TRUE(back);
  std::cout << back->parseMsg() << "\n";
  std::cout << FreqList().parseMsg() << "\n";
  std::cout << MsgBuilder().type(MsgTypeEnum::SCAN).build().parseMsg() << "\n";
}
