#pragma once

#include <array>
#include <string>

// The sensitivity levels the user steps through; each stands for one
// attenuation of the detector's CONFIG.
enum class SensLevelEnum : int { UNKNOWN, LOW, MIDDLE, HIGH };

namespace sens {
// Attenuation per level, indexed by the level's ordinal.
inline constexpr std::array<int, 4> attens{0, 6, 3, 0};
} // namespace sens

class SensLevel {
public:
    explicit SensLevel(SensLevelEnum s) : sens(s) {}

    // "???", "LOW", "MID" or "HIGH"; "???" also for a value outside the table.
    std::string getEnumName() const;
    // 0 for a value outside the table, as for UNKNOWN.
    int getAtten() const;
    // UNKNOWN -> LOW -> MIDDLE -> HIGH -> LOW; a value outside the table gives LOW.
    SensLevelEnum next() const;
    // The first level from LOW upwards with this attenuation, else UNKNOWN.
    static SensLevelEnum byAtten(int atten);
    int ordinal() const { return static_cast<int>(sens); }

private:
    bool inTable() const { return ordinal() >= 0 && ordinal() < static_cast<int>(sens::attens.size()); }

    SensLevelEnum sens;
};
