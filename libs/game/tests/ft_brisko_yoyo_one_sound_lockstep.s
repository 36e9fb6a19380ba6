# Brisko's yo-yo timeline at its guest address, written from its steps with
# the two event sounds made by one call whose sound number is chosen
# before it. Callees are host stand-ins; the constants lie in the small
# data where the tests put them.
        .globl  ftBk_AttackHi4_YoyoThink_IsRemove
        .text
        .set    BASE, 0x80115784
        # the pool constants the block-dispatched functions read
        .set    K0, -0x6320             # 0x804D96C0
        .set    K1, -0x631C             # 0x804D96C4
        .set    C1, -0x6314             # 0x804D96CC
        .set    C2, -0x6310             # 0x804D96D0
        .set    C3, -0x630C             # 0x804D96D4
        # the constants of the other functions
        .set    ZERO, -0x5000
        .set    ONE, -0x4FFC
        .set    C3906, -0x4FF8
        .set    SIXTY, -0x4FF4
        .set    P01, -0x4FF0
        .set    FOURTEEN, -0x4FEC
        .set    P02, -0x4FE8
        .set    HALF, -0x4FE4
        .set    NEGONE, -0x4FE0
        .set    ONEHALF, -0x4FDC
        .set    MAGIC, -0x4FD8          # 2^52 + 2^31

        .macro  prologue size
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\size(%r1)
        .endm
        .macro  epilogue size
        lwz     %r0, \size+4(%r1)
        addi    %r1, %r1, \size
        mtlr    %r0
        blr
        .endm

        # \fd = the s32 in \rs as a single (the guest's conversion through
        # \slot(r1))
        .macro  to_single fd, rs, slot, tmp
        xoris   %r0, \rs, 0x8000
        stw     %r0, \slot+4(%r1)
        lis     %r0, 0x4330
        stw     %r0, \slot(%r1)
        lfd     \fd, \slot(%r1)
        lfd     \tmp, MAGIC(%r2)
        fsubs   \fd, \fd, \tmp
        .endm

        # r\ra = the YoyoItemAttributes of the item GObj in r\rg
        .macro  yoyo_attrs ra, rg
        lwz     \ra, 0x2C(\rg)
        lwz     \ra, 0xC4(\ra)
        lwz     \ra, 4(\ra)
        .endm

        # copies the 12 bytes at \src(r\rs) to \dst(r\rd)
        .macro  copy3 rd, dst, rs, src
        lwz     %r0, \src(\rs)
        stw     %r0, \dst(\rd)
        lwz     %r0, \src+4(\rs)
        stw     %r0, \dst+4(\rd)
        lwz     %r0, \src+8(\rs)
        stw     %r0, \dst+8(\rd)
        .endm

        # the re-hit countdown; r31 = fighter
        .macro  rehit
        lwz     %r0, 0x2200(%r31)
        cmpwi   %r0, 0
        bne     1f
        lwz     %r4, 0x2344(%r31)
        cmpwi   %r4, 0
        ble     1f
        subi    %r0, %r4, 1
        stw     %r0, 0x2344(%r31)
        cmpwi   %r0, 0
        bne     1f
        addi    %r3, %r31, 0x914
        bl      lbColl_80008440
        addi    %r3, %r31, 0x914
        bl      lbColl_80008434
