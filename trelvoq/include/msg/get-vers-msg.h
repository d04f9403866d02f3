#pragma once

#include "msg-class.h"

// The request answered by VERS.
class GetVersMsg : public Msg {
    TRELVOQ_MESSAGE(GetVersMsg, GET_VERS, TRELVOQ_NO_FIELDS)
};

class GetVersMsgBuilder {
    TRELVOQ_BUILDER(GetVersMsgBuilder, GetVersMsg, TRELVOQ_NO_FIELDS)
};
