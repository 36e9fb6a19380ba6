// The story stage: four map objects, one of which sends groups of walking
// enemies onto the stage whenever none is left, and one that puffs particles
// at random intervals.
#include "game/port.h"
#include "game/records/gobj.h"
#include "game/records/ground.h"
#include "game/shared/fpr_value.h"
#include "game/shared/guest_calls.h"
#include "game/shared/stage_map_object_steps.h"
#include "game/shared/stage_unit_steps.h"
#include "ppc/fp_convert.h"
#include "rt/stand_ins.h"

namespace korv::game::tu::u_vantor_gr_grstory {
namespace {

namespace at {
// Guest addresses, listed in ascending order. The grStory entries are this unit's own functions,
// each with a row in kPorts; the other functions are only called from here.
constexpr u32 lb_800115F4 = 0x800115F4;
constexpr u32 Ground_InitMapColl = 0x801C2ED0;
constexpr u32 Ground_UpdateMapColl = 0x801C2FE0;
constexpr u32 Ground_801C39C0 = 0x801C39C0;
constexpr u32 Ground_801C3BB4 = 0x801C3BB4;
constexpr u32 Ground_801C3FA4 = 0x801C3FA4;
constexpr u32 Ground_GetYakumonoParam = 0x801C49F8;
constexpr u32 grAnime_801C7FF8 = 0x801C7FF8;
constexpr u32 grAnime_801C8138 = 0x801C8138;
constexpr u32 grMaterial_801C8858 = 0x801C8858;
constexpr u32 grLib_801C97DC = 0x801C97DC;
constexpr u32 grStory_801E302C = 0x801E302C;
constexpr u32 grStory_801E3030 = 0x801E3030;
constexpr u32 grStory_UnkStage0_OnLoad = 0x801E30A8;
constexpr u32 grStory_UnkStage0_OnStart = 0x801E30AC;
constexpr u32 grStory_801E30D0 = 0x801E30D0;
constexpr u32 grStory_801E30D8 = 0x801E30D8;
constexpr u32 grStory_801E31C0 = 0x801E31C0;
constexpr u32 grStory_801E3224 = 0x801E3224;
constexpr u32 grStory_801E322C = 0x801E322C;
constexpr u32 grStory_801E3230 = 0x801E3230;
constexpr u32 grStory_801E3234 = 0x801E3234;
constexpr u32 grStory_801E332C = 0x801E332C;
constexpr u32 grStory_801E3334 = 0x801E3334;
constexpr u32 grStory_801E336C = 0x801E336C;
constexpr u32 grStory_801E3370 = 0x801E3370;
constexpr u32 grStory_801E33D8 = 0x801E33D8;
constexpr u32 grStory_801E33E0 = 0x801E33E0;
constexpr u32 grStory_801E3414 = 0x801E3414;
constexpr u32 grStory_801E3418 = 0x801E3418;
constexpr u32 grStory_801E366C = 0x801E366C;
constexpr u32 grStory_801E36D0 = 0x801E36D0;
constexpr u32 grStory_801E36D8 = 0x801E36D8;
constexpr u32 it_8026B3C0 = 0x8026B3C0;
constexpr u32 it_802D8618 = 0x802D8618;
constexpr u32 TUL_Randf = 0x80380528;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 grSt_StageCallbacks = 0x803E26F0;
constexpr u32 lbl_803E2780 = 0x803E2780;  // failed map-object creation
constexpr u32 lbl_803E27A4 = 0x803E27A4;  // the unit's file name
// Guest word that holds the pointer to the stage's parameter block. grStory_801E3030 fills it, and
// the spawner reads the block through it, so it must be set before the spawner's first delay is
// drawn.
constexpr u32 yakumono_param = 0x804D69B8;
}  // namespace at

constexpr u32 kCreateReportLine = 220;
constexpr u32 kProcessPriority = 4;

// The spawner's record and parameter block.
namespace spawner {
// These offsets count from the object's user data and overlap the emitter's: 0xC4 is a byte here
// but a halfword there. They hold only for the object set up by grStory_801E3234.
constexpr u32 group = 0xC4;       // s8
constexpr u32 last_point = 0xC5;  // s8
constexpr u32 countdown = 0xC8;   // s32
constexpr u32 kPositionLocal = 0x18;
constexpr u32 kEnemyKind = 210;
// Points 0 to 2 lie on the left and 3 to 5 on the right. Each needs its own height in the
// parameter block, so a new count also needs more heights and another side test.
constexpr u32 kPoints = 6;
constexpr u32 kCountdown = 120;
}  // namespace spawner
namespace param {
// All are floats. The delays and the odds are truncated to whole numbers before use; the six
// heights fill 0x0C to 0x23.
constexpr u32 delay_base = 0x00, delay_spread = 0x04, single_odds = 0x08, point_heights = 0x0C;
}  // namespace param
namespace emitter {
constexpr u32 countdown = 0xC4;  // s16
constexpr u32 joint = 0xC8;
constexpr u32 kGenerator = 44;
}  // namespace emitter

u32 user_data(Cpu& cpu, u32 gobj) { return rt::read32(cpu, gobj + tul_gobj::user_data); }
u32 map_index(Cpu& cpu, u32 gp) { return rt::read32(cpu, gp + ground::map_index); }
u32 param_block(Cpu& cpu) { return rt::read32(cpu, at::yakumono_param); }
// The guest's conversion to a word, in registers only (these functions keep
// no conversion slot).
i32 to_word(f64 x) { return ppc::truncate_to_i32(x); }

// Stores the parameter pointer before creating the map objects, so that whatever reads the block
// later finds it. Objects are created in the order 0, 1, 3, 2; the last template number counts the
// call, not the object.
void grStory_801E3030(Cpu& cpu) {
  constexpr u32 F = at::grStory_801E3030;
  rt::Frame frame = rt::frame_enter(cpu, 8);
  rt::write32(cpu, at::yakumono_param, call_from<F, at::Ground_GetYakumonoParam>(cpu));
  mark_stage_with_own_objects(cpu);
  call_args<F, at::grStory_801E30D8, 0>(cpu, 0);
  call_args<F, at::grStory_801E30D8, 1>(cpu, 1);
  call_args<F, at::grStory_801E30D8, 2>(cpu, 3);
  call_args<F, at::grStory_801E30D8, 3>(cpu, 2);
  call_from<F, at::Ground_801C39C0>(cpu);
  call_from<F, at::Ground_801C3BB4>(cpu);
}

// Takes the object index from the caller in r3 and leaves the result in r3, which grStory_801E3030
// ignores.
void grStory_801E30D8(Cpu& cpu) {
  constexpr MapObjectTable kTable{at::grSt_StageCallbacks, at::lbl_803E2780, at::lbl_803E27A4, kCreateReportLine,
                                  kProcessPriority};
  create_map_object<at::grStory_801E30D8, 32>(cpu, kTable);
}

void grStory_801E31C0(Cpu& cpu) {
  constexpr u32 F = at::grStory_801E31C0;
  constexpr u32 kDrawPass = 2, kMaterialFlags = 0x20000000;
  // r3 is copied first because the calls below use it for their own arguments and results.
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gp = user_data(cpu, gobj);
  call_args<F, at::grAnime_801C8138>(cpu, gobj, map_index(cpu, gp), 0);
  const u32 pass = gp + ground::render_pass;
  // The pass occupies the top three bits and the low five must survive: 0xFF becomes 0x1F | 0x40 =
  // 0x5F.
  rt::write8(cpu, pass, u8((rt::read8(cpu, pass) & 0x1F) | (kDrawPass << 5)));
  const u32 j = call_args<F, at::Ground_801C3FA4>(cpu, gobj, 1);
  call_args<F, at::grMaterial_801C8858>(cpu, j, kMaterialFlags);
}

// The countdown drawn from the parameter block and then set to 120 (the
// draw still advances the random sequence).
template <u32 F>
void draw_delay(Cpu& cpu, u32 gp) {
  const u32 p = param_block(cpu);
  const i32 n = to_word(f32_at(cpu, p + param::delay_spread));
  // A spread that truncates to zero makes no call at all, so the random sequence then stays where
  // it was. Otherwise r runs from 0 to n - 1.
  const u32 r = n != 0 ? call_args<F, at::TUL_Randi, 0>(cpu, u32(n)) : 0;
  // The sum is rounded to single precision and then truncated: a base of 30.5 and r = 10 give 40.
  const i32 d = to_word(ppc::fadds(f32_at(cpu, p + param::delay_base), f64(i32(r))));
  rt::write32(cpu, gp + spawner::countdown, u32(d));
  rt::write32(cpu, gp + spawner::countdown, spawner::kCountdown);
}

// On-init of the spawner: collision first, then two animation calls, then the first countdown. The
// enemies themselves come later, from grStory_801E3418.
void grStory_801E3234(Cpu& cpu) {
  constexpr u32 F = at::grStory_801E3234;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gp = user_data(cpu, gobj);
  call_args<F, at::Ground_InitMapColl>(cpu, rt::read32(cpu, gobj + tul_gobj::object), map_index(cpu, gp));
  set_fpr(cpu.regs, 1, 0.0);
  set_fpr(cpu.regs, 2, 1.0);
  call_args<F, at::grAnime_801C7FF8, 0>(cpu, gobj, 0, 7, 0);
  // f1 and f2 need not survive a guest call, so both are loaded again for the second animation.
  set_fpr(cpu.regs, 1, 0.0);
  set_fpr(cpu.regs, 2, 1.0);
  call_args<F, at::grAnime_801C7FF8, 1>(cpu, gobj, 5, 7, 1);
  draw_delay<F>(cpu, gp);
  rt::write8(cpu, gp + ground::draw_flags, u8(rt::read8(cpu, gp + ground::draw_flags) | 0x04));
}

// The spawner's step. Enemies are sent before the map collision is updated, whereas the emitter's
// step updates collision first.
void grStory_801E3334(Cpu& cpu) {
  constexpr u32 F = at::grStory_801E3334;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  call_args<F, at::grStory_801E3418>(cpu, gobj);
  call_args<F, at::Ground_UpdateMapColl>(cpu, gobj);
  call_from<F, at::lb_800115F4>(cpu);
}

void grStory_801E3370(Cpu& cpu) {
  constexpr u32 F = at::grStory_801E3370;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gp = user_data(cpu, gobj);
  call_args<F, at::Ground_InitMapColl>(cpu, rt::read32(cpu, gobj + tul_gobj::object), map_index(cpu, gp));
  call_args<F, at::grAnime_801C8138>(cpu, gobj, map_index(cpu, gp), 0);
  // Zero is not yet due: the first step lowers it to -1 and returns, and the second step emits.
  rt::write16(cpu, gp + emitter::countdown, 0);
  rt::write32(cpu, gp + emitter::joint, call_args<F, at::Ground_801C3FA4>(cpu, gobj, 1));
}

void grStory_801E33E0(Cpu& cpu) {
  constexpr u32 F = at::grStory_801E33E0;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  call_args<F, at::Ground_UpdateMapColl>(cpu, gobj);
  call_args<F, at::grStory_801E366C>(cpu, gobj);
}

// A group size: 1 when the odds draw answers nonzero, else 3 to 5.
template <u32 K>
u32 group_size(Cpu& cpu, u32 odds) {
  constexpr u32 F = at::grStory_801E3418;
  // Odds of 0 skip this draw, and odds of 1 can only draw 0, so both always give a group. Odds of
  // 4 give a single enemy three times in four. K keeps the call numbers apart: 3 and 4 for the
  // first choice, 5 and 6 for the second.
  if (odds != 0 && call_args<F, at::TUL_Randi, 2 * K + 3>(cpu, odds) != 0) return 1;
  return 3 + call_args<F, at::TUL_Randi, 2 * K + 4>(cpu, 3);
}

// Runs once per step and usually returns early. When the stage is clear and the countdown has run
// out, it restarts the countdown, picks a point and a variant, and sends one group. The order of
// the random draws decides every later result, so they must not be swapped.
void grStory_801E3418(Cpu& cpu) {
  constexpr u32 F = at::grStory_801E3418;
  constexpr f64 kLeftX = -292.0, kRightX = 304.0, kDepth = 2.0, kStartSpacing = 25.0, kSpread = 3.0;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 128);
  const u32 gp = user_data(cpu, gobj);
  // Tested before the countdown, so time passes only while no enemy is left; an enemy present
  // pauses the count without resetting it.
  if (call_args<F, at::it_8026B3C0>(cpu, spawner::kEnemyKind) != 0) return;
  const u32 t = rt::read32(cpu, gp + spawner::countdown);
  // From 120, the first 120 clear steps count down to 0 and the 121st sends the group.
  if (t != 0) {
    rt::write32(cpu, gp + spawner::countdown, t - 1);
    return;
  }
  draw_delay<F>(cpu, gp);
  u32 k;
  // Draws again until the point differs from the last one, so no point serves twice in a row. Each
  // rejected draw also advances the random sequence.
  do {
    k = call_args<F, at::TUL_Randi, 1>(cpu, spawner::kPoints);
  } while (i32(k) == i8(rt::read8(cpu, gp + spawner::last_point)));
  rt::write8(cpu, gp + spawner::last_point, u8(k));
  const u32 p = param_block(cpu);
  // The position is three floats inside this function's 128-byte guest frame, because the callee
  // takes a guest address. r1 must therefore be read after frame_enter.
  const u32 position = cpu.regs.gpr[1] + spawner::kPositionLocal;
  // Point 4 reads its height at p + 0x0C + 16 = p + 0x1C and, being 3 or more, stands at the
  // right.
  const u32 height = p + param::point_heights + 4 * k;
  store_f32(cpu, position + 0, k >= 3 ? kRightX : kLeftX);
  store_f32(cpu, position + 4, f32_at(cpu, height));
  store_f32(cpu, position + 8, kDepth);
  // Drawn once, outside the loop, so the whole group shares one variant from 0 to 2.
  const u32 variant = call_args<F, at::TUL_Randi, 2>(cpu, 3);
  // The first choice only uses up random numbers; the second is the size sent.
  rt::write8(cpu, gp + spawner::group, u8(group_size<0>(cpu, u32(to_word(f32_at(cpu, p + param::single_odds))))));
  rt::write8(cpu, gp + spawner::group, u8(group_size<1>(cpu, 2)));
  for (i32 i = 0; i < i8(rt::read8(cpu, gp + spawner::group)); ++i) {
    // Spaces out the group: five enemies get delays of 0, 25, 50, 75 and 100.
    const i32 delay = to_word(ppc::fmuls(kStartSpacing, f64(i)));
    call_args<F, at::it_802D8618>(cpu, u32(i), position, variant, u32(delay));
    call_from<F, at::TUL_Randf>(cpu);
    const f64 f = cpu.regs.fpr[1].ps0;
    const f64 offset = ppc::fmuls(2.0, ppc::fsubs(f, 0.5));
    // Sets the height for the next enemy, so the first stands exactly at the point's height. A
    // draw of 0.75 gives an offset of 0.5 and raises it by 1.5; the shift stays within 3 either
    // way. It starts from the block's height each time, so shifts do not add up. The draw after
    // the last enemy still advances the sequence.
    store_f32(cpu, position + 4, ppc::fmadds(kSpread, offset, f32_at(cpu, height)));
  }
}

void grStory_801E366C(Cpu& cpu) {
  constexpr u32 F = at::grStory_801E366C;
  const u32 gobj = cpu.regs.gpr[3];
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gp = user_data(cpu, gobj);
  // The read must be signed, since the test below looks for a value under zero. It tests the value
  // from before the decrement.
  const i32 c = i16(rt::read16(cpu, gp + emitter::countdown));
  rt::write16(cpu, gp + emitter::countdown, u16(c - 1));
  if (c >= 0) return;
  const u32 j = rt::read32(cpu, gp + emitter::joint);
  // Without a joint nothing is emitted and the countdown is not restarted.
  if (j == 0) return;
  call_args<F, at::grLib_801C97DC>(cpu, emitter::kGenerator, 0, j);
  // Restarts at 10 to 29. As the test waits for -1 to be read back, a value of 10 emits again on
  // the 12th step from here and 29 on the 31st.
  rt::write16(cpu, gp + emitter::countdown, u16(10 + call_args<F, at::TUL_Randi>(cpu, 20)));
}

// Pairs each guest address with the host function that stands for it. The return kind must be r3
// wherever a caller reads a result.
constexpr Port kPorts[] = {
    {at::grStory_801E302C, rt::empty_port, rt::return_kind::none},
    {at::grStory_801E3030, grStory_801E3030, rt::return_kind::none},
    {at::grStory_UnkStage0_OnLoad, rt::empty_port, rt::return_kind::none},
    {at::grStory_UnkStage0_OnStart, start_enemy_generator, rt::return_kind::none},
    {at::grStory_801E30D0, rt::return_zero_port, rt::return_kind::r3},
    {at::grStory_801E30D8, grStory_801E30D8, rt::return_kind::r3},
    {at::grStory_801E31C0, grStory_801E31C0, rt::return_kind::none},
    {at::grStory_801E3224, rt::return_zero_port, rt::return_kind::r3},
    {at::grStory_801E322C, rt::empty_port, rt::return_kind::none},
    {at::grStory_801E3230, rt::empty_port, rt::return_kind::none},
    {at::grStory_801E3234, grStory_801E3234, rt::return_kind::none},
    {at::grStory_801E332C, rt::return_zero_port, rt::return_kind::r3},
    {at::grStory_801E3334, grStory_801E3334, rt::return_kind::none},
    {at::grStory_801E336C, rt::empty_port, rt::return_kind::none},
    {at::grStory_801E3370, grStory_801E3370, rt::return_kind::none},
    {at::grStory_801E33D8, rt::return_zero_port, rt::return_kind::r3},
    {at::grStory_801E33E0, grStory_801E33E0, rt::return_kind::none},
    {at::grStory_801E3414, rt::empty_port, rt::return_kind::none},
    {at::grStory_801E3418, grStory_801E3418, rt::return_kind::none},
    {at::grStory_801E366C, grStory_801E366C, rt::return_kind::none},
    {at::grStory_801E36D0, rt::return_zero_port, rt::return_kind::r3},
    {at::grStory_801E36D8, raised_position_above_joint, rt::return_kind::r3},
};
// Rows must stay in ascending address order; a misplaced one stops the build here.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_gr_grstory