1:
        .endm

        # the charge test; r30 = GObj, r31 = fighter, points at 0x18 and
        # 0x24(r1); the constants at the offsets given; to \fail unless it
        # passes
        .macro  obstruct zero, half, neg, wide, fail
        lfs     %f0, \zero(%r2)
        stfs    %f0, 0x18(%r1)
        lfs     %f1, 0x798(%r31)
        lfs     %f2, 0x7A0(%r31)
        fadds   %f1, %f1, %f2
        lfs     %f2, \half(%r2)
        fmuls   %f1, %f2, %f1
        stfs    %f1, 0x1C(%r1)
        stfs    %f0, 0x20(%r1)
        lfs     %f1, 0x18(%r1)
        lfs     %f2, 0xB0(%r31)
        fadds   %f1, %f1, %f2
        stfs    %f1, 0x18(%r1)
        lfs     %f1, 0x1C(%r1)
        lfs     %f2, 0xB4(%r31)
        fadds   %f1, %f1, %f2
        stfs    %f1, 0x1C(%r1)
        lfs     %f1, 0x20(%r1)
        lfs     %f2, 0xB8(%r31)
        fadds   %f1, %f1, %f2
        stfs    %f1, 0x20(%r1)
        copy3   %r1, 0x24, %r31, 0x2230
        mr      %r3, %r30
        addi    %r4, %r1, 0x18
        addi    %r5, %r1, 0x24
        lfs     %f1, \half(%r2)
        bl      ftBk_AttackHi4_YoyoCheckEnvColl
        cmpwi   %r3, 0
        bne     \fail
        copy3   %r1, 0x24, %r31, 0x2230
        copy3   %r1, 0x18, %r1, 0x24
        lfs     %f1, 0x1C(%r1)
        lfs     %f2, 0x38(%r31)
        fadds   %f1, %f1, %f2
        stfs    %f1, 0x1C(%r1)
        lfs     %f1, \neg(%r2)
        lfs     %f2, 0x38(%r31)
        lfs     %f3, 0x28(%r1)
        fmadds  %f1, %f1, %f2, %f3
        stfs    %f1, 0x28(%r1)
        mr      %r3, %r30
        addi    %r4, %r1, 0x18
        addi    %r5, %r1, 0x24
        lfs     %f1, \wide(%r2)
        bl      ftBk_AttackHi4_YoyoCheckEnvColl
        andi.   %r0, %r3, 0x8000
        beq     \fail
        .endm

        # the yo-yo position into \off(r\rb); r31 = fighter
        .macro  yoyo_position rb, off
        lwz     %r0, 0x234C(%r31)
        cmpwi   %r0, 0
        bne     1f
        lwz     %r3, 0x5E8(%r31)
        lwz     %r3, 0x3D0(%r3)
        li      %r4, 0
        addi    %r5, \rb, \off
        bl      lb_8000B1CC
        b       2f
1:      lwz     %r3, 0x5E8(%r31)
        lwz     %r3, 0x3D0(%r3)
        li      %r4, 0
        addi    %r5, \rb, \off
        bl      lb_8000B1CC
        lwz     %r3, 0x5E8(%r31)
        lwz     %r3, 0x20(%r3)
        li      %r4, 0
        addi    %r5, %r1, 0x10
        bl      lb_8000B1CC
        addi    %r3, \rb, \off
        addi    %r4, %r1, 0x10
        bl      lbVector_Sub
        lfs     %f1, 0x844(%r31)
        lfs     %f2, 0x848(%r31)
        bl      atan2f
        fneg    %f1, %f1
        addi    %r3, \rb, \off
        li      %r4, 4
        bl      lbVector_Rotate
        addi    %r3, \rb, \off
        addi    %r4, %r1, 0x10
        bl      lbVector_Add
2:
        .endm

        # r3 = fighter: ft_80088510 (fighter, \hi << 16 | \lo, 127, 64)
        .macro  sound hi, lo
        lis     %r4, \hi
        ori     %r4, %r4, \lo
        li      %r5, 127
        li      %r6, 64
        bl      ft_80088510
        .endm

        # the damage of hitbox 0 scaled by the charge in f1; r30 = GObj,
        # r31 = fighter; to \out when it stays
        .macro  scale_damage out
        lfs     %f0, ZERO(%r2)
        fcmpu   %cr0, %f1, %f0
        beq     \out
        lwz     %r0, 0x914(%r31)
        cmplwi  %r0, 1
        bne     \out
        lwz     %r4, 0x2D4(%r31)
        lfs     %f0, 0xAC(%r4)
        fdivs   %f2, %f1, %f0
        lfs     %f3, 0xB0(%r4)
        lfs     %f4, C3906(%r2)
        lfs     %f5, ONE(%r2)
        fmsubs  %f3, %f3, %f4, %f5
        fmadds  %f3, %f3, %f2, %f5
        lfs     %f0, 0x920(%r31)
        fmuls   %f1, %f0, %f3
        bl      __cvt_fp2unsigned
        mr      %r4, %r3
        addi    %r3, %r31, 0x914
        mr      %r5, %r30
        bl      ftColl_8007ABD0
        .endm

