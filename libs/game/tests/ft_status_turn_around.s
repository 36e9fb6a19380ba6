# The hit-lag turn-around (both starts and the per-frame step) at their guest
# addresses, written from their steps. The tests place the conversion bias,
# pi, 2.0 and 0.0 at the r2 offsets below.
        .globl  ftCo_800C3598
        .globl  ftCo_800C36DC
        .globl  ftCo_800C37A0
        .text
        .set    BASE, 0x800C3598
        .set    cd, -0x514C
        .set    bias, 0x1000
        .set    pi, 0x1008
        .set    two, 0x1010
        .set    zero, 0x1018
        .include "sub24d_guest.inc"

        # the timer armed, the hit-lag stretched, the flag set, the joints
        # updated; r31 the fighter, r3 still the gobj
        .macro  arm
        lwz     %r4, cd(%r13)
        lwz     %r0, 0x648(%r4)
        stw     %r0, 0x18F4(%r31)
        lwz     %r0, 0x18F4(%r31)
        stw     %r0, 0x18F4(%r31)
        lwz     %r0, 0x18F4(%r31)
        lis     %r4, 0x4330
        xoris   %r0, %r0, 0x8000
        stw     %r4, 24(%r1)
        stw     %r0, 28(%r1)
        lfd     %f1, 24(%r1)
        lfd     %f2, bias(%r2)
        fsubs   %f1, %f1, %f2
        lfs     %f0, 0x1954(%r31)
        fcmpo   %cr0, %f1, %f0
        ble     101f
        stfs    %f1, 0x1954(%r31)
101:    lbz     %r0, 0x2220(%r31)
        ori     %r0, %r0, 0x08
        stb     %r0, 0x2220(%r31)
        bl      Fighter_UnkRecursiveFunc_8006D044
        .endm

        # knockback along the floor from the speed at +0xF0
        .macro  along_floor
        lfs     %f1, 0x848(%r31)
        lfs     %f3, 0xF0(%r31)
        lfs     %f0, 0x844(%r31)
        fmuls   %f1, %f1, %f3
        fneg    %f2, %f0
        fmuls   %f2, %f2, %f3
        mr      %r3, %r31
        bl      ftCo_Damage_CalcVel
        .endm

        # \freg = the signed word in r0 as a single, through \slot(r1)
        .macro  to_single freg, slot
        xoris   %r0, %r0, 0x8000
        stw     %r0, \slot + 4(%r1)
        lis     %r0, 0x4330
        stw     %r0, \slot(%r1)
        lfd     \freg, \slot(%r1)
        lfd     %f0, bias(%r2)
        fsubs   \freg, \freg, %f0
        .endm

        # joint \j's Y rotation = f31, with the setter's two assertions
        .macro  set_rot_y j
        cmplwi  \j, 0
        bne     102f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x3C38
        li      %r4, 660
        addi    %r5, %r3, 8
        bl      __assert
102:    lwz     %r0, 0x14(\j)
        rlwinm. %r0, %r0, 0, 14, 14
        beq     103f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x3C38
        li      %r4, 661
        lis     %r5, 0x803C
        addi    %r5, %r5, 0x6CA8
        bl      __assert
103:    stfs    %f31, 0x20(\j)
        lwz     %r0, 0x14(\j)
        rlwinm. %r3, %r0, 0, 6, 6
        bne     105f
        rlwinm. %r3, %r0, 0, 8, 8
        bne     104f
        rlwinm. %r3, %r0, 0, 25, 25
        bne     105f
104:    mr      %r3, \j
        bl      TUL_JObjSetMtxDirtySub
105:
        .endm

start:
ftCo_800C3598:
        enter   64
        stfd    %f31, 56(%r1)
        stfd    %f30, 48(%r1)
        stw     %r31, 44(%r1)
        lwz     %r31, 0x2C(%r3)
        arm
        lwz     %r0, 0xE0(%r31)
        lwz     %r3, cd(%r13)
        cmpwi   %r0, 1
        bne     1f
        lfs     %f31, 0x64C(%r3)
        b       2f
