// The copying kind's own neutral special, the inhale: the start and hold
// with their catch callbacks, the pull of a caught fighter or item into
// the mouth, the mouthful's wait, walk, jump, turn and landing, the spit and
// the swallow (a swallowed fighter's ability copied), the ground/air twins
// of every state; with the values the captured side asks of the copier and
// the loss of a copied ability (at random when hit, or on request).
#include "game/port.h"
#include "game/records/fighter.h"
#include "game/shared/body_entries.h"
#include "game/shared/conversion_slots.h"
#include "game/shared/fighter_part_joint.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/framed_animation_end.h"
#include "game/shared/gobj_accessors.h"
#include "game/shared/guest_calls.h"
#include "game/shared/keep_frame_switch.h"
#include "game/shared/state_callbacks.h"
#include "game/shared/state_hook_words.h"

namespace korv::game::tu::u_vantor_ft_kinds_ftPuvel_ftpuvelspecialn {
namespace {

namespace at {
// Each address in this block serves twice: as the key of the function's entry in kPorts, and as
// the Self that a body passes to call_from to say which function is calling. Where one Self calls
// the same target from several places, the K argument numbers those places from 0, so adding or
// moving such a call means renumbering.
constexpr u32 ftPv_SpecialN_800F58AC = 0x800F58AC;
constexpr u32 ftPv_SpecialN_800F58D8 = 0x800F58D8;
constexpr u32 ftPv_SpecialN_800F5954 = 0x800F5954;
constexpr u32 ftPv_SpecialN_800F597C = 0x800F597C;
constexpr u32 ftPv_SpecialN_800F598C = 0x800F598C;
constexpr u32 ftPv_SpecialN_800F5A04 = 0x800F5A04;
constexpr u32 ftPv_SpecialN_800F5A38 = 0x800F5A38;
constexpr u32 ftPv_SpecialN_800F5A60 = 0x800F5A60;
constexpr u32 ftPv_SpecialN_800F5A70 = 0x800F5A70;
constexpr u32 ftPv_SpecialN_800F5A88 = 0x800F5A88;
constexpr u32 ftPv_SpecialN_800F5A98 = 0x800F5A98;
constexpr u32 ftPv_SpecialN_800F5AB0 = 0x800F5AB0;
constexpr u32 ftPv_SpecialN_800F5AC0 = 0x800F5AC0;
constexpr u32 ftPv_SpecialN_800F5AD8 = 0x800F5AD8;
constexpr u32 ftPv_SpecialN_800F5AF0 = 0x800F5AF0;
constexpr u32 ftPv_SpecialN_800F5B00 = 0x800F5B00;
constexpr u32 ftPv_SpecialN_800F5B10 = 0x800F5B10;
constexpr u32 ftPv_SpecialN_800F5B20 = 0x800F5B20;
constexpr u32 ftPv_SpecialN_800F5B3C = 0x800F5B3C;
constexpr u32 ftPv_SpecialN_800F5B4C = 0x800F5B4C;
constexpr u32 ftPv_SpecialN_800F5B5C = 0x800F5B5C;
constexpr u32 ftPv_SpecialN_800F5BA4 = 0x800F5BA4;
constexpr u32 ftPv_SpecialN_800F5C34 = 0x800F5C34;
constexpr u32 ftPv_SpecialN_800F5D04 = 0x800F5D04;
constexpr u32 ftPv_SpecialN_800F5DE8 = 0x800F5DE8;
constexpr u32 ftPv_SpecialN_800F5EA8 = 0x800F5EA8;
constexpr u32 ftPv_SpecialN_800F5F68 = 0x800F5F68;
constexpr u32 ftPv_SpecialN_800F6070 = 0x800F6070;
constexpr u32 fn_800F6178 = 0x800F6178;
constexpr u32 fn_800F6210 = 0x800F6210;
constexpr u32 fn_800F6280 = 0x800F6280;
constexpr u32 fn_800F6318 = 0x800F6318;
constexpr u32 ftPv_SpecialN_800F6388 = 0x800F6388;
constexpr u32 ftPv_SpecialN_800F63EC = 0x800F63EC;
constexpr u32 fn_800F6450 = 0x800F6450;
constexpr u32 fn_800F64C8 = 0x800F64C8;
constexpr u32 fn_800F6528 = 0x800F6528;
constexpr u32 fn_800F6588 = 0x800F6588;
constexpr u32 fn_800F6638 = 0x800F6638;
constexpr u32 fn_800F66E8 = 0x800F66E8;
constexpr u32 fn_800F6798 = 0x800F6798;
constexpr u32 fn_800F6848 = 0x800F6848;
constexpr u32 fn_800F68A8 = 0x800F68A8;
constexpr u32 fn_800F6908 = 0x800F6908;
constexpr u32 fn_800F697C = 0x800F697C;
constexpr u32 fn_800F69E8 = 0x800F69E8;
constexpr u32 fn_800F6A5C = 0x800F6A5C;
constexpr u32 fn_800F6AC8 = 0x800F6AC8;
constexpr u32 fn_800F6B3C = 0x800F6B3C;
constexpr u32 ftPv_SpecialS_800F6BB0 = 0x800F6BB0;
constexpr u32 fn_800F6C24 = 0x800F6C24;
constexpr u32 fn_800F6C98 = 0x800F6C98;
constexpr u32 fn_800F6D0C = 0x800F6D0C;
constexpr u32 fn_800F6D80 = 0x800F6D80;
constexpr u32 fn_800F6DF4 = 0x800F6DF4;
constexpr u32 fn_800F6E68 = 0x800F6E68;
constexpr u32 fn_800F6EDC = 0x800F6EDC;
constexpr u32 fn_800F6F50 = 0x800F6F50;
constexpr u32 fn_800F6FC4 = 0x800F6FC4;
constexpr u32 fn_800F702C = 0x800F702C;
constexpr u32 ftPv_SpecialN_Anim = 0x800F70A0;
constexpr u32 ftPv_SpecialAirN_Anim = 0x800F71CC;
constexpr u32 ftPv_SpecialNLoop_Anim = 0x800F72F8;
constexpr u32 ftPv_SpecialAirNLoop_Anim = 0x800F72FC;
constexpr u32 ftPv_SpecialNEnd_Anim = 0x800F7300;
constexpr u32 ftPv_SpecialAirNEnd_Anim = 0x800F733C;
constexpr u32 ftPv_SpecialNCapture0_Anim = 0x800F7378;
constexpr u32 ftPv_SpecialNCapture_Anim = 0x800F7498;
constexpr u32 ftPv_SpecialNCapture1_Anim = 0x800F75B8;
constexpr u32 ftPv_SpecialAirNCapture_Anim = 0x800F75D8;
constexpr u32 ftPv_Eat_Anim = 0x800F75F8;
constexpr u32 ftPv_SpecialAirNCaptured_Anim = 0x800F7674;
constexpr u32 ftPv_EatWait_Anim = 0x800F76F8;
constexpr u32 ftPv_SpecialAirNCaptureWait_Anim = 0x800F76FC;
constexpr u32 ftPv_SpecialNSpit0_Anim = 0x800F7700;
constexpr u32 ftPv_SpecialNSpit_Anim = 0x800F7808;
constexpr u32 ftPv_SpecialNSpit1_Anim = 0x800F78B8;
constexpr u32 ftPv_SpecialAirNSpit_Anim = 0x800F79C0;
constexpr u32 ftPv_SpecialNDrink0_Anim = 0x800F7A70;
constexpr u32 ftPv_SpecialNDrink_Anim = 0x800F7B20;
constexpr u32 ftPv_SpecialNDrink1_Anim = 0x800F7BE4;
constexpr u32 ftPv_SpecialAirNDrink_Anim = 0x800F7C94;
constexpr u32 ftPv_EatTurn_Anim = 0x800F7D58;
constexpr u32 ftPv_SpecialAirNCaptureTurn_Anim = 0x800F7DE4;
constexpr u32 ftPv_EatWalk_Anim = 0x800F7E78;
constexpr u32 ftPv_EatJump1_Anim = 0x800F7E98;
constexpr u32 ftPv_EatJump2_Anim = 0x800F7F20;
constexpr u32 ftPv_EatLanding_Anim = 0x800F7F24;
constexpr u32 ftPv_SpecialNLoop_IASA = 0x800F7FA0;
constexpr u32 ftPv_SpecialAirNLoop_IASA = 0x800F8000;
constexpr u32 ftPv_EatWait_IASA = 0x800F8060;
constexpr u32 ftPv_SpecialAirNCaptureWait_IASA = 0x800F844C;
constexpr u32 ftPv_EatWalk_IASA = 0x800F8770;
constexpr u32 ftPv_EatJump1_IASA = 0x800F8870;
constexpr u32 ftPv_SpecialN_Phys = 0x800F8890;
constexpr u32 ftPv_SpecialAirN_Phys = 0x800F88B0;
constexpr u32 ftPv_SpecialNLoop_Phys = 0x800F88D0;
constexpr u32 ftPv_SpecialAirNLoop_Phys = 0x800F88F0;
constexpr u32 ftPv_SpecialNEnd_Phys = 0x800F8910;
constexpr u32 ftPv_SpecialAirNEnd_Phys = 0x800F8930;
constexpr u32 ftPv_SpecialNCapture0_Phys = 0x800F8950;
constexpr u32 ftPv_SpecialNCapture_Phys = 0x800F8970;
constexpr u32 ftPv_SpecialNCapture1_Phys = 0x800F8990;
constexpr u32 ftPv_SpecialAirNCapture_Phys = 0x800F89B0;
constexpr u32 ftPv_Eat_Phys = 0x800F89D0;
constexpr u32 ftPv_SpecialAirNCaptured_Phys = 0x800F89F0;
constexpr u32 ftPv_EatWait_Phys = 0x800F8A10;
constexpr u32 ftPv_SpecialAirNCaptureWait_Phys = 0x800F8A30;
constexpr u32 ftPv_SpecialNSpit0_Phys = 0x800F8A50;
constexpr u32 ftPv_SpecialNSpit_Phys = 0x800F8A70;
constexpr u32 ftPv_SpecialNSpit1_Phys = 0x800F8A90;
constexpr u32 ftPv_SpecialAirNSpit_Phys = 0x800F8AB0;
constexpr u32 ftPv_SpecialNDrink0_Phys = 0x800F8AD0;
constexpr u32 ftPv_SpecialNDrink_Phys = 0x800F8AF0;
constexpr u32 ftPv_SpecialNDrink1_Phys = 0x800F8B10;
constexpr u32 ftPv_SpecialAirNDrink_Phys = 0x800F8B30;
constexpr u32 ftPv_EatTurn_Phys = 0x800F8B50;
constexpr u32 ftPv_SpecialAirNCaptureTurn_Phys = 0x800F8B70;
constexpr u32 ftPv_EatWalk_Phys = 0x800F8B90;
constexpr u32 ftPv_EatJump1_Phys = 0x800F8BB0;
constexpr u32 ftPv_EatJump2_Phys = 0x800F8BD0;
constexpr u32 ftPv_EatLanding_Phys = 0x800F8BF0;
constexpr u32 ftPv_SpecialN_Coll = 0x800F8C10;
constexpr u32 ftPv_SpecialAirN_Coll = 0x800F8C38;
constexpr u32 ftPv_SpecialNLoop_Coll = 0x800F8C60;
constexpr u32 ftPv_SpecialAirNLoop_Coll = 0x800F8C88;
constexpr u32 ftPv_SpecialNEnd_Coll = 0x800F8CB0;
constexpr u32 ftPv_SpecialAirNEnd_Coll = 0x800F8CD8;
constexpr u32 ftPv_SpecialNCapture0_Coll = 0x800F8D00;
constexpr u32 ftPv_SpecialNCapture_Coll = 0x800F8D28;
constexpr u32 ftPv_SpecialNCapture1_Coll = 0x800F8D50;
constexpr u32 ftPv_SpecialAirNCapture_Coll = 0x800F8D78;
constexpr u32 ftPv_Eat_Coll = 0x800F8DA0;
constexpr u32 ftPv_SpecialAirNCaptured_Coll = 0x800F8DC8;
constexpr u32 ftPv_EatWait_Coll = 0x800F8DF0;
constexpr u32 ftPv_SpecialAirNCaptureWait_Coll = 0x800F8E18;
constexpr u32 ftPv_SpecialNSpit0_Coll = 0x800F8E40;
constexpr u32 ftPv_SpecialNSpit_Coll = 0x800F8E68;
constexpr u32 ftPv_SpecialNSpit1_Coll = 0x800F8E90;
constexpr u32 ftPv_SpecialAirNSpit_Coll = 0x800F8EB8;
constexpr u32 ftPv_SpecialNDrink0_Coll = 0x800F8EE0;
constexpr u32 ftPv_SpecialNDrink_Coll = 0x800F8F08;
constexpr u32 ftPv_SpecialNDrink1_Coll = 0x800F8F30;
constexpr u32 ftPv_SpecialAirNDrink_Coll = 0x800F8F58;
constexpr u32 ftPv_EatTurn_Coll = 0x800F8F80;
constexpr u32 ftPv_SpecialAirNCaptureTurn_Coll = 0x800F8FA8;
constexpr u32 ftPv_EatWalk_Coll = 0x800F8FD0;
constexpr u32 ftPv_EatJump1_Coll = 0x800F8FF8;
constexpr u32 ftPv_EatJump2_Coll = 0x800F9020;
constexpr u32 ftPv_EatLanding_Coll = 0x800F9048;
constexpr u32 ftPv_SpecialN_800F9070 = 0x800F9070;
constexpr u32 ftPv_SpecialN_800F9090 = 0x800F9090;

// Functions outside this unit, reached by address through call_from or the forwarding helpers.
// They have no entry in kPorts, so their results are read here from the guest registers, floats
// from f1.
constexpr u32 lb_8000B1CC = 0x8000B1CC;
constexpr u32 lbAnim_8001E8F8 = 0x8001E8F8;
constexpr u32 mpUpdateFloorSkip = 0x8004CBE8;
constexpr u32 efAsync_Spawn = 0x800676F0;
constexpr u32 Fighter_ChangeMotionState = 0x800693AC;
constexpr u32 ftAnim_8006EBA4 = 0x8006EBA4;
constexpr u32 ftAnim_IsFramesRemaining = 0x8006F238;
constexpr u32 ftColl_8007B8CC = 0x8007B8CC;
constexpr u32 ftCommon_8007D5D4 = 0x8007D5D4;
constexpr u32 ftCommon_8007D7FC = 0x8007D7FC;
constexpr u32 ftCommon_8007E2D0 = 0x8007E2D0;
constexpr u32 ftCommon_8007E2F4 = 0x8007E2F4;
constexpr u32 ft_80082C74 = 0x80082C74;
constexpr u32 ft_8008403C = 0x8008403C;
constexpr u32 ft_80084F3C = 0x80084F3C;
constexpr u32 ftData_80085E50 = 0x80085E50;
constexpr u32 ft_PlaySFX = 0x80088148;
constexpr u32 ft_8008A1FC = 0x8008A1FC;
constexpr u32 ft_8008A2BC = 0x8008A2BC;
constexpr u32 ftCo_8008EC90 = 0x8008EC90;
constexpr u32 ftCo_800BD19C = 0x800BD19C;
constexpr u32 ftCo_800BD1DC = 0x800BD1DC;
constexpr u32 ftCo_800BD620 = 0x800BD620;
constexpr u32 ftCo_800BD9E0 = 0x800BD9E0;
constexpr u32 ftCo_800BDB58 = 0x800BDB58;
constexpr u32 ftCo_800BE000 = 0x800BE000;
constexpr u32 ftCo_Jump_GetInput = 0x800CAE80;
constexpr u32 ftCo_800CB110 = 0x800CB110;
constexpr u32 ftCo_Jump_Phys_Inner = 0x800CB438;
constexpr u32 ftCo_KneeBend_Check_ShortHop = 0x800CB59C;
constexpr u32 ftCo_Fall_Enter = 0x800CC730;
constexpr u32 ftCo_800DE2CC = 0x800DE2CC;
constexpr u32 ftWalkCommon_800DFC70 = 0x800DFC70;
constexpr u32 ftWalkCommon_800DFCA4 = 0x800DFCA4;
constexpr u32 ftWalkCommon_800DFDDC = 0x800DFDDC;
constexpr u32 ftWalkCommon_800DFEC8 = 0x800DFEC8;
constexpr u32 ftWalkCommon_800E0060 = 0x800E0060;
constexpr u32 ftPv_SpecialN_800EEEC4 = 0x800EEEC4;
constexpr u32 ftPv_SpecialN_800F190C = 0x800F190C;
constexpr u32 ftPv_SpecialN_800F19AC = 0x800F19AC;
constexpr u32 ftPv_SpecialN_800F1BAC = 0x800F1BAC;
constexpr u32 it_802ADA1C = 0x802ADA1C;
constexpr u32 it_802F23AC = 0x802F23AC;
constexpr u32 it_802F23EC = 0x802F23EC;
constexpr u32 it_802F2810 = 0x802F2810;
constexpr u32 it_802F28C8 = 0x802F28C8;
constexpr u32 it_802F295C = 0x802F295C;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
constexpr u32 TUL_Randi = 0x80380580;

// Indexed by fighter kind in steps of four bytes, so the copier's entry, kind 4, lies at
// 0x804598B8 + 16 = 0x804598C8.
constexpr u32 gFtDataList = 0x804598B8;  // the kind data of each fighter kind
}  // namespace at

namespace f = fighter;
namespace sc = state_callbacks;
namespace sh = state_hooks;

// The inhale's attributes (the copying kind's special attribute block).
constexpr u32 hold_frames = 0x34;           // u16
// Together with mouth_up this gives the point a caught object is pulled to. The horizontal part
// changes sign with the facing, the vertical part does not.
constexpr u32 mouth_ahead = 0x38;           // f32, times the facing
constexpr u32 mouth_up = 0x3C;              // f32
constexpr u32 captive_pair = 0x48;          // 2 x f32 the captured fighter keeps
// The distance helpers' result is compared with the square of this value, so a stored 3 means the
// object has arrived once the result is below 9.
constexpr u32 arrival_radius = 0x50;        // f32, compared squared
constexpr u32 star_lift = 0x68;             // f32, also the spat fighter's grab value
constexpr u32 turn_dead_zone = 0x74;        // f32
// Stored positive and negated at the test. With 0.5 stored, a stick y of -0.6 swallows while
// exactly -0.5 does not, since the comparison is strict.
constexpr u32 swallow_stick = 0x78;         // f32, the stick y below its negation swallows
constexpr u32 walk_value = 0x7C;            // f32
constexpr u32 jump_multiplier = 0x80;       // f32
// One value drives two things: the vertical speed of a hop or drop, and the horizontal speed per
// unit of stick when the victim steers. Tuning one changes the other.
constexpr u32 held_push = 0x84;             // f32, the held victim's steering and hops
constexpr u32 spit_speed = 0x88;            // f32
constexpr u32 spit_duration = 0x8C;         // f32
constexpr u32 release_angle = 0x90;         // f32, radians
constexpr u32 release_speed = 0x94;         // f32
constexpr u32 release_duration = 0x98;      // f32
constexpr u32 lost_ability_height = 0xA4;   // f32, of the item that shows a lost ability
constexpr u32 lost_ability_speed_x = 0xA8;  // f32, times the facing
constexpr u32 lost_ability_speed_y = 0xAC;  // f32
// Read as a float but truncated to a whole number before the roll, so 8.9 gives one chance in
// eight.
constexpr u32 loss_chance = 0xB0;           // f32: a copy is lost on one hit in n

// The copying kind's variables.
constexpr u32 copy_keep = 0x2234;       // bit 0x80: the copy is never lost at random
// Holding the copier's own number stands for no copy, so tests for a copy compare with kCopier and
// not with zero. Zero would count as a copied kind.
constexpr u32 copy_kind = 0x2238;       // 4 (the kind itself) for none
// Reset to kCopier when an inhale starts and overwritten by a fighter swallow, so a stale kind
// from an earlier inhale does not survive into the next one.
constexpr u32 swallowed_kind = 0x230C;  // the kind a swallow passes on
// Loaded from hold_frames at the start and counted down in the hold. It is sixteen bits wide on
// both sides, so it must be read and written as a halfword.
constexpr u32 hold_timer = 0x2310;      // u16
// Written once per inhale by keep_walk_length and read whenever a mouthful walk begins. The three
// floats sit at 0x2314, 0x2318 and 0x231C.
constexpr u32 walk_frames = 0x2314;     // 3 x f32, of motions 311 to 313
// Chooses which of the two holder words the mouthful wait looks at. An item catch sets it and a
// fighter catch clears it, so it must be settled before the wait state is reached.
constexpr FlagBit item_in_mouth{0x2320, 0x80};

constexpr u32 floor_line_flags = 0x840;  // of the floor the fighter stands on
constexpr u32 fall_through_floor = 0x100;
// Zero when no fighter is caught. Both the random ability loss and the spit and swallow tests rely
// on that.
constexpr u32 caught_fighter = f::grab_holder;  // +0x1A58
// Zero when no item is caught. Clearing it goes together with clearing x1A64, as forget_item does.
constexpr u32 caught_item = f::eat_holder;      // +0x1A60
constexpr u32 jump_word_0 = 0x2340;             // the jump squat's state variables
constexpr u32 jump_input_word = 0x2344;
// Raised after the state change wherever this code sets it, so that it stands whatever the change
// itself does to the state flags.
constexpr FlagBit mouth_state = f::state_flag_o;  // +0x2222 0x20
// Raised together with the catch callbacks, in the same helper, so the two cannot get out of step.
constexpr FlagBit grab_armed = f::state_flag_t;   // +0x2225 0x40

constexpr u32 kCopier = 4;
constexpr u32 kDamageExempt = 10;  // of +0x1860: no loss check on that damage path
// With the count of 145 this covers motion states 399 to 543 inclusive.
constexpr u32 kCopiedStatesFirst = 399;
constexpr u32 kCopiedStatesCount = 145;
constexpr u32 kLostAbilitySound = 0x22305;
constexpr u32 kSwallowSound = 0x222F6;
constexpr u32 kInhaleEffect = 1178;
constexpr u32 kCatchMask = 0x10;
// The spit and swallow pass 0 in place of this value at the moment the object leaves the mouth.
constexpr u32 kInMouth = 0x1FF;  // of +0x1A6A while something is in the mouth
constexpr u32 kSpitPart = 52;

// The inhale's states.
constexpr u32 kStart = 353, kLoop = 354, kEnd = 355, kCaptureFighter = 356, kCaptureItem = 357, kEat = 358,
              kEatWait = 359, kEatWalk = 360, kEatTurn = 363, kEatJump1 = 364, kEatJump2 = 365, kEatLanding = 366,
              kDrinkFighter = 367, kDrinkItem = 368, kSpitFighter = 369, kSpitItem = 370, kAirStart = 371,
              kAirLoop = 372, kAirEnd = 373, kAirCaptureFighter = 374, kAirCaptureItem = 375, kAirEat = 376,
              kAirEatWait = 377, kAirDrinkFighter = 378, kAirDrinkItem = 379, kAirSpitFighter = 380, kAirSpitItem = 381,
              kAirEatTurn = 382;

u32 special_attrs(Cpu& cpu, u32 fp) { return rt::read32(cpu, fp + f::special_attrs); }
// Two reads: the table entry for kind 4 gives the kind's data, and the word at offset 4 of that
// data points to the attribute block. No fighter is involved, so no gobj is needed.
u32 copier_attrs(Cpu& cpu) { return rt::read32(cpu, rt::read32(cpu, at::gFtDataList + 4 * kCopier) + 4); }
f64 facing(Cpu& cpu, u32 fp) { return f32_at(cpu, fp + f::facing_dir); }

// The default value marks the mouth as occupied. Passing 0 takes the mark away, which
// mouth_event_state does just before it acts on the object.
template <u32 Self, u32 K = rt::kSoleSite>
void mark_in_mouth(Cpu& cpu, u32 fp, u32 value = kInMouth) {
  call_from<Self, at::ftCommon_8007E2F4, K>(cpu, {fp, value});
}

// Goes through the port's address and not straight to the C++ function, so the call is made as the
// guest code makes it, with gobj in r3.
template <u32 Self, u32 K = rt::kSoleSite>
void arm_clean_up(Cpu& cpu, u32 gobj) {
  call_from<Self, at::ftPv_SpecialN_800F9070, K>(cpu, {gobj});
}

// What follows most of the inhale's state changes: the persistent clean-up
// hooks, the new state's first frame, the object kept in the mouth.
template <u32 Self, u32 K = rt::kSoleSite>
void rearm(Cpu& cpu, u32 gobj, u32 fp) {
  // This runs after the state change, since the hooks, the first frame and the mark all belong to
  // the new state. The same K numbers all three calls, so one rearm per K is enough to keep the
  // call sites of a Self distinct.
  arm_clean_up<Self, K>(cpu, gobj);
  call_from<Self, at::ftAnim_8006EBA4, K>(cpu, {gobj});
  mark_in_mouth<Self, K>(cpu, fp);
}

// The catch callbacks of the situation, with the caught fighter's own side.
template <u32 Self, bool Air>
void install_catch_callbacks(Cpu& cpu, u32 gobj) {
  // The callbacks are chosen by situation because each leads to a fixed capture state: 356 or 357
  // on the ground, 374 or 375 in the air. A copier that changes between ground and air must
  // therefore install them again.
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 fighter_caught = Air ? at::fn_800F6318 : at::fn_800F6210;
  const u32 item_caught = Air ? at::fn_800F6280 : at::fn_800F6178;
  // The argument order matters: the fighter callback comes before the item callback, and the last
  // address is handed over as the caught fighter's side. Swapping the first two would read the
  // wrong holder word on a catch.
  call_from<Self, at::ftCommon_8007E2D0>(cpu, {fp, kCatchMask, fighter_caught, item_caught, at::ftCo_800BD1DC});
  set_flag(cpu, fp, grab_armed, true);
}

// --- What the captured side asks of the copier ---

f64 ftPv_SpecialN_800F58AC(Cpu& cpu, u32 gobj, u32 out, f64 direction) {
  // Fills the vector at out and returns the duration in f1. The speed goes against the given
  // direction: with direction 1.0 and spit_speed 2.0 the vector is (-2, 0, 0). All three
  // components are written, so the caller need not clear them.
  const u32 pa = special_attrs(cpu, gobj_user_data(cpu, gobj));
  store_f32(cpu, out, ppc::fmuls(ppc::fneg(direction), f32_at(cpu, pa + spit_speed)));
  store_f32(cpu, out + 8, 0.0);
  store_f32(cpu, out + 4, 0.0);
  return f32_at(cpu, pa + spit_duration);
}

// Splits the release speed into a horizontal and a vertical part by the release angle and returns
// the duration. With speed 2, an angle of pi/3 and direction -1, x becomes -1 and y about 1.73.
// The direction affects x alone, so the launch is mirrored and its height stays the same.
f64 ftPv_SpecialN_800F58D8(Cpu& cpu, u32 gobj, u32 out, f64 direction) {
  constexpr u32 self = at::ftPv_SpecialN_800F58D8;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 pa = special_attrs(cpu, gobj_user_data(cpu, gobj));
  set_fpr(cpu.regs, 1, f32_at(cpu, pa + release_angle));
  call_from<self, at::cosf>(cpu);
  const f64 c = cpu.regs.fpr[1].ps0;
  store_f32(cpu, out, ppc::fmuls(direction, ppc::fmuls(f32_at(cpu, pa + release_speed), c)));
  // The cosine has replaced the angle in f1, so the angle has to be loaded again before the sine
  // is taken.
  set_fpr(cpu.regs, 1, f32_at(cpu, pa + release_angle));
  call_from<self, at::sinf>(cpu);
  const f64 s = cpu.regs.fpr[1].ps0;
  store_f32(cpu, out + 4, ppc::fmuls(f32_at(cpu, pa + release_speed), s));
  store_f32(cpu, out + 8, 0.0);
  return f32_at(cpu, pa + release_duration);
}

// Hands on the address of the collision data that lies inside the fighter record, not a pointer
// read from it. The gobj comes straight from r3 because this body is entered without an argument
// wrapper.
void ftPv_SpecialN_800F5954(Cpu& cpu) {
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 fp = gobj_user_data(cpu, cpu.regs.gpr[3]);
  call_from<at::ftPv_SpecialN_800F5954, at::mpUpdateFloorSkip>(cpu, {fp + f::coll_data});
}

// Returns the masked bit itself, 0x100 or 0, and not 1 or 0. Callers may test it for non-zero but
// must not compare it with 1.
u32 ftPv_SpecialN_800F597C(Cpu& cpu, u32 gobj) {
  return rt::read32(cpu, gobj_user_data(cpu, gobj) + floor_line_flags) & fall_through_floor;
}

// The held victim's hop (n = 1) or drop through the floor (n = -1): only a
// grounded copier moves, into its airborne mouthful wait.
void ftPv_SpecialN_800F598C(Cpu& cpu, u32 gobj, u32 n) {
  // An airborne copier is left alone, so repeated requests cannot stack up hops. The request takes
  // effect by switching to the airborne mouthful wait first and writing the vertical speed
  // afterwards, so the speed written here is the one that stands.
  constexpr u32 self = at::ftPv_SpecialN_800F598C;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + f::ground_or_air) != 0) return;
  call_from<self, at::ftPv_SpecialS_800F6BB0>(cpu, {gobj});
  // The count is converted as a signed number. A drop arrives as 0xFFFFFFFF and must become -1.0;
  // read as unsigned it would become about 4.29 billion. With held_push 0.5 the result is -0.5 for
  // a drop and 0.5 for a hop.
  const f64 amount = ppc::frsp(int_to_float<self>(cpu, 0, n, true));
  store_f32(cpu, fp + f::self_vel + 4, ppc::fmuls(f32_at(cpu, special_attrs(cpu, fp) + held_push), amount));
}

