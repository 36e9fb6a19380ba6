// The ending display's ports on the port fixture, from what each is meant to
// do: the setup's scene objects and key table, the owned list and its sort,
// the trophy builder's calls, register saves and sites, the slot placement's
// single-precision angles, the featured pose and the per-frame procs.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "game/testing/port_fixture.h"
#include "guest_branch.h"
#include "rt/access.h"
#include "rt/cpu.h"

namespace korv::game::gm_ending_display_behaviour_test {
namespace gm_ending_display_behaviour {
namespace {

// Guest entry points under test; each test runs one through f.call and reads the recorded calls,
// the stores and guest memory afterwards. kSetup hands the five proc addresses to kProc and calls
// kArrange and kPose itself, and kArrange calls kList and then kSlot, so a change to a shared stub
// reaches several levels of guest code at once.
constexpr u32 kFogProc = 0x801A7FB4, kLightProc = 0x801A80CC, kFeaturedProc = 0x801A80F0;
constexpr u32 kPose = 0x801A8114, kSecondProc = 0x801A851C, kSlot = 0x801A85E4;
constexpr u32 kList = 0x801A8D54, kArrange = 0x801A9094, kFirstProc = 0x801A9498;
constexpr u32 kCameraProc = 0x801A94BC, kSetup = 0x801A9630;

// Callees of the functions above. The fixture stubs them, some with an answer the tests can
// recognise and the rest with no action, so that what is checked is the arguments, the order and
// the site of each call.
constexpr u32 kC1C0 = 0x8000C1C0, kC290 = 0x8000C290, kLights = 0x80011AC4, kCameraLoad = 0x80013B14;
constexpr u32 kSound = 0x800237A8, kAnimSet = 0x8016895C, kMode = 0x801A4310, kEnd = 0x801A4B60;
constexpr u32 kEnterData = 0x801A4B90, kSceneFrame = 0x801A4BA8, kTrophyId = 0x801A659C;
constexpr u32 kFeatured = 0x801BEFB0, kOwned = 0x803048C0, kParam = 0x803060BC;
constexpr u32 kDisplay = 0x8031B9DC, kModelName = 0x8031BB34, kAnimName = 0x8031BB94;
constexpr u32 kCos = 0x80326240, kSin = 0x803263D4;
constexpr u32 kLObjAnim = 0x80365678, kLObjReq = 0x803656F8, kLObjAdd = 0x803673D8;
constexpr u32 kCObjAdd = 0x803678CC, kCObjAnim = 0x80367AB8, kCObjReq = 0x80367B08;
constexpr u32 kJReq = 0x8036F8BC, kJAddAnim = 0x8036FB5C, kJAnim = 0x80370928, kJLoad = 0x80370E44;
constexpr u32 kJAddChild = 0x803717A8, kJAlloc = 0x8037210C, kDirtySub = 0x803732E8;
constexpr u32 kFogLoad = 0x8037DC38, kFogSet = 0x8037DE7C, kFogReq = 0x8037DED0, kFogAnim = 0x8037DF2C;
constexpr u32 kArchive = 0x80380358, kRandf = 0x80380528, kRandi = 0x80380580, kAssert = 0x80388220;
constexpr u32 kProc = 0x8038FD54, kCreate = 0x803901F0, kLink = 0x8039069C, kLinkMax = 0x8039075C;
constexpr u32 kAttach = 0x80390A70;
constexpr u32 kLObjCallback = 0x80391044, kJObjCallback = 0x80391070, kFogCallback = 0x803910B4;
constexpr u32 kCameraCallback = 0x803910D8;

// kGObjs and kKeys are tables of 26 words indexed by trophy, so each spans 0x68 bytes and the keys
// end at 0x80480B38. The countdown is the word right after the three GObj pointers.
constexpr u32 kGObjs = 0x80480A00, kKeys = 0x80480AD0, kCountdown = 0x804D67C4;
constexpr u32 kFeaturedGObj = 0x804D67B8, kSecondGObj = 0x804D67BC, kFirstGObj = 0x804D67C0;
// First and third arguments of the joint setters' asserts; the line number travels between them in
// r4.
constexpr u32 kJointFile = 0x804D42A0, kJointMessage = 0x804D42A8;

// Guest code order of each function's calls, so that a callee's k-th site is
// the k-th bl to it below.
const std::vector<u32> kSetupCalls = {
    kMode, kTrophyId, kOwned, kRandi,                                            // the key loop
    kCreate, kFogLoad, kAttach, kLink, kFogSet, kFogReq, kFogAnim, kProc,        // fog
    kCreate, kLights, kAttach, kLink, kLObjAdd, kLObjReq, kLObjAnim, kProc,      // lights
    kCreate, kCameraLoad, kAttach, kLinkMax, kCObjAdd, kCObjReq, kCObjAnim, kProc,  // camera
    kCreate, kJLoad, kAttach, kLink, kAnimSet, kJReq, kJAnim, kProc,             // first model
    kCreate, kJLoad, kAttach, kLink, kAnimSet, kJReq, kJAnim, kProc,             // second model
    kArrange, kEnterData,                                                        //
    kCreate, kJLoad, kAttach, kLink, kFeatured, kTrophyId, kPose, kC1C0, kC290, kProc};
// The assert positions matter here: counting from zero, the seventh and eighth stand on either
// side of the first kJLoad, and the missing-model test names them as sites 6 and 7.
const std::vector<u32> kArrangeCalls = {
    kList,     kTrophyId, kDisplay, kModelName, kArchive, kAnimName, kArchive, kArchive, kCreate, kJAlloc,
    kAttach,   kLink,     kAssert,  kAssert,    kDirtySub, kAssert,  kAssert,  kDirtySub, kAssert, kAssert,
    kDirtySub, kAssert,   kJLoad,   kAssert,    kJAddChild, kJAddAnim, kJReq,  kJAnim,   kAssert, kDirtySub,
    kAssert,   kDirtySub, kJLoad,   kJAddChild, kSlot};
const std::vector<u32> kListCalls = {kMode, kTrophyId, kOwned, kFeatured, kFeatured, kFeatured};
// The three leading kRandf entries belong to the inner, middle and outer arc in that order, so an
// arc's number doubles as the index of its random draw.
const std::vector<u32> kSlotCalls = {kRandf, kRandf, kRandf, kCos,   kAssert, kDirtySub, kSin,
                                     kAssert, kDirtySub, kAssert, kDirtySub, kAssert, kDirtySub};
// Each setter: its null test, then the dirty test's own (unreachable) assert.
const std::vector<u32> kPoseCalls = {
    kParam,  kAssert, kAssert,   kDirtySub, kParam, kAssert, kAssert,   kDirtySub, kParam, kAssert, kAssert,
    kDirtySub, kParam, kAssert,  kAssert,   kAssert, kDirtySub, kParam, kParam,    kAssert, kAssert, kAssert,
    kDirtySub, kAssert, kAssert, kDirtySub, kAssert, kAssert,   kDirtySub};
const std::vector<u32> kCountingProcCalls = {kMode, kTrophyId, kOwned, kMode, kTrophyId, kOwned};

// Where the k-th planted call of `target` returns, from the function's start.
u32 site_offset(const std::vector<u32>& plan, u32 target, u32 k) {
  // k is decremented only on a match, because && stops at the first false operand. For kTrophyId
  // in kSetupCalls, k = 0 stops at entry 1 and gives 8, while k = 1 stops at entry 51 and gives
  // 208.
  for (u32 i = 0; i < plan.size(); ++i)
    if (plan[i] == target && k-- == 0) return 4 * i + 4;
  // A target missing from the plan yields an offset that offsets() can't return, since that drops
  // anything from 0x200 up, so a wrong plan fails the comparison.
  return ~0u;
}

// Reads the raw word and reinterprets it. Together with bits() this lets a test compare exact
// patterns, where a float comparison would treat 0 and -0 as equal and a NaN as unequal to itself.
f32 f32_of(rt::Cpu& cpu, u32 addr) { return std::bit_cast<f32>(rt::read32(cpu, addr)); }
u32 bits(f32 v) { return std::bit_cast<u32>(v); }
// Floats are returned in f1, and both paired-single halves are filled, as a single-precision
// result on this CPU leaves them.
void set_single(rt::Cpu& c, f32 v) { c.regs.fpr[1] = {f64(v), f64(v)}; }

// Thrown by the assert stub to unwind out of the guest function. Without it the stub returns and
// the guest code runs on past the failed check.
struct AssertStop {};

// Shared state for the tests: the members are knobs that the stubs read at call time, so a test
// may change them between two f.call runs. clear_calls is made on f and leaves these members
// alone, which means the allocation cursors keep advancing across the rounds of a loop.
struct EndingDisplayBehaviour : ::testing::Test {
  testing::PortFixture f;
  // Trophy indices 0 to 25, not ids; the kOwned stub takes the id offset off before it looks here.
  std::set<u32> owned;
  // An index that is not owned by default, so it removes nothing from the list unless a test owns
  // it too.
  u32 featured = 3;
  // GObjs are handed out 0x100 apart in creation order, which lets a test work out an object's
  // address from its place in the sequence.
  u32 next_gobj = 0x80700000;
  u32 next_joint = 0x80780000;
  u32 joint_levels = 3;  // first children below each loaded joint
  // Answers for kRandi in draw order. They are read with at(), so one draw more than planned
  // throws instead of returning a made-up key.
  std::vector<u32> keys;
  u32 next_key = 0;
  f32 random = 0.3f;
  // Returned whatever the angle is. The angle is checked from the argument and the position from
  // these values, so an error in one doesn't hide in the other. Both are exact in binary.
  f32 cosine = 0.8125f, sine = -0.375f;
  // Indexed by the parameter number in r4. The pose test uses 0 to 2 as the translation, 5 as the
  // rotation in degrees, and 3 and 4 in the scale.
  f32 params[6] = {1.25f, -2.5f, 3.75f, 0.3f, 7.0f, 33.0f};
  // Off by default, so a test can count asserts and still see what the code does after them.
  bool assert_stops = false;

