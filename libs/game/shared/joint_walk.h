#pragma once
// The depth-first step of the fighter code's walks over a joint tree: into
// the first child unless the joint is an instance (flag 0x1000, whose flags
// the walker asked TUL_JObjGetFlags for), else to the next sibling, else up
// to the first ancestor with a next sibling; 0 at the end of the tree. The
// depth follows the steps down and up.
#include "game/records/tul_jobj.h"
#include "rt/access.h"

namespace korv::game {

inline u32 next_joint_in_walk(rt::Cpu& cpu, u32 joint, u32 flags, i32& depth) {
  if (!(flags & tul_jobj::JObjFlagInstance)) {
    const u32 child = rt::read32(cpu, joint + tul_jobj::child);
    if (child != 0) {
      ++depth;
      return child;
    }
  }
  const u32 sibling = rt::read32(cpu, joint + tul_jobj::next);
  if (sibling != 0) return sibling;
  for (;;) {
    const u32 parent = rt::read32(cpu, joint + tul_jobj::parent);
    if (parent == 0) return 0;
    --depth;
    const u32 next = rt::read32(cpu, parent + tul_jobj::next);
    if (next != 0) return next;
    joint = parent;
  }
}

}  // namespace korv::game
