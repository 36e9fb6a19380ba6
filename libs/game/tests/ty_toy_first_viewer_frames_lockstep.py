#!/usr/bin/env python3
"""Writes ty_toy_first_viewer_frames_lockstep.s: the ordinary trophy viewer's
per-frame proc as guest code, every block at its guest address.

The stick groups, the four-port polls and the count queries repeat one shape
many times, so they are built here from one place each. A block that ends in
a call has its nops before the bl, so the bl lies right before its return
address; any other block is padded after its last instruction.

    python3 ty_toy_first_viewer_frames_lockstep.py > ty_toy_first_viewer_frames_lockstep.s
"""

BASE, END = 0x80309404, 0x8030B530
R2, R13 = 0x804DF9E0, 0x804DB6A0

Z, T, ON = 0x804DDCD8, 0x804DDCDC, 0x804DDCE0
L, U, V, BIAS, UBIAS = 0x804DDD98, 0x804DDD1C, 0x804DDD9C, 0x804DDCD0, 0x804DDDE0
HOME = 0x804DDCF4


def k(a):  # a small-data constant
    return f"{a - R2}(%r2)"


def w(a):  # an sbss word
    return f"{a - R13}(%r13)"


VIEWER, SCENE, LIGHTS, IDS, RING = 0x804D6E68, 0x804D6ED8, 0x804D6ED4, 0x804D6EDC, 0x804D6EE0
TOGGLE, PROC = 0x804D6E58, 0x804D7838

blocks = {}


def block(addr, *lines):
    assert addr not in blocks, hex(addr)
    blocks[addr] = list(lines)


def lbl(a):
    return f"B_{a:#010x}"


def b(op, a):
    return f"{op} {lbl(a)}"


# The prologue and the eye's distance.
block(0x80309404, "mflr %r0", "stw %r0, 4(%r1)", "stwu %r1, -616(%r1)", "stfd %f31, 608(%r1)",
      "addi %r4, %r1, 444", "stfd %f30, 600(%r1)", "stfd %f29, 592(%r1)", "stfd %f28, 584(%r1)",
      "stfd %f27, 576(%r1)", "stmw %r22, 536(%r1)", "mr %r25, %r3", f"lfs %f30, {k(Z)}",
      "lwz %r29, 40(%r3)", "lis %r3, 0x804A", "fmr %f29, %f30", "addi %r31, %r3, 0x26B8", "fmr %f28, %f30",
      f"lwz %r28, {w(SCENE)}", "mr %r3, %r29", f"lwz %r27, {w(VIEWER)}", "addi %r26, %r31, 1008",
      f"lwz %r30, {w(LIGHTS)}", "bl TUL_CObjGetEyePosition")
block(0x80309460, "addi %r3, %r1, 444", "li %r4, 0", "bl _Toy_80309338")


# Stick groups: v, m, Z, T in the group's registers; each port's load,
# negate, keep and compare; a hit calls gm_801677E8 but in group 1.
def stick_group(start, axis, end, first, regs, calls):
    v, m, z, t = regs
    load = start
    for p in range(4):
        if p == 0:
            setup = list(first) + [f"lfs {z}, {k(Z)}", f"lfs {t}, {k(T)}", "li %r4, 0", "lis %r3, 0x804C",
                                   "addi %r0, %r3, 0x20BC"]
            neg = start + (0x28 if not first else 0x2C)
        else:
            setup = [f"li %r4, {68 * p}"]
            neg = load + 0x18
        keep, cmp = neg + 8, neg + 12
        nxt = neg + (32 if calls else 20) if p < 3 else end
        block(load, *setup, "add %r3, %r0, %r4", f"lfs {v}, {axis}(%r3)", f"fcmpo %cr0, {v}, {z}", b("bge", keep))
        block(neg, f"fneg {m}, {v}", b("b", cmp))
        block(keep, f"fmr {m}, {v}")
        if not calls:
            block(cmp, f"fcmpo %cr0, {m}, {t}", *([b("bgt", end)] if p < 3 else []))
        else:
            block(cmp, f"fcmpo %cr0, {m}, {t}", b("ble", nxt))
            block(cmp + 8, f"li %r3, {p}", "bl gm_801677E8")
            if p < 3:
                block(cmp + 16, b("b", end))
        load = nxt


stick_group(0x8030946C, 32, 0x8030952C, ["fmr %f31, %f1"], ("%f1", "%f3", "%f2", "%f0"), False)
stick_group(0x8030952C, 36, 0x8030961C, ["stfs %f1, 48(%r27)"], ("%f27", "%f2", "%f1", "%f0"), True)
stick_group(0x80309708, 40, 0x803097F4, [], ("%f27", "%f2", "%f1", "%f0"), True)
stick_group(0x803097F4, 44, 0x803098E4, ["stfs %f27, 64(%r27)"], ("%f27", "%f2", "%f1", "%f0"), True)


