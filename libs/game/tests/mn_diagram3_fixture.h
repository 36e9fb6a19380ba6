/*
 * Builds a small guest machine in which one menu screen's functions can run alone, with known
 * inputs and recorded calls. The constructor does all the wiring: it registers the unit, plants
 * call sites, installs callbacks for the callees and writes the guest data those functions read. A
 * test then adjusts the members or guest memory, starts a function with run, and inspects the
 * outcome through args_of for calls and byte, word or single for memory. The callbacks read
 * members such as mask and the bump pointers when they are called, so a change between two runs
 * takes effect in the next one.
 */
#pragma once
// Records screen 3 on the port fixture: its unit registered, every callee
// outside it a stand-in (objects and texts from bump allocators, the ranking
// functions of records screen 2 answering from tables the test sets), the
// model's joints at fixed addresses with distinct row markers, and each
// function's call sites planted so that the ports' calls resolve.
#include <utility>
#include <vector>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"

namespace korv::game::mn_diagram3_fixture {

// The unit's functions.
constexpr u32 kPopulateRankings = 0x80245BA4;
constexpr u32 kHandleInput = 0x802461BC;
constexpr u32 kUpdateScrollArrows = 0x80246D40;
constexpr u32 kOnAnimComplete = 0x80246E04;
constexpr u32 kThink = 0x80246E64;
constexpr u32 kFreeUserData = 0x80246F0C;
constexpr u32 kInitUserData = 0x80246F2C;
constexpr u32 kCreate = 0x80247008;
constexpr u32 kInit = 0x8024714C;

// Callees.
constexpr u32 kLocalPosition = 0x8000B1CC;  // lb_8000B1CC
constexpr u32 kFindJoint = 0x80011E24;      // lb_80011E24
constexpr u32 kSound = 0x80024030;
constexpr u32 kSetMtxDirty = 0x800C6AFC;
constexpr u32 kGetGameRules = 0x8015CC34;
constexpr u32 kMenuInput = 0x80229624;
constexpr u32 kMenuSwitch = 0x80229894;
constexpr u32 kStepAnim = 0x8022ED6C;
constexpr u32 kGetNameText = 0x8023754C;
constexpr u32 kGetNameCount = 0x80237594;
constexpr u32 kIsDistanceOverflow = 0x8023EA54;
constexpr u32 kConvertDistance = 0x8023EAC4;
constexpr u32 kFormatDecimal = 0x8023F14C;
constexpr u32 kFormatTime = 0x8023F238;
constexpr u32 kIntToStr = 0x8023F334;
constexpr u32 kCreateFighterIcon = 0x80242B38;
constexpr u32 kDiagramInit = 0x802437E8;
constexpr u32 kIsTimeStat = 0x80243A3C;
constexpr u32 kIsDistanceStat = 0x80243A5C;
constexpr u32 kIsPercentageStat = 0x80243A84;
constexpr u32 kIsIconOnlyStat = 0x80243AB4;
constexpr u32 kGetStatValue = 0x80244330;
constexpr u32 kDiagram2Init = 0x802453B0;
constexpr u32 kGetRankedFighter = 0x8024541C;
constexpr u32 kGetRankedName = 0x80245684;
constexpr u32 kGetAggregatedFighterRank = 0x8024589C;
constexpr u32 kClearDetailView = 0x80245AE4;
constexpr u32 kReportPrint = 0x803456A8;  // OSReport
constexpr u32 kReqAnimAll = 0x8036F8BC;
constexpr u32 kAddAnimAll = 0x8036FB5C;
constexpr u32 kAnimAll = 0x80370928;
constexpr u32 kLoadJoint = 0x80370E44;
constexpr u32 kAddChild = 0x803717A8;
constexpr u32 kSetFlagsAll = 0x80371D9C;
constexpr u32 kClearFlagsAll = 0x80371F9C;
constexpr u32 kSetMtxDirtySub = 0x803732E8;
constexpr u32 kMemFree = 0x8037F1B0;
constexpr u32 kMemAlloc = 0x8037F1E4;
constexpr u32 kAssert = 0x80388220;
constexpr u32 kSetupProc = 0x8038FD54;
constexpr u32 kRemoveProc = 0x8038FE24;
constexpr u32 kGObjCreate = 0x803901F0;
constexpr u32 kGObjFree = 0x80390228;
constexpr u32 kSetupGXLink = 0x8039069C;
constexpr u32 kGObjObject = 0x80390A70;
constexpr u32 kInitUserDataCall = 0x80390B68;  // GObj_InitUserData
constexpr u32 kCreateText = 0x803A5ACC;
constexpr u32 kFreeText = 0x803A5CC4;
constexpr u32 kSetTextId = 0x803A6368;
constexpr u32 kCreateTextBox = 0x803A6754;
constexpr u32 kAddTextLine = 0x803A6B98;

// Guest data.
constexpr u32 kMenuState = 0x804A04F0;
// Guest word that holds the pointer to the screen's GObj; the constructor stores kScreenGObj in
// it.
constexpr u32 kScreenGObjWord = 0x804D6C20;
constexpr u32 kCurrentProc = 0x804D7838;
constexpr u32 kRunPhase = 0x804D783C;
constexpr u32 kClosingRange = 0x803EEC10;
constexpr u32 kClosingEnd = 0x803EEC14;
constexpr u32 kArrowRange = 0x803EEC1C;
constexpr u32 kLabelTextIds = 0x803EEC4C;
constexpr u32 kUnitTextIds = 0x803EEC7C;
constexpr u32 kTextColour = 0x804D4B64;
constexpr u32 kUnsignedBias = 0x804DBFF0;
constexpr u32 kLabelOffsetX = 0x804DBFF8;
constexpr u32 kLabelHeight = 0x804DBFFC;
constexpr u32 kSignedBias = 0x804DC000;
constexpr u32 kRankingScale = 0x804DC008;
constexpr u32 kStartValue = 0x804DC00C;
constexpr u32 kUnitShift = 0x804DC010;
constexpr u32 kUnitBox = 0x804DC014;

// Fixture memory.
constexpr u32 kScreenGObj = 0x80600000;  // GObjs 0x100 apart in creation order
// Must stay one 0x100 step after kScreenGObj, because the kGObjCreate callback recognises the
// second object created by this address and gives it the cursor joint.
constexpr u32 kCursorGObj = 0x80600100;
constexpr u32 kInputGObj = 0x80600200;
// The offsets used by the tests are: byte +1 the cursor row, byte +4 the first row shown, byte +6
// the owner, +8 ten joint pointers, +0x30 ten label texts, +0x74 the cursor GObj.
constexpr u32 kRecord = 0x80600400;  // a Diagram3Data
constexpr u32 kRules = 0x80600500;
constexpr u32 kProc = 0x80600600;
constexpr u32 kJointBase = 0x80610000;  // joint i of the model at kJointBase + 0x100 i
constexpr u32 kJointStride = 0x100;
constexpr u32 kCursorJoint = 0x80618000;
// There is room for 819 texts before the addresses run into kIconBase: 0x20000 bytes at 0xA0 each.
constexpr u32 kTextBase = 0x80620000;  // texts, 0xA0 apart in creation order
constexpr u32 kIconBase = 0x80640000;  // icon joints, 0x100 apart
constexpr u32 kNameTexts = 0x80660000; // GetNameText(n) = kNameTexts + 0x10 n

// Joint 9, the second row marker, is at 0x80610900. An index of 0x80 would land on kCursorJoint,
// so indices must stay below that.
inline u32 joint_at(u32 i) { return kJointBase + kJointStride * i; }

// The constructor's callbacks capture this, so a fixture must stay at the address where it was
// built; copying or moving one would leave the callbacks tied to the old object.
struct Diagram3Fixture {
  testing::PortFixture f;
  // The three bump pointers only move forward. A test that wants the same addresses in a second
  // run has to set them back itself.
  u32 next_text = kTextBase;
  u32 next_icon = kIconBase;
  u32 next_gobj = kScreenGObj;
  // Buttons reported by the next kMenuInput call; zero means that none is pressed.
  u32 mask = 0;
  u32 name_count = 3;
  // The callbacks index these tables with at(), so asking for a rank past the end, here 5 or more,
  // throws std::out_of_range instead of answering with garbage.
  std::vector<u32> ranked_names = {7, 3, 5, 120, 120};  // GetRankedName by rank
  std::vector<u32> ranked_fighters = {4, 9, 2, 25, 25};
  std::vector<std::pair<u32, u32>> aggregated = {{6, 3}, {8, 2}, {25, 0}, {25, 0}, {25, 0}};  // fighter, count
  u32 stat_value = 1234;  // GetStatValue for every subject

