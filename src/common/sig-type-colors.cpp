/*
 * Maps each signal type to a fixed, opaque plot colour with one switch. NONE and ALL share one
 * colour, and any value outside the enum falls through to white.
 */
#include "sig-type-colors.h"

QColor SigTypeColors::getColor(SigTypeEnum type)
{
    switch (type) {
    case SigTypeEnum::NONE:
        return QColor(0x93, 0xcd, 0xdd);
    case SigTypeEnum::WIFI:
        return QColor(0x00, 0xb0, 0x50);
    case SigTypeEnum::DIG:
        return QColor(0xff, 0xc0, 0x00);
    case SigTypeEnum::FPV:
        return QColor(0xff, 0x00, 0x00);
    case SigTypeEnum::BLOCK:
        return QColor(0xcc, 0xcc, 0xcc);
    case SigTypeEnum::ALL:
        return QColor(0x93, 0xcd, 0xdd);
    }
    return QColor(0xff, 0xff, 0xff);
}
