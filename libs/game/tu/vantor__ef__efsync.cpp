// The game's general entry for effects by number: routes an effect id to a
// particle generator, the on-demand dispatcher or the alternate table, and
// serves the ids 1211 to 1298 from its own table.
#include "game/port.h"
#include "game/records/effect.h"
#include "game/records/fighter.h"
#include "game/records/gobj.h"
#include "game/records/particle_generator.h"
#include "game/records/tul_jobj.h"
#include "game/shared/float_compare.h"
#include "game/shared/fpr_value.h"
#include "game/shared/inline_joint_steps.h"

namespace korv::game::tu::u_vantor_ef_efsync {
namespace {

namespace at {
// Addresses in guest memory. The code entries are either call targets or values written into an
// effect's callback field, which the guest later runs by address.
constexpr u32 efLib_Create = 0x8005BE88;
constexpr u32 efLib_Create_Attach = 0x8005C1B4;
constexpr u32 efLib_Create_AttachChild = 0x8005C2BC;
constexpr u32 efLib_Create_Attach_Scale = 0x8005C3DC;
constexpr u32 efLib_Create_AttachChild_Scale = 0x8005C5C4;
constexpr u32 efLib_Create_Attach_Scale_FacingDir = 0x8005C6F4;
constexpr u32 efLib_Create_Attach_Pos = 0x8005C814;
constexpr u32 efLib_CreateGenerator = 0x8005C9FC;
constexpr u32 efLib_CreateGenerator_AddAppSRT = 0x8005CAB0;
constexpr u32 efLib_CreateGenerator_Attach = 0x8005CC2C;
constexpr u32 efLib_CreateGenerator_Attach_AddAppSRT = 0x8005CC84;
constexpr u32 efLib_CreateGenerator_Attach_Scale = 0x8005CD2C;
constexpr u32 efLib_CreateGenerator_AppSRT_SetFacingDir = 0x8005CF40;
constexpr u32 efLib_Cb_SetOffsetY_FromParamY = 0x8005DDB8;
constexpr u32 efLib_Cb_SetRotY_FromFighterDir = 0x8005E2B4;
constexpr u32 efLib_Cb_SetOffset_FromParams = 0x8005E950;
constexpr u32 efLib_Cb_LifetimeEndSpawn = 0x8005EB70;
constexpr u32 efLib_Cb_SetRotYZ_FromParamZ_FighterDir = 0x8005EDDC;
constexpr u32 efLib_Cb_ftJk_SpecialLw = 0x8005F270;
constexpr u32 efLib_Cb_ftDz_SpecialHi = 0x8005F454;
constexpr u32 efSync_Spawn = 0x8005FDDC;
constexpr u32 efAlt_Spawn = 0x80061D70;
constexpr u32 efAsync_Dispatch = 0x80063930;
constexpr u32 __va_arg = 0x80322620;
constexpr u32 cosf = 0x80326240;
constexpr u32 sinf = 0x803263D4;
constexpr u32 TUL_JObjAnimAll = 0x80370928;
constexpr u32 TUL_Randf = 0x80380528;
constexpr u32 __assert = 0x80388220;
constexpr u32 tul_8039EFAC = 0x8039EFAC;
// These three are data words, not functions. The creators append joints to the queue, and
// animate_queued_joints takes entry n - 1 from efLib_AnimQueue + 4 * (n - 1), where n is the word
// at efLib_AnimCount.
constexpr u32 efLib_AnimQueue = 0x80458EE0;
constexpr u32 efLib_LoadKind = 0x804D64E8;
constexpr u32 efLib_AnimCount = 0x804D64F0;
}  // namespace at

// Kind 1's loaded-table word in the effect data entries: 0 while not loaded.
constexpr u32 kKind1Loaded = 0x803C0270;

// Guest data: the joint header's assert texts as compiled into this unit.
constexpr u32 kJointAssertFile = 0x804D39C8;
constexpr u32 kJointAssertExpression = 0x804D39D0;
constexpr u32 kVectorAssertExpression = 0x803BF86C;
constexpr u32 kQuaternionAssertExpression = 0x803BF848;

// The frame: save area, VaList and two vectors at these offsets from r1.
constexpr u32 kFrameSize = 0x268;
// The slots adjoin at 12 bytes each: the VaList ends at 0x68 + 12 = 0x74, where the position
// begins, and that ends at 0x80, where the scale begins. Widening one would overwrite the next.
constexpr u32 kVaListSlot = 0x68;
constexpr u32 kPositionSlot = 0x74;
constexpr u32 kScaleSlot = 0x80;

// Bit patterns of the doubles pi and 2 pi. They differ only in the exponent, 0x400 against 0x401,
// which doubles the value.
constexpr u64 kPiDouble = 0x400921FB54442D18;
constexpr u64 kTwoPiDouble = 0x401921FB54442D18;
// Pi / 2 as the bits of a single, because case 1240 stores it with a plain word write and no float
// conversion.
constexpr u32 kRightAngleSingle = 0x3FC90FDB;
constexpr f64 kHalf = 0.5;
constexpr f64 kTwo = 2.0;
constexpr u32 kRingSize = 12;
constexpr u16 kRingLifetime = 50;

// A guest call by address with the argument registers r3 upward, from the
// function's `site`-th call of the target; its r3.
u32 call(Cpu& cpu, u32 target, u32 site, std::initializer_list<u32> args) {
  // Sites count from 0 separately for each target. For __va_arg, efSync_Spawn holds site 0 and
  // table_case holds 1 to 90 in case order, so a call inserted in the middle shifts the numbers of
  // the later calls of that target.
  return call_at_site(cpu, target, site, args);
}

constexpr JointHeaderTexts kJointTexts{kJointAssertFile, kJointAssertExpression, kQuaternionAssertExpression};

// Twelve bytes are three singles, moved as words, so NaN payloads and the sign of zero survive.
void copy_vector(Cpu& cpu, u32 to, u32 from) { copy_words(cpu, to, from, 12); }

// The joint steps compiled into the cases: K numbers the step's dirty
// marking among the function's, AssertK its first assert (the second check's
// is the next).
template <u32 K, u32 AssertK>
void jobj_set_scale(Cpu& cpu, u32 joint, u32 vector) {
  // A vector step has two checks and so uses up two assert numbers, AssertK for the joint and
  // AssertK + 1 for the vector. Case 1228 shows the count: the owner's scale takes 12 and 13, this
  // step 14 and 15, and the next case starts at 16.
  set_joint_vector3<kBody, K, AssertK>(cpu, kJointTexts, joint, tul_jobj::scale, vector, 760, 761,
                                       kVectorAssertExpression);
}

// The value rounded to single (frsp) before the store.
template <u32 K, u32 AssertK>
void jobj_set_rotation(Cpu& cpu, u32 joint, u32 axis, f64 value, u32 line) {
  set_joint_euler<kBody, K, AssertK>(cpu, kJointTexts, joint, axis, ppc::frsp(value), line);
}
// The assert line goes with the axis: 639 for x, which spawn_ring passes itself, 660 for y and 681
// for z. A rotation step uses two assert numbers, like a vector step.
template <u32 K, u32 AssertK>
void jobj_set_rotation_y(Cpu& cpu, u32 joint, f64 value) {
  jobj_set_rotation<K, AssertK>(cpu, joint, 1, value, 660);
}
template <u32 K, u32 AssertK>
void jobj_set_rotation_z(Cpu& cpu, u32 joint, f64 value) {
  jobj_set_rotation<K, AssertK>(cpu, joint, 2, value, 681);
}

template <u32 K, u32 AssertK>
void set_scale_component(Cpu& cpu, u32 joint, u32 axis, f64 value) {
  constexpr u32 kLines[] = {776, 791, 806};
  set_joint_single<kBody, K, AssertK>(cpu, kJointTexts, joint, tul_jobj::scale + 4 * axis, value, kLines[axis]);
}

template <u32 AssertK>
void get_scale(Cpu& cpu, u32 joint, u32 vector) {
  // Copies the joint's scale to the guest vector and uses the assert numbers AssertK and AssertK +
  // 1.
  get_joint_vector3<kBody, AssertK>(cpu, kJointTexts, joint, tul_jobj::scale, vector, 823, 824,
                                    kVectorAssertExpression);
}

// ±pi / 2 by the sign of the single at `facing` (-0.0 and NaN count as not below).
f64 facing_rotation(Cpu& cpu, u32 facing) {
  // The quotient stays a double here, and jobj_set_rotation rounds it once when it is stored. A
  // facing of -1.0 gives about -1.5708, and 1.0 gives about 1.5708.
  const f64 angle = ppc::fdiv(ppc::double_of(kPiDouble), kTwo);
  return fcmp_less(cpu.regs, f32_at(cpu, facing), 0.0) ? ppc::fneg(angle) : angle;
}

// One call of efSync_Spawn: its owner, its VaList and its frame vectors.
// Every case holds its own calls, so each call names its site among the
// function's calls of its callee.
struct Spawn {
  Cpu& cpu;
  // The entity the effect belongs to. Its object is read as a joint by take_owner_scale and its
  // user data as a fighter record by fighter(), so those helpers suit only owners that have them.
  u32 owner;
  // Guest address of the VaList. Each arg() advances it, so the order of the arg() calls must
  // match the order in which the caller passed its words.
  u32 list;
  u32 sp;

