// The device simulator: its answers to requests, and the scan engine.

#include "ai-prior-msg.h"
#include "config-ew-msg.h"
#include "config-msg.h"
#include "config-q5-msg.h"
#include "defaults.h"
#include "fail-msg.h"
#include "freq-list.h"
#include "get-ai-prior-msg.h"
#include "get-config-msg.h"
#include "get-config-q5-msg.h"
#include "get-state-msg.h"
#include "get-vers-msg.h"
#include "mask-result-msg.h"
#include "ok-msg.h"
#include "scan-msg.h"
#include "scan-result-msg.h"
#include "scanner.h"
#include "set-factory-msg.h"
#include "set-mask-msg.h"
#include "state-msg.h"
#include "test-service.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <optional>
#include <mutex>
#include <thread>

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

namespace {

// Generous: every wait for a message that is due at once.
constexpr auto kWait = 10s;

// Collects every message handed to its listener, from any thread.
class Recorder {
public:
    // The lambda captures this, so it reaches this Recorder's own mutex and vector; the Recorder
    // must not be copied or moved while a service or scanner still holds the listener.
    MsgListener listener = std::make_shared<std::function<void(std::shared_ptr<Msg>)>>(
        [this](std::shared_ptr<Msg> msg) {
            std::lock_guard<std::mutex> lock(m);
            msgs.push_back(std::move(msg));
            // notify_all after the push wakes every waitScanFrom caller to rescan the list; it
            // runs under the lock, so no waiter can miss it between its check and its wait.
            cv.notify_all();
        });

    // Returns a copy taken under the lock, so the caller can walk it while scanner threads keep
    // appending.
    std::vector<std::shared_ptr<Msg>> all()
    {
        std::lock_guard<std::mutex> lock(m);
        return msgs;
    }

    std::size_t size()
    {
        std::lock_guard<std::mutex> lock(m);
        return msgs.size();
    }

    // Counts only SCAN_RESULT messages; the OK or MASK_RESULT answers recorded alongside them are
    // left out.
    std::size_t countScans()
    {
        std::lock_guard<std::mutex> lock(m);
        return static_cast<std::size_t>(std::count_if(msgs.begin(), msgs.end(), [](const auto& msg) {
            return msg->getType() == MsgTypeEnum::SCAN_RESULT;
        }));
    }

    // The first scan result at or after position `from`, waiting for it.
    std::shared_ptr<ScanResultMsg> waitScanFrom(std::size_t from)
    {
        // wait_for with a predicate rechecks from `from` on every wakeup, spurious ones included,
        // and stops at the first scan result found; after kWait without one, found stays empty and
        // the caller gets nullptr.
        std::unique_lock<std::mutex> lock(m);
        std::shared_ptr<ScanResultMsg> found;
        cv.wait_for(lock, kWait, [&] {
            for (std::size_t i = from; i < msgs.size(); ++i)
                if (msgs[i]->getType() == MsgTypeEnum::SCAN_RESULT) {
                    found = std::static_pointer_cast<ScanResultMsg>(msgs[i]);
                    return true;
                }
            return false;
        });
        return found;
    }

private:
    std::mutex m;
    std::condition_variable cv;
    std::vector<std::shared_ptr<Msg>> msgs;
};

// Moves the built message into a shared_ptr of its own type, which converts to the shared_ptr<Msg>
// that acceptMsg takes.
template <class M>
std::shared_ptr<Msg> request(M msg)
{
    return std::make_shared<M>(std::move(msg));
}

std::shared_ptr<Msg> scanRequest(bool on)
{
    return request(ScanMsgBuilder().scan(on).build());
}

// The protocol is fixed at Q5; atten defaults to 0 and both detection flags to on, and the tests
// vary these through the last three arguments.
std::shared_ptr<ConfigMsg> config(DetModeEnum mode, std::vector<FreqModeEnum> ranges, int atten = 0,
                                  bool wifiDet = true, bool uavDet = true)
{
    return std::make_shared<ConfigMsg>(ConfigMsgBuilder()
                                           .proto(ProtoEnum::Q5)
                                           .mode(mode)
                                           .ranges(std::move(ranges))
                                           .atten(atten)
                                           .wifiDet(wifiDet)
                                           .uavDet(uavDet)
                                           .build());
}

std::shared_ptr<AiPriorMsg> aiPrior(AiPriorEnum prior)
{
    return std::make_shared<AiPriorMsg>(AiPriorMsgBuilder().aiPrior(prior).build());
}

// The same four bands, in this order, as the ranges of a fresh simulator configuration.
const std::vector<FreqModeEnum> allBands{FreqModeEnum::STD_1200, FreqModeEnum::EXT_2400, FreqModeEnum::EXT_4900,
                                         FreqModeEnum::EXT_5800};

// Takes `n` scan results, each the immediate first scan of a fresh start
// (stop ends the pause at once, so this does not wait for the scan delay).
std::vector<std::shared_ptr<ScanResultMsg>> takeScans(Scanner& scanner, Recorder& rec, int n)
{
    std::vector<std::shared_ptr<ScanResultMsg>> scans;
    for (int i = 0; i < n; ++i) {
        // The count is taken before start, so a scan result left from an earlier round is never
        // taken for this round's.
        std::size_t from = rec.size();
        scanner.start();
        auto scan = rec.waitScanFrom(from);
        // Stopping after each scan keeps every result an immediate first scan, whatever the
        // configured delay.
        scanner.stop();
        EXPECT_TRUE(scan);
        // On a timeout the EXPECT above fails and the loop ends early, so callers get fewer than n
        // scans and assert the size.
        if (!scan)
            break;
        scans.push_back(scan);
    }
    return scans;
}

std::vector<std::shared_ptr<FreqScanResult>> pointsOf(const std::vector<std::shared_ptr<ScanResultMsg>>& scans)
{
    // Flattens the points of all scans in order, so per-point checks cover every scan taken.
    std::vector<std::shared_ptr<FreqScanResult>> points;
    for (const auto& scan : scans)
        for (const auto& p : scan->getFreqs())
            points.push_back(p);
    return points;
}

} // namespace

