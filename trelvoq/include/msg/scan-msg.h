/*
 * Message of type SCAN whose single flag switches the detector's scanning on or off.
 */
#pragma once

#include "msg-class.h"

#define SCAN_MSG_FIELDS(F) \
    F(bool, scan, Scan) /* switches scanning on or off */

class ScanMsg : public Msg {
    TRELVOQ_MESSAGE(ScanMsg, SCAN, SCAN_MSG_FIELDS)
};

class ScanMsgBuilder {
    TRELVOQ_BUILDER(ScanMsgBuilder, ScanMsg, SCAN_MSG_FIELDS)
};
