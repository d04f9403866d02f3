/*
 * Message of type WRITE_FLASH carrying a Base64 buffer text; the message's own code neither
 * encodes nor decodes it.
 */
#pragma once

#include "msg-class.h"

#define WRITE_FLASH_MSG_FIELDS(F) \
    F(std::string, b64Buffer, B64Buffer) /* a Base64 buffer text, carried unchanged */

class WriteFlashMsg : public Msg {
    TRELVOQ_MESSAGE(WriteFlashMsg, WRITE_FLASH, WRITE_FLASH_MSG_FIELDS)
};

class WriteFlashMsgBuilder {
    TRELVOQ_BUILDER(WriteFlashMsgBuilder, WriteFlashMsg, WRITE_FLASH_MSG_FIELDS)
};
