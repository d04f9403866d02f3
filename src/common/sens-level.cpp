/*
 * Maps a level's ordinal into the four-entry name and attenuation tables, with inTable guarding
 * values outside them.
 */
#include "sens-level.h"

namespace {
const std::array<const char*, 4> enumNames{"???", "LOW", "MID", "HIGH"};
}

std::string SensLevel::getEnumName() const { return inTable() ? enumNames[static_cast<std::size_t>(ordinal())] : "???"; }

int SensLevel::getAtten() const
{
    return inTable() ? sens::attens[static_cast<std::size_t>(ordinal())] : sens::attens[0];
}

SensLevelEnum SensLevel::next() const
{
    // From HIGH, ordinal 3 plus 1 gives 4, which reaches the table size, so the cycle wraps to
    // LOW.
    const int n = ordinal() + 1;
    if (!inTable() || n >= static_cast<int>(sens::attens.size()))
        return SensLevelEnum::LOW;
    return static_cast<SensLevelEnum>(n);
}

SensLevelEnum SensLevel::byAtten(int atten)
{
    // The search starts at LOW, skipping UNKNOWN, so attenuation 0 yields HIGH.
    for (std::size_t i = static_cast<std::size_t>(SensLevelEnum::LOW); i < sens::attens.size(); ++i)
        if (sens::attens[i] == atten)
            return static_cast<SensLevelEnum>(i);
    return SensLevelEnum::UNKNOWN;
}
