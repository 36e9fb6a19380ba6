// The Wembel, item kind 213: a walking enemy the stage's enemy spawner
// places, which rests, walks along floors and ceilings, lunges at the
// nearest opponent, catches, holds and launches it, and is defeated once its
// damage passes a threshold.
#include "game/shared/item_callback_forms.h"
#include "game/shared/item_collision_step_forms.h"
#include "game/shared/item_kind_callbacks.h"
#include "game/shared/item_pass_on_with.h"
#include "game/shared/item_restart_at_animation_end.h"
#include "game/shared/walking_enemy_callbacks.h"
#include "game/tu/vantor__it__kinds__itwembel/wembel_steps.h"

namespace korv::game::tu::u_vantor_it_kinds_itwembel {

// Ties guest addresses to host functions that together run the enemy as a state machine. Entry
// functions prepare the item and switch its state; the animation, physics and collision callbacks
// then decide when to call the next entry. The states talk through a few words in the item: the
// surface it is on, a frame counter that several states reuse, the target side, and the held word.
// That last one is the target during a lunge but the caught fighter after a catch, so its meaning
// depends on the state.
void it_802D9B78(Cpu& cpu);
void it_802D9BA8(Cpu& cpu);
void it_2725_Logic5_DmgReceived(Cpu& cpu);
void it_802D9DDC(Cpu& cpu);
void itWembel_UnkMotion0_Phys(Cpu& cpu);
void standing_collision(Cpu& cpu);
void itWembel_UnkMotion7_Anim(Cpu& cpu);
void itWembel_UnkMotion7_Phys(Cpu& cpu);
void itWembel_UnkMotion1_Phys(Cpu& cpu);
void itWembel_UnkMotion1_Coll(Cpu& cpu);
void itWembel_UnkMotion2_Phys(Cpu& cpu);
void itWembel_UnkMotion2_Coll(Cpu& cpu);
void it_802DA8D8(Cpu& cpu);
void it_802DA960(Cpu& cpu);
void it_802DAA10(Cpu& cpu);
// The state test matters because this step also runs outside the drop. When the search succeeds,
// the catch entry replaces gravity for that frame.
void itWembel_UnkMotion5_Phys(Cpu& cpu);
void it_802DABC0(Cpu& cpu);
void itWembel_UnkMotion17_Anim(Cpu& cpu);
void itWembel_UnkMotion17_Phys(Cpu& cpu);
void itWembel_UnkMotion17_Coll(Cpu& cpu);
void it_802DAD18(Cpu& cpu);
// No speed limit applies here, unlike the fall: from rest, n calls give n times the gravity.
void itWembel_UnkMotion3_Phys(Cpu& cpu);
// Leaves the surface word alone, because the look-around's collision and its end both read it to
// choose floor or ceiling.
void it_802DAE6C(Cpu& cpu);
void itWembel_UnkMotion16_Anim(Cpu& cpu);
// On a ceiling the position is copied back from the collision record, but the contact line only
// when the check returned nonzero, so a miss keeps the old line. r31 is set on that path alone.
void itWembel_UnkMotion16_Coll(Cpu& cpu);
// Facing is written first because the velocity is built from it: side -1 and walk speed 0.5 give 2
// * (-1 * 0.5) = -1.0.
void it_802DB074(Cpu& cpu);
// Only x positions are compared, and exactly 15.0 is still too far. With the counter at 30, thirty
// calls can chase and the next one gives up.
void itWembel_UnkMotion8_Phys(Cpu& cpu);
// Making the held word equal the detected fighter is what sends the catch's end into the hold and
// later lets the release pass its equality test.
void it_802DB358(Cpu& cpu);
// The held word still has the old target, so it is cleared before the window opens; otherwise a
// miss would end in a hold.
void it_802DB398(Cpu& cpu);
void catch_end(Cpu& cpu);
// A catch begun in the air can land before its animation ends, so the collision mode is tested on
// each call instead of the state.
void itWembel_UnkMotion12_Phys(Cpu& cpu);
void itWembel_UnkMotion12_Coll(Cpu& cpu);
void it_802DB8A8(Cpu& cpu);
// With an interval of 10 the first call hurts and stores 10, the next ten count down to 0, and the
// twelfth hurts again.
void itWembel_UnkMotion13_Phys(Cpu& cpu);
// The counter must start at 0 because the let-go states count upwards to their release frame. A
// random 1 launches forward, 0 backward.
void it_802DB9F4(Cpu& cpu);
// Releases with selector 0, so no launch speed, and with the flag set, which picks the hit
// parameters. The counter is loaded before the rest begins, as the pause before the next try.
void it_802DBA68(Cpu& cpu);
// The release comes before the state change because it tests for the lunge, where the held word is
// a target and not a catch.
void itWembel_Logic5_PickedUp(Cpu& cpu);
// Repeating the release on each animation end does no harm: once it has run, the held and detected
// words are 0 and it returns early.
void itWembel_UnkMotion18_Anim(Cpu& cpu);
void it_2725_Logic5_Dropped(Cpu& cpu);
void itWembel_Logic5_Thrown(Cpu& cpu);
void it_802DC0AC(Cpu& cpu);
// A recovery time of 20 means twenty calls that only count down; the twenty-first leaves the
// recoil.
void itWembel_UnkMotion6_Phys(Cpu& cpu);
void it_802DC310(Cpu& cpu);
void it_802DC3DC(Cpu& cpu);
void itWembel_Logic5_Destroyed(Cpu& cpu);
// Takes the surface mode in r3 and the position in r4, and returns the new object or 0. A failed
// creation returns before any item field is touched.
void it_802DC4BC(Cpu& cpu);

namespace {

namespace rk = rt::return_kind;
namespace ik = item_kind;

// The ground step, which drops the Wembel (and lets a held fighter go) when
// the floor ends.
constexpr rt::HostFn kGroundOrDrop = ik::step_then_report<at::it_8026D6F4, at::it_802DAA10, 32>;

// The collision callbacks of states 0, 6, 7 and 8 are four guest functions
// of one code; so are the catch ends of states 9, 10 and 12 and the ground
// steps of states 9, 10, 13, 14 and 15.
constexpr Port kPorts[] = {
    {at::it_802D9A2C, it_802D9A2C, rk::r3},
    {at::it_802D9B78, it_802D9B78, rk::none},
    {at::it_802D9BA8, it_802D9BA8, rk::none},
    {at::it_2725_Logic5_DmgReceived, it_2725_Logic5_DmgReceived, rk::r3},
    {at::it_802D9DDC, it_802D9DDC, rk::none},
    {at::itWembel_UnkMotion0_Anim, ik::restart_at_animation_end<kRest, 2, 32>, rk::r3},
    {at::itWembel_UnkMotion0_Phys, itWembel_UnkMotion0_Phys, rk::none},
    {at::itWembel_UnkMotion0_Coll, standing_collision, rk::r3},
    {at::itWembel_UnkMotion7_Anim, itWembel_UnkMotion7_Anim, rk::r3},
    {at::itWembel_UnkMotion7_Phys, itWembel_UnkMotion7_Phys, rk::none},
    {at::itWembel_UnkMotion7_Coll, standing_collision, rk::r3},
    {at::it_802DA104, walk_entry<false>, rk::none},
    {at::itWembel_UnkMotion1_Anim, ik::restart_at_animation_end<kFloorWalk, 0x12, 32>, rk::r3},
    {at::itWembel_UnkMotion1_Phys, itWembel_UnkMotion1_Phys, rk::none},
    {at::itWembel_UnkMotion1_Coll, itWembel_UnkMotion1_Coll, rk::r3},
    {at::it_802DA4C0, walk_entry<true>, rk::none},
    {at::itWembel_UnkMotion2_Anim, ik::restart_at_animation_end<kCeilingWalk, 0x12, 32>, rk::r3},
    {at::itWembel_UnkMotion2_Phys, itWembel_UnkMotion2_Phys, rk::none},
    {at::itWembel_UnkMotion2_Coll, itWembel_UnkMotion2_Coll, rk::r3},
    {at::it_802DA8D8, it_802DA8D8, rk::none},
    {at::it_802DA960, it_802DA960, rk::none},
    {at::it_802DAA10, it_802DAA10, rk::none},
    {at::itWembel_UnkMotion5_Anim, rt::return_zero_port, rk::r3},
    {at::itWembel_UnkMotion5_Phys, itWembel_UnkMotion5_Phys, rk::none},
    {at::itWembel_UnkMotion4_Coll, ik::step_then_report<at::it_8026E414, at::it_802D9DDC, 32>, rk::r3},
    {at::itWembel_UnkMotion5_Coll, ik::step_then_report<at::it_8026E414, at::it_802DABC0, 32>, rk::r3},
    {at::it_802DABC0, it_802DABC0, rk::none},
    {at::itWembel_UnkMotion17_Anim, itWembel_UnkMotion17_Anim, rk::r3},
    {at::itWembel_UnkMotion17_Phys, itWembel_UnkMotion17_Phys, rk::none},
    {at::itWembel_UnkMotion17_Coll, itWembel_UnkMotion17_Coll, rk::r3},
    {at::it_802DAD18, it_802DAD18, rk::none},
    {at::itWembel_UnkMotion3_Anim, rt::return_zero_port, rk::r3},
    {at::itWembel_UnkMotion3_Phys, itWembel_UnkMotion3_Phys, rk::none},
    {at::itWembel_UnkMotion3_Coll, ik::step_then_report<at::it_8026E71C, at::it_802DA8D8, 32>, rk::r3},
    {at::it_802DAE6C, it_802DAE6C, rk::none},
    {at::itWembel_UnkMotion16_Anim, itWembel_UnkMotion16_Anim, rk::r3},
    {at::itWembel_UnkMotion16_Phys, rt::empty_port, rk::none},
    {at::itWembel_UnkMotion16_Coll, itWembel_UnkMotion16_Coll, rk::r3},
    {at::it_802DB074, it_802DB074, rk::none},
    {at::itWembel_UnkMotion8_Anim, ik::restart_at_animation_end<kLunge, 2, 32>, rk::r3},
    {at::itWembel_UnkMotion8_Phys, itWembel_UnkMotion8_Phys, rk::none},
    {at::itWembel_UnkMotion8_Coll, standing_collision, rk::r3},
    {at::it_802DB358, it_802DB358, rk::none},
    {at::it_802DB398, it_802DB398, rk::none},
    {at::itWembel_UnkMotion12_Anim, catch_end, rk::r3},
    {at::itWembel_UnkMotion12_Phys, itWembel_UnkMotion12_Phys, rk::none},
    {at::itWembel_UnkMotion12_Coll, itWembel_UnkMotion12_Coll, rk::r3},
    {at::it_802DB5F0, ground_catch_entry<kCatchRight>, rk::none},
    {at::itWembel_UnkMotion9_Anim, catch_end, rk::r3},
    {at::itWembel_UnkMotion9_Phys, rt::empty_port, rk::none},
    {at::itWembel_UnkMotion9_Coll, kGroundOrDrop, rk::r3},
    {at::it_802DB74C, ground_catch_entry<kCatchLeft>, rk::none},
    {at::itWembel_UnkMotion10_Anim, catch_end, rk::r3},
    {at::itWembel_UnkMotion10_Phys, rt::empty_port, rk::none},
    {at::itWembel_UnkMotion10_Coll, kGroundOrDrop, rk::r3},
    {at::it_802DB8A8, it_802DB8A8, rk::none},
    {at::itWembel_UnkMotion13_Anim, ik::restart_at_animation_end<kHold, 2, 32>, rk::r3},
    {at::itWembel_UnkMotion13_Phys, itWembel_UnkMotion13_Phys, rk::none},
    {at::itWembel_UnkMotion13_Coll, kGroundOrDrop, rk::r3},
    {at::it_802DB9F4, it_802DB9F4, rk::none},
    {at::it_802DBA68, it_802DBA68, rk::none},
    {at::it_802DBAF0, it_802DBAF0, rk::none},
    {at::itWembel_UnkMotion14_Anim, let_go<1>, rk::r3},
    {at::itWembel_UnkMotion14_Phys, rt::empty_port, rk::none},
    {at::itWembel_UnkMotion14_Coll, kGroundOrDrop, rk::r3},
    {at::itWembel_UnkMotion15_Anim, let_go<-1>, rk::r3},
    {at::itWembel_UnkMotion15_Phys, rt::empty_port, rk::none},
    {at::itWembel_UnkMotion15_Coll, kGroundOrDrop, rk::r3},
    {at::itWembel_Logic5_PickedUp, itWembel_Logic5_PickedUp, rk::none},
    {at::itWembel_UnkMotion18_Anim, itWembel_UnkMotion18_Anim, rk::r3},
    {at::itWembel_UnkMotion18_Phys, rt::empty_port, rk::none},
    {at::it_2725_Logic5_Dropped, it_2725_Logic5_Dropped, rk::none},
    {at::itWembel_Logic5_Thrown, itWembel_Logic5_Thrown, rk::none},
    {at::itWembel_UnkMotion19_Anim, rt::return_zero_port, rk::r3},
    {at::itWembel_UnkMotion19_Phys, ik::gravity, rk::none},
    {at::itWembel_UnkMotion19_Coll, ik::pass_on_with<at::it_8027C824, 0>, rk::r3},
    {at::it_802DC0AC, it_802DC0AC, rk::none},
    {at::itWembel_UnkMotion6_Anim, rt::return_zero_port, rk::r3},
    {at::itWembel_UnkMotion6_Phys, itWembel_UnkMotion6_Phys, rk::none},
    {at::itWembel_UnkMotion6_Coll, standing_collision, rk::r3},
    {at::it_802DC310, it_802DC310, rk::none},
    {at::itWembel_UnkMotion20_Anim, ik::restart_at_animation_end<kDefeated, 2, 24>, rk::r3},
    {at::itWembel_UnkMotion20_Phys, rt::empty_port, rk::none},
    {at::itWembel_UnkMotion20_Coll, ik::pass_on<at::it_8027C79C>, rk::r3},
    {at::it_802DC3DC, it_802DC3DC, rk::none},
    {at::itWembel_UnkMotion21_Anim, rt::return_zero_port, rk::r3},
    {at::itWembel_UnkMotion21_Phys, walking_enemy::gravity, rk::none},
    {at::itWembel_UnkMotion21_Coll, ik::pass_on<at::it_8027C794>, rk::r3},
    {at::itWembel_Logic5_Destroyed, itWembel_Logic5_Destroyed, rk::none},
    {at::it_802DC4BC, it_802DC4BC, rk::r3},
};
// Rows follow guest address order, not state order, which is why the collision row of state 4 sits
// among those of state 5. A new row out of place stops the build.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_it_kinds_itwembel
