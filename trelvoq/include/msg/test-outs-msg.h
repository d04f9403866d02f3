/*
 * Message of type TEST_OUTS with three flags, one each for the LED, vibration and sound outputs;
 * each flag is written only once it has been set.
 */
#pragma once

#include "msg-class.h"

#define TEST_OUTS_MSG_FIELDS(F) \
    F(bool, led, Led)     /* LED output */ \
    F(bool, vibro, Vibro) /* vibration output */ \
    F(bool, snd, Snd)     /* sound output */

class TestOutsMsg : public Msg {
    TRELVOQ_MESSAGE(TestOutsMsg, TEST_OUTS, TEST_OUTS_MSG_FIELDS)
};

class TestOutsMsgBuilder {
    TRELVOQ_BUILDER(TestOutsMsgBuilder, TestOutsMsg, TEST_OUTS_MSG_FIELDS)
};
