/*
 * Maps each message-type ordinal to its class's text reader, object reader and writer. An answer
 * type also gets a maker for its matching request. Msg::fromJson finds the entry from the "type"
 * string, and MsgToJsonParser::toJson finds it from the message's own type. The table is built on
 * the first call to entry and indexed by the ordinal each class reports, so the order of
 * buildTable's list does not matter.
 */
#include "registry.h"

#include "all-msgs.h"
#include "msg-to-json-parser.h"

#include <array>

namespace registry {
namespace {

template <class C>
std::shared_ptr<Msg> readFromJson(const Json& object)
{
    return C::fromJson(object);
}

template <class C>
std::string writeAs(const Msg& msg)
{
    // The cast needs msg to be a C; toJson picks this writer by msg's reported type, so that holds
    // while each class reports the type it is registered under.
    return static_cast<const C&>(msg).parseMsg();
}

template <class C>
std::shared_ptr<Msg> makeShared()
{
    return std::make_shared<C>();
}

template <class C>
std::pair<int, Entry> row(std::shared_ptr<Msg> (*makeRequest)() = nullptr)
{
    return {static_cast<int>(C().getType()), {&C::parseJson, &readFromJson<C>, &writeAs<C>, makeRequest}};
}

template <class C, class Request>
std::pair<int, Entry> answer()
{
    // An answer row carries a maker for its request; for example, the ConfigMsg row makes a new
    // GetConfigMsg.
    return row<C>(&makeShared<Request>);
}

std::array<Entry, 50> buildTable()
{
    const std::pair<int, Entry> rows[] = {
        answer<ConfigMsg, GetConfigMsg>(),
        row<GetConfigMsg>(),
        row<OkMsg>(),
        row<FailMsg>(),
        row<ScanResultMsg>(),
        row<FreqsMsg>(),
        answer<ConfigRangesMsg, GetConfigRangesMsg>(),
        row<GetConfigRangesMsg>(),
        row<SetMaskMsg>(),
        row<SetMaskRangesMsg>(),
        row<MaskResultMsg>(),
        row<ToBootloadMsg>(),
        row<StartFlashing>(),
        row<WriteFlashMsg>(),
        row<EndFlashingMsg>(),
        row<SetFactoryMsg>(),
        row<GetVersMsg>(),
        answer<VersMsg, GetVersMsg>(),
        row<ShutdownMsg>(),
        row<TestOutsMsg>(),
        row<UsbNodeInitMsg>(),
        answer<StateMsg, GetStateMsg>(),
        row<GetStateMsg>(),
        row<ScanMsg>(),
        row<SdrModeMsg>(),
        row<SdrDataMsg>(),
        row<GetAiPriorMsg>(),
        answer<AiPriorMsg, GetAiPriorMsg>(),
        row<WriteExtMemoryMsg>(),
        row<GetConfigFreqCalibMsg>(),
        answer<ConfigFreqCalibMsg, GetConfigFreqCalibMsg>(),
        row<GetConfigQ5Msg>(),
        answer<ConfigQ5Msg, GetConfigQ5Msg>(),
        row<GetStateQ5Msg>(),
        answer<StateQ5Msg, GetStateQ5Msg>(),
        row<ToAppMsg>(),
        row<GetEwHardwareMsg>(),
        answer<EwHardwareMsg, GetEwHardwareMsg>(),
        row<GetConfigEwMsg>(),
        answer<ConfigEwMsg, GetConfigEwMsg>(),
        row<SwitchEwOutputMsg>(),
        row<GetEwOutputStatesMsg>(),
        answer<EwOutputStatesMsg, GetEwOutputStatesMsg>(),
        row<GetFreqRangeAttenMsg>(),
        row<FreqRangeAttenMsg>(),
        row<AiModeMsg>(),
        row<AiDataMsg>(),
        row<GetBluetoothMacMsg>(),
        answer<BluetoothMacMsg, GetBluetoothMacMsg>(),
        row<ApplyExtMemoryMsg>(),
    };
    static_assert(sizeof rows / sizeof rows[0] == 50, "one row per message type");
    std::array<Entry, 50> table{};
    // A later row with the same ordinal replaces an earlier one. An ordinal that no row names
    // keeps null pointers, and the callers test for them.
    for (const auto& [ordinal, e] : rows)
        table[static_cast<std::size_t>(ordinal)] = e;
    return table;
}

} // namespace

const Entry& entry(int ordinal)
{
    static const std::array<Entry, 50> table = buildTable();
    // Callers keep the ordinal in range: toJson checks it, and fromJson gets it from a name
    // lookup.
    return table[static_cast<std::size_t>(ordinal)];
}

} // namespace registry

std::shared_ptr<Msg> Msg::parseJson(std::string text)
{
    auto object = Utils::getObject(text);
    // Null when the text is not a JSON object.
    return object ? fromJson(*object) : nullptr;
}

std::shared_ptr<Msg> Msg::fromJson(const Json& object)
{
    // Null for a non-object, a missing or non-string "type", an unknown type name, or a type
    // without a reader.
    if (!object.is_object())
        return nullptr;
    auto it = object.find("type");
    if (it == object.end() || !it->is_string())
        return nullptr;
    auto type = MsgType::getEnumValue(it->get_ref<const std::string&>());
    if (!type)
        return nullptr;
    const auto& e = registry::entry(static_cast<int>(*type));
    return e.fromJson ? e.fromJson(object) : nullptr;
}

std::string MsgToJsonParser::toJson(std::shared_ptr<Msg> msg)
{
    // A null message gives "{}"; a type outside the table, or one without a writer, gives "".
    if (!msg)
        return "{}";
    const int ordinal = static_cast<int>(msg->getType());
    if (ordinal < 0 || ordinal >= MsgType::length)
        return "";
    const auto& e = registry::entry(ordinal);
    return e.write ? e.write(*msg) : "";
}