# Dead zones: Z inside the band, else (x - U*s) / V with s the sign. The first
# field's zero block has room for its store alone: Z from f30, which holds it
# since the prologue (f1, the group's Z, does not outlive a hit's call).
def dead_zone(field, low, high, zero, sign, plus, minus, compute, nxt, head, zero_lines):
    block(low, *head, f"lfs %f0, {k(L)}", "fcmpo %cr0, %f4, %f0", b("ble", sign))
    block(high, f"lfs %f0, {k(U)}", "fcmpo %cr0, %f4, %f0", b("bge", sign))
    block(zero, *zero_lines, b("b", nxt))
    block(sign, f"lfs %f0, {k(Z)}", "fcmpo %cr0, %f4, %f0", b("ble", minus))
    block(plus, "li %r0, 1", b("b", compute))
    block(minus, "li %r0, -1")
    block(compute, "xoris %r0, %r0, 0x8000", "stw %r0, 532(%r1)", "lis %r0, 0x4330", f"lfd %f2, {k(BIAS)}",
          f"lfs %f3, {k(U)}", "stw %r0, 528(%r1)", f"lfs %f0, {k(V)}", "lfd %f1, 528(%r1)", "fsubs %f1, %f1, %f2",
          "fnmsubs %f1, %f3, %f1, %f4", "fdivs %f0, %f1, %f0", f"stfs %f0, {field}(%r27)")


dead_zone(48, 0x8030961C, 0x8030963C, 0x80309648, 0x80309650, 0x8030965C, 0x80309664, 0x80309668, 0x80309698,
          ["stfs %f27, 52(%r27)", f"lfs %f0, {k(Z)}", "stfs %f0, 84(%r27)", "stfs %f0, 80(%r27)",
           "lfs %f4, 48(%r27)"], ["stfs %f30, 48(%r27)"])
dead_zone(52, 0x80309698, 0x803096A8, 0x803096B4, 0x803096C0, 0x803096CC, 0x803096D4, 0x803096D8, 0x80309708,
          ["lfs %f4, 52(%r27)"], [f"lfs %f0, {k(Z)}", "stfs %f0, 52(%r27)"])
dead_zone(64, 0x803098E4, 0x803098F8, 0x80309904, 0x80309910, 0x8030991C, 0x80309924, 0x80309928, 0x80309958,
          ["stfs %f27, 68(%r27)", "lfs %f4, 64(%r27)"], [f"lfs %f0, {k(Z)}", "stfs %f0, 64(%r27)"])
dead_zone(68, 0x80309958, 0x80309968, 0x80309974, 0x80309980, 0x8030998C, 0x80309994, 0x80309998, 0x803099C8,
          ["lfs %f4, 68(%r27)"], [f"lfs %f0, {k(Z)}", "stfs %f0, 68(%r27)"])

# Hold-off, exit command, state dispatch, transitions.
EPILOGUE, GATE, FRAME_END = 0x8030B508, 0x8030AAF4, 0x8030B4DC
block(0x803099C8, "lbz %r3, 96(%r27)", "extsb. %r0, %r3", b("beq", 0x803099EC))
block(0x803099D4, "addi %r0, %r3, -1", "stb %r0, 96(%r27)", f"lfs %f1, {k(Z)}", "fmr %f2, %f1", "bl _Toy_8030715C")
block(0x803099E8, b("b", EPILOGUE))
block(0x803099EC, "bl mn_8022F218")
block(0x803099F0, "cmpwi %r3, 0", b("beq", 0x80309A28))
block(0x803099F8, "li %r3, 0", "bl lbAudioAx_80024030")
block(0x80309A00, f"lwz %r3, {w(PROC)}", "bl TUL_GObjProc_RemoveProc")
block(0x80309A08, "li %r3, 1", "bl Toy_80310660")
block(0x80309A10, "mr %r3, %r25", "bl TUL_GObj_80390CD4")
block(0x80309A18, "bl mn_8022F268")
block(0x80309A1C, "li %r0, 1", "stb %r0, 408(%r31)", b("b", EPILOGUE))
block(0x80309A28, "lbz %r0, 97(%r27)", "extsb %r0, %r0", "cmpwi %r0, 2", b("beq", 0x80309E38), b("bgt", 0x80309A4C))
block(0x80309A3C, "cmpwi %r0, 0", b("beq", 0x80309A58))
block(0x80309A44, b("bge", 0x80309E28))
block(0x80309A48, b("b", GATE))
block(0x80309A4C, "cmpwi %r0, 4", b("bge", GATE))
block(0x80309A54, b("b", 0x80309E28))
block(0x80309E28, "mr %r3, %r29", "bl _Toy_80308F04")
block(0x80309E30, f"lfs %f28, {k(Z)}", b("b", GATE))


# Four-port polls of a pad word into R, ending at their test block S+0x94.
def poll(s, word, r="%r24"):
    block(s, "li %r4, 0", "lis %r3, 0x804C", "addi %r0, %r3, 0x20BC", "mr %r3, %r0", f"lwz {r}, {word}(%r3)",
          f"cmplwi {r}, 0", b("beq", s + 0x2C))
    for p in range(1, 4):
        at = s + 0x2C + 0x24 * (p - 1)
        block(at - 0xC, f"li %r3, {p - 1}", "bl gm_801677E8")
        block(at - 4, b("b", s + 0x94))
        block(at, f"li %r4, {68 * p}", "add %r3, %r0, %r4", f"lwz {r}, {word}(%r3)", f"cmplwi {r}, 0",
              b("beq", at + 0x24 if p < 3 else s + 0x94))
    block(s + 0x8C, "li %r3, 3", "bl gm_801677E8")


