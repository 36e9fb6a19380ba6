#pragma once
// Routines the screen's guest code repeats inline in several functions.
#include "game/port.h"
#include "game/records/tul_jobj.h"
#include "game/shared/inline_joint_steps.h"

namespace korv::game::tu::u_vantor_mn_mncharsel {

// The joint of depth-first number `index` under `root`, stored into the
// guest word at `slot` by the variadic finder.
void css_find_joint(Cpu& cpu, u32 root, u32 index, u32 slot, u32 site);
// The animations of the joint's tree selected by `mask` requested at `frame`,
// and stopped where they are.
void css_request_anim(Cpu& cpu, u32 joint, u32 mask, f64 frame, u32 site);
void css_stop_anim(Cpu& cpu, u32 joint, u32 mask, u32 site);

// The guest call sites of one inline copy of the pose sequence.
struct AnimSites {
  u32 find;
  u32 request;
  u32 step;
  u32 stop;
};
// Copy k of a function whose copies are the only users of these callees.
constexpr AnimSites copy_sites(u32 k) { return {k, 2 * k, k, 2 * k + 1}; }

// Poses joint `index` of the tree under `root` at `frame` of the animations
// selected by `mask` and stops them there, through the guest word at `slot`;
// gives the posed joint.
u32 css_joint_anim_frame(Cpu& cpu, const AnimSites& sites, u32 root, u32 index, u32 mask, f64 frame, u32 slot);

// A joint's translation x stored, then its matrix marked dirty; K numbers
// the copy's marking site and AssertK its assert site in Caller.
inline constexpr JointHeaderTexts kJointTexts{0x804D511C, 0x804D5124, 0};
inline constexpr u32 kTranslateXLine = 932;
template <u32 K, u32 AssertK, u32 Caller = kBody>
void jobj_set_translate_x(Cpu& cpu, u32 joint, f64 x) {
  set_joint_single<Caller, K, AssertK>(cpu, kJointTexts, joint, tul_jobj::translate, x, kTranslateXLine);
}

// The per-player setting a port's panel shows: from the saved name in rules
// mode 1, else the entry's own byte; at least 1. The sites number the
// copy's calls of the rules getter and of the name lookup.
u8 css_player_setting_value(Cpu& cpu, u32 p, u32 rules_site, u32 name_site);

// True when another port in play shows port p's character in `costume`
// (without it: in p's own costume).
bool css_costume_in_use(Cpu& cpu, u32 p, u8 costume);
bool css_costume_in_use(Cpu& cpu, u32 p);

// The random draws of a choosable icon have no bound of their own: without
// one they would never end, so the run stops with `message` instead.
void require_choosable_icon(Cpu& cpu, const char* message);

}  // namespace korv::game::tu::u_vantor_mn_mncharsel
