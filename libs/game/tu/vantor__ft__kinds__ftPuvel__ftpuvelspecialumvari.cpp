// Puvel's copy of Umvari's neutral special: the tuning values the caught
// fighter's egg reads, the start states whose catch takes a fighter or an
// item, the hold states, and the lay states that turn a held fighter into an
// egg or lay an egg item in place of a held item; the copy hat's animation
// follows each state.
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/copy_hat_record.h"
#include "game/shared/fighter_accessors.h"
#include "game/shared/fpr_value.h"
#include "game/shared/ft_state_callees.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/keep_frame_switch.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/state_hook_words.h"
#include "game/shared/swallow_special_steps.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftPuvel_ftpuvelspecialumvari {
namespace {

namespace at {
// Runs the move as a set of routines known by address: kPorts ties each address to a C++ body, and
// the same constant goes into that body as Self, the caller named in its outgoing calls. A start
// state installs catch callbacks, a catch leads to a hold state, and the script's signal there
// leads to a lay state, after which the fighter stands or falls. The routines share no C++ state.
// What they hand on lies in the fighter's record: script words, the caught object's pointer and
// the hat's root.
constexpr u32 ftPv_SpecialNUv_80109260 = 0x80109260;
constexpr u32 ftPv_SpecialNUv_80109290 = 0x80109290;
constexpr u32 ftPv_SpecialNUv_8010929C = 0x8010929C;
constexpr u32 ftPv_SpecialNUv_801092AC = 0x801092AC;
constexpr u32 ftPv_SpecialNUv_801092BC = 0x801092BC;
constexpr u32 ftPv_SpecialNUv_801092CC = 0x801092CC;
constexpr u32 ftPv_SpecialNUv_801092DC = 0x801092DC;
constexpr u32 ftPv_SpecialNUv_801092F4 = 0x801092F4;
constexpr u32 ftPv_SpecialNUv_8010930C = 0x8010930C;
constexpr u32 ftPv_SpecialNUv_80109324 = 0x80109324;
constexpr u32 ftPv_SpecialNUv_8010933C = 0x8010933C;
constexpr u32 ftPv_SpecialNUv_80109354 = 0x80109354;
constexpr u32 ftPv_SpecialNUv_80109380 = 0x80109380;
constexpr u32 ftPv_SpecialNUv_801093A0 = 0x801093A0;
constexpr u32 ftPv_SpecialNUv_801093B4 = 0x801093B4;
constexpr u32 ftPv_SpecialNUv_8010941C = 0x8010941C;
constexpr u32 ftPv_SpecialNUv_801094FC = 0x801094FC;
constexpr u32 fn_801095DC = 0x801095DC;
constexpr u32 fn_80109680 = 0x80109680;
constexpr u32 fn_80109714 = 0x80109714;
constexpr u32 fn_801097B8 = 0x801097B8;
constexpr u32 fn_8010984C = 0x8010984C;
constexpr u32 fn_801098EC = 0x801098EC;
constexpr u32 fn_8010998C = 0x8010998C;
constexpr u32 fn_80109A08 = 0x80109A08;
constexpr u32 fn_80109A84 = 0x80109A84;
constexpr u32 fn_80109B00 = 0x80109B00;
constexpr u32 fn_80109B7C = 0x80109B7C;
constexpr u32 fn_80109BF8 = 0x80109BF8;
constexpr u32 fn_80109C74 = 0x80109C74;
constexpr u32 fn_80109CF0 = 0x80109CF0;
// Go by the kPorts rows and not by Air in these names. The ftPv_UvSpecialAirNCapture1 routines use
// ground physics and ground collision and belong to the grounded item hold, 415, while the
// ftPv_UvSpecialAirNCapture2 routines belong to the airborne start, 418.
constexpr u32 ftPv_UvSpecialN1_Anim = 0x80109D6C;
constexpr u32 ftPv_UvSpecialAirNCapture2_Anim = 0x80109DB8;
constexpr u32 ftPv_UvSpecialAirNCapture1_Anim = 0x80109E04;
constexpr u32 ftPv_UvSpecialNCapture1_Anim = 0x80109EE8;
constexpr u32 ftPv_UvSpecialAirCapture2_Anim = 0x80109FD4;
constexpr u32 ftPv_UvSpecialAirCapture1_Anim = 0x8010A0B8;
constexpr u32 ftPv_UvSpecialNCapture2_0_Anim = 0x8010A1A4;
constexpr u32 ftPv_UvSpecialNCapture2_1_Anim = 0x8010A304;
constexpr u32 ftPv_UvSpecialAirN2_1_Anim = 0x8010A3C8;
constexpr u32 ftPv_UvSpecialAirN2_0_Anim = 0x8010A528;
constexpr u32 ftPv_UvSpecialN1_Phys = 0x8010A5EC;
constexpr u32 ftPv_UvSpecialAirNCapture2_Phys = 0x8010A60C;
constexpr u32 ftPv_UvSpecialAirNCapture1_Phys = 0x8010A62C;
constexpr u32 ftPv_UvSpecialNCapture1_Phys = 0x8010A64C;
constexpr u32 ftPv_UvSpecialAirCapture1_Phys = 0x8010A66C;
constexpr u32 ftPv_UvSpecialAirCapture2_Phys = 0x8010A68C;
constexpr u32 ftPv_UvSpecialNCapture2_0_Phys = 0x8010A6AC;
constexpr u32 ftPv_UvSpecialNCapture2_1_Phys = 0x8010A6CC;
constexpr u32 ftPv_UvSpecialAirN2_1_Phys = 0x8010A6EC;
constexpr u32 ftPv_UvSpecialAirN2_0_Phys = 0x8010A70C;
constexpr u32 ftPv_UvSpecialN1_Coll = 0x8010A72C;
constexpr u32 ftPv_UvSpecialAirNCapture2_Coll = 0x8010A754;
constexpr u32 ftPv_UvSpecialAirNCapture1_Coll = 0x8010A77C;
constexpr u32 ftPv_UvSpecialNCapture1_Coll = 0x8010A7A4;
constexpr u32 ftPv_UvSpecialAirCapture2_Coll = 0x8010A7CC;
constexpr u32 ftPv_UvSpecialAirCapture1_Coll = 0x8010A7F4;
constexpr u32 ftPv_UvSpecialNCapture2_0_Coll = 0x8010A81C;
constexpr u32 ftPv_UvSpecialNCapture2_1_Coll = 0x8010A844;
constexpr u32 ftPv_UvSpecialAirN2_1_Coll = 0x8010A86C;
constexpr u32 ftPv_UvSpecialAirN2_0_Coll = 0x8010A894;
constexpr u32 ftPv_SpecialNUv_8010A8BC = 0x8010A8BC;

constexpr u32 fn_8010A930 = 0x8010A930;  // the caught fighter's capture
constexpr u32 ftPv_SpecialNUv_8010AA2C = 0x8010AA2C;
constexpr u32 ftPv_SpecialNUv_8010AC78 = 0x8010AC78;

constexpr u32 lb_8000BA0C = 0x8000BA0C;
constexpr u32 ft_80082C74 = 0x80082C74;
constexpr u32 ft_8008403C = 0x8008403C;
constexpr u32 ftCommon_8007E2D0 = 0x8007E2D0;
constexpr u32 ftCommon_8007E2F4 = 0x8007E2F4;
constexpr u32 ftCommon_8007E2FC = 0x8007E2FC;
constexpr u32 it_802F2D98 = 0x802F2D98;
constexpr u32 it_802F2E7C = 0x802F2E7C;
constexpr u32 TUL_JObjReqAnimAll = 0x8036F8BC;
constexpr u32 TUL_JObjAddAnimAll = 0x8036FB5C;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
}  // namespace at

namespace f = fighter;
namespace c = ft_callees;
namespace sc = state_callbacks;
namespace rk = rt::return_kind;

constexpr u32 kUmvari = 14;
// A fixed address, so values read through it do not depend on which fighter object a caller passes
// in.
constexpr u32 kPuvelKindData = 0x804598C8;  // gFtDataList entry 4

// The hat record's animations: the start states', the grounded and the
// airborne lay states'; and the egg model's data.
constexpr u32 kHatEggModel = 0x0C, kHatStart = 0x10, kHatLayGround = 0x14, kHatLayAir = 0x1C;

// Special attributes of the move.
constexpr u32 egg_speed_x = 0x3AC, egg_speed_y = 0x3B0, egg_hit_ratio_divisor = 0x3B4, egg_scale_depth = 0x3B8,
              egg_scale_frames = 0x3BC, egg_escape_timer = 0x3C0, egg_timer_per_frame = 0x3C4,
              egg_timer_per_mash = 0x3C8, egg_wobble_frames = 0x3CC, egg_wobble_rate = 0x3D0,
              egg_invulnerable_frames = 0x3D4, egg_escape_vel = 0x3D8, egg_hit_ratio_dividend = 0x3E0;

// The members are filled by position and are all plain offsets, so a wrong order would still
// compile. The divisor at 0x3B4 comes before the dividend at 0x3E0; exchanging them would turn the
// hit ratio upside down.
constexpr swallow_special::EggFields kEgg{egg_speed_x, egg_speed_y, egg_escape_timer, egg_hit_ratio_divisor,
                                          egg_hit_ratio_dividend};

// These two words double as the test for whether something is still held: hold_anim compares the
// matching one with zero before it moves on to a lay state.
constexpr u32 caught_fighter = f::grab_holder;  // +0x1A58
constexpr u32 caught_item = f::eat_holder;      // +0x1A60
constexpr u32 catch_flags = 0x2222;             // u8; bit 0x20 set on a catch
constexpr u8 kCaught = 0x20;

constexpr u32 kCatchKind = 4;
constexpr u32 kCatchAll = 511;
// The two values differ by 0x1080: the change to a hold state sets bits 0x1000 and 0x80, which the
// change to a lay state leaves out.
constexpr u32 kCatchFlags = 0x81092, kLayFlags = 0x80012;
// The start states' value has one bit more than that of the hold and lay states: 0x9A against 0x92
// in the low byte, which is 0x08.
constexpr u32 kStartSwitchFlags = 0x0C4C509A, kSwitchFlags = 0x0C4C5092;
constexpr u32 kEggItemKind = 157;
// Counted from this state the others lie 2, 5 and 7 further on. Only this first number is handed
// to let_go_of_caught_item, so renumbering the states means looking at that helper as well.
constexpr u32 kFirstItemHoldState = 415;  // the item hold states are 415, 417, 420 and 422

u32 hat(Cpu& cpu) { return copy_hat::record(cpu, kUmvari); }
// Read afresh from the fighter for every call on the hat instead of being kept, so each call gets
// the root that the record holds at that moment.
u32 hat_root(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::accessory_root); }
// The copying kind's own special attributes, found through its kind data.
u32 puvel_attrs(Cpu& cpu) { return swallow_special::kind_block(cpu, kPuvelKindData); }
u32 fp_of(Cpu& cpu, u32 gobj) { return gobj_user_data(cpu, gobj); }