ftBk_AttackHi4_YoyoThink_IsRemove:
        prologue 56
        stmw    %r27, 36(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0x2200(%r31)
        cmpwi   %r0, 0
        beq     1f
        li      %r0, 0
        stw     %r0, 0x234C(%r31)
1:      lwz     %r4, 0x10(%r31)
        li      %r29, 60
        subi    %r4, %r4, 342
        cmplwi  %r4, 2
        bgt     2f
        li      %r29, 49
2:      lwz     %r0, 0x2340(%r31)
        cmpwi   %r0, 2
        ble     3f
        cmpw    %r0, %r29
        ble     4f
3:      cmpwi   %r0, 2
        bne     8f
        mr      %r3, %r30
        bl      ftBk_AttackHi4_YoyoCreateItem
        lwz     %r0, 0x222C(%r31)
        cmplwi  %r0, 0
        bne     8f
        mr      %r3, %r30
        bl      ft_8008A2BC
        li      %r3, 1
        b       9f
4:      lwz     %r28, 0x222C(%r31)
        yoyo_attrs %r27, %r28
        lwz     %r0, 0x2204(%r31)
        cmpwi   %r0, 1
        bne     5f
        li      %r0, 0
        stw     %r0, 0x2204(%r31)
        mr      %r3, %r28
        lfs     %f1, K1(%r2)
        bl      it_802BE5D8
        lfs     %f0, 0x18(%r27)
        stfs    %f0, 0x223C(%r31)
5:      lwz     %r0, 0x2204(%r31)
        cmpwi   %r0, 2
        bne     6f
        li      %r0, 0
        stw     %r0, 0x2204(%r31)
        mr      %r3, %r28
        lfs     %f1, K0(%r2)
        bl      it_802BE5D8
        lfs     %f0, K0(%r2)
        stfs    %f0, 0x223C(%r31)
        mr      %r3, %r31
        sound   3, 0x34B0
6:      lwz     %r4, 0x10(%r31)
        subi    %r4, %r4, 342
        cmplwi  %r4, 2
        bgt     61f
        lwz     %r5, 0x40(%r27)
        lwz     %r6, 0x44(%r27)
        b       62f
61:     lwz     %r5, 0x48(%r27)
        lwz     %r6, 0x4C(%r27)
62:     lwz     %r0, 0x2340(%r31)
        cmpw    %r0, %r5
        bne     63f
        lis     %r4, 0x803B
        addi    %r4, %r4, 0x75B0
        copy3   %r1, 0x14, %r4, 0
        mr      %r3, %r28
        addi    %r4, %r1, 0x14
        bl      it_802C0010
        lwz     %r4, 0x10(%r31)
        subi    %r4, %r4, 342
        cmplwi  %r4, 2
        lis     %r4, 3
        ori     %r4, %r4, 0x34AD
        bgt     64f
        addi    %r4, %r4, 6
64:     mr      %r3, %r31
        li      %r5, 127
        li      %r6, 64
        bl      ft_80088510
        b       7f
63:     cmpw    %r0, %r6
        bne     7f
        mr      %r3, %r28
        bl      it_802BFEC4
7:      lwz     %r0, 0x2340(%r31)
        cmpw    %r0, %r29
        bne     8f
        lwz     %r3, 0x222C(%r31)
        bl      it_802BE958
8:      li      %r3, 0
9:      lmw     %r27, 36(%r1)
        epilogue 56

