#pragma once
// The touch-line answer of the target-test stages that keep a parameter
// block: for a line of an accepted collision joint, the block's word that the
// line's kind selects; 0 for any other line.
#include "game/port.h"
#include "game/shared/guest_calls.h"

namespace korv::game {

namespace target_test_touch_line_calls {
constexpr u32 mpLineGetKind = 0x80054C6C;
constexpr u32 mpJointFromLine = 0x80056B6C;
}  // namespace target_test_touch_line_calls

inline constexpr u32 kNoTouchLineWord = ~0u;

// An accepted joint and the block offsets of the words for line kinds 1, 2,
// 4 and 8 (kNoTouchLineWord: that kind answers 0).
struct TouchLineJoint {
  i32 joint;
  u32 words[4];
};

// The unit's parameter-block global and its accepted joints, in the order
// its code tests them (each test with a kind query of its own).
struct TouchLineTable {
  u32 yakumono_param;
  u32 count;
  TouchLineJoint joints[2];
};

// The word offset of a single-kind line, or kNoTouchLineWord for kind 0 and
// lines of several kinds.
inline constexpr u32 touch_line_word_offset(const TouchLineJoint& accepted, u32 kind) {
  switch (kind) {
    case 1: return accepted.words[0];
    case 2: return accepted.words[1];
    case 4: return accepted.words[2];
    case 8: return accepted.words[3];
    default: return kNoTouchLineWord;
  }
}

// r3 = the line index (-1 for none) -> r3 = the word or 0 (24-byte frame).
// The block is read through the global at the moment of the answer.
template <TouchLineTable T>
inline void touch_line_word(rt::Cpu& cpu) {
  namespace c = target_test_touch_line_calls;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 line = cpu.regs.gpr[3];
  cpu.regs.gpr[3] = 0;
  if (i32(line) == -1) return;
  const i32 joint = i32(call_from<kBody, c::mpJointFromLine>(cpu, {line}));
  for (u32 k = 0; k < T.count; ++k) {
    if (joint != T.joints[k].joint) continue;
    const u32 kind = call_at_site(cpu, c::mpLineGetKind, T.count == 1 ? rt::kSoleSite : k, {line});
    const u32 offset = touch_line_word_offset(T.joints[k], kind);
    cpu.regs.gpr[3] = offset == kNoTouchLineWord ? 0 : rt::read32(cpu, rt::read32(cpu, T.yakumono_param) + offset);
    return;
  }
  cpu.regs.gpr[3] = 0;
}

}  // namespace korv::game