// Replaces the copier's horizontal speed and does not add to it, so a centred stick stops the
// copier. The speed goes to the ground velocity when the copier stands and to the x of its own
// velocity when it is airborne.
void ftPv_SpecialN_800F5A04(Cpu& cpu, u32 gobj, f64 stick) {
  const u32 fp = gobj_user_data(cpu, gobj);
  const f64 v = ppc::fmuls(stick, f32_at(cpu, special_attrs(cpu, fp) + held_push));
  store_f32(cpu, fp + (rt::read32(cpu, fp + f::ground_or_air) == 0 ? f::ground_vel : f::self_vel), v);
}

// True in the two mouthful wait states alone, 359 and 377. While the copier walks, turns, jumps,
// lands, spits or swallows the answer is 0.
u32 ftPv_SpecialN_800F5A38(Cpu& cpu, u32 gobj) {
  const u32 state = rt::read32(cpu, gobj_user_data(cpu, gobj) + f::motion_state_id);
  return state == kAirEatWait || state == kEatWait ? 1 : 0;
}

// Gives the direction opposite to the copier's: a copier facing 1.0 yields -1.0.
f64 ftPv_SpecialN_800F5A60(Cpu& cpu, u32 gobj) { return ppc::fneg(facing(cpu, gobj_user_data(cpu, gobj))); }

