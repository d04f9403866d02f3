/*
 * Message of type BLUETOOTH_MAC carrying the detector's Bluetooth address as text; it answers a
 * GET_BLUETOOTH_MAC request.
 */
#pragma once

#include "msg-class.h"

#define BLUETOOTH_MAC_MSG_FIELDS(F) \
    F(std::string, mac, Mac) /* the detector's Bluetooth address text */

class BluetoothMacMsg : public Msg {
    TRELVOQ_MESSAGE(BluetoothMacMsg, BLUETOOTH_MAC, BLUETOOTH_MAC_MSG_FIELDS)
};

class BluetoothMacMsgBuilder {
    TRELVOQ_BUILDER(BluetoothMacMsgBuilder, BluetoothMacMsg, BLUETOOTH_MAC_MSG_FIELDS)
};
