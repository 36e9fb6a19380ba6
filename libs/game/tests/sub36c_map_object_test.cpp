// Map-object creation and the stage scale on the port fixture: the record's
// stores in their order with every bit a read-modify-write, the scale root
// joint built on the frame, the own camera, the marked joints, the
// processes, the branch without a model, and the reports and stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <map>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "sub36c_fixture.h"
#include "testing/fatal_text.h"

namespace korv::game::sub36c_tests {
namespace {

constexpr u32 Ground_GetStageGObj = 0x801C14D0;
constexpr u32 Ground_801C0498 = 0x801C0498;
constexpr u32 GObj_Create = 0x803901F0, OSReport = 0x803456A8, TUL_MemAlloc = 0x8037F1E4;
constexpr u32 TUL_GObjFree = 0x80390228, GObj_InitUserData = 0x80390B68, grMaterial_801C95C4 = 0x801C95C4;
constexpr u32 grDatFiles_GetArchive = 0x801C6324, grDatFiles_801C6330 = 0x801C6330, Assert = 0x80388220;
constexpr u32 TUL_JObjLoadJoint = 0x80370E44, Ground_801C34AC = 0x801C34AC, TUL_JObjAddNext = 0x80371A04;
constexpr u32 lb_80013B14 = 0x80013B14, TUL_GObjObject = 0x80390A70, GObj_SetupGXLinkMax = 0x8039075C;
constexpr u32 Ground_801C2BD4 = 0x801C2BD4, Ground_801C3FA4 = 0x801C3FA4, lb_8000F9F8 = 0x8000F9F8;
constexpr u32 TUL_JObjAlloc = 0x8037210C, PSMTXIdentity = 0x803421A4, TUL_GObj_SetupProc = 0x8038FD54;

constexpr u32 kSlots = 0x8049EE10, kRoot0 = 0x80520000, kRoot1 = 0x80520100, kDescs = 0x80521000;
constexpr u32 kStageData = 0x80522000, kCallbacks = 0x80523000;
constexpr u32 kGObj = 0x80540000, kCamGObj = 0x80541000, kRecord = 0x80542000, kModel = 0x80543000;
constexpr u32 kScaleRoot = 0x80544000, kCamObj = 0x80545000, kJointDesc = 0x80530000, kCamDesc = 0x80531000;
constexpr u32 kMarked = 0x80532000, kTemplate = 0x803B7E0C;
// The function under test uses a 208-byte frame below the initial stack top. The tests expect the
// scale root joint's descriptor inside it, at +0x58 when the stage file has a model and at +0x14
// when it has none.
constexpr u32 kFrame = testing::kStackTop - 208;

// Lays out stage data for object index 2 and scripts the callees' answers, so that a test changes
// just the input it is about before the call. The stubs read gobjs, joints, marked, record and
// archive when they are called, so a change made after construction still takes effect.
struct Creation : Stage {
  // Handed out front to back by GObj_Create: the map object first, then the object of its camera.
  std::vector<u32> gobjs = {kGObj, kCamGObj};
  // The model is loaded before the scale root. The branch without a model loads the scale root
  // alone, so its test cuts this list down to that one entry.
  std::vector<u32> joints = {kModel, kScaleRoot};
  std::vector<std::vector<u8>> root_descs;  // the descriptor each scale root joint was loaded from
  // Maps a joint index to the address that Ground_801C3FA4 answers; an index that is not a key
  // yields 0.
  std::map<u32, u32> marked = {{3, 0x80550003}, {7, 0x80550007}};
  u32 record = kRecord, archive = kSlots;

