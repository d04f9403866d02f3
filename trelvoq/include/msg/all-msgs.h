#pragma once

// Every message class of the protocol.

#include "config-msg.h"
#include "fail-msg.h"
#include "get-config-msg.h"
#include "get-state-msg.h"
#include "ok-msg.h"
#include "scan-msg.h"
#include "scan-result-msg.h"
#include "state-msg.h"