# Count queries: D, the trophies owned, into reg; lhz in browsing.
def count_query(a, reg, half="lha", flags=False, first_in=None):
    if first_in is None:
        block(a, "bl gm_IsCurrently1PMode")
    block(a + 4, "cmpwi %r3, 0", b("bne", a + 0x1C))
    block(a + 0xC, "bl gm_GetCurrentGameMode")
    block(a + 0x10, "clrlwi %r0, %r3, 24", "cmplwi %r0, 12", b("bne", a + 0x24))
    if flags:
        block(a + 0x1C, "addi %r3, %r31, 414", b("b", a + 0x28))
        block(a + 0x24, "bl gmMainLib_GetTrophyFlags")
    else:
        block(a + 0x1C, f"{half} {reg}, 1004(%r31)", b("b", a + 0x2C))
        block(a + 0x24, "bl gmMainLib_GetTrophyCount")
        block(a + 0x28, f"{half} {reg}, 0(%r3)")


# A poll's test block: no bit of mask in R goes to clear, else on to the
# next block.
def test(t, mask, r, clear):
    block(t, f"andi. %r0, {r}, {mask:#x}", b("beq", clear))


# Browsing.
poll(0x80309A58, 8)
test(0x80309AEC, 0x0200, "%r24", 0x80309B14)
block(0x80309AF4, "li %r3, 0", "bl lbAudioAx_80024030")
block(0x80309AFC, "li %r3, 1", "bl Toy_80310660")
block(0x80309B04, "mr %r3, %r25", "bl TUL_GObj_80390CD4")
block(0x80309B0C, "bl tyList_803147C4")
block(0x80309B10, b("b", EPILOGUE))
count_query(0x80309B14, "%r0", "lhz")
block(0x80309B40, "cmplwi %r0, 0", b("beq", EPILOGUE))
block(0x80309B48, "lfs %f1, 64(%r27)", "lfs %f0, 68(%r27)", "fadds %f1, %f1, %f0", f"lfs %f0, {k(Z)}",
      "fcmpu %cr0, %f1, %f0", b("bne", 0x80309BFC))
poll(0x80309B60, 8)
test(0x80309BF4, 0x000F, "%r24", 0x80309C08)
block(0x80309BFC, "li %r0, 0", "stw %r0, 88(%r27)", b("b", 0x80309CB0))
block(0x80309C08, "lwz %r3, 88(%r27)", "lis %r0, 0x4330", f"lfd %f2, {k(BIAS)}", "xoris %r3, %r3, 0x8000",
      "stw %r3, 532(%r1)", "stw %r0, 528(%r1)", "lfd %f1, 528(%r1)", f"lfs %f0, {k(0x804DDDA0)}",
      "fsubs %f1, %f1, %f2", "fcmpo %cr0, %f1, %f0", b("ble", 0x80309CA4))
block(0x80309C34, "lfs %f1, 36(%r27)", f"lfs %f0, {k(0x804DDDA4)}", "fadds %f0, %f1, %f0", "stfs %f0, 36(%r27)",
      "lfs %f1, 36(%r27)", f"lfs %f0, {k(ON)}", "fcmpo %cr0, %f1, %f0", b("ble", 0x80309C58))
block(0x80309C54, "stfs %f0, 36(%r27)")
block(0x80309C58, "lfs %f1, 28(%r27)", "lfs %f0, 36(%r27)", "fadds %f0, %f1, %f0", "stfs %f0, 28(%r27)",
      "lfs %f1, 28(%r27)", f"lfs %f0, {k(0x804DDDA8)}", "fcmpo %cr0, %f1, %f0", b("bge", 0x80309C84))
block(0x80309C78, f"lfs %f0, {k(0x804DDDAC)}", "fadds %f0, %f1, %f0", "stfs %f0, 28(%r27)")
block(0x80309C84, "lfs %f1, 28(%r27)", f"lfs %f0, {k(0x804DDDAC)}", "fcmpo %cr0, %f1, %f0", b("ble", 0x80309C9C))
block(0x80309C94, "fsubs %f0, %f1, %f0", "stfs %f0, 28(%r27)")
block(0x80309C9C, "lfs %f0, 28(%r27)", "stfs %f0, 24(%r30)")
block(0x80309CA4, "lwz %r3, 88(%r27)", "addi %r0, %r3, 1", "stw %r0, 88(%r27)")
count_query(0x80309CB0, "%r0", "lhz")
block(0x80309CDC, "cmplwi %r0, 1", b("bne", 0x80309D04))
block(0x80309CE4, "lfs %f1, 48(%r27)", "lfs %f0, 52(%r27)", "fadds %f1, %f1, %f0", f"lfs %f0, {k(Z)}",
      "fcmpu %cr0, %f1, %f0", b("beq", 0x80309D04))
block(0x80309CFC, "stfs %f0, 52(%r27)", "stfs %f0, 48(%r27)")
poll(0x80309D04, 8)
test(0x80309D98, 0x0D00, "%r24", 0x80309E20)
TOP, BOTTOM, RIGHT, LEFT = 0x804D6E80, 0x804D6E84, 0x804D6E88, 0x804D6E8C
block(0x80309DA0, "li %r3, 1", "bl lbAudioAx_80024030")
block(0x80309DA8, "mr %r3, %r29", "bl TUL_CObjGetTop")
block(0x80309DB0, f"stfs %f1, {w(TOP)}", "mr %r3, %r29", "bl TUL_CObjGetBottom")
block(0x80309DBC, f"stfs %f1, {w(BOTTOM)}", "mr %r3, %r29", "bl TUL_CObjGetRight")
block(0x80309DC8, f"stfs %f1, {w(RIGHT)}", "mr %r3, %r29", "bl TUL_CObjGetLeft")
block(0x80309DD4, f"stfs %f1, {w(LEFT)}", "lis %r4, 0x0048", "li %r5, 0", "stw %r5, 92(%r27)", "li %r0, 1",
      "lwz %r3, 0(%r27)", "stw %r5, 36(%r3)", "stw %r4, 32(%r3)", "lwz %r3, 4(%r27)", "stw %r5, 36(%r3)",
      "stw %r5, 32(%r3)", "lwz %r3, 12(%r27)", "stw %r5, 36(%r3)", "stw %r5, 32(%r3)", "stb %r0, 97(%r27)",
      f"lfs %f1, {k(Z)}", "fmr %f2, %f1", "bl _Toy_8030715C")
