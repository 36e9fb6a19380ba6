// The segments' joints: a joint's whole matrix from a position and a
// direction (with a scale), the joints of the deployed chain turned along
// it, the chain's layout toward the anchor point from the fighter's side,
// and the fighter's chain update.
#include "game/shared/inline_joint_steps.h"
#include "game/tu/vantor__it__kinds__ithestortethrin/tethrin_steps.h"
#include "ppc/fp_single.h"

namespace korv::game::tu::u_vantor_it_kinds_ithestortethrin {

namespace {

constexpr JointHeaderTexts kJointTexts{0x804D53A0, 0x804D53A8, at::it_803B8650};
constexpr u32 PSMTXCopy = 0x803421D0;
constexpr u32 lbVector_Normalize = 0x8000D2EC;
constexpr u32 PSVECCrossProduct = 0x80342E58;
constexpr u32 kKeepMatrixFlags = 0x03800000;
constexpr u32 kNoTranslationDirty = 0x02000000;

// The joint's translation := the vector, marked unless the joint keeps it.
template <u32 AssertK>
void jobj_set_translation(Cpu& cpu, u32 joint, u32 v, u32 site) {
  check_joint_step<kBody, AssertK>(cpu, kJointTexts, joint, 916, v, 917, at::it_803B8650);
  rt::guest_memmove(cpu, joint + tul_jobj::translate, v, 12);
  const u32 flags = word(cpu, joint + tul_jobj::flags);
  if (joint != 0 && !(flags & kNoTranslationDirty) && !jobj_mtx_dirty_flag(cpu, joint))
    call_at_site(cpu, jobj_calls::TUL_JObjSetMtxDirtySub, site, {joint});
}

// The basis columns and the position into m, one word at a time in the
// guest's order.
void fill_matrix(Cpu& cpu, u32 m, u32 side, u32 up, u32 z, u32 p) {
  u32 col = 0;
  for (const u32 v : {side, up, z, p}) {
    for (u32 row = 0; row < 3; ++row) set_word(cpu, m + 16 * row + 4 * col, word(cpu, v + 4 * row));
    ++col;
  }
}

// The basis along the direction z (normalised in place): side and up at the
// caller's locals.
void fill_basis(Cpu& cpu, u32 z, u32 side, u32 up) {
  call_from<kBody, lbVector_Normalize, 0>(cpu, {z});
  f64 ux = 0.0, uy = 1.0;
  if (fcmp_greater(cpu.regs, f32_at(cpu, z + 4), 0.9999))
    ux = -1.0, uy = 0.0;
  else if (fcmp_less(cpu.regs, f32_at(cpu, z + 4), -0.9999))
    ux = 1.0, uy = 0.0;
  store_f32(cpu, up, ux);
  store_f32(cpu, up + 4, uy);
  store_f32(cpu, up + 8, 0.0);
  call_from<kBody, PSVECCrossProduct, 0>(cpu, {up, z, side});
  call_from<kBody, PSVECCrossProduct, 1>(cpu, {z, side, up});
  call_from<kBody, lbVector_Normalize, 1>(cpu, {side});
  call_from<kBody, lbVector_Normalize, 2>(cpu, {up});
}

// One deployed segment's joint put at the segment and turned from its
// deployed neighbour toward the hand end (or the anchor point) to the next
// segment (or itself, at the end); the locals are the caller's. `site`
// numbers the calls of the marking and of the orientation in the caller.
struct OrientLocals {
  u32 dir, pos, far, near;
};

template <u32 AssertK>
void orient_segment(Cpu& cpu, u32 s, u32 anchor, f64 scale, const OrientLocals& l, u32 site) {
  const u32 prev = word(cpu, s + seg::to_base);
  rt::guest_memmove(cpu, l.near, prev != 0 && flag(cpu, prev, kExtended) ? prev + seg::position : anchor, 12);
  const u32 next = word(cpu, s + seg::to_tip);
  rt::guest_memmove(cpu, l.far, (next != 0 ? next : s) + seg::position, 12);
  const u32 joint = gobj_object(cpu, word(cpu, s + seg::gobj));
  rt::guest_memmove(cpu, l.pos, s + seg::position, 12);
  jobj_set_translation<AssertK>(cpu, joint, l.pos, site);
  for (u32 i = 0; i < 12; i += 4)
    store_f32(cpu, l.dir + i, ppc::fsubs(f32_at(cpu, l.far + i), f32_at(cpu, l.near + i)));
  call_with_floats(cpu, at::it_802A6F80, {joint, l.pos, l.dir}, {ppc::frsp(scale)}, site);
}

// The first deployed segment from the hand end; the guest's walk has no end
// test, a chain with none is left alone.
u32 first_deployed_from_hand(Cpu& cpu, u32 ip) {
  u32 s = word(cpu, ip + var::base);
  while (s != 0 && !flag(cpu, s, kExtended)) s = word(cpu, s + seg::to_tip);
  return s;
}

}  // namespace

void jobj_write_matrix(Cpu& cpu, u32 joint, u32 m) {
  check_joint_step<kBody, 0>(cpu, kJointTexts, joint, 1170, m, 1171, at::it_803B8650);
  call_from<kBody, PSMTXCopy>(cpu, {m, joint + tul_jobj::mtx});
  set_word(cpu, joint + tul_jobj::flags, word(cpu, joint + tul_jobj::flags) | kKeepMatrixFlags);
  if (joint != 0 && !jobj_mtx_dirty_flag(cpu, joint))
    call_from<kBody, jobj_calls::TUL_JObjSetMtxDirtySub>(cpu, {joint});
}

void it_802A6A78(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 0x58);
  const u32 lead = cpu.regs.gpr[3], p = cpu.regs.gpr[4], a = cpu.regs.gpr[5], fp = cpu.regs.gpr[6];
  const u32 cursor = cpu.regs.gpr[1] + 0x8, dir = cpu.regs.gpr[1] + 0xC;
  const u32 k = word(cpu, word(cpu, fp + fighter::kind_data) + 4);
  constexpr std::pair<i32, u32> kFrames[] = {{212, 0x88}, {214, 0x98}, {360, 0xA8}};
  for (u32 i = 0; i < 3; ++i) {
    const auto& [state, frame_word] = kFrames[i];
    if (i32(word(cpu, fp + fighter::motion_state_id)) != state) continue;
    // Compared with a float, the frame number is converted in registers.
    const f64 n = ppc::frsp(f64(i32(word(cpu, k + frame_word))));
    if (fcmp_greater(cpu.regs, n, f32_at(cpu, fp + 0x2340))) {
      cpu.regs.gpr[3] = 1;
      return;
    }
    break;
  }
  u32 prev = lead;
  set_word(cpu, cursor, word(cpu, lead + seg::to_base));
  for (;; prev = word(cpu, cursor), set_word(cpu, cursor, word(cpu, prev + seg::to_base))) {
    const u32 cur = word(cpu, cursor);
    if (cur == 0) {
      call_with_floats(cpu, at::it_802A49B0, {prev, p, a}, {f32_at(cpu, a + attr::spacing)});
      cpu.regs.gpr[3] = 0;
      return;
    }
    if (flag(cpu, cur, kExtended)) {
      pull_within_spacing(cpu, cur, prev, a, dir);
      advance_history_steps(cpu, cur);
      continue;
    }
    const f64 len = segment_direction_length(cpu, p, prev + seg::position, dir);
    if (!fcmp_greater(cpu.regs, len, f32_at(cpu, a + attr::spacing))) {
      cpu.regs.gpr[3] = 0;
      return;
    }
    segment_place_along(cpu, cur + seg::position, prev + seg::position, dir, a + attr::spacing);
    rt::write8(cpu, cur + seg::flags, u8(rt::read8(cpu, cur + seg::flags) | seg::kExtended));
    history_at_position(cpu, cur);
  }
}

