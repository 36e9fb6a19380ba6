/*
 * Declares host functions that share one shape: they take the guest Cpu and return nothing, so
 * arguments arrive in its registers from r3 upward and an answer is left in r3. The shown
 * definitions reach one another through guest addresses with call_args, not through these C++
 * names. In that way fn_80171DC4 has fn_80171BA4 refresh the standings before it reads them, and
 * gm_80172898 tests an event through fn_8017279C, which picks a condition from a guest table and
 * calls it by pointer. A changed register convention therefore has to be matched at the
 * guest-address callers as well.
 */
#pragma once
// The unit's ports, defined by topic in this folder and registered beside it.
#include "game/port.h"

namespace korv::game::tu::u_vantor_gm_gm_16F1 {

// Decision table queries and the evaluation switch.
void fn_8016F180(Cpu& cpu);
void gmDecisionGetType(Cpu& cpu);
void fn_8016F1F0(Cpu& cpu);
void gm_8016F208(Cpu& cpu);
void fn_8016F280(Cpu& cpu);
void gm_8016F2F8(Cpu& cpu);
void gm_801701A0(Cpu& cpu);
void fn_801701AC(Cpu& cpu);
void fn_801701B8(Cpu& cpu);
// Decision scans and points.
void fn_8016F344(Cpu& cpu);
void fn_8016F39C(Cpu& cpu);
void fn_8016F548(Cpu& cpu);
void fn_8016F740(Cpu& cpu);
void fn_8016F870(Cpu& cpu);
void fn_8016F9A8(Cpu& cpu);
void fn_8016FAD4(Cpu& cpu);
void fn_8016FFD4(Cpu& cpu);
void fn_80170110(Cpu& cpu);
// Decision evaluation and its stored standings and flags.
void fn_801701C0(Cpu& cpu);
void fn_80171A88(Cpu& cpu);
void fn_80171AD4(Cpu& cpu);
void fn_80171B00(Cpu& cpu);
void fn_80171B2C(Cpu& cpu);
void fn_80171B64(Cpu& cpu);
// Match standings.
void fn_80171BA4(Cpu& cpu);
void fn_80171DC4(Cpu& cpu);
void gm_801720B4(Cpu& cpu);
void gm_801720F8(Cpu& cpu);
void gm_80172140(Cpu& cpu);
// Prize wins.
void gm_80172174(Cpu& cpu);
void gm_80172C44(Cpu& cpu);
void fn_80172C78(Cpu& cpu);
// Unlock events: machinery, queries and markers.
void gm_8017219C(Cpu& cpu);
void gm_801721EC(Cpu& cpu);
// Takes the event in r3 and the context bits in r4, and answers with the chosen condition's r3, or
// 0 if no entry fits.
void fn_8017279C(Cpu& cpu);
void fn_8017280C(Cpu& cpu);
void gm_80172898(Cpu& cpu);
void gm_8017297C(Cpu& cpu);
void gm_801729EC(Cpu& cpu);
void gm_80172BC4(Cpu& cpu);
void gm_80172C04(Cpu& cpu);
// Unlock conditions.
void fn_801722BC(Cpu& cpu);
void fn_801722F4(Cpu& cpu);
void fn_8017232C(Cpu& cpu);
void fn_80172380(Cpu& cpu);
void fn_801723D4(Cpu& cpu);
void fn_80172428(Cpu& cpu);
void fn_80172478(Cpu& cpu);
void fn_801724D0(Cpu& cpu);
void fn_80172504(Cpu& cpu);
void fn_80172538(Cpu& cpu);
void fn_8017256C(Cpu& cpu);
void fn_801725A8(Cpu& cpu);
void fn_801725E4(Cpu& cpu);
void fn_80172624(Cpu& cpu);
void fn_80172664(Cpu& cpu);
void fn_80172698(Cpu& cpu);
void fn_801726CC(Cpu& cpu);
void fn_80172700(Cpu& cpu);
void fn_80172734(Cpu& cpu);
void fn_80172768(Cpu& cpu);
void fn_80173510(Cpu& cpu);
void fn_801735F0(Cpu& cpu);
void fn_80173644(Cpu& cpu);
void fn_8017367C(Cpu& cpu);
// Challengers.
void gm_DecideChallengerCpuLevel(Cpu& cpu);
void gm_80172D78(Cpu& cpu);
void gm_80172DD4(Cpu& cpu);
void gm_80172E74(Cpu& cpu);
void gm_80172F00(Cpu& cpu);
void fn_80172FAC(Cpu& cpu);
void fn_80173098(Cpu& cpu);
void gm_80173224(Cpu& cpu);
void gm_801732D8(Cpu& cpu);
void gm_8017335C(Cpu& cpu);
void gm_801733D8(Cpu& cpu);
void gm_8017341C(Cpu& cpu);
void gm_80173460(Cpu& cpu);
void gm_80173498(Cpu& cpu);
void gm_801734D0(Cpu& cpu);

}  // namespace korv::game::tu::u_vantor_gm_gm_16F1