block(0x80309E1C, b("b", EPILOGUE))
block(0x80309E20, f"lfs %f28, {k(ON)}", b("b", GATE))

# Free viewing: the display toggle.
poll(0x80309E38, 8)
test(0x80309ECC, 0x0100, "%r24", 0x80309F38)
block(0x80309ED4, f"lwz %r3, {w(TOGGLE)}", "xori %r3, %r3, 1", f"stw %r3, {w(TOGGLE)}", f"lwz %r0, {w(TOGGLE)}",
      "cmpwi %r0, 0", b("beq", 0x80309F14))
for value, head, body, tst in ((9, 0x80309EEC, 0x80309F00, 0x80309F08), (8, 0x80309F14, 0x80309F28, 0x80309F30)):
    block(head, f"li %r0, {value}", f"lwz %r3, {w(SCENE)}", "lwz %r3, 12(%r3)", "lwz %r3, 40(%r3)", b("b", tst))
    block(body, "stw %r0, 64(%r3)", "lwz %r3, 4(%r3)")
    block(tst, "cmplwi %r3, 0", b("bne", body))
block(0x80309F10, b("b", 0x80309F38))

# Free viewing: B or the idle limit start the way home.
poll(0x80309F38, 8)
block(0x80309FCC, "andi. %r0, %r24, 0x200", b("bne", 0x8030A000))
block(0x80309FD4, "lwz %r3, 92(%r27)", "lis %r0, 0x4330", f"lfd %f1, {k(BIAS)}", "xoris %r3, %r3, 0x8000",
      "stw %r3, 532(%r1)", "stw %r0, 528(%r1)", "lfd %f0, 528(%r1)", "fsubs %f0, %f0, %f1",
      f"lfs %f1, {k(0x804DDDB0)}", "fcmpo %cr0, %f0, %f1", b("ble", 0x8030A160))
block(0x8030A000, "li %r3, 0", "bl lbAudioAx_80024030")
block(0x8030A008, "mr %r3, %r29", "bl TUL_CObjGetTop")
block(0x8030A010, f"stfs %f1, {w(TOP)}", "mr %r3, %r29", "bl TUL_CObjGetBottom")
block(0x8030A01C, f"stfs %f1, {w(BOTTOM)}", "mr %r3, %r29", "bl TUL_CObjGetRight")
block(0x8030A028, f"stfs %f1, {w(RIGHT)}", "mr %r3, %r29", "bl TUL_CObjGetLeft")
block(0x8030A034, f"stfs %f1, {w(LEFT)}", "lis %r4, 0x5048", "li %r5, 0", "lwz %r3, 0(%r27)", "stw %r5, 36(%r3)",
      "stw %r4, 32(%r3)", "lis %r4, 0x8000", "lwz %r3, 4(%r27)", "stw %r5, 36(%r3)", "stw %r4, 32(%r3)",
      "lis %r4, 0x4000", "lwz %r3, 12(%r27)", "stw %r5, 36(%r3)", "stw %r4, 32(%r3)", "li %r0, 9",
      f"lwz %r3, {w(SCENE)}", "lwz %r3, 12(%r3)", "lwz %r3, 40(%r3)", b("b", 0x8030A088))
block(0x8030A080, "stw %r0, 64(%r3)", "lwz %r3, 4(%r3)")
block(0x8030A088, "cmplwi %r3, 0", b("bne", 0x8030A080))
block(0x8030A090, "li %r0, 0", "stw %r0, 92(%r27)", "lis %r3, 0x803C", "addi %r3, %r3, -30496",
      "lwz %r4, 0(%r3)", "lwz %r5, 4(%r3)", "lwz %r6, 8(%r3)", "stw %r4, 488(%r1)", "stw %r5, 492(%r1)",
      "stw %r6, 496(%r1)", "lwz %r4, 12(%r3)", "lwz %r5, 16(%r3)", "lwz %r6, 20(%r3)", "stw %r4, 476(%r1)",
      "stw %r5, 480(%r1)", "stw %r6, 484(%r1)", "mr %r3, %r29", "addi %r4, %r1, 500", "bl TUL_CObjGetEyePosition")
block(0x8030A0E4, f"lfs %f0, {k(0x804DDDB4)}", "stfs %f0, 492(%r1)", "mr %r3, %r29", "addi %r4, %r1, 476",
      "bl TUL_CObjGetInterest")
steps = [f"lfs %f3, {k(0x804DDD54)}"]
for n in range(3):
    steps += [f"lfs %f1, {488 + 4 * n}(%r1)", f"lfs %f0, {476 + 4 * n}(%r1)", "fsubs %f0, %f1, %f0",
              "fdivs %f0, %f0, %f3", f"stfs %f0, {4 * n}(%r31)"]
steps += ["lfs %f1, 32(%r27)", f"lfs %f0, {k(HOME)}", "fsubs %f0, %f1, %f0", "fdivs %f0, %f0, %f3",
          f"stfs %f0, {w(0x804D6E90)}", "lfs %f0, 24(%r27)", "fdivs %f0, %f0, %f3", f"stfs %f0, {w(0x804D6E94)}",
          "li %r0, 3", "stb %r0, 97(%r27)"]