// ---- Requests and answers ----

TEST(SimulatorAnswers, EachRequestSendsAndReturnsItsReply)
{
    using T = MsgTypeEnum;
    struct Case {
        const char* name;
        std::function<std::shared_ptr<Msg>()> make;
        MsgTypeEnum sent;
        // respOn is dereferenced only in the OK and FAIL checks; the other cases leave it empty.
        std::optional<MsgTypeEnum> respOn; // OK and FAIL only
        bool returned;                     // the requester gets the sent message too
    };
    // Only the three GET requests for stored settings and SCAN off give the sent message back;
    // every other request reaches listeners only, and acceptMsg returns nullptr.
    const Case cases[] = {
        {"GET_CONFIG", [] { return request(GetConfigMsg()); }, T::CONFIG, {}, true},
        {"GET_AI_PRIOR", [] { return request(GetAiPriorMsg()); }, T::AI_PRIOR, {}, true},
        {"GET_CONFIG_Q5", [] { return request(GetConfigQ5Msg()); }, T::CONFIG_Q5, {}, true},
        {"SCAN off", [] { return scanRequest(false); }, T::OK, T::SCAN, true},
        {"GET_STATE", [] { return request(GetStateMsg()); }, T::STATE, {}, false},
        {"CONFIG", [] { return std::shared_ptr<Msg>(Defaults::getDefaultConfigMsg(ProtoEnum::Q5)); }, T::OK,
         T::CONFIG, false},
        {"AI_PRIOR", [] { return std::shared_ptr<Msg>(aiPrior(AiPriorEnum::CITY)); }, T::OK, T::AI_PRIOR, false},
        {"CONFIG_Q5", [] { return std::shared_ptr<Msg>(Defaults::getDefaultConfigQ5Msg()); }, T::OK, T::CONFIG_Q5,
         false},
        {"GET_VERS", [] { return request(GetVersMsg()); }, T::FAIL, T::GET_VERS, false},
        {"SET_FACTORY", [] { return request(SetFactoryMsg()); }, T::FAIL, T::SET_FACTORY, false},
        {"CONFIG_EW", [] { return std::shared_ptr<Msg>(Defaults::getDefaultConfigEwMsg(ProtoEnum::Q5EW)); }, T::FAIL,
         T::CONFIG_EW, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh service per case, so settings stored by one request cannot change another case's
        // answer.
        TestService service;
        Recorder first, second;
        service.addListener(first.listener);
        service.addListener(second.listener);

        auto reply = service.acceptMsg(c.make());

        auto sent = first.all();
        ASSERT_EQ(sent.size(), 1u);
        // Vectors of shared_ptr compare pointers, so this checks that both listeners received the
        // same object, not equal copies.
        ASSERT_EQ(second.all(), sent); // the same object to every listener
        EXPECT_EQ(sent[0]->getType(), c.sent);
        EXPECT_EQ(reply, c.returned ? sent[0] : nullptr);
        if (c.sent == T::OK) {
            EXPECT_EQ(std::static_pointer_cast<OkMsg>(sent[0])->getRespOn(), *c.respOn);
        }
        // GET_VERS, SET_FACTORY and CONFIG_EW each get a FAIL whose respOn names the request.
        if (c.sent == T::FAIL) {
            auto fail = std::static_pointer_cast<FailMsg>(sent[0]);
            EXPECT_EQ(fail->getRespOn(), *c.respOn);
            EXPECT_EQ(fail->getFailMsg(), "test not implemented");
        }
    }

    // An empty request: nothing sent, nothing returned.
    TestService service;
    Recorder rec;
    service.addListener(rec.listener);
    EXPECT_EQ(service.acceptMsg(nullptr), nullptr);
    EXPECT_EQ(rec.size(), 0u);
}

TEST(SimulatorAnswers, FreshConfigurationIsAQ5DetectorWithVersionTexts)
{
    TestService service;
    // Before any CONFIG is sent, the answer is a Q5 configuration listing all four bands and
    // carrying "0.0" for the three version texts and "000000" as serial.
    auto config = std::static_pointer_cast<ConfigMsg>(service.acceptMsg(request(GetConfigMsg())));
    ASSERT_TRUE(config);
    EXPECT_EQ(config->getProto(), ProtoEnum::Q5);
    EXPECT_EQ(config->getRanges(), allBands);
    EXPECT_EQ(config->getHwVers(), "0.0");
    EXPECT_EQ(config->getFwVers(), "0.0");
    EXPECT_EQ(config->getBootVers(), "0.0");
    EXPECT_EQ(config->getMd5Serial(), "000000");

    // The AI prior and Q5 settings start as the Defaults values.
    auto prior = std::static_pointer_cast<AiPriorMsg>(service.acceptMsg(request(GetAiPriorMsg())));
    EXPECT_EQ(prior->getAiPrior(), AiPriorEnum::DEFAULT);
    auto q5 = std::static_pointer_cast<ConfigQ5Msg>(service.acceptMsg(request(GetConfigQ5Msg())));
    EXPECT_EQ(q5->parseMsg(), Defaults::getDefaultConfigQ5Msg()->parseMsg());
}

// The simulator keeps what was sent: the window goes on editing its own
// message objects after a send, and those edits reach neither the stored
// configuration, AI prior and Q5 configuration nor the answers to requests.
TEST(SimulatorAnswers, StoresWhatWasSentNotTheSendersObject)
{
    TestService service;
    auto config = Defaults::getDefaultConfigMsg(ProtoEnum::Q5);
    config->setAtten(3);
    auto prior = aiPrior(AiPriorEnum::FIELD);
    auto q5 = Defaults::getDefaultConfigQ5Msg();
    q5->setDispLvl(80);
    // The texts are taken right after the settings are made, as the sent state to compare the
    // answers with later.
    const std::string configSent = config->parseMsg();
    const std::string priorSent = prior->parseMsg();
    const std::string q5Sent = q5->parseMsg();
    service.acceptMsg(config);
    service.acceptMsg(prior);
    service.acceptMsg(q5);

    // Every edit below touches the sender's objects after the send; none may show in the answers.
    config->setAtten(6);
    config->setMode(DetModeEnum::ECO);
    config->setRanges({FreqModeEnum::STD_2400});
    config->setFwVers("9.9");
    prior->setAiPrior(AiPriorEnum::CITY);
    q5->setDispLvl(10);
    q5->removeVoiceEn();

    // Three requests after the edits: each answer must match its sent text, not the edited
    // objects.
    auto storedConfig = std::static_pointer_cast<ConfigMsg>(service.acceptMsg(request(GetConfigMsg())));
    auto storedPrior = std::static_pointer_cast<AiPriorMsg>(service.acceptMsg(request(GetAiPriorMsg())));
    auto storedQ5 = std::static_pointer_cast<ConfigQ5Msg>(service.acceptMsg(request(GetConfigQ5Msg())));
    ASSERT_TRUE(storedConfig && storedPrior && storedQ5);
    EXPECT_EQ(storedConfig->parseMsg(), configSent);
    EXPECT_EQ(storedConfig->getAtten(), 3);
    EXPECT_EQ(storedPrior->parseMsg(), priorSent);
    EXPECT_EQ(storedPrior->getAiPrior(), AiPriorEnum::FIELD);
    EXPECT_EQ(storedQ5->parseMsg(), q5Sent);
    // fwVers was unset in the sent message, so it stays unset in the answer, even though a fresh
    // simulator reports "0.0".
    EXPECT_EQ(storedQ5->getDispLvl(), 80);
    // A stored configuration replaces the whole one, version texts included.
    EXPECT_FALSE(storedConfig->initVals.at("fwVers"));
}

// A request answered on one thread while another thread edits the object it
// sent before: the two never touch the same object (ThreadSanitizer checks).
TEST(SimulatorAnswers, EditsAfterASendDoNotReachRequestsOnOtherThreads)
{
    TestService service;
    auto config = Defaults::getDefaultConfigMsg(ProtoEnum::Q5);
    auto q5 = Defaults::getDefaultConfigQ5Msg();
    auto prior = aiPrior(AiPriorEnum::CITY);
    service.acceptMsg(config);
    service.acceptMsg(q5);
    service.acceptMsg(prior);
    const std::string configSent = config->parseMsg();
    const std::string q5Sent = q5->parseMsg();

    std::atomic<bool> done{false};
    std::thread editor([&] {
        for (int i = 0; i < 2000; ++i) {
            config->setAtten(i % 7);
            config->setRanges(i % 2 ? allBands : std::vector<FreqModeEnum>{FreqModeEnum::STD_1200});
            config->setHwVers(std::string(static_cast<std::size_t>(i % 50), 'x'));
            q5->setDispLvl(i);
            prior->setAiPrior(i % 2 ? AiPriorEnum::FIELD : AiPriorEnum::DEFAULT);
        }
        done = true;
    });
    int answers = 0;
    // Runs until the editor is done and at least ten answers were checked, so a fast editor still
    // leaves ten checked rounds.
    while (!done || answers < 10) {
        EXPECT_EQ(std::static_pointer_cast<ConfigMsg>(service.acceptMsg(request(GetConfigMsg())))->parseMsg(),
                  configSent);
        EXPECT_EQ(std::static_pointer_cast<ConfigQ5Msg>(service.acceptMsg(request(GetConfigQ5Msg())))->parseMsg(),
                  q5Sent);
        EXPECT_EQ(std::static_pointer_cast<AiPriorMsg>(service.acceptMsg(request(GetAiPriorMsg())))->getAiPrior(),
                  AiPriorEnum::CITY);
        ++answers;
        // Ends the loop on the first failure rather than repeating the same failure for every
        // remaining round.
        if (testing::Test::HasFailure())
            break;
    }
    // The editor captures locals by reference, so it is joined before they go.
    editor.join();
}

TEST(SimulatorAnswers, StateHasARandomBatteryLevel)
{
    TestService service;
    Recorder rec;
    service.addListener(rec.listener);
    // GET_STATE returns nullptr; each STATE goes to listeners only, which is why the 50 are
    // counted in the recorder.
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(service.acceptMsg(request(GetStateMsg())), nullptr);
    auto sent = rec.all();
    ASSERT_EQ(sent.size(), 50u);
    for (const auto& msg : sent) {
        auto state = std::static_pointer_cast<StateMsg>(msg);
        // Only the range of the battery level is checked, so the values may differ between
        // requests.
        EXPECT_GE(state->getBattLvl(), 0);
        EXPECT_LE(state->getBattLvl(), 100);
        EXPECT_FLOAT_EQ(state->getBattVoltage(), 5.0f);
        // bootload and stateRanges are set explicitly, as false and an empty list, rather than
        // left out.
        EXPECT_TRUE(state->initVals.at("bootload"));
        EXPECT_FALSE(state->getBootload());
        EXPECT_TRUE(state->initVals.at("stateRanges"));
        EXPECT_TRUE(state->getStateRanges().empty());
    }
}

TEST(SimulatorAnswers, RemoveListenerDropsEveryEntryOfThatPointer)
{
    TestService service;
    Recorder removed, kept;
    // removed is added twice; one removeListener call must drop both entries.
    service.addListener(removed.listener);
    service.addListener(kept.listener);
    service.addListener(removed.listener);
    // An equal but distinct callable is another listener.
    service.removeListener(std::make_shared<std::function<void(std::shared_ptr<Msg>)>>(*kept.listener));
    service.removeListener(removed.listener);

    // kept still gets the STATE, because removal matched the pointer, not the callable's content.
    service.acceptMsg(request(GetStateMsg()));
    EXPECT_EQ(removed.size(), 0u);
    EXPECT_EQ(kept.size(), 1u);
}

TEST(SimulatorAnswers, ScanTurnsTheScanResultsOnAndOff)
{
    TestService service;
    Recorder rec;
    service.addListener(rec.listener);
    // CONT mode gives the scanner its 500 ms delay, so results come quickly in this test.
    service.acceptMsg(config(DetModeEnum::CONT, {FreqModeEnum::STD_2400}));

    auto ok = service.acceptMsg(scanRequest(true));
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->getType(), MsgTypeEnum::OK);
    auto scan = rec.waitScanFrom(0);
    ASSERT_TRUE(scan);
    // One point per channel of STD_2400, the only configured band.
    EXPECT_EQ(scan->getFreqs().size(), FreqMode(FreqModeEnum::STD_2400).getFreqList()->getFreqs().size());
    // A second SCAN on while scanning is answered as well.
    EXPECT_TRUE(service.acceptMsg(scanRequest(true)));

    EXPECT_TRUE(service.acceptMsg(scanRequest(false)));
    // The worker is joined: nothing arrives after the answer.
    std::size_t scans = rec.countScans();
    // 1200 ms is more than twice the CONT delay, so a worker still running would add scan results
    // during this pause.
    std::this_thread::sleep_for(1200ms);
    EXPECT_EQ(rec.countScans(), scans);
}

