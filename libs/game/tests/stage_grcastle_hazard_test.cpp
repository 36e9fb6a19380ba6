// The castle's visiting hazard (on-init, process, placement of its attached
// object) and its two short-lived animated objects (the phased quaking
// object and the one-shot object).
#include "stage_grcastle_test_kit.h"

namespace korv::game::castle_test {
namespace {

constexpr u32 kBox = 0x807E0000;  // the camera subject
constexpr u32 kRootJoint = 0x80730800, kItem = 0x807F0000;

// Writes 10, 11, 12 and 13 to four consecutive parameters. Being distinct, they reveal a swapped
// or shifted copy when read back from the camera subject at +0x40.
void set_box_extents(Castle& c, u32 from) {
  for (u32 n = 0; n < 4; ++n) c.f.set_f32(kParams + from + 4 * n, 10.0f + n);
}

TEST(CastleHazard, OnInitTakesKindDelayCameraItemAndSound) {
  // The kind is map_id - 8, so 11 gives 3 and 7 gives -1. The second id checks that a negative
  // kind is kept and used as a signed index.
  for (const u32 map_id : {11u, 7u}) {
    for (const u32 box : {kBox, 0u}) {
      SCOPED_TRACE(map_id);
      SCOPED_TRACE(box);
      Castle c;
      c.plant(kHazInit, {kInitColl, kAnime, kCameraNew, kMat94D8, kJointOf, kItemNew, kItemHit, kSlotSound});
      // Set to values the routine must change: the flag byte loses only its top bit (0xFF to
      // 0x7F), and the attached-object word is cleared.
      c.f.set_u32(kR + 0x14, map_id);
      c.f.set_u8(kR + 0xC4, 0xFF);
      c.f.set_u32(kR + 0xCC, 0x1234);
      // The per-kind entries are 20 bytes long from kParams + 0x5C. Kind 3 reads its delay 60
      // bytes in, and kind -1 reads 20 bytes before the first entry.
      c.f.set_u16(kParams + 0x5C + 20 * 3, 0x8123);
      c.f.set_u16(kParams + 0x5C - 20, 0x0042);
      set_box_extents(c, 0x118);
      c.answer(kCameraNew, box);
      c.answer(kJointOf, kRootJoint);
      c.answer(kItemNew, kItem);
      c.run(kHazInit, {kG});
      EXPECT_EQ(c.calls(kInitColl)[0].arg(3), kJ);
      EXPECT_EQ(c.calls(kInitColl)[0].arg(4), map_id);
      EXPECT_EQ(c.calls(kAnime)[0].arg(3), kG);
      EXPECT_EQ(c.calls(kAnime)[0].arg(4), map_id);
      EXPECT_EQ(c.calls(kAnime)[0].arg(5), 0u);
      EXPECT_EQ(rt::read8(c.cpu, kR + 0xC4), 0x7F);
      // Stored as a halfword, so kind -1 reads back as 0xFFFF.
      EXPECT_EQ(rt::read16(c.cpu, kR + 0xC6), (map_id - 8) & 0xFFFF);
      EXPECT_EQ(rt::read32(c.cpu, kR + 0xCC), 0u);
      EXPECT_EQ(rt::read16(c.cpu, kR + 0xCA), map_id == 11 ? 0x8123u : 0x0042u);
      EXPECT_EQ(c.args(kCameraNew, 3), std::vector<u32>{2});
      EXPECT_EQ(rt::read32(c.cpu, kR + 0xD8), box);
      // With no camera subject there is nowhere to copy the extents. The null is still stored at
      // kR + 0xD8, where the process routine looks for it.
      if (box) {
        for (u32 n = 0; n < 4; ++n) EXPECT_EQ(f32_at(c.cpu, kBox + 0x40 + 4 * n), 10.0f + n);
      }
      EXPECT_EQ(c.args(kMat94D8, 3), std::vector<u32>{kJ});
      EXPECT_EQ(c.calls(kJointOf)[0].arg(3), kG);
      EXPECT_EQ(c.calls(kJointOf)[0].arg(4), 0u);
      const auto item = c.calls(kItemNew);
      ASSERT_EQ(item.size(), 1u);
      EXPECT_EQ(item[0].arg(3), 0u);
      EXPECT_EQ(item[0].arg(4), 3u);
      // The item is given the record, the joint found just before it and a callback, so the joint
      // lookup has to come first.
      EXPECT_EQ(item[0].arg(5), kR);
      EXPECT_EQ(item[0].arg(6), kRootJoint);
      EXPECT_EQ(item[0].arg(7), kHazItemCb);
      EXPECT_EQ(item[0].arg(8), 0u);
      EXPECT_EQ(item[0].arg(9), 0u);
      EXPECT_EQ(rt::read32(c.cpu, kR + 0xD0), kItem);
      EXPECT_EQ(c.args(kItemHit, 3), std::vector<u32>{kItem});
      const auto sound = c.calls(kSlotSound);
      ASSERT_EQ(sound.size(), 1u);
      EXPECT_EQ(sound[0].arg(3), kR);
      EXPECT_EQ(sound[0].arg(4), 0u);
      EXPECT_EQ(sound[0].arg(5), 0x53025u);
    }
  }
}

// Common set-up for the hazard's process routine, for both arriving and leaving. kCtl is an object
// reached through kR + 0xD4 whose record receives the departure timer; kLeft is the object created
// at departure, with a joint to be positioned.
struct HazardFixture {
  Castle c;
  static constexpr u32 kCtl = 0x80790000, kCtlRec = 0x807A0000, kLeft = 0x807B0000, kLeftJoint = 0x807B1000;
  HazardFixture() {
    // The list follows the order of the call sites, and the n-th entry is reported by sites() as 4
    // * n. kCreate is third and seventh, giving 12 and 28; kRemove is sixteenth and nineteenth,
    // giving 64 and 76. Inserting or reordering entries shifts the numbers expected in the tests
    // below.
    c.plant(kHazProc, {kJointOf, kWorldPos, kCreate, kSound, kPlace, kItemFree, kCreate, kJointOf, kWorldPos, kAssert,
                       kAssert, kMtxDirty, kBurst, kRandi, kCameraFree, kRemove, kAnimeEnded, kMat9604, kRemove,
                       kSlotStop});
    // Only the call to kPlace matters here; what it does is covered by its own test further down.
    c.f.stub(kPlace);
    c.f.stub(kCreate);
    c.object(kCtl, kCtlRec, 0);
    c.object(kLeft, 0, kLeftJoint);
    c.f.set_u32(kR + 0xD4, kCtl);
    c.answer(kJointOf, kRootJoint);
    // Answers through the pointer in r5 with 1.25, 2.25 and 3.25, so each component can be
    // recognised wherever it is copied.
    c.f.stub(kWorldPos, [](rt::Cpu& cpu) {
      for (u32 n = 0; n < 3; ++n) rt::write32(cpu, cpu.regs.gpr[5] + 4 * n, bits(1.25f + f32(n)));
    });
  }
};

TEST(CastleHazard, ArrivingCameraFollowsAndAttachedObjectCountsDown) {
  struct Case {
    const char* what;
    u32 box, attached;
    // The sign is tested before the decrement. A delay of 0 becomes 0xFFFF without creating
    // anything, and the next run finds it negative and creates the object. 0x8000 also counts as
    // negative, although it wraps to 0x7FFF.
    u16 delay, delay_after;
    bool creates;
  };
  const Case cases[] = {{"no camera, counting", 0, 0, 0, 0xFFFF, false},
                        {"camera, counting", kBox, 0, 3, 2, false},
                        {"delay read below 0", kBox, 0, 0xFFFF, 0xFFFE, true},
                        {"delay most negative", 0, 0, 0x8000, 0x7FFF, true},
                        {"attached exists", kBox, 0x80795000, 0xFFFF, 0xFFFF, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    HazardFixture h;
    Castle& c = h.c;
    c.f.set_u32(kR + 0xD8, k.box);
    c.f.set_u32(kR + 0xCC, k.attached);
    c.f.set_u16(kR + 0xCA, k.delay);
    // The top bit is clear, which means arriving. The other seven are set to show that they play
    // no part in the choice.
    c.f.set_u8(kR + 0xC4, 0x7F);
    c.answer(kCreate, 0x80796000);
    c.answer(kAnimeEnded, 0);
    c.run(kHazProc, {kG});
    // In the row where an attached object exists, the delay stays at 0xFFFF: the countdown stops
    // once there is something attached.
    EXPECT_EQ(rt::read16(c.cpu, kR + 0xCA), k.delay_after);
    if (k.box) {
      EXPECT_EQ(c.calls(kJointOf)[0].arg(4), 0u);
      EXPECT_EQ(c.calls(kWorldPos)[0].arg(3), kRootJoint);
      EXPECT_EQ(c.calls(kWorldPos)[0].arg(4), 0u);
      // The position goes to a local at 0x48 in the routine's 104-byte stack frame. A change to
      // the frame layout would have to be followed here.
      EXPECT_EQ(c.calls(kWorldPos)[0].arg(5), testing::kStackTop - 104 + 0x48);
      // The camera subject takes the same position twice, at +0x10 and at +0x1C.
      for (const u32 at : {0x10u, 0x1Cu})
        for (u32 n = 0; n < 3; ++n) EXPECT_EQ(f32_at(c.cpu, kBox + at + 4 * n), 1.25f + f32(n));
      EXPECT_EQ(c.sites(kHazProc, kJointOf), std::vector<u32>{4});
      EXPECT_EQ(c.sites(kHazProc, kWorldPos), std::vector<u32>{8});
    } else {
      EXPECT_TRUE(c.calls(kWorldPos).empty());
    }
    if (k.creates) {
      EXPECT_EQ(c.args(kCreate, 3), std::vector<u32>{2});
      // Site 12 is the creation during arrival; the departure creates from site 28, with a
      // different argument.
      EXPECT_EQ(c.sites(kHazProc, kCreate), std::vector<u32>{12});
      EXPECT_EQ(rt::read32(c.cpu, kR + 0xCC), 0x80796000u);
      EXPECT_EQ(c.args(kSound, 3), std::vector<u32>{0x53026});
      EXPECT_EQ(c.args(kPlace, 3), std::vector<u32>{kG});
    } else {
      EXPECT_TRUE(c.calls(kCreate).empty());
      EXPECT_TRUE(c.calls(kPlace).empty());
    }
    EXPECT_EQ(c.args(kAnimeEnded, 3), std::vector<u32>{kG});
    EXPECT_EQ(c.calls(kAnimeEnded)[0].arg(4), 0u);
    EXPECT_EQ(c.calls(kAnimeEnded)[0].arg(5), 1u);
    EXPECT_TRUE(c.calls(kMat9604).empty());
  }
}

// When the animation has ended, the hazard turns to leaving in the same run: it loads the second
// delay, sets the top flag bit, starts the new material animation, removes an attached object and
// stops its sound.
TEST(CastleHazard, ArrivalEndStartsLeaving) {
  for (const u32 attached : {0x80795000u, 0u}) {
    SCOPED_TRACE(attached);
    HazardFixture h;
    Castle& c = h.c;
    c.f.set_u32(kR + 0xCC, attached);
    c.f.set_u16(kR + 0xCA, 5);
    // 0x21 must become 0xA1: only the top bit is added and the others survive.
    c.f.set_u8(kR + 0xC4, 0x21);
    c.f.set_u16(kParams + 0x58, 0x8007);
    c.f.set_u32(kParams + 0x114, 0xCAFEF00D);
    c.answer(kAnimeEnded, 1);
    c.run(kHazProc, {kG});
    EXPECT_EQ(rt::read16(c.cpu, kR + 0xC8), 0x8007u);
    EXPECT_EQ(rt::read8(c.cpu, kR + 0xC4), 0xA1);
    const auto m = c.calls(kMat9604);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].arg(3), kG);
    EXPECT_EQ(m[0].arg(4), 0xCAFEF00Du);
    EXPECT_EQ(m[0].arg(5), 0u);
    EXPECT_EQ(c.args(kRemove, 3), attached ? std::vector<u32>{attached} : std::vector<u32>{});
    // Site 76 is the removal of the attached object. The hazard's own removal is at site 64 and
    // must not happen yet.
    EXPECT_EQ(c.sites(kHazProc, kRemove), attached ? std::vector<u32>{76} : std::vector<u32>{});
    EXPECT_EQ(rt::read32(c.cpu, kR + 0xCC), attached);
    ASSERT_EQ(c.calls(kSlotStop).size(), 1u);
    EXPECT_EQ(c.calls(kSlotStop)[0].arg(3), kR);
    EXPECT_EQ(c.calls(kSlotStop)[0].arg(4), 0u);
  }
}

// Runs the routine with the top flag bit set. A delay of 0 only counts down; a negative one
// departs at once, which the rows vary by item, departure object, camera and timer parameters.
TEST(CastleHazard, LeavingCountsDownThenDeparts) {
  struct Case {
    const char* what;
    u16 delay;
    u32 item, left, box;
    // The timer is fixed plus a draw, cut to 16 bits: 100 + 0x18003 = 0x18067 is stored as 0x8067.
    // With a range of 0 nothing is drawn and fixed is stored alone.
    u16 range, fixed;
    u32 drawn;
    u16 timer;
    u32 left_flags;
  };
  const Case cases[] = {
      {"counting", 0, kItem, HazardFixture::kLeft, kBox, 0, 0, 0, 0, 0},
      {"departs with everything", 0xFFFF, kItem, HazardFixture::kLeft, kBox, 6, 100, 0x00018003, 0x8067, 0},
      {"departs without item, object or camera", 0xFFFF, 0, 0, 0, 0, 0xFFF0, 0, 0xFFF0, 0},
      {"departure object set by the user", 0x8000, kItem, HazardFixture::kLeft, 0, 0xFFFE, 3, 1, 4, 0x02000000},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    HazardFixture h;
    Castle& c = h.c;
    c.f.set_u8(kR + 0xC4, 0x80);
    c.f.set_u16(kR + 0xC8, k.delay);
    c.f.set_u32(kR + 0xD0, k.item);
    c.f.set_u32(kR + 0xD8, k.box);
    // An attached object is still recorded here, yet the only removal expected below is that of
    // the hazard itself.
    c.f.set_u32(kR + 0xCC, 0x80795000);
    c.f.set_u16(kParams + 0x0C, k.fixed);
    c.f.set_u16(kParams + 0x0E, k.range);
    c.answer(kRandi, k.drawn);
    c.answer(kCreate, k.left);
    c.f.set_u32(HazardFixture::kLeftJoint + 0x14, k.left_flags);
    c.f.set_u8(HazardFixture::kCtlRec + 0xDE, 0x01);
    c.f.set_u16(HazardFixture::kCtlRec + 0xD4, 0x5555);
    c.run(kHazProc, {kG});
    EXPECT_TRUE(c.calls(kAnimeEnded).empty()) << "a leaving hazard does not watch its animation";
    // As with the arrival delay, the old value decides: 0 turns into 0xFFFF and nothing else
    // happens until the next run.
    if (k.delay == 0) {
      EXPECT_EQ(rt::read16(c.cpu, kR + 0xC8), 0xFFFFu);
      EXPECT_TRUE(c.calls(kRemove).empty());
      continue;
    }
    EXPECT_EQ(c.args(kItemFree, 3), k.item ? std::vector<u32>{k.item} : std::vector<u32>{});
    EXPECT_EQ(rt::read32(c.cpu, kR + 0xD0), 0u);
    EXPECT_EQ(c.args(kCreate, 3), std::vector<u32>{1});
    EXPECT_EQ(c.sites(kHazProc, kCreate), std::vector<u32>{28});
    // This local lies 12 bytes, one three-float vector, below the one used for following the
    // camera, so the two can be told apart.
    const u32 w = testing::kStackTop - 104 + 0x3C;
    if (k.left) {
      const auto pos = c.calls(kWorldPos);
      ASSERT_FALSE(pos.empty());
      // The last call is the one for the departure, whether or not an earlier one was made for the
      // camera.
      EXPECT_EQ(pos.back().arg(3), kRootJoint);
      EXPECT_EQ(pos.back().arg(4), 0u);
      EXPECT_EQ(pos.back().arg(5), w);
      EXPECT_EQ(c.sites(kHazProc, kJointOf).back(), 32u);
      EXPECT_EQ(c.sites(kHazProc, kWorldPos).back(), 36u);
      for (u32 n = 0; n < 3; ++n) EXPECT_EQ(f32_at(c.cpu, HazardFixture::kLeftJoint + 0x38 + 4 * n), 1.25f + f32(n));
      // With 0x02000000 set in the joint's flags the position is still written, but the joint is
      // not marked dirty.
      EXPECT_EQ(c.args(kMtxDirty, 3), k.left_flags ? std::vector<u32>{} : std::vector<u32>{HazardFixture::kLeftJoint});
      EXPECT_TRUE(c.calls(kMtxDirtySub).empty());
      const auto burst = c.calls(kBurst);
      ASSERT_EQ(burst.size(), 1u);
      EXPECT_EQ(burst[0].arg(3), w);
      EXPECT_EQ(burst[0].arg(4), 180u);
      EXPECT_EQ(burst[0].farg(1), 20.0);
      // Given as bit patterns to pin the exact singles, then widened because the argument
      // registers hold doubles.
      EXPECT_EQ(burst[0].farg(2), f64(std::bit_cast<f32>(0x3DCCCCCDu)));
      EXPECT_EQ(burst[0].farg(3), f64(std::bit_cast<f32>(0x3F860A92u)));
    } else {
      EXPECT_TRUE(c.calls(kBurst).empty());
    }
    // Only the top bit is added to the control record's byte: 0x01 becomes 0x81.
    EXPECT_EQ(rt::read8(c.cpu, HazardFixture::kCtlRec + 0xDE), 0x81);
    // The range is passed sign-extended, so 0xFFFE arrives as -2; only zero skips the draw.
    EXPECT_EQ(c.args(kRandi, 3), k.range ? std::vector<u32>{u32(i32(i16(k.range)))} : std::vector<u32>{});
    EXPECT_EQ(rt::read16(c.cpu, HazardFixture::kCtlRec + 0xD4), k.timer);
    EXPECT_EQ(c.args(kCameraFree, 3), k.box ? std::vector<u32>{kBox} : std::vector<u32>{});
    EXPECT_EQ(rt::read32(c.cpu, kR + 0xD8), 0u);
    EXPECT_EQ(c.args(kRemove, 3), std::vector<u32>{kG});
    EXPECT_EQ(c.sites(kHazProc, kRemove), std::vector<u32>{64});
    // The order of a departure.
    std::vector<u32> order;
    // Keeps only the calls whose order matters and drops the lookups and the matrix marking
    // between them.
    for (const u32 t : c.targets())
      if (t == kItemFree || t == kCreate || t == kBurst || t == kRandi || t == kCameraFree || t == kRemove)
        order.push_back(t);
    // The hazard's own removal comes last, after its item and camera are released. A row with no
    // item, object, camera or range leaves just the creation and the removal.
    std::vector<u32> want;
    if (k.item) want.push_back(kItemFree);
    want.push_back(kCreate);
    if (k.left) want.push_back(kBurst);
    if (k.range) want.push_back(kRandi);
    if (k.box) want.push_back(kCameraFree);
    want.push_back(kRemove);
    EXPECT_EQ(order, want);
  }
}

// Checks the placement routine alone: the attached object goes to joint one's world position,
// raised by a parameter, and takes its rotation from the entry of its kind. The second part covers
// the case where nothing is attached.
TEST(CastlePlacement, AttachedObjectAtJointOneWithKindRotation) {
  for (const u16 kind : {u16(2), u16(0xFFFF)}) {
    SCOPED_TRACE(kind);
    Castle c;
    c.plant(kPlace, {kJointOf, kWorldPos, kAssert, kAssert, kMtxDirtySub, kAssert, kAssert, kMtxDirtySub});
    constexpr u32 kAtt = 0x80795000, kA = 0x80795800;
    c.object(kAtt, 0, kA);
    c.f.set_u32(kR + 0xCC, kAtt);
    c.f.set_u16(kR + 0xC6, kind);
    c.f.set_f32(kParams + 0x110, 7.5f);
    // The first three words are filler that the rotation must replace; the fourth must reach the
    // joint as it is and is read back as 1.0.
    c.f.set_bytes(0x803B7EB8, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0x3F, 0x80, 0, 0});
    // Sign extension followed by unsigned wrap-around makes kind 0xFFFF step back 20 bytes, to
    // kParams + 0x48, just as the delay lookup does at set-up.
    const u32 entry = kParams + 0x5C + 20 * u32(i32(i16(kind)));
    c.f.set_f32(entry + 8, 0.5f);
    c.f.set_f32(entry + 0xC, -0.5f);
    c.f.set_f32(entry + 0x10, 2.0f);
    c.answer(kJointOf, kRootJoint);
    const u32 frame = testing::kStackTop - 72;
    // Checks the offset inside the stub, because the same stack memory may be reused once the
    // routine goes on.
    c.f.stub(kWorldPos, [frame](rt::Cpu& cpu) {
      // The offset o is complete when the position is asked for.
      EXPECT_EQ(cpu.regs.gpr[4], frame + 0x18);
      EXPECT_EQ(rt::read32(cpu, frame + 0x18), 0u);
      EXPECT_EQ(f32_at(cpu, frame + 0x1C), 7.5f);
      EXPECT_EQ(rt::read32(cpu, frame + 0x20), 0u);
      for (u32 n = 0; n < 3; ++n) rt::write32(cpu, cpu.regs.gpr[5] + 4 * n, bits(-3.0f + f32(n)));
    });
    // No flags are set, so both writes, position and rotation, are expected to mark the joint
    // dirty.
    c.f.set_u32(kA + 0x14, 0);
    // Fills the offset's stack slot with 99, so the zeros seen in the stub must have been written
    // by the routine.
    for (u32 n = 0; n < 3; ++n) c.f.set_f32(frame + 0x18 + 4 * n, 99.0f);
    c.run(kPlace, {kG});
    EXPECT_EQ(c.calls(kJointOf)[0].arg(3), kG);
    EXPECT_EQ(c.calls(kJointOf)[0].arg(4), 1u);
    EXPECT_EQ(c.calls(kWorldPos)[0].arg(3), kRootJoint);
    EXPECT_EQ(c.calls(kWorldPos)[0].arg(5), frame + 0x24);
    for (u32 n = 0; n < 3; ++n) EXPECT_EQ(f32_at(c.cpu, kA + 0x38 + 4 * n), -3.0f + f32(n));
    EXPECT_EQ(f32_at(c.cpu, kA + 0x1C), 0.5f);
    EXPECT_EQ(f32_at(c.cpu, kA + 0x20), -0.5f);
    EXPECT_EQ(f32_at(c.cpu, kA + 0x24), 2.0f);
    EXPECT_EQ(f32_at(c.cpu, kA + 0x28), 1.0f) << "the table's last word stays";
    EXPECT_EQ(c.args(kMtxDirtySub, 3), (std::vector<u32>{kA, kA}));
    EXPECT_EQ(c.sites(kPlace, kMtxDirtySub), (std::vector<u32>{20, 32}));
    EXPECT_TRUE(c.calls(kAssert).empty());
  }
  // With nothing attached the routine returns before any call, so it may run while the attached
  // word is zero.
  Castle c;
  c.plant(kPlace, {kJointOf, kWorldPos});
  c.f.set_u32(kR + 0xCC, 0);
  c.run(kPlace, {kG});
  EXPECT_TRUE(c.f.calls().empty());
}