block(0x8030A0F8, *steps)

# Free viewing: the idle timer.
poll(0x8030A160, 8)
block(0x8030A1F4, "lis %r0, 0x4330", "stw %r24, 532(%r1)", "stw %r0, 528(%r1)", "lfs %f1, 48(%r27)",
      "lfs %f0, 52(%r27)", "fadds %f1, %f1, %f0", "lfs %f0, 64(%r27)", "fadds %f1, %f0, %f1", "lfs %f0, 68(%r27)",
      "fadds %f1, %f0, %f1", "lfd %f2, 528(%r1)", f"lfd %f0, {k(UBIAS)}", "fsubs %f0, %f2, %f0",
      "fadds %f1, %f1, %f0", f"lfs %f0, {k(Z)}", "fcmpu %cr0, %f1, %f0", b("bne", 0x8030A248))
block(0x8030A238, "lwz %r3, 92(%r27)", "addi %r0, %r3, 1", "stw %r0, 92(%r27)", b("b", 0x8030A250))
block(0x8030A248, "li %r0, 0", "stw %r0, 92(%r27)")


# Free viewing: pans by the D-pad, then by the stick while A is held.
def q_times(const, field):
    return [f"lfs %f1, {k(HOME)}", "fdivs %f1, %f31, %f1", f"lfs %f0, {k(const)}", "fmuls %f0, %f0, %f1",
            f"stfs %f0, {field}(%r27)"]


for s, mask, nxt, const, field in ((0x8030A250, 0x1, 0x8030A300, 0x804DDDB8, 80),
                                   (0x8030A300, 0x2, 0x8030A3B0, 0x804DDDBC, 80),
                                   (0x8030A3B0, 0x8, 0x8030A460, 0x804DDDBC, 84),
                                   (0x8030A460, 0x4, 0x8030A510, 0x804DDDB8, 84)):
    poll(s, 0)
    test(s + 0x94, mask, "%r24", nxt)
    block(s + 0x9C, *q_times(const, field))
for s, axis, op, nxt in ((0x8030A510, 48, "bge", 0x8030A5DC), (0x8030A5DC, 48, "ble", 0x8030A6A8),
                         (0x8030A6A8, 52, "ble", 0x8030A774), (0x8030A774, 52, "bge", 0x8030A840)):
    poll(s, 0)
    test(s + 0x94, 0x100, "%r24", nxt)
    block(s + 0x9C, f"lfs %f1, {axis}(%r27)", f"lfs %f0, {k(Z)}", "fcmpu %cr0, %f1, %f0", b("beq", nxt))
    block(s + 0xAC, "fcmpo %cr0, %f1, %f0", b(op, nxt))
    block(s + 0xB4, f"lfs %f0, {k(HOME)}", "fdivs %f2, %f31, %f0", f"lfs %f0, {k(0x804DDDBC)}",
          "fmuls %f0, %f0, %f1", "fmuls %f0, %f0, %f2", f"stfs %f0, {80 if axis == 48 else 84}(%r27)")
block(0x8030A840, "lfs %f1, 80(%r27)", f"lfs %f0, {k(Z)}", "fcmpu %cr0, %f1, %f0", b("bne", 0x8030A8F8))
block(0x8030A850, "lfs %f1, 84(%r27)", "fcmpu %cr0, %f1, %f0", b("bne", 0x8030A8F8))
poll(0x8030A85C, 0)
test(0x8030A8F0, 0x100, "%r24", 0x8030A904)
block(0x8030A8F8, "li %r3, 0", "bl _Toy_803102C4")
block(0x8030A900, b("b", 0x8030A90C))
block(0x8030A904, "li %r3, 1", "bl _Toy_803102C4")
block(0x8030A90C, "lfs %f1, 80(%r27)", f"lfs %f0, {k(Z)}", "fcmpu %cr0, %f1, %f0", b("bne", 0x8030A928))
block(0x8030A91C, "lfs %f1, 84(%r27)", "fcmpu %cr0, %f1, %f0", b("beq", 0x8030A92C))
block(0x8030A928, f"lfs %f29, {k(ON)}")

# Free viewing: zoom, the distance limits, and the gate of every state.
block(0x8030A92C, f"lfs %f0, {k(Z)}", "fcmpu %cr0, %f29, %f0", b("bne", 0x8030AAF0))
poll(0x8030A938, 0)
test(0x8030A9CC, 0x800, "%r24", 0x8030A9EC)
block(0x8030A9D4, f"lfs %f0, {k(0x804DDDC0)}", "lfs %f1, 32(%r27)", "fnmsubs %f0, %f0, %f31, %f1",
      "stfs %f0, 32(%r27)", f"lfs %f30, {k(ON)}", b("b", 0x8030AAC8))
poll(0x8030A9EC, 0)
test(0x8030AA80, 0x400, "%r24", 0x8030AAA0)
block(0x8030AA88, f"lfs %f0, {k(0x804DDDC4)}", "lfs %f1, 32(%r27)", "fnmsubs %f0, %f0, %f31, %f1",
      "stfs %f0, 32(%r27)", f"lfs %f30, {k(ON)}", b("b", 0x8030AAC8))
