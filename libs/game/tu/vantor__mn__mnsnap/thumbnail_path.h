#pragma once
// The picture of a thumbnail joint: its third display object's texture
// image descriptor, walked once with an assert for each null link (the
// lines and expressions of the unit's texture header) and again, without
// checks, for each field written.
#include "game/tu/vantor__mn__mnsnap/joint_steps.h"

namespace korv::game::tu::u_vantor_mn_mnsnap {

namespace image_desc {
constexpr u32 data = 0x00;    // u32
constexpr u32 width = 0x04;   // u16
constexpr u32 height = 0x06;  // u16
}  // namespace image_desc

// The third display object of a thumbnail joint.
inline u32 thumbnail_dobj(Cpu& cpu, u32 joint) {
  const u32 first = rt::read32(cpu, joint + 0x18);
  const u32 second = rt::read32(cpu, first + 0x04);
  return rt::read32(cpu, second + 0x04);
}

inline u32 thumbnail_descriptor(Cpu& cpu, u32 joint) {
  const u32 mobj = rt::read32(cpu, thumbnail_dobj(cpu, joint) + 0x08);
  return rt::read32(cpu, rt::read32(cpu, mobj + 0x08) + 0x58);
}

// Caller's asserts 0 to 6 are those of this walk.
template <u32 Caller>
inline void check_thumbnail_path(Cpu& cpu, u32 joint) {
  struct Link {
    u32 offset, line, expression;
  };
  // The link followed before each test (the joint itself first).
  constexpr Link kLinks[] = {{0, 193, at::mnSnap_804D5070},    {0x18, 194, 0x803F0174}, {0x04, 195, 0x803F01D8},
                             {0x04, 196, 0x803F01EC},          {0x08, 197, 0x803F0208}, {0x08, 198, 0x803F0228},
                             {0x58, 199, 0x803F0250}};
  u32 p = joint;
  auto test = [&]<u32 K>() {
    if (K != 0) p = rt::read32(cpu, p + kLinks[K].offset);
    if (p == 0) call_from<kBody, at::__assert, K>(cpu, {at::mnSnap_803F0168, kLinks[K].line, kLinks[K].expression});
  };
  test.template operator()<0>();
  test.template operator()<1>();
  test.template operator()<2>();
  test.template operator()<3>();
  test.template operator()<4>();
  test.template operator()<5>();
  test.template operator()<6>();
}

// The checked walk, then the picture's address, width and height.
template <u32 Caller>
inline void show_thumbnail_picture(Cpu& cpu, u32 joint, u32 image, u16 width, u16 height) {
  check_thumbnail_path<Caller>(cpu, joint);
  rt::write32(cpu, thumbnail_descriptor(cpu, joint) + image_desc::data, image);
  rt::write16(cpu, thumbnail_descriptor(cpu, joint) + image_desc::width, width);
  rt::write16(cpu, thumbnail_descriptor(cpu, joint) + image_desc::height, height);
}

}  // namespace korv::game::tu::u_vantor_mn_mnsnap