TEST(SimulatorAnswers, SetMaskPausesTogglesTheFlagAndRestartsScanning)
{
    TestService service;
    Recorder rec;
    service.addListener(rec.listener);
    service.acceptMsg(config(DetModeEnum::CONT, {FreqModeEnum::STD_5800}));

    // From a stopped scanner: the mask request starts it afterwards.
    for (bool expectedMask : {true, false}) {
        SCOPED_TRACE(expectedMask);
        auto begin = Clock::now();
        // SET_MASK returns nullptr and takes at least 1900 ms; it pauses scanning, toggles the
        // mask flag, answers, and then starts scanning, even from a stopped scanner.
        EXPECT_EQ(service.acceptMsg(request(SetMaskMsg())), nullptr);
        EXPECT_GE(Clock::now() - begin, 1900ms);

        // The answer of this round is the last MASK_RESULT so far.
        auto sent = rec.all();
        // Searching from the back finds this round's MASK_RESULT, not the one from the earlier
        // round.
        auto last = std::find_if(sent.rbegin(), sent.rend(), [](const auto& msg) {
            return msg->getType() == MsgTypeEnum::MASK_RESULT;
        });
        ASSERT_NE(last, sent.rend());
        // In both rounds the MASK_RESULT reports true; the toggled value shows only in the scans
        // that follow.
        EXPECT_TRUE(std::static_pointer_cast<MaskResultMsg>(*last)->getMask());
        // The scans after the answer carry the toggled flag.
        auto scan = rec.waitScanFrom(sent.size() - static_cast<std::size_t>(last - sent.rbegin()));
        ASSERT_TRUE(scan);
        EXPECT_EQ(scan->getMask(), expectedMask);
    }
}

