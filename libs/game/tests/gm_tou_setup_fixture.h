/*
 * Lets a test run guest functions by address and observe them through guest memory and a log of
 * stubbed calls. SetUp must run first: it registers the unit and installs the stubs, which take
 * arguments from the guest registers and leave results there. A test then writes the state word
 * and option words, enters the code through run or handler, and reads back memory or the lists
 * built from the log. The host fields of the fixture feed the stubs, so they act as further input
 * to the code under test.
 */
#pragma once
// The tournament setup scene on the port fixture: its unit registered,
// every callee outside the unit a stand-in (the tournament library's small
// accessors with their real rules, the engine's random generator with its
// real sequence), the text fields of the tournament state pointing at
// text records of their own, and the results of the calls kept for checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "planted_sites.h"
#include "ppc/fp.h"
#include "rt/access.h"
#include "tou_scene_calls.h"

namespace korv::game::gm_tou_setup_fixture {

namespace at {
constexpr u32 fn_80190ABC = 0x80190ABC;
constexpr u32 gm_80190EA4 = 0x80190EA4;
constexpr u32 gm_80190FE4 = 0x80190FE4;
constexpr u32 fn_801910E0 = 0x801910E0;
constexpr u32 fn_80191154 = 0x80191154;
constexpr u32 fn_80191240 = 0x80191240;
constexpr u32 fn_801913BC = 0x801913BC;
constexpr u32 fn_80191678 = 0x80191678;
constexpr u32 fn_8019175C = 0x8019175C;
constexpr u32 fn_801918F0 = 0x801918F0;
constexpr u32 fn_80191A54 = 0x80191A54;
constexpr u32 fn_80191B5C = 0x80191B5C;
constexpr u32 fn_80191CA4 = 0x80191CA4;
constexpr u32 fn_80191D38 = 0x80191D38;
constexpr u32 fn_80191E9C = 0x80191E9C;
constexpr u32 fn_80191FD4 = 0x80191FD4;
constexpr u32 fn_8019237C = 0x8019237C;
constexpr u32 fn_8019249C = 0x8019249C;
constexpr u32 fn_80192690 = 0x80192690;
constexpr u32 fn_80192758 = 0x80192758;
constexpr u32 fn_80192938 = 0x80192938;
constexpr u32 fn_80192BB0 = 0x80192BB0;
constexpr u32 fn_80192E6C = 0x80192E6C;
constexpr u32 fn_80193230 = 0x80193230;
constexpr u32 fn_80193308 = 0x80193308;
constexpr u32 fn_801935B8 = 0x801935B8;
constexpr u32 fn_801937C4 = 0x801937C4;
constexpr u32 fn_80193B58 = 0x80193B58;
constexpr u32 fn_80193FCC = 0x80193FCC;
constexpr u32 fn_80194658 = 0x80194658;
constexpr u32 fn_801949B4 = 0x801949B4;
constexpr u32 fn_80194BC4 = 0x80194BC4;
constexpr u32 fn_80194D84 = 0x80194D84;
constexpr u32 fn_80194F30 = 0x80194F30;
constexpr u32 fn_801953C8 = 0x801953C8;
constexpr u32 fn_80195AF0 = 0x80195AF0;
constexpr u32 fn_80195CCC = 0x80195CCC;
constexpr u32 fn_8019610C = 0x8019610C;
constexpr u32 OnFrame = 0x8019628C;
constexpr u32 OnEnter = 0x801963B4;
constexpr u32 OnExit = 0x801964A4;

// Each address from here to the end of the namespace gets a stub in SetUp, while the ones above
// lie inside the unit and are entered by tests.
constexpr u32 lbArchive_LoadArchive = 0x80016BE0;
constexpr u32 lbArchive_80016DBC = 0x80016DBC;
constexpr u32 lbArchive_80016EFC = 0x80016EFC;
constexpr u32 lbAudioAx_800237A8 = 0x800237A8;
constexpr u32 lbAudioAx_80023F28 = 0x80023F28;
constexpr u32 lbAudioAx_80024030 = 0x80024030;
constexpr u32 lbAudioAx_80026F2C = 0x80026F2C;
constexpr u32 lbAudioAx_8002702C = 0x8002702C;
constexpr u32 lbAudioAx_80027168 = 0x80027168;
constexpr u32 lbAudioAx_80027648 = 0x80027648;
constexpr u32 gmMainLib_GetGameRules = 0x8015CC34;
constexpr u32 gmMainLib_8015ECB0 = 0x8015ECB0;
constexpr u32 gm_IsCKindUnlocked = 0x80164840;
constexpr u32 gm_GetNumCostumesForCKind = 0x80169238;
constexpr u32 gm_SetNextGameModeStateId = 0x801A42A0;
constexpr u32 gm_ChangeGameModeAfterCurrentScene = 0x801A42F8;
constexpr u32 gm_801A4B60 = 0x801A4B60;
constexpr u32 mn_8022F138 = 0x8022F138;
constexpr u32 mn_8022F218 = 0x8022F218;
constexpr u32 mn_8022F268 = 0x8022F268;
constexpr u32 mn_802317E4 = 0x802317E4;
constexpr u32 GetNameText = 0x8023754C;
constexpr u32 GetNameCount = 0x80237594;
constexpr u32 IsNameListFull = 0x802375EC;
constexpr u32 mnNameNew_8023EA08 = 0x8023EA08;
constexpr u32 fn_8018E618 = 0x8018E618;
constexpr u32 fn_8018EC7C = 0x8018EC7C;
constexpr u32 fn_8018ECA8 = 0x8018ECA8;
constexpr u32 fn_8018F310 = 0x8018F310;
constexpr u32 fn_8018F3BC = 0x8018F3BC;
constexpr u32 fn_8018F3D0 = 0x8018F3D0;
constexpr u32 fn_8018F410 = 0x8018F410;
constexpr u32 fn_8018F5F0 = 0x8018F5F0;
constexpr u32 fn_8018F62C = 0x8018F62C;
constexpr u32 gm_GetTournamentData = 0x8018F634;
constexpr u32 fn_8018F640 = 0x8018F640;
constexpr u32 fn_8018F674 = 0x8018F674;
constexpr u32 fn_8018F6A8 = 0x8018F6A8;
constexpr u32 fn_8018F6DC = 0x8018F6DC;
constexpr u32 fn_8018F6FC = 0x8018F6FC;
constexpr u32 fn_8018F71C = 0x8018F71C;
constexpr u32 fn_8018F808 = 0x8018F808;
constexpr u32 fn_8018FBD8 = 0x8018FBD8;
constexpr u32 fn_8018FBE0 = 0x8018FBE0;
constexpr u32 fn_8018FDC4 = 0x8018FDC4;
constexpr u32 fn_8018FF9C = 0x8018FF9C;
constexpr u32 fn_80190174 = 0x80190174;
constexpr u32 fn_8019027C = 0x8019027C;
constexpr u32 fn_801902F0 = 0x801902F0;
constexpr u32 fn_8019035C = 0x8019035C;
constexpr u32 fn_8019044C = 0x8019044C;
constexpr u32 fn_80190480 = 0x80190480;
constexpr u32 fn_80190520 = 0x80190520;
constexpr u32 TUL_MObjReqAnim = 0x80362E98;
constexpr u32 TUL_MObjAnim = 0x803630FC;
constexpr u32 TUL_JObjSetFlags = 0x80371D00;
constexpr u32 TUL_JObjSetFlagsAll = 0x80371D9C;
constexpr u32 TUL_JObjClearFlags = 0x80371F00;
constexpr u32 TUL_JObjClearFlagsAll = 0x80371F9C;
constexpr u32 TUL_JObjSetMtxDirtySub = 0x803732E8;
constexpr u32 TUL_FogLoadDesc = 0x8037DC38;
constexpr u32 TUL_Randi = 0x80380580;
constexpr u32 __assert = 0x80388220;
constexpr u32 GObj_Create = 0x803901F0;
constexpr u32 GObj_SetupGXLink = 0x8039069C;
constexpr u32 TUL_GObjObject_80390A70 = 0x80390A70;
constexpr u32 TUL_SisLib_803A5ACC = 0x803A5ACC;
constexpr u32 TUL_SisLib_803A5E70 = 0x803A5E70;
constexpr u32 TUL_SisLib_803A62A0 = 0x803A62A0;
constexpr u32 TUL_SisLib_803A6368 = 0x803A6368;
constexpr u32 TUL_SisLib_803A6754 = 0x803A6754;
constexpr u32 TUL_SisLib_803A7664 = 0x803A7664;
}  // namespace at

// The tournament state. Its first word is the current state number, the option words start at +4,
// the entrants at +0x36, and 19 text pointers at +0x4E0.
constexpr u32 kTd = 0x804771C4;
constexpr u32 kSetup = 0x804799B8;
constexpr u32 kTables = 0x803D9D20;  // entrant counts, grid slots, availability
constexpr u32 kLimits = 0x803D9F80;  // messages and option limits
constexpr u32 kHandlers = 0x803D9FD8;
constexpr u32 kControllersWord = 0x804D665C;
constexpr u32 kStartMemory = 0x804D6654;
constexpr u32 kEntranceCounter = 0x804D6658;
constexpr u32 kRules = 0x80610000;
constexpr u32 kTexts = 0x80620000;  // 32 text records of 0x60 bytes
constexpr u32 kRandomSeedWord = 0x80630000;
constexpr u32 kFirstObject = 0x80640000;

// Records are 18 bytes apart, so entrant 3 starts at kTd + 0x6C. Sixty-four of them end exactly at
// +0x4B6, where the ten-byte port records begin, so an index of 64 or more lands in the ports.
inline u32 entrant(u32 e) { return kTd + 0x36 + 18 * e; }
inline u32 option(u32 r) { return kTd + 4 + 4 * r; }

// The input handlers' buttons.
constexpr u32 kLeft = 0x1, kRight = 0x2, kDown = 0x4, kUp = 0x8, kA = 0x100, kB = 0x200, kX = 0x400, kY = 0x800,
              kStart = 0x1000;

// A derived fixture that overrides SetUp has to call this one first, as the flow check does, and
// may then add stubs of its own.
struct SetupScene : ::testing::Test {
  testing::PortFixture f;
  u32 controllers = 1;
  // gtest builds a new fixture object for each test, so each test starts the random sequence at
  // this same value.
  u32 seed = 0x12345678;
  u32 next_object = kFirstObject;
  u32 next_text = kTexts;
  // Not tied to the size of names: a test whose code uses both the count and the lookup has to set
  // the two in agreement.
  u32 name_count = 0;
  std::vector<u32> names;  // saved names that exist
  bool name_list_full = false;
  u32 held = 0;
  u32 exit_request = 0;

