// The figure-get stage: three trophies drop one after another from above the
// camera's view; those that land near the middle of the floor are caught,
// and once all are caught or lost the catch goes to the mode controller and
// the outcome to the stage state.
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/ground.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/float_call.h"
#include "game/shared/float_compare.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/ground_accessors.h"
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/stage_unit_steps.h"
#include "rt/bytes.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_gr_grfigureget {
namespace {

namespace at {
constexpr u32 memzero = 0x8000C160;
constexpr u32 lb_800115F4 = 0x800115F4;
constexpr u32 mpJointSetCb1 = 0x800580C8;
constexpr u32 ftLib_GetCollData = 0x80086984;
constexpr u32 gm_8017E280 = 0x8017E280;
constexpr u32 Ground_801C39C0 = 0x801C39C0;
constexpr u32 Ground_801C3BB4 = 0x801C3BB4;
constexpr u32 Ground_801C5840 = 0x801C5840;
constexpr u32 grAnime_801C8138 = 0x801C8138;
constexpr u32 grFigureGet_OnDemoInit = 0x80219530;
constexpr u32 grFigureGet_OnInit = 0x80219534;
constexpr u32 grFigureGet_OnLoad = 0x8021959C;
constexpr u32 grFigureGet_OnStart = 0x802195A0;
constexpr u32 grFigureGet_802195C4 = 0x802195C4;
constexpr u32 grFigureGet_802195CC = 0x802195CC;
constexpr u32 stageGObj0_OnInit = 0x802196B4;
constexpr u32 grFigureGet_802196E0 = 0x802196E0;
constexpr u32 grFigureGet_802196E8 = 0x802196E8;
constexpr u32 grFigureGet_802196EC = 0x802196EC;
constexpr u32 grFigureGet_802196F0 = 0x802196F0;
constexpr u32 grFigureGet_80219890 = 0x80219890;
constexpr u32 grFigureGet_80219898 = 0x80219898;
constexpr u32 grFigureGet_80219B0C = 0x80219B0C;
constexpr u32 grFigureGet_80219B10 = 0x80219B10;
constexpr u32 grFigureGet_80219C34 = 0x80219C34;
constexpr u32 grFigureGet_80219C50 = 0x80219C50;
constexpr u32 grFigureGet_OnTouchLine = 0x80219C88;
constexpr u32 grFigureGet_OnCheckShadowRender = 0x80219C90;
constexpr u32 Stage_GetCamBoundsTopOffset = 0x80224A80;
constexpr u32 it_802F2014 = 0x802F2014;
constexpr u32 it_802F2020 = 0x802F2020;
constexpr u32 it_802F202C = 0x802F202C;
constexpr u32 it_802F2094 = 0x802F2094;
constexpr u32 Toy_80305058 = 0x80305058;
constexpr u32 tyDisplay_8031C2CC = 0x8031C2CC;
constexpr u32 tyDisplay_8031C354 = 0x8031C354;
constexpr u32 tyDisplay_8031C454 = 0x8031C454;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 grFigureGet_803B8470 = 0x803B8470;
constexpr u32 grFigureGet_StageCallbacks = 0x803E7D00;
constexpr u32 lbl_803E7D68 = 0x803E7D68;  // the failed-creation report
constexpr u32 lbl_803E7D8C = 0x803E7D8C;  // the unit's file name
constexpr u32 TUL_GObjPLinkHead = 0x804D782C;
constexpr u32 lbl_804DBB40 = 0x804DBB40;  // the first trophy pick's weight
constexpr u32 lbl_804DBB44 = 0x804DBB44;  // the fallback pick's weight
}  // namespace at

// The unit's yakumono_param, and the stage state's result word.
constexpr u32 kParameterBlock = 0x804D6AC0;
constexpr u32 kStageResults = 0x8049E74C;  // stage_info +0x84

namespace param {
constexpr u32 interval = 0x00, extra_bound = 0x04, drops = 0x08;  // s32
constexpr u32 extent_a = 0x0C, extent_b = 0x10, height = 0x14;    // f32
}  // namespace param

// The drop state in map object 1's Ground record.
namespace drop {
constexpr u32 countdown = 0xC4, dropped = 0xC8, caught = 0xCC, lost = 0xD0;
constexpr u32 ids = 0xD4, caught_ids = 0xE0, caught_items = 0xEC, items = 0xF8;
constexpr u32 kTrophies = 3;
}  // namespace drop

namespace result {
constexpr u32 all_caught = 0x20, some_caught = 0x100, none_caught = 0x200;
}

constexpr u32 kReportLine = 187;
constexpr u32 kItemClassifier = 6, kTrophyKind = 159;
constexpr u32 kFloorContact = 5;
constexpr u32 kFighterList = 0x20;
constexpr u32 kCollDataWord = 0x48;
constexpr u32 kItemKind = 0x10;  // in the Item record
constexpr f64 kCatchHalfWidth = 4.5, kMargin = 20.0;

constexpr MapObjectTable kMapObjects{at::grFigureGet_StageCallbacks, at::lbl_803E7D68, at::lbl_803E7D8C, kReportLine,
                                     4};

u32& r3(Cpu& cpu) { return cpu.regs.gpr[3]; }
u32 params(Cpu& cpu) { return rt::read32(cpu, kParameterBlock); }
u32 param_word(Cpu& cpu, u32 offset) { return rt::read32(cpu, params(cpu) + offset); }
f64 param_f(Cpu& cpu, u32 offset) { return f32_at(cpu, params(cpu) + offset); }
u32 field(Cpu& cpu, u32 gp, u32 offset) { return rt::read32(cpu, gp + offset); }
void set_field(Cpu& cpu, u32 gp, u32 offset, u32 value) { rt::write32(cpu, gp + offset, value); }

// The slot after `slot` among the three, wrapping round.
u32 next_slot(u32 slot) { return slot + 1 >= drop::kTrophies ? 0 : slot + 1; }

// p+0x00 plus a random extra below p+0x04, no draw for a bound of 0 (K: the
// draw's TUL_Randi site).
template <u32 K>
u32 drop_interval(Cpu& cpu) {
  const u32 bound = param_word(cpu, param::extra_bound);
  const u32 extra = bound != 0 ? call_from<kBody, at::TUL_Randi, K>(cpu, {bound}) : 0;
  return param_word(cpu, param::interval) + extra;
}

// ---- Stage set-up and creation ----

void grFigureGet_OnInit(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  keep_parameter_block<kBody>(cpu, kParameterBlock);
  mark_stage_with_own_objects(cpu);
  call_from<kBody, at::grFigureGet_802195CC, 0>(cpu, {0});
  call_from<kBody, at::grFigureGet_802195CC, 1>(cpu, {1});
  call_from<kBody, at::Ground_801C39C0>(cpu);
  call_from<kBody, at::Ground_801C3BB4>(cpu);
}

void grFigureGet_802195CC(Cpu& cpu) { create_map_object<at::grFigureGet_802195CC, 32>(cpu, kMapObjects); }

// ---- The trophy drop (map object 1) ----

// Picks the three trophies (a random slot gets a fresh pick, the next the
// stage's own, the one after a third that differs from it), resets the
// counts and arms the catch on collision joint 0.
void grFigureGet_802196F0(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x30);
  const u32 gobj = r3(cpu), gp = gobj_user_data(cpu, gobj), w = cpu.regs.gpr[1] + 0x14;
  call_from<kBody, at::grAnime_801C8138>(cpu, {gobj, ground_map_index(cpu, gp), 0});
  set_field(cpu, gp, ground::update_cb, 0);
  set_field(cpu, gp, ground::late_update_cb, 0);
  call_from<kBody, at::tyDisplay_8031C2CC>(cpu);
  const u32 k = call_from<kBody, at::TUL_Randi, 0>(cpu, {3});
  call_with_floats(cpu, at::Toy_80305058, {0, 99, 0}, {sda2_f32(cpu, at::lbl_804DBB40)}, 0);
  set_field(cpu, gp, drop::ids + 4 * k, r3(cpu));
  const u32 j = next_slot(k);
  set_field(cpu, gp, drop::ids + 4 * j, call_from<kBody, at::Ground_801C5840>(cpu));
  const u32 shown = call_from<kBody, at::tyDisplay_8031C354>(cpu, {field(cpu, gp, drop::ids + 4 * j), w, 1, 2});
  if (shown == 0) {
    do {
      call_with_floats(cpu, at::Toy_80305058, {2, 99, 1}, {sda2_f32(cpu, at::lbl_804DBB44)}, 1);
      rt::write32(cpu, w, r3(cpu));
    } while (rt::read32(cpu, w) == field(cpu, gp, drop::ids + 4 * j));
  }
  set_field(cpu, gp, drop::ids + 4 * next_slot(j), rt::read32(cpu, w));
  for (u32 i = 0; i < drop::kTrophies; ++i)
    call_from<kBody, at::tyDisplay_8031C454>(cpu, {field(cpu, gp, drop::ids + 4 * i)});
  set_field(cpu, gp, drop::countdown, drop_interval<1>(cpu));
  set_field(cpu, gp, drop::dropped, 0);
  set_field(cpu, gp, drop::caught, 0);
  set_field(cpu, gp, drop::lost, 0);
  call_from<kBody, at::memzero, 0>(cpu, {gp + drop::caught_ids, 12});
  call_from<kBody, at::memzero, 1>(cpu, {gp + drop::caught_items, 12});
  call_from<kBody, at::memzero, 2>(cpu, {gp + drop::items, 12});
  call_from<kBody, at::mpJointSetCb1>(cpu, {0, gp, at::grFigureGet_80219B10});
}