  // The plans are planted first, then the callees are stubbed, then guest memory is seeded. Every
  // test starts from this state and overrides only what it needs; a later f.stub for the same
  // address replaces the one made here.
  EndingDisplayBehaviour() {
    f.register_unit("vantor/gm/gmregenddisp");
    plant_calls(f, kSetup, kSetupCalls);
    plant_calls(f, kArrange, kArrangeCalls);
    plant_calls(f, kList, kListCalls);
    plant_calls(f, kSlot, kSlotCalls);
    plant_calls(f, kPose, kPoseCalls);
    // Two counting passes come before the animation call, so the first pass returns at 4, 8 and 12
    // and the second at 16, 20 and 24.
    plant_calls(f, kFogProc, {kMode, kTrophyId, kOwned, kMode, kTrophyId, kOwned, kFogAnim});
    // The camera has three animation sites, returning at 28, 32 and 36, one for each frame limit.
    // The tests tell from the site which limit was applied.
    plant_calls(f, kCameraProc, {kMode, kTrophyId, kOwned, kMode, kTrophyId, kOwned, kCObjAnim, kCObjAnim,
                                 kCObjAnim, kEnd});
    plant_calls(f, kSecondProc, {kJAnim, kAssert, kDirtySub, kSceneFrame, kSound});
    plant_calls(f, kLightProc, {kLObjAnim});
    plant_calls(f, kFirstProc, {kJAnim});
    plant_calls(f, kFeaturedProc, {kJAnim});

    // An id is the index plus 100, so passing an index where an id belongs, or the reverse, shows
    // up in the recorded arguments.
    f.stub(kTrophyId, [](rt::Cpu& c) { c.regs.gpr[3] += 100; });
    // Owned is answered with only the top bit set, so code that tests just the low byte or
    // halfword would take the trophy as not owned.
    f.stub(kOwned, [this](rt::Cpu& c) { c.regs.gpr[3] = owned.count(c.regs.gpr[3] - 100) ? 0x80000000u : 0; });
    f.stub(kFeatured, [this](rt::Cpu& c) { c.regs.gpr[3] = featured; });
    f.stub(kRandi, [this](rt::Cpu& c) { c.regs.gpr[3] = keys.at(next_key++); });
    f.stub(kCreate, [this](rt::Cpu& c) {
      c.regs.gpr[3] = next_gobj;
      next_gobj += 0x100;
    });
    // Builds a chain of first children inside one 0x1000 block, a joint every 0x100 bytes. With
    // three levels, j leads to j+0x100, j+0x200 and j+0x300, whose own child word is zero.
    const auto joint = [this](rt::Cpu& c) {
      const u32 j = next_joint;
      for (u32 level = 0; level < 5; ++level) {
        // The child word at +0x10 is written at every level, zero from joint_levels on, so each
        // chain ends inside its block.
        rt::write32(c, j + 0x100 * level + 0x10, level < joint_levels ? j + 0x100 * (level + 1) : 0);
        // Cleared flags mean that a setter on a new joint propagates its change, which gives the
        // tests a kDirtySub call to count.
        rt::write32(c, j + 0x100 * level + 0x14, 0);
      }
      next_joint += 0x1000;
      c.regs.gpr[3] = j;
    };
    f.stub(kJLoad, joint);
    f.stub(kJAlloc, joint);
    // Stores the attached object at +0x28 of the GObj. The tests read that word back to learn
    // which joint went to which GObj.
    f.stub(kAttach, [](rt::Cpu& c) { rt::write32(c, c.regs.gpr[3] + 0x28, c.regs.gpr[5]); });
    // Turns the id back into an index and returns that trophy's record, laid out 0x100 apart by
    // the loop at the end of this constructor.
    f.stub(kDisplay, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80600000 + 0x100 * (c.regs.gpr[3] - 100); });
    // The name address carries the model byte: byte 0x82 gives 0x80500082. A sign-extended byte
    // would land below 0x80500000 and be noticed.
    f.stub(kModelName, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80500000 + c.regs.gpr[3]; });
    f.stub(kAnimName, [](rt::Cpu& c) { c.regs.gpr[3] = 0x80510000 + c.regs.gpr[3]; });
    // The found symbol is the name's address plus 0x01000000, so 0x80500082 becomes 0x81500082 and
    // a load can be traced back to the name it came from. The lookup doesn't fail unless a test
    // replaces this stub.
    f.stub(kArchive, [](rt::Cpu& c) { c.regs.gpr[3] = c.regs.gpr[4] + 0x01000000; });
    f.stub(kParam, [this](rt::Cpu& c) { set_single(c, params[c.regs.gpr[4]]); });
    f.stub(kRandf, [this](rt::Cpu& c) { set_single(c, random); });
    f.stub(kCos, [this](rt::Cpu& c) { set_single(c, cosine); });
    f.stub(kSin, [this](rt::Cpu& c) { set_single(c, sine); });
    // The flag is read when the assert fires, so setting assert_stops halfway through a test is
    // enough.
    f.stub(kAssert, [this](rt::Cpu&) {
      if (assert_stops) throw AssertStop{};
    });
    // These get no action, so r3 passes through them. That is why the fog, light and camera
    // loaders appear to return their own description argument.
    for (u32 a : {kC1C0, kC290, kLights, kCameraLoad, kSound, kAnimSet, kMode, kEnd, kEnterData, kSceneFrame,
                  kLObjAnim, kLObjReq, kLObjAdd, kCObjAdd, kCObjAnim, kCObjReq, kJReq, kJAddAnim, kJAnim,
                  kJAddChild, kDirtySub, kFogLoad, kFogSet, kFogReq, kFogAnim, kProc, kLink, kLinkMax})
      f.stub(a);

