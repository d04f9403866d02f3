#pragma once

#include "msg-class.h"

// Asks the detector for its Bluetooth address (answered by BLUETOOTH_MAC).
class GetBluetoothMacMsg : public Msg {
    TRELVOQ_MESSAGE(GetBluetoothMacMsg, GET_BLUETOOTH_MAC, TRELVOQ_NO_FIELDS)
};

class GetBluetoothMacMsgBuilder {
    TRELVOQ_BUILDER(GetBluetoothMacMsgBuilder, GetBluetoothMacMsg, TRELVOQ_NO_FIELDS)
};