void it_802A6DC8(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 0x70);
  const u32 joint = cpu.regs.gpr[3], p = cpu.regs.gpr[4], z = cpu.regs.gpr[5], sp = cpu.regs.gpr[1];
  const u32 m = sp + 0x2C;
  fill_basis(cpu, z, sp + 0x14, sp + 0x20);
  call_from<kBody, at::PSMTXIdentity>(cpu, {m});
  fill_matrix(cpu, m, sp + 0x14, sp + 0x20, z, p);
  jobj_write_matrix(cpu, joint, m);
}

void it_802A6F80(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 0xA8);
  const u32 joint = cpu.regs.gpr[3], p = cpu.regs.gpr[4], z = cpu.regs.gpr[5], sp = cpu.regs.gpr[1];
  const f64 scale = cpu.regs.fpr[1].ps0;
  const u32 side = sp + 0x18, up = sp + 0x24, sm = sp + 0x30, b = sp + 0x60;
  fill_basis(cpu, z, side, up);
  call_from<kBody, at::PSMTXIdentity, 0>(cpu, {b});
  call_from<kBody, at::PSMTXIdentity, 1>(cpu, {sm});
  const f64 s = ppc::is_nan(scale) ? scale : ppc::frsp(scale);
  store_f32(cpu, sm + 0x00, s);
  store_f32(cpu, sm + 0x14, s);
  store_f32(cpu, sm + 0x28, s);
  fill_matrix(cpu, b, side, up, z, p);
  call_from<kBody, at::PSMTXConcat>(cpu, {b, sm, b});
  jobj_write_matrix(cpu, joint, b);
}