TEST(CastleQuakeObject, OnInitAndPhases) {
  Castle c;
  c.plant(kQuakeInit, {kInitColl, kAnime});
  // Four halfword durations, one per phase. Their distinct low digits show which phase's duration
  // was loaded.
  for (u32 p = 0; p < 4; ++p) c.f.set_u16(kParams + 0x12C + 2 * p, u16(0x8010 + p));
  c.f.set_u32(kR + 0x14, 0x80000010);
  // A leftover value, to show that set-up really resets the phase to 0.
  c.f.set_u32(kR + 0xC4, 0x77777777);
  c.run(kQuakeInit, {kG});
  EXPECT_EQ(c.calls(kInitColl)[0].arg(3), kJ);
  EXPECT_EQ(c.calls(kInitColl)[0].arg(4), 0x80000010u);
  EXPECT_EQ(rt::read32(c.cpu, kR + 0xC4), 0u);
  EXPECT_EQ(rt::read16(c.cpu, kR + 0xC8), 0x8010u);
  EXPECT_EQ(c.calls(kAnime)[0].arg(3), kG);
  EXPECT_EQ(c.calls(kAnime)[0].arg(4), 0x80000010u);
  EXPECT_EQ(c.calls(kAnime)[0].arg(5), 0u);

  struct Case {
    const char* what;
    // The phase is compared as a signed word: -1 and 0x80000000 count down like phases 0 to 2,
    // while phase 3 is final and leaves its counter alone. A negative counter moves to the next
    // phase and loads that phase's duration, so phase 2 ends in phase 3 with 0x8013.
    u32 phase;
    u16 left;
    u32 phase_after;
    u16 left_after;
    bool anime;
  };
  const Case cases[] = {{"phase 0 counting", 0, 0, 0, 0xFFFF, false},
                        {"phase 0 ends", 0, 0xFFFF, 1, 0x8011, true},
                        {"phase 2 ends into 3", 2, 0x8000, 3, 0x8013, true},
                        {"phase 3 is not counted", 3, 0xFFFF, 3, 0xFFFF, false},
                        {"phase -1 counts", 0xFFFFFFFF, 0xFFFF, 0, 0x8010, true},
                        {"phase 0x80000000 counts", 0x80000000, 5, 0x80000000, 4, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // The same Castle serves all rows, so the recorded calls are cleared while the durations and
    // the map id from above stay in place.
    c.f.clear_calls();
    c.plant(kQuakeProc, {kAnime, kQuake});
    c.f.set_u32(kR + 0xC4, k.phase);
    c.f.set_u16(kR + 0xC8, k.left);
    c.run(kQuakeProc, {kG});
    EXPECT_EQ(rt::read32(c.cpu, kR + 0xC4), k.phase_after);
    EXPECT_EQ(rt::read16(c.cpu, kR + 0xC8), k.left_after);
    ASSERT_EQ(c.calls(kAnime).size(), k.anime ? 1u : 0u);
    if (k.anime) {
      EXPECT_EQ(c.calls(kAnime)[0].arg(4), 0x80000010u);
      EXPECT_EQ(c.calls(kAnime)[0].arg(5), k.phase_after);
    }
    // The quake is requested on every run, even in the last phase where nothing is counted.
    ASSERT_EQ(c.calls(kQuake).size(), 1u);
    EXPECT_EQ(c.calls(kQuake)[0].arg(3), 1u);
    EXPECT_EQ(c.calls(kQuake)[0].arg(4), 0u);
  }
}

TEST(CastleOneShotObject, OnInitTakesCameraItemAndSound) {
  for (const u32 box : {kBox, 0u}) {
    SCOPED_TRACE(box);
    Castle c;
    c.plant(kShotInit, {kInitColl, kAnime, kCameraNew, kJointOf, kItemNew, kItemHit, kSlotSound});
    c.f.set_u32(kR + 0x14, 0x80000003);
    // Same layout as the hazard's extents, but read from 0x134 instead of 0x118.
    set_box_extents(c, 0x134);
    c.answer(kCameraNew, box);
    c.answer(kJointOf, kRootJoint);
    c.answer(kItemNew, kItem);
    c.run(kShotInit, {kG});
    // Unlike the hazard's set-up test, this one fixes the full call sequence, so any added or
    // moved call fails here.
    EXPECT_EQ(c.targets(), (std::vector<u32>{kInitColl, kAnime, kCameraNew, kJointOf, kItemNew, kItemHit, kSlotSound}));
    EXPECT_EQ(c.calls(kInitColl)[0].arg(3), kJ);
    EXPECT_EQ(c.calls(kAnime)[0].arg(4), 0x80000003u);
    EXPECT_EQ(c.calls(kAnime)[0].arg(5), 0u);
    EXPECT_EQ(c.args(kCameraNew, 3), std::vector<u32>{2});
    // This record is laid out differently from the hazard's: the camera subject is at 0xC8 and the
    // item at 0xC4.
    EXPECT_EQ(rt::read32(c.cpu, kR + 0xC8), box);
    if (box) {
      for (u32 n = 0; n < 4; ++n) EXPECT_EQ(f32_at(c.cpu, kBox + 0x40 + 4 * n), 10.0f + n);
    }
    const auto item = c.calls(kItemNew)[0];
    EXPECT_EQ(item.arg(3), 0u);
    EXPECT_EQ(item.arg(4), 4u);
    EXPECT_EQ(item.arg(5), kR);
    EXPECT_EQ(item.arg(6), kRootJoint);
    EXPECT_EQ(item.arg(7), kShotItemCb);
    EXPECT_EQ(item.arg(8), 0u);
    EXPECT_EQ(item.arg(9), 0u);
    EXPECT_EQ(rt::read32(c.cpu, kR + 0xC4), kItem);
    EXPECT_EQ(c.args(kItemHit, 3), std::vector<u32>{kItem});
    EXPECT_EQ(c.calls(kSlotSound)[0].arg(3), kR);
    EXPECT_EQ(c.calls(kSlotSound)[0].arg(4), 0u);
    EXPECT_EQ(c.calls(kSlotSound)[0].arg(5), 0x53024u);
  }
}

TEST(CastleOneShotObject, ProcessFollowsAndEnds) {
  struct Case {
    const char* what;
    u32 box, item;
    // The last row answers 0x100, whose low byte is zero, so a check of the low byte alone would
    // miss the end of the animation.
    u32 ended;
  };
  const Case cases[] = {{"running with camera", kBox, kItem, 0},
                        {"ends with camera and item", kBox, kItem, 1},
                        {"ends with neither", 0, 0, 0x100}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Castle c;
    c.plant(kShotProc, {kJointOf, kWorldPos, kAnimeEnded, kItemFree, kCameraFree, kRemove});
    c.f.set_u32(kR + 0xC8, k.box);
    c.f.set_u32(kR + 0xC4, k.item);
    c.answer(kJointOf, kRootJoint);
    c.answer(kAnimeEnded, k.ended);
    c.f.stub(kWorldPos, [](rt::Cpu& cpu) {
      for (u32 n = 0; n < 3; ++n) rt::write32(cpu, cpu.regs.gpr[5] + 4 * n, bits(4.0f + f32(n)));
    });
    c.run(kShotProc, {kG});
    if (k.box) {
      EXPECT_EQ(c.calls(kWorldPos)[0].arg(3), kRootJoint);
      EXPECT_EQ(c.calls(kWorldPos)[0].arg(4), 0u);
      // The local sits at 0x18 in a 56-byte stack frame.
      EXPECT_EQ(c.calls(kWorldPos)[0].arg(5), testing::kStackTop - 56 + 0x18);
      for (const u32 at : {0x10u, 0x1Cu})
        for (u32 n = 0; n < 3; ++n) EXPECT_EQ(f32_at(c.cpu, kBox + at + 4 * n), 4.0f + f32(n));
    } else {
      EXPECT_TRUE(c.calls(kWorldPos).empty());
    }
    EXPECT_EQ(c.calls(kAnimeEnded)[0].arg(3), kG);
    EXPECT_EQ(c.calls(kAnimeEnded)[0].arg(4), 0u);
    EXPECT_EQ(c.calls(kAnimeEnded)[0].arg(5), 1u);
    // While the animation runs, the object only follows with its camera: nothing is released and
    // the item stays recorded.
    if (!k.ended) {
      EXPECT_TRUE(c.calls(kRemove).empty());
      EXPECT_EQ(rt::read32(c.cpu, kR + 0xC4), k.item);
      continue;
    }
    EXPECT_EQ(c.args(kItemFree, 3), k.item ? std::vector<u32>{k.item} : std::vector<u32>{});
    EXPECT_EQ(c.args(kCameraFree, 3), k.box ? std::vector<u32>{k.box} : std::vector<u32>{});
    // Both words are cleared even when they were already zero, and the object then removes itself.
    EXPECT_EQ(rt::read32(c.cpu, kR + 0xC4), 0u);
    EXPECT_EQ(rt::read32(c.cpu, kR + 0xC8), 0u);
    EXPECT_EQ(c.args(kRemove, 3), std::vector<u32>{kG});
  }
}

}  // namespace
}  // namespace korv::game::castle_test