// The next trophy (the k-th, k its ordinal) from above the camera's top at
// a random distance of at least 20 from the middle, either side.
void drop_trophy(Cpu& cpu, u32 gobj, u32 gp, u32 pos) {
  rt::guest_memmove(cpu, pos, at::grFigureGet_803B8470, 12);
  set_field(cpu, gp, drop::dropped, field(cpu, gp, drop::dropped) + 1);
  const f64 width = ppc::fabs(ppc::fsubs(param_f(cpu, param::extent_b), param_f(cpu, param::extent_a)));
  const u32 n = u32(float_to_int<at::grFigureGet_80219898>(cpu, 0, ppc::fsubs(ppc::fmuls(width, 0.5), kMargin)));
  f64 r = 0.0;
  if (n != 0)
    r = ppc::frsp(int_to_float<at::grFigureGet_80219898>(cpu, 0, call_from<kBody, at::TUL_Randi, 0>(cpu, {n}), true));
  store_f32(cpu, pos, ppc::fadds(kMargin, r));
  if (call_from<kBody, at::TUL_Randi, 1>(cpu, {2}) == 0) store_f32(cpu, pos, ppc::fmuls(f32_at(cpu, pos), -1.0));
  call_from<kBody, at::Stage_GetCamBoundsTopOffset>(cpu);
  store_f32(cpu, pos + 4, ppc::fadds(param_f(cpu, param::height), cpu.regs.fpr[1].ps0));
  const u32 k = field(cpu, gp, drop::dropped);
  const u32 item = call_from<kBody, at::it_802F2094>(cpu, {gobj, pos, field(cpu, gp, drop::ids - 4 + 4 * k), k});
  set_field(cpu, gp, drop::items - 4 + 4 * field(cpu, gp, drop::dropped), item);
  // A drop the item unit could not make has no record to mark.
  if (item != 0) call_from<kBody, at::it_802F2014>(cpu, {item, 0});
  set_field(cpu, gp, drop::countdown, drop_interval<2>(cpu));
}

