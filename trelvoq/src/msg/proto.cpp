/*
 * Builds, on first use, the protocol table. Each row holds the protocol's wire name, a
 * description, and lists of frequency modes, master bands and AI priors.
 */
#include "proto.h"

const std::array<ProtoEnumBase, 4>& ProtoEnum_values()
{
    using F = FreqModeEnum;
    using M = MasterFreqModeEnum;
    using A = AiPriorEnum;
    // Q2 and Q4 share the 2.4, 4.9 and 5.8 lists; Q5 and Q5EW add the 1.2 band.
    static const std::vector<F> modes3{F::STD_2400, F::EXT_2400, F::STD_4900,
                                       F::EXT_4900, F::STD_5800, F::EXT_5800};
    static const std::vector<F> modes4{F::STD_1200, F::EXT_1200, F::STD_2400, F::EXT_2400,
                                       F::STD_4900, F::EXT_4900, F::STD_5800, F::EXT_5800};
    static const std::vector<M> bands3{M::R_2400, M::R_4900, M::R_5800};
    static const std::vector<M> bands4{M::R_1200, M::R_2400, M::R_4900, M::R_5800};
    // Q2 has no priors; the other three offer three of the five AiPrior values, leaving out AUTO
    // and NONE.
    static const std::vector<A> priors{A::DEFAULT, A::FIELD, A::CITY};
    static const std::array<ProtoEnumBase, 4> rows{{
        {"Q2", "Norvaxe v1-5 (2.4 4.9 5.8)", modes3, bands3, {}},
        {"Q4", "Norvaxe v6 (2.4 4.9 5.8) + AI_priors + SDR_MODE", modes3, bands3, priors},
        {"Q5", "Norvaxe v7-... (1.2 2.4 4.9 5.8) + AI_priors + SDR_MODE + ...", modes4, bands4,
         priors},
        {"Q5EW", "Norvaxe v7-... (1.2 2.4 4.9 5.8) + AI_priors + SDR_MODE + EW + ...", modes4,
         bands4, priors},
    }};
    return rows;
}