// The attribute readers: of the copier's live block, or of its kind data's
// block (these work without a copier fighter).
template <u32 Offset>
f64 copier_attribute(Cpu& cpu, u32 gobj) {
  return f32_at(cpu, special_attrs(cpu, gobj_user_data(cpu, gobj)) + Offset);
}
// Uses the same offsets as copier_attribute, since both blocks share one layout: offset 0x44 is
// offered in both ways in kPorts. A change to the layout has to be made for both readers.
template <u32 Offset>
f64 kind_attribute(Cpu& cpu) {
  return f32_at(cpu, copier_attrs(cpu) + Offset);
}

// Copies two consecutive floats, at 0x48 and 0x4C, so out must have room for eight bytes, unlike
// the twelve-byte vectors the neighbouring functions fill.
void ftPv_SpecialN_800F5B20(Cpu& cpu, u32 gobj, u32 out) {
  const u32 pa = special_attrs(cpu, gobj_user_data(cpu, gobj));
  store_f32(cpu, out, f32_at(cpu, pa + captive_pair));
  store_f32(cpu, out + 4, f32_at(cpu, pa + captive_pair + 4));
}

// The mouth: the copier's position, ahead by the facing and up.
void ftPv_SpecialN_800F5B5C(Cpu& cpu, u32 gobj, u32 out) {
  // The result goes into the caller's twelve bytes at out. It depends on the copier's current
  // position and facing, so it has to be worked out again each frame, as pulled_in does.
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 pa = special_attrs(cpu, fp);
  // The position is copied whole first and then adjusted in place, which leaves z equal to the
  // copier's own z.
  for (u32 i = 0; i < 12; i += 4) rt::write32(cpu, out + i, rt::read32(cpu, fp + f::cur_pos + i));
  // With the copier at x 10, mouth_ahead 4 and facing -1 the mouth is at x 6. The product and sum
  // are one fused step with a single rounding, so splitting it could change the last bit of the
  // result.
  store_f32(cpu, out, ppc::fmadds(f32_at(cpu, pa + mouth_ahead), facing(cpu, fp), f32_at(cpu, out)));
  store_f32(cpu, out + 4, ppc::fadds(f32_at(cpu, out + 4), f32_at(cpu, pa + mouth_up)));
}

// --- Losing a copied ability ---

// The conditions both hit checks share: a copier with a copy it may lose,
// holding no fighter.
bool copy_at_risk(Cpu& cpu, u32 fp) {
  // All four conditions must hold. The copy kind equal to kCopier means there is nothing to lose.
  // Only a held fighter shields the copy; an item in the mouth does not.
  if (rt::read32(cpu, fp + f::kind) != kCopier) return false;
  if (rt::read32(cpu, fp + copy_kind) == kCopier) return false;
  if ((rt::read8(cpu, fp + copy_keep) & 0x80) != 0) return false;
  return rt::read32(cpu, fp + caught_fighter) == 0;
}

// One in n, n the attribute truncated as fctiwz does.
template <u32 Self>
bool loss_rolled(Cpu& cpu, u32 fp) {
  // An attribute of 8.9 becomes 8, so the copy is lost when a number from 0 to 7 comes out as 0.
  // Callers make their other tests first, so no random number is drawn when the copy is not at
  // risk. Moving the roll earlier would shift the random sequence.
  const i32 n = float_to_int<Self>(cpu, 0, f32_at(cpu, special_attrs(cpu, fp) + loss_chance));
  return call_from<Self, at::TUL_Randi>(cpu, {u32(n)}) == 0;
}

// Takes the fighter record and not the gobj, and reads the gobj back from it for the loss. The
// exempt hit attribute is tested before the roll, so an exempt hit neither costs the copy nor
// draws a random number.
void ftPv_SpecialN_800F5BA4(Cpu& cpu, u32 fp) {
  constexpr u32 self = at::ftPv_SpecialN_800F5BA4;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  if (!copy_at_risk(cpu, fp)) return;
  if (rt::read32(cpu, fp + f::hit_attribute) == kDamageExempt) return;
  if (!loss_rolled<self>(cpu, fp)) return;
  call_from<self, at::ftPv_SpecialN_800F5D04>(cpu, {rt::read32(cpu, fp + f::gobj), 1});
}

