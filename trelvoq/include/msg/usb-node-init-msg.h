/*
 * A message with a single boolean field and a builder that sets it, typed USB_NODE_INIT.
 */
#pragma once

#include "msg-class.h"

#define USB_NODE_INIT_MSG_FIELDS(F) \
    F(bool, init, Init) /* the message's one flag */

class UsbNodeInitMsg : public Msg {
    TRELVOQ_MESSAGE(UsbNodeInitMsg, USB_NODE_INIT, USB_NODE_INIT_MSG_FIELDS)
};

class UsbNodeInitMsgBuilder {
    TRELVOQ_BUILDER(UsbNodeInitMsgBuilder, UsbNodeInitMsg, USB_NODE_INIT_MSG_FIELDS)
};
