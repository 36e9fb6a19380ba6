#pragma once
// The joint header's translation set and get as units expand them inline:
// the joint checked (line 916 for the set, 979 for the get) and the vector
// at the next line, the 12 bytes moved with guest_memmove, and for the set
// the matrix marked unless it is dirty already or keeps it. Caller and K
// name the marking's call site, AssertK the first of the asserts' sites.
#include "game/shared/inline_joint_steps.h"

namespace korv::game {

namespace joint_translation_line {
constexpr u32 set = 916, get = 979;
}  // namespace joint_translation_line

template <u32 Caller, u32 K = 0, u32 AssertK = kAssertFromBody>
inline void set_joint_translation(rt::Cpu& cpu, const JointHeaderTexts& texts, u32 vector_expression, u32 joint,
                                  u32 vector) {
  check_joint_step<Caller, AssertK>(cpu, texts, joint, joint_translation_line::set, vector,
                                    joint_translation_line::set + 1, vector_expression);
  rt::guest_memmove(cpu, joint + tul_jobj::translate, vector, 12);
  jobj_mark_mtx_dirty_if_clean<Caller, K>(cpu, joint);
}

template <u32 Caller = kBody, u32 AssertK = kAssertFromBody>
inline void get_joint_translation(rt::Cpu& cpu, const JointHeaderTexts& texts, u32 vector_expression, u32 joint,
                                  u32 vector) {
  check_joint_step<Caller, AssertK>(cpu, texts, joint, joint_translation_line::get, vector,
                                    joint_translation_line::get + 1, vector_expression);
  rt::guest_memmove(cpu, vector, joint + tul_jobj::translate, 12);
}

}  // namespace korv::game
