#pragma once

#include "ai-prior-msg.h"
#include "config-msg.h"
#include "config-q5-msg.h"
#include "proto.h"
#include "scanner.h"
#include "serial-interface.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

// The built-in device simulator: stands in for a Q5 detector in test mode.
// It keeps its own configuration, AI prior and Q5 configuration, answers
// each request at once and, through its scanner, produces random scan
// results while scanning is on. It works on message objects directly.
//
// acceptMsg() runs on the requesting thread, one request at a time (the
// connector serialises them); everything it sends reaches the listeners on
// that thread before it returns. Scan results reach the listeners on the
// scanner's worker thread.
class TestService {
public:
    // Starts from the factory defaults of Q5 with version texts "0.0" and
    // serial "000000"; the scanner stays idle.
    TestService();

    TestService(const TestService&) = delete;
    TestService& operator=(const TestService&) = delete;

    // Any thread; the scanner's worker may be delivering meanwhile.
    void addListener(MsgListener listener);
    // Removes every entry holding this pointer.
    void removeListener(MsgListener listener);

    // Handles one request: sends the reply to every listener and returns the
    // direct reply, which only GET_CONFIG, GET_AI_PRIOR, GET_CONFIG_Q5 and
    // SCAN have; empty otherwise.
    std::shared_ptr<Msg> acceptMsg(std::shared_ptr<Msg> request);

private:
    // Hands msg to every listener in order; called on the requesting thread
    // and on the scanner's worker thread.
    void fireMsg(std::shared_ptr<Msg> msg);
    std::shared_ptr<Msg> fireConfigMsg();
    std::shared_ptr<Msg> fireAiPriorMsg();
    std::shared_ptr<Msg> fireConfigQ5Msg();
    std::shared_ptr<Msg> fireStateMsg();
    std::shared_ptr<Msg> fireOkMsg(MsgTypeEnum respOn);
    std::shared_ptr<Msg> fireFailMsg(MsgTypeEnum respOn, std::string failMsg);

    void acceptConfig(std::shared_ptr<ConfigMsg> msg);
    void acceptAiPrior(std::shared_ptr<AiPriorMsg> msg);
    void acceptConfigQ5(std::shared_ptr<ConfigQ5Msg> msg);
    void acceptSetMask();
    std::shared_ptr<Msg> scan(bool on);

    std::vector<MsgListener> msgListeners; // guarded by listenersMutex
    std::mutex listenersMutex;
    Proto proto{ProtoEnum::Q5};
    // The stored messages: copies of those received (or the ones first
    // built), handed out as they are. Nobody changes them once stored.
    std::shared_ptr<ConfigMsg> config;
    std::shared_ptr<AiPriorMsg> aiPrior;
    std::shared_ptr<ConfigQ5Msg> configQ5;
    MsgListener scanFunc;
    // Declared last so that it is destroyed first: its worker is joined
    // before the listeners go.
    Scanner scanner;
};