// Out of a copied-ability state the loss takes the copier through the damage
// set-up and into a fall or the idle state.
void ftPv_SpecialN_800F5C34(Cpu& cpu, u32 fp) {
  // The counterpart of the other hit check, without the exempt attribute but with care for the
  // state the copier is in. Outside the copied-ability states it simply drops the copy and leaves
  // the motion state alone.
  constexpr u32 self = at::ftPv_SpecialN_800F5C34;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  if (!copy_at_risk(cpu, fp)) return;
  if (!loss_rolled<self>(cpu, fp)) return;
  // One unsigned comparison covers both ends of the range. State 399 gives 0 and state 543 gives
  // 144, both inside; 544 gives 145, outside; a lower state such as 358 wraps round to a huge
  // number and is outside as well.
  if (rt::read32(cpu, fp + f::motion_state_id) - kCopiedStatesFirst >= kCopiedStatesCount) {
    call_from<self, at::ftPv_SpecialN_800F5D04, 0>(cpu, {rt::read32(cpu, fp + f::gobj), 1});
    return;
  }
  // The damage set-up runs before the copy is dropped, and the fall or idle state comes last.
  // Without that last step the copier would stay in a state of an ability it no longer has.
  call_from<self, at::ftCo_8008EC90>(cpu, {rt::read32(cpu, fp + f::gobj)});
  call_from<self, at::ftPv_SpecialN_800F5D04, 1>(cpu, {rt::read32(cpu, fp + f::gobj), 1});
  // Ground or air is read after the calls above and not kept from the start, so the choice follows
  // the situation they leave behind.
  if (rt::read32(cpu, fp + f::ground_or_air) != 0)
    call_from<self, at::ftCo_Fall_Enter>(cpu, {rt::read32(cpu, fp + f::gobj)});
  else
    call_from<self, at::ft_8008A2BC>(cpu, {rt::read32(cpu, fp + f::gobj)});
}

// The copy's clean-ups and the copied kind back to none; mode 1 shows the
// loss with an item thrown out of the copier and a sound.
void ftPv_SpecialN_800F5D04(Cpu& cpu, u32 gobj, u32 mode) {
  // The clean-up calls receive the kind being lost, so copy_kind must keep its old value until the
  // end of the function. Modes other than 1 do the same work silently.
  constexpr u32 self = at::ftPv_SpecialN_800F5D04;
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 pa = special_attrs(cpu, fp);
  call_from<self, at::ftPv_SpecialN_800F19AC>(cpu, {gobj});
  call_from<self, at::ftPv_SpecialN_800F190C>(cpu, {gobj, rt::read32(cpu, fp + copy_kind)});
  call_from<self, at::ftPv_SpecialN_800EEEC4>(cpu, {gobj, rt::read32(cpu, fp + copy_kind)});
  // Without a copy there is nothing to throw, so a request in mode 1 then makes neither item nor
  // sound, though the clean-ups above have still run.
  if (mode == 1 && rt::read32(cpu, fp + copy_kind) != kCopier) {
    // Two vectors in this function's own 80-byte stack frame. Each takes twelve bytes, so the
    // position at 0x24 ends where the velocity at 0x30 begins, and the velocity ends at 0x3C,
    // inside the frame.
    const u32 position = cpu.regs.gpr[1] + 0x24;
    const u32 velocity = cpu.regs.gpr[1] + 0x30;
    rt::write32(cpu, position, rt::read32(cpu, fp + f::cur_pos));
    store_f32(cpu, position + 4, ppc::fadds(f32_at(cpu, fp + f::cur_pos + 4), f32_at(cpu, pa + lost_ability_height)));
    store_f32(cpu, position + 8, 0.0);
    // The item flies the way the copier faces: with a stored speed of 1.5 and facing -1 its x
    // speed is -1.5. The y speed is copied unchanged.
    store_f32(cpu, velocity, ppc::fmuls(f32_at(cpu, pa + lost_ability_speed_x), facing(cpu, fp)));
    rt::write32(cpu, velocity + 4, rt::read32(cpu, pa + lost_ability_speed_y));
    store_f32(cpu, velocity + 8, 0.0);
    // The facing is the item call's float argument and travels in f1, so it has to be set after
    // the vectors are done and directly before the call.
    set_fpr(cpu.regs, 1, facing(cpu, fp));
    call_from<self, at::it_802ADA1C>(cpu, {position, velocity});
    call_from<self, at::ft_PlaySFX>(cpu, {fp, kLostAbilitySound, 0x7F, 0x40});
  }
  // Last on purpose, since everything above reads the old kind. It runs in each mode, also when
  // there was no copy.
  rt::write32(cpu, fp + copy_kind, kCopier);
}

// --- The inhale's start, its catches and the pull into the mouth ---

// A caught object pulled in this frame: at the mouth (strictly inside the
// radius) it is in, and the copier closes its mouth in the situation it is in.
template <u32 Self, u32 Object, u32 Distance, u32 InMouth>
bool pulled_in(Cpu& cpu, u32 gobj, u32 fp, u32 mouth) {
  // The mouth position is rebuilt each time in the caller's stack slot and then handed to the
  // distance function along with the object. Object is the offset of the holder word, so the same
  // code serves items and fighters.
  call_from<Self, at::ftPv_SpecialN_800F5B5C>(cpu, {gobj, mouth});
  call_from<Self, Distance>(cpu, {rt::read32(cpu, fp + Object), mouth});
  const f64 d = cpu.regs.fpr[1].ps0;
  const f64 radius = f32_at(cpu, special_attrs(cpu, fp) + arrival_radius);
  // The distance function must return a squared distance for this to hold. With a radius of 3, a
  // result of 8.9 is in the mouth and exactly 9 is not yet.
  if (!fcmp_less(cpu.regs, d, ppc::fmuls(radius, radius))) return false;
  // The object is told first. The copier's own state change follows in the caller, once this has
  // returned true.
  call_from<Self, InMouth>(cpu, {rt::read32(cpu, fp + Object)});
  return true;
}

// The pull-in test as a port of its own, which the airborne pull-in states forward to. It closes
// the mouth by calling the ports for states 358 and 376, whereas the grounded pull_in makes the
// same change in its own body.
template <u32 Self, u32 Object, u32 Distance, u32 InMouth>
void pull_check(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 64);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (!pulled_in<Self, Object, Distance, InMouth>(cpu, gobj, fp, cpu.regs.gpr[1] + 0x24)) return;
  if (rt::read32(cpu, fp + f::ground_or_air) == 1)
    call_from<Self, at::ftPv_SpecialN_800F63EC>(cpu, {gobj});
  else
    call_from<Self, at::ftPv_SpecialN_800F6388>(cpu, {gobj});
}

// The frame count of the K-th walk motion's animation, for the mouthful walk.
template <u32 Self, u32 K>
void keep_walk_length(Cpu& cpu, u32 fp) {
  // K 0, 1 and 2 take motions 311, 312 and 313 and store their lengths at 0x2314, 0x2318 and
  // 0x231C. K is also the call site number, which keeps the three uses in start_inhale apart.
  constexpr u32 kFirstWalkMotion = 311;
  const u32 anim = call_from<Self, at::ftData_80085E50, K>(cpu, {fp, kFirstWalkMotion + K});
  call_from<Self, at::lbAnim_8001E8F8, K>(cpu, {anim});
  store_f32(cpu, fp + walk_frames + 4 * K, cpu.regs.fpr[1].ps0);
}

// The inhale's start: the script's words and the hold timer reset, the
// mouthful walk's animation lengths taken, the catch callbacks armed.
template <u32 Self, u32 State, bool Air>
void start_inhale(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 88);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 pa = special_attrs(cpu, fp);
  // The script's words are cleared before the state changes. A value left in script_var0 by an
  // earlier move would otherwise be taken as this move's event and spawn the inhale effect at
  // once.
  rt::write32(cpu, fp + f::x2210, 0);
  rt::write32(cpu, fp + f::script_var1, 0);
  rt::write32(cpu, fp + f::script_var0, 0);
  rt::write32(cpu, fp + swallowed_kind, kCopier);
  // The timer is taken from the attributes once, here. Switching between ground and air during the
  // start or hold does not reload it, so the minimum hold is not prolonged by it.
  rt::write16(cpu, fp + hold_timer, rt::read16(cpu, pa + hold_frames));
  keep_walk_length<Self, 0>(cpu, fp);
  keep_walk_length<Self, 1>(cpu, fp);
  keep_walk_length<Self, 2>(cpu, fp);
  sc::change_motion_state<Self>(cpu, gobj, State, 0);
  // Set after the state change, and the catch callbacks come after the first frame has been run,
  // so that they are installed on the new state and not on the one being left.
  set_flag(cpu, fp, mouth_state, true);
  call_from<Self, at::ftAnim_8006EBA4>(cpu, {gobj});
  install_catch_callbacks<Self, Air>(cpu, gobj);
}

// The catch callbacks: the copier goes to its pull-in state; a caught item
// (flagged as such) takes its pulled state first and arms the clean-ups.
template <u32 Self, u32 State>
void item_caught(Cpu& cpu, u32 gobj) {
  // Ground and air differ only in State, the pull-in state entered. The holder word must already
  // name the caught item when this runs, because it is read here and passed on.
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  // The copier's facing is the item call's float argument in f1. It is set right before that call
  // because a call in between could overwrite the register.
  set_fpr(cpu.regs, 1, facing(cpu, fp));
  call_from<Self, at::it_802F23EC>(cpu, {rt::read32(cpu, fp + caught_item), gobj});
  sc::change_motion_state<Self>(cpu, gobj, State, 0x212);
  set_flag(cpu, fp, mouth_state, true);
  // From here on the mouthful wait looks at the item holder and picks the item versions of spit
  // and swallow.
  set_flag(cpu, fp, item_in_mouth, true);
  arm_clean_up<Self>(cpu, gobj);
  mark_in_mouth<Self>(cpu, fp);
}

// Unlike the item catch this arms no clean-up hooks; these come with the closing of the mouth. The
// ground and air switches of the fighter pull-in leave the hooks out in the same way.
template <u32 Self, u32 State>
void fighter_caught(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  sc::change_motion_state<Self>(cpu, gobj, State, 0x212);
  set_flag(cpu, fp, mouth_state, true);
  // Cleared explicitly because an earlier inhale may have left it set from an item. Left set, the
  // wait would look at the item holder, find nothing there and refuse to spit or swallow the
  // fighter.
  set_flag(cpu, fp, item_in_mouth, false);
  mark_in_mouth<Self>(cpu, fp);
}

// The mouth closed on the object.
template <u32 Self, u32 State>
void close_mouth(Cpu& cpu, u32 gobj) {
  // Entered by address from pull_check once the object has arrived, with the state already chosen
  // there from ground or air. The mark is renewed after the change so the object still counts as
  // held.
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  sc::change_motion_state<Self>(cpu, gobj, State, 0x10);
  arm_clean_up<Self>(cpu, gobj);
  mark_in_mouth<Self>(cpu, fp);
}

// The start of a mouthful walk, from the common walk check with its frame.
void fn_800F64C8(Cpu& cpu, u32 gobj, f64 start) {
  // Handed by address to the common walk check in ftPv_EatWalk_IASA, which is why it takes its
  // starting frame in f1 and keeps this exact signature.
  constexpr u32 self = at::fn_800F64C8;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  const u32 fp = gobj_user_data(cpu, gobj);
  // The walk set-up takes eight floats in f1 to f8: the starting frame, the three animation
  // lengths, the three walk parameters and the mouthful's own walk value. The order is fixed by
  // the registers, so a new value cannot be slipped in between.
  set_fpr(r, 1, ppc::frsp(start));
  for (u32 i = 0; i < 3; ++i) set_fpr(r, 2 + i, f32_at(cpu, fp + walk_frames + 4 * i));
  for (u32 i = 0; i < 3; ++i) set_fpr(r, 5 + i, f32_at(cpu, fp + f::attr_walk_params + 4 * i));
  set_fpr(r, 8, f32_at(cpu, special_attrs(cpu, fp) + walk_value));
  call_from<self, at::ftWalkCommon_800DFCA4>(cpu, {gobj, kEatWalk, 0x10});
  mark_in_mouth<self>(cpu, fp);
}

