#pragma once

#include "msg.h"

#include <QMetaType>

#include <memory>

// Carries a shared message through Qt signals, queued connections and the
// QML, where it is an opaque value. Nobody changes the held message.
class MsgHolder {
public:
    MsgHolder() = default;
    explicit MsgHolder(std::shared_ptr<Msg> m) : msg(std::move(m)) {}
    MsgHolder(const MsgHolder&) = default;
    MsgHolder& operator=(const MsgHolder&) = default;
    ~MsgHolder() = default;

    std::shared_ptr<Msg> getMsg() const { return msg; }
    void setMsg(std::shared_ptr<Msg> m) { msg = std::move(m); }

private:
    std::shared_ptr<Msg> msg;
};

Q_DECLARE_METATYPE(MsgHolder)