// ---- The scan engine ----

TEST(Scanner, ParametersAreDefinedBeforeAnyConfiguration)
{
    Recorder rec;
    // Nothing is configured here, so every value checked comes from the scanner's own initial
    // state.
    Scanner scanner(rec.listener);
    EXPECT_FALSE(scanner.isActive());
    EXPECT_EQ(scanner.getDelay(), 1000ms);
    EXPECT_EQ(scanner.getRssiMax(), -75);
    EXPECT_EQ(scanner.getWifiChance(), 0);
    EXPECT_EQ(scanner.getDigChance(), 0);
    EXPECT_EQ(scanner.getFpvChance(), 0);

    auto scans = takeScans(scanner, rec, 1);
    ASSERT_EQ(scans.size(), 1u);
    EXPECT_TRUE(scans[0]->getFreqs().empty());
    EXPECT_FALSE(scans[0]->getMask());
    EXPECT_TRUE(scans[0]->getMaskedModes().empty());
}

TEST(Scanner, LevelCeilingFollowsAttenuation)
{
    struct Case {
        int atten;
        int ceiling;
    };
    // The ceiling drops 3 per attenuation step from -75 and stops at the -105 floor: atten 3 gives
    // -75 - 9 = -84, atten 10 already reaches -105, and 20 stays there.
    const Case cases[] = {{0, -75}, {3, -84}, {6, -93}, {10, -105}, {20, -105}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.atten);
        Recorder rec;
        Scanner scanner(rec.listener);
        scanner.setByConfig(config(DetModeEnum::CONT, allBands, c.atten));
        EXPECT_EQ(scanner.getRssiMax(), c.ceiling);

        // Four scans of all four bands give the hundreds of points the statistics below rely on.
        auto points = pointsOf(takeScans(scanner, rec, 4));
        ASSERT_FALSE(points.empty());
        float highest = -1000;
        std::size_t atFloor = 0;
        for (const auto& p : points) {
            EXPECT_GE(p->getRssi(), -105.0f);
            EXPECT_LE(p->getRssi(), static_cast<float>(c.ceiling));
            // Levels are whole numbers, held as float.
            EXPECT_EQ(p->getRssi(), static_cast<float>(static_cast<int>(p->getRssi())));
            // No point has visible set.
            EXPECT_FALSE(p->initVals.at("visible"));
            highest = std::max(highest, p->getRssi());
            atFloor += p->getRssi() == -105.0f;
        }
        // The ceiling is reached (hundreds of uniform draws over at most 31
        // levels), and about half the points lie at the floor.
        EXPECT_EQ(highest, static_cast<float>(c.ceiling));
        // Skipped where the ceiling is the floor, since there every point lies at -105.
        if (c.ceiling > -105) {
            EXPECT_GT(atFloor, points.size() / 4);
            EXPECT_LT(atFloor, points.size() * 3 / 4);
        }
    }
}

