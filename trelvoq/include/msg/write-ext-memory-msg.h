#pragma once

#include "msg-class.h"

// Offsets are read as exact integers: an offset above 2^53 is not rounded
// to the nearest double, so a write never lands next to its place.
#define WRITE_EXT_MEMORY_MSG_FIELDS(F) \
    F(long, offset, Offset)        /* where in the external memory the data goes */ \
    F(std::string, data, Data)     /* the data to write, as text */

class WriteExtMemoryMsg : public Msg {
    TRELVOQ_MESSAGE(WriteExtMemoryMsg, WRITE_EXT_MEM, WRITE_EXT_MEMORY_MSG_FIELDS)
};

class WriteExtMemoryMsgBuilder {
    TRELVOQ_BUILDER(WriteExtMemoryMsgBuilder, WriteExtMemoryMsg, WRITE_EXT_MEMORY_MSG_FIELDS)
};
