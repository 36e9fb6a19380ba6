// The alternate effect table: the effect ids 1145 to 1209, each a case that
// creates its model effects or particle generators and sets them up, run
// block by block after the guest's jump table.
#include "game/port.h"
#include "game/records/effect.h"
#include "game/records/fighter.h"
#include "game/records/gobj.h"
#include "game/records/tul_jobj.h"
#include "game/shared/effect_case_steps.h"
#include "game/shared/fpr_value.h"

namespace korv::game::tu::u_vantor_ef_efalt {
namespace {

namespace at {
// Guest addresses. The efLib_Cb_ ones are not called from here: they are stored as plain numbers
// in an effect's callback word. The last two name data, the queue that the tail empties and a word
// written on entry.
constexpr u32 efLib_Create_Attach = 0x8005C1B4;
constexpr u32 efLib_Create_AttachChild = 0x8005C2BC;
constexpr u32 efLib_Create_Attach_Scale = 0x8005C3DC;
constexpr u32 efLib_Create_AttachChild_Scale = 0x8005C5C4;
constexpr u32 efLib_Create_Attach_Scale_FacingDir = 0x8005C6F4;
constexpr u32 efLib_Create_Attach_Pos = 0x8005C814;
constexpr u32 efLib_CreateGenerator = 0x8005C9FC;
constexpr u32 efLib_CreateGenerator_Attach_Scale = 0x8005CD2C;
constexpr u32 efLib_CreateGenerator_AppSRT_SetFacingDir = 0x8005CF40;
constexpr u32 efLib_Cb_SetRotYAndTransition = 0x8005E090;
constexpr u32 efLib_Cb_SetJObjOffsetZ = 0x8005E1D8;
constexpr u32 efLib_Cb_SetRotY_FromFighterDir = 0x8005E2B4;
constexpr u32 efLib_Cb_SetRotYZ_FromFighter = 0x8005E3A0;
constexpr u32 efLib_Cb_SetScaleRotY_FromFighter = 0x8005EBC8;
constexpr u32 efLib_Cb_SetRotYZ_FromParamZ_FighterDir = 0x8005EDDC;
constexpr u32 efLib_Cb_ftBl_SpecialLw = 0x8005F08C;
constexpr u32 efAlt_Spawn = 0x80061D70;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 tul_8039EFAC = 0x8039EFAC;
constexpr u32 efLib_AnimQueue = 0x80458EE0;
constexpr u32 efLib_LoadKind = 0x804D64E8;
}  // namespace at

// The guest function covers 0x80061D70 up to but not including 0x80063930. A jump target outside
// that span leaves the port by a tail call.
constexpr u32 kGuestBytes = 7104;
constexpr u32 kFirstId = 1145;
// The highest index once kFirstId is subtracted: id 1209 gives 64, so the table at kJumpTable is
// read as 65 words.
constexpr u32 kLastCase = 64;
constexpr u32 kJumpTable = 0x803BF9F8;
constexpr u32 kTailLoop = 0x80063908;

// Guest data: assert texts and the facing constants.
constexpr u32 kQuaternionAssertExpression = 0x803BF9D0;
constexpr u32 kAssertFile = 0x804D39D8;
constexpr u32 kJointAssertExpression = 0x804D39E0;
constexpr u32 kFacingThreshold = 0x804D81D0;     // single
// Both turns are doubles while the threshold is a single, so facing_rotation reads them with
// f64_at and rounds the chosen one to single before it is stored.
constexpr u32 kFacingBelow = 0x804D81D8;         // double
constexpr u32 kFacingNotBelow = 0x804D81E0;      // double
constexpr u32 kFixedRotationY = 0x804D81E8;      // single
constexpr u32 kChildOffset = 0x804D81EC;         // single
constexpr u32 kFixedRotationYBelow = 0x804D81F0;  // single

// r25 to r31 are kept at r1 + 332 to 359 and f31 at 360 to 367, so the saved registers end exactly
// at the frame's top.
constexpr u32 kFrameSize = 368;
// Twelve bytes at r1 + 304 to 315, clear of the saved registers that start at 332.
constexpr u32 kScratchVector = 304;

// In the notes below, a is the first argument fetched from the list and b the second. b is fetched
// only when the model was made, and the two va_ forms fetch nothing here but hand the list itself
// to the callee.
enum class Form : u8 {
  generator,       // a to r4: efLib_CreateGenerator(id, a)
  bound,           // a to r6: tul_8039EFAC(0, kind, id, a)
  model,           // a to r5: creator(id, owner, a)
  model_callback,  // as model, then the callback when made
  va_facing,       // efLib_CreateGenerator_AppSRT_SetFacingDir(id, list)
  va_scale,        // efLib_CreateGenerator_Attach_Scale(id, list, owner)
  facing,          // as model, then b turns the joint; `next` != 0: animated there
  pair,            // as model, then b gives the partner by `creator2`(id2, owner, b)
  fixed_then_arg,  // as model, then the fixed turn about y and b's turn about z
  with_generator,  // as model, b turns the joint; the generator of a in any case at `next`
};

// One jump-table target and the data its block needs. The rows are filled by position, so a field
// inserted or moved here changes the meaning of the rows below. The block and ret fields are guest
// code addresses that go along with the fetches and calls.
struct AltCase {
  u32 entry;
  Form form;
  u32 creator;
  u32 id;
  u32 ret;
  u32 fetch_b = 0;  // the block that fetches b
  u32 next = 0;     // facing: its animation block; with_generator: the generator block
  u32 extra = 0;    // kind (bound, with_generator), callback, or the partner's id
  u32 extra_ret = 0;
  // a is needed again after the creator call and the joint step, so the with_generator rows name
  // r25, r26 or r27, which callees preserve. It must differ from joint_reg, which facing_rotation
  // overwrites.
  u32 a_reg = 5;      // with_generator: where a is kept
  // Read for with_generator only; the facing form always uses r27. The row of id 37000 keeps a in
  // r27 and therefore moves the joint to r29.
  u32 joint_reg = 27;  // the joint register of the facing step
  u32 generator_id = 0;  // with_generator: the generator's id, 0 = the effect's
};

constexpr u32 kAttach = at::efLib_Create_Attach;
constexpr u32 kAttachChild = at::efLib_Create_AttachChild;
constexpr u32 kAttachScale = at::efLib_Create_Attach_Scale;
constexpr u32 kAttachPos = at::efLib_Create_Attach_Pos;
constexpr u32 kFacingDir = at::efLib_Create_Attach_Scale_FacingDir;
constexpr u32 kGenerator = at::efLib_CreateGenerator;

// Rows are found by entry, and the first match wins. Traced for 0x80061DE4:
// efLib_Create_Attach(1000, owner, a) with a kept in r26, the joint in r27 turned by b, then
// tul_8039EFAC(0, 1, 1001, a). Where a row gives a kind, it equals the generator's id divided by
// 1000, as 34004 goes with 34; a new row has to keep the two in step.
constexpr AltCase kCases[] = {
    {0x80061DC4, Form::generator, kGenerator, 1010, 0x80061DDC},
    {0x80061DE4, Form::with_generator, kAttach, 1000, 0x80061E04, 0x80061E0C, 0x80061ED0, 1, 0x80061EE4, 26, 27,
     1001},
    {0x80061EE8, Form::generator, kGenerator, 1003, 0x80061F00},
    {0x80061F08, Form::model_callback, kAttachScale, 1001, 0x80061F24, 0, 0, at::efLib_Cb_ftBl_SpecialLw},
    {0x80061F3C, Form::bound, 0, 1008, 0x80061F5C, 0, 0, 1},
    {0x80061F64, Form::bound, 0, 1009, 0x80061F84, 0, 0, 1},
    {0x80061F8C, Form::bound, 0, 2004, 0x80061FAC, 0, 0, 2},
    {0x80061FB4, Form::bound, 0, 2002, 0x80061FD4, 0, 0, 2},
    {0x80061FDC, Form::bound, 0, 2003, 0x80061FFC, 0, 0, 2},
    {0x80062004, Form::model_callback, kAttach, 2000, 0x80062020, 0, 0, at::efLib_Cb_SetScaleRotY_FromFighter},
    {0x80062038, Form::generator, kGenerator, 2007, 0x80062050},
    {0x80062058, Form::bound, 0, 2011, 0x80062078, 0, 0, 2},
    {0x80062080, Form::bound, 0, 2014, 0x800620A0, 0, 0, 2},
    {0x800620A8, Form::facing, kAttachPos, 2001, 0x800620C4, 0x800620CC},
    {0x80062194, Form::model, at::efLib_Create_AttachChild_Scale, 2002, 0x800621B0},
    {0x800621B8, Form::model, kAttachScale, 3000, 0x800621D4},
    {0x800621DC, Form::model, kAttachScale, 3001, 0x800621F8},
    {0x80062200, Form::model, kAttachScale, 3002, 0x8006221C},
    {0x80062224, Form::model, kAttach, 3003, 0x80062240},
    {0x80062248, Form::model_callback, kAttach, 3004, 0x80062264, 0, 0, at::efLib_Cb_SetRotYZ_FromFighter},
    {0x8006227C, Form::va_facing, 0, 3008, 0x80062288},
    {0x80062290, Form::fixed_then_arg, kAttachPos, 3005, 0x800622AC, 0x8006234C},
    {0x800623F8, Form::pair, kFacingDir, 4000, 0x80062414, 0x8006241C, 0, 4001, 0x80062438},
    // 0x80062440: the facing's z into the params
    {0x8006248C, Form::model, kAttach, 4004, 0x800624A8},
    {0x800624B0, Form::facing, kAttachScale, 4003, 0x800624CC, 0x800624D4},
    {0x8006259C, Form::facing, kAttachScale, 4005, 0x800625B8, 0x800625C0},
    // 0x80062688: three joined effects
    {0x80062728, Form::facing, kAttachScale, 5003, 0x80062744, 0x8006274C},
    {0x80062814, Form::model, kAttach, 5004, 0x80062830},
    {0x80062838, Form::model_callback, kAttach, 5005, 0x80062854, 0, 0, at::efLib_Cb_SetRotY_FromFighterDir},
    {0x8006286C, Form::model, kAttachChild, 5006, 0x80062888},
    {0x80062890, Form::model, kAttachChild, 5007, 0x800628AC},
    {0x800628B4, Form::va_facing, 0, 5003, 0x800628C0},
    {0x800628C8, Form::bound, 0, 5007, 0x800628E8, 0, 0, 5},
    {0x800628F0, Form::bound, 0, 5013, 0x80062910, 0, 0, 5},
    // 0x80062918: scale, child offset and facing rotations
    {0x80062E2C, Form::generator, kGenerator, 518, 0x80062E44},
    {0x80062E4C, Form::with_generator, kAttach, 32000, 0x80062E6C, 0x80062E74, 0x80062F38, 32, 0x80062F4C, 25},
    {0x80062F50, Form::generator, kGenerator, 32002, 0x80062F68},
    {0x80062F70, Form::va_scale, 0, 41000, 0x80062F84},
    {0x80062F8C, Form::va_scale, 0, 41001, 0x80062FA0},
    {0x80062FA8, Form::va_scale, 0, 41002, 0x80062FBC},
    {0x80062FC4, Form::va_scale, 0, 41003, 0x80062FD8},
    {0x80062FE0, Form::bound, 0, 34004, 0x80063004, 0, 0, 34},
    {0x8006300C, Form::bound, 0, 34002, 0x80063030, 0, 0, 34},
    {0x80063038, Form::bound, 0, 34003, 0x8006305C, 0, 0, 34},
    {0x80063064, Form::facing, kAttachPos, 34000, 0x80063084, 0x8006308C},
    {0x80063154, Form::facing, kAttachScale, 39000, 0x80063174, 0x8006317C, 0x80063240},
    {0x80063250, Form::facing, kAttachScale, 39001, 0x80063270, 0x80063278, 0x8006333C},
    {0x8006334C, Form::pair, kFacingDir, 38001, 0x8006336C, 0x80063374, 0, 38000, 0x80063390},
    {0x80063398, Form::fixed_then_arg, kAttachPos, 33000, 0x800633B8, 0x80063458},
    {0x80063504, Form::bound, 0, 36000, 0x80063528, 0, 0, 36},
    {0x80063530, Form::bound, 0, 46000, 0x80063554, 0, 0, 46},
    {0x8006355C, Form::bound, 0, 46001, 0x80063580, 0, 0, 46},
    {0x80063588, Form::va_facing, 0, 46006, 0x80063598},
    {0x800635A0, Form::with_generator, kAttach, 37000, 0x800635C4, 0x800635CC, 0x80063690, 37, 0x800636A8, 27, 29},
    {0x800636AC, Form::generator, kGenerator, 37002, 0x800636C8},
    {0x800636D0, Form::pair, kFacingDir, 47001, 0x800636F0, 0x800636F8, 0, 47000, 0x80063714},
    {0x8006371C, Form::model, kFacingDir, 20000, 0x80063738},
    {0x80063740, Form::model, kFacingDir, 20001, 0x8006375C},
    // 0x80063764, 0x80063788: the owner's scale copied
    {0x80063894, Form::model, kFacingDir, 48000, 0x800638B4},
    {0x800638BC, Form::model, kFacingDir, 48001, 0x800638DC},
};

// Adds the joint turns that several forms share. They read the effect from r31, so they may run
// only after test() has succeeded. Their b is a base in the guest code from which the addresses
// for the checks and dirty marks are counted.
struct Alt : EffectCase {
  // The facing step at `b` on the joint register `jreg`: rotation y by the
  // sign of the single at `facing` against the threshold.
  void facing_rotation(u32 b, u32 facing, u32 jreg) const {
    // The compare goes through the guest registers, so f0, f1 and condition field 0 end up as the
    // guest code leaves them.
    set_fpr(r, 0, f32_at(cpu, sda2_address(cpu, kFacingThreshold)));
    set_fpr(r, 1, f32_at(cpu, facing));
    ppc::fcmp(r, 0, r.fpr[1].ps0, r.fpr[0].ps0);
    // Bit 0 is "less than". A facing equal to the threshold, or a NaN, does not set it and takes
    // the kFacingNotBelow turn.
    const bool below = (r.cr & rt::cr_bit(0)) != 0;
    r.fpr[0].ps0 = f64_at(cpu, sda2_address(cpu, below ? kFacingBelow : kFacingNotBelow));
    r.gpr[3] = rt::read32(cpu, r.gpr[31] + effect::gobj);
    // The angle waits in f31 and the joint in jreg, because both have to outlast the checks that
    // may call out before the store.
    set_fpr(r, 31, ppc::frsp(r.fpr[0].ps0));
    r.gpr[jreg] = rt::read32(cpu, r.gpr[3] + tul_gobj::object);
    const u32 joint = r.gpr[jreg];
    store_rotation(joint, 1, 660, b + 0x44, b + 0x60, r.fpr[31].ps0);
    // The offsets close on the following block: fetch_b 0x80061E0C gives b = 0x80061E18, and b +
    // 0xB8 is 0x80061ED0, that row's generator block.
    mark_dirty(joint, b + 0xB8);
  }
  // Writes the guest constant straight into the y rotation, after checking that the joint exists
  // and does not hold a quaternion, whose components must not be overwritten as angles. The base
  // is the creator's return address plus 8: 0x800622AC gives 0x800622B4, and 0x98 further is
  // 0x8006234C, the block that fetches b.
  void fixed_rotation(u32 b) const {
    r.gpr[3] = rt::read32(cpu, r.gpr[31] + effect::gobj);
    r.gpr[27] = rt::read32(cpu, r.gpr[3] + tul_gobj::object);
    const u32 joint = r.gpr[27];
    assert_null_joint(joint, 660, b + 0x20);
    assert_quaternion(joint, 661, b + 0x3C);
    set_fpr(r, 0, f32_at(cpu, sda2_address(cpu, kFixedRotationY)));
    store_f32(cpu, joint + tul_jobj::rotate + 4, r.fpr[0].ps0);
    mark_dirty(joint, b + 0x98);
  }
  // `value` is the guest address of a single, not the angle itself. Axis 2 is z, so the y turn
  // made by fixed_rotation before it stays in place. The joint is read again from the effect
  // rather than taken over from that step.
  void argument_rotation(u32 b, u32 value) const {
    r.gpr[4] = rt::read32(cpu, r.gpr[31] + effect::gobj);
    r.gpr[27] = rt::read32(cpu, r.gpr[4] + tul_gobj::object);
    set_fpr(r, 31, f32_at(cpu, value));
    const u32 joint = r.gpr[27];
    store_rotation(joint, 2, 681, b + 0x28, b + 0x44, r.fpr[31].ps0);
    mark_dirty(joint, b + 0x9C);
  }
};

// Plays one row. Once test() has passed, r31 holds the new effect, and the tail of efAlt_Spawn
// returns r31; that is why test() also runs in the forms that ignore its answer. Fetches advance
// the argument list, so a must be fetched before b.
void run_table_case(const Alt& s, const AltCase& c) {
  rt::Regs& r = s.r;
  Cpu& cpu = s.cpu;
  // Copied out of r29 first, since a row with joint_reg 29 overwrites that register with the
  // joint.
  const u32 owner = r.gpr[29];
  switch (c.form) {
    case Form::generator:
      r.gpr[4] = s.fetch(c.entry + 0xC);
      s.call(c.creator, c.ret, {c.id, r.gpr[4]});
      s.test();
      return;
    case Form::bound:
      r.gpr[6] = s.fetch(c.entry + 0xC);
      s.call(at::tul_8039EFAC, c.ret, {0, c.extra, c.id, r.gpr[6]});
      s.test();
      return;
    case Form::model:
      r.gpr[5] = s.fetch(c.entry + 0xC);
      s.call(c.creator, c.ret, {c.id, owner, r.gpr[5]});
      s.test();
      return;
    case Form::model_callback:
      r.gpr[5] = s.fetch(c.entry + 0xC);
      s.call(c.creator, c.ret, {c.id, owner, r.gpr[5]});
      if (s.test()) s.set_callback(r.gpr[31], c.extra);
      return;
    case Form::va_facing:
      // r30 is the argument list, passed on unread so that the callee takes the arguments from its
      // start.
      s.call(at::efLib_CreateGenerator_AppSRT_SetFacingDir, c.ret, {c.id, r.gpr[30]});
      s.test();
      return;
    case Form::va_scale:
      s.call(at::efLib_CreateGenerator_Attach_Scale, c.ret, {c.id, r.gpr[30], owner});
      s.test();
      return;
    case Form::facing: {
      r.gpr[5] = s.fetch(c.entry + 0xC);
      s.call(c.creator, c.ret, {c.id, owner, r.gpr[5]});
      // Without a model b stays unfetched and the joint steps are skipped, as there is no joint to
      // turn.
      if (!s.test()) return;
      s.facing_rotation(c.fetch_b + 0xC, s.fetch(c.fetch_b + 0xC), 27);
      // The animation runs after the turn. For id 39000, `next` is 0x80063240, so the call carries
      // 0x8006324C.
      if (c.next != 0) s.call(at::TUL_JObjAnimAll, c.next + 0xC, {s.effect_joint(r.gpr[31])});
      return;
    }
    case Form::pair: {
      r.gpr[5] = s.fetch(c.entry + 0xC);
      s.call(c.creator, c.ret, {c.id, owner, r.gpr[5]});
      if (!s.test()) return;
      r.gpr[5] = s.fetch(c.fetch_b + 0xC);
      // The partner is stored without a test, so a failed second creation leaves 0 there. r31
      // still holds the first effect, which is the one returned.
      rt::write32(cpu, r.gpr[31] + effect::partner, s.call(c.creator, c.extra_ret, {c.extra, owner, r.gpr[5]}));
      return;
    }
    case Form::fixed_then_arg:
      r.gpr[5] = s.fetch(c.entry + 0xC);
      s.call(c.creator, c.ret, {c.id, owner, r.gpr[5]});
      if (!s.test()) return;
      s.fixed_rotation(c.ret + 8);
      s.argument_rotation(c.fetch_b + 0xC, s.fetch(c.fetch_b + 0xC));
      return;
    case Form::with_generator: {
      // Fetched into the preserved register first and then copied to r5, because the creator call
      // may destroy r5 while the generator below still needs a.
      r.gpr[c.a_reg] = s.fetch(c.entry + 0xC);
      r.gpr[5] = r.gpr[c.a_reg];
      s.call(c.creator, c.ret, {c.id, owner, r.gpr[5]});
      // Only the turn depends on the model. If it was not made, b is not fetched, yet the
      // generator is still requested with a.
      if (s.test()) s.facing_rotation(c.fetch_b + 0xC, s.fetch(c.fetch_b + 0xC), c.joint_reg);
      const u32 generator_id = c.generator_id != 0 ? c.generator_id : c.id;
      // No test() follows, so the generator's result is dropped and r31 keeps the model, or 0 if
      // there was none.
      s.call(at::tul_8039EFAC, c.extra_ret, {0, c.extra, generator_id, r.gpr[c.a_reg]});
      return;
    }
  }
}

// 0x80062440: the facing's z kept in the params for the callback.
void params_z_case(const Alt& s) {
  rt::Regs& r = s.r;
  r.gpr[5] = s.fetch(0x8006244C);
  s.call(at::efLib_Create_Attach, 0x8006245C, {4002, r.gpr[29], r.gpr[5]});
  if (!s.test()) return;
  // b is the address of a single. Its value is copied into the effect, so the callback does not
  // depend on the caller's argument list.
  const u32 b = s.fetch(0x80062470);
  r.gpr[4] = b;
  set_fpr(r, 0, f32_at(s.cpu, b));
  // Offset 8 is the third single of the vector; the first two are left as the creator set them.
  store_f32(s.cpu, r.gpr[31] + effect::param_vec + 8, r.fpr[0].ps0);
  s.set_callback(r.gpr[31], at::efLib_Cb_SetRotYZ_FromParamZ_FighterDir);
}

// 0x80062688: three joined effects on the fighter's parts, turning with it.
void joined_effects_case(const Alt& s) {
  rt::Regs& r = s.r;
  Cpu& cpu = s.cpu;
  const u32 owner = r.gpr[29];
  // This case fetches no arguments, so r30 can give up the list and hold the fighter's data
  // instead. The first two effects hang on the joint at parts + 0x2C0, the third on the one at
  // parts + 0x10.
  r.gpr[30] = rt::read32(cpu, owner + tul_gobj::user_data);
  const u32 parts = rt::read32(cpu, r.gpr[30] + fighter::parts);
  r.gpr[26] = rt::read32(cpu, parts + 0x2C0);
  r.gpr[25] = rt::read32(cpu, parts + 0x10);
  s.call(at::efLib_Create_AttachChild, 0x800626A8, {5000, owner, r.gpr[26]});
  if (!s.test()) return;
  const u32 first = r.gpr[31];
  // r28 held the quaternion assert text until now. It can be reused because no joint check follows
  // in this case.
  r.gpr[28] = at::efLib_Cb_SetRotYAndTransition;
  rt::write32(cpu, first + effect::callback, r.gpr[28]);
  r.gpr[27] = 65;
  r.gpr[0] = 0;
  rt::write16(cpu, first + effect::lifetime, 65);
  // The first effect gets 0 as its param, while the second and third get the fighter's data.
  rt::write32(cpu, first + effect::param, 0);
  const u32 second = s.call(at::efLib_Create_Attach, 0x800626DC, {5001, owner, r.gpr[26]});
  // The chain is first to second to third through the partner words. Each link is written before
  // its null test, so a failed creation ends the chain with 0 and what was made before it stays
  // alive. The first effect in r31 is returned either way.
  rt::write32(cpu, first + effect::partner, second);
  ppc::cmplw(r, 0, second, 0);
  if (second == 0) return;
  r.gpr[26] = second;
  rt::write32(cpu, second + effect::callback, r.gpr[28]);
  rt::write16(cpu, second + effect::lifetime, 65);
  rt::write32(cpu, second + effect::param, r.gpr[30]);
  const u32 third = s.call(at::efLib_Create_Attach, 0x80062708, {5002, owner, r.gpr[25]});
  rt::write32(cpu, second + effect::partner, third);
  ppc::cmplw(r, 0, third, 0);
  if (third == 0) return;
  rt::write32(cpu, third + effect::callback, r.gpr[28]);
  rt::write16(cpu, third + effect::lifetime, 65);
  rt::write32(cpu, third + effect::param, r.gpr[30]);
}

// 0x80062918: scaled as the owner's y, the child moved back, turned by b and c.
void scaled_offset_case(const Alt& s) {
  rt::Regs& r = s.r;
  Cpu& cpu = s.cpu;
  r.gpr[5] = s.fetch(0x80062924);
  s.call(at::efLib_Create_Attach_Pos, 0x80062934, {5008, r.gpr[29], r.gpr[5]});
  if (!s.test()) return;
  r.gpr[27] = rt::read32(cpu, r.gpr[29] + tul_gobj::object);
  r.gpr[3] = rt::read32(cpu, r.gpr[31] + effect::gobj);
  // r29 changes here from the owner to the effect's joint, so anything needing the owner's object
  // must come before this line.
  r.gpr[29] = rt::read32(cpu, r.gpr[3] + tul_gobj::object);
  const u32 owner_joint = r.gpr[27];
  const u32 joint = r.gpr[29];
  struct ScaleAxis {
    u32 owner_assert_ret;
    u32 null_ret;
    u32 line;
    u32 mark;
  };
  constexpr ScaleAxis kAxes[] = {
      {0x80062960, 0x8006297C, 776, 0x8006298C}, {0x800629EC, 0x80062A08, 791, 0x80062A18},
      {0x80062A78, 0x80062A94, 806, 0x80062AA4}};
  for (u32 axis = 0; axis < 3; ++axis) {
    s.assert_null_joint(owner_joint, 888, kAxes[axis].owner_assert_ret);
    // Reads the owner's y scale on each pass while the store moves over x, y and z. An owner
    // scaled (1, 2, 3) gives the effect (2, 2, 2).
    set_fpr(r, 31, f32_at(cpu, owner_joint + tul_jobj::scale + 4));
    s.assert_null_joint(joint, kAxes[axis].line, kAxes[axis].null_ret);
    store_f32(cpu, joint + tul_jobj::scale + 4 * axis, r.fpr[31].ps0);
    s.mark_dirty(joint, kAxes[axis].mark + 0x48);
  }
  s.assert_null_joint(joint, 1019, 0x80062B04);
  set_fpr(r, 1, f32_at(cpu, joint + tul_jobj::translate + 8));
  set_fpr(r, 0, f32_at(cpu, sda2_address(cpu, kChildOffset)));
  // The result comes from the effect joint's own z and replaces the child's z, whatever it was.
  // With a joint z of 5 and a constant of 2, the child would be put at 3.
  set_fpr(r, 31, ppc::fsubs(r.fpr[1].ps0, r.fpr[0].ps0));
  // A null joint yields a null child instead of a read near address 0, and the check below then
  // covers the child.
  r.gpr[27] = joint == 0 ? 0 : rt::read32(cpu, joint + tul_jobj::child);
  const u32 child = r.gpr[27];
  s.assert_null_joint(child, 962, 0x80062B3C);
  store_f32(cpu, child + tul_jobj::translate + 8, r.fpr[31].ps0);
  s.mark_dirty(child, 0x80062B94);

  const u32 b = s.fetch(0x80062BA0);
  r.gpr[3] = b;
  set_fpr(r, 0, f32_at(cpu, sda2_address(cpu, kFacingThreshold)));
  set_fpr(r, 1, f32_at(cpu, b));
  ppc::fcmp(r, 0, r.fpr[1].ps0, r.fpr[0].ps0);
  // Below the threshold the effect gets kFixedRotationYBelow about y and minus c about z;
  // otherwise, also when equal or NaN, kFixedRotationY and c unchanged. With c = 0.5, z becomes
  // -0.5 or 0.5.
  if ((r.cr & rt::cr_bit(0)) != 0) {
    s.assert_null_joint(joint, 660, 0x80062BCC);
    s.assert_quaternion(joint, 661, 0x80062BE8);
    set_fpr(r, 0, f32_at(cpu, sda2_address(cpu, kFixedRotationYBelow)));
    store_f32(cpu, joint + tul_jobj::rotate + 4, r.fpr[0].ps0);
    s.mark_dirty(joint, 0x80062C44);
    // c is the third argument of the list, fetched in either branch only after the y turn, which
    // keeps the guest's order of calls.
    const u32 c = s.fetch(0x80062C50);
    set_fpr(r, 0, f32_at(cpu, c));
    r.fpr[31].ps0 = ppc::fneg(r.fpr[0].ps0);
    s.store_rotation(joint, 2, 681, 0x80062C74, 0x80062C90, r.fpr[31].ps0);
    s.mark_dirty(joint, 0x80062CE8);
  } else {
    s.assert_null_joint(joint, 660, 0x80062D04);
    s.assert_quaternion(joint, 661, 0x80062D20);
    set_fpr(r, 0, f32_at(cpu, sda2_address(cpu, kFixedRotationY)));
    store_f32(cpu, joint + tul_jobj::rotate + 4, r.fpr[0].ps0);
    s.mark_dirty(joint, 0x80062D7C);
    const u32 c = s.fetch(0x80062D88);
    set_fpr(r, 31, f32_at(cpu, c));
    s.store_rotation(joint, 2, 681, 0x80062DA8, 0x80062DC4, r.fpr[31].ps0);
    s.mark_dirty(joint, 0x80062E1C);
  }
  s.set_callback(r.gpr[31], at::efLib_Cb_SetJObjOffsetZ);
}

// 0x80063764, 0x80063788: a child effect scaled as the owner's joint, word for word.
void owner_scaled_child_case(const Alt& s, u32 id, u32 ret) {
  rt::Regs& r = s.r;
  Cpu& cpu = s.cpu;
  // The fetch address lies 0x10 before the creator's return address: 0x80063780 gives 0x80063770,
  // which is entry 0x80063764 + 0xC.
  r.gpr[5] = s.fetch(ret - 0x10);
  s.call(at::efLib_Create_AttachChild, ret, {id, r.gpr[29], r.gpr[5]});
  // The two entries differ only in id and in the addresses up to the creator call. From here they
  // share one block, so the check addresses below are the same for both.
  r.gpr[31] = r.gpr[3];
  ppc::cmplw(r, 0, r.gpr[31], 0);
  if (r.gpr[31] == 0) return;
  r.gpr[27] = rt::read32(cpu, r.gpr[29] + tul_gobj::object);
  s.assert_null_joint(r.gpr[27], 823, 0x800637CC);
  const u32 scratch = r.gpr[1] + kScratchVector;
  // The scale goes as raw words through the guest stack, so x, y and z keep their exact bits.
  // Unlike scaled_offset_case, each axis keeps its own value.
  for (u32 i = 0; i < 12; i += 4) rt::write32(cpu, scratch + i, rt::read32(cpu, r.gpr[27] + tul_jobj::scale + i));
  r.gpr[0] = s.effect_joint(r.gpr[31]);
  s.assert_null_joint(r.gpr[0], 823, 0x80063804);
  r.gpr[27] = s.effect_joint(r.gpr[31]);
  s.assert_null_joint(r.gpr[27], 760, 0x80063824);
  for (u32 i = 0; i < 12; i += 4) rt::write32(cpu, r.gpr[27] + tul_jobj::scale + i, rt::read32(cpu, scratch + i));
  s.mark_dirty(r.gpr[27], 0x80063890);
}

// The five blocks that fit no Form are picked by address first, then the table is searched. An
// entry found in neither ends in no_block, so a new table target needs a row or a case here.
void run_case(const Alt& s, u32 entry) {
  switch (entry) {
    case 0x80062440: return params_z_case(s);
    case 0x80062688: return joined_effects_case(s);
    case 0x80062918: return scaled_offset_case(s);
    case 0x80063764: return owner_scaled_child_case(s, 21000, 0x80063780);
    case 0x80063788: return owner_scaled_child_case(s, 21001, 0x800637A4);
    default:
      break;
  }
  for (const AltCase& c : kCases) {
    if (c.entry == entry) return run_table_case(s, c);
  }
  no_block("efAlt_Spawn", entry);
}

// The epilogue: r25-r31 and f31 back, the frame closed, LR reloaded.
void leave_spawn_frame(Cpu& cpu) {
  // The save slots are counted from r1, so the registers must be restored before leave_frame moves
  // it.
  restore_gprs(cpu, 25, 332);
  restore_fpr(cpu, 31, 360);
  leave_frame(cpu, kFrameSize);
}

// Takes the id in r3, the owner in r4 and the argument list in r5, and returns the effect in r3,
// or 0 if none was made. An id out of range still sets efLib_LoadKind and still runs the queued
// animations.
void efAlt_Spawn(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  const u32 entry_lr = r.lr;
  r.gpr[0] = r.lr;
  r.gpr[6] = 0x803C0000;
  // LR is saved before the frame opens, so its slot at r1 + 4 lies in the caller's frame, as the
  // PowerPC calling convention has it.
  save_gpr(cpu, 0, 4);
  // Unsigned: id 1144 wraps to 0xFFFFFFFF and fails the same single compare as id 1210, which
  // gives 65.
  r.gpr[0] = r.gpr[3] - kFirstId;
  r.gpr[3] = 1;
  open_frame(cpu, kFrameSize);
  ppc::cmplw(r, 0, r.gpr[0], kLastCase);
  save_fpr(cpu, 31, 360);
  save_gprs(cpu, 25, 332);
  r.gpr[28] = kQuaternionAssertExpression;
  r.gpr[29] = r.gpr[4];
  r.gpr[30] = r.gpr[5];
  // The result starts as 0, which is what an id without a case returns.
  r.gpr[31] = 0;
  // Written before the dispatch, so the creators already run with the value 1 in place.
  rt::write32(cpu, sda_address(cpu, at::efLib_LoadKind), r.gpr[3]);
  if (r.gpr[0] <= kLastCase) {
    r.gpr[3] = kJumpTable;
    r.gpr[0] *= 4;
    // Id 1147 has index 2 and offset 8, so its target is the word at 0x803BFA00.
    r.gpr[0] = rt::read32(cpu, kJumpTable + r.gpr[0]);
    r.ctr = r.gpr[0];
    // A branch through CTR ignores the two lowest bits, so they are cleared before the target is
    // compared.
    const u32 target = r.ctr & ~3u;
    // One unsigned compare covers both ends, since a target below the function wraps to a large
    // number.
    if (target - at::efAlt_Spawn >= kGuestBytes) {
      // Left as a tail call, after the epilogue's restores.
      leave_spawn_frame(cpu);
      rt::tail_call_guest(cpu, target);
      return;
    }
    run_case(Alt{{cpu, r, {kAssertFile, kJointAssertExpression}}}, target);
  }
  // The shared tail: the queued joints' animations, last first.
  r.gpr[3] = 0x80460000;
  r.gpr[27] = at::efLib_AnimQueue;
  while (queued_joints_left(cpu)) animate_newest_queued_joint(cpu, 27, kTailLoop);
  // Set only after the loop, whose calls may change r3.
  r.gpr[3] = r.gpr[31];
  leave_spawn_frame(cpu);
  leave_block_port(cpu, entry_lr);
}

constexpr game::Port kPorts[] = {
    {at::efAlt_Spawn, efAlt_Spawn, rt::return_kind::r3},
};
// The table has to stay sorted by guest address; the build stops otherwise.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ef_efalt
