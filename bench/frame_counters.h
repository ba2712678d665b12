#pragma once
// What a rendered benchmark reports of the frames it counted: per-frame means of the renderer's counts.
#include <benchmark/benchmark.h>

#include "engine/render/sdl_renderer.h"

inline void ReportFrames(benchmark::State& state, const ae::SdlRenderer::FrameStats& sum, int frames) {
    const double n = frames > 0 ? frames : 1;
    state.counters["pieces"] = sum.pieces / n;
    state.counters["geometry"] = sum.geometryCalls / n;
    state.counters["vertices"] = static_cast<double>(sum.vertices) / n;
    state.counters["triangles"] = static_cast<double>(sum.triangles) / n;
    state.counters["texts"] = sum.texts / n;
    state.counters["copies"] = sum.copies / n;
    state.counters["fill"] = sum.fill() / n;
}