  Creation() {
    // One entry per call site in code order, the failure branches included. The position in this
    // list is the number that at() takes, so inserting an entry shifts the numbers in the
    // expectations behind it.
    sites(Ground_GetStageGObj,
          {GObj_Create, OSReport, TUL_MemAlloc, OSReport, TUL_GObjFree, GObj_InitUserData, grMaterial_801C95C4,
           grDatFiles_GetArchive, Assert, grDatFiles_801C6330, TUL_JObjLoadJoint, Ground_801C34AC, TUL_JObjLoadJoint,
           OSReport, TUL_JObjAddNext, GObj_Create, lb_80013B14, TUL_GObjObject, GObj_SetupGXLinkMax, Ground_801C2BD4,
           TUL_GObjObject, Ground_801C3FA4, lb_8000F9F8, TUL_JObjAlloc, PSMTXIdentity, TUL_JObjLoadJoint, OSReport,
           TUL_JObjAddNext, TUL_GObjObject, TUL_GObj_SetupProc, TUL_GObj_SetupProc});
    f.stub(GObj_Create, [this](rt::Cpu& c) { c.regs.gpr[3] = take(gobjs); });
    f.stub(TUL_MemAlloc, [this](rt::Cpu& c) { c.regs.gpr[3] = record; });
    // The scale root's descriptor lies in the caller's frame, so its 64 bytes are copied while the
    // call runs; after the return they could be overwritten. The model's descriptor has a fixed
    // address and is passed over.
    f.stub(TUL_JObjLoadJoint, [this](rt::Cpu& c) {
      if (c.regs.gpr[3] != kJointDesc) {
        std::vector<u8> bytes(64);
        for (u32 k = 0; k < 64; ++k) bytes[k] = rt::read8(c, c.regs.gpr[3] + k);
        root_descs.push_back(bytes);
      }
      c.regs.gpr[3] = take(joints);
    });
    f.stub(grDatFiles_GetArchive, [this](rt::Cpu& c) { c.regs.gpr[3] = archive; });
    answer(grDatFiles_801C6330, kSlots + 12);
    answer(lb_80013B14, kCamObj);
    f.stub(Ground_801C3FA4, [this](rt::Cpu& c) {
      const auto it = marked.find(c.regs.gpr[4]);
      c.regs.gpr[3] = it == marked.end() ? 0 : it->second;
    });
    answer(TUL_JObjAlloc, 0x80546000);
    for (const u32 a : {OSReport, TUL_GObjFree, GObj_InitUserData, grMaterial_801C95C4, Ground_801C34AC,
                        TUL_JObjAddNext, TUL_GObjObject, GObj_SetupGXLinkMax, Ground_801C2BD4, lb_8000F9F8,
                        PSMTXIdentity, TUL_GObj_SetupProc})
      f.stub(a);
    // Throwing unwinds out of the whole run, so nothing behind a failed assertion executes.
    f.stub(Assert, [](rt::Cpu&) { throw std::string("assert"); });
    // The number of argument registers that matter for each callee, in step with the argument
    // lists in the expectations.
    widths = {{GObj_Create, 3}, {OSReport, 3}, {TUL_MemAlloc, 1}, {TUL_GObjFree, 1}, {GObj_InitUserData, 4},
              {grMaterial_801C95C4, 1}, {grDatFiles_GetArchive, 0}, {grDatFiles_801C6330, 1}, {TUL_JObjLoadJoint, 1},
              {Ground_801C34AC, 3}, {TUL_JObjAddNext, 2}, {lb_80013B14, 1}, {TUL_GObjObject, 3},
              {GObj_SetupGXLinkMax, 3}, {Ground_801C2BD4, 1}, {Ground_801C3FA4, 2}, {lb_8000F9F8, 1},
              {TUL_JObjAlloc, 0}, {PSMTXIdentity, 1}, {TUL_GObj_SetupProc, 3}, {Assert, 3}};

    f.set_u8(0x804D7849, 0x0A);  // joint kind
    f.set_u8(0x804D784B, 0x0C);  // camera kind
    // The 5 at kRoot0 + 0x0C is the count of map objects: index 2 lies below it and gets a model,
    // index 5 does not.
    f.set_u32(kSlots + 4, kRoot0);
    f.set_u32(kRoot0 + 0x0C, 5);
    // The slot that grDatFiles_801C6330 answers leads through its root to the descriptors. They
    // are 52 bytes each, so entry 2 starts at 0x80521000 + 104 = 0x80521068.
    f.set_u32(kSlots + 12 + 4, kRoot1);
    f.set_u32(kRoot1 + 0x08, kDescs);
    // The 7 selects a pointer in the stage table, which leads to entries of 20 bytes. The flags of
    // entry 2 are at 0x80523000 + 40 + 16 = 0x80523038, and 0x20000000 is the one that asks for a
    // camera.
    f.set_u32(kStageInfo + 0x88, 7);
    f.set_u32(kStageDatas + 4 * 7, kStageData);
    f.set_u32(kStageData + 4, kCallbacks);
    f.set_u32(kCallbacks + 20 * 2 + 0x10, 0x20000000);
    const u32 d = kDescs + 52 * 2;
    f.set_u32(d + 0x00, kJointDesc);
    f.set_u32(d + 0x10, kCamDesc);
    f.set_u32(d + 0x2C, kMarked);
    // Only the first three of the four halfwords written below are in the list; the 5 behind them
    // must not be looked up.
    f.set_u32(d + 0x30, 3);
    u32 at = 0;
    for (const u16 h : {u16(3), u16(0xFFFF), u16(7), u16(5)}) {
      f.set_u16(kMarked + at, h);
      at += 2;
    }
    // Each word of the template is different, so a word that is left out or copied to the wrong
    // place shows up in the descriptor check.
    for (u32 k = 0; k < 64; k += 4) f.set_u32(kTemplate + k, 0xA0B0C000 + k);
    // With all bits of the record set beforehand, clearing a flag changes the stored byte and can
    // be told apart from the clearing before it.
    for (u32 k = 0; k < 0x204; ++k) f.set_u8(kRecord + k, 0xFF);
    f.set_u32(kStageInfo + 0x6B0, 0x80560000);
    f.set_f32(0x80560000, 1.2345678f);
  }
  // Removes and returns the front entry. A call beyond the scripted ones gets 0xEEEEEEEE, which
  // stands out in the call texts and cannot pass for a failed creation, as 0 would.
  static u32 take(std::vector<u32>& from) {
    if (from.empty()) return 0xEEEEEEEE;
    const u32 v = from.front();
    from.erase(from.begin());
    return v;
  }
  // Calls the creation with the index in r3 and keeps, in order, only the stores into the pages of
  // the record (80542) and the camera object (80541). Effects elsewhere, such as the entry in the
  // object table, have to be read from memory afterwards.
  std::vector<std::string> run(u32 index) {
    f.cpu().regs.gpr[3] = index;
    const auto log = f.call(Ground_GetStageGObj);
    std::vector<std::string> out;
    for (const auto& t : testing::store_texts(log))
      if (t.rfind("80542", 0) == 0 || t.rfind("80541", 0) == 0) out.push_back(t);
    return out;
  }
  // The return address of call site k, or 0 ("a site of its callee") for a
  // callee with several.
  u32 at(u32 k) const {
    // Site k sits in word k of the function and returns to the word behind it: site 10 returns to
    // 0x801C14D0 + 44 = 0x801C14FC.
    const u32 ret = Ground_GetStageGObj + 4 * (k + 1);
    for (const auto& [callee, by_function] : returns)
      if (one_of_several(callee, ret)) return 0;
    return ret;
  }
};

// Starting from FF, the byte at +0x10 loses 0x80, 0x40, 0x04, 0x02, 0x01 and 0x10 in that order
// and ends as 28. The second 3F changes no bit but is still a store of its own. The byte at +0x11
// loses its top three bits.
std::vector<std::string> record_stores(u32 index) {
  std::vector<std::string> out = {
      fmt::format("80542014: {:08X}", index), "80542004: 80540000", "80542010: 7F", "80542010: 3F", "80542010: 3F",
      "80542008: 00000000", "8054200C: 00000000", "8054201C: 00000000", "80542010: 3B", "80542010: 39",
      "80542011: 1F", "80542010: 38", "80542018: 00000000", "80542010: 28"};
  // The words from +0x20 to +0x3C held all ones before the call, so only the store log can prove
  // these writes.
  for (u32 k = 0; k < 8; ++k) out.push_back(fmt::format("{:08X}: FFFFFFFF", kRecord + 0x20 + 4 * k));
  return out;
}

TEST(Sub36cMapObjectCreation, FromTheStageFileWithCameraAndMarkedJoints) {
  Creation c;
  auto stores = c.run(2);
  EXPECT_EQ(c.f.cpu().regs.gpr[3], kGObj);
  EXPECT_EQ(c.f.cpu().regs.gpr[1], testing::kStackTop);
  std::vector<std::string> want = record_stores(2);
  // The camera object receives a 64-bit value with only bit 3 set. Then +0x18 of the record,
  // zeroed among the common stores, is pointed at that object.
  want.push_back("80541020: 0000000000000008");
  want.push_back("80542018: 80541000");
  EXPECT_EQ(stores, want);
  // Sites 21 and 22 repeat for the marked joints. The halfword 0xFFFF arrives sign-extended as
  // 0xFFFFFFFF and finds no joint, so lb_8000F9F8 is left out for it and the loop goes on to 7.
  EXPECT_EQ(c.calls(), (std::vector<std::string>{
                           call_text(GObj_Create, {3, 5, 0}, c.at(0)),
                           call_text(TUL_MemAlloc, {0x204}, c.at(2)),
                           call_text(GObj_InitUserData, {kGObj, 3, 0x801C0478, kRecord}, c.at(5)),
                           call_text(grMaterial_801C95C4, {kGObj}, c.at(6)),
                           call_text(grDatFiles_GetArchive, {}, c.at(7)),
                           call_text(grDatFiles_801C6330, {2}, c.at(9)),
                           call_text(TUL_JObjLoadJoint, {kJointDesc}, c.at(10)),
                           call_text(Ground_801C34AC, {2, kModel, kJointDesc}, c.at(11)),
                           call_text(TUL_JObjLoadJoint, {kFrame + 0x58}, c.at(12)),
                           call_text(TUL_JObjAddNext, {kModel, kScaleRoot}, c.at(14)),
                           call_text(GObj_Create, {17, 19, 0}, c.at(15)),
                           call_text(lb_80013B14, {kCamDesc}, c.at(16)),
                           call_text(TUL_GObjObject, {kCamGObj, 0x0C, kCamObj}, c.at(17)),
                           call_text(GObj_SetupGXLinkMax, {kCamGObj, 0x801C5F60, 5}, c.at(18)),
                           call_text(Ground_801C2BD4, {kCamObj}, c.at(19)),
                           call_text(TUL_GObjObject, {kGObj, 0x0A, kScaleRoot}, c.at(20)),
                           call_text(Ground_801C3FA4, {kGObj, 3}, c.at(21)),
                           call_text(lb_8000F9F8, {0x80550003}, c.at(22)),
                           call_text(Ground_801C3FA4, {kGObj, 0xFFFFFFFF}, c.at(21)),
                           call_text(Ground_801C3FA4, {kGObj, 7}, c.at(21)),
                           call_text(lb_8000F9F8, {0x80550007}, c.at(22)),
                           call_text(TUL_GObj_SetupProc, {kGObj, 0x801C1CD0, 1}, c.at(29)),
                           call_text(TUL_GObj_SetupProc, {kGObj, 0x801C1D38, 4}, c.at(30)),
                       }));
  // The scale root joint's descriptor: the template with the scale as (s, s, s).
  ASSERT_EQ(c.root_descs.size(), 1u);
  // The copied bytes are put together in big-endian order. The three words from +0x20 to +0x28
  // hold the scale, and the other thirteen must still be the template's.
  for (u32 k = 0; k < 64; k += 4) {
    const auto& b = c.root_descs[0];
    const u32 word = u32(b[k]) << 24 | u32(b[k + 1]) << 16 | u32(b[k + 2]) << 8 | b[k + 3];
    EXPECT_EQ(word, k >= 0x20 && k < 0x2C ? std::bit_cast<u32>(1.2345678f) : 0xA0B0C000 + k) << k;
  }
  // The object is entered in the stage's table under its own index, at +0x188 for index 2.
  EXPECT_EQ(rt::read32(c.f.cpu(), kStageInfo + 0x180 + 4 * 2), kGObj);
}

TEST(Sub36cMapObjectCreation, CameraNeedsBothTheFlagAndADescriptor) {
  // One condition fails at a time: first the flag with a null descriptor, then a descriptor with
  // all flags but 0x20000000.
  for (const auto& [flags, desc] : std::vector<std::pair<u32, u32>>{{0x20000000, 0}, {0xDFFFFFFF, kCamDesc}}) {
    SCOPED_TRACE(fmt::format("{:#x} {:#x}", flags, desc));
    Creation c;
    c.f.set_u32(kCallbacks + 20 * 2 + 0x10, flags);
    c.f.set_u32(kDescs + 52 * 2 + 0x10, desc);
    c.f.set_u32(kDescs + 52 * 2 + 0x30, 0);  // no marked joints either
    // Without a camera, +0x18 of the record keeps the zero from the common stores.
    EXPECT_EQ(c.run(2), record_stores(2));
    EXPECT_EQ(c.f.calls_to(GObj_Create).size(), 1u);
    EXPECT_TRUE(c.f.calls_to(lb_80013B14).empty());
    EXPECT_TRUE(c.f.calls_to(Ground_801C3FA4).empty());
    EXPECT_EQ(c.f.cpu().regs.gpr[3], kGObj);
  }
}

TEST(Sub36cMapObjectCreation, WithoutAModelInTheStageFile) {
  // A null allocation skips the identity matrix and the store at +0x74, but the remaining steps
  // still run and TUL_JObjAddNext gets the null as its first argument.
  for (const u32 alloc : {0x80546000u, 0u}) {
    SCOPED_TRACE(alloc);
    Creation c;
    c.f.set_u32(kStageInfo + 0x6B0, 0);
    c.answer(TUL_JObjAlloc, alloc);
    c.joints = {kScaleRoot};
    c.f.set_u32(0x80546074, 0x12345678);
    c.f.cpu().regs.gpr[3] = 5;  // the number of map objects in the file
    std::vector<std::string> stores;
    // The stores of interest go to the allocated joint, which run() would filter out, so the
    // function is called directly here.
    for (const auto& t : testing::store_texts(c.f.call(Ground_GetStageGObj)))
      if (t.rfind("80546", 0) == 0) stores.push_back(t);
    EXPECT_EQ(stores, alloc ? std::vector<std::string>{"80546074: 00000000"} : std::vector<std::string>{});
    std::vector<std::string> want = {
        call_text(GObj_Create, {3, 5, 0}, c.at(0)),
        call_text(TUL_MemAlloc, {0x204}, c.at(2)),
        call_text(GObj_InitUserData, {kGObj, 3, 0x801C0478, kRecord}, c.at(5)),
        call_text(grMaterial_801C95C4, {kGObj}, c.at(6)),
        call_text(grDatFiles_GetArchive, {}, c.at(7)),
        call_text(TUL_JObjAlloc, {}, c.at(23)),
    };
    if (alloc) want.push_back(call_text(PSMTXIdentity, {alloc + 0x44}, c.at(24)));
    want.push_back(call_text(TUL_JObjLoadJoint, {kFrame + 0x14}, c.at(25)));
    want.push_back(call_text(TUL_JObjAddNext, {alloc, kScaleRoot}, c.at(27)));
    want.push_back(call_text(TUL_GObjObject, {kGObj, 0x0A, kScaleRoot}, c.at(28)));
    want.push_back(call_text(TUL_GObj_SetupProc, {kGObj, 0x801C1CD0, 1}, c.at(29)));
    want.push_back(call_text(TUL_GObj_SetupProc, {kGObj, 0x801C1D38, 4}, c.at(30)));
    EXPECT_EQ(c.calls(), want);
    ASSERT_EQ(c.root_descs.size(), 1u);
    // The single 1.0 is 0x3F800000, so its top byte is 3F; a template word left in place would
    // show A0.
    EXPECT_EQ(c.root_descs[0][0x20], 0x3F);  // 1.0 when there is no map data
    EXPECT_EQ(c.root_descs[0][0x28], 0x3F);
    EXPECT_EQ(rt::read32(c.f.cpu(), kStageInfo + 0x180 + 4 * 5), kGObj);
    EXPECT_EQ(c.f.cpu().regs.gpr[3], kGObj);
  }
}

TEST(Sub36cMapObjectCreation, ReportsAndStops) {
  {
    SCOPED_TRACE("no entity");
    Creation c;
    c.gobjs = {0};
    // A null object is reported and null is returned before any memory is requested.
    c.run(2);
    EXPECT_EQ(c.calls(), (std::vector<std::string>{call_text(GObj_Create, {3, 5, 0}, c.at(0)),
                                                   call_text(OSReport, {0x803E00F8, 0x803E00C0, 1314}, c.at(1))}));
    EXPECT_EQ(c.f.cpu().regs.gpr[3], 0u);
  }
  {
    SCOPED_TRACE("no record");
    Creation c;
    // The object already exists when the allocation fails, so it is freed again before null is
    // returned.
    c.record = 0;
    c.run(2);
    EXPECT_EQ(c.calls(), (std::vector<std::string>{call_text(GObj_Create, {3, 5, 0}, c.at(0)),
                                                   call_text(TUL_MemAlloc, {0x204}, c.at(2)),
                                                   call_text(OSReport, {0x803E0098, 0x803E00C0, 474}, c.at(3)),
                                                   call_text(TUL_GObjFree, {kGObj}, c.at(4))}));
    EXPECT_EQ(c.f.cpu().regs.gpr[3], 0u);
  }
  {
    SCOPED_TRACE("no data-file slots");
    Creation c;
    c.archive = 0;
    EXPECT_THROW(c.run(2), std::string);
    EXPECT_EQ(c.calls().back(), call_text(Assert, {0x803E00C0, 1358, 0x804D44F8}, c.at(8)));
  }
  {
    SCOPED_TRACE("the scale root joint does not load");
    Creation c;
    // The model loads but the scale root does not. Unlike a null object or record, this ends the
    // run after the report instead of returning null.
    c.joints = {kModel, 0};
    const std::string text = korv::testing::fatal_text_of([&] { c.run(2); });
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(c.calls().back(), call_text(OSReport, {0x803E00DC, 0x803E00C0, 1220}, c.at(13)));
  }
  {
    SCOPED_TRACE("a negative index reads through the missing slot");
    Creation c;
    c.answer(grDatFiles_801C6330, 0);
    // As a signed number the index is -1 and lies below the count of 5, so the branch with a model
    // is taken and the null slot is read.
    const std::string text = korv::testing::fatal_text_of([&] { c.run(0xFFFFFFFF); });
    EXPECT_FALSE(text.empty());
  }
}

TEST(Sub36cStageScale, MapDataScaleOrTheDefaultSingle) {
  for (const u32 map_data : {0u, 0x80560000u}) {
    SCOPED_TRACE(map_data);
    Stage s;
    s.f.set_u32(kStageInfo + 0x6B0, map_data);
    // The lowest bit is set so that a default rounded on its way to the register would differ.
    s.f.set_u32(0x804DACC4, 0x3F400001);
    s.f.set_u32(0x80560000, 0x7FA00001);  // a signalling NaN widens as a single load widens it
    s.f.call(Ground_801C0498);
    // The single's fraction 0x200001 shifted left by 29 gives 0x4000020000000, with the quiet bit
    // still clear. The result is spelled out in bits because a conversion on the host may set that
    // bit.
    const f64 want = map_data ? std::bit_cast<f64>(u64(0x7FF4000020000000)) : f64(std::bit_cast<f32>(0x3F400001u));
    // The comparison is on integers because a NaN is not equal to itself. Both halves of the
    // paired register must carry the value.
    EXPECT_EQ(std::bit_cast<u64>(s.f.cpu().regs.fpr[1].ps0), std::bit_cast<u64>(want));
    EXPECT_EQ(std::bit_cast<u64>(s.f.cpu().regs.fpr[1].ps1), std::bit_cast<u64>(want));
    // r3 is left holding the map data pointer, null included.
    EXPECT_EQ(s.f.cpu().regs.gpr[3], map_data);
  }
}

}  // namespace
}  // namespace korv::game::sub36c_tests