TEST(Scanner, ScanDelayFollowsDetectionMode)
{
    struct Case {
        DetModeEnum mode;
        std::chrono::milliseconds delay;
    };
    const Case cases[] = {{DetModeEnum::ECO, 5000ms},
                          {DetModeEnum::BASE, 1000ms},
                          {DetModeEnum::AUTO, 2000ms},
                          {DetModeEnum::CONT, 500ms}};
    for (const auto& c : cases) {
        Recorder rec;
        Scanner scanner(rec.listener);
        scanner.setByConfig(config(c.mode, allBands));
        EXPECT_EQ(scanner.getDelay(), c.delay) << DetMode(c.mode).name();
    }

    // Both modes side by side over one window: CONT about two results a
    // second, ECO only its first one. Only the order of magnitude counts.
    Recorder contRec, ecoRec;
    // The two scanners run side by side for 3 s: CONT sends its immediate scan plus about one per
    // 500 ms, loosely bounded from 3 to 8, while ECO's 5 s delay leaves only the first.
    Scanner cont(contRec.listener), eco(ecoRec.listener);
    cont.setByConfig(config(DetModeEnum::CONT, {FreqModeEnum::STD_2400}));
    eco.setByConfig(config(DetModeEnum::ECO, {FreqModeEnum::STD_2400}));
    cont.start();
    eco.start();
    std::this_thread::sleep_for(3000ms);
    cont.stop();
    eco.stop();
    EXPECT_GE(contRec.countScans(), 3u);
    EXPECT_LE(contRec.countScans(), 8u);
    EXPECT_EQ(ecoRec.countScans(), 1u);
}

