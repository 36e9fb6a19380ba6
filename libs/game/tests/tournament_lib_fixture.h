#pragma once
// What the tournament library tests share: the port fixture with the unit
// registered, every callee outside it a recording stand-in (objects, joints
// and cameras answered from areas of their own), the call sites of each
// function planted callee by callee in a fixed order, and readers and writers
// of the tournament record and the bracket node table.
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "mem/journal.h"
#include "rt/access.h"

namespace korv::game::tournament_lib_testing {

namespace at {
// The unit's functions.
constexpr u32 fn_8018A514 = 0x8018A514, fn_8018A970 = 0x8018A970, fn_8018AA74 = 0x8018AA74, fn_8018B090 = 0x8018B090,
              fn_8018C8D4 = 0x8018C8D4, fn_8018D50C = 0x8018D50C, fn_8018DC18 = 0x8018DC18, fn_8018DF68 = 0x8018DF68,
              fn_8018E46C = 0x8018E46C, fn_8018E618 = 0x8018E618, fn_8018E85C = 0x8018E85C, fn_8018EC48 = 0x8018EC48,
              fn_8018EC7C = 0x8018EC7C, fn_8018ECA8 = 0x8018ECA8, fn_8018F00C = 0x8018F00C, gm_8018F1B0 = 0x8018F1B0,
              fn_8018F310 = 0x8018F310, fn_8018F3BC = 0x8018F3BC, fn_8018F3D0 = 0x8018F3D0, fn_8018F410 = 0x8018F410,
              fn_8018F4A0 = 0x8018F4A0, fn_8018F508 = 0x8018F508, fn_8018F5F0 = 0x8018F5F0, fn_8018F62C = 0x8018F62C,
              gm_GetTournamentData = 0x8018F634, fn_8018F640 = 0x8018F640, fn_8018F674 = 0x8018F674,
              fn_8018F6A8 = 0x8018F6A8, fn_8018F6DC = 0x8018F6DC, fn_8018F6FC = 0x8018F6FC, fn_8018F71C = 0x8018F71C,
              fn_8018F74C = 0x8018F74C, fn_8018F808 = 0x8018F808, fn_8018F888 = 0x8018F888, fn_8018FA24 = 0x8018FA24,
              fn_8018FBD8 = 0x8018FBD8, fn_8018FBE0 = 0x8018FBE0, fn_8018FDC4 = 0x8018FDC4, fn_8018FF9C = 0x8018FF9C,
              fn_80190174 = 0x80190174, fn_801901F8 = 0x801901F8, fn_8019027C = 0x8019027C, fn_801902F0 = 0x801902F0,
              fn_8019035C = 0x8019035C, fn_8019044C = 0x8019044C, fn_80190480 = 0x80190480, fn_801904D0 = 0x801904D0,
              fn_80190520 = 0x80190520, gm_801905F0 = 0x801905F0;
// Callees outside the unit.
constexpr u32 lbLang_IsSavedLanguageUS = 0x8000AE90, lb_80011AC4 = 0x80011AC4,
              Player_SetPlayerCharacter = 0x800323A0, Player_SetSlottype = 0x8003254C,
              Player_SetCostumeId = 0x80033208, gmMainLib_GetGameRules = 0x8015CC34,
              gmMainLib_GetGamePrefs = 0x8015CC58, gmMainLib_8015ED30 = 0x8015ED30, fn_801640B0 = 0x801640B0,
              fn_8016419C = 0x8016419C, fn_801641B4 = 0x801641B4, gm_80164430 = 0x80164430, fn_801653E8 = 0x801653E8,
              gm_RumbleEnabledForPlayer = 0x801677F8, gm_SetupAllPlayerDefaults = 0x80167A14,
              gm_SetupRulesDefaults = 0x80167A64, gm_8016895C = 0x8016895C, gm_LoadAnnouncer = 0x80168FC4,
              gm_GetNumCostumesForCKind = 0x80169238, fn_8019EF08 = 0x8019EF08, gm_GetButtonsPressed = 0x801A3680,
              gm_GetButtonsTriggered = 0x801A36A0, gm_801A36C0 = 0x801A36C0, mn_8022F0F0 = 0x8022F0F0,
              mn_8022F138 = 0x8022F138, mn_8022F410 = 0x8022F410, mn_8022F470 = 0x8022F470,
              GetNameText = 0x8023754C, mnSelStageRandom = 0x8025BBD4, printf = 0x80323EB4, strcpy = 0x80325A50,
              TUL_CObjSetInterest = 0x80368718, TUL_CObjSetEyePosition = 0x803687F0, TUL_CObjSetFov = 0x80369BEC,
              TUL_CObjLoadDesc = 0x8036A590, TUL_JObjReqAnimAll = 0x8036F8BC, TUL_JObjAnimAll = 0x80370928,
              TUL_JObjLoadJoint = 0x80370E44, TUL_JObjSetFlagsAll = 0x80371D9C, TUL_JObjSetMtxDirtySub = 0x803732E8,
              TUL_FogSet = 0x8037D970, TUL_Randi = 0x80380580, __assert = 0x80388220,
              TUL_GObj_SetupProc = 0x8038FD54, GObj_Create = 0x803901F0, TUL_GObjFree = 0x80390228,
              GObj_SetupGXLink = 0x8039069C, GObj_SetupGXLinkMax = 0x8039075C,
              TUL_GObjObject_80390A70 = 0x80390A70, TUL_GObj_LObjCallback = 0x80391044,
              TUL_GObj_JObjCallback = 0x80391070, TUL_GObj_803910D8 = 0x803910D8, DrawRectangle = 0x80391580,
              tul_80391A04 = 0x80391A04, TUL_SisLib_803A5E70 = 0x803A5E70, TUL_SisLib_803A611C = 0x803A611C,
              TUL_SisLib_803A6B98 = 0x803A6B98;
// Data.
constexpr u32 shake_table = 0x803B7C80, cobj_desc = 0x803B7CA8, entrant_counts = 0x803D9D20,
              node_counts = 0x803D9D40, grid = 0x803D9D79, allowed = 0x803D9D92, camera_move = 0x803D9DAC,
              bracket_camera = 0x803D9DD0, default_fov = 0x803D9DF0, default_eye = 0x803D9DF8,
              default_interest = 0x803D9E0C, final_places = 0x803D9E1C, bad_stage_condition = 0x803D9EF0,
              history = 0x803D9F0C, bad_stage_format = 0x803D9F18, bad_stage_file = 0x803D9F5C,
              us_text_file = 0x803D9F68, text_file = 0x803D9F74, nodes = 0x80473AB8, layout_arrays = 0x804771B8,
              tour = 0x804771C4, pads = 0x804C1FAC, joint_file = 0x804D4158, joint_condition = 0x804D4160,
              timer = 0x804D6630, winner_slot = 0x804D6634, canvas = 0x804D663C, plink_heads = 0x804D782C,
              jobj_kind = 0x804D7849, light_kind = 0x804D784A, camera_kind = 0x804D784B, base_colour0 = 0x804DA67C,
              base_colour1 = 0x804DA684, base_colour2 = 0x804DA698, base_colour3 = 0x804DA69C,
              draw_templates = 0x804DA6B4, copy_templates = 0x804DA6C4;
}  // namespace at

// Where the stand-ins' answers come from: none of them is a guest symbol.
inline constexpr u32 kObjects = 0x80600000;  // GObj_Create's objects, 0x40 apart
inline constexpr u32 kJoints = 0x80610000;   // TUL_JObjLoadJoint's joints, 0x100 apart
inline constexpr u32 kCamera = 0x80620000;   // TUL_CObjLoadDesc's camera
inline constexpr u32 kLights = 0x80621000;   // lb_80011AC4's lights
inline constexpr u32 kScratch = 0x80630000;  // records a test sets up

inline constexpr u32 node_at(u32 i) { return at::nodes + 220 * i; }
inline constexpr u32 slot_at(u32 node, u32 j) { return node_at(node) + 0x2C + 44 * j; }
inline constexpr u32 entrant_at(u32 i) { return at::tour + 0x36 + 18 * i; }
inline constexpr u32 seat_at(u32 p) { return at::tour + 0x4B6 + 10 * p; }

// The value a run leaves in an argument register nobody set.
inline constexpr u32 sentinel(u32 reg) { return 0x5EB70000u | (reg << 8) | reg; }

struct Lib {
  testing::PortFixture f;
  mem::WriteLog log;
  u32 objects_made = 0, joints_made = 0;