// Every state change clears the copying kind's clean-up hooks.
void install_clean_up(Cpu& cpu, u32 gobj) { state_hooks::install_copy_clean_up_ko_first(cpu, fp_of(cpu, gobj)); }

// --- The egg's tuning values ---

void ftPv_SpecialNUv_80109260(Cpu& cpu) {
  // r3 is the fighter object and r4 is passed on as it came. The kPorts row is marked none, so a
  // caller must not expect the velocity in a return register.
  swallow_special::egg_launch_velocity(cpu, fp_of(cpu, cpu.regs.gpr[3]), cpu.regs.gpr[4], kEgg);
}

// Reads the special attributes belonging to the fighter in r3, so the answer follows the object
// passed in. The value goes into f1, which the rk::f1 rows rely on.
template <u32 Field>
void return_attr(Cpu& cpu) {
  set_fpr(cpu.regs, 1, f32_at(cpu, ft_special_attrs(cpu, fp_of(cpu, cpu.regs.gpr[3])) + Field));
}

// Ignores r3 and reads the block found through kPuvelKindData. The field is therefore the same for
// every caller, even when the object in r3 is a fighter of another kind.
template <u32 Field>
void return_puvel_attr(Cpu& cpu) {
  set_fpr(cpu.regs, 1, f32_at(cpu, puvel_attrs(cpu) + Field));
}

