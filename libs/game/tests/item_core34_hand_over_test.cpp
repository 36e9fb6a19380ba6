// An item handed straight into a fighter's hand, on the port fixture: back
// into the world from a zero vector, attached to the new holder, the break
// counter and the speed-dependent flag, and the restart of the current
// animation on the whole tree (with the entry of the animation id read
// before the hand-over), or its removal when there is none.
#include <gtest/gtest.h>

#include <vector>

#include "game/testing/port_fixture.h"
#include "game/tests/item_smoke.h"
#include "rt/access.h"
#include "sub26_stores.h"
#include "sub27_fixture_records.h"

namespace korv::game::item_core34_tests {
namespace {

using item_smoke::plant;
using sub26_tests::bits;

// The tests also use this as the base of the return addresses that identify the two calls to
// kRemoveAnims.
constexpr u32 kHandOver = 0x8026B9A8;
constexpr u32 kIntoWorld = 0x8027429C, kAttach = 0x802742F4, kRemoveAnims = 0x8036F6B4, kChildAnims = 0x8000B804;
constexpr u32 kAddAnims = 0x8036FB5C, kRate = 0x8000BA0C, kRequest = 0x8036F8BC, kCommands = 0x80268E40;
constexpr u32 kAnimate = 0x80370928, kAfterA = 0x80279BE0, kAfterB = 0x802799E4;
// kGObj leads to kItem and kJoint, and kItem leads to kData, with its table kEntries, and to
// kDesc. kHolder is only passed through as a handle.
constexpr u32 kGObj = 0x80A00000, kItem = 0x80A10000, kJoint = 0x80A40000, kData = 0x80A50000, kEntries = 0x80A51000;
constexpr u32 kDesc = 0x80A52000, kHolder = 0x80A60000;

// Sets up an item with a running animation; a test changes single fields before run() to reach the
// other branches.
struct Scene {
  testing::PortFixture f;
  // The value -1 cannot serve as the marker, because it is a real id here and means that there is
  // no animation.
  i32 id_after = -2;  // the id the hand-over leaves (-2: unchanged)

