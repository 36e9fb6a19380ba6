#pragma once
// The steps the tournament scenes' screens repeat: a guest call with words
// from r3 and singles from f1, an element's joint tree, a tree played at a
// frame through the tournament library (request and apply), and a tree or a
// single joint hidden or shown through the joint's hidden flag. Each call
// takes its site number among the caller's calls of the callee (call_at_site).
#include <initializer_list>

#include "game/records/gobj.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "ppc/fp.h"

namespace korv::game::tournament_steps {

namespace callee {
constexpr u32 play_at_frame = 0x8019044C;  // fn_8019044C
constexpr u32 TUL_JObjSetFlags = 0x80371D00;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlags = 0x80371F00;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
}  // namespace callee

inline constexpr u32 kSole = rt::kSoleSite;
inline constexpr u32 kHiddenFlag = 0x10;  // the joint flag that keeps a tree undrawn

// Singles go into both halves of f1 upward, as lfs and frsp leave them.
inline u32 call_with(rt::Cpu& cpu, u32 target, u32 site, std::initializer_list<u32> words,
                     std::initializer_list<f64> singles = {}) {
  u32 n = 1;
  for (const f64 f : singles) set_fpr(cpu.regs, n++, f);
  return call_at_site(cpu, target, site, words);
}

inline u32 element_joint(rt::Cpu& cpu, u32 gobj) { return rt::read32(cpu, gobj + tul_gobj::object); }

inline void play(rt::Cpu& cpu, u32 joint, f64 frame, u32 site = kSole) {
  call_with(cpu, callee::play_at_frame, site, {joint}, {ppc::frsp(frame)});
}
inline void hide(rt::Cpu& cpu, u32 joint, u32 site = kSole) {
  call_at_site(cpu, callee::TUL_JObjSetFlagsAll, site, {joint, kHiddenFlag});
}
inline void show(rt::Cpu& cpu, u32 joint, u32 site = kSole) {
  call_at_site(cpu, callee::TUL_JObjClearFlagsAll, site, {joint, kHiddenFlag});
}
inline void hide_one(rt::Cpu& cpu, u32 joint, u32 site = kSole) {
  call_at_site(cpu, callee::TUL_JObjSetFlags, site, {joint, kHiddenFlag});
}
inline void show_one(rt::Cpu& cpu, u32 joint, u32 site = kSole) {
  call_at_site(cpu, callee::TUL_JObjClearFlags, site, {joint, kHiddenFlag});
}

}  // namespace korv::game::tournament_steps