  Diagram3Fixture() {
    f.register_unit("vantor/mn/mndiagram3");
    using P = std::pair<u32, u32>;
    // Each number counts places in the function's code that call the callee, not calls made in a
    // run. kHandleInput has five sites for kFreeText, yet a single press can free ten labels,
    // since one site in a loop is used repeatedly.
    const std::vector<std::pair<u32, std::vector<P>>> sites = {
        {kPopulateRankings,
         {{kIsIconOnlyStat, 2}, {kLocalPosition, 3}, {kCreateTextBox, 2}, {kGetRankedName, 1}, {kGetNameText, 1},
          {kAddTextLine, 3}, {kGetRankedFighter, 1}, {kCreateFighterIcon, 2}, {kAssert, 6}, {kSetMtxDirtySub, 2},
          {kAddChild, 2}, {kGetAggregatedFighterRank, 3}, {kFormatDecimal, 3}, {kGetStatValue, 2}, {kIsTimeStat, 1},
          {kFormatTime, 1}, {kIsDistanceStat, 2}, {kConvertDistance, 1}, {kIntToStr, 1}, {kIsPercentageStat, 1},
          {kCreateText, 1}, {kIsDistanceOverflow, 1}, {kSetTextId, 2}}},
        {kHandleInput,
         {{kMenuInput, 1}, {kSound, 8}, {kGetGameRules, 2}, {kClearDetailView, 7}, {kGObjFree, 3}, {kFreeText, 5},
          {kMenuSwitch, 1}, {kDiagram2Init, 1}, {kDiagramInit, 1}, {kGetNameCount, 1}, {kLocalPosition, 3},
          {kCreateText, 3}, {kSetTextId, 3}, {kPopulateRankings, 5}, {kAssert, 22}, {kSetMtxDirtySub, 6}}},
        {kUpdateScrollArrows, {{kStepAnim, 2}, {kClearFlagsAll, 2}, {kSetFlagsAll, 2}}},
        {kOnAnimComplete, {{kStepAnim, 1}, {kGObjFree, 1}}},
        {kThink, {{kUpdateScrollArrows, 1}, {kGObjFree, 1}, {kRemoveProc, 1}, {kSetupProc, 1}, {kSetFlagsAll, 1}}},
        {kFreeUserData, {{kMemFree, 1}}},
        {kInitUserData, {{kGetGameRules, 1}}},
        {kCreate,
         {{kGObjCreate, 1}, {kLoadJoint, 1}, {kGObjObject, 1}, {kSetupGXLink, 1}, {kAddAnimAll, 1},
          {kReqAnimAll, 1}, {kAnimAll, 1}, {kMemAlloc, 1}, {kReportPrint, 1}, {kAssert, 1}, {kInitUserData, 1},
          {kInitUserDataCall, 1}, {kFindJoint, 1}, {kSetupProc, 1}}},
        {kInit,
         {{kCreate, 1}, {kGObjCreate, 2}, {kLoadJoint, 1}, {kGObjObject, 1}, {kSetupGXLink, 1}, {kAddAnimAll, 1},
          {kReqAnimAll, 1}, {kAnimAll, 1}, {kAssert, 10}, {kSetMtxDirty, 3}, {kLocalPosition, 1}, {kCreateText, 1},
          {kSetTextId, 1}, {kPopulateRankings, 1}, {kSetupProc, 1}}},
    };
    for (const auto& [function, callees] : sites) plant_call_counts(f, function, callees);

    // These callees need no computed answer. Their calls are still recorded, which is how tests
    // check the arguments and the order of sounds, frees and dirty marks.
    for (const u32 a : {kSound, kMenuSwitch, kSetMtxDirty, kAddChild, kSetFlagsAll, kClearFlagsAll, kSetMtxDirtySub,
                        kMemFree, kAssert, kReportPrint, kReqAnimAll, kAddAnimAll, kAnimAll, kGObjObject, kSetupGXLink,
                        kRemoveProc, kGObjFree, kFreeText, kSetTextId, kAddTextLine, kDiagramInit, kDiagram2Init,
                        kClearDetailView, kFormatDecimal, kFormatTime, kIntToStr})
      f.stub(a);
    f.stub(kMenuInput, [this](rt::Cpu& c) { c.regs.gpr[3] = mask; });
    f.stub(kGetGameRules, [](rt::Cpu& c) { c.regs.gpr[3] = kRules; });
    f.stub(kGetNameCount, [this](rt::Cpu& c) { c.regs.gpr[3] = name_count; });
    // A distinct address per name shows which name was asked for: name 7 gives 0x80660070.
    f.stub(kGetNameText, [](rt::Cpu& c) { c.regs.gpr[3] = kNameTexts + 0x10 * c.regs.gpr[3]; });
    // The kind tests as records screen 2 answers them.
    const auto kind_test = [this](u32 addr, bool (*test)(u32)) {
      f.stub(addr, [test](rt::Cpu& c) { c.regs.gpr[3] = test(c.regs.gpr[3] & 0xFF) ? 1 : 0; });
    };
    kind_test(kIsTimeStat, [](u32 k) { return k == 11; });
    kind_test(kIsDistanceStat, [](u32 k) { return k >= 14 && k <= 17; });
    kind_test(kIsPercentageStat, [](u32 k) { return k == 3 || k == 12 || k == 13; });
    kind_test(kIsIconOnlyStat, [](u32 k) { return k >= 21 && k <= 23; });
    // r4 carries the rank, again as a byte; r3 is ignored, so both owners of a ranking would get
    // the same answers.
    f.stub(kGetRankedName, [this](rt::Cpu& c) { c.regs.gpr[3] = ranked_names.at(c.regs.gpr[4] & 0xFF); });
    f.stub(kGetRankedFighter, [this](rt::Cpu& c) { c.regs.gpr[3] = ranked_fighters.at(c.regs.gpr[4] & 0xFF); });
    // The result goes through the pointer in r3 and not into a register. The fighter is the byte
    // at +0; the words at +8 and +12 form a big-endian 64-bit value whose low half is the count.
    // Rank 0 writes fighter 6 and count 3.
    f.stub(kGetAggregatedFighterRank, [this](rt::Cpu& c) {
      const auto [fighter, count] = aggregated.at(c.regs.gpr[5] & 0xFF);
      rt::write8(c, c.regs.gpr[3], u8(fighter));
      rt::write32(c, c.regs.gpr[3] + 8, 0);
      rt::write32(c, c.regs.gpr[3] + 12, count);
    });
    f.stub(kGetStatValue, [this](rt::Cpu& c) { c.regs.gpr[3] = stat_value; });
    // Integer division drops the remainder: the default stat value 1234 becomes 12.
    f.stub(kConvertDistance, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] / 100; });
    // The limit itself still fits: 99,999 answers 0 and 100,000 answers 1.
    f.stub(kIsDistanceOverflow, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[3] > 99'999 ? 1 : 0; });
    // Plain texts and text boxes draw from one allocator, so their addresses show the creation
    // order across both kinds.
    f.stub(kCreateText, [this](rt::Cpu& c) { c.regs.gpr[3] = take_text(); });
    f.stub(kCreateTextBox, [this](rt::Cpu& c) { c.regs.gpr[3] = take_text(); });
    f.stub(kCreateFighterIcon, [this](rt::Cpu& c) {
      c.regs.gpr[3] = next_icon;
      next_icon += 0x100;
    });
    // The world position of a joint: (1, 2, 3).
    f.stub(kLocalPosition, [](rt::Cpu& c) {
      // r5 is the output vector. The joint in r3 is ignored, so every joint reports the same
      // position until a test replaces this callback.
      const u32 vec = c.regs.gpr[5];
      rt::write32(c, vec, 0x3F800000);      // 1.0
      rt::write32(c, vec + 4, 0x40000000);  // 2.0
      rt::write32(c, vec + 8, 0x40400000);  // 3.0
    });
    f.stub(kGObjCreate, [this](rt::Cpu& c) {
      c.regs.gpr[3] = next_gobj;
      // Links the joint here because kGObjObject is stubbed without a callback that would store
      // one. Only the second object gets the cursor joint; the others get null.
      rt::write32(c, next_gobj + 0x28, next_gobj == kCursorGObj ? kCursorJoint : 0);
      next_gobj += 0x100;
    });
    f.stub(kLoadJoint, [](rt::Cpu& c) {
      // Tells the two models apart by the description pointer in r3. Anything but the cursor's
      // value yields the screen model's root, joint 0.
      c.regs.gpr[3] = c.regs.gpr[3] == 0x11110000 ? kCursorJoint : joint_at(0);
    });
    // Every allocation returns the same record whatever its size, so two live records cannot exist
    // side by side in this fixture.
    f.stub(kMemAlloc, [](rt::Cpu& c) { c.regs.gpr[3] = kRecord; });
    // Stores r6 as the GObj's user data at +0x2C, the same link that the constructor sets up by
    // hand below.
    f.stub(kInitUserDataCall, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x2C, c.regs.gpr[6]); });
    // Writes one joint pointer per call: r4 is the destination and r5 the index.
    f.stub(kFindJoint, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[4], joint_at(c.regs.gpr[5])); });
    f.stub(kSetupProc, [](rt::Cpu& c) { c.regs.gpr[3] = kProc; });
    // A float result comes back in f1, and both halves of the paired register are set. The value
    // 5.0 lies below the 9.0 stored at kClosingEnd.
    f.stub(kStepAnim, [](rt::Cpu& c) { c.regs.fpr[1] = {5.0, 5.0}; });

    // The models: the screen's joint description, the cursor's 0x11110000.
    f.set_u32(0x804A0844, 0x22220000);
    // Has to match the value compared in the kLoadJoint callback, otherwise the cursor would load
    // as joint 0.
    f.set_u32(0x804A0854, 0x11110000);
    // With the screen word, user data and joints already in place, a test can call a function that
    // expects an open screen without running kCreate or kInit first.
    f.set_u32(kScreenGObjWord, kScreenGObj);
    f.set_u32(kScreenGObj + 0x2C, kRecord);
    for (u32 i = 0; i < 10; ++i) f.set_u32(kRecord + 8 + 4 * i, joint_at(i));
    // Row markers: rows 0 and 1 at y 10 and 7 (a step of -3) at x 4, z 5;
    // the ranking's base and next row at y 20 and 16 (a step of -4).
    set_translation(joint_at(8), 4.0f, 10.0f, 5.0f);
    set_translation(joint_at(9), 4.0f, 7.0f, 5.0f);
    set_translation(joint_at(6), 0.0f, 20.0f, 0.0f);
    set_translation(joint_at(7), 0.0f, 16.0f, 0.0f);
    // Label ids start at 0x200 and unit ids at 0x300, so a recorded id reveals both its table and
    // its kind. Every third unit entry, from kind 0, is 0xFFFF; kind 1 has 0x301.
    for (u32 k = 0; k < 24; ++k) {
      f.set_u16(kLabelTextIds + 2 * k, u16(0x200 + k));
      f.set_u16(kUnitTextIds + 2 * k, u16(k % 3 == 0 ? 0xFFFF : 0x300 + k));
    }
    // This is 2^52. PowerPC code converts an unsigned word n by placing it under the high word
    // 0x43300000, which reads as the double 2^52 + n, and subtracting this bias.
    f.set_f64(kUnsignedBias, 4503599627370496.0);
    // This is 2^52 + 2^31, for signed words. The sign bit is flipped before the word is stored, so
    // 9 becomes 0x80000009 and the subtraction gives 9.0.
    f.set_f64(kSignedBias, 4503601774854144.0);
    // These constants are distinct and exact in binary, so tests may compare floats for equality
    // and see which constant reached an argument.
    f.set_f32(kLabelOffsetX, 0.5f);
    f.set_f32(kLabelHeight, 0.75f);
    f.set_f32(kRankingScale, 0.0625f);
    f.set_f32(kStartValue, 0.25f);
    f.set_f32(kUnitShift, 1.5f);
    f.set_f32(kUnitBox, 0.125f);
    f.set_f32(kClosingEnd, 9.0f);
    f.set_u32(kTextColour, 0xA1B2C3D4);
  }

  void set_translation(u32 jobj, f32 x, f32 y, f32 z) {
    f.set_f32(jobj + 0x38, x);
    f.set_f32(jobj + 0x3C, y);
    f.set_f32(jobj + 0x40, z);
  }
  // Changes just these three bytes of the record. The owner is kept as a raw byte, so values such
  // as 0x80 or 0xFF can be tested as well as 0 and 1.
  void set_view(u32 owner, u32 cursor_row, u32 first_row) {
    f.set_u8(kRecord + 6, u8(owner));
    f.set_u8(kRecord + 1, u8(cursor_row));
    f.set_u8(kRecord + 4, u8(first_row));
  }
  u32 take_text() {
    const u32 t = next_text;
    next_text += 0xA0;
    return t;
  }
  u32 byte(u32 a) { return rt::read8(f.cpu(), a); }
  u32 word(u32 a) { return rt::read32(f.cpu(), a); }
  // Copies the bits instead of converting the number: 0x3F800000 reads as 1.0, not as 1065353216.
  f32 single(u32 a) {
    const u32 bits = word(a);
    f32 v;
    static_assert(sizeof v == sizeof bits);
    __builtin_memcpy(&v, &bits, sizeof v);
    return v;
  }
  // Integer arguments start at r3. Registers beyond the list keep what they held before.
  void set_regs(std::initializer_list<u32> args) {
    u32 n = 3;
    for (const u32 a : args) f.cpu().regs.gpr[n++] = a;
  }
  void run(u32 function, std::initializer_list<u32> args = {}) {
    set_regs(args);
    f.call(function);
  }
  // What a callee got in rN, call by call.
  std::vector<u32> args_of(u32 target, u32 n = 3) {
    std::vector<u32> out;
    for (const auto& c : f.calls_to(target)) out.push_back(c.arg(n));
    return out;
  }
};

}  // namespace korv::game::mn_diagram3_fixture
