// The eleven slot symbols: the still picture, the line-mode (win) frames and the blur frames.
#pragma once

#include <string_view>

#include "tools/assetgen/output.h"

namespace assetgen {

inline constexpr int kSymbolSize = 220;
inline constexpr int kLineFrames = 10;
inline constexpr int kBlurFrames = 4;

// The bare drawing of a symbol by its name ("cherry"), size x size, transparent. Throws
// std::invalid_argument for a name it has no drawing for.
Image SymbolArt(const Fonts& fonts, std::string_view name, int size);
// The seven's drawing as paths on `cr`, in a 220-unit square (the application icon's scalable
// form draws it so).
void DrawSevenArt(cairo_t* cr, const Fonts& fonts);
// The still picture: the drawing with its outline and soft shadow.
Image SymbolPicture(const Fonts& fonts, std::string_view name, int size = kSymbolSize);

// One job per symbol of the symbol table.
void AddSymbolJobs(JobList& jobs);

}  // namespace assetgen