// --- The ground/air switches ---

// The mouthful losing its floor or landing: the new state from its first
// frame.
void fn_800F6450(Cpu& cpu, u32 gobj) {
  // Used when the floor is lost in the walk, the jump squat or the landing. Those animations have
  // no airborne twin here, so the frame is not carried over and the airborne wait begins afresh.
  constexpr u32 self = at::fn_800F6450;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  // The switch to the air comes before the state change, as in the other changes to airborne
  // mouthful states made here.
  call_from<self, at::ftCommon_8007D5D4>(cpu, {fp});
  sc::change_motion_state<self>(cpu, gobj, kAirEatWait, 0x90);
  rearm<self>(cpu, gobj, fp);
}

// Reached from the airborne wait and from the jump. It puts the copier on the ground, then into
// the landing state, whose animation end leads through mouthful_settled to the grounded wait,
// where the mouth is marked again.
void fn_800F6528(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::fn_800F6528;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<self, at::ftCommon_8007D7FC>(cpu, {fp});
  sc::change_motion_state<self>(cpu, gobj, kEatLanding, 0x12);
  arm_clean_up<self>(cpu, gobj);
  call_from<self, at::ftAnim_8006EBA4>(cpu, {gobj});
}

// The start and hold switches keep the frame and put back the hitlag hooks
// and the catch callbacks of the new situation.
template <u32 Self, bool ToAir, u32 State, u32 Flags>
void switch_armed(Cpu& cpu, u32 gobj) {
  // The new situation needs its own catch callbacks. Without the last step a copier that slid off
  // a ledge in the hold would still carry the grounded ones, and a catch in mid-air would put it
  // into a grounded capture state.
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  if constexpr (ToAir)
    ft_enter_air_keep_frame(cpu, gobj, fp, State, Flags);
  else
    ft_enter_ground_keep_frame(cpu, gobj, fp, State, Flags);
  sh::install_effect_pause(cpu, fp);
  install_catch_callbacks<Self, ToAir>(cpu, gobj);
}

// The switches that keep the frame; Arm: the clean-up hooks after it, Mark:
// the object kept in the mouth.
template <u32 Self, bool ToAir, u32 State, u32 Flags, bool Arm, bool Mark>
void switch_keeping_frame(Cpu& cpu, u32 gobj) {
  // The extra steps follow the state change since they set up the new state. ToAir and State have
  // to agree, because the template does not check that an airborne switch is given an airborne
  // state.
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  if constexpr (ToAir)
    ft_enter_air_keep_frame(cpu, gobj, fp, State, Flags);
  else
    ft_enter_ground_keep_frame(cpu, gobj, fp, State, Flags);
  if constexpr (Arm) arm_clean_up<Self>(cpu, gobj);
  if constexpr (Mark) mark_in_mouth<Self>(cpu, fp);
}

// The family's members hand their gobj to the switch with both.
template <u32 Self, bool ToAir, u32 State, u32 Flags>
constexpr rt::HostFn kKeepFrameMember = body_entry::r3<switch_keeping_frame<Self, ToAir, State, Flags, true, true>>;

// The five that differ in their tail carry the switch in their own entries.
template <u32 Self, bool ToAir, u32 State, u32 Flags, bool Arm, bool Mark>
void switch_entry(Cpu& cpu) {
  // Takes the gobj from r3 itself. The five are the two end states, which hold nothing and need
  // neither step, the two fighter pull-ins, which need the mark alone, and the airborne turn,
  // which takes the hooks alone.
  switch_keeping_frame<Self, ToAir, State, Flags, Arm, Mark>(cpu, cpu.regs.gpr[3]);
}

// --- The states from the start to the mouthful ---

// The start: the inhale's effect on the script's event; at the end the hold,
// with the catch callbacks armed.
template <u32 Self, u32 Loop, bool Air>
void inhale_start(Cpu& cpu, u32 gobj) {
  // Runs each frame of the start state. The effect and the move to the hold are independent, so an
  // event on the very last frame still shows its effect before the state changes.
  rt::Frame frame = rt::frame_enter(cpu, 56);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 joint = rt::read32(cpu, rt::read32(cpu, fp + f::parts) + 0x30);
  if (rt::read32(cpu, fp + f::script_var0) != 0) {
    // In the PowerPC convention a caller of a function with variable arguments signals in a
    // condition bit whether float registers carry any of them. None do here, since the facing is
    // passed by its address.
    clear_float_args_flag(cpu);
    call_from<Self, at::efAsync_Spawn>(cpu, {gobj, fp + f::effect_queue, 3, kInhaleEffect, joint, fp + f::facing_dir});
    set_flag(cpu, fp, f::state_effects_active, true);
    sh::install_effect_pause(cpu, fp);
    // Clearing the word uses up the event. Without it the effect would be spawned again on every
    // following frame of the start.
    rt::write32(cpu, fp + f::script_var0, 0);
  }
  if (!sc::animation_ended<Self>(cpu, gobj)) return;
  // Entering the hold is a full state change, so the mouth flag, the pause hooks and the catch
  // callbacks are all set up again here although the start had them.
  sc::change_motion_state<Self>(cpu, gobj, Loop, 0x212);
  set_flag(cpu, fp, mouth_state, true);
  sh::install_effect_pause(cpu, fp);
  install_catch_callbacks<Self, Air>(cpu, gobj);
}

// The grounded pull-in, which closes the mouth itself.
template <u32 Self, u32 Object, u32 Distance, u32 InMouth>
void pull_in(Cpu& cpu, u32 gobj) {
  // Serves states 356 and 357. It does the work of pull_check and close_mouth in one body, so a
  // change to how the mouth closes has to be made in both places.
  rt::Frame frame = rt::frame_enter(cpu, 80);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (!pulled_in<Self, Object, Distance, InMouth>(cpu, gobj, fp, cpu.regs.gpr[1] + 0x34)) return;
  // Ground or air is read after the object has arrived and not taken from the state's name, so a
  // copier that is airborne by now goes to state 376 and not to 358.
  const u32 state = rt::read32(cpu, fp + f::ground_or_air) == 1 ? kAirEat : kEat;
  sc::change_motion_state<Self>(cpu, gobj, state, 0x10);
  arm_clean_up<Self>(cpu, gobj);
  mark_in_mouth<Self>(cpu, fp);
}

// ftPv_Eat_Anim and ftPv_EatLanding_Anim: on to the mouthful wait.
void mouthful_settled(Cpu& cpu, u32 gobj) {
  // One body stands behind two ports, which is why it calls under kBody and not under an address
  // of its own. Nothing happens until the animation has ended.
  rt::Frame frame = rt::frame_enter(cpu, 32);
  if (!sc::animation_ended<kBody>(cpu, gobj)) return;
  sc::change_motion_state<kBody>(cpu, gobj, kEatWait, 0x10);
  rearm<kBody>(cpu, gobj, gobj_user_data(cpu, gobj));
}

// The airborne twin of mouthful_settled. It differs by the call that puts the copier in the air
// before the change and by the state change flags, 0x90 here and 0x10 on the ground.
void ftPv_SpecialAirNCaptured_Anim(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftPv_SpecialAirNCaptured_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 32);
  if (!sc::animation_ended<self>(cpu, gobj)) return;
  const u32 fp = gobj_user_data(cpu, gobj);
  call_from<self, at::ftCommon_8007D5D4>(cpu, {fp});
  sc::change_motion_state<self>(cpu, gobj, kAirEatWait, 0x90);
  rearm<self>(cpu, gobj, fp);
}

// --- Spit and swallow ---

// The spit and swallow states: on the script's event, with the object still
// in the mouth, the object out of the mouth and the state's action (Act<Self>);
// at the animation's end idle on the ground, the fall in the air.
template <u32 Self, u32 Frame, bool Air, u32 Object, template <u32> class Act>
void mouth_event_state(Cpu& cpu, u32 gobj) {
  // Frame is the size of the stack frame and must hold what Act keeps there. The item spit needs
  // the 144 bytes, as its descriptor starts at 0x58 and is 0x20 long, so it ends at byte 120.
  rt::Frame frame = rt::frame_enter(cpu, Frame);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 object = rt::read32(cpu, fp + Object);
  // Both the event and the object are needed. With no object the action is skipped and the event
  // word stays as it is, so nothing is spat or swallowed twice.
  if (rt::read32(cpu, fp + f::script_var0) != 0 && object != 0) {
    // The mark is removed before the action, so the object no longer counts as held while it is
    // being released.
    mark_in_mouth<Self>(cpu, fp, 0);
    Act<Self>::act(cpu, gobj, fp, object);
    // Uses up the event, so the action runs once and not on each later frame.
    rt::write32(cpu, fp + f::script_var0, 0);
  }
  if (sc::animation_ended<Self>(cpu, gobj)) call_from<Self, Air ? at::ftCo_Fall_Enter : at::ft_8008A2BC>(cpu, {gobj});
}

// Both words go together. If the holder stayed set after the release, later tests would take the
// released item for one still in the mouth.
void forget_item(Cpu& cpu, u32 fp) {
  rt::write32(cpu, fp + f::x1A64, 0);
  rt::write32(cpu, fp + caught_item, 0);
}

// The item spat out as a star from the copier's mouth part in the facing
// direction, the inhaled item let go.
template <u32 Self>
struct SpitItem {
  static void act(Cpu& cpu, u32 gobj, u32 fp, u32 item) {
    const u32 joint = ft_part_joint<Self>(cpu, fp, kSpitPart);
    // Laid out in the frame that mouth_event_state opened: position at 0x00, velocity at 0x0C,
    // star_lift at 0x18 and duration at 0x1C. The order in which they are stored is free, the
    // offsets are not.
    const u32 desc = cpu.regs.gpr[1] + 0x58;
    call_from<Self, at::lb_8000B1CC>(cpu, {joint, 0, desc});
    const u32 pa = special_attrs(cpu, fp);
    // The speed follows the facing, with no vertical part: facing -1 and spit_speed 3 give (-3, 0,
    // 0).
    store_f32(cpu, desc + 0x0C, ppc::fmuls(facing(cpu, fp), f32_at(cpu, pa + spit_speed)));
    store_f32(cpu, desc + 0x14, 0.0);
    store_f32(cpu, desc + 0x10, 0.0);
    rt::write32(cpu, desc + 0x1C, rt::read32(cpu, pa + spit_duration));
    rt::write32(cpu, desc + 0x18, rt::read32(cpu, pa + star_lift));
    call_from<Self, at::it_802F295C>(cpu, {gobj, desc});
    // The star call leaves a float in f1, which is rounded to single precision and passed straight
    // on to the call that lets the inhaled item go. No call may come between the two, or the value
    // would be lost.
    set_fpr(cpu.regs, 1, ppc::frsp(cpu.regs.fpr[1].ps0));
    call_from<Self, at::it_802F28C8>(cpu, {item, 0});
    forget_item(cpu, fp);
  }
};

// The fighter spat out, with the copier its last attacker.
template <u32 Self>
struct SpitFighter {
  // The release comes first, with copier then victim; the spit that follows takes them the other
  // way round. The last call wants the victim's fighter record and not its gobj, which is why it
  // is fetched up front.
  static void act(Cpu& cpu, u32 gobj, u32, u32 victim) {
    const u32 victim_fp = gobj_user_data(cpu, victim);
    call_from<Self, at::ftCo_800DE2CC>(cpu, {gobj, victim});
    call_from<Self, at::ftCo_800BDB58>(cpu, {victim, gobj});
    call_from<Self, at::ftColl_8007B8CC>(cpu, {victim_fp, gobj});
  }
};