TEST(Scanner, ChancesFollowConfigurationAndAiPrior)
{
    struct Case {
        AiPriorEnum prior;
        int wifi, dig, fpv;
    };
    // Each row gives the wifi, dig and fpv chances after that prior on a BASE configuration of all
    // bands.
    const Case cases[] = {
        {AiPriorEnum::AUTO, 10, 5, 10}, {AiPriorEnum::DEFAULT, 5, 5, 5}, {AiPriorEnum::FIELD, 20, 10, 15},
        {AiPriorEnum::CITY, 5, 10, 10}, {AiPriorEnum::NONE, 10, 5, 5},
    };
    Recorder rec;
    Scanner scanner(rec.listener);
    scanner.setByConfig(config(DetModeEnum::BASE, allBands));
    for (const auto& c : cases) {
        SCOPED_TRACE(AiPrior(c.prior).name());
        // Priors do not compound: each starts from the base chances.
        scanner.setByAiPrior(aiPrior(AiPriorEnum::FIELD));
        scanner.setByAiPrior(aiPrior(c.prior));
        EXPECT_EQ(scanner.getWifiChance(), c.wifi);
        EXPECT_EQ(scanner.getDigChance(), c.dig);
        EXPECT_EQ(scanner.getFpvChance(), c.fpv);
        // Detection switched off stays off under every prior.
        Scanner off(rec.listener);
        off.setByConfig(config(DetModeEnum::BASE, allBands, 0, false, false));
        off.setByAiPrior(aiPrior(c.prior));
        EXPECT_EQ(off.getWifiChance(), 0);
        EXPECT_EQ(off.getDigChance(), 0);
        EXPECT_EQ(off.getFpvChance(), c.fpv);
    }

    // A configuration goes back to the base chances; without ranges all are 0.
    scanner.setByConfig(config(DetModeEnum::BASE, allBands));
    // The base chances sum to 15, the same as DEFAULT's 5 + 5 + 5.
    EXPECT_EQ(scanner.getWifiChance() + scanner.getDigChance() + scanner.getFpvChance(), 15);
    // With no ranges, all chances are 0, yet the scan still sets freqs, as an empty list.
    scanner.setByConfig(config(DetModeEnum::BASE, {}));
    EXPECT_EQ(scanner.getWifiChance() + scanner.getDigChance() + scanner.getFpvChance(), 0);
    auto scans = takeScans(scanner, rec, 1);
    ASSERT_EQ(scans.size(), 1u);
    EXPECT_TRUE(scans[0]->initVals.at("freqs"));
    EXPECT_TRUE(scans[0]->getFreqs().empty());
}