1:      lfs     %f31, 0x650(%r3)
2:      mr      %r3, %r31
        lfs     %f1, 0x1850(%r31)
        bl      ftCo_Damage_CalcAngle
        stfs    %f1, 16(%r1)
        bl      cosf
        fmuls   %f30, %f31, %f1
        lfs     %f1, 16(%r1)
        bl      sinf
        fmuls   %f2, %f31, %f1
        lwz     %r0, 0xE0(%r31)
        cmpwi   %r0, 1
        bne     3f
        lfs     %f0, 0x1844(%r31)
        mr      %r3, %r31
        fmuls   %f1, %f30, %f0
        bl      ftCo_Damage_CalcVel
        lfs     %f0, zero(%r2)
        stfs    %f0, 0xF0(%r31)
        b       4f
3:      lfs     %f0, 0x1844(%r31)
        fmuls   %f0, %f30, %f0
        stfs    %f0, 0xF0(%r31)
        stfs    %f0, 0xF0(%r31)
        along_floor
4:      mr      %r3, %r31
        bl      ftCommon_800804FC
        lwz     %r0, 68(%r1)
        lfd     %f31, 56(%r1)
        lfd     %f30, 48(%r1)
        lwz     %r31, 44(%r1)
        mtlr    %r0
        addi    %r1, %r1, 64
        blr

        pad_to  0x800C36DC
ftCo_800C36DC:
        enter   40
        stw     %r31, 36(%r1)
        lwz     %r31, 0x2C(%r3)
        arm
        lwz     %r3, cd(%r13)
        lfs     %f1, 0x654(%r3)
        lfs     %f0, 0x19AC(%r31)
        fneg    %f0, %f0
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0xF0(%r31)
        stfs    %f0, 0xF0(%r31)
        along_floor
        lwz     %r0, 44(%r1)
        lwz     %r31, 36(%r1)
        mtlr    %r0
        addi    %r1, %r1, 40
        blr

        pad_to  0x800C37A0
ftCo_800C37A0:
        enter   56
        stfd    %f31, 48(%r1)
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        stw     %r29, 36(%r1)
        stw     %r28, 32(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0x18F4(%r31)
        cmpwi   %r0, 0
        beq     9f
        mr      %r3, %r31
        li      %r4, 1
        bl      ftParts_GetBoneIndex
        mr      %r29, %r3
        lwz     %r4, 0x5E8(%r31)
        rlwinm  %r0, %r29, 4, 0, 27
        add     %r4, %r4, %r0
        lwz     %r28, 4(%r4)
        lwz     %r5, cd(%r13)
        lwz     %r3, 0x648(%r5)
        lwz     %r0, 0x18F4(%r31)
        subf    %r0, %r0, %r3
        to_single %f1, 24
        lfd     %f2, pi(%r2)
        fmul    %f2, %f2, %f1
        lwz     %r5, cd(%r13)
        lwz     %r0, 0x648(%r5)
        to_single %f1, 16
        fdiv    %f0, %f2, %f1
        frsp    %f31, %f0
        lwz     %r3, 0x18F4(%r31)
        subi    %r3, %r3, 1
        stw     %r3, 0x18F4(%r31)
        mr      %r3, %r31
        mr      %r4, %r29
        fmr     %f1, %f31
        bl      ftPartSetRotY
        set_rot_y %r28
        lwz     %r0, 0x18F4(%r31)
        cmpwi   %r0, 0
        bne     9f
        lbz     %r0, 0x2220(%r31)
        rlwinm  %r0, %r0, 0, 29, 27
        stb     %r0, 0x2220(%r31)
        lfs     %f0, 0x2C(%r31)
        fneg    %f0, %f0
        stfs    %f0, 0x2C(%r31)
        lfd     %f1, pi(%r2)
        lfd     %f0, two(%r2)
        fdiv    %f1, %f1, %f0
        lfs     %f0, 0x2C(%r31)
        fmul    %f0, %f1, %f0
        frsp    %f1, %f0
        mr      %r3, %r31
        li      %r4, 0
        bl      ftPartSetRotY
        lfs     %f1, zero(%r2)
        mr      %r3, %r31
        mr      %r4, %r29
        bl      ftPartSetRotY
        lfs     %f31, zero(%r2)
        set_rot_y %r28
        lwz     %r12, 0x21F8(%r31)
        cmplwi  %r12, 0
        beq     9f
        lwz     %r12, 0x21F8(%r31)
        rlwinm  %r12, %r12, 0, 0, 29
        mtctr   %r12
        mr      %r3, %r30
        bctrl
9:      lfd     %f31, 48(%r1)
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        lwz     %r29, 36(%r1)
        lwz     %r28, 32(%r1)
        leave   56