// The item is let go through the same call as in the spit, but with 0.0 in f1 since no star is
// made. The sound is played first, so f1 is set after it and directly before the call that uses
// it.
template <u32 Self>
struct SwallowItem {
  static void act(Cpu& cpu, u32, u32 fp, u32 item) {
    call_from<Self, at::ft_PlaySFX>(cpu, {fp, kSwallowSound, 127, 64});
    set_fpr(cpu.regs, 1, 0.0);
    call_from<Self, at::it_802F28C8>(cpu, {item, 0});
    forget_item(cpu, fp);
  }
};

// A swallowed fighter leaves the mouth and its ability is copied.
template <u32 Self>
struct SwallowFighter {
  static void act(Cpu& cpu, u32 gobj, u32 fp, u32 victim) {
    call_from<Self, at::ftCo_800DE2CC>(cpu, {gobj, victim});
    call_from<Self, at::ftCo_800BE000>(cpu, {victim, gobj});
    // The kind is stored before it is used and then read back for the copy call, so the word and
    // the argument agree. The victim has already been released from the mouth at this point.
    rt::write32(cpu, fp + swallowed_kind, call_from<Self, at::ftCo_800BD9E0>(cpu, {gobj, victim}));
    call_from<Self, at::ftPv_SpecialN_800F1BAC>(cpu, {gobj, rt::read32(cpu, fp + swallowed_kind), 1});
  }
};

// --- The mouthful ---

// The turn's end: the facing reversed, back to the wait of the situation.
template <u32 Self, u32 Wait, u32 Flags, bool Air>
void mouthful_turned(Cpu& cpu, u32 gobj) {
  // Ground and air differ in the wait state and flags, and the airborne version first puts the
  // copier in the air. Until the animation ends the old facing stays in force.
  rt::Frame frame = rt::frame_enter(cpu, 32);
  if (!sc::animation_ended<Self>(cpu, gobj)) return;
  const u32 fp = gobj_user_data(cpu, gobj);
  // Reversed before the wait begins. The stick that caused the turn now agrees with the facing, so
  // the wait does not start another turn: with stick x -0.8 the facing went from 1 to -1, and a
  // negative x turns only a copier facing 1.
  store_f32(cpu, fp + f::facing_dir, ppc::fneg(facing(cpu, fp)));
  if constexpr (Air) call_from<Self, at::ftCommon_8007D5D4>(cpu, {fp});
  sc::change_motion_state<Self>(cpu, gobj, Wait, Flags);
  rearm<Self>(cpu, gobj, fp);
}

// The end of the jump squat: the copier leaves the ground, takes the airborne jump state and only
// then receives its jump speed. The mark is not renewed here, only the hooks and the first frame.
void ftPv_EatJump1_Anim(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftPv_EatJump1_Anim;
  rt::Frame frame = rt::frame_enter(cpu, 48);
  if (!sc::animation_ended<self>(cpu, gobj)) return;
  const u32 fp = gobj_user_data(cpu, gobj);
  const u32 pa = special_attrs(cpu, fp);
  call_from<self, at::ftCommon_8007D5D4>(cpu, {fp});
  sc::change_motion_state<self>(cpu, gobj, kEatJump2, 0x92);
  arm_clean_up<self>(cpu, gobj);
  call_from<self, at::ftAnim_8006EBA4>(cpu, {gobj});
  // The mouthful's own jump multiplier goes to the common jump routine in f1. It is set last
  // because the calls above may use that register.
  set_fpr(cpu.regs, 1, f32_at(cpu, pa + jump_multiplier));
  call_from<self, at::ftCo_800CB110>(cpu, {gobj, 1});
}

// The hold: the timer first, then out once B is let go.
template <u32 Self, u32 End>
void hold_inhale(Cpu& cpu, u32 gobj) {
  // A hold of 3 frames counts 3, 2, 1, 0 over three calls, and the fourth call is the first to
  // look at the button. The test is on buttons held, not newly pressed, so a player who let go
  // during the countdown leaves the hold on that fourth call.
  rt::Frame frame = rt::frame_enter(cpu, 8);
  const u32 fp = gobj_user_data(cpu, gobj);
  const u16 t = rt::read16(cpu, fp + hold_timer);
  if (t != 0) {
    rt::write16(cpu, fp + hold_timer, u16(t - 1));
    return;
  }
  if ((rt::read32(cpu, fp + f::buttons) & 0x200) == 0) sc::change_motion_state<Self>(cpu, gobj, End, 0);
}

// The states that can follow a mouthful wait, one set for each situation. The turn has a single
// entry because it does not depend on what is in the mouth.
struct MouthfulStates {
  u32 swallow_fighter, spit_fighter, swallow_item, spit_item, turn;
};
// The fields are filled by position, so the order here must follow the struct: fighter swallow,
// fighter spit, item swallow, item spit, turn. All are plain numbers, and a swap would still
// compile.
constexpr MouthfulStates kGroundMouthful{kDrinkFighter, kSpitFighter, kDrinkItem, kSpitItem, kEatTurn};
constexpr MouthfulStates kAirMouthful{kAirDrinkFighter, kAirSpitFighter, kAirDrinkItem, kAirSpitItem, kAirEatTurn};

// The mouthful wait's first tests: swallow on B or the stick down, spit on
// A, with the object present; then the turn against the stick. True when one
// of them changed the state.
template <u32 Self>
bool swallow_spit_or_turn(Cpu& cpu, u32 gobj, u32 fp, const MouthfulStates& s) {
  // Shared by the grounded and airborne waits. A true result means the state has changed, and the
  // caller must return at once so that no second change is made in the same frame.
  rt::Regs& r = cpu.regs;
  const bool item = flag(cpu, fp, item_in_mouth);
  const u32 pa = special_attrs(cpu, fp);
  // The item flag decides which holder word counts. With that word zero, neither button nor stick
  // starts a spit or swallow, and the function goes on to the turn.
  const bool present = rt::read32(cpu, fp + (item ? caught_item : caught_fighter)) != 0;
  const u32 pressed = rt::read32(cpu, fp + f::buttons_pressed);
  u32 state = 0, flags = 0;
  // Swallow is tested before spit, so pressing both buttons on one frame swallows. State 0 serves
  // as the sign that nothing was chosen.
  if ((pressed & 0x200) != 0 && present) {
    state = item ? s.swallow_item : s.swallow_fighter, flags = 2;
  } else if (fcmp_less(r, f32_at(cpu, fp + f::lstick_y), ppc::fneg(f32_at(cpu, pa + swallow_stick))) && present) {
    state = item ? s.swallow_item : s.swallow_fighter, flags = 2;
  } else if ((rt::read32(cpu, fp + f::buttons_pressed) & 0x100) != 0 && present) {
    state = item ? s.spit_item : s.spit_fighter, flags = 0x12;
  }
  if (state != 0) {
    // The same order as elsewhere: change, flag, then hooks, first frame and mark. The mark has to
    // be in place when the new state starts, as mouth_event_state removes it on its event.
    sc::change_motion_state<Self, 0>(cpu, gobj, state, flags);
    set_flag(cpu, fp, mouth_state, true);
    rearm<Self, 0>(cpu, gobj, fp);
    return true;
  }
  f64 x = f32_at(cpu, fp + f::lstick_x);
  // With a dead zone of 0.25, a stick x of 0.2 is treated as 0 and cannot start a turn, while
  // exactly 0.25 is kept, since the comparison is strict.
  if (fcmp_less(r, ppc::fabs(x), f32_at(cpu, pa + turn_dead_zone))) x = 0.0;
  const f64 d = facing(cpu, fp);
  // A turn needs the stick to point against the facing. The facing is compared exactly with 1.0
  // and -1.0, so the copier turns only while its facing holds one of these two values.
  if (!((fcmp_less(r, x, 0.0) && fcmp_equal(r, d, 1.0)) || (fcmp_greater(r, x, 0.0) && fcmp_equal(r, d, -1.0))))
    return false;
  sc::change_motion_state<Self, 1>(cpu, gobj, s.turn, 0x92);
  rearm<Self, 1>(cpu, gobj, fp);
  return true;
}

// A jump input starts the mouthful's jump squat (the K-th state change and
// re-arm of Self).
template <u32 Self, u32 K>
bool mouthful_jump(Cpu& cpu, u32 gobj, u32 fp) {
  // Zero means no jump input. Any other value is kept for the jump squat, since it tells which
  // input started the jump, and the second word is reset with it.
  const u32 input = call_from<Self, at::ftCo_Jump_GetInput>(cpu, {gobj});
  if (input == 0) return false;
  rt::write32(cpu, fp + jump_input_word, input);
  rt::write32(cpu, fp + jump_word_0, 0);
  sc::change_motion_state<Self, K>(cpu, gobj, kEatJump1, 0x92);
  rearm<Self, K>(cpu, gobj, fp);
  return true;
}

// The order of the tests is the order of priority: swallow, spit or turn first, then the jump,
// then the walk. Each returns after changing the state. The walk is set up as in fn_800F64C8, but
// from frame 0.
void ftPv_EatWait_IASA(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftPv_EatWait_IASA;
  rt::Regs& r = cpu.regs;
  rt::Frame frame = rt::frame_enter(cpu, 168);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (swallow_spit_or_turn<self>(cpu, gobj, fp, kGroundMouthful)) return;
  if (mouthful_jump<self, 2>(cpu, gobj, fp)) return;
  if (call_from<self, at::ftWalkCommon_800DFC70>(cpu, {gobj}) == 0) return;
  // The floats are loaded after the walk check has returned and directly before the set-up call,
  // because calls in between could overwrite the registers.
  set_fpr(r, 1, 0.0);
  for (u32 i = 0; i < 3; ++i) set_fpr(r, 2 + i, f32_at(cpu, fp + walk_frames + 4 * i));
  for (u32 i = 0; i < 3; ++i) set_fpr(r, 5 + i, f32_at(cpu, fp + f::attr_walk_params + 4 * i));
  set_fpr(r, 8, f32_at(cpu, special_attrs(cpu, fp) + walk_value));
  call_from<self, at::ftWalkCommon_800DFCA4>(cpu, {gobj, kEatWalk, 0x10});
  mark_in_mouth<self, 3>(cpu, fp);
}

// In the air there is neither jump nor walk, so the result is not needed: whatever the shared
// tests decide is the last thing this callback does.
void ftPv_SpecialAirNCaptureWait_IASA(Cpu& cpu, u32 gobj) {
  rt::Frame frame = rt::frame_enter(cpu, 112);
  swallow_spit_or_turn<at::ftPv_SpecialAirNCaptureWait_IASA>(cpu, gobj, gobj_user_data(cpu, gobj), kAirMouthful);
}

// Walking allows a jump or a stop but no swallow, spit or turn; for these the copier must first be
// back in the wait. The jump comes first, so it wins when the stick is released on the same frame.
void ftPv_EatWalk_IASA(Cpu& cpu, u32 gobj) {
  constexpr u32 self = at::ftPv_EatWalk_IASA;
  rt::Frame frame = rt::frame_enter(cpu, 40);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (mouthful_jump<self, 0>(cpu, gobj, fp)) return;
  // While this check gives 0 the walk goes on, and the common walk code receives fn_800F64C8 as
  // the function to start a walk motion with. Any other result ends the walk and returns to the
  // wait.
  if (call_from<self, at::ft_8008A1FC>(cpu, {gobj}) == 0) {
    call_from<self, at::ftWalkCommon_800DFEC8>(cpu, {gobj, at::fn_800F64C8});
    return;
  }
  sc::change_motion_state<self, 1>(cpu, gobj, kEatWait, 0x10);
  rearm<self, 1>(cpu, gobj, fp);
}

// The persistent clean-up hooks, for as long as something is in the mouth.
void ftPv_SpecialN_800F9070(Cpu& cpu) {
  sh::install_copy_clean_up_persistent(cpu, gobj_user_data(cpu, cpu.regs.gpr[3]));
}