    // Scene data root S and its chains: every word points at a distinct word.
    f.set_u32(0x804D67A4, 0x80620000);
    // A worked chain: S+4 holds 0x80630400, which holds 0x80641000, the camera's description. The
    // word after it, at 0x80630404, holds 0x80641010, which holds 0x80651010, the camera's
    // animation.
    for (u32 i = 0; i < 0x10; i += 4) f.set_u32(0x80620000 + i, 0x80630000 + 0x100 * i);
    for (u32 i = 0; i < 0x1000; i += 4) f.set_u32(0x80630000 + i, 0x80640000 + 4 * i);
    for (u32 i = 0; i < 0x4000; i += 4) f.set_u32(0x80640000 + i, 0x80650000 + i);
    // Three steps lead from this global to M1 at 0x80660020, and one more to the joint description
    // at 0x80660030. The setup test expects both addresses, so dropping or adding a dereference
    // fails.
    f.set_u32(0x804D67A0, 0x80660000);  // R1
    f.set_u32(0x80660000, 0x80660010);
    f.set_u32(0x80660010, 0x80660020);  // M1, its first word the joint description
    f.set_u32(0x80660020, 0x80660030);
    // The same shape for the second model, but only its joint description is expected from here.
    // Its animation set comes out of the scene root S.
    f.set_u32(0x804D67AC, 0x80670000);  // R2
    f.set_u32(0x80670000, 0x80670010);
    f.set_u32(0x80670010, 0x80670020);
    f.set_u32(0x80670020, 0x80670030);
    // Used directly as the joint description for the featured model, with no further dereference.
    f.set_u32(0x804D6798, 0x80680000);  // featured description
    f.set_u32(0x804D679C, 0x80690000);  // archive
    // All four kinds are above 0x7F, so loading them with sign extension would give a different
    // argument to kAttach.
    f.set_u8(0x804D7848, 0x91);  // fog kind
    f.set_u8(0x804D7849, 0x92);  // joint kind
    f.set_u8(0x804D784A, 0x93);  // light kind
    f.set_u8(0x804D784B, 0x94);  // camera kind
    // The uniform scale that the trophy builder writes to each root joint; the value is exact in
    // binary.
    f.set_f32(0x804DAA88, 1.375f);
    // This is 2^52, whose high word is 0x43300000. Putting an unsigned integer in the low word of
    // that double and subtracting 2^52 gives the integer as a float.
    f.set_f64(0x804DAA90, 4503599627370496.0);
    // Degrees to radians, for the pose's rotation.
    f.set_f32(0x804DAA34, 0.017453292f);
    // Numerator of the pose's scale: parameter 3 times (1.7 / parameter 4).
    f.set_f32(0x804DAA38, 1.7f);
    // Display records: model index byte at and above 0x80, first frame 200.
    for (u32 i = 0; i < 26; ++i) {
      const u32 p = 0x80600000 + 0x100 * i;
      f.set_u8(p + 4, u8(0x80 + i));
      // The values run from 200 to 225, which still fit a byte but would turn negative if read as
      // signed.
      f.set_u8(p + 5, u8(200 + i));
      // Offsets and frames grow with the index, so a record read for the wrong trophy gives a
      // wrong position as well.
      f.set_f32(p + 8, 3.25f + f32(i));
      f.set_f32(p + 12, -4.5f - f32(i));
    }
  }
  rt::Cpu& cpu() { return f.cpu(); }
  // Return offsets of the calls of `target` made from `fn` itself (not from its callees).
  std::vector<u32> offsets(u32 fn, u32 target) const {
    // Keeps return offsets below 0x200. The longest plan, kSetupCalls, has 56 calls and ends at
    // 224, while calls made inside a callee return elsewhere: kList, for one, starts 0x8DC below
    // kSetup.
    std::vector<u32> out;
    for (const u32 o : testing::return_offsets(f, fn, target))
      if (o < 0x200) out.push_back(o);
    return out;
  }
};

// --- gm_801A9630 -----------------------------------------------------------

TEST_F(EndingDisplayBehaviour, SetupBuildsTheSixSceneObjectsWithTheirChainsAndProcs) {
  // Differs from the default so that the index 7 and the id 107 can be told apart from leftovers
  // further down.
  featured = 7;
  f.call(kSetup);
  const auto created = f.calls_to(kCreate);
  ASSERT_EQ(created.size(), 6u);  // nothing owned: no trophy
  // Arguments r3 to r5 of each creation in order: fog, lights, camera, first model, second model,
  // featured model.
  const u32 want_create[6][3] = {{14, 3, 0}, {11, 3, 0}, {19, 20, 0}, {14, 15, 0}, {14, 15, 0}, {14, 15, 0}};
  for (u32 i = 0; i < 6; ++i)
    for (u32 r = 0; r < 3; ++r) EXPECT_EQ(created[i].arg(3 + r), want_create[i][r]) << i << " " << r;
  // These addresses hold only while nothing is owned. kArrange runs before the featured model is
  // created, so each built trophy would take a GObj and push the featured one past 0x80700500.
  const u32 fog = 0x80700000, lights = 0x80700100, camera = 0x80700200;
  const u32 first = 0x80700300, second = 0x80700400, featured_model = 0x80700500;
  EXPECT_EQ(rt::read32(cpu(), kFirstGObj), first);
  EXPECT_EQ(rt::read32(cpu(), kSecondGObj), second);
  EXPECT_EQ(rt::read32(cpu(), kFeaturedGObj), featured_model);

  // The chains of S: fog description = (S+12)->[0], animation = ((X+4)->)->; and so on.
  const u32 S = 0x80620000;
  // Follows one pointer; nesting it spells out the dereference chain that the guest code has to
  // walk.
  const auto w = [this](u32 a) { return rt::read32(cpu(), a); };
  EXPECT_EQ(f.calls_to(kFogLoad).at(0).arg(3), w(w(S + 12)));
  EXPECT_EQ(f.calls_to(kFogSet).at(0).arg(4), w(w(w(w(S + 12) + 4))));
  EXPECT_EQ(f.calls_to(kLights).at(0).arg(3), w(S + 8));
  EXPECT_EQ(f.calls_to(kLObjAdd).at(0).arg(4), w(w(w(w(S + 8)) + 4)));
  EXPECT_EQ(f.calls_to(kCameraLoad).at(0).arg(3), w(w(S + 4)));
  EXPECT_EQ(f.calls_to(kCObjAdd).at(0).arg(4), w(w(w(S + 4) + 4)));
  const auto loads = f.calls_to(kJLoad);
  ASSERT_EQ(loads.size(), 3u);
  EXPECT_EQ(loads[0].arg(3), 0x80660030u);
  EXPECT_EQ(loads[1].arg(3), 0x80670030u);
  EXPECT_EQ(loads[2].arg(3), 0x80680000u);
  const auto sets = f.calls_to(kAnimSet);
  ASSERT_EQ(sets.size(), 2u);
  EXPECT_EQ(sets[0].arg(4), 0x80660020u);  // M1
  EXPECT_EQ(sets[1].arg(4), w(w(S)));      // the scene's model set
  EXPECT_EQ(sets[0].arg(5), 0u);

  // Attach with the kind bytes (zero-extended), links, procs and priorities.
  const auto attach = f.calls_to(kAttach);
  ASSERT_EQ(attach.size(), 6u);
  // The two models and the featured model share the joint kind, so attachments 3 to 5 look alike
  // here and are told apart by their sites below.
  const u32 want_kind[6] = {0x91, 0x93, 0x94, 0x92, 0x92, 0x92};
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(attach[i].arg(4), want_kind[i]) << i;
  EXPECT_EQ(attach[0].arg(5), w(w(S + 12)));  // the loader's stand-in hands its argument back
  const auto links = f.calls_to(kLink);
  ASSERT_EQ(links.size(), 5u);
  // Columns are the GObj, its render callback, the link number and a last argument of zero. The
  // camera is absent because it goes through kLinkMax.
  const u32 want_link[5][4] = {{fog, kFogCallback, 0, 0},
                               {lights, kLObjCallback, 0, 0},
                               {first, kJObjCallback, 11, 0},
                               {second, kJObjCallback, 11, 0},
                               {featured_model, kJObjCallback, 11, 0}};
  for (u32 i = 0; i < 5; ++i)
    for (u32 r = 0; r < 4; ++r) EXPECT_EQ(links[i].arg(3 + r), want_link[i][r]) << i << " " << r;
  const auto max = f.calls_to(kLinkMax);
  ASSERT_EQ(max.size(), 1u);
  EXPECT_EQ(max[0].arg(3), camera);
  EXPECT_EQ(max[0].arg(4), kCameraCallback);
  EXPECT_EQ(max[0].arg(5), 8u);
  // A 64-bit word with bits 0 and 11 set, the two link numbers in the table above. A model moved
  // to another link would need its bit here as well.
  EXPECT_EQ(rt::read64(cpu(), camera + 0x20), 0x801u);
  const auto procs = f.calls_to(kProc);
  ASSERT_EQ(procs.size(), 6u);
  // All procs get 23 except the camera's, which gets 0.
  const u32 want_proc[6][3] = {{fog, kFogProc, 23},         {lights, kLightProc, 23},
                               {camera, kCameraProc, 0},    {first, kFirstProc, 23},
                               {second, kSecondProc, 23},   {featured_model, kFeaturedProc, 23}};
  for (u32 i = 0; i < 6; ++i)
    for (u32 r = 0; r < 3; ++r) EXPECT_EQ(procs[i].arg(3 + r), want_proc[i][r]) << i << " " << r;
  // Every animation request made here starts at frame zero. With no trophy built, the kJReq calls
  // are just those of the two models.
  for (u32 a : {kFogReq, kLObjReq, kCObjReq, kJReq})
    for (const auto& c : f.calls_to(a)) EXPECT_EQ(c.farg(1), 0.0) << std::hex << a;

  // The featured pose on the featured model's joint with the featured trophy's id.
  EXPECT_EQ(f.calls_to(kEnterData).size(), 1u);
  // The key loop asks once for each of the 26 indices. kList asks another 26 times during the same
  // run, and offsets() filters those out by their site.
  EXPECT_EQ(offsets(kSetup, kMode).size(), 26u);
  // The last conversion receives the bare featured index, and the pose must then receive the
  // converted value, 107, as the next line checks.
  EXPECT_EQ(f.calls_to(kTrophyId).back().arg(3), 7u);
  EXPECT_EQ(f.calls_to(kParam).at(0).arg(3), 107u);
  // The anchor: three first children below the second model's joint.
  const u32 second_joint = w(second + 0x28);
  const u32 featured_joint = w(featured_model + 0x28);
  ASSERT_EQ(f.calls_to(kC1C0).size(), 1u);
  EXPECT_EQ(f.calls_to(kC1C0)[0].arg(3), featured_joint);
  EXPECT_EQ(f.calls_to(kC1C0)[0].arg(4), second_joint + 0x300);
  EXPECT_EQ(f.calls_to(kC290)[0].arg(3), featured_joint);
  EXPECT_EQ(f.calls_to(kC290)[0].arg(4), second_joint + 0x300);
  // Sites: the loop's and the featured id's trophy-id calls, the three loads.
  std::vector<u32> ids(26, site_offset(kSetupCalls, kTrophyId, 0));
  ids.push_back(site_offset(kSetupCalls, kTrophyId, 1));
  EXPECT_EQ(offsets(kSetup, kTrophyId), ids);
  EXPECT_EQ(offsets(kSetup, kJLoad), (std::vector<u32>{site_offset(kSetupCalls, kJLoad, 0),
                                                       site_offset(kSetupCalls, kJLoad, 1),
                                                       site_offset(kSetupCalls, kJLoad, 2)}));
  // The featured model's proc is the sixth kProc site and also the last call of the whole plan.
  EXPECT_EQ(offsets(kSetup, kProc).back(), site_offset(kSetupCalls, kProc, 5));
  // Each object's attachment and render link from its own site: fog, lights, camera, the two models,
  // the featured model (the camera links through the other callee).
  std::vector<u32> attach_sites, link_sites;
  // The sites are rebuilt from the plan in guest order, so swapping two otherwise identical
  // attachments or links is caught.
  for (u32 k = 0; k < 6; ++k) attach_sites.push_back(site_offset(kSetupCalls, kAttach, k));
  for (u32 k = 0; k < 5; ++k) link_sites.push_back(site_offset(kSetupCalls, kLink, k));
  EXPECT_EQ(offsets(kSetup, kAttach), attach_sites);
  EXPECT_EQ(offsets(kSetup, kLink), link_sites);
}

TEST_F(EndingDisplayBehaviour, SetupClearsTheTableDrawsKeysOnlyForOwnedAndKeepsAZeroKey) {
  // Takes in the last index, so a loop that stops one short is caught.
  owned = {1, 4, 25};
  // The smallest and the largest value a draw below 10000 can give, and one between. They are used
  // up in index order: 1, 4, 25.
  keys = {0, 0x7F, 9999};
  for (u32 i = 0; i < 26; ++i) {
    // Leftover values in both tables, so a zero found afterwards must have been written by the
    // setup.
    f.set_u32(kGObjs + 4 * i, 0xDEAD0000 + i);
    f.set_u32(kKeys + 4 * i, 0xBEEF0000 + i);
  }
  // Starts at a wrong value, so the 180 has to come from a store.
  f.set_u32(kCountdown, 0xFFFFFFFF);
  const auto log = f.call(kSetup);
  // The 26 clears in ascending order, then the countdown.
  std::vector<std::string> want;
  for (u32 i = 0; i < 26; ++i) want.push_back(fmt::format("{:08X}: 00000000", kGObjs + 4 * i));
  want.push_back(fmt::format("{:08X}: 000000B4", kCountdown));
  std::vector<std::string> got;
  // Picks out stores to the two tables and the countdown by address text. The keys straddle 80480A
  // and 80480B, hence the two prefixes.
  for (const auto& t : testing::store_texts(log))
    if (t.rfind("80480A", 0) == 0 || t.rfind("80480B", 0) == 0 || t.rfind("804D67C4", 0) == 0) got.push_back(t);
  ASSERT_GE(got.size(), want.size());
  // The first 27 matching stores must be the clears and the countdown, so no key may be written
  // before the object table is empty.
  EXPECT_EQ(std::vector<std::string>(got.begin(), got.begin() + 27), want);

  for (const auto& c : f.calls_to(kRandi)) EXPECT_EQ(c.arg(3), 10000u);
  EXPECT_EQ(f.calls_to(kRandi).size(), 3u);
  for (u32 i = 0; i < 26; ++i) {
    // Trophies that are not owned must end with key 0 too: their 0xBEEF pattern has to be
    // overwritten although no draw is made for them.
    const u32 want_key = i == 1 ? 0 : i == 4 ? 0x7F : i == 25 ? 9999 : 0;
    EXPECT_EQ(rt::read32(cpu(), kKeys + 4 * i), want_key) << i;
  }
  // The zero key is still built: owned is asked again, not read from the key.
  for (u32 i = 0; i < 26; ++i) {
    const bool built = i == 1 || i == 4 || i == 25;
    EXPECT_EQ(rt::read32(cpu(), kGObjs + 4 * i) != 0, built) << i;
  }
  // The key cursor is the frame's word at r1+8: it ends one past the table.
  EXPECT_EQ(rt::read32(cpu(), testing::kStackTop - 48 + 8), kKeys + 104);
}

// The anchor lies three first children below the second model's joint. A chain that ends early
// must give zero to both callees instead of a read through a null joint.
TEST_F(EndingDisplayBehaviour, ShallowSecondModelGivesAnAnchorOfZero) {
  // With zero levels the featured joint has no child, and the pose would go on through its asserts
  // to write through a null pointer, so it is stubbed out.
  f.stub(kPose);  // the featured joint is as shallow here
  for (const u32 levels : {0u, 1u, 2u}) {
    joint_levels = levels;
    f.clear_calls();
    f.call(kSetup);
    ASSERT_EQ(f.calls_to(kC1C0).size(), 1u);
    EXPECT_EQ(f.calls_to(kC1C0)[0].arg(4), 0u) << levels;
    EXPECT_EQ(f.calls_to(kC290)[0].arg(4), 0u) << levels;
  }
}

// --- gm_801A8D54 -----------------------------------------------------------

struct ListCase {
  std::set<u32> owned;
  u32 featured;
  // Signed sort keys by index. An index not listed gets key 0 and therefore sorts ahead of any
  // positive one.
  std::vector<std::pair<u32, u32>> keys;  // index, key (others 0)
  // Only the leading entries; the test fills the rest up to 26 with the empty marker.
  std::vector<u32> want;
};

// Indices 18 and 19 act as a pair in the cases: when either is featured, both are left out, while
// featured 20 with 18 and 19 owned keeps both.
TEST_F(EndingDisplayBehaviour, OwnedListLeavesOutTheFeaturedAndSortsBySignedKey) {
  const ListCase cases[] = {
      {{}, 3, {}, {}},
      {{0, 3, 5}, 3, {{0, 50}, {5, 10}}, {5, 0}},
      {{17, 18, 19, 20}, 18, {{17, 4}, {20, 3}}, {20, 17}},
      {{17, 18, 19, 20}, 19, {{17, 4}, {20, 3}}, {20, 17}},
      {{18, 19}, 20, {{18, 2}, {19, 1}}, {19, 18}},
      // A key with its top bit set is negative and comes first.
      {{2, 6, 9}, 0x40, {{2, 5}, {6, 0x80000000}, {9, 0x7FFFFFFF}}, {6, 2, 9}},
      // Equal keys are exchanged: they end in the reverse of list order.
      {{1, 2, 3}, 30, {{1, 7}, {2, 7}, {3, 7}}, {3, 2, 1}},
      // All 26 owned, none featured: slot 25 is used.
      {{0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25},
       26,
       {},
       {25, 24, 23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
  };
  const u32 out = 0x80550000;
  for (const ListCase& c : cases) {
    owned = c.owned;
    featured = c.featured;
    for (u32 i = 0; i < 26; ++i) f.set_u32(kKeys + 4 * i, 0);
    for (const auto& [i, k] : c.keys) f.set_u32(kKeys + 4 * i, k);
    // A pattern that is neither an index nor the marker, so a slot the function fails to write is
    // visible.
    for (u32 i = 0; i < 26; ++i) f.set_u32(out + 4 * i, 0xCCCCCCCC);
    f.clear_calls();
    cpu().regs.gpr[3] = out;
    f.call(kList);
    std::vector<u32> got;
    for (u32 i = 0; i < 26; ++i) got.push_back(rt::read32(cpu(), out + 4 * i));
    std::vector<u32> want = c.want;
    // 26, one past the last index, marks an empty slot. The function must fill all slots behind
    // the list with it.
    want.resize(26, 26);
    EXPECT_EQ(got, want) << "featured " << c.featured << " owned " << c.owned.size();
    EXPECT_EQ(f.calls_to(kMode).size(), 26u);
    // The featured index is asked only about owned trophies, twice for 18 and 19 unless it is 18.
    u32 asks = 0;
    // An owned 18 or 19 needs a second question when the first answer isn't 18. With 17 to 20
    // owned, featured 19 costs 1 + 2 + 2 + 1 = 6 calls, and featured 18 only 4.
    for (const u32 i : c.owned) asks += (i == 18 || i == 19) && c.featured != 18 ? 2 : 1;
    EXPECT_EQ(f.calls_to(kFeatured).size(), asks) << c.featured;
  }
}

TEST_F(EndingDisplayBehaviour, OwnedListWritesOutOnlyAfterTheSort) {
  owned = {4, 9};
  featured = 30;
  // Index 4 gets key 8 and index 9 gets key 2, so the sort must swap them and an early copy of the
  // list would show 4 first.
  f.set_u32(kKeys + 16, 8);
  f.set_u32(kKeys + 36, 2);
  const u32 out = 0x80550000;
  cpu().regs.gpr[3] = out;
  const auto log = f.call(kList);
  std::vector<std::string> to_out;
  // Keeps only stores that fall inside the caller's 104-byte array, in the order they were made.
  for (const auto& e : log)
    if (e.addr >= out && e.addr < out + 104) to_out.push_back(testing::store_texts({e})[0]);
  // 26 fills with 26, then the sorted list once.
  ASSERT_EQ(to_out.size(), 52u);
  EXPECT_EQ(to_out[0], "80550000: 0000001A");
  EXPECT_EQ(to_out[26], "80550000: 00000009");
  EXPECT_EQ(to_out[27], "80550004: 00000004");
  EXPECT_EQ(to_out[28], "80550008: 0000001A");
}

TEST(EndingDisplayWithTheFeaturedAccessor, OwnedListTakesTheFeaturedByteAsTheAccessorGivesIt) {
  // The ported accessor reads the mode's byte; one at and above 0x80 leaves nothing out.
  for (const u8 featured : {u8(5), u8(18), u8(0x85)}) {
    // A new fixture for each value. This test doesn't use the class above, so none of its stubs or
    // seeded data are present.
    testing::PortFixture f;
    f.register_unit("vantor/gm/gmregenddisp");
    // Registers the unit with the real accessor. kFeatured is deliberately not stubbed here, since
    // its reading of the byte is what is being tested.
    f.register_unit("vantor/gm/gmgover");
    plant_calls(f, kList, kListCalls);
    f.stub(kMode);
    // With no action the id equals the index, which is enough because the kOwned stub says yes to
    // everything.
    f.stub(kTrophyId);
    f.stub(kOwned, [](rt::Cpu& c) { c.regs.gpr[3] = 1; });
    f.set_u8(0x8049C178, featured);
    // Rising keys make the sorted order the same as the index order, so the expected list can be
    // built by a plain loop.
    for (u32 i = 0; i < 26; ++i) f.set_u32(kKeys + 4 * i, i);
    const u32 out = 0x80550000;
    f.cpu().regs.gpr[3] = out;
    f.call(kList);
    std::vector<u32> got;
    for (u32 i = 0; i < 26; ++i) got.push_back(rt::read32(f.cpu(), out + 4 * i));
    std::vector<u32> want;
    for (u32 i = 0; i < 26; ++i) {
      // For 18 both of the pair go; for 5 only index 5. For 0x85 no index matches, so all 26
      // remain and no marker is appended.
      const bool left_out = featured == 18 ? (i == 18 || i == 19) : i == featured;
      if (!left_out) want.push_back(i);
    }
    want.resize(26, 26);
    EXPECT_EQ(got, want) << int(featured);
  }
}

// --- gm_801A85E4 -----------------------------------------------------------

struct Arc {
  u32 slot;
  // The index that enters the angle, which is not always the slot: slot 2 uses 4 and slot 4 uses
  // 2, mirrored about slot 3. Slots 8 and 12, and 17 and 21, swap in the same way.
  i32 index;
  f32 step, d, c;
  int arc;  // 0 inner, 1 middle, 2 outer
};

// Repeats the guest's single-precision steps so the result can be compared bit by bit. For slot 7
// with r = 0.3: 25.714285 x (7 - 5) + 4 x 0.3 - 2 is about 50.63 degrees, or 0.8836 radians.
f32 expected_angle(const Arc& a, f32 r) {
  // Scale and back-off together centre the jitter: for r from 0 up to 1 the offset stays within 1
  // degree on the inner arc, 2 on the middle and 0.5 on the outer.
  static constexpr f32 kScale[3] = {2.0f, 4.0f, 1.0f};
  static constexpr f32 kBack[3] = {1.0f, 2.0f, 0.5f};
  // First slot of each arc. With steps of 45, 25.714285 and 22.5 degrees, the last index of each,
  // 4, 12 and 21, lands at about 180 degrees.
  static constexpr i32 kFirst[3] = {0, 5, 13};
  const f32 q = a.arc == 2 ? r : kScale[a.arc] * r;
  // A fused multiply-add rounds once. A separate product and sum could differ in the last bit,
  // which the bitwise comparison would report.
  f32 angle = std::fmaf(a.step, f32(a.index - kFirst[a.arc]), q);
  angle = angle - kBack[a.arc];
  return 0.01745329238474369f * angle;
}

TEST_F(EndingDisplayBehaviour, ArcSlotsTakeTheirIndexJitterRadiusAndDepth) {
  // 180 / 7 in single precision: the middle arc has eight slots and so seven gaps.
  constexpr f32 kMiddle = 25.714285f;
  const Arc cases[] = {
      {0, 0, 45.0f, 25.0f, 0.9f, 0},       {1, 1, 45.0f, 25.0f, 0.9f, 0},       {2, 4, 45.0f, 25.0f, 0.9f, 0},
      {3, 3, 45.0f, 25.0f, 0.9f, 0},       {4, 2, 45.0f, 25.0f, 0.9f, 0},       {5, 5, kMiddle, 50.0f, 0.9f, 1},
      {7, 7, kMiddle, 50.0f, 0.9f, 1},     {8, 12, kMiddle, 50.0f, 0.9f, 1},    {10, 10, kMiddle, 50.0f, 0.9f, 1},
      {12, 8, kMiddle, 50.0f, 0.9f, 1},    {13, 13, 22.5f, 75.0f, 0.8f, 2},     {16, 16, 22.5f, 75.0f, 0.8f, 2},
      {17, 21, 22.5f, 75.0f, 0.8f, 2},     {21, 17, 22.5f, 75.0f, 0.8f, 2},
      {0xFFFFFFFF, -1, 45.0f, 25.0f, 0.9f, 0},  // the first test is signed
  };
  const u32 j = 0x80560000;
  // One ordinary draw and one close to the upper end, to cover both signs of the jitter.
  for (const f32 r : {0.3f, 0.999f}) {
    random = r;
    for (const Arc& a : cases) {
      f.set_u32(j + 0x14, 0);
      f.clear_calls();
      cpu().regs.gpr[3] = j;
      cpu().regs.gpr[4] = a.slot;
      f.call(kSlot);
      const f32 theta = expected_angle(a, r);
      ASSERT_EQ(f.calls_to(kCos).size(), 1u) << a.slot;
      ASSERT_EQ(f.calls_to(kSin).size(), 1u) << a.slot;
      EXPECT_EQ(bits(f32(f.calls_to(kCos)[0].farg(1))), bits(theta)) << a.slot << " r " << r;
      // Compared as doubles as well, so an angle carried in more than single precision fails even
      // if it rounds to the right single.
      EXPECT_EQ(f.calls_to(kCos)[0].farg(1), f64(theta)) << a.slot;
      EXPECT_EQ(f.calls_to(kSin)[0].farg(1), f64(theta)) << a.slot;
      EXPECT_EQ(bits(f32_of(cpu(), j + 0x38)), bits(a.d * cosine)) << a.slot;
      // Depth is c x (-(d x sine) - 18), with the inner part fused. For slot 0 that is 25 x 0.375
      // - 18 = -8.625, times 0.9 = -7.7625, and x is 25 x 0.8125 = 20.3125.
      const f32 v = std::fmaf(a.d, -sine, -18.0f);
      EXPECT_EQ(bits(f32_of(cpu(), j + 0x40)), bits(a.c * v)) << a.slot;
      // One random draw from the arc's own site.
      EXPECT_EQ(offsets(kSlot, kRandf), (std::vector<u32>{site_offset(kSlotCalls, kRandf, u32(a.arc))})) << a.slot;
      // One propagation for x and one for z, since the joint's flags were cleared.
      EXPECT_EQ(f.calls_to(kDirtySub).size(), 2u);
    }
  }
}

TEST_F(EndingDisplayBehaviour, FixedSlotsAndTheSettersDirtyPropagation) {
  const u32 j = 0x80560000;
  struct Case {
    u32 slot;
    // Slots 22 and 23 have places of their own. The tested slots from 24 up, as far as the largest
    // signed value, all share one.
    f32 x, z;
  } spots[] = {{22, -80.0f, -70.0f}, {23, 75.0f, -75.0f}, {24, 90.0f, -55.0f}, {25, 90.0f, -55.0f},
               {0x7FFFFFFF, 90.0f, -55.0f}};
  // The rule these rows pin down: a setter propagates when 0x02000000 is clear and either
  // 0x00800000 is set or 0x40 is clear. So 0x40 alone stops it, while 0x00800040 still gives a
  // call for each of the two setters.
  struct Flags {
    u32 flags, dirty_calls;
  } flags[] = {{0, 2}, {0x02000000, 0}, {0x40, 0}, {0x00800040, 2}, {0x00800000, 2}, {0x02000040, 0}};
  for (const Case& s : spots)
    for (const Flags& fl : flags) {
      f.set_u32(j + 0x14, fl.flags);
      f.clear_calls();
      cpu().regs.gpr[3] = j;
      cpu().regs.gpr[4] = s.slot;
      const auto log = f.call(kSlot);
      EXPECT_EQ(f32_of(cpu(), j + 0x38), s.x) << s.slot;
      EXPECT_EQ(f32_of(cpu(), j + 0x40), s.z) << s.slot;
      // The spots outside the arcs must not use up a random number, which would shift every later
      // draw.
      EXPECT_TRUE(f.calls_to(kRandf).empty());
      EXPECT_TRUE(f.calls_to(kAssert).empty());
      const auto dirty = f.calls_to(kDirtySub);
      ASSERT_EQ(dirty.size(), fl.dirty_calls) << std::hex << fl.flags;
      for (const auto& d : dirty) EXPECT_EQ(d.arg(3), j);
      // x before z.
      std::vector<u32> joint_stores;
      for (const auto& e : log)
        if (e.addr == j + 0x38 || e.addr == j + 0x40) joint_stores.push_back(e.addr);
      EXPECT_EQ(joint_stores, (std::vector<u32>{j + 0x38, j + 0x40}));
    }
}

TEST_F(EndingDisplayBehaviour, NullJointAssertsWithTheJointHeaderStrings) {
  assert_stops = true;
  // One slot from the spots and one from an arc: both routes must stop at the x setter's null
  // check, before any write through the joint.
  for (const u32 slot : {22u, 3u}) {
    f.clear_calls();
    cpu().regs.gpr[3] = 0;
    cpu().regs.gpr[4] = slot;
    EXPECT_THROW(f.call(kSlot), AssertStop);
    const auto asserts = f.calls_to(kAssert);
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_EQ(asserts[0].arg(3), kJointFile);
    EXPECT_EQ(asserts[0].arg(4), 932u);
    EXPECT_EQ(asserts[0].arg(5), kJointMessage);
  }
}

// --- gm_801A8114 -----------------------------------------------------------

TEST_F(EndingDisplayBehaviour, FeaturedPoseWritesTheParametersOnTheFirstChild) {
  const u32 joint = 0x80570000, child = 0x80571000;
  // The pose works on the first child, not on the joint it is given, so all expected writes are at
  // the child's address.
  f.set_u32(joint + 0x10, child);
  f.set_u32(child + 0x14, 0);
  cpu().regs.gpr[3] = joint;
  cpu().regs.gpr[4] = 0x1234;
  // Recognisable values in the registers the function must preserve. They show up in the expected
  // stack stores and are checked again after the return.
  cpu().regs.gpr[29] = 0x29292929;
  cpu().regs.gpr[30] = 0x30303030;
  cpu().regs.gpr[31] = 0x31313131;
  cpu().regs.fpr[31] = {-6.5, 1.0};
  const auto log = f.call(kPose);
  std::vector<u32> order;
  for (const auto& c : f.calls_to(kParam)) {
    EXPECT_EQ(c.arg(3), 0x1234u);
    order.push_back(c.arg(4));
  }
  // The order of the questions is part of the behaviour: the rotation comes before the scale, and
  // the scale's divisor, 4, is asked for before its factor, 3.
  EXPECT_EQ(order, (std::vector<u32>{0, 1, 2, 5, 4, 3}));
  const f32 rot = 0.017453292f * params[5];
  // The division comes first and is rounded to single before the product: 0.3 x (1.7 / 7) is about
  // 0.0729. Computing 0.3 x 1.7 first could change the last bit.
  const f32 scale = params[3] * (1.7f / params[4]);
  EXPECT_EQ(bits(f32_of(cpu(), child + 0x38)), bits(params[0]));
  EXPECT_EQ(bits(f32_of(cpu(), child + 0x3C)), bits(params[1]));
  EXPECT_EQ(bits(f32_of(cpu(), child + 0x40)), bits(params[2]));
  EXPECT_EQ(bits(f32_of(cpu(), child + 0x20)), bits(rot));
  for (u32 off : {0x2Cu, 0x30u, 0x34u}) EXPECT_EQ(bits(f32_of(cpu(), child + off)), bits(scale)) << off;
  EXPECT_TRUE(f.calls_to(kAssert).empty());
  const auto dirty = f.calls_to(kDirtySub);
  // Three translations, one rotation and three scales, each with its own propagation.
  ASSERT_EQ(dirty.size(), 7u);
  for (const auto& d : dirty) EXPECT_EQ(d.arg(3), child);
  // The guest's saves, then the fields in their order.
  const u32 sp = testing::kStackTop - 40;
  std::vector<std::string> want = {
      fmt::format("{:08X}: {:08X}", testing::kStackTop + 4, testing::kReturnAddress),
      fmt::format("{:08X}: {:08X}", sp, testing::kStackTop),
      fmt::format("{:08X}: {:016X}", sp + 32, std::bit_cast<u64>(-6.5)),
      fmt::format("{:08X}: 31313131", sp + 28),
      fmt::format("{:08X}: 30303030", sp + 24),
      fmt::format("{:08X}: 29292929", sp + 20),
  };
  // Translation, then rotation, then scale. The values are read back from memory because the
  // checks above have already verified them, so only addresses and order are new here.
  for (u32 off : {0x38u, 0x3Cu, 0x40u, 0x20u, 0x2Cu, 0x30u, 0x34u})
    want.push_back(fmt::format("{:08X}: {:08X}", child + off, rt::read32(cpu(), child + off)));
  EXPECT_EQ(testing::store_texts(log), want);
  EXPECT_EQ(cpu().regs.gpr[1], testing::kStackTop);
  EXPECT_EQ(cpu().regs.gpr[29], 0x29292929u);
  EXPECT_EQ(cpu().regs.gpr[31], 0x31313131u);
  EXPECT_EQ(cpu().regs.fpr[31].ps0, -6.5);
}

TEST_F(EndingDisplayBehaviour, FeaturedPoseEdgeValuesAndTheRotationFlagAssert) {
  const u32 joint = 0x80570000, child = 0x80571000;
  f.set_u32(joint + 0x10, child);
  struct Case {
    // Parameters 3 and 4, chosen so that the scale becomes 0, infinite, NaN, and again infinite
    // from -3 x (1.7 / -0).
    f32 p3, p4;
    u32 flags;
    u32 dirty;
  } cases[] = {
      {0.0f, 5.0f, 0x00020000, 7},          // scale 0; the flag asserts, the rotation is still written
      {2.0f, 0.0f, 0x02000000, 0},          // infinite scale, no propagation
      {0.0f, 0.0f, 0x40, 0},                // 0 x inf = NaN; already dirty
      {-3.0f, -0.0f, 0x00820040, 7},
  };
  for (const Case& c : cases) {
    params[3] = c.p3;
    params[4] = c.p4;
    f.set_u32(child + 0x14, c.flags);
    f.clear_calls();
    cpu().regs.gpr[3] = joint;
    cpu().regs.gpr[4] = 9;
    f.call(kPose);
    const f32 scale = c.p3 * (1.7f / c.p4);
    // The host may produce a NaN with another sign or payload, so the expected pattern is written
    // out instead of taken from the host's result.
    const u32 want = std::isnan(scale) ? 0x7FC00000u : bits(scale);  // the guest's default NaN
    for (u32 off : {0x2Cu, 0x30u, 0x34u}) EXPECT_EQ(rt::read32(cpu(), child + off), want) << c.p3;
    EXPECT_EQ(bits(f32_of(cpu(), child + 0x20)), bits(0.017453292f * params[5]));
    EXPECT_EQ(f.calls_to(kDirtySub).size(), c.dirty) << std::hex << c.flags;
    const auto asserts = f.calls_to(kAssert);
    // Flag 0x20000 trips an assert inside the rotation setter. The stub returns, and the rotation
    // must still have been stored, as checked above.
    if (c.flags & 0x20000) {
      ASSERT_EQ(asserts.size(), 1u);
      EXPECT_EQ(asserts[0].arg(3), kJointFile);
      EXPECT_EQ(asserts[0].arg(4), 661u);
      EXPECT_EQ(asserts[0].arg(5), 0x803DB458u);
      // Its site is the eighth assert: each setter's dirty test has one of its own.
      EXPECT_EQ(offsets(kPose, kAssert), (std::vector<u32>{site_offset(kPoseCalls, kAssert, 7)}));
    } else {
      EXPECT_TRUE(asserts.empty());
    }
  }
}

TEST_F(EndingDisplayBehaviour, FeaturedPoseWithoutAChildAssertsFirstAtTranslationX) {
  assert_stops = true;
  // Two ways to have no child: a null joint, and a joint whose child word is zero. Both must end
  // at the same assert.
  for (const u32 joint : {0u, 0x80570000u}) {
    f.set_u32(0x80570010, 0);
    f.clear_calls();
    cpu().regs.gpr[3] = joint;
    cpu().regs.gpr[4] = 1;
    EXPECT_THROW(f.call(kPose), AssertStop);
    const auto asserts = f.calls_to(kAssert);
    ASSERT_EQ(asserts.size(), 1u);
    EXPECT_EQ(asserts[0].arg(3), kJointFile);
    EXPECT_EQ(asserts[0].arg(4), 932u);
    EXPECT_EQ(asserts[0].arg(5), kJointMessage);
    EXPECT_EQ(offsets(kPose, kAssert), (std::vector<u32>{site_offset(kPoseCalls, kAssert, 0)}));
  }
}

// --- gm_801A9094 -----------------------------------------------------------

TEST_F(EndingDisplayBehaviour, TrophyBuilderBuildsFromTheHighestSlotDown) {
  // Keys 10, 20 and 30 put trophy 11 in slot 0, 20 in slot 1 and 2 in slot 2. Keys, slots and
  // indices all differ, so mixing up any two is visible.
  owned = {2, 11, 20};
  featured = 30;
  for (u32 i = 0; i < 26; ++i) f.set_u32(kKeys + 4 * i, 100);
  f.set_u32(kKeys + 4 * 2, 30);
  f.set_u32(kKeys + 4 * 11, 10);
  f.set_u32(kKeys + 4 * 20, 20);  // list: 11, 20, 2
  for (u32 i = 0; i < 26; ++i) f.set_u32(kGObjs + 4 * i, 0);
  // Each register from r20 to r31 holds its own number in every byte, so r20 is 0x14141414 and a
  // save into the wrong stack word can be spotted.
  for (u32 r = 20; r < 32; ++r) cpu().regs.gpr[r] = 0x01010101 * r;
  cpu().regs.fpr[29] = {2.5, 0};
  cpu().regs.fpr[30] = {-3.5, 0};
  cpu().regs.fpr[31] = {4.5, 0};
  const auto log = f.call(kArrange);

  // The list lands at r1+0x8C of the 328-byte frame.
  const u32 sp = testing::kStackTop - 328;
  // Trophies in falling slot order: slot 2 (index 2) first, then 20, then 11.
  const auto ids = f.calls_to(kTrophyId);
  // At least 26 conversions come from building the list and one more from each trophy built.
  ASSERT_GE(ids.size(), 3u + 26u);
  std::vector<u32> built;
  for (const auto& c : f.calls_to(kDisplay)) built.push_back(c.arg(3) - 100);
  EXPECT_EQ(built, (std::vector<u32>{2, 20, 11}));
  // Names from the display record's model byte, zero-extended; the archive from its global.
  const auto model_names = f.calls_to(kModelName);
  const auto anim_names = f.calls_to(kAnimName);
  ASSERT_EQ(model_names.size(), 3u);
  EXPECT_EQ(model_names[0].arg(3), 0x82u);
  EXPECT_EQ(anim_names[0].arg(3), 0x82u);
  const auto archive = f.calls_to(kArchive);
  // Three lookups for each trophy: the model, its animation, and a name at a constant address that
  // doesn't depend on the trophy.
  ASSERT_EQ(archive.size(), 9u);
  for (const auto& a : archive) EXPECT_EQ(a.arg(3), 0x80690000u);
  EXPECT_EQ(archive[0].arg(4), 0x80500082u);
  EXPECT_EQ(archive[1].arg(4), 0x80510082u);
  EXPECT_EQ(archive[2].arg(4), 0x803DB628u);
  // One GObj per trophy, stored at its index.
  const auto created = f.calls_to(kCreate);
  ASSERT_EQ(created.size(), 3u);
  for (const auto& c : created) {
    EXPECT_EQ(c.arg(3), 14u);
    EXPECT_EQ(c.arg(4), 15u);
    EXPECT_EQ(c.arg(5), 0u);
  }
  // The GObj goes into the table by trophy index, not by slot or creation order: 2 is built first,
  // then 20, then 11.
  EXPECT_EQ(rt::read32(cpu(), kGObjs + 4 * 2), 0x80700000u);
  EXPECT_EQ(rt::read32(cpu(), kGObjs + 4 * 20), 0x80700100u);
  EXPECT_EQ(rt::read32(cpu(), kGObjs + 4 * 11), 0x80700200u);
  EXPECT_EQ(rt::read32(cpu(), kGObjs + 4 * 3), 0u);
  const auto links = f.calls_to(kLink);
  ASSERT_EQ(links.size(), 3u);
  EXPECT_EQ(links[0].arg(4), kJObjCallback);
  EXPECT_EQ(links[0].arg(5), 11u);
  EXPECT_EQ(f.calls_to(kAttach)[0].arg(4), 0x92u);
  // Root: scaled; model under it with its animation from the record's frame byte.
  const u32 root = f.calls_to(kAttach)[0].arg(5);
  // The scale goes on the root, so the model and the base tree under it are both affected.
  for (u32 off : {0x2Cu, 0x30u, 0x34u}) EXPECT_EQ(f32_of(cpu(), root + off), 1.375f) << off;
  const auto loads = f.calls_to(kJLoad);
  // Two loads for each trophy, the model before the base tree.
  ASSERT_EQ(loads.size(), 6u);
  EXPECT_EQ(loads[0].arg(3), 0x81500082u);  // the model
  EXPECT_EQ(loads[1].arg(3), 0x813DB628u);  // the base tree
  const auto children = f.calls_to(kJAddChild);
  ASSERT_EQ(children.size(), 6u);
  EXPECT_EQ(children[0].arg(3), root);
  const u32 model = children[0].arg(4);
  EXPECT_EQ(children[1].arg(3), root);
  EXPECT_NE(children[1].arg(4), model);
  const auto add_anim = f.calls_to(kJAddAnim);
  ASSERT_EQ(add_anim.size(), 3u);
  EXPECT_EQ(add_anim[0].arg(3), model);
  EXPECT_EQ(add_anim[0].arg(4), 0x81510082u);
  EXPECT_EQ(add_anim[0].arg(5), 0u);
  EXPECT_EQ(add_anim[0].arg(6), 0u);
  const auto req = f.calls_to(kJReq);
  ASSERT_EQ(req.size(), 3u);
  EXPECT_EQ(req[0].arg(3), model);
  // Record 2 holds byte 202; read as signed it would be -54. The second trophy built is 20, hence
  // 220 on the next line.
  EXPECT_EQ(req[0].farg(1), 202.0);  // the byte 202, unsigned
  EXPECT_EQ(req[1].farg(1), 220.0);
  EXPECT_EQ(f.calls_to(kJAnim)[0].arg(3), model);
  // From record 2: 3.25 + 2 = 5.25 and -4.5 - 2 = -6.5. These go on the model, while the slot's
  // placement moves the root.
  EXPECT_EQ(f32_of(cpu(), model + 0x38), 5.25f);
  EXPECT_EQ(f32_of(cpu(), model + 0x40), -6.5f);
  EXPECT_TRUE(f.calls_to(kAssert).empty());
  // Placement: the random draw for slots 2, 1, 0.
  EXPECT_EQ(f.calls_to(kRandf).size(), 3u);

  // The guest's saves and the conversion slots: low word first, then 0x43300000.
  std::vector<std::string> stack;
  for (const auto& t : testing::store_texts(log)) {
    const u32 a = u32(std::stoul(t.substr(0, 8), nullptr, 16));
    // Leaves out the part of the frame that holds the list, 104 bytes from sp+0x8C to sp+0xF4, and
    // keeps the conversion words at 0xF8 and 0xFC and the register saves from 0x100 up.
    if (a >= sp && a <= testing::kStackTop + 4 && (a < sp + 0x84 || a >= sp + 0xF8)) stack.push_back(t);
  }
  std::vector<std::string> want = {
      fmt::format("{:08X}: {:08X}", testing::kStackTop + 4, testing::kReturnAddress),
      fmt::format("{:08X}: {:08X}", sp, testing::kStackTop),
      fmt::format("{:08X}: {:016X}", sp + 320, std::bit_cast<u64>(4.5)),
      fmt::format("{:08X}: {:016X}", sp + 312, std::bit_cast<u64>(-3.5)),
      fmt::format("{:08X}: {:016X}", sp + 304, std::bit_cast<u64>(2.5)),
  };
  // Five saves, at least one store for the general registers, and two conversion words for each of
  // the three trophies.
  ASSERT_GE(stack.size(), 5u + 1u + 6u);
  EXPECT_EQ(std::vector<std::string>(stack.begin(), stack.begin() + 5), want);
  EXPECT_EQ(stack[5].substr(0, 8), fmt::format("{:08X}", sp + 256));  // r20 up, after the floats
  for (u32 r = 20; r < 32; ++r) EXPECT_EQ(rt::read32(cpu(), sp + 256 + 4 * (r - 20)), 0x01010101 * r) << r;
  // The conversion words of the first trophy, after the 8D54 frame's stores.
  std::vector<std::string> conversion;
  for (const auto& t : stack)
    if (t.rfind(fmt::format("{:08X}", sp + 0xF8), 0) == 0 || t.rfind(fmt::format("{:08X}", sp + 0xFC), 0) == 0)
      conversion.push_back(t);
  ASSERT_EQ(conversion.size(), 6u);
  // 0xCA is 202, the first trophy's frame byte. With 0x43300000 above it the double reads 2^52 +
  // 202, and subtracting 2^52 leaves 202.
  EXPECT_EQ(conversion[0], fmt::format("{:08X}: 000000CA", sp + 0xFC));
  EXPECT_EQ(conversion[1], fmt::format("{:08X}: 43300000", sp + 0xF8));
  EXPECT_EQ(cpu().regs.gpr[1], testing::kStackTop);
  EXPECT_EQ(cpu().regs.gpr[20], 0x14141414u);
  EXPECT_EQ(cpu().regs.fpr[30].ps0, -3.5);
}

TEST_F(EndingDisplayBehaviour, TrophyBuilderPassesTheListFrameAndTheIndexToPlacement) {
  // Stubs in place of the list and the placement show their arguments.
  f.stub(kList, [this](rt::Cpu& c) {
    for (u32 i = 0; i < 26; ++i) rt::write32(c, c.regs.gpr[3] + 4 * i, 26);
    // Entries 0 and 23 are in use with markers between them, so the builder has to skip empty
    // slots and not stop at the first one.
    rt::write32(c, c.regs.gpr[3] + 4 * 0, 9);
    rt::write32(c, c.regs.gpr[3] + 4 * 23, 14);
  });
  f.stub(kSlot);
  f.call(kArrange);
  ASSERT_EQ(f.calls_to(kList).size(), 1u);
  // The list is written into the builder's own frame, at +0x8C of 328 bytes.
  EXPECT_EQ(f.calls_to(kList)[0].arg(3), testing::kStackTop - 328 + 0x8C);
  const auto slots = f.calls_to(kSlot);
  ASSERT_EQ(slots.size(), 2u);
  // The slot goes in r4 and the trophy index in r5, again from the highest slot down.
  EXPECT_EQ(slots[0].arg(4), 23u);
  EXPECT_EQ(slots[0].arg(5), 14u);
  EXPECT_EQ(slots[1].arg(4), 0u);
  EXPECT_EQ(slots[1].arg(5), 9u);
  EXPECT_EQ(slots[0].arg(3), f.calls_to(kAttach)[0].arg(5));
}

TEST_F(EndingDisplayBehaviour, TrophyBuilderAssertsOnAMissingModelAndAFailedLoad) {
  // Trophy 6 has model byte 0x86, so its model name is at 0x80500086 and its symbol at 0x81500086.
  owned = {6};
  featured = 30;
  struct Case {
    // no_symbol makes the archive lookup of the model return zero; no_model makes the load itself
    // return zero.
    bool no_symbol, no_model;
    std::vector<u32> lines;
    std::vector<u32> sites;
  } cases[] = {
      {true, false, {757}, {6}},
      {false, true, {759}, {7}},
      {true, true, {757, 759}, {6, 7}},
  };
  // A null model stops at its assert, as the guest's does.
  f.stub(kAssert, [](rt::Cpu& cpu) {
    if (cpu.regs.gpr[4] == 759) throw AssertStop{};
  });
  for (const Case& c : cases) {
    f.stub(kArchive, [&c](rt::Cpu& cpu) {
      cpu.regs.gpr[3] = c.no_symbol && cpu.regs.gpr[4] == 0x80500086 ? 0 : cpu.regs.gpr[4] + 0x01000000;
    });
    f.stub(kJLoad, [this, &c](rt::Cpu& cpu) {
      // Tells the model's load from the base tree's by its description, which is zero when the
      // symbol was not found.
      const bool model = cpu.regs.gpr[3] == (c.no_symbol ? 0u : 0x81500086u);
      cpu.regs.gpr[3] = model && c.no_model ? 0 : next_joint;
      rt::write32(cpu, next_joint + 0x14, 0);
      next_joint += 0x1000;
    });
    f.clear_calls();
    if (c.no_model) {
      EXPECT_THROW(f.call(kArrange), AssertStop);
    } else {
      f.call(kArrange);
    }
    std::vector<u32> lines, sites;
    for (const auto& a : f.calls_to(kAssert)) {
      EXPECT_EQ(a.arg(3), 0x803DB480u);
      // The two asserts pass different message strings, and both name another file than the joint
      // setters do.
      EXPECT_EQ(a.arg(5), a.arg(4) == 757 ? 0x804D42B0u : 0x804D42A8u);
      lines.push_back(a.arg(4));
    }
    for (const u32 s : c.sites) sites.push_back(site_offset(kArrangeCalls, kAssert, s));
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(offsets(kArrange, kAssert), sites);
    if (c.no_symbol) {
      EXPECT_EQ(f.calls_to(kJLoad)[0].arg(3), 0u);
    }
  }
}

// --- per-frame procs ---------------------------------------------------------

TEST_F(EndingDisplayBehaviour, ProcsCountTheOwnedTrophiesOnceOrTwice) {
  const u32 gobj = 0x80580000, object = 0x80580100, aobj = 0x80580200;
  f.set_u32(gobj + 0x28, object);
  // The camera proc reads its animation state at +0x84 and the fog proc at +0x1C. Both words point
  // at one block, so a single pair of frame values serves both procs.
  f.set_u32(object + 0x84, aobj);
  f.set_u32(object + 0x1C, aobj);
  // Current frame at +4 and end frame at +0xC. Frame 10 is far below every limit, so both procs
  // animate.
  f.set_f32(aobj + 4, 10.0f);
  f.set_f32(aobj + 0xC, 20.0f);
  // The two sides of the first threshold: with more than five owned the count is made a second
  // time, for the next threshold.
  for (const u32 n : {5u, 6u}) {
    owned.clear();
    // Owned trophies are taken from the top of the range, so the count is wrong if the loop ends
    // early.
    for (u32 i = 0; i < n; ++i) owned.insert(25 - i);
    for (const u32 proc : {kCameraProc, kFogProc}) {
      f.clear_calls();
      cpu().regs.gpr[3] = gobj;
      f.call(proc);
      const u32 passes = n > 5 ? 2 : 1;
      EXPECT_EQ(f.calls_to(kMode).size(), passes) << n;  // once per count
      const auto ids = f.calls_to(kTrophyId);
      ASSERT_EQ(ids.size(), 26u * passes);
      // Every pass goes through all 26 indices in order and doesn't stop once the threshold is
      // passed.
      for (u32 i = 0; i < ids.size(); ++i) EXPECT_EQ(ids[i].arg(3), i % 26);
      const u32 animate = proc == kCameraProc ? kCObjAnim : kFogAnim;
      ASSERT_EQ(f.calls_to(animate).size(), 1u);
      EXPECT_EQ(f.calls_to(animate)[0].arg(3), object);
      // The first count from its own sites, the second from the next ones.
      std::vector<u32> modes{4}, trophies(26, 8), held(26, 12);
      if (passes == 2) {
        modes.push_back(16);
        trophies.insert(trophies.end(), 26, 20);
        held.insert(held.end(), 26, 24);
      }
      EXPECT_EQ(testing::return_offsets(f, proc, kMode), modes) << n;
      EXPECT_EQ(testing::return_offsets(f, proc, kTrophyId), trophies) << n;
      EXPECT_EQ(testing::return_offsets(f, proc, kOwned), held) << n;
      // The camera animates from the site of its limit: 190 with more than
      // five trophies (the second), 160 with five or fewer (the third).
      if (proc == kCameraProc) {
        EXPECT_EQ(testing::return_offsets(f, proc, kCObjAnim), std::vector<u32>{n > 5 ? 32u : 36u}) << n;
      }
    }
  }
}

TEST_F(EndingDisplayBehaviour, NotANumberFramesCountAsReached) {
  const u32 gobj = 0x80580000, object = 0x80580100, aobj = 0x80580200;
  f.set_u32(gobj + 0x28, object);
  f.set_u32(object + 0x84, aobj);
  f.set_u32(object + 0x1C, aobj);
  constexpr f32 kNaN = std::numeric_limits<f32>::quiet_NaN();
  // Up to 13 trophies the camera compares its frame with a constant, above that with the end
  // frame. A NaN on either side must hold it, so the test has to be "animate if less" and not
  // "stop if greater or equal".
  struct Case {
    u32 owned;
    f32 frame, end;
    bool camera, fog;
  } cases[] = {
      {20, kNaN, 10.0f, false, true}, {20, 5.0f, kNaN, false, true}, {8, kNaN, 999.0f, false, false},
      {3, kNaN, 999.0f, false, false}, {14, -1e30f, 0.0f, true, true}, {26, 0.0f, -0.0f, false, true},
      {13, 199.99998f, 0.0f, false, true}, {6, 189.99998f, 0.0f, true, true},
  };
  for (const Case& c : cases) {
    owned.clear();
    for (u32 i = 0; i < c.owned; ++i) owned.insert(i);
    f.set_f32(aobj + 4, c.frame);
    f.set_f32(aobj + 0xC, c.end);
    // Shows which way the camera proc went: it stays at 7 when the camera animates and drops to 6
    // when it holds.
    f.set_u32(kCountdown, 7);
    f.clear_calls();
    cpu().regs.gpr[3] = gobj;
    f.call(kCameraProc);
    EXPECT_EQ(f.calls_to(kCObjAnim).size(), c.camera ? 1u : 0u) << c.owned << " " << c.frame << " " << c.end;
    if (c.camera) {
      // More than 13 trophies animate from the end-frame test's site, the first.
      EXPECT_EQ(testing::return_offsets(f, kCameraProc, kCObjAnim), std::vector<u32>{c.owned > 13 ? 28u : 32u});
    }
    EXPECT_EQ(rt::read32(cpu(), kCountdown), c.camera ? 7u : 6u);
    cpu().regs.gpr[3] = gobj;
    f.call(kFogProc);
    EXPECT_EQ(f.calls_to(kFogAnim).size(), c.fog ? 1u : 0u) << c.owned << " " << c.frame;
  }
}

TEST_F(EndingDisplayBehaviour, CameraProcCountdownRunsOnPastZero) {
  const u32 gobj = 0x80580000, object = 0x80580100, aobj = 0x80580200;
  f.set_u32(gobj + 0x28, object);
  f.set_u32(object + 0x84, aobj);
  for (u32 i = 0; i < 20; ++i) owned.insert(i);
  f.set_f32(aobj + 4, 42.0f);
  f.set_f32(aobj + 0xC, 42.0f);  // equal at the first call: the countdown starts at once
  f.set_u32(kCountdown, 180);
  u32 ends_at = 0;
  // Two calls more than the countdown needs, to show that reaching zero asks for the end once and
  // that later negative values don't ask again.
  for (u32 call = 1; call <= 182; ++call) {
    f.clear_calls();
    cpu().regs.gpr[3] = gobj;
    f.call(kCameraProc);
    EXPECT_TRUE(f.calls_to(kCObjAnim).empty());
    if (!f.calls_to(kEnd).empty()) {
      EXPECT_EQ(ends_at, 0u) << "asked twice";
      ends_at = call;
    }
  }
  EXPECT_EQ(ends_at, 180u);
  // 182 decrements from 180. The counter isn't clamped at zero, which is what keeps the end
  // request from repeating.
  EXPECT_EQ(rt::read32(cpu(), kCountdown), u32(-2));
  // The end frame is read from the animation state, so a later end keeps it flying.
  f.set_f32(aobj + 0xC, std::numeric_limits<f32>::infinity());
  f.clear_calls();
  cpu().regs.gpr[3] = gobj;
  f.call(kCameraProc);
  // Frame 42 is below infinity again, so the proc animates and leaves the countdown where it was.
  EXPECT_EQ(f.calls_to(kCObjAnim).size(), 1u);
  EXPECT_EQ(rt::read32(cpu(), kCountdown), u32(-2));
}

TEST_F(EndingDisplayBehaviour, SecondModelProcHoldsDepthWithItsOwnPropagation) {
  const u32 gobj = 0x80590000, joint = 0x80590100;
  f.set_u32(gobj + 0x28, joint);
  struct Case {
    // 372 is the frame that plays the sound and 373 is not. 0x10174 has 372 in its low halfword,
    // so comparing only 16 bits would play it wrongly.
    u32 flags, frame;
    u32 dirty, sounds;
  } cases[] = {{0, 372, 1, 1}, {0x02000000, 0, 0, 0}, {0x40, 373, 0, 0}, {0x00800040, 0x10174, 1, 0}};
  for (const Case& c : cases) {
    f.stub(kSceneFrame, [&c](rt::Cpu& cpu) { cpu.regs.gpr[3] = c.frame; });
    f.set_u32(joint + 0x14, c.flags);
    f.set_f32(joint + 0x40, -1.0f);
    f.clear_calls();
    cpu().regs.gpr[3] = gobj;
    const auto log = f.call(kSecondProc);
    // The depth is set to 2.0 on each call, whatever the animation left there, and it is written
    // even when no propagation follows.
    EXPECT_EQ(rt::read32(cpu(), joint + 0x40), 0x40000000u);
    EXPECT_EQ(f.calls_to(kJAnim).at(0).arg(3), joint);
    EXPECT_EQ(f.calls_to(kDirtySub).size(), c.dirty) << std::hex << c.flags;
    const auto sounds = f.calls_to(kSound);
    ASSERT_EQ(sounds.size(), c.sounds) << c.frame;
    for (const auto& s : sounds) {
      EXPECT_EQ(s.arg(3), 520001u);
      EXPECT_EQ(s.arg(4), 127u);
      EXPECT_EQ(s.arg(5), 64u);
    }
    EXPECT_TRUE(f.calls_to(kAssert).empty());
  }
  // A GObj without a joint asserts at line 962 after the animation call.
  assert_stops = true;
  f.set_u32(gobj + 0x28, 0);
  f.clear_calls();
  cpu().regs.gpr[3] = gobj;
  EXPECT_THROW(f.call(kSecondProc), AssertStop);
  ASSERT_EQ(f.calls_to(kAssert).size(), 1u);
  EXPECT_EQ(f.calls_to(kAssert)[0].arg(3), kJointFile);
  EXPECT_EQ(f.calls_to(kAssert)[0].arg(4), 962u);
  EXPECT_EQ(f.calls_to(kAssert)[0].arg(5), kJointMessage);
  // The animation call precedes the null check, so it is recorded even for a GObj with no joint.
  EXPECT_EQ(f.calls_to(kJAnim).size(), 1u);
}

TEST_F(EndingDisplayBehaviour, LightAndJointAnimationProcsPassTheAttachedObject) {
  const u32 gobj = 0x805A0000;
  struct Case {
    u32 proc, callee;
  } cases[] = {{kLightProc, kLObjAnim}, {kFirstProc, kJAnim}, {kFeaturedProc, kJAnim}};
  for (const Case& c : cases) {
    // The object's low byte comes from the proc's own address, 0xCC, 0x98 or 0xF0, so an object
    // left over from the previous round would be noticed.
    f.set_u32(gobj + 0x28, 0x805A8000 + c.proc % 0x100);
    f.clear_calls();
    cpu().regs.gpr[3] = gobj;
    cpu().regs.gpr[1] = testing::kStackTop;
    f.call(c.proc);
    // These procs make one call and nothing else; any additional callee fails here.
    ASSERT_EQ(f.calls().size(), 1u);
    EXPECT_EQ(f.calls()[0].target, c.callee);
    EXPECT_EQ(f.calls()[0].arg(3), 0x805A8000 + c.proc % 0x100);
    // The call is made from inside an 8-byte frame, which must be gone again after the return.
    EXPECT_EQ(f.calls()[0].sp, testing::kStackTop - 8);
    EXPECT_EQ(cpu().regs.gpr[1], testing::kStackTop);
  }
}

}  // namespace
}  // namespace gm_ending_display_behaviour
}  // namespace korv::game::gm_ending_display_behaviour_test