block(0x8030AAA0, "lfs %f1, 52(%r27)", f"lfs %f0, {k(Z)}", "fcmpu %cr0, %f1, %f0", b("beq", 0x8030AAC8))
block(0x8030AAB0, f"lfs %f0, {k(0x804DDDC0)}", "fmuls %f0, %f0, %f1", "lfs %f1, 32(%r27)",
      "fnmsubs %f0, %f31, %f0, %f1", "stfs %f0, 32(%r27)", f"lfs %f30, {k(ON)}")
block(0x8030AAC8, "lfs %f1, 32(%r27)", f"lfs %f0, {k(0x804DDDC8)}", "fcmpo %cr0, %f1, %f0", b("bge", 0x8030AADC))
block(0x8030AAD8, "stfs %f0, 32(%r27)")
block(0x8030AADC, "lfs %f1, 32(%r27)", f"lfs %f0, {k(0x804DDDCC)}", "fcmpo %cr0, %f1, %f0", b("ble", 0x8030AAF0))
block(0x8030AAEC, "stfs %f0, 32(%r27)")
block(0x8030AAF0, f"lfs %f28, {k(ON)}")
block(GATE, f"lfs %f0, {k(Z)}", "fcmpu %cr0, %f28, %f0", b("beq", FRAME_END))

# The orbit and the switch gate.
block(0x8030AB00, f"lfs %f2, {k(0x804DDDD0)}", "lfs %f1, 64(%r27)", "lfs %f0, 28(%r27)",
      "fnmsubs %f0, %f2, %f1, %f0", "stfs %f0, 28(%r27)", "lfs %f1, 68(%r27)", "lfs %f0, 24(%r27)",
      "fnmsubs %f0, %f2, %f1, %f0", "stfs %f0, 24(%r27)", "lfs %f1, 24(%r27)", f"lfs %f0, {k(0x804DDDD4)}",
      "fcmpu %cr0, %f1, %f0", b("bge", 0x8030AB38))
block(0x8030AB34, "stfs %f0, 24(%r27)")
block(0x8030AB38, "lfs %f1, 24(%r27)", f"lfs %f0, {k(0x804DDDD8)}", "fcmpu %cr0, %f1, %f0", b("ble", 0x8030AB4C))
block(0x8030AB48, "stfs %f0, 24(%r27)")
block(0x8030AB4C, "lfs %f1, 28(%r27)", f"lfs %f0, {k(0x804DDDA8)}", "fcmpu %cr0, %f1, %f0", b("bge", 0x8030AB68))
block(0x8030AB5C, f"lfs %f0, {k(0x804DDDAC)}", "fadds %f0, %f1, %f0", "stfs %f0, 28(%r27)")
block(0x8030AB68, "lfs %f1, 28(%r27)", f"lfs %f0, {k(0x804DDDAC)}", "fcmpu %cr0, %f1, %f0", b("ble", 0x8030AB80))
block(0x8030AB78, "fsubs %f0, %f1, %f0", "stfs %f0, 28(%r27)")
block(0x8030AB80, "lfs %f0, 28(%r27)", "stfs %f0, 24(%r30)", "lfs %f0, 24(%r27)", "stfs %f0, 20(%r30)",
      "lfs %f2, 64(%r27)", "lfs %f1, 68(%r27)", f"lfs %f0, {k(Z)}", "fadds %f1, %f2, %f1", "fcmpu %cr0, %f1, %f0",
      b("beq", 0x8030ABAC))
block(0x8030ABA8, "stfs %f0, 36(%r27)")
block(0x8030ABAC, f"lfs %f0, {k(Z)}", "fcmpu %cr0, %f29, %f0", b("bne", 0x8030B31C))
block(0x8030ABB8, "fcmpu %cr0, %f30, %f0", b("bne", 0x8030B31C))

# The switch decision.
count_query(0x8030ABC0, "%r0")
block(0x8030ABEC, "cmpwi %r0, 1", b("ble", 0x8030B31C))
block(0x8030ABF4, "lfs %f1, 48(%r27)", f"lfs %f0, {k(Z)}", "fcmpo %cr0, %f1, %f0", b("bge", 0x8030AC08))
block(0x8030AC04, "fneg %f1, %f1")
block(0x8030AC08, f"lfs %f0, {k(0x804DDD00)}", "fcmpo %cr0, %f1, %f0", b("bgt", 0x8030ACB0))
poll(0x8030AC14, 8)
test(0x8030ACA8, 0x0060, "%r24", 0x8030B31C)
block(0x8030ACB0, "lfs %f1, 48(%r27)", f"lfs %f0, {k(Z)}", f"lwz %r25, {w(RING)}", "fcmpo %cr0, %f1, %f0",
      b("blt", 0x8030AD60))
poll(0x8030ACC4, 8)
test(0x8030AD58, 0x0441, "%r24", 0x8030AF64)
block(0x8030AF64, "lfs %f1, 48(%r27)", f"lfs %f0, {k(Z)}", "fcmpo %cr0, %f1, %f0", b("bgt", 0x8030B010))
poll(0x8030AF74, 8, "%r22")
test(0x8030B008, 0x0822, "%r22", 0x8030B240)


# A node's reload: release its archive, name its files, load them.
def reload(after, node, idr, release, zero, load, slot, stored, tail):
    block(after, "mr %r24, %r3", f"lwz %r3, 20({node})", "cmplwi %r3, 0", b("beq", load))
    block(release, f"lwz %r3, 20({node})", "bl lbArchive_80016EFC")
    block(zero, "li %r0, 0", f"stw %r0, 20({node})")
    block(load, "addi %r0, %r24, 4", f"stw %r0, 8({node})", "addi %r0, %r24, 36", f"stw %r0, 12({node})",
          f"sth {idr}, 16({node})", f"lwz %r3, 8({node})", f"addi %r4, %r1, {slot}", f"lwz %r5, 12({node})",
          "li %r6, 0", "crclr 6", "bl lbArchive_LoadSymbols")
    block(stored, f"stw %r3, 20({node})", *tail)


