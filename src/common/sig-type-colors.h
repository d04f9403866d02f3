#pragma once

#include "sig-type.h"

#include <QColor>

// The plot colour of each signal type, shared by the three plots.
class SigTypeColors {
public:
    // Opaque; white for a value outside the vocabulary.
    static QColor getColor(SigTypeEnum type);
};