void it_802A7168(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 0x78);
  const u32 ip = cpu.regs.gpr[3], anchor = cpu.regs.gpr[4], sp = cpu.regs.gpr[1];
  const f64 scale = cpu.regs.fpr[1].ps0;
  const OrientLocals l{sp + 0x2C, sp + 0x38, sp + 0x44, sp + 0x50};
  for (u32 s = first_deployed_from_hand(cpu, ip); s != 0; s = word(cpu, s + seg::to_tip))
    orient_segment<0>(cpu, s, anchor, scale, l, rt::kSoleSite);
}

void it_802A7384(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 0x78);
  const u32 ip = cpu.regs.gpr[3], anchor = cpu.regs.gpr[4], sp = cpu.regs.gpr[1];
  const f64 scale = cpu.regs.fpr[1].ps0;
  const u32 fp = owner_of(cpu, ip);
  const OrientLocals l{sp + 0x30, sp + 0x3C, sp + 0x48, sp + 0x54};
  for (u32 s = first_deployed_from_hand(cpu, ip); s != 0; s = word(cpu, s + seg::to_tip)) {
    if (word(cpu, s + seg::to_tip) != 0) {
      orient_segment<2>(cpu, s, anchor, scale, l, 1);
      continue;
    }
    const u32 joint = gobj_object(cpu, word(cpu, s + seg::gobj));
    rt::guest_memmove(cpu, l.pos, s + seg::position, 12);
    jobj_set_translation<0>(cpu, joint, l.pos, 0);
    store_f32(cpu, l.dir, fcmp_greater(cpu.regs, f32_at(cpu, fp + fighter::facing_dir), 0.0) ? 1.0 : -1.0);
    store_f32(cpu, l.dir + 4, 0.0);
    store_f32(cpu, l.dir + 8, 0.0);
    call_with_floats(cpu, at::it_802A6F80, {joint, l.pos, l.dir}, {ppc::frsp(scale)}, 0);
    return;
  }
}

void it_802A7B34(Cpu& cpu) {
  const rt::Frame frame = rt::frame_enter(cpu, 0xB0);
  const u32 fp = user_data(cpu, cpu.regs.gpr[3]), sp = cpu.regs.gpr[1];
  const u32 g = word(cpu, fp + ftw::tether_gobj);
  if (g == 0) return;
  const u32 ip = user_data(cpu, g), a = attrs_of(cpu, ip), p = sp + 0x8C;
  segment_anchor_point(cpu, word(cpu, ip + var::tip), p, sp + 0x54, 0);
  if (call_from<kBody, at::it_802A6A78>(cpu, {word(cpu, ip + var::tip), p, a, fp}) != 0) {
    lead_joint_to_anchor(cpu, word(cpu, ip + var::tip), sp + 0x24, 1);
    return;
  }
  call_with_floats(cpu, at::it_802A7168, {ip, p}, {f32_at(cpu, fp + fighter::scale)});
}

}  // namespace korv::game::tu::u_vantor_it_kinds_ithestortethrin
