#pragma once
// The selection the engine benchmarks run over: a square-ish grid of 20 mm
// frames 5 mm apart, closer than the 10 mm marks, so that every inner frame
// clips its neighbours' marks on all sides.

#include <cmath>

#include "engine/make_up.h"
#include "engine/selection_bounds.h"

namespace quirewell::bench {

inline SelectionBounds frameGrid(int frames) {
    const int columns = static_cast<int>(std::ceil(std::sqrt(frames)));
    SelectionBounds b;
    for (int i = 0; i < frames; ++i) {
        const double left = 10 + (i % columns) * 25.0;
        const double top = 10 + (i / columns) * 25.0;
        b.BY1.push_back(MakeUp::DtS(top));
        b.BX1.push_back(MakeUp::DtS(left));
        b.BY2.push_back(MakeUp::DtS(top + 20));
        b.BX2.push_back(MakeUp::DtS(left + 20));
    }
    return b;
}

}  // namespace quirewell::bench