// An inhaled item let go (the copier's own inhale only), still pulling in
// the pull-in states.
void ftPv_SpecialN_800F9090(Cpu& cpu, u32 gobj) {
  // Needs an item in the holder, and it leaves a fighter of another kind, or a copier that carries
  // a copy, untouched: in those cases the holder words are not cleared either.
  constexpr u32 self = at::ftPv_SpecialN_800F9090;
  rt::Frame frame = rt::frame_enter(cpu, 24);
  const u32 fp = gobj_user_data(cpu, gobj);
  if (rt::read32(cpu, fp + caught_item) == 0) return;
  if (rt::read32(cpu, fp + f::kind) != kCopier || rt::read32(cpu, fp + copy_kind) != kCopier) return;
  const u32 state = rt::read32(cpu, fp + f::motion_state_id);
  // Tells the item call whether the pull was still under way: 1 in states 357 and 375, and 0 in
  // other states, which is also what the spit and swallow pass.
  const u32 pulling = state == kCaptureItem || state == kAirCaptureItem ? 1 : 0;
  set_fpr(cpu.regs, 1, 0.0);
  call_from<self, at::it_802F28C8>(cpu, {rt::read32(cpu, fp + caught_item), pulling});
  rt::write32(cpu, fp + f::x1A64, 0);
  rt::write32(cpu, fp + caught_item, 0);
}

namespace be = body_entry;
namespace rk = rt::return_kind;

// The collision callbacks: the ground or air step with the state's switch.
template <u32 Self, u32 Switch>
constexpr rt::HostFn kGroundColl = sc::forward_with<Self, at::ft_8008403C, Switch>;
// The switch given to a ground step leads to the air and the one given to an air step leads to the
// ground. Pairing a step with the wrong kind of switch would put the copier into a state of the
// situation it has just left.
template <u32 Self, u32 Switch>
constexpr rt::HostFn kAirColl = sc::forward_with<Self, at::ft_80082C74, Switch>;

constexpr rt::HostFn kGroundPhys = sc::forward<kBody, at::ft_80084F3C>;
constexpr u32 kEndFrame = 32;