void ftPv_SpecialNUv_8010933C(Cpu& cpu) {
  // This field is returned as a raw word in r3, unlike its neighbours, which are floats in f1. Its
  // kPorts row is marked rk::r3 to match.
  cpu.regs.gpr[3] = rt::read32(cpu, puvel_attrs(cpu) + egg_invulnerable_frames);
}

void ftPv_SpecialNUv_80109354(Cpu& cpu) {
  // r3 is not looked up as a fighter object here; it goes to the helper unchanged. The pair takes
  // the eight bytes from 0x3D8 up to the dividend at 0x3E0, so no other field can be placed at
  // 0x3DC.
  swallow_special::store_kind_pair(cpu, kPuvelKindData, egg_escape_vel, cpu.regs.gpr[3]);
}

void ftPv_SpecialNUv_80109380(Cpu& cpu) {
  // Divisor and dividend both come from the kind data through the offsets in kEgg, so r3 plays no
  // part in the result.
  set_fpr(cpu.regs, 1, swallow_special::egg_hit_ratio(cpu, kPuvelKindData, kEgg));
}

void ftPv_SpecialNUv_801093A0(Cpu& cpu) { cpu.regs.gpr[3] = rt::read32(cpu, hat(cpu) + kHatEggModel); }

// --- The hat's animation ---