// The caught trophies to the mode controller, and the outcome bits.
void hand_over_catch(Cpu& cpu, u32 gp) {
  for (u32 i = 0; i32(i) < i32(field(cpu, gp, drop::caught)); ++i)
    call_from<kBody, at::gm_8017E280>(cpu, {field(cpu, gp, drop::caught_ids + 4 * i) & 0xFFFF, 1});
  const u32 caught = field(cpu, gp, drop::caught);
  if (caught == 0) {
    rt::write32(cpu, kStageResults, rt::read32(cpu, kStageResults) | result::none_caught);
    return;
  }
  if (caught == drop::kTrophies) rt::write32(cpu, kStageResults, rt::read32(cpu, kStageResults) | result::all_caught);
  rt::write32(cpu, kStageResults, rt::read32(cpu, kStageResults) | result::some_caught);
}

void grFigureGet_80219898(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x48);
  const u32 gobj = r3(cpu), gp = gobj_user_data(cpu, gobj), pos = cpu.regs.gpr[1] + 0x14;
  for (u32 g = rt::read32(cpu, rt::read32(cpu, at::TUL_GObjPLinkHead) + kFighterList); g != 0;
       g = rt::read32(cpu, g + tul_gobj::p_next))
    rt::write32(cpu, call_from<kBody, at::ftLib_GetCollData>(cpu, {g}) + kCollDataWord, 0);
  if (i32(field(cpu, gp, drop::dropped)) < i32(param_word(cpu, param::drops))) {
    if (const u32 left = field(cpu, gp, drop::countdown); left != 0)
      set_field(cpu, gp, drop::countdown, left - 1);
    else
      drop_trophy(cpu, gobj, gp, pos);
  } else if (call_from<kBody, at::grFigureGet_80219C50>(cpu, {gobj}) != 0) {
    hand_over_catch(cpu, gp);
  }
  call_from<kBody, at::lb_800115F4>(cpu);
}