def advance(at, link, tail):
    lines = []
    for off in (320, 312, 316):
        lines += [f"lwz %r3, {off}(%r25)", f"lwz %r0, {link}(%r3)", f"stw %r0, {off}(%r25)"]
    block(at, *lines, *tail)


# The previous trophy.
block(0x8030AD60, "li %r3, 2", "bl lbAudioAx_80024030")
block(0x8030AD68, "lha %r3, 340(%r25)", "addi %r0, %r3, -1", "sth %r0, 340(%r25)", "lha %r0, 340(%r25)",
      "cmpwi %r0, 0", b("bge", 0x8030ADB4))
count_query(0x8030AD80, "%r3")
block(0x8030ADAC, "addi %r0, %r3, -1", "sth %r0, 340(%r25)")
count_query(0x8030ADB4, "%r0")
block(0x8030ADE0, "cmpwi %r0, 3", b("ble", 0x8030AF54))
block(0x8030ADE8, "lha %r3, 340(%r25)", "addic. %r0, %r3, -1", b("bge", 0x8030AE9C))
count_query(0x8030ADF4, "%r4")
block(0x8030AE20, "lha %r3, 340(%r25)", "lwz %r5, 312(%r25)", "add %r0, %r4, %r3", "lwz %r23, 0(%r5)",
      "slwi %r0, %r0, 1", f"lwz %r5, {w(IDS)}", "add %r5, %r5, %r0", "lha %r22, -2(%r5)", "mr %r3, %r22",
      "bl Toy_8030813C")
reload(0x8030AE48, "%r23", "%r22", 0x8030AE58, 0x8030AE60, 0x8030AE68, 312, 0x8030AE94, [b("b", 0x8030AF0C)])
block(0x8030AE9C, f"lwz %r4, {w(IDS)}", "slwi %r0, %r3, 1", "add %r4, %r4, %r0", "lha %r23, -2(%r4)",
      "lwz %r5, 312(%r25)", "lwz %r22, 0(%r5)", "mr %r3, %r23", "bl Toy_8030813C")
reload(0x8030AEBC, "%r22", "%r23", 0x8030AECC, 0x8030AED4, 0x8030AEDC, 308, 0x8030AF08, [])
block(0x8030AF0C, "lwz %r3, 316(%r25)", "lwz %r3, 20(%r3)", "cmplwi %r3, 0", b("beq", 0x8030AF2C))
block(0x8030AF1C, "bl lbArchive_80016EFC")
block(0x8030AF20, "lwz %r3, 316(%r25)", "li %r0, 0", "stw %r0, 20(%r3)")
advance(0x8030AF2C, 0, [b("b", 0x8030B240)])
block(0x8030AF54, "lwz %r3, 320(%r25)", "lwz %r0, 0(%r3)", "stw %r0, 320(%r25)", b("b", 0x8030B240))

# The next trophy.
block(0x8030B010, "li %r3, 2", "bl lbAudioAx_80024030")
block(0x8030B018, "lha %r3, 340(%r25)", "addi %r0, %r3, 1", "sth %r0, 340(%r25)", "bl gm_IsCurrently1PMode")
count_query(0x8030B024, "%r3", first_in=0x8030B018)
block(0x8030B050, "lha %r0, 340(%r25)", "cmpw %r0, %r3", b("blt", 0x8030B064))
block(0x8030B05C, "li %r0, 0", "sth %r0, 340(%r25)")
count_query(0x8030B064, "%r0")
block(0x8030B090, "cmpwi %r0, 3", b("ble", 0x8030B234))
count_query(0x8030B098, "%r3")
block(0x8030B0C4, "lha %r5, 340(%r25)", "addi %r0, %r5, 1", "cmpw %r0, %r3", b("blt", 0x8030B17C))
count_query(0x8030B0D4, "%r4")
block(0x8030B100, "lha %r5, 340(%r25)", "lwz %r3, 316(%r25)", "subf %r0, %r4, %r5", "lwz %r22, 4(%r3)",
      "slwi %r0, %r0, 1", f"lwz %r3, {w(IDS)}", "add %r3, %r3, %r0", "lha %r23, 2(%r3)", "mr %r3, %r23",
      "bl Toy_8030813C")
reload(0x8030B128, "%r22", "%r23", 0x8030B138, 0x8030B140, 0x8030B148, 300, 0x8030B174, [b("b", 0x8030B1EC)])
block(0x8030B17C, f"lwz %r4, {w(IDS)}", "slwi %r0, %r5, 1", "add %r4, %r4, %r0", "lha %r23, 2(%r4)",
      "lwz %r3, 316(%r25)", "lwz %r22, 4(%r3)", "mr %r3, %r23", "bl Toy_8030813C")
reload(0x8030B19C, "%r22", "%r23", 0x8030B1AC, 0x8030B1B4, 0x8030B1BC, 296, 0x8030B1E8, [])
block(0x8030B1EC, "lwz %r3, 312(%r25)", "lwz %r3, 20(%r3)", "cmplwi %r3, 0", b("beq", 0x8030B20C))
block(0x8030B1FC, "bl lbArchive_80016EFC")
block(0x8030B200, "lwz %r3, 312(%r25)", "li %r0, 0", "stw %r0, 20(%r3)")
advance(0x8030B20C, 4, [b("b", 0x8030B240)])
block(0x8030B234, "lwz %r3, 320(%r25)", "lwz %r0, 4(%r3)", "stw %r0, 320(%r25)")