// The hat animation at `field` of the hat record attached at frame 0.0.
template <u32 Self>
void attach_hat_animation(Cpu& cpu, u32 fp, u32 h, u32 field) {
  // The animation has to be attached before a frame is requested, since the request applies to
  // what the hat carries by then.
  call_from<Self, at::TUL_JObjAddAnimAll>(cpu, {hat_root(cpu, fp), rt::read32(cpu, h + field), 0, 0});
  // f1 carries the frame argument and is a volatile register, so it is loaded after the attaching
  // call, which may overwrite it.
  set_fpr(cpu.regs, 1, 0.0);
  call_from<Self, at::TUL_JObjReqAnimAll>(cpu, {hat_root(cpu, fp)});
}

template <u32 Self>
void step_hat(Cpu& cpu, u32 fp) {
  // Opens no frame of its own and makes the call in the name of Self, so it belongs inside a
  // routine that has already entered its frame.
  call_from<Self, at::TUL_JObjAnimAll>(cpu, {hat_root(cpu, fp)});
}

void ftPv_SpecialNUv_801093B4(Cpu& cpu) {
  constexpr u32 self = at::ftPv_SpecialNUv_801093B4;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = fp_of(cpu, cpu.regs.gpr[3]);
  attach_hat_animation<self>(cpu, fp, hat(cpu), kHatStart);
  // The request alone only sets the frame. This one step applies it, so the hat shows the first
  // pose of the start animation before the next call.
  step_hat<self>(cpu, fp);
  // The step may have changed f1, so the 0.0 that lb_8000BA0C takes is loaded again and the one
  // set while attaching is not relied on.
  set_fpr(cpu.regs, 1, 0.0);
  call_from<self, at::lb_8000BA0C>(cpu, {hat_root(cpu, fp)});
}

// --- Entries, catches and the start states ---

template <u32 Self, u32 FighterCaught, u32 ItemCaught>
void install_catch(Cpu& cpu, u32 fp) {
  // The three callbacks are passed as guest addresses, not C++ pointers: the one for a caught
  // fighter, then the one for a caught item, then the one for the victim. The first two need rows
  // in kPorts so that a call to those addresses finds its C++ body.
  call_from<Self, at::ftCommon_8007E2D0>(cpu, {fp, kCatchKind, FighterCaught, ItemCaught, at::fn_8010A930});
}

// Shared by the grounded start, 413, and the airborne start, 418. The callbacks given must lead to
// hold states of the same situation: 414 and 415 on the ground, 419 and 420 in the air.
template <u32 Self, u32 State, u32 FighterCaught, u32 ItemCaught>
void enter(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  const u32 h = hat(cpu);
  // Cleared before the state begins, because hold_anim takes a nonzero word as the signal to lay.
  // A value left by an earlier move would otherwise end the hold at once.
  rt::write32(cpu, fp + f::script_var0, 0);
  sc::change_motion_state<Self>(cpu, gobj, State, 0);
  call_from<Self, c::ftAnim_8006EBA4>(cpu, {gobj});
  attach_hat_animation<Self>(cpu, fp, h, kHatStart);
  step_hat<Self>(cpu, fp);
  // Installed after the change of state, the same order as in swap_start, which has to set the
  // callbacks again after its own change.
  install_catch<Self, FighterCaught, ItemCaught>(cpu, fp);
  install_clean_up(cpu, gobj);
}