  Scene() {
    f.register_unit("vantor/it/it_26B1");
    // kRemoveAnims is listed twice because it has two call sites. The third place returns to +12
    // and belongs to the plain removal; the fourth returns to +16 and opens the restart.
    plant(f, kHandOver,
          {kIntoWorld, kAttach, kRemoveAnims, kRemoveAnims, kChildAnims, kAddAnims, kRate, kRequest, kCommands, kAnimate,
           kAfterA, kAfterB});
    f.set_u32(kGObj + 0x2C, kItem);
    f.set_u32(kGObj + 0x28, kJoint);
    f.set_u32(kJoint + 0x10, 0x80A41000);
    f.set_u32(kItem + 0xC4, kData);
    f.set_u32(kData + 0x0C, kEntries);
    // Each word encodes its own place: word 1 of entry 2 is 0xA0000201. An argument taken from the
    // wrong entry or the wrong word therefore shows at once.
    for (u32 n = 0; n < 4; ++n)
      for (u32 w = 0; w < 4; ++w) f.set_u32(kEntries + 16 * n + 4 * w, 0xA0000000 + 0x100 * n + w);
    f.set_u32(kItem + 0xC8, kDesc);
    f.set_u32(kDesc + 0x08, 0x80A53000);
    f.set_f32(kItem + 0x5D0, 0.625f);
    // A marker that a restart must leave alone and that the removal of the animation must turn
    // into 0.
    f.set_u32(kItem + 0x52C, 0x12345678);
    f.set_u32(kItem + 0xD54, 3);
    // 0x5F has bit 0x08 set along with others, so the test sees both that the bit is cleared and
    // that its neighbours stay: 0x5F becomes 0x57.
    f.set_u8(kItem + 0xDCA, 0x5F);
    // Changing the id inside the attach call imitates a hand-over that alters the animation, which
    // separates reads made before it from reads made after it.
    f.stub(kAttach, [this](rt::Cpu& c) {
      if (id_after != -2) rt::write32(c, kItem + 0x28, u32(id_after));
    });
    for (const u32 t : {kIntoWorld, kRemoveAnims, kChildAnims, kAddAnims, kRate, kRequest, kCommands, kAnimate, kAfterA, kAfterB})
      f.stub(t);
  }
  // Returns the raw write log, so the stores to the routine's own stack frame remain visible to
  // the caller.
  mem::WriteLog run() {
    rt::Cpu& c = f.cpu();
    c.regs.gpr[3] = kGObj;
    c.regs.gpr[4] = kHolder;
    c.regs.gpr[5] = 7;
    return f.call(kHandOver);
  }
};

TEST(ItemCore34HandOver, TheHandOverAndTheRestart) {
  Scene s;
  s.f.set_u32(kItem + 0x28, 2);
  // The routine lowers the stack pointer by 64, so its frame can be worked out beforehand from the
  // current r1. The vector lies at +0x1C to +0x27 in it.
  const u32 frame = s.f.cpu().regs.gpr[1] - 64;
  // Filling the three slots with a pattern proves that the routine writes the zeros itself.
  for (const u32 o : {0x1Cu, 0x20u, 0x24u}) s.f.set_u32(frame + o, 0x77777777);
  std::vector<u32> seen_vector;
  // This replaces the plain stub from the constructor. The vector has to be read during the call,
  // because the frame is released once the routine returns.
  s.f.stub(kIntoWorld, [&](rt::Cpu& c) {
    for (u32 i = 0; i < 3; ++i) seen_vector.push_back(rt::read32(c, c.regs.gpr[4] + 4 * i));
  });
  const mem::WriteLog log = s.run();
  // The full order is fixed: attaching comes before any animation work, and old animations are
  // removed before new ones are added.
  EXPECT_EQ(sub27_tests::call_targets(s.f), (std::vector<u32>{kIntoWorld, kAttach, kRemoveAnims, kChildAnims, kAddAnims,
                                                               kRate, kRequest, kCommands, kAnimate, kAfterA, kAfterB}));
  rt::Cpu& c = s.f.cpu();
  EXPECT_EQ(s.f.calls_to(kIntoWorld).at(0).arg(3), kGObj);
  EXPECT_EQ(s.f.calls_to(kIntoWorld).at(0).arg(4), frame + 0x1C);
  EXPECT_EQ(seen_vector, (std::vector<u32>{0, 0, 0}));
  // The zero vector is written z first.
  std::vector<u32> zeros;
  for (const mem::WriteLogEntry& e : log)
    if (e.addr >= frame + 0x1C && e.addr < frame + 0x28) zeros.push_back(e.addr);
  EXPECT_EQ(zeros, (std::vector<u32>{frame + 0x24, frame + 0x20, frame + 0x1C}));
  const auto attach = s.f.calls_to(kAttach);
  EXPECT_EQ((std::vector<u32>{attach[0].arg(3), attach[0].arg(4), attach[0].arg(5)}), (std::vector<u32>{kGObj, kHolder, 7}));
  EXPECT_EQ(rt::read32(c, kItem + 0xD54), 2u);
  EXPECT_EQ(rt::read8(c, kItem + 0xDCA), 0x57);
  // Id 2 selects the entry at 2 * 16 = 32 bytes into the table, and its address is stored in the
  // item.
  EXPECT_EQ(rt::read32(c, kItem + 0xD0), kEntries + 32);
  EXPECT_EQ(s.f.calls_to(kRemoveAnims).at(0).arg(3), kJoint);
  // A return to +16 shows that the restart's own removal ran and not the one for an item without
  // an animation.
  EXPECT_EQ(s.f.calls_to(kRemoveAnims).at(0).lr, kHandOver + 16);
  EXPECT_EQ(s.f.calls_to(kChildAnims).at(0).arg(3), 0x80A41000u);
  EXPECT_EQ(s.f.calls_to(kChildAnims).at(0).arg(4), 0x80A53000u);
  const auto add = s.f.calls_to(kAddAnims);
  EXPECT_EQ((std::vector<u32>{add[0].arg(3), add[0].arg(4), add[0].arg(5), add[0].arg(6)}),
            (std::vector<u32>{kJoint, 0xA0000200, 0xA0000201, 0xA0000202}));
  EXPECT_EQ(s.f.calls_to(kRate).at(0).arg(3), kJoint);
  EXPECT_EQ(s.f.calls_to(kRate).at(0).farg(1), 0.625);
  EXPECT_EQ(s.f.calls_to(kRequest).at(0).arg(3), kJoint);
  EXPECT_EQ(s.f.calls_to(kRequest).at(0).farg(1), 0.0);
  EXPECT_EQ(s.f.calls_to(kCommands).at(0).arg(3), kItem);
  EXPECT_EQ(s.f.calls_to(kCommands).at(0).arg(4), kEntries + 32);
  EXPECT_EQ(s.f.calls_to(kAnimate).at(0).arg(3), kJoint);
  EXPECT_EQ(s.f.calls_to(kAfterA).at(0).arg(3), kGObj);
  EXPECT_EQ(s.f.calls_to(kAfterB).at(0).arg(3), kGObj);
  EXPECT_EQ(rt::read32(c, kItem + 0x52C), 0x12345678u);
  EXPECT_EQ(rt::read32(c, kItem + 0x28), 2u);
}

TEST(ItemCore34HandOver, TheCasesOfTheAnimation) {
  struct Case {
    const char* what;
    i32 id_before, id_after;
    u32 desc, joint, entries;
    u32 break_counter;
    std::vector<u32> after_attach;
    u32 entry;
  };
  // The calls after the attach for a full restart; the cases below drop parts of this list.
  const std::vector<u32> restart{kRemoveAnims, kChildAnims, kAddAnims, kRate, kRequest, kCommands, kAnimate, kAfterA, kAfterB};
  // The table separates two reads of the id. The entry comes from the id before the hand-over: 1
  // turning into 3 still gives kEntries + 16. Whether there is an animation is decided afterwards:
  // 1 turning into -1 leads to removal. Without a descriptor only kChildAnims drops out, and a
  // null entry skips the steps up to kCommands but still animates.
  const Case cases[] = {
      {"no animation", -1, -2, kDesc, kJoint, kEntries, 0, {kRemoveAnims}, 0},
      {"the hand-over clears the id", 1, -1, kDesc, kJoint, kEntries, 0, {kRemoveAnims}, 0},
      {"the entry is the id read first", 1, 3, kDesc, kJoint, kEntries, 5, restart, kEntries + 16},
      {"no joint descriptor", 0, -2, 0, kJoint, kEntries, 5,
       {kRemoveAnims, kAddAnims, kRate, kRequest, kCommands, kAnimate, kAfterA, kAfterB}, kEntries},
      {"a zero entry skips the restart only", 0, -2, kDesc, kJoint, 0, 5, {kAnimate, kAfterA, kAfterB}, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Scene s;
    s.f.set_u32(kItem + 0x28, u32(k.id_before));
    s.id_after = k.id_after;
    s.f.set_u32(kItem + 0xC8, k.desc);
    s.f.set_u32(kData + 0x0C, k.entries);
    s.f.set_u32(kItem + 0xD54, k.break_counter);
    s.run();
    std::vector<u32> want{kIntoWorld, kAttach};
    want.insert(want.end(), k.after_attach.begin(), k.after_attach.end());
    EXPECT_EQ(sub27_tests::call_targets(s.f), want);
    rt::Cpu& c = s.f.cpu();
    // The counter has no floor: a start at 0 is expected to wrap to 0xFFFFFFFF, which the unsigned
    // subtraction here yields as well.
    EXPECT_EQ(rt::read32(c, kItem + 0xD54), k.break_counter - 1);
    // A single call after the attach means the branch without an animation, recognised by its
    // length alone. A new case with one call would be treated the same way.
    const bool none = k.after_attach.size() == 1;
    EXPECT_EQ(rt::read32(c, kItem + 0x52C), none ? 0u : 0x12345678u);
    if (none) {
      EXPECT_EQ(s.f.calls_to(kRemoveAnims).at(0).lr, kHandOver + 12);
    } else {
      EXPECT_EQ(rt::read32(c, kItem + 0xD0), k.entry);
    }
    // The command call is missing both without an animation and with a null entry, so its argument
    // is checked only where it was recorded.
    if (!s.f.calls_to(kCommands).empty()) {
      EXPECT_EQ(s.f.calls_to(kCommands).at(0).arg(4), k.entry);
    }
  }
}

}  // namespace
}  // namespace korv::game::item_core34_tests