# Showing the current trophy.
block(0x8030B240, "li %r3, 0", "bl _Toy_80307828")
block(0x8030B248, f"lfs %f1, {k(Z)}", "fmr %f2, %f1", "bl _Toy_8030715C")
block(0x8030B254, "li %r0, 2398", "stw %r0, 88(%r27)", "lwz %r3, 320(%r25)", "bl Toy_803087F4")
for at in (0x8030B264, 0x8030B2AC):
    block(at, "lha %r0, 340(%r25)", f"lwz %r3, {w(IDS)}", "slwi %r0, %r0, 1", "lhax %r22, %r3, %r0",
          "bl gm_IsCurrently1PMode")
    count_query(at + 0x10, None, flags=True, first_in=at)
block(0x8030B29C, "slwi %r0, %r22, 1", "lhzx %r0, %r3, %r0", "andi. %r0, %r0, 0x8000", b("beq", 0x8030B2F8))
block(0x8030B2E4, "slwi %r0, %r22, 1", "add %r3, %r3, %r0", "lhz %r0, 0(%r3)", "xori %r0, %r0, 0x8000",
      "sth %r0, 0(%r3)")
block(0x8030B2F8, "lwz %r3, 320(%r25)", "lha %r3, 16(%r3)", "bl _Toy_803084A0")
block(0x8030B304, "lwz %r4, 320(%r25)", "lwz %r3, 48(%r28)", "lha %r4, 16(%r4)", "bl Toy_803083D8")
block(0x8030B314, "li %r0, 20", "stb %r0, 96(%r27)")

# Light sets, the view reset and the frame end.
poll(0x8030B31C, 8, "%r22")
test(0x8030B3B0, 0x1000, "%r22", 0x8030B3F4)
block(0x8030B3B8, "li %r3, 2", "bl lbAudioAx_80024030")
block(0x8030B3C0, "li %r4, 0", "stw %r4, 88(%r27)", "lwz %r3, 16(%r30)", "addi %r0, %r3, 1", "stw %r0, 16(%r30)",
      "lwz %r0, 16(%r30)", "cmpwi %r0, 6", b("bne", 0x8030B3E4))
block(0x8030B3E0, "stw %r4, 16(%r30)")
block(0x8030B3E4, "lwz %r3, 16(%r30)", "bl Toy_80306D70")
block(0x8030B3EC, "lwz %r3, 16(%r30)", "bl _Toy_803075E8")
poll(0x8030B3F4, 8, "%r22")
test(0x8030B488, 0x0010, "%r22", 0x8030B4D4)
block(0x8030B490, "li %r3, 0", "bl _Toy_80307828")
block(0x8030B498, f"lwz %r22, {w(LIGHTS)}", "li %r25, 0", "stw %r25, 16(%r22)", "lwz %r3, 16(%r22)",
      "bl Toy_80306D70")
block(0x8030B4AC, "lwz %r3, 16(%r22)", "bl _Toy_803075E8")
block(0x8030B4B4, "li %r0, 2", "stb %r0, 17(%r26)", "stb %r0, 16(%r26)", "stb %r25, 15(%r26)",
      "stb %r25, 14(%r26)", "li %r3, 2", "li %r4, 0", "bl _Toy_80307F64")
block(0x8030B4D4, "mr %r3, %r29", "bl _Toy_80308DC8")
block(FRAME_END, "lfs %f1, 80(%r27)", "lfs %f2, 84(%r27)", "bl _Toy_8030715C")
block(0x8030B4E8, *[x for f in (48, 52, 64, 68) for x in (f"lfs %f0, {f}(%r27)", f"stfs %f0, {f + 8}(%r27)")])
block(EPILOGUE, "lmw %r22, 536(%r1)", "lwz %r0, 620(%r1)", "lfd %f31, 608(%r1)", "lfd %f30, 600(%r1)",
      "lfd %f29, 592(%r1)", "lfd %f28, 584(%r1)", "lfd %f27, 576(%r1)", "mtlr %r0", "addi %r1, %r1, 616", "blr")


def emit():
    out = ["# The ordinary trophy viewer's per-frame proc at its guest address, written",
           "# from its steps, each block at its own address (generated by",
           "# ty_toy_first_viewer_frames_lockstep.py; nops fill the room between blocks).",
           "        .globl  _Toy_80309404", "        .text", "_Toy_80309404:"]
    addrs = sorted(blocks)
    for i, a in enumerate(addrs):
        nxt = addrs[i + 1] if i + 1 < len(addrs) else END
        lines = blocks[a]
        room = (nxt - a) // 4
        assert len(lines) <= room, f"block {a:#x} has {len(lines)} instructions, room for {room}"
        pad = ["nop"] * (room - len(lines))
        if lines and lines[-1].startswith("bl "):
            lines = lines[:-1] + pad + lines[-1:]
        else:
            lines = lines + pad
        out.append(f"        .org    {a - BASE:#x}")
        out.append(f"{lbl(a)}:")
        out += [f"        {x}" for x in lines]
    out.append(f"        .org    {END - BASE:#x}")
    return "\n".join(out) + "\n"


print(emit(), end="")