// Runs as a callback from the catch and not as a state's own routine. It attaches no hat
// animation, so the one from the start state stays on the hat until hold_anim replaces it.
template <u32 Self, u32 State, bool Item>
void on_catch(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  // The item is told who caught it before the fighter changes state. The pointer is used without a
  // test, so the callback counts on caught_item being filled in by the time it runs.
  if constexpr (Item) call_from<Self, at::it_802F2D98>(cpu, {rt::read32(cpu, fp + caught_item), gobj});
  // Hands over the frame reached, so that the hold carries on from the start animation: a catch at
  // frame 12.0 passes 12.0 and not the beginning.
  sc::change_motion_state<Self>(cpu, gobj, State, kCatchFlags, f32_at(cpu, fp + f::anim_frame));
  // Only bit 0x20 is raised and the other seven bits of the byte are kept: 0x03 becomes 0x23.
  rt::write8(cpu, fp + catch_flags, rt::read8(cpu, fp + catch_flags) | kCaught);
  call_from<Self, at::ftCommon_8007E2F4>(cpu, {fp, kCatchAll});
  call_from<Self, at::ftCommon_8007E2FC>(cpu, {gobj});
  install_clean_up(cpu, gobj);
}

// The swap to the state's twin at the frame reached; the start states
// install the catch callbacks of the new situation again.
template <bool ToAir, u32 State, u32 Flags>
void swap_situation(Cpu& cpu, u32 gobj, u32 fp) {
  // The choice is made at compile time. Each airborne state is its grounded twin plus 5, as 413
  // and 418 or 417 and 422, and State must name the twin on the side that ToAir selects.
  if constexpr (ToAir)
    ft_enter_air_keep_frame(cpu, gobj, fp, State, Flags);
  else
    ft_enter_ground_keep_frame(cpu, gobj, fp, State, Flags);
}

template <u32 Self, bool ToAir, u32 State, u32 FighterCaught, u32 ItemCaught>
void swap_start(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  swap_situation<ToAir, State, kStartSwitchFlags>(cpu, gobj, fp);
  // The callbacks must match the new situation. When 413 loses the ground, the fighter goes to 418
  // and a catch must now lead to 419 or 420; with the old callbacks it would enter the grounded
  // 414 or 415 in mid-air.
  install_catch<Self, FighterCaught, ItemCaught>(cpu, fp);
  install_clean_up(cpu, gobj);
}

// Serves the hold and lay states. Their catch has already happened, so unlike swap_start it
// installs no catch callbacks.
template <bool ToAir, u32 State>
void swap_twin(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 gobj = cpu.regs.gpr[3];
  swap_situation<ToAir, State, kSwitchFlags>(cpu, gobj, fp_of(cpu, gobj));
  install_clean_up(cpu, gobj);
}

// The way out when nothing was caught: a catch moves the fighter to a hold state first, so this
// end is reached only by a start animation that runs its full length. Ending is ft_8008A2BC on the
// ground and ftCo_Fall_Enter in the air.
template <u32 Self, u32 Ending>
void start_anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 gobj = cpu.regs.gpr[3];
  // The hat is stepped before the end test because Ending takes the fighter out of this state.
  step_hat<Self>(cpu, fp_of(cpu, gobj));
  if (sc::animation_ended<Self>(cpu, gobj)) call_from<Self, Ending>(cpu, {gobj});
}

// --- Hold and lay states ---

// A hold state goes to its lay state once the script's first word is raised
// while the object it holds is still there.
template <u32 Self, bool HatStep, u32 Held, u32 Next, u32 HatAnim>
void hold_anim(Cpu& cpu) {
  // Nothing here tests for the animation's end. Apart from a swap between ground and air, the only
  // way on in this routine is the script's signal together with a held object.
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  // Only the two fighter holds, 414 and 419, step the hat; the item holds, 415 and 420, pass false
  // and leave it at the frame it had.
  if constexpr (HatStep) step_hat<Self>(cpu, fp);
  if (rt::read32(cpu, fp + f::script_var0) == 0) return;
  // Returns without clearing the signal. The word stays raised, and the test is made again at the
  // next call.
  if (rt::read32(cpu, fp + Held) == 0) return;
  // Both words are cleared before the lay state starts. The item lay state reads the same first
  // word as its own signal, so a value left over from the hold would put out the egg item on its
  // first pass.
  rt::write32(cpu, fp + f::script_var0, 0);
  rt::write32(cpu, fp + f::script_var1, 0);
  const u32 h = hat(cpu);
  // Unlike on_catch this passes no frame, so the lay animation does not carry on from the hold's
  // frame.
  sc::change_motion_state<Self>(cpu, gobj, Next, kLayFlags);
  // The animation is requested but not stepped here; the lay state's animation routine does that
  // on its first pass.
  attach_hat_animation<Self>(cpu, fp, h, HatAnim);
  install_clean_up(cpu, gobj);
  call_from<Self, at::ftCommon_8007E2F4>(cpu, {fp, kCatchAll});
}

