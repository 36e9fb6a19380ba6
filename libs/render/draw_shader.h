#pragma once
// The SPIR-V of the ubershader's two entry points, "vs_main" and "fs_main",
// compiled from shaders/gx.vert and shaders/gx.frag at build time.
#include <cstdint>
#include <span>

namespace korv::shaders {

std::span<const std::uint32_t> gx_vert();
std::span<const std::uint32_t> gx_frag();

}  // namespace korv::shaders
