// Item hitbox victim bookkeeping: the hit log, the victim loops on one item
// and on its hit group, the victim tables of a hitbox switched on, and the
// clash of two item hitboxes.
#include "game/tu/vantor__it__itcoll/itcoll_steps.h"

namespace korv::game::tu::u_vantor_it_itcoll {

namespace {

// The victim loop on one item: each live hitbox with the record's hit id
// takes the victim through Record; First clears the candidate byte of a
// hitbox that took it as new when the flag asks.
template <u32 Self, u32 Record, bool First>
void record_in_item(Cpu& cpu, u32 item, u32 record, u32 kind, u32 victim, u32 flag_word) {
  for (u32 i = 0; i < it::kHitboxCount; ++i) {
    const u32 h = hitbox(item, i);
    if (word(cpu, h + hc::state) == 0) continue;
    if (word(cpu, h + hc::x04) != word(cpu, record + hc::x04)) continue;
    const u32 is_new = call_from<Self, Record>(cpu, {h, kind, victim});
    if (First && flag_word != 0 && is_new != 0) rt::write8(cpu, candidate_flag(i), 0);
  }
}

// Runs `on_member` for every item of the hit group of `item`, or for the
// item alone when its group word is 0.
template <class OnMember>
void for_group(Cpu& cpu, u32 item, const OnMember& on_member) {
  if (word(cpu, item + it::hit_group) == 0) {
    on_member(item);
    return;
  }
  for (u32 g = list_head(cpu, kItemLink); g != 0; g = next_gobj(cpu, g)) {
    const u32 m = item_of(cpu, g);
    if (word(cpu, m + it::hit_group) == word(cpu, item + it::hit_group)) on_member(m);
  }
}

// The group walk that calls it_8026FA2C for each member (Self's sites
// ZeroK for a lone item, WalkK in the walk).
template <u32 Self, u32 ZeroK, u32 WalkK>
void record_in_group_by_call(Cpu& cpu, u32 item, u32 w1, u32 w2, u32 w3, u32 w4) {
  if (word(cpu, item + it::hit_group) == 0) {
    call_from<Self, at::it_8026FA2C, ZeroK>(cpu, {item, w1, w2, w3, w4});
    return;
  }
  for (u32 g = list_head(cpu, kItemLink); g != 0; g = next_gobj(cpu, g)) {
    const u32 m = item_of(cpu, g);
    if (word(cpu, m + it::hit_group) == word(cpu, item + it::hit_group))
      call_from<Self, at::it_8026FA2C, WalkK>(cpu, {m, w1, w2, w3, w4});
  }
}

}  // namespace

void it_8026F9A0(Cpu& cpu) { set_word(cpu, at::it_804D6D18, 0); }

void it_8026F9AC(Cpu& cpu) {
  constexpr u32 self = at::it_8026F9AC;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  rt::Regs& r = cpu.regs;
  const u32 a = r.gpr[3], b = r.gpr[4], c = r.gpr[5], d = r.gpr[7];
  const u32 n = word(cpu, at::it_804D6D18);
  if (n > kLogCapacity - 1) {
    clear_float_args_flag(cpu);
    call_from<self, at::OSReport>(cpu, {data::kFullLogFormat, kLogCapacity});
    call_from<self, at::__assert>(cpu, {data::kSourceFile, 105, data::kExpression});
    return;
  }
  const u32 record = at::it_804A0E70 + 16 * n;
  set_word(cpu, record, a);
  set_word(cpu, record + 4, b);
  set_word(cpu, record + 8, c);
  set_word(cpu, record + 0xC, d);
  set_word(cpu, at::it_804D6D18, n + 1);
}

void it_8026FA2C(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  rt::Regs& r = cpu.regs;
  record_in_item<at::it_8026FA2C, at::lbColl_80008688, true>(cpu, r.gpr[3], r.gpr[4], r.gpr[5], r.gpr[6], r.gpr[7]);
}

void it_8026FAC4(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 80);
  rt::Regs& r = cpu.regs;
  const u32 record = r.gpr[4], kind = r.gpr[5], victim = r.gpr[6], flag_word = r.gpr[7];
  for_group(cpu, r.gpr[3], [&](u32 m) {
    record_in_item<at::it_8026FAC4, at::lbColl_80008688, true>(cpu, m, record, kind, victim, flag_word);
  });
}

void it_8026FC00(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 72);
  rt::Regs& r = cpu.regs;
  const u32 record = r.gpr[4], kind = r.gpr[5], victim = r.gpr[6];
  for_group(cpu, r.gpr[3], [&](u32 m) {
    record_in_item<at::it_8026FC00, at::lbColl_80008820, false>(cpu, m, record, kind, victim, 0);
  });
}