  Lib();
  rt::Cpu& cpu() { return f.cpu(); }

  // The planted position of the k-th call site of `callee` in `function`.
  u32 site(u32 function, u32 callee, u32 k = 0) const;
  // Return offsets of the recorded calls of `callee` made from `function`.
  std::vector<u32> sites_of(u32 function, u32 callee) const;

  // A stand-in answering r3.
  void answer(u32 addr, u32 value);
  // A stand-in answering f1 (both halves).
  void answer_float(u32 addr, f64 value);
  // A stand-in answering r3 from `values` in turn (the last one after).
  void answers(u32 addr, std::vector<u32> values);

  // Calls addr from a register file of sentinels with r3.. = args and
  // f1.. = fargs.
  u32 run(u32 addr, std::initializer_list<u32> args = {}, std::initializer_list<f64> fargs = {});

  std::vector<testing::StubCall> calls_to(u32 addr) const { return f.calls_to(addr); }
  std::vector<u32> targets() const;
  // The stores of the last run inside [lo, lo + size), in order.
  std::vector<std::string> stores_in(u32 lo, u32 size) const;
  // The stores of the last run outside the stack.
  std::vector<std::string> stores_off_stack() const;

  u8 u8_at(u32 a) { return rt::read8(cpu(), a); }
  u16 u16_at(u32 a) { return rt::read16(cpu(), a); }
  u32 u32_at(u32 a) { return rt::read32(cpu(), a); }
  f32 f32_at(u32 a);
  void set_u8(u32 a, u8 v) { f.set_u8(a, v); }
  void set_u16(u32 a, u16 v) { f.set_u16(a, v); }
  void set_u32(u32 a, u32 v) { f.set_u32(a, v); }
  void set_f32(u32 a, f32 v) { f.set_f32(a, v); }
  void fill(u32 addr, u32 size, u8 seed);

 private:
  std::map<u32, std::vector<u32>> planted_;
};

std::string store(u32 addr, const std::string& bytes);

}  // namespace korv::game::tournament_lib_testing
