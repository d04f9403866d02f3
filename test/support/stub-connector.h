#pragma once

#include "serial-interface-connector.h"

// A connector without a device: every operation does nothing, and tests
// override simpleTransaction() to script the exchanges.
class StubConnector : public SerialInterfaceConnector {
public:
    bool connectInterface() override { return false; }
    void disconnect() override {}
    void startTesting() override {}
    void stopTesting() override {}
    bool isTesting() override { return false; }
    void addListener(MsgListener) override {}
    void removeListener(MsgListener) override {}
    std::shared_ptr<Msg> simpleTransaction(std::shared_ptr<Msg>, std::chrono::milliseconds,
                                           std::vector<MsgTypeEnum>) override
    {
        return nullptr;
    }
};