TEST(Scanner, SignalTypesFollowTheChances)
{
    // Counts points per signal type over three scans of all bands with the FIELD prior.
    auto typesSeen = [](bool wifiDet, bool uavDet) {
        Recorder rec;
        Scanner scanner(rec.listener);
        scanner.setByConfig(config(DetModeEnum::CONT, allBands, 0, wifiDet, uavDet));
        scanner.setByAiPrior(aiPrior(AiPriorEnum::FIELD)); // the highest chances
        std::vector<int> seen(6, 0);
        for (const auto& p : pointsOf(takeScans(scanner, rec, 3)))
            ++seen[static_cast<int>(p->getType())];
        return seen;
    };
    auto on = typesSeen(true, true);
    // With both detections on, all four types appear, NONE included.
    EXPECT_GT(on[static_cast<int>(SigTypeEnum::WIFI)], 0);
    EXPECT_GT(on[static_cast<int>(SigTypeEnum::DIG)], 0);
    EXPECT_GT(on[static_cast<int>(SigTypeEnum::FPV)], 0);
    EXPECT_GT(on[static_cast<int>(SigTypeEnum::NONE)], 0);

    // With both off there are no WIFI or DIG points, but FPV points still appear, as in the
    // chances test.
    auto off = typesSeen(false, false);
    EXPECT_EQ(off[static_cast<int>(SigTypeEnum::WIFI)], 0);
    EXPECT_EQ(off[static_cast<int>(SigTypeEnum::DIG)], 0);
    EXPECT_GT(off[static_cast<int>(SigTypeEnum::FPV)], 0);
}

TEST(Scanner, ChannelsAndMaskedBandsFollowTheConfigurations)
{
    using F = FreqModeEnum;
    using M = MasterFreqModeEnum;
    Recorder rec;
    Scanner scanner(rec.listener);
    scanner.setByConfig(config(DetModeEnum::CONT, {F::STD_2400, F::EXT_5800}));
    auto first = takeScans(scanner, rec, 1);
    ASSERT_EQ(first.size(), 1u);
    // The expected frequencies are the channel lists of the configured bands, joined in
    // configuration order.
    std::vector<float> expected = FreqMode(F::STD_2400).getFreqList()->getFreqs();
    for (float f : FreqMode(F::EXT_5800).getFreqList()->getFreqs())
        expected.push_back(f);
    std::vector<float> got;
    for (const auto& p : first[0]->getFreqs())
        got.push_back(p->getFreqMHz());
    EXPECT_EQ(got, expected);
    // STD_2400 and EXT_5800 are listed under their master bands R_2400 and R_5800.
    EXPECT_EQ(first[0]->getMaskedModes(), (std::vector<M>{M::R_2400, M::R_5800}));

    // Bands of earlier configurations stay listed.
    scanner.setByConfig(config(DetModeEnum::CONT, {F::EXT_1200}));
    auto second = takeScans(scanner, rec, 1);
    ASSERT_EQ(second.size(), 1u);
    // R_1200 is appended after the earlier bands: a new configuration adds to the list rather than
    // replacing it.
    EXPECT_EQ(second[0]->getMaskedModes(), (std::vector<M>{M::R_2400, M::R_5800, M::R_1200}));

    // The mask flag toggles.
    scanner.setMask();
    // at(0) throws if no scan came, instead of reading past the end.
    EXPECT_TRUE(takeScans(scanner, rec, 1).at(0)->getMask());
    scanner.setMask();
    EXPECT_FALSE(takeScans(scanner, rec, 1).at(0)->getMask());
}