void it_8026FCF8(Cpu& cpu) {
  constexpr u32 self = at::it_8026FCF8;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 item = cpu.regs.gpr[3];
  const u32 fresh = cpu.regs.gpr[4];
  if (word(cpu, item + it::hit_group) == 0) {
    call_from<self, at::lbColl_80008440, 0>(cpu, {fresh});
    return;
  }
  for (u32 g = list_head(cpu, kItemLink); g != 0; g = next_gobj(cpu, g)) {
    const u32 m = item_of(cpu, g);
    if (word(cpu, m + it::hit_group) != word(cpu, item + it::hit_group)) continue;
    for (u32 i = 0; i < it::kHitboxCount; ++i) {
      const u32 h = hitbox(m, i);
      if (h == fresh || word(cpu, h + hc::state) == 0) continue;
      if (word(cpu, h + hc::x04) != word(cpu, fresh + hc::x04)) continue;
      call_from<self, at::lbColl_CopyHitCapsule>(cpu, {h, fresh});
      return;
    }
  }
  // No live hitbox of the same attack in the group: it starts empty.
  call_from<self, at::lbColl_80008440, 1>(cpu, {fresh});
}

namespace {

// The clank direction of item s against item o.
f64 clank_direction(Cpu& cpu, u32 s, u32 o) {
  rt::Regs& r = cpu.regs;
  const f64 v = f32_at(cpu, s + it::vel);
  const f64 t = f32_at(cpu, common_data(cpu) + 0xD4);
  if (fcmp_less(r, fcmp_less(r, v, 0.0) ? -v : v, t))
    return fcmp_greater(r, f32_at(cpu, s + it::pos), f32_at(cpu, o + it::pos)) ? -1.0 : 1.0;
  return fcmp_less(r, v, 0.0) ? -1.0 : 1.0;
}

// One side of a clash: `stopped` with hitbox `own` against `other`.
template <u32 ZeroK, u32 WalkK, u32 EffectK>
void stop_side(Cpu& cpu, u32 stopped, u32 own, u32 other, i32 own_damage, u32 flag_word, u32 point) {
  constexpr u32 self = at::it_8026FE68;
  const u32 kind = (rt::read8(cpu, own + 0x41) & 0x04) ? 4 : 3;
  record_in_group_by_call<self, ZeroK, WalkK>(cpu, stopped, own, kind, other, flag_word);
  if (i32(word(cpu, stopped + it::clank_damage)) < own_damage) {
    set_word(cpu, stopped + it::clank_damage, u32(own_damage));
    set_word(cpu, stopped + it::last_hit_fighter, 0);
    set_word(cpu, stopped + it::clank_kind, word(cpu, other + it::kind));
    copy_words(cpu, stopped + it::clank_pos, other + it::pos, 12);
    store_f32(cpu, stopped + it::clank_dir, clank_direction(cpu, stopped, other));
  }
  clear_float_args_flag(cpu);
  call_from<self, at::efSync_Spawn, EffectK>(cpu, {kClashEffect, word(cpu, stopped + it::gobj), point});
}

}  // namespace

void it_8026FE68(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 136);
  rt::Regs& r = cpu.regs;
  const u32 x = r.gpr[3], a = r.gpr[4], y = r.gpr[5], c = r.gpr[6];
  const u32 point = r.gpr[1] + 0x48;
  for (u32 k = 0; k < 3; ++k)
    store_f32(cpu, point + 4 * k,
              ppc::fmuls(0.5, ppc::fadds(f32_at(cpu, a + hc::hit_pos + 4 * k), f32_at(cpu, c + hc::hit_pos + 4 * k))));
  {
    const i32 dc = whole_damage(cpu, c);
    const i32 margin = i32(word(cpu, common_data(cpu) + 0xB4));
    const i32 da = whole_damage(cpu, a);
    if (i32(u32(dc) - u32(margin)) < da) stop_side<0, 1, 0>(cpu, y, c, x, dc, 1, point);
  }
  const i32 da = whole_damage(cpu, a);
  const i32 margin = i32(word(cpu, common_data(cpu) + 0xB4));
  const i32 dc = whole_damage(cpu, c);
  if (i32(u32(da) - u32(margin)) < dc) stop_side<2, 3, 1>(cpu, x, a, y, da, 0, point);
}

}  // namespace korv::game::tu::u_vantor_it_itcoll
