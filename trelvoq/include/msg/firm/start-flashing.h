#pragma once

#include "msg-class.h"

#define START_FLASHING_FIELDS(F) \
    F(std::string, md5File, Md5File) /* digest text of the file to flash, carried unchanged */

// Opens a flashing run. The one message class without the Msg suffix.
class StartFlashing : public Msg {
    TRELVOQ_MESSAGE(StartFlashing, START_FLASHING, START_FLASHING_FIELDS)
};

class StartFlashingBuilder {
    TRELVOQ_BUILDER(StartFlashingBuilder, StartFlashing, START_FLASHING_FIELDS)
};
