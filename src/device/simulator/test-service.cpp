#include "test-service.h"

#include "defaults.h"
#include "fail-msg.h"
#include "mask-result-msg.h"
#include "ok-msg.h"
#include "scan-msg.h"
#include "state-msg.h"

#include <algorithm>
#include <chrono>
#include <thread>

TestService::TestService()
    : config(Defaults::getDefaultConfigMsg(proto.getValue())),
      aiPrior(Defaults::getDefaultAiPriorMsg()),
      configQ5(Defaults::getDefaultConfigQ5Msg()),
      scanFunc(std::make_shared<std::function<void(std::shared_ptr<Msg>)>>(
          [this](std::shared_ptr<Msg> msg) { fireMsg(std::move(msg)); })),
      scanner(scanFunc)
{
    config->setBootVers("0.0");
    config->setFwVers("0.0");
    config->setHwVers("0.0");
    config->setMd5Serial("000000");
    scanner.setByConfig(config);
    scanner.setByAiPrior(aiPrior);
}

void TestService::addListener(MsgListener listener)
{
    std::lock_guard<std::mutex> lock(listenersMutex);
    msgListeners.push_back(std::move(listener));
}

void TestService::removeListener(MsgListener listener)
{
    std::lock_guard<std::mutex> lock(listenersMutex);
    msgListeners.erase(std::remove(msgListeners.begin(), msgListeners.end(), listener), msgListeners.end());
}

std::shared_ptr<Msg> TestService::acceptMsg(std::shared_ptr<Msg> request)
{
    if (!request)
        return nullptr;
    switch (request->getType()) {
    case MsgTypeEnum::CONFIG:
        acceptConfig(std::static_pointer_cast<ConfigMsg>(request));
        return nullptr;
    case MsgTypeEnum::GET_CONFIG:
        return fireConfigMsg();
    case MsgTypeEnum::GET_STATE:
        fireStateMsg();
        return nullptr;
    case MsgTypeEnum::SET_MASK:
        acceptSetMask();
        return nullptr;
    case MsgTypeEnum::SCAN:
        return scan(std::static_pointer_cast<ScanMsg>(request)->getScan());
    case MsgTypeEnum::GET_AI_PRIOR:
        return fireAiPriorMsg();
    case MsgTypeEnum::AI_PRIOR:
        acceptAiPrior(std::static_pointer_cast<AiPriorMsg>(request));
        return nullptr;
    case MsgTypeEnum::GET_CONFIG_Q5:
        return fireConfigQ5Msg();
    case MsgTypeEnum::CONFIG_Q5:
        acceptConfigQ5(std::static_pointer_cast<ConfigQ5Msg>(request));
        return nullptr;
    default:
        fireFailMsg(request->getType(), "test not implemented");
        return nullptr;
    }
}

void TestService::fireMsg(std::shared_ptr<Msg> msg)
{
    // Listeners are called outside the lock, so one may add or remove
    // listeners while it runs.
    std::vector<MsgListener> listeners;
    {
        std::lock_guard<std::mutex> lock(listenersMutex);
        listeners = msgListeners;
    }
    for (const auto& listener : listeners)
        (*listener)(msg);
}

std::shared_ptr<Msg> TestService::fireConfigMsg()
{
    fireMsg(config);
    return config;
}

std::shared_ptr<Msg> TestService::fireAiPriorMsg()
{
    fireMsg(aiPrior);
    return aiPrior;
}

std::shared_ptr<Msg> TestService::fireConfigQ5Msg()
{
    fireMsg(configQ5);
    return configQ5;
}

std::shared_ptr<Msg> TestService::fireStateMsg()
{
    auto state = std::make_shared<StateMsg>(StateMsgBuilder()
                                                .battLvl(scanner.getRandBattery())
                                                .battVoltage(5.0f)
                                                .bootload(false)
                                                .stateRanges({})
                                                .build());
    fireMsg(state);
    return state;
}

std::shared_ptr<Msg> TestService::fireOkMsg(MsgTypeEnum respOn)
{
    auto ok = std::make_shared<OkMsg>(OkMsgBuilder().respOn(respOn).build());
    fireMsg(ok);
    return ok;
}

std::shared_ptr<Msg> TestService::fireFailMsg(MsgTypeEnum respOn, std::string failMsg)
{
    auto fail = std::make_shared<FailMsg>(FailMsgBuilder().respOn(respOn).failMsg(std::move(failMsg)).build());
    fireMsg(fail);
    return fail;
}

// The sender keeps its object and may go on editing it (the handlers send
// their own message and keep it), so the stored message is a copy: it holds
// what was sent, and a request served on another thread never reads an
// object that the sender is writing. The three messages hold values only,
// so their copies share nothing with the originals.
void TestService::acceptConfig(std::shared_ptr<ConfigMsg> msg)
{
    config = std::make_shared<ConfigMsg>(*msg);
    scanner.setByConfig(config);
    fireOkMsg(MsgTypeEnum::CONFIG);
}

void TestService::acceptAiPrior(std::shared_ptr<AiPriorMsg> msg)
{
    aiPrior = std::make_shared<AiPriorMsg>(*msg);
    scanner.setByAiPrior(aiPrior);
    fireOkMsg(MsgTypeEnum::AI_PRIOR);
}

void TestService::acceptConfigQ5(std::shared_ptr<ConfigQ5Msg> msg)
{
    configQ5 = std::make_shared<ConfigQ5Msg>(*msg);
    fireOkMsg(MsgTypeEnum::CONFIG_Q5);
}

void TestService::acceptSetMask()
{
    // The detector pauses scanning while it takes the mask; the scanner runs
    // again afterwards, whether or not it ran before.
    scanner.stop();
    scanner.setMask();
    std::this_thread::sleep_for(std::chrono::milliseconds(2000));
    fireMsg(std::make_shared<MaskResultMsg>(MaskResultMsgBuilder().mask(true).build()));
    scanner.start();
}

std::shared_ptr<Msg> TestService::scan(bool on)
{
    if (on && !scanner.isActive())
        scanner.start();
    else if (!on && scanner.isActive())
        scanner.stop();
    return fireOkMsg(MsgTypeEnum::SCAN);
}