TEST(Scanner, StopEndsThePauseAtOnceAndIsHarmlessWhenIdle)
{
    Recorder rec;
    Scanner scanner(rec.listener);
    scanner.setByConfig(config(DetModeEnum::ECO, {FreqModeEnum::STD_2400}));

    testing::internal::CaptureStdout();
    // Each stop prints "scanner stopped" and each start "starting scan", even when idle or already
    // running, which gives the exact output checked below.
    scanner.stop(); // nothing runs yet
    scanner.start();
    ASSERT_TRUE(rec.waitScanFrom(0));
    // A second start still leaves one worker: only one scan result is counted at the end.
    scanner.start(); // already running: no second worker
    EXPECT_TRUE(scanner.isActive());
    // The worker now pauses for 5 s; stop ends that at once.
    auto begin = Clock::now();
    scanner.stop();
    auto took = Clock::now() - begin;
    scanner.stop();
    std::string out = testing::internal::GetCapturedStdout();

    // Well under the 5 s ECO pause, so stop cut the pause short instead of waiting it out.
    EXPECT_LT(took, 2500ms);
    EXPECT_FALSE(scanner.isActive());
    EXPECT_EQ(rec.countScans(), 1u);
    EXPECT_EQ(out, "scanner stopped\nstarting scan\nstarting scan\nscanner stopped\nscanner stopped\n");
}

TEST(Scanner, DestructionStopsTheWorker)
{
    Recorder rec;
    auto scanner = std::make_unique<Scanner>(rec.listener);
    scanner->setByConfig(config(DetModeEnum::ECO, {FreqModeEnum::STD_2400}));
    scanner->start();
    ASSERT_TRUE(rec.waitScanFrom(0));
    // The worker pauses for 5 s; destruction ends the pause and joins it.
    auto begin = Clock::now();
    // reset runs the destructor, which must end the 5 s pause and join within 2.5 s; no further
    // scan arrives after it.
    scanner.reset();
    EXPECT_LT(Clock::now() - begin, 2500ms);
    EXPECT_EQ(rec.countScans(), 1u);
}

TEST(Scanner, UpdatesFromOtherThreadsWhileScanning)
{
    // Three threads at once: the worker scans, one thread reads the battery every 1 ms, and the
    // main thread changes configuration, prior and mask every 5 ms for 1.5 s; ThreadSanitizer can
    // flag unsynchronised access among them.
    Recorder rec;
    Scanner scanner(rec.listener);
    scanner.setByConfig(config(DetModeEnum::CONT, allBands));
    scanner.start();
    std::atomic<bool> done{false};
    std::thread battery([&] {
        while (!done) {
            int level = scanner.getRandBattery();
            EXPECT_GE(level, 0);
            EXPECT_LE(level, 100);
            std::this_thread::sleep_for(1ms);
        }
    });
    auto end = Clock::now() + 1500ms;
    int round = 0;
    while (Clock::now() < end) {
        // Attenuation cycles from 0 to 6 and the mode alternates between BASE and CONT, so delay
        // and ceiling change under the running worker.
        scanner.setByConfig(config(round % 2 ? DetModeEnum::CONT : DetModeEnum::BASE, allBands, round % 7));
        scanner.setByAiPrior(aiPrior(round % 2 ? AiPriorEnum::FIELD : AiPriorEnum::CITY));
        scanner.setMask();
        ++round;
        std::this_thread::sleep_for(5ms);
    }
    // done is set before the join so that the battery thread's loop ends.
    done = true;
    battery.join();
    scanner.stop();
    // At least the immediate first scan arrived despite the constant updates.
    EXPECT_GE(rec.countScans(), 1u);
}
