#pragma once
// The fixed-width integer names of the graphics side, in this namespace too.
#include "gx/state.h"

namespace korv::render {

using gx::f32;
using gx::i32;
using gx::u16;
using gx::u32;
using gx::u64;
using gx::u8;

}  // namespace korv::render
