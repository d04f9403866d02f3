/*
 * Builds the message-type table on first use, with one row per type holding its wire name and
 * protocol. Rows are in enumerator order, so a row's index is its ordinal. The reader and request
 * columns start null and withRegistry fills them from the registry, so the first call here also
 * builds the registry's table.
 */
#include "msg-type.h"

#include "registry.h"

namespace {

// Completes every row with its reader and its request prototype, one shared
// object per row.
std::array<MsgTypeEnumBase, 50> withRegistry(std::array<MsgTypeEnumBase, 50> rows)
{
    // Row i takes registry entry i, and a null reader or maker leaves the row's null in place.
    // USB_NODE_INIT, the last row with ordinal 49, belongs to UsbNodeInitMsg. That class is
    // registered through row<UsbNodeInitMsg>() with no request maker, so its requestMsg stays
    // null.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& e = registry::entry(static_cast<int>(i));
        if (e.parse)
            rows[i].parseFunc = e.parse;
        if (e.makeRequest)
            rows[i].requestMsg = e.makeRequest();
    }
    return rows;
}

} // namespace

const std::array<MsgTypeEnumBase, 50>& MsgTypeEnum_values()
{
    using P = ProtoEnum;
    // The names are the wire values of a message's "type" key, which MsgType::getEnumValue matches
    // byte for byte. Adding a type needs a new enumerator, a row here at its ordinal, a registry
    // row, and the size 50 raised in each table array.
    static const std::array<MsgTypeEnumBase, 50> rows = withRegistry({{
        {"CONFIG", P::Q2, nullptr, nullptr},
        {"GET_CONFIG", P::Q2, nullptr, nullptr},
        {"OK", P::Q2, nullptr, nullptr},
        {"FAIL", P::Q2, nullptr, nullptr},
        {"SCAN_RESULT", P::Q2, nullptr, nullptr},
        {"FREQS", P::Q2, nullptr, nullptr},
        {"STATE", P::Q2, nullptr, nullptr},
        {"GET_STATE", P::Q2, nullptr, nullptr},
        {"CONFIG_RANGES", P::Q2, nullptr, nullptr},
        {"GET_CONFIG_RANGES", P::Q2, nullptr, nullptr},
        {"SET_MASK", P::Q2, nullptr, nullptr},
        {"SET_MASK_RANGES", P::Q5, nullptr, nullptr},
        {"MASK_RESULT", P::Q2, nullptr, nullptr},
        {"SCAN", P::Q2, nullptr, nullptr},
        {"TO_BOOTLOAD", P::Q2, nullptr, nullptr},
        {"START_FLASHING", P::Q2, nullptr, nullptr},
        {"WRITE_FLASH", P::Q2, nullptr, nullptr},
        {"END_FLASHING", P::Q2, nullptr, nullptr},
        {"SET_FACTORY", P::Q2, nullptr, nullptr},
        {"GET_VERS", P::Q2, nullptr, nullptr},
        {"VERS", P::Q2, nullptr, nullptr},
        {"SHUTDOWN", P::Q2, nullptr, nullptr},
        {"TEST_OUTS", P::Q2, nullptr, nullptr},
        {"SDR_MODE", P::Q4, nullptr, nullptr},
        {"SDR_DATA", P::Q4, nullptr, nullptr},
        {"GET_AI_PRIOR", P::Q4, nullptr, nullptr},
        {"AI_PRIOR", P::Q4, nullptr, nullptr},
        {"WRITE_EXT_MEM", P::Q5, nullptr, nullptr},
        {"GET_CONFIG_FREQ_CALIB", P::Q5, nullptr, nullptr},
        {"CONFIG_FREQ_CALIB", P::Q5, nullptr, nullptr},
        {"GET_CONFIG_Q5", P::Q5, nullptr, nullptr},
        {"CONFIG_Q5", P::Q5, nullptr, nullptr},
        {"GET_STATE_Q5", P::Q5, nullptr, nullptr},
        {"STATE_Q5", P::Q5, nullptr, nullptr},
        {"TO_APP", P::Q5, nullptr, nullptr},
        {"GET_EW_HARDWARE", P::Q5EW, nullptr, nullptr},
        {"EW_HARDWARE", P::Q5EW, nullptr, nullptr},
        {"GET_CONFIG_EW", P::Q5EW, nullptr, nullptr},
        {"CONFIG_EW", P::Q5EW, nullptr, nullptr},
        {"SWITCH_EW_OUTPUT", P::Q5EW, nullptr, nullptr},
        {"GET_EW_OUTPUT_STATES", P::Q5EW, nullptr, nullptr},
        {"EW_OUTPUT_STATES", P::Q5EW, nullptr, nullptr},
        {"GET_FREQ_RANGE_ATTEN", P::Q5EW, nullptr, nullptr},
        {"FREQ_RANGE_ATTEN", P::Q5EW, nullptr, nullptr},
        {"AI_MODE", P::Q5EW, nullptr, nullptr},
        {"AI_DATA", P::Q5EW, nullptr, nullptr},
        {"GET_BLUETOOTH_MAC", P::Q5EW, nullptr, nullptr},
        {"BLUETOOTH_MAC", P::Q5EW, nullptr, nullptr},
        {"APPLY_EXT_MEM", P::Q5EW, nullptr, nullptr},
        {"USB_NODE_INIT", P::Q2, nullptr, nullptr},
    }});
    return rows;
}