template <u32 Self, u32 Ending>
void fighter_lay_anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  step_hat<Self>(cpu, fp);
  // Called on every pass without a test here, so the timing is left to the helper. It comes before
  // the end test, so the last pass of the animation still reaches it before Ending changes the
  // state.
  swallow_special::swallow_fighter<Self, at::ftPv_SpecialNUv_8010AA2C, at::ftPv_SpecialNUv_8010AC78>(cpu, gobj, fp);
  if (sc::animation_ended<Self>(cpu, gobj)) call_from<Self, Ending>(cpu, {gobj});
}

template <u32 Self>
void lay_egg_item(Cpu& cpu, u32 gobj, u32 fp) {
  // The helper gets working space on the guest stack at r1 + 0x80. This relies on the 200-byte
  // frame opened by item_lay_anim: 0x80 is 128, which leaves 72 bytes above it, so a smaller frame
  // or another caller would need a new offset.
  swallow_special::lay_egg_item<Self>(cpu, gobj, fp, cpu.regs.gpr[1] + 0x80, kEgg, kPuvelKindData, kEggItemKind);
  // Makes one signal produce one egg. If the word stayed raised, item_lay_anim would lay another
  // on each further pass.
  rt::write32(cpu, fp + f::script_var0, 0);
}

template <u32 Self, u32 Ending>
void item_lay_anim(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 200);
  const u32 gobj = cpu.regs.gpr[3];
  const u32 fp = fp_of(cpu, gobj);
  step_hat<Self>(cpu, fp);
  // Comes before the egg is laid because lay_egg_item clears the script's first word, and the held
  // item is dealt with while that word is still as the script left it.
  swallow_special::let_go_of_swallowed_item<Self, at::it_802F2E7C>(cpu, fp);
  // The egg item comes on the signal whether an item is held or not.
  if (rt::read32(cpu, fp + f::script_var0) != 0) lay_egg_item<Self>(cpu, gobj, fp);
  if (sc::animation_ended<Self>(cpu, gobj)) call_from<Self, Ending>(cpu, {gobj});
}

void ftPv_SpecialNUv_8010A8BC(Cpu& cpu) {
  constexpr u32 self = at::ftPv_SpecialNUv_8010A8BC;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  swallow_special::let_go_of_caught_item<self, at::it_802F2E7C, kFirstItemHoldState>(cpu, fp_of(cpu, cpu.regs.gpr[3]));
}

template <u32 Self>
void ground_phys(Cpu& cpu) {
  sc::forward<Self, c::ft_80084F3C>(cpu);
}
template <u32 Self, u32 Swap>
void ground_coll(Cpu& cpu) {
  // Swap is handed over as the routine for leaving the ground, so each grounded row in kPorts
  // names a swap to an airborne state: 413 gives fn_8010984C, which leads to 418.
  sc::forward_with<Self, at::ft_8008403C, Swap>(cpu);
}
template <u32 Self, u32 Swap>
void air_coll(Cpu& cpu) {
  // The reverse of ground_coll: Swap is the routine for landing and must lead to the grounded
  // twin, as fn_801098EC leads from 418 to 413.
  sc::forward_with<Self, at::ft_80082C74, Swap>(cpu);
}