// One entry per function: its address, the body with its argument wrapper, and the register in
// which a result is returned. The wrapper and the register must match the body's signature. A new
// function needs an address constant above and an entry here in address order.
constexpr Port kPorts[] = {
    {at::ftPv_SpecialN_800F58AC, be::r3_r4_f1_to_f1<ftPv_SpecialN_800F58AC>, rk::f1},
    {at::ftPv_SpecialN_800F58D8, be::r3_r4_f1_to_f1<ftPv_SpecialN_800F58D8>, rk::f1},
    {at::ftPv_SpecialN_800F5954, ftPv_SpecialN_800F5954, rk::none},
    {at::ftPv_SpecialN_800F597C, be::r3_to_r3<ftPv_SpecialN_800F597C>, rk::r3},
    {at::ftPv_SpecialN_800F598C, be::r3_r4<ftPv_SpecialN_800F598C>, rk::none},
    {at::ftPv_SpecialN_800F5A04, be::r3_f1<ftPv_SpecialN_800F5A04>, rk::none},
    {at::ftPv_SpecialN_800F5A38, be::r3_to_r3<ftPv_SpecialN_800F5A38>, rk::r3},
    {at::ftPv_SpecialN_800F5A60, be::r3_to_f1<ftPv_SpecialN_800F5A60>, rk::f1},
    {at::ftPv_SpecialN_800F5A70, be::to_f1<kind_attribute<0x44>>, rk::f1},
    {at::ftPv_SpecialN_800F5A88, be::r3_to_f1<copier_attribute<0x68>>, rk::f1},
    {at::ftPv_SpecialN_800F5A98, be::to_f1<kind_attribute<0x70>>, rk::f1},
    {at::ftPv_SpecialN_800F5AB0, be::r3_to_f1<copier_attribute<0x6C>>, rk::f1},
    {at::ftPv_SpecialN_800F5AC0, be::to_f1<kind_attribute<0x64>>, rk::f1},
    {at::ftPv_SpecialN_800F5AD8, be::to_f1<kind_attribute<0x60>>, rk::f1},
    {at::ftPv_SpecialN_800F5AF0, be::r3_to_f1<copier_attribute<0x5C>>, rk::f1},
    {at::ftPv_SpecialN_800F5B00, be::r3_to_f1<copier_attribute<0x58>>, rk::f1},
    {at::ftPv_SpecialN_800F5B10, be::r3_to_f1<copier_attribute<0x54>>, rk::f1},
    {at::ftPv_SpecialN_800F5B20, be::r3_r4<ftPv_SpecialN_800F5B20>, rk::none},
    {at::ftPv_SpecialN_800F5B3C, be::r3_to_f1<copier_attribute<0x44>>, rk::f1},
    {at::ftPv_SpecialN_800F5B4C, be::r3_to_f1<copier_attribute<0x40>>, rk::f1},
    {at::ftPv_SpecialN_800F5B5C, be::r3_r4<ftPv_SpecialN_800F5B5C>, rk::none},
    {at::ftPv_SpecialN_800F5BA4, be::r3<ftPv_SpecialN_800F5BA4>, rk::none},
    {at::ftPv_SpecialN_800F5C34, be::r3<ftPv_SpecialN_800F5C34>, rk::none},
    {at::ftPv_SpecialN_800F5D04, be::r3_r4<ftPv_SpecialN_800F5D04>, rk::none},
    {at::ftPv_SpecialN_800F5DE8,
     be::r3<pull_check<at::ftPv_SpecialN_800F5DE8, caught_item, at::it_802F23AC, at::it_802F2810>>, rk::none},
    {at::ftPv_SpecialN_800F5EA8,
     be::r3<pull_check<at::ftPv_SpecialN_800F5EA8, caught_fighter, at::ftCo_800BD19C, at::ftCo_800BD620>>, rk::none},
    {at::ftPv_SpecialN_800F5F68, be::r3<start_inhale<at::ftPv_SpecialN_800F5F68, kStart, false>>, rk::none},
    {at::ftPv_SpecialN_800F6070, be::r3<start_inhale<at::ftPv_SpecialN_800F6070, kAirStart, true>>, rk::none},
    {at::fn_800F6178, be::r3<item_caught<at::fn_800F6178, kCaptureItem>>, rk::none},
    {at::fn_800F6210, be::r3<fighter_caught<at::fn_800F6210, kCaptureFighter>>, rk::none},
    {at::fn_800F6280, be::r3<item_caught<at::fn_800F6280, kAirCaptureItem>>, rk::none},
    {at::fn_800F6318, be::r3<fighter_caught<at::fn_800F6318, kAirCaptureFighter>>, rk::none},
    {at::ftPv_SpecialN_800F6388, be::r3<close_mouth<at::ftPv_SpecialN_800F6388, kEat>>, rk::none},
    {at::ftPv_SpecialN_800F63EC, be::r3<close_mouth<at::ftPv_SpecialN_800F63EC, kAirEat>>, rk::none},
    {at::fn_800F6450, be::r3<fn_800F6450>, rk::none},
    {at::fn_800F64C8, be::r3_f1<fn_800F64C8>, rk::none},
    {at::fn_800F6528, be::r3<fn_800F6528>, rk::none},
    {at::fn_800F6588, be::r3<switch_armed<at::fn_800F6588, true, kAirStart, 0xC4C529A>>, rk::none},
    {at::fn_800F6638, be::r3<switch_armed<at::fn_800F6638, false, kStart, 0xC4C529A>>, rk::none},
    {at::fn_800F66E8, be::r3<switch_armed<at::fn_800F66E8, true, kAirLoop, 0xC4C5A9A>>, rk::none},
    {at::fn_800F6798, be::r3<switch_armed<at::fn_800F6798, false, kLoop, 0xC4C5A9A>>, rk::none},
    {at::fn_800F6848, switch_entry<at::fn_800F6848, true, kAirEnd, 0xC4C5082, false, false>, rk::none},
    {at::fn_800F68A8, switch_entry<at::fn_800F68A8, false, kEnd, 0xC4C5082, false, false>, rk::none},
    {at::fn_800F6908, kKeepFrameMember<at::fn_800F6908, true, kAirCaptureItem, 0xC4C5092>, rk::none},
    {at::fn_800F697C, switch_entry<at::fn_800F697C, true, kAirCaptureFighter, 0xC4C5092, false, true>, rk::none},
    {at::fn_800F69E8, kKeepFrameMember<at::fn_800F69E8, false, kCaptureItem, 0xC4C5092>, rk::none},
    {at::fn_800F6A5C, switch_entry<at::fn_800F6A5C, false, kCaptureFighter, 0xC4C5092, false, true>, rk::none},
    {at::fn_800F6AC8, kKeepFrameMember<at::fn_800F6AC8, true, kAirEat, 0xC4C5092>, rk::none},
    {at::fn_800F6B3C, kKeepFrameMember<at::fn_800F6B3C, false, kEat, 0xC4C5092>, rk::none},
    {at::ftPv_SpecialS_800F6BB0, kKeepFrameMember<at::ftPv_SpecialS_800F6BB0, true, kAirEatWait, 0xC4C5090>, rk::none},
    {at::fn_800F6C24, kKeepFrameMember<at::fn_800F6C24, true, kAirSpitItem, 0xC4C5092>, rk::none},
    {at::fn_800F6C98, kKeepFrameMember<at::fn_800F6C98, true, kAirSpitFighter, 0xC4C5092>, rk::none},
    {at::fn_800F6D0C, kKeepFrameMember<at::fn_800F6D0C, false, kSpitItem, 0xC4C5092>, rk::none},
    {at::fn_800F6D80, kKeepFrameMember<at::fn_800F6D80, false, kSpitFighter, 0xC4C5092>, rk::none},
    {at::fn_800F6DF4, kKeepFrameMember<at::fn_800F6DF4, true, kAirDrinkItem, 0xC4C5082>, rk::none},
    {at::fn_800F6E68, kKeepFrameMember<at::fn_800F6E68, true, kAirDrinkFighter, 0xC4C5082>, rk::none},
    {at::fn_800F6EDC, kKeepFrameMember<at::fn_800F6EDC, false, kDrinkItem, 0xC4C5082>, rk::none},
    {at::fn_800F6F50, kKeepFrameMember<at::fn_800F6F50, false, kDrinkFighter, 0xC4C5082>, rk::none},
    {at::fn_800F6FC4, switch_entry<at::fn_800F6FC4, true, kAirEatTurn, 0xC4C5092, true, false>, rk::none},
    {at::fn_800F702C, kKeepFrameMember<at::fn_800F702C, false, kEatTurn, 0xC4C5092>, rk::none},
    {at::ftPv_SpecialN_Anim, be::r3<inhale_start<at::ftPv_SpecialN_Anim, kLoop, false>>, rk::none},
    {at::ftPv_SpecialAirN_Anim, be::r3<inhale_start<at::ftPv_SpecialAirN_Anim, kAirLoop, true>>, rk::none},
    {at::ftPv_SpecialNLoop_Anim, rt::empty_port, rk::none},
    {at::ftPv_SpecialAirNLoop_Anim, rt::empty_port, rk::none},
    {at::ftPv_SpecialNEnd_Anim, sc::on_animation_end_framed<kBody, at::ft_8008A2BC, kEndFrame>, rk::none},
    {at::ftPv_SpecialAirNEnd_Anim, sc::on_animation_end_framed<kBody, at::ftCo_Fall_Enter, kEndFrame>, rk::none},
    {at::ftPv_SpecialNCapture0_Anim,
     be::r3<pull_in<at::ftPv_SpecialNCapture0_Anim, caught_item, at::it_802F23AC, at::it_802F2810>>, rk::none},
    {at::ftPv_SpecialNCapture_Anim,
     be::r3<pull_in<at::ftPv_SpecialNCapture_Anim, caught_fighter, at::ftCo_800BD19C, at::ftCo_800BD620>>, rk::none},
    {at::ftPv_SpecialNCapture1_Anim, sc::forward<at::ftPv_SpecialNCapture1_Anim, at::ftPv_SpecialN_800F5DE8>, rk::none},
    {at::ftPv_SpecialAirNCapture_Anim, sc::forward<at::ftPv_SpecialAirNCapture_Anim, at::ftPv_SpecialN_800F5EA8>,
     rk::none},
    {at::ftPv_Eat_Anim, be::r3<mouthful_settled>, rk::none},
    {at::ftPv_SpecialAirNCaptured_Anim, be::r3<ftPv_SpecialAirNCaptured_Anim>, rk::none},
    {at::ftPv_EatWait_Anim, rt::empty_port, rk::none},
    {at::ftPv_SpecialAirNCaptureWait_Anim, rt::empty_port, rk::none},
    {at::ftPv_SpecialNSpit0_Anim,
     be::r3<mouth_event_state<at::ftPv_SpecialNSpit0_Anim, 144, false, caught_item, SpitItem>>, rk::none},
    {at::ftPv_SpecialNSpit_Anim,
     be::r3<mouth_event_state<at::ftPv_SpecialNSpit_Anim, 56, false, caught_fighter, SpitFighter>>, rk::none},
    {at::ftPv_SpecialNSpit1_Anim,
     be::r3<mouth_event_state<at::ftPv_SpecialNSpit1_Anim, 144, true, caught_item, SpitItem>>, rk::none},
    {at::ftPv_SpecialAirNSpit_Anim,
     be::r3<mouth_event_state<at::ftPv_SpecialAirNSpit_Anim, 56, true, caught_fighter, SpitFighter>>, rk::none},
    {at::ftPv_SpecialNDrink0_Anim,
     be::r3<mouth_event_state<at::ftPv_SpecialNDrink0_Anim, 48, false, caught_item, SwallowItem>>, rk::none},
    {at::ftPv_SpecialNDrink_Anim,
     be::r3<mouth_event_state<at::ftPv_SpecialNDrink_Anim, 64, false, caught_fighter, SwallowFighter>>, rk::none},
    {at::ftPv_SpecialNDrink1_Anim,
     be::r3<mouth_event_state<at::ftPv_SpecialNDrink1_Anim, 48, true, caught_item, SwallowItem>>, rk::none},
    {at::ftPv_SpecialAirNDrink_Anim,
     be::r3<mouth_event_state<at::ftPv_SpecialAirNDrink_Anim, 64, true, caught_fighter, SwallowFighter>>, rk::none},
    {at::ftPv_EatTurn_Anim, be::r3<mouthful_turned<at::ftPv_EatTurn_Anim, kEatWait, 0x10, false>>, rk::none},
    {at::ftPv_SpecialAirNCaptureTurn_Anim,
     be::r3<mouthful_turned<at::ftPv_SpecialAirNCaptureTurn_Anim, kAirEatWait, 0x90, true>>, rk::none},
    {at::ftPv_EatWalk_Anim, sc::forward<at::ftPv_EatWalk_Anim, at::ftWalkCommon_800DFDDC>, rk::none},
    {at::ftPv_EatJump1_Anim, be::r3<ftPv_EatJump1_Anim>, rk::none},
    {at::ftPv_EatJump2_Anim, rt::empty_port, rk::none},
    {at::ftPv_EatLanding_Anim, be::r3<mouthful_settled>, rk::none},
    {at::ftPv_SpecialNLoop_IASA, be::r3<hold_inhale<at::ftPv_SpecialNLoop_IASA, kEnd>>, rk::none},
    {at::ftPv_SpecialAirNLoop_IASA, be::r3<hold_inhale<at::ftPv_SpecialAirNLoop_IASA, kAirEnd>>, rk::none},
    {at::ftPv_EatWait_IASA, be::r3<ftPv_EatWait_IASA>, rk::none},
    {at::ftPv_SpecialAirNCaptureWait_IASA, be::r3<ftPv_SpecialAirNCaptureWait_IASA>, rk::none},
    {at::ftPv_EatWalk_IASA, be::r3<ftPv_EatWalk_IASA>, rk::none},
    {at::ftPv_EatJump1_IASA, sc::forward<kBody, at::ftCo_KneeBend_Check_ShortHop>, rk::none},
    {at::ftPv_SpecialN_Phys, kGroundPhys, rk::none},
    {at::ftPv_SpecialAirN_Phys, sc::air_physics, rk::none},
    {at::ftPv_SpecialNLoop_Phys, kGroundPhys, rk::none},
    {at::ftPv_SpecialAirNLoop_Phys, sc::air_physics, rk::none},
    {at::ftPv_SpecialNEnd_Phys, kGroundPhys, rk::none},
    {at::ftPv_SpecialAirNEnd_Phys, sc::air_physics, rk::none},
    {at::ftPv_SpecialNCapture0_Phys, kGroundPhys, rk::none},
    {at::ftPv_SpecialNCapture_Phys, kGroundPhys, rk::none},
    {at::ftPv_SpecialNCapture1_Phys, sc::air_physics, rk::none},
    {at::ftPv_SpecialAirNCapture_Phys, sc::air_physics, rk::none},
    {at::ftPv_Eat_Phys, kGroundPhys, rk::none},
    {at::ftPv_SpecialAirNCaptured_Phys, sc::air_physics, rk::none},
    {at::ftPv_EatWait_Phys, kGroundPhys, rk::none},
    {at::ftPv_SpecialAirNCaptureWait_Phys, sc::air_physics, rk::none},
    {at::ftPv_SpecialNSpit0_Phys, kGroundPhys, rk::none},
    {at::ftPv_SpecialNSpit_Phys, kGroundPhys, rk::none},
    {at::ftPv_SpecialNSpit1_Phys, sc::air_physics, rk::none},
    {at::ftPv_SpecialAirNSpit_Phys, sc::air_physics, rk::none},
    {at::ftPv_SpecialNDrink0_Phys, kGroundPhys, rk::none},
    {at::ftPv_SpecialNDrink_Phys, kGroundPhys, rk::none},
    {at::ftPv_SpecialNDrink1_Phys, sc::air_physics, rk::none},
    {at::ftPv_SpecialAirNDrink_Phys, sc::air_physics, rk::none},
    {at::ftPv_EatTurn_Phys, kGroundPhys, rk::none},
    {at::ftPv_SpecialAirNCaptureTurn_Phys, sc::air_physics, rk::none},
    {at::ftPv_EatWalk_Phys, sc::forward<kBody, at::ftWalkCommon_800E0060>, rk::none},
    {at::ftPv_EatJump1_Phys, kGroundPhys, rk::none},
    {at::ftPv_EatJump2_Phys, sc::forward<kBody, at::ftCo_Jump_Phys_Inner>, rk::none},
    {at::ftPv_EatLanding_Phys, kGroundPhys, rk::none},
    {at::ftPv_SpecialN_Coll, kGroundColl<at::ftPv_SpecialN_Coll, at::fn_800F6588>, rk::none},
    {at::ftPv_SpecialAirN_Coll, kAirColl<at::ftPv_SpecialAirN_Coll, at::fn_800F6638>, rk::none},
    {at::ftPv_SpecialNLoop_Coll, kGroundColl<at::ftPv_SpecialNLoop_Coll, at::fn_800F66E8>, rk::none},
    {at::ftPv_SpecialAirNLoop_Coll, kAirColl<at::ftPv_SpecialAirNLoop_Coll, at::fn_800F6798>, rk::none},
    {at::ftPv_SpecialNEnd_Coll, kGroundColl<at::ftPv_SpecialNEnd_Coll, at::fn_800F6848>, rk::none},
    {at::ftPv_SpecialAirNEnd_Coll, kAirColl<at::ftPv_SpecialAirNEnd_Coll, at::fn_800F68A8>, rk::none},
    {at::ftPv_SpecialNCapture0_Coll, kGroundColl<at::ftPv_SpecialNCapture0_Coll, at::fn_800F6908>, rk::none},
    {at::ftPv_SpecialNCapture_Coll, kGroundColl<at::ftPv_SpecialNCapture_Coll, at::fn_800F697C>, rk::none},
    {at::ftPv_SpecialNCapture1_Coll, kAirColl<at::ftPv_SpecialNCapture1_Coll, at::fn_800F69E8>, rk::none},
    {at::ftPv_SpecialAirNCapture_Coll, kAirColl<at::ftPv_SpecialAirNCapture_Coll, at::fn_800F6A5C>, rk::none},
    {at::ftPv_Eat_Coll, kGroundColl<at::ftPv_Eat_Coll, at::fn_800F6AC8>, rk::none},
    {at::ftPv_SpecialAirNCaptured_Coll, kAirColl<at::ftPv_SpecialAirNCaptured_Coll, at::fn_800F6B3C>, rk::none},
    {at::ftPv_EatWait_Coll, kGroundColl<at::ftPv_EatWait_Coll, at::ftPv_SpecialS_800F6BB0>, rk::none},
    {at::ftPv_SpecialAirNCaptureWait_Coll, kAirColl<kBody, at::fn_800F6528>, rk::none},
    {at::ftPv_SpecialNSpit0_Coll, kGroundColl<at::ftPv_SpecialNSpit0_Coll, at::fn_800F6C24>, rk::none},
    {at::ftPv_SpecialNSpit_Coll, kGroundColl<at::ftPv_SpecialNSpit_Coll, at::fn_800F6C98>, rk::none},
    {at::ftPv_SpecialNSpit1_Coll, kAirColl<at::ftPv_SpecialNSpit1_Coll, at::fn_800F6D0C>, rk::none},
    {at::ftPv_SpecialAirNSpit_Coll, kAirColl<at::ftPv_SpecialAirNSpit_Coll, at::fn_800F6D80>, rk::none},
    {at::ftPv_SpecialNDrink0_Coll, kGroundColl<at::ftPv_SpecialNDrink0_Coll, at::fn_800F6DF4>, rk::none},
    {at::ftPv_SpecialNDrink_Coll, kGroundColl<at::ftPv_SpecialNDrink_Coll, at::fn_800F6E68>, rk::none},
    {at::ftPv_SpecialNDrink1_Coll, kAirColl<at::ftPv_SpecialNDrink1_Coll, at::fn_800F6EDC>, rk::none},
    {at::ftPv_SpecialAirNDrink_Coll, kAirColl<at::ftPv_SpecialAirNDrink_Coll, at::fn_800F6F50>, rk::none},
    {at::ftPv_EatTurn_Coll, kGroundColl<at::ftPv_EatTurn_Coll, at::fn_800F6FC4>, rk::none},
    {at::ftPv_SpecialAirNCaptureTurn_Coll, kAirColl<at::ftPv_SpecialAirNCaptureTurn_Coll, at::fn_800F702C>, rk::none},
    {at::ftPv_EatWalk_Coll, kGroundColl<kBody, at::fn_800F6450>, rk::none},
    {at::ftPv_EatJump1_Coll, kGroundColl<kBody, at::fn_800F6450>, rk::none},
    {at::ftPv_EatJump2_Coll, kAirColl<kBody, at::fn_800F6528>, rk::none},
    {at::ftPv_EatLanding_Coll, kGroundColl<kBody, at::fn_800F6450>, rk::none},
    {at::ftPv_SpecialN_800F9070, ftPv_SpecialN_800F9070, rk::none},
    {at::ftPv_SpecialN_800F9090, be::r3<ftPv_SpecialN_800F9090>, rk::none},
};
// Stops the build if an entry is out of address order, so a misplaced line shows up at compile
// time and not when the table is used.
static_assert(ascending(kPorts));

}  // namespace

// The one name this unit offers to the rest of the program. The code above sits in an unnamed
// namespace and is reached through the table registered here.
void register_tu(Cpu& cpu) { register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ft_kinds_ftPuvel_ftpuvelspecialn