  // The next variadic word.
  u32 arg(u32 site) const { return rt::read32(cpu, call(cpu, at::__va_arg, site, {list, 1})); }
  // Goes from the effect to its entity and on to the entity's object. The effect is not tested
  // here, so callers must have checked it against 0 first.
  u32 joint_of(u32 e) const { return rt::read32(cpu, rt::read32(cpu, e + effect::gobj) + tul_gobj::object); }
  u32 fighter() const { return rt::read32(cpu, owner + tul_gobj::user_data); }
  // The offset is in bytes into the fighter's parts block, not a part index.
  u32 fighter_part(u32 offset) const { return rt::read32(cpu, rt::read32(cpu, fighter() + fighter::parts) + offset); }
  u32 scale_vector() const { return sp + kScaleSlot; }
  // Leaves the scale of the owner's joint in the frame's scale slot, where the caller picks it up
  // through scale_vector(). A later call overwrites it.
  template <u32 AssertK>
  void take_owner_scale() const {
    get_scale<AssertK>(cpu, rt::read32(cpu, owner + tul_gobj::object), scale_vector());
  }

  // A model creator given the owner and the next word (a joint or a position).
  u32 model(u32 creator, u32 id, u32 va_site, u32 site) const {
    // The word is taken before the creator runs, so it is used up even when the creator returns 0.
    const u32 a = arg(va_site);
    return call(cpu, creator, site, {id, owner, a});
  }
  // A generator creator given the next word.
  u32 generator(u32 creator, u32 id, u32 va_site, u32 site) const {
    const u32 a = arg(va_site);
    return call(cpu, creator, site, {id, a});
  }
  // In the calls below the bank equals the id divided by 1000, rounded down: 7004 goes with bank
  // 7, 18000 with 18, and 95 or 422 with 0.
  u32 bound(u32 bank, u32 id, u32 va_site, u32 site) const {
    const u32 a = arg(va_site);
    return call(cpu, at::tul_8039EFAC, site, {0, bank, id, a});
  }
};

// Model creators whose follow-up turns the effect's joint to a facing given as
// the second word: around z to the single there, else around y by its sign.
template <u32 K, u32 AssertK>
void turn_by_next_facing(const Spawn& s, u32 e, u32 va_site, bool around_z) {
  // The word is the address of a single, not the single itself. Both branches may share K and
  // AssertK because only one of them runs in a given call.
  const u32 b = s.arg(va_site);
  if (around_z)
    jobj_set_rotation_z<K, AssertK>(s.cpu, s.joint_of(e), f32_at(s.cpu, b));
  else
    jobj_set_rotation_y<K, AssertK>(s.cpu, s.joint_of(e), facing_rotation(s.cpu, b));
}

// The generator's transform placed at the next word's position and scaled as
// the owner's joint.
template <u32 AssertK>
void place_generator_like_owner(const Spawn& s, u32 e, u32 va_site) {
  Cpu& cpu = s.cpu;
  const u32 a = s.arg(va_site);
  // The transform is a separate block that the generator points to, and it is used without a null
  // test. The creators used here must therefore be the kind that adds one.
  const u32 t = rt::read32(cpu, e + particle_generator::app_srt);
  copy_vector(cpu, t + particle_app_srt::translate, a);
  s.take_owner_scale<AssertK>();
  // Only the y component of the owner's scale is used, for all three axes: an owner scaled (1, 2,
  // 1) gives the generator (2, 2, 2).
  const f64 y = f32_at(cpu, s.scale_vector() + 4);
  for (const u32 field : {particle_app_srt::scale + 8, particle_app_srt::scale + 4, particle_app_srt::scale})
    store_f32(cpu, t + field, y);
}

// The first sites of a ring's calls: its words, its creation, its three
// random numbers, two sines and three cosines.
struct RingSites {
  // The ring adds to these bases: va + 1 when it is scaled, randf up to + 2, sinf up to + 1 and
  // cosf up to + 2. That is why the second ring's randf, sinf and cosf start at 3, 2 and 3 after a
  // first ring that starts them at 0.
  u32 va, create, randf, sinf, cosf;
};

// Twelve effects flung out in random directions from a position, each given
// the next as its partner; the loop's joint steps mark at the sites from K
// and assert from AssertK.
template <u32 K, u32 AssertK>
u32 spawn_ring(const Spawn& s, u32 kind_below, u32 kind_else, bool scaled, const RingSites& at_site) {
  Cpu& cpu = s.cpu;
  rt::Regs& r = cpu.regs;
  // The position goes into the frame once, and all the creations of the loop read that copy by
  // address.
  copy_vector(cpu, s.sp + kPositionSlot, s.arg(at_site.va));
  // The second word is taken only for a scaled ring. An unscaled one must not call arg() here,
  // since its caller passes no such word.
  const f64 scale = scaled ? f32_at(cpu, s.arg(at_site.va + 1)) : 1.0;
  const auto random_angle = [&](u32 k) {
    call(cpu, at::TUL_Randf, at_site.randf + k, {});
    // The random number comes back in f1 and is multiplied by 2 pi in double, then rounded: a draw
    // of 0.25 gives about 1.5708.
    return ppc::frsp(ppc::fmul(r.fpr[1].ps0, ppc::double_of(kTwoPiDouble)));
  };
  // Passes the angle in f1 and takes the result from f1, so a result has to be saved before the
  // next call.
  const auto trig = [&](u32 function, u32 site, f64 a) {
    set_fpr(r, 1, a);
    call(cpu, function, site, {});
    return r.fpr[1].ps0;
  };
  u32 first = 0;
  u32 previous = 0;
  for (u32 i = 0; i < kRingSize; ++i) {
    call(cpu, at::TUL_Randf, at_site.randf, {});
    // Each member draws its own kind: id 1231 mixes kinds 30 and 31, and id 1232 mixes 28 and 29.
    // A draw of exactly 0.5 takes kind_else.
    const u32 kind = fcmp_less(r, r.fpr[1].ps0, kHalf) ? kind_below : kind_else;
    const u32 e = call(cpu, at::efLib_Create_Attach_Pos, at_site.create, {kind, s.owner, s.sp + kPositionSlot});
    // A failed creation ends the ring early. The members made so far stay linked and the first of
    // them is still returned, or 0 when the very first creation fails.
    if (e == 0) break;
    rt::write32(cpu, e + effect::callback, at::efLib_Cb_SetOffset_FromParams);
    rt::write16(cpu, e + effect::lifetime, kRingLifetime);
    // The draws run in the order kind, y angle, x angle. Swapping them would give the same random
    // sequence to different uses and change the ring.
    const f64 y = random_angle(1);
    const f64 x = random_angle(2);
    set_scale_component<K, AssertK>(cpu, s.joint_of(e), 0, ppc::frsp(scale));
    set_scale_component<K + 1, AssertK + 1>(cpu, s.joint_of(e), 1, ppc::frsp(scale));
    set_scale_component<K + 2, AssertK + 2>(cpu, s.joint_of(e), 2, ppc::frsp(scale));
    jobj_set_rotation_y<K + 3, AssertK + 3>(cpu, s.joint_of(e), y);
    jobj_set_rotation<K + 4, AssertK + 5>(cpu, s.joint_of(e), 0, x, 639);
    // The stored vector is 2 * (cos x * sin y, sin x, cos x * cos y), which has length 2 for any
    // pair of angles. With x = 0 and y = 0 it is (0, 0, 2), and with x = pi / 2 it is (0, 2, 0),
    // apart from rounding.
    const f64 sin_y = trig(at::sinf, at_site.sinf, y);
    const f64 cos_x = trig(at::cosf, at_site.cosf, x);
    store_f32(cpu, e + effect::param_vec, ppc::fmuls(ppc::fmuls(kTwo, cos_x), sin_y));
    const f64 sin_x = trig(at::sinf, at_site.sinf + 1, x);
    store_f32(cpu, e + effect::param_vec + 4, ppc::fmuls(kTwo, sin_x));
    const f64 cos_y = trig(at::cosf, at_site.cosf + 1, y);
    // The cosine of x is computed a second time as a call of its own, with its own site, instead
    // of reusing cos_x.
    const f64 cos_x2 = trig(at::cosf, at_site.cosf + 2, x);
    store_f32(cpu, e + effect::param_vec + 8, ppc::fmuls(ppc::fmuls(kTwo, cos_x2), cos_y));
    // The chain runs forward from the first member. Nothing is written here to the last member's
    // partner field.
    if (i == 0) first = e;
    else rt::write32(cpu, previous + effect::partner, e);
    previous = e;
  }
  return first;
}

// The ids 1211 to 1298; 0 for an id outside the table. Each case holds its
// own calls, so they take their sites in the order of the cases.
u32 table_case(const Spawn& s, u32 id) {
  Cpu& cpu = s.cpu;
  u32 e = 0;
  switch (id) {
    case 1211:
      // When the first model fails, the second word is left unread and 0 is returned. Otherwise
      // the second model becomes the partner, and a failed one stores 0 there.
      e = s.model(at::efLib_Create_Attach_Scale_FacingDir, 6000, 1, 0);
      if (e != 0) {
        const u32 b = s.arg(2);
        rt::write32(cpu, e + effect::partner, call(cpu, at::efLib_Create_AttachChild_Scale, 0, {6002, s.owner, b}));
      }
      return e;
    case 1212:
      e = s.model(at::efLib_Create_Attach_Scale_FacingDir, 6001, 3, 1);
      if (e != 0) {
        const u32 b = s.arg(4);
        rt::write32(cpu, e + effect::partner, call(cpu, at::efLib_Create_AttachChild_Scale, 1, {6003, s.owner, b}));
      }
      return e;
    case 1213: return s.bound(7, 7000, 5, 0);
    case 1214: return s.bound(7, 7004, 6, 1);
    // One word feeds both creations. The second, the same bank and id as 1290, has its result
    // dropped, so the caller gets only the first.
    case 1215: {
      const u32 a = s.arg(7);
      e = call(cpu, at::tul_8039EFAC, 2, {0, 7, 7005, a});
      call(cpu, at::tul_8039EFAC, 3, {0, 0, 95, a});
      return e;
    }
    case 1216: return s.model(at::efLib_Create_Attach, 7000, 8, 0);
    case 1217:
      e = s.model(at::efLib_Create_Attach_Scale_FacingDir, 7001, 9, 2);
      if (e != 0) turn_by_next_facing<0, 0>(s, e, 10, true);
      return e;
    case 1218:
      e = s.model(at::efLib_Create_Attach_Scale_FacingDir, 7002, 11, 3);
      if (e != 0) turn_by_next_facing<1, 2>(s, e, 12, true);
      return e;
    case 1219:
      e = call(cpu, at::efLib_CreateGenerator_AddAppSRT, 0, {588});
      if (e != 0)
        copy_vector(cpu, rt::read32(cpu, e + particle_generator::app_srt) + particle_app_srt::translate, s.arg(13));
      return e;
    case 1220:
      e = s.model(at::efLib_Create_Attach_Scale_FacingDir, 7003, 14, 4);
      if (e != 0) turn_by_next_facing<2, 4>(s, e, 15, true);
      return e;
    case 1221:
      e = s.model(at::efLib_Create_Attach_Scale_FacingDir, 7004, 16, 5);
      if (e != 0) turn_by_next_facing<3, 6>(s, e, 17, true);
      return e;
    case 1222: return s.model(at::efLib_Create_Attach_Scale_FacingDir, 8000, 18, 6);
    case 1223: return s.model(at::efLib_Create_Attach_Scale_FacingDir, 8001, 19, 7);
    case 1224:
      e = s.model(at::efLib_Create_Attach_Scale, 8002, 20, 0);
      if (e != 0) {
        turn_by_next_facing<4, 8>(s, e, 21, false);
        // The joint is animated right here, after the turn, instead of waiting for the queue that
        // efSync_Spawn drains at the end.
        call(cpu, at::TUL_JObjAnimAll, 0, {s.joint_of(e)});
      }
      return e;
    case 1225:
      e = s.model(at::efLib_Create_Attach_Scale, 8003, 22, 1);
      if (e != 0) {
        turn_by_next_facing<5, 10>(s, e, 23, false);
        call(cpu, at::TUL_JObjAnimAll, 1, {s.joint_of(e)});
      }
      return e;
    case 1226: return s.model(at::efLib_Create_Attach_Scale, 8004, 24, 2);
    case 1227: return s.model(at::efLib_Create_Attach_Scale, 8005, 25, 3);
    case 1228:
      e = s.model(at::efLib_Create_Attach_Pos, 8006, 26, 0);
      if (e != 0) {
        s.take_owner_scale<12>();
        jobj_set_scale<6, 14>(cpu, s.joint_of(e), s.scale_vector());
        rt::write32(cpu, e + effect::callback, at::efLib_Cb_SetRotY_FromFighterDir);
      }
      return e;
    case 1229: return s.model(at::efLib_Create_Attach, 9000, 27, 1);
    case 1230: return s.generator(at::efLib_CreateGenerator, 9000, 28, 1);
    // The scaled ring uses joint steps 7 to 11 and asserts 16 to 22, which is why the next one
    // starts at 12 and 23. It takes words 29 and 30, a position and the address of a scale.
    case 1231: return spawn_ring<7, 16>(s, 30, 31, true, {29, 1, 0, 0, 0});
    case 1232: return spawn_ring<12, 23>(s, 28, 29, false, {31, 2, 3, 2, 3});
    case 1233: return s.bound(0, 100, 32, 4);
    case 1234: return s.model(at::efLib_Create_Attach_Pos, 15000, 33, 3);
    // Both generators share one word. The second is made only if the first exists, and its result
    // is the one returned.
    case 1235: {
      const u32 a = s.arg(34);
      e = call(cpu, at::efLib_CreateGenerator_Attach_AddAppSRT, 0, {370, a});
      if (e != 0) call(cpu, at::efLib_CreateGenerator_Attach_AddAppSRT, 1, {371, a});
      return e;
    }
    case 1236: return s.generator(at::efLib_CreateGenerator_Attach, 286, 35, 0);
    case 1237: return s.bound(11, 11000, 36, 5);
    case 1238: return s.model(at::efLib_Create_Attach_Scale, 11000, 37, 4);
    case 1239: return s.bound(11, 11001, 38, 6);
    case 1240:
      e = call(cpu, at::efLib_CreateGenerator_AddAppSRT, 1, {97});
      if (e != 0) {
        place_generator_like_owner<30>(s, e, 39);
        // Written after the placement, which fills only the translation and the scale.
        rt::write32(cpu, rt::read32(cpu, e + particle_generator::app_srt) + particle_app_srt::rotate_y,
                    kRightAngleSingle);
      }
      return e;
    case 1241:
      e = s.model(at::efLib_Create_Attach_Pos, 12000, 40, 4);
      if (e != 0) {
        turn_by_next_facing<17, 32>(s, e, 41, false);
        s.take_owner_scale<34>();
        jobj_set_scale<18, 36>(cpu, s.joint_of(e), s.scale_vector());
      }
      return e;
    case 1242: {
      const u32 a = s.arg(42);
      e = call(cpu, at::efLib_Create_Attach_Scale, 5, {12001, s.owner, a});
      if (e != 0) {
        // Both models hang on the same word. The callback is set only when the second one exists,
        // so it does not run on an effect left without a partner.
        const u32 partner = call(cpu, at::efLib_Create_Attach_Scale, 6, {12002, s.owner, a});
        rt::write32(cpu, e + effect::partner, partner);
        if (partner != 0) rt::write32(cpu, e + effect::callback, at::efLib_Cb_ftDz_SpecialHi);
      }
      return e;
    }
    // These creators get the VaList itself in place of a word and read from it themselves, so the
    // cases take no __va_arg site.
    case 1243: return call(cpu, at::efLib_CreateGenerator_Attach_Scale, 0, {12005, s.list, s.owner});
    case 1244: return call(cpu, at::efLib_CreateGenerator_Attach_Scale, 1, {12006, s.list, s.owner});
    case 1245: return call(cpu, at::efLib_CreateGenerator_Attach_Scale, 2, {12007, s.list, s.owner});
    case 1246: return call(cpu, at::efLib_CreateGenerator_Attach_Scale, 3, {12008, s.list, s.owner});
    case 1247: return call(cpu, at::efLib_CreateGenerator_Attach_Scale, 4, {323, s.list, s.owner});
    case 1248: return s.model(at::efLib_Create_Attach, 13000, 43, 2);
    case 1249:
      e = call(cpu, at::efLib_Create, 0, {13001, s.owner});
      if (e != 0) {
        const u32 a = s.arg(44);
        rt::write32(cpu, e + effect::attach_joint, a);
        rt::write32(cpu, e + effect::callback, at::efLib_Cb_SetOffsetY_FromParamY);
        // Climbs from the given joint to the one without a parent, so that the scale read next is
        // that of the whole model and not of the part.
        u32 root = a;
        for (u32 parent = jobj_parent_or_null(cpu, root); parent != 0; parent = jobj_parent_or_null(cpu, root))
          root = parent;
        get_scale<38>(cpu, root, s.scale_vector());
        copy_vector(cpu, e + effect::param_vec, s.arg(45));
        const u32 y = e + effect::param_vec + 4;
        // Only y is scaled: an offset y of 3.0 under a root y scale of 1.5 becomes 4.5, while x
        // and z stay as the caller gave them.
        store_f32(cpu, y, ppc::fmuls(f32_at(cpu, y), f32_at(cpu, s.scale_vector() + 4)));
      }
      return e;
    case 1250: return s.model(at::efLib_Create_Attach_Pos, 13002, 46, 5);
    case 1251: return s.generator(at::efLib_CreateGenerator, 394, 47, 2);
    case 1252: return s.generator(at::efLib_CreateGenerator, 404, 48, 3);
    case 1253: return s.bound(0, 381, 49, 7);
    case 1254: return s.bound(0, 382, 50, 8);
    case 1255: return s.generator(at::efLib_CreateGenerator, 406, 51, 4);
    case 1256: return s.model(at::efLib_Create_Attach_Pos, 13003, 52, 6);
    case 1257: return s.bound(14, 14000, 53, 9);
    case 1258: return s.bound(14, 14001, 54, 10);
    case 1259: return call(cpu, at::efLib_CreateGenerator_AppSRT_SetFacingDir, 0, {14006, s.list});
    case 1260: return s.bound(14, 14007, 55, 11);
    case 1261: return s.model(at::efLib_Create_AttachChild, 14000, 56, 0);
    case 1262: return s.model(at::efLib_Create_Attach, 10000, 57, 3);
    case 1263: return s.model(at::efLib_Create_Attach, 10001, 58, 4);
    case 1264: return s.model(at::efLib_Create_Attach_Scale, 10002, 59, 7);
    case 1265: return call(cpu, at::efLib_CreateGenerator_AppSRT_SetFacingDir, 1, {16000, s.list});
    case 1266: return s.model(at::efLib_Create_Attach_Scale_FacingDir, 16000, 60, 8);
    case 1267: return s.model(at::efLib_Create_Attach_Scale_FacingDir, 16001, 61, 9);
    case 1268:
      e = s.model(at::efLib_Create_AttachChild, 17000, 62, 1);
      if (e != 0) {
        s.take_owner_scale<40>();
        // An extra joint check with a number of its own, so this case uses asserts 40 to 44: two
        // for reading the scale, this one, and two for setting it.
        if (s.joint_of(e) == 0) call___assert(cpu, kJointAssertFile, 823, kJointAssertExpression, 42);
        jobj_set_scale<19, 43>(cpu, s.joint_of(e), s.scale_vector());
      }
      return e;
    case 1269:
      e = s.model(at::efLib_Create_AttachChild, 17001, 63, 2);
      if (e != 0) {
        s.take_owner_scale<45>();
        if (s.joint_of(e) == 0) call___assert(cpu, kJointAssertFile, 823, kJointAssertExpression, 47);
        jobj_set_scale<20, 48>(cpu, s.joint_of(e), s.scale_vector());
      }
      return e;
    case 1270: return s.model(at::efLib_Create_Attach_Scale, 17002, 64, 8);
    case 1271: return s.model(at::efLib_Create_Attach_Scale, 17003, 65, 9);
    case 1272: return call(cpu, at::efLib_CreateGenerator_Attach_Scale, 5, {110, s.list, s.owner});
    case 1273: return call(cpu, at::efLib_CreateGenerator_Attach_Scale, 6, {456, s.list, s.owner});
    case 1274: return call(cpu, at::efLib_CreateGenerator_Attach_Scale, 7, {358, s.list, s.owner});
    case 1275: return s.bound(0, 113, 66, 12);
    case 1276: return s.bound(17, 17005, 67, 13);
    case 1277: return s.bound(17, 17009, 68, 14);
    case 1278: return s.model(at::efLib_Create_Attach, 17004, 69, 5);
    // 1279 and 1280 are the same effect. They read no variadic word and take the joint from the
    // owner's parts, so the owner must be a fighter.
    case 1279:
    case 1280: return call(cpu, at::efLib_Create_Attach_Scale, 10, {17005, s.owner, s.fighter_part(0x10)});
    case 1281:
      e = call(cpu, at::efLib_Create_Attach_Scale, 11, {17006, s.owner, s.fighter_part(0x10)});
      if (e != 0) {
        // The facing comes from the fighter's own record and not from a word. The effect is
        // created on the part at 0x10, and its attach joint is then set to the one at 0x550.
        jobj_set_rotation_y<21, 50>(cpu, s.joint_of(e), facing_rotation(cpu, s.fighter() + fighter::facing_dir));
        rt::write32(cpu, e + effect::attach_joint, s.fighter_part(0x550));
        rt::write32(cpu, e + effect::callback, at::efLib_Cb_LifetimeEndSpawn);
        rt::write16(cpu, e + effect::lifetime, 6);
      }
      return e;
    case 1282: return s.bound(0, 422, 70, 15);
    case 1283: return s.generator(at::efLib_CreateGenerator, 106, 71, 5);
    case 1284:
      e = call(cpu, at::efLib_CreateGenerator_AddAppSRT, 2, {109});
      if (e != 0) place_generator_like_owner<52>(s, e, 72);
      return e;
    case 1285:
      e = call(cpu, at::efLib_CreateGenerator_AddAppSRT, 3, {121});
      if (e != 0) place_generator_like_owner<54>(s, e, 73);
      return e;
    case 1286: return s.generator(at::efLib_CreateGenerator, 18008, 74, 6);
    case 1287: {
      const u32 a = s.arg(75);
      e = call(cpu, at::efLib_Create_Attach, 6, {18000, s.owner, a});
      if (e != 0) turn_by_next_facing<22, 56>(s, e, 76, false);
      // The generator is started even if the model failed, and its result is ignored. The facing
      // word, by contrast, is read only when the model exists.
      call(cpu, at::tul_8039EFAC, 16, {0, 18, 18000, a});
      return e;
    }
    case 1288: return s.generator(at::efLib_CreateGenerator, 18002, 77, 7);
    case 1289:
      e = s.model(at::efLib_Create_Attach_Scale, 18001, 78, 12);
      if (e != 0) rt::write32(cpu, e + effect::callback, at::efLib_Cb_ftJk_SpecialLw);
      return e;
    case 1290: return s.bound(0, 95, 79, 17);
    case 1291:
      e = s.model(at::efLib_Create_Attach_Scale_FacingDir, 19000, 80, 10);
      if (e != 0) {
        const u32 b = s.arg(81);
        rt::write32(cpu, e + effect::partner,
                    call(cpu, at::efLib_Create_Attach_Scale_FacingDir, 11, {19001, s.owner, b}));
      }
      return e;
    case 1292:
      e = s.model(at::efLib_Create_Attach, 19002, 82, 7);
      if (e != 0) {
        // Puts the single into the third component of the parameter vector alone, leaving the
        // first two as they were.
        store_f32(cpu, e + effect::param_vec + 8, f32_at(cpu, s.arg(83)));
        rt::write32(cpu, e + effect::callback, at::efLib_Cb_SetRotYZ_FromParamZ_FighterDir);
      }
      return e;
    case 1293: return s.model(at::efLib_Create_Attach, 19003, 84, 8);
    case 1294:
      e = s.model(at::efLib_Create_Attach_Scale, 19004, 85, 13);
      if (e != 0) turn_by_next_facing<23, 58>(s, e, 86, false);
      return e;
    case 1295:
      e = s.model(at::efLib_Create_Attach_Scale, 19005, 87, 14);
      if (e != 0) turn_by_next_facing<24, 60>(s, e, 88, false);
      return e;
    case 1296: return call(cpu, at::efLib_CreateGenerator_AppSRT_SetFacingDir, 2, {49000, s.list});
    case 1297: return s.model(at::efLib_Create_Attach_Scale_FacingDir, 49000, 89, 12);
    case 1298: return s.model(at::efLib_Create_Attach_Scale_FacingDir, 49001, 90, 13);
    default:
      return 0;
  }
}

// The joints the creators queued for their first animation step, last first.
void animate_queued_joints(Cpu& cpu) {
  // The count is lowered before the call and read again after it, so a joint queued during the
  // animation is still handled. A count of 3 runs entries 2, 1 and 0.
  for (u32 n = rt::read32(cpu, at::efLib_AnimCount); n != 0; n = rt::read32(cpu, at::efLib_AnimCount)) {
    rt::write32(cpu, at::efLib_AnimCount, n - 1);
    call(cpu, at::TUL_JObjAnimAll, 2, {rt::read32(cpu, at::efLib_AnimQueue + 4 * (n - 1))});
  }
}

void efSync_Spawn(Cpu& cpu) {
  rt::Regs& r = cpu.regs;
  // The id is signed: a negative one passes the first range test below and goes to the plain
  // generator.
  i32 id = i32(r.gpr[3]);
  const u32 owner = r.gpr[4];
  rt::Frame frame = rt::frame_enter(cpu, kFrameSize);
  // The argument registers must reach the save area before a guest call can overwrite them,
  // because the VaList reads its first words from there.
  rt::va_save_registers(frame);
  rt::write32(cpu, at::efLib_LoadKind, 0);
  rt::write32(cpu, at::efLib_AnimCount, 0);
  // The locals start 8 bytes above r1, so taking 8 off gives r1 itself, the base of the slot
  // offsets.
  const u32 sp = frame.locals() - 8;
  // Two general registers are named, the id and the owner, and no float ones, so the first
  // variadic word is the one passed in r5.
  rt::guest_va_start(frame, sp + kVaListSlot, 2, 0);
  if (id == 1145 && rt::read32(cpu, kKind1Loaded) == 0) id = 1286;  // the alternate table's kind is not loaded
  const Spawn s{cpu, owner, sp + kVaListSlot, sp};
  // The unsigned difference covers 30000 to 30999 in one test: 29999 wraps to 4294967295 and
  // fails.
  if (id <= 591 || u32(id) - 30000 < 1000) {
    s.generator(at::efLib_CreateGenerator, u32(id), 0, 0);
    // This return and the next two leave r3 as the callee set it, so its result becomes this
    // function's. They also skip the joint queue.
    return;
  }
  if (id <= 1143) {
    call(cpu, at::efAsync_Dispatch, rt::kSoleSite, {u32(id), owner, s.list});
    return;
  }
  if (id <= 1209) {
    call(cpu, at::efAlt_Spawn, rt::kSoleSite, {u32(id), owner, s.list});
    return;
  }
  rt::write32(cpu, at::efLib_LoadKind, 1);
  // 1298 - 1211 = 87 is the last id let through. 1210 wraps to a huge value, so it gets 0, as do
  // the ids from 1299 up that the generator range did not take.
  const u32 result = u32(id) - 1211 <= 87 ? table_case(s, u32(id)) : 0;
  animate_queued_joints(cpu);
  // Stored last, since the animation calls before it overwrite r3.
  r.gpr[3] = result;
}

constexpr game::Port kPorts[] = {
    {at::efSync_Spawn, efSync_Spawn, rt::return_kind::r3},
};
// Checked at compile time, so a new port has to be put in at its place by address.
static_assert(game::ascending(kPorts));

}  // namespace

void register_tu(Cpu& cpu) { game::register_ports(cpu, kPorts); }

}  // namespace korv::game::tu::u_vantor_ef_efsync
