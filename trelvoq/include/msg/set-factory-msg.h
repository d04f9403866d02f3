/*
 * Message of type SET_FACTORY carrying a serial number text, which the message's code passes
 * through unchanged.
 */
#pragma once

#include "msg-class.h"

#define SET_FACTORY_MSG_FIELDS(F) \
    F(std::string, serial, Serial) /* serial number text, carried unchanged */

class SetFactoryMsg : public Msg {
    TRELVOQ_MESSAGE(SetFactoryMsg, SET_FACTORY, SET_FACTORY_MSG_FIELDS)
};

class SetFactoryMsgBuilder {
    TRELVOQ_BUILDER(SetFactoryMsgBuilder, SetFactoryMsg, SET_FACTORY_MSG_FIELDS)
};