// Collision joint 0 touched: a trophy of this stage on a floor line, near
// enough the middle and not counted yet, is caught.
void grFigureGet_80219B10(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 0x40);
  const u32 gp = r3(cpu), cd = cpu.regs.gpr[5];
  const u32 owner = rt::read32(cpu, cd);
  if (owner == 0 || rt::read_bits(cpu, cd, 0x34, 1, 4, false) != kFloorContact) return;
  if (rt::read16(cpu, owner + tul_gobj::classifier) != kItemClassifier) return;
  if (rt::read32(cpu, gobj_user_data(cpu, owner) + kItemKind) != kTrophyKind) return;
  if (i32(field(cpu, gp, drop::caught)) > 2) return;
  const u32 id = call_from<kBody, at::it_802F2020>(cpu, {owner});
  u32 seen = 0;
  for (u32 i = 0; i32(i) < i32(field(cpu, gp, drop::caught)); ++i)
    if (field(cpu, gp, drop::caught_items + 4 * i) == rt::read32(cpu, cd)) ++seen;
  if (seen != 0) return;
  const f64 x = f32_at(cpu, cd + 4);
  if (!(fcmp_less_or_equal(cpu.regs, x, kCatchHalfWidth) && fcmp_greater_or_equal(cpu.regs, x, -kCatchHalfWidth)))
    return;
  call_from<kBody, at::it_802F202C>(cpu, {owner});
  const u32 c = field(cpu, gp, drop::caught);
  set_field(cpu, gp, drop::caught_items + 4 * c, rt::read32(cpu, cd));
  set_field(cpu, gp, drop::caught_ids + 4 * c, id);
  set_field(cpu, gp, drop::caught, c + 1);
}

// A trophy of this stage destroyed before it was caught.
void grFigureGet_80219C34(Cpu& cpu) {
  if (r3(cpu) == 0) return;
  const u32 gp = gobj_user_data(cpu, r3(cpu));
  set_field(cpu, gp, drop::lost, field(cpu, gp, drop::lost) + 1);
}

// Whether every trophy is caught or lost.
void grFigureGet_80219C50(Cpu& cpu) {
  if (r3(cpu) == 0) return;
  const u32 gp = gobj_user_data(cpu, r3(cpu));
  r3(cpu) = i32(field(cpu, gp, drop::caught) + field(cpu, gp, drop::lost)) >= i32(drop::kTrophies) ? 1 : 0;
}

namespace rk = rt::return_kind;

constexpr Port kPorts[] = {
    {at::grFigureGet_OnDemoInit, rt::empty_port, rk::none},
    {at::grFigureGet_OnInit, grFigureGet_OnInit, rk::none},
    {at::grFigureGet_OnLoad, rt::empty_port, rk::none},
    {at::grFigureGet_OnStart, start_enemy_generator, rk::none},
    {at::grFigureGet_802195C4, rt::return_zero_port, rk::r3},
    {at::grFigureGet_802195CC, grFigureGet_802195CC, rk::r3},
    {at::stageGObj0_OnInit, play_first_animation, rk::none},
    {at::grFigureGet_802196E0, rt::return_zero_port, rk::r3},
    {at::grFigureGet_802196E8, rt::empty_port, rk::none},
    {at::grFigureGet_802196EC, rt::empty_port, rk::none},
    {at::grFigureGet_802196F0, grFigureGet_802196F0, rk::none},
    {at::grFigureGet_80219890, rt::return_zero_port, rk::r3},
    {at::grFigureGet_80219898, grFigureGet_80219898, rk::none},
    {at::grFigureGet_80219B0C, rt::empty_port, rk::none},
    {at::grFigureGet_80219B10, grFigureGet_80219B10, rk::none},
    {at::grFigureGet_80219C34, grFigureGet_80219C34, rk::none},
    {at::grFigureGet_80219C50, grFigureGet_80219C50, rk::r3},
    {at::grFigureGet_OnTouchLine, rt::return_zero_port, rk::r3},
    {at::grFigureGet_OnCheckShadowRender, rt::return_one_port, rk::r3},
};
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grfigureget
