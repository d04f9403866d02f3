/*
 * Defines the tables of seven small vocabularies: detector mode, AI prior, head mode, signal type,
 * EW activation, EW state and configuration parameter type. Row i is the enumerator with ordinal
 * i, and getEnumValue matches a row's name byte for byte. Rows must therefore stay in enumerator
 * order, and renaming one changes its wire text.
 */
#include "ai-prior.h"
#include "conf-param-type.h"
#include "det-mode.h"
#include "ew-activate.h"
#include "ew-state.h"
#include "head-mode.h"
#include "sig-type.h"

// Each table is built on first use; function-local statics are initialised
// thread-safely and never depend on the order of static initialisation.

const std::array<DetModeEnumBase, 4>& DetModeEnum_values()
{
    // The detector-mode and AI-prior rows carry two more text fields after the name.
    static const std::array<DetModeEnumBase, 4> rows{{
        {"ECO", "Экономичный", "Экон"},
        {"BASE", "Базовый", "Станд"},
        {"AUTO", "Авто", "Авто"},
        {"CONT", "Непрерывный", "Непр"},
    }};
    return rows;
}

const std::array<AiPriorEnumBase, 5>& AiPriorEnum_values()
{
    static const std::array<AiPriorEnumBase, 5> rows{{
        {"AUTO", "Автоматический", "Авто"},
        {"DEFAULT", "По умолчанию", "Оптим"},
        {"FIELD", "Поле", "Поле"},
        {"CITY", "Город", "Город"},
        {"NONE", "Нет", "Нет"},
    }};
    return rows;
}

const std::array<HeadModeEnumBase, 3>& HeadModeEnum_values()
{
    static const std::array<HeadModeEnumBase, 3> rows{{{"OFF"}, {"SOUND"}, {"EW_CONTROL"}}};
    return rows;
}

const std::array<SigTypeEnumBase, 6>& SigTypeEnum_values()
{
    // The six rows follow _SigTypeEnum's order and the count 6 given to TRELVOQ_VOCABULARY in
    // sig-type.h.
    static const std::array<SigTypeEnumBase, 6> rows{
        {{"NONE"}, {"WIFI"}, {"DIG"}, {"FPV"}, {"BLOCK"}, {"ALL"}}};
    return rows;
}

const std::array<EwActivateEnumBase, 2>& EwActivateEnum_values()
{
    static const std::array<EwActivateEnumBase, 2> rows{{{"ALWAYS"}, {"TIMEOUT"}}};
    return rows;
}

const std::array<EwStateEnumBase, 4>& EwStateEnum_values()
{
    static const std::array<EwStateEnumBase, 4> rows{{{"ON"}, {"OFF"}, {"DISABLE"}, {"ERROR"}}};
    return rows;
}

const std::array<ConfParamTypeEnumBase, 3>& ConfParamTypeEnum_values()
{
    static const std::array<ConfParamTypeEnumBase, 3> rows{{{"STRING"}, {"NUMBER"}, {"BOOLEAN"}}};
    return rows;
}