  rt::Cpu& cpu() { return f.cpu(); }
  u8 byte(u32 a) { return u8(rt::read8(f.cpu(), a)); }
  u16 half(u32 a) { return u16(rt::read16(f.cpu(), a)); }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  // Signed, so a stored 0xFFFFFFFF reads as -1.
  i32 value(u32 r) { return i32(word(option(r))); }
  u32 state() { return word(kTd); }

  // The engine's generator.
  u32 randi(i32 n) {
    // The product relies on u32 wrap-around. The seed advances on each draw, even when n is 0.
    seed = seed * 214013u + 2531011u;
    // Scales the upper 16 bits to 0..n-1 for a positive n. The 64-bit product keeps a large n from
    // overflowing. From the starting seed the upper half becomes 46057, so randi(25) gives 46057 *
    // 25 / 65536 = 17.
    return u32(i32(i64(seed >> 16) * n / 65536));
  }

  void SetUp() override {
    f.register_unit("vantor/gm/gmtou_0");
    // These callees get a stub without a result function. The stubs further down take a lambda
    // because the code under test needs a value or a memory effect from them.
    for (const u32 a :
         {at::lbArchive_80016EFC, at::lbAudioAx_800237A8, at::lbAudioAx_80023F28, at::lbAudioAx_80024030,
          at::lbAudioAx_80026F2C, at::lbAudioAx_8002702C, at::lbAudioAx_80027168, at::lbAudioAx_80027648,
          at::gm_SetNextGameModeStateId, at::gm_ChangeGameModeAfterCurrentScene, at::gm_801A4B60, at::mn_8022F138,
          at::mn_8022F268, at::mn_802317E4, at::mnNameNew_8023EA08, at::fn_8018E618, at::fn_8018EC7C,
          at::fn_8018ECA8, at::fn_8018FBE0, at::fn_8018FDC4, at::fn_8018FF9C, at::fn_8019027C, at::fn_801902F0,
          at::fn_8019044C, at::fn_80190480, at::fn_80190520, at::TUL_MObjReqAnim, at::TUL_MObjAnim,
          at::TUL_JObjSetFlags, at::TUL_JObjSetFlagsAll, at::TUL_JObjClearFlags, at::TUL_JObjClearFlagsAll,
          at::TUL_JObjSetMtxDirtySub, at::__assert, at::GObj_SetupGXLink, at::TUL_GObjObject_80390A70,
          at::TUL_SisLib_803A5E70, at::TUL_SisLib_803A62A0, at::TUL_SisLib_803A6368, at::TUL_SisLib_803A7664,
          at::fn_8018F5F0})
      f.stub(a);
    f.stub(at::gm_GetTournamentData, [](rt::Cpu& c) { c.regs.gpr[3] = kTd; });
    f.stub(at::gmMainLib_GetGameRules, [](rt::Cpu& c) { c.regs.gpr[3] = kRules; });
    f.stub(at::gmMainLib_8015ECB0, [](rt::Cpu& c) { c.regs.gpr[3] = 0x2A; });
    // The lambda captures the fixture and reads the field when called, so a test may change
    // controllers, held, exit_request or the name fields between two calls.
    f.stub(at::fn_8018F808, [this](rt::Cpu& c) { c.regs.gpr[3] = controllers; });
    // This value and the 0x7002 below differ so that a test can tell which one reached which
    // handler argument: 0x7002 arrives in r4 and 0x5100 in r5.
    f.stub(at::fn_8018F640, [](rt::Cpu& c) { c.regs.gpr[3] = 0x5100; });
    f.stub(at::fn_8018F674, [](rt::Cpu& c) { c.regs.gpr[3] = 0x7002; });
    f.stub(at::fn_8018F6A8, [this](rt::Cpu& c) { c.regs.gpr[3] = held; });
    f.stub(at::mn_8022F218, [this](rt::Cpu& c) { c.regs.gpr[3] = exit_request; });
    // Reads the word that the next stub writes, at +0x2C of the record passed in r3, so a value
    // set by the code under test is seen by its later reads.
    f.stub(at::fn_8018F62C, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read32(c, c.regs.gpr[3] + 0x2C); });
    f.stub(at::fn_8018FBD8, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x2C, c.regs.gpr[4]); });
    // Table lookup by index, with no range check. The search in fn_8018F310 covers the same bytes,
    // indices 0 to 24.
    f.stub(at::fn_8018F3BC, [](rt::Cpu& c) { c.regs.gpr[3] = rt::read8(c, kTables + 0x59 + c.regs.gpr[3]); });
    // Values below 19, negative ones included, pass unchanged; 29 becomes 5, and the rest go up by
    // one.
    f.stub(at::fn_8018F6FC, [](rt::Cpu& c) {
      const i32 v = i32(c.regs.gpr[3]);
      c.regs.gpr[3] = u32(v < 19 ? v : v == 29 ? 5 : v + 1);
    });
    // Steps down where the stub above steps up: 19 goes to 20 and back to 19. The special case
    // breaks the symmetry, since 28 goes to 29 and 29 then goes to 5.
    f.stub(at::fn_8018F6DC, [](rt::Cpu& c) {
      const i32 v = i32(c.regs.gpr[3]);
      c.regs.gpr[3] = u32(v < 19 ? v : v == 29 ? 5 : v - 1);
    });
    f.stub(at::fn_8018F3D0, [](rt::Cpu& c) {
      const i32 v = i32(c.regs.gpr[3]);
      // 15 needs its own test because it sits between values of class 1: 14 and 16 give 1, while
      // 15 gives 2 like everything from 20 up. Other values, negative ones included, give 0.
      c.regs.gpr[3] = (v == 10 || v == 14 || (v >= 16 && v <= 19)) ? 1 : (v == 15 || v >= 20) ? 2 : 0;
    });
    f.stub(at::fn_8018F310, [](rt::Cpu& c) {
      // Stays -1 when none of the 25 bytes matches. With duplicates the lowest index wins, because
      // the loop stops at the first hit.
      u32 found = 0xFFFFFFFF;
      for (u32 j = 0; j < 25; ++j)
        if (rt::read8(c, kTables + 0x59 + j) == c.regs.gpr[3]) {
          found = j;
          break;
        }
      c.regs.gpr[3] = found;
    });
    f.stub(at::fn_8018F71C, [](rt::Cpu& c) {
      // r4 counts blocks of 30 and r3 is the offset within one: r3 = 7 and r4 = 2 give 67. The
      // result is rounded to single precision and placed in both slots of f1.
      const f64 v = ppc::frsp(f64(i32(c.regs.gpr[4] * 30 + c.regs.gpr[3])));
      c.regs.fpr[1] = {v, v};
    });
    f.stub(at::TUL_Randi, [this](rt::Cpu& c) { c.regs.gpr[3] = randi(i32(c.regs.gpr[3])); });
    // Draws from the same seed as TUL_Randi, so it shifts the later draws, but it does not appear
    // among the logged TUL_Randi calls.
    f.stub(at::fn_8018F410, [this](rt::Cpu& c) { c.regs.gpr[3] = randi(25); });
    // Even kinds get 4 and odd kinds 5, so a test can notice a count taken from the wrong kind.
    f.stub(at::gm_GetNumCostumesForCKind, [](rt::Cpu& c) { c.regs.gpr[3] = 4 + (c.regs.gpr[3] & 1); });
    // Multiples of 3 are locked. The unlocked result has a bit set above its low byte, so code
    // comparing the whole register with 1 would behave differently from code testing the low byte.
    f.stub(at::gm_IsCKindUnlocked, [](rt::Cpu& c) { c.regs.gpr[3] = (c.regs.gpr[3] % 3) != 0 ? 0x101 : 0; });
    f.stub(at::GetNameText, [this](rt::Cpu& c) {
      const u32 k = c.regs.gpr[3];
      // Each existing name gets its own non-null address, such as 0x806500C0 for name 6; a missing
      // name gives null.
      c.regs.gpr[3] = std::find(names.begin(), names.end(), k) != names.end() ? 0x80650000 + 32 * k : 0;
    });
    f.stub(at::GetNameCount, [this](rt::Cpu& c) { c.regs.gpr[3] = name_count; });
    f.stub(at::IsNameListFull, [this](rt::Cpu& c) { c.regs.gpr[3] = name_list_full ? 1 : 0; });
    // Objects: a GObj whose joint tree is a joint with children 0-10.
    auto object = [this](rt::Cpu& c) { c.regs.gpr[3] = new_object(); };
    // Six creators share one allocator, fog and archive loaders included, so no two results have
    // the same address.
    f.stub(at::fn_8019035C, object);
    f.stub(at::fn_80190174, object);
    f.stub(at::GObj_Create, object);
    f.stub(at::TUL_FogLoadDesc, object);
    f.stub(at::lbArchive_80016DBC, object);
    f.stub(at::lbArchive_LoadArchive, object);
    auto make_text = [this](rt::Cpu& c) {
      c.regs.gpr[3] = next_text;
      next_text += 0x60;
    };
    // Both text makers advance one pointer. The state's own texts start 0x1000 above kTexts, so 42
    // new records fit before they would overlap.
    f.stub(at::TUL_SisLib_803A5ACC, make_text);
    f.stub(at::TUL_SisLib_803A6754, make_text);
    // The text fields of the state point at texts of their own.
    for (u32 k = 0; k < 19; ++k) f.set_u32(kTd + 0x4E0 + 4 * k, kTexts + 0x1000 + 0x60 * k);
    // Option 0 selects what the start confirmation opens: 0 leads to scene state 1, while the flow
    // tests reach scene state 2 with 1 and 2.
    f.set_u32(kTd + 4, 0);
  }

  // A GObj with its joint tree: joint 0x100 bytes after it, 11 children.
  u32 new_object() {
    const u32 gobj = next_object;
    // The last joint starts at gobj + 0xC00, so the whole tree fits in this step.
    next_object += 0x1000;
    const u32 root = gobj + 0x100;
    f.set_u32(gobj + 0x28, root);
    // The root's +0x10 links to its first child; the children are then chained through their +0x08
    // words.
    f.set_u32(root + 0x10, root + 0x100);
    // Child 9 links to child 10 at root + 0xB00, and child 10 holds 0 to end the chain.
    for (u32 k = 0; k < 11; ++k) f.set_u32(root + 0x100 * (k + 1) + 0x08, k < 10 ? root + 0x100 * (k + 2) : 0);
    return gobj;
  }
  // Valid for k from 0 to 10. It relies on the fixed spacing made by new_object and does not
  // follow the sibling links.
  u32 child(u32 gobj, u32 k) { return word(gobj + 0x28) + 0x100 * (k + 1); }

  void handler(u32 addr, u32 repeat, u32 pressed) {
    // All three argument registers are set on each call, since stubs and earlier guest code
    // overwrite them.
    cpu().regs.gpr[3] = kTd;
    cpu().regs.gpr[4] = repeat;
    cpu().regs.gpr[5] = pressed;
    f.call(addr);
  }
  void run(u32 addr, u32 r3 = 0) {
    // Only r3 is set; the other registers keep whatever the previous call left.
    cpu().regs.gpr[3] = r3;
    f.call(addr);
  }

  std::vector<u32> first_args(u32 target) const { return tou_scene_calls::first_args(f, target); }
  // In the flow tests 2 accompanies a cursor move, 1 an accepted choice and 0 a step back.
  std::vector<u32> sounds() const { return first_args(at::lbAudioAx_80024030); }
  // SetUp does not stub fn_80190ABC, which belongs to the unit. A test has to stub it, as the flow
  // check does, before an empty list here means that no refresh took place.
  std::vector<u32> refreshes() const { return first_args(at::fn_80190ABC); }
  // The frames the joints were played at, in order.
  std::vector<std::pair<u32, f64>> plays() const { return tou_scene_calls::plays(f); }
  std::vector<u32> hidden() const { return tou_scene_calls::hidden(f); }
  std::vector<u32> shown() const { return tou_scene_calls::shown(f); }

  // A function's calls planted one bl per site, in the order of its steps,
  // so that each call returns after its own site.
  std::map<u32, std::vector<u32>> planted;
  void plant_sites(u32 function, const std::vector<u32>& targets) {
    plant_calls(f, function, targets);
    // Kept so that site_offsets can count sites in the same order; planting a function again
    // replaces its list.
    planted[function] = targets;
  }
  // The return offsets of the planted sites of `target` numbered `ks` (from
  // 0 among that callee's sites), to compare with testing::return_offsets.
  std::vector<u32> site_offsets(u32 function, u32 target, const std::vector<u32>& ks) const {
    // planted.at throws if the function was never planted. With targets A, B, A, number 1 of A
    // means the third site.
    return planted_offsets(planted.at(function), target, ks);
  }

  // The limit bytes of option row r: minimum and maximum of each column.
  void set_limits(u32 r, u8 lo0, u8 lo1, u8 hi0, u8 hi1) {
    // Minimum bytes start at +0x40 and maximum bytes at +0x4C, which leaves room for rows 0 to 5.
    // Row 2 uses +0x44, +0x45, +0x50 and +0x51; a row 6 would overwrite the maxima of row 0 and
    // the first handler entry.
    f.set_u8(kLimits + 0x40 + 2 * r, lo0);
    f.set_u8(kLimits + 0x41 + 2 * r, lo1);
    f.set_u8(kLimits + 0x4C + 2 * r, hi0);
    f.set_u8(kLimits + 0x4D + 2 * r, hi1);
  }
  // Writes the state word alone, so anything else a state depends on, such as the cursor bytes at
  // kSetup, has to be set separately.
  void set_state(u32 s) { f.set_u32(kTd, s); }
  void set_value(u32 r, i32 v) { f.set_u32(option(r), u32(v)); }
};

}  // namespace korv::game::gm_tou_setup_fixture