// The return kind in each row must agree with the register its body fills. The states run 413
// start, 414 fighter hold, 415 item hold, 416 fighter lay and 417 item lay, with 418 to 422 as
// their airborne twins. A fighter caught on the ground goes 413, 414, 416; an item caught in the
// air goes 418, 420, 422. Losing the ground or landing moves across to the twin at any stage.
constexpr Port kPorts[] = {
    {at::ftPv_SpecialNUv_80109260, ftPv_SpecialNUv_80109260, rk::none},
    {at::ftPv_SpecialNUv_80109290, return_facing_dir, rk::f1},
    {at::ftPv_SpecialNUv_8010929C, return_attr<egg_hit_ratio_divisor>, rk::f1},
    {at::ftPv_SpecialNUv_801092AC, return_attr<egg_scale_depth>, rk::f1},
    {at::ftPv_SpecialNUv_801092BC, return_attr<egg_scale_frames>, rk::f1},
    {at::ftPv_SpecialNUv_801092CC, return_attr<egg_escape_timer>, rk::f1},
    {at::ftPv_SpecialNUv_801092DC, return_puvel_attr<egg_timer_per_frame>, rk::f1},
    {at::ftPv_SpecialNUv_801092F4, return_puvel_attr<egg_timer_per_mash>, rk::f1},
    {at::ftPv_SpecialNUv_8010930C, return_puvel_attr<egg_wobble_frames>, rk::f1},
    {at::ftPv_SpecialNUv_80109324, return_puvel_attr<egg_wobble_rate>, rk::f1},
    {at::ftPv_SpecialNUv_8010933C, ftPv_SpecialNUv_8010933C, rk::r3},
    {at::ftPv_SpecialNUv_80109354, ftPv_SpecialNUv_80109354, rk::none},
    {at::ftPv_SpecialNUv_80109380, ftPv_SpecialNUv_80109380, rk::f1},
    {at::ftPv_SpecialNUv_801093A0, ftPv_SpecialNUv_801093A0, rk::r3},
    {at::ftPv_SpecialNUv_801093B4, ftPv_SpecialNUv_801093B4, rk::none},
    {at::ftPv_SpecialNUv_8010941C, enter<at::ftPv_SpecialNUv_8010941C, 413, at::fn_80109680, at::fn_801095DC>,
     rk::none},
    {at::ftPv_SpecialNUv_801094FC, enter<at::ftPv_SpecialNUv_801094FC, 418, at::fn_801097B8, at::fn_80109714>,
     rk::none},
    {at::fn_801095DC, on_catch<at::fn_801095DC, 415, true>, rk::none},
    {at::fn_80109680, on_catch<at::fn_80109680, 414, false>, rk::none},
    {at::fn_80109714, on_catch<at::fn_80109714, 420, true>, rk::none},
    {at::fn_801097B8, on_catch<at::fn_801097B8, 419, false>, rk::none},
    {at::fn_8010984C, swap_start<at::fn_8010984C, true, 418, at::fn_801097B8, at::fn_80109714>, rk::none},
    {at::fn_801098EC, swap_start<at::fn_801098EC, false, 413, at::fn_80109680, at::fn_801095DC>, rk::none},
    {at::fn_8010998C, swap_twin<true, 420>, rk::none},
    {at::fn_80109A08, swap_twin<true, 419>, rk::none},
    {at::fn_80109A84, swap_twin<false, 415>, rk::none},
    {at::fn_80109B00, swap_twin<false, 414>, rk::none},
    {at::fn_80109B7C, swap_twin<true, 422>, rk::none},
    {at::fn_80109BF8, swap_twin<true, 421>, rk::none},
    {at::fn_80109C74, swap_twin<false, 417>, rk::none},
    {at::fn_80109CF0, swap_twin<false, 416>, rk::none},
    {at::ftPv_UvSpecialN1_Anim, start_anim<at::ftPv_UvSpecialN1_Anim, c::ft_8008A2BC>, rk::none},
    {at::ftPv_UvSpecialAirNCapture2_Anim, start_anim<at::ftPv_UvSpecialAirNCapture2_Anim, c::ftCo_Fall_Enter>,
     rk::none},
    {at::ftPv_UvSpecialAirNCapture1_Anim,
     hold_anim<at::ftPv_UvSpecialAirNCapture1_Anim, false, caught_item, 417, kHatLayGround>, rk::none},
    {at::ftPv_UvSpecialNCapture1_Anim,
     hold_anim<at::ftPv_UvSpecialNCapture1_Anim, true, caught_fighter, 416, kHatLayGround>, rk::none},
    {at::ftPv_UvSpecialAirCapture2_Anim,
     hold_anim<at::ftPv_UvSpecialAirCapture2_Anim, false, caught_item, 422, kHatLayAir>, rk::none},
    {at::ftPv_UvSpecialAirCapture1_Anim,
     hold_anim<at::ftPv_UvSpecialAirCapture1_Anim, true, caught_fighter, 421, kHatLayAir>, rk::none},
    {at::ftPv_UvSpecialNCapture2_0_Anim, item_lay_anim<at::ftPv_UvSpecialNCapture2_0_Anim, c::ft_8008A2BC>, rk::none},
    {at::ftPv_UvSpecialNCapture2_1_Anim, fighter_lay_anim<at::ftPv_UvSpecialNCapture2_1_Anim, c::ft_8008A2BC>,
     rk::none},
    {at::ftPv_UvSpecialAirN2_1_Anim, item_lay_anim<at::ftPv_UvSpecialAirN2_1_Anim, c::ftCo_Fall_Enter>, rk::none},
    {at::ftPv_UvSpecialAirN2_0_Anim, fighter_lay_anim<at::ftPv_UvSpecialAirN2_0_Anim, c::ftCo_Fall_Enter>, rk::none},
    {at::ftPv_UvSpecialN1_Phys, ground_phys<at::ftPv_UvSpecialN1_Phys>, rk::none},
    {at::ftPv_UvSpecialAirNCapture2_Phys, sc::air_physics, rk::none},
    {at::ftPv_UvSpecialAirNCapture1_Phys, ground_phys<at::ftPv_UvSpecialAirNCapture1_Phys>, rk::none},
    {at::ftPv_UvSpecialNCapture1_Phys, ground_phys<at::ftPv_UvSpecialNCapture1_Phys>, rk::none},
    {at::ftPv_UvSpecialAirCapture1_Phys, sc::air_physics, rk::none},
    {at::ftPv_UvSpecialAirCapture2_Phys, sc::air_physics, rk::none},
    {at::ftPv_UvSpecialNCapture2_0_Phys, ground_phys<at::ftPv_UvSpecialNCapture2_0_Phys>, rk::none},
    {at::ftPv_UvSpecialNCapture2_1_Phys, ground_phys<at::ftPv_UvSpecialNCapture2_1_Phys>, rk::none},
    {at::ftPv_UvSpecialAirN2_1_Phys, sc::air_physics, rk::none},
    {at::ftPv_UvSpecialAirN2_0_Phys, sc::air_physics, rk::none},
    {at::ftPv_UvSpecialN1_Coll, ground_coll<at::ftPv_UvSpecialN1_Coll, at::fn_8010984C>, rk::none},
    {at::ftPv_UvSpecialAirNCapture2_Coll, air_coll<at::ftPv_UvSpecialAirNCapture2_Coll, at::fn_801098EC>, rk::none},
    {at::ftPv_UvSpecialAirNCapture1_Coll, ground_coll<at::ftPv_UvSpecialAirNCapture1_Coll, at::fn_8010998C>, rk::none},
    {at::ftPv_UvSpecialNCapture1_Coll, ground_coll<at::ftPv_UvSpecialNCapture1_Coll, at::fn_80109A08>, rk::none},
    {at::ftPv_UvSpecialAirCapture2_Coll, air_coll<at::ftPv_UvSpecialAirCapture2_Coll, at::fn_80109A84>, rk::none},
    {at::ftPv_UvSpecialAirCapture1_Coll, air_coll<at::ftPv_UvSpecialAirCapture1_Coll, at::fn_80109B00>, rk::none},
    {at::ftPv_UvSpecialNCapture2_0_Coll, ground_coll<at::ftPv_UvSpecialNCapture2_0_Coll, at::fn_80109B7C>, rk::none},
    {at::ftPv_UvSpecialNCapture2_1_Coll, ground_coll<at::ftPv_UvSpecialNCapture2_1_Coll, at::fn_80109BF8>, rk::none},
    {at::ftPv_UvSpecialAirN2_1_Coll, air_coll<at::ftPv_UvSpecialAirN2_1_Coll, at::fn_80109C74>, rk::none},
    {at::ftPv_UvSpecialAirN2_0_Coll, air_coll<at::ftPv_UvSpecialAirN2_0_Coll, at::fn_80109CF0>, rk::none},
    {at::ftPv_SpecialNUv_8010A8BC, ftPv_SpecialNUv_8010A8BC, rk::none},
};
// Rows must stand in ascending order of address. A row added out of place stops the build.
static_assert(ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftPuvel_ftpuvelspecialumvari
