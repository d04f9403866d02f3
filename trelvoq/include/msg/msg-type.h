#pragma once

#include "proto.h"

#include <functional>
#include <memory>

class Msg;

// The 50 message types; the enumerator names are the wire names.
enum class _MsgTypeEnum : int {
    CONFIG,
    GET_CONFIG,
    OK,
    FAIL,
    SCAN_RESULT,
    FREQS,
    STATE,
    GET_STATE,
    CONFIG_RANGES,
    GET_CONFIG_RANGES,
    SET_MASK,
    SET_MASK_RANGES,
    MASK_RESULT,
    SCAN,
    TO_BOOTLOAD,
    START_FLASHING,
    WRITE_FLASH,
    END_FLASHING,
    SET_FACTORY,
    GET_VERS,
    VERS,
    SHUTDOWN,
    TEST_OUTS,
    SDR_MODE,
    SDR_DATA,
    GET_AI_PRIOR,
    AI_PRIOR,
    WRITE_EXT_MEM,
    GET_CONFIG_FREQ_CALIB,
    CONFIG_FREQ_CALIB,
    GET_CONFIG_Q5,
    CONFIG_Q5,
    GET_STATE_Q5,
    STATE_Q5,
    TO_APP,
    GET_EW_HARDWARE,
    EW_HARDWARE,
    GET_CONFIG_EW,
    CONFIG_EW,
    SWITCH_EW_OUTPUT,
    GET_EW_OUTPUT_STATES,
    EW_OUTPUT_STATES,
    GET_FREQ_RANGE_ATTEN,
    FREQ_RANGE_ATTEN,
    AI_MODE,
    AI_DATA,
    GET_BLUETOOTH_MAC,
    BLUETOOTH_MAC,
    APPLY_EXT_MEM,
    USB_NODE_INIT
};
typedef _MsgTypeEnum MsgTypeEnum;

struct _MsgTypeEnumBase {
    std::string strValue;
    ProtoEnum sinceProto; // lowest protocol version that has the type
    // The class reader of the type.
    std::function<std::shared_ptr<Msg>(std::string)> parseFunc;
    // One shared prototype of the request that asks for this type, or empty.
    std::shared_ptr<Msg> requestMsg;
};
typedef _MsgTypeEnumBase MsgTypeEnumBase;

const std::array<MsgTypeEnumBase, 50>& MsgTypeEnum_values();

class MsgType {
    TRELVOQ_VOCABULARY(MsgType, MsgTypeEnum, MsgTypeEnum_values, 50)
    ProtoEnum getSinceProto() const { return row().sinceProto; }
    // The type's class reader (empty function when the type has none).
    static std::function<std::shared_ptr<Msg>(std::string)> getParseFunc(MsgTypeEnum type)
    {
        return MsgType(type).row().parseFunc;
    }
    // The shared prototype of the request asking for this type, or empty.
    std::shared_ptr<Msg> getRequestMsg() const { return row().requestMsg; }
};

template <>
struct VocabularyOf<MsgTypeEnum> {
    using type = MsgType;
};
