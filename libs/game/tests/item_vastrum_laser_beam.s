# The boss beam's state entry, its animation callback, its per-frame hook and
# its update against the floor, written from their steps at their guest
# addresses, for the lockstep test of the beam. The update's constants (the
# zero and the square-root iteration's two doubles) are read through r2.
        .set    BASE, 0x802F0484
        .set    Z, -0x2068              # 0x804DD978 from r2
        .set    H, -0x2060
        .set    T, -0x2058
        .set    FILE, -0x5F78           # 0x804D5728 from r13
        .set    NULL_JOINT, -0x5F70

        .include "item_kind_guest.inc"

# --- it_802F0484: enter state 0 ------------------------------------------
        .globl  enter
        at      0x802F0484
enter:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stmw    %r29, 20(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r3, 0xC4(%r30)
        lwz     %r29, 4(%r3)
        mr      %r3, %r31
        li      %r4, 0
        li      %r5, 2
        bl      Item_80268E5C
        lis     %r3, 0x802F05A8@ha
        addi    %r3, %r3, 0x802F05A8@l
        stw     %r3, 0xD20(%r30)
        li      %r0, 0
        stw     %r0, 0xDD4(%r30)
        lfs     %f0, 4(%r29)
        fctiwz  %f0, %f0
        stfd    %f0, 8(%r1)
        lwz     %r0, 12(%r1)
        stw     %r0, 0xDDC(%r30)
        lwz     %r0, 36(%r1)
        lmw     %r29, 20(%r1)
        mtlr    %r0
        addi    %r1, %r1, 32
        blr

# --- itVastrumlaser_UnkMotion0_Anim --------------------------------------
        .globl  anim
        at      0x802F04F0
anim:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stmw    %r29, 36(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        bl      it_80272C6C
        cmpwi   %r3, 0
        bne     1f
        lwz     %r3, 0xC4(%r30)
        lwz     %r29, 4(%r3)
        mr      %r3, %r31
        li      %r4, 0
        li      %r5, 2
        bl      Item_80268E5C
        lis     %r3, 0x802F05A8@ha
        addi    %r3, %r3, 0x802F05A8@l
        stw     %r3, 0xD20(%r30)
        li      %r0, 0
        stw     %r0, 0xDD4(%r30)
        lfs     %f0, 4(%r29)
        fctiwz  %f0, %f0
        stfd    %f0, 24(%r1)
        lwz     %r0, 28(%r1)
        stw     %r0, 0xDDC(%r30)
1:      lwz     %r0, 0xDD4(%r30)
        cmpwi   %r0, 0
        bne     2f
        li      %r3, 0
        b       3f
2:      lwz     %r3, 0xDE0(%r30)
        bl      lb_8000C390
        li      %r3, 1
3:      lwz     %r0, 52(%r1)
        lmw     %r29, 36(%r1)
        mtlr    %r0
        addi    %r1, %r1, 48
        blr

# --- it_802F05A8: the per-frame hook -------------------------------------
        .globl  hook
        at      0x802F05A8
hook:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -72(%r1)
        stmw    %r29, 60(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lwz     %r29, 0x518(%r30)
        mr      %r4, %r29
        bl      it_802F063C
        lwz     %r3, 0x2C(%r29)
        lwz     %r0, 0xDD8(%r30)
        lwz     %r3, 0x5E8(%r3)
        slwi    %r0, %r0, 4
        lwzx    %r3, %r3, %r0
        li      %r4, 0
        addi    %r5, %r1, 32
        bl      lb_8000B1CC
        lwz     %r3, 0xBBC(%r30)
        lwz     %r3, 8(%r3)
        li      %r4, 0
        addi    %r5, %r1, 20
        bl      lb_8000B1CC
        mr      %r3, %r31
        bl      it_80275788
        mr      %r3, %r31
        addi    %r4, %r1, 32
        addi    %r5, %r1, 20
        li      %r6, 0
        bl      it_80275820
        lwz     %r0, 76(%r1)
        lmw     %r29, 60(%r1)
        mtlr    %r0
        addi    %r1, %r1, 72
        blr

# The end joint's translation from the vector at r1 + 52, then the dirty
# rule with its assert for a zero joint.
        .macro  translation
        lwz     %r3, 0xBBC(%r31)
        lwz     %r3, 8(%r3)
        cmplwi  %r3, 0
        bne     1f
        addi    %r3, %r13, FILE
        li      %r4, 916
        addi    %r5, %r13, NULL_JOINT
        bl      __assert
        lwz     %r3, 0xBBC(%r31)
        lwz     %r3, 8(%r3)
1:      lwz     %r4, 52(%r1)
        lwz     %r0, 56(%r1)
        stw     %r4, 0x38(%r3)
        stw     %r0, 0x3C(%r3)
        lwz     %r0, 60(%r1)
        stw     %r0, 0x40(%r3)
        lwz     %r0, 0x14(%r3)
        andis.  %r0, %r0, 0x0200
        bne     3f
        cmplwi  %r3, 0
        bne     2f
        addi    %r3, %r13, FILE
        li      %r4, 564
        addi    %r5, %r13, NULL_JOINT
        bl      __assert
        lwz     %r3, 0xBBC(%r31)
        lwz     %r3, 8(%r3)
2:      lwz     %r0, 0x14(%r3)
        andis.  %r4, %r0, 0x0080
        bne     4f
        andi.   %r0, %r0, 0x40
        bne     3f
4:      bl      TUL_JObjSetMtxDirtySub
3:
        .endm

# The squared distance in f1 (when greater than the zero in f0) replaced by
# its square root through the frame slot at r1 + \slot; the result in f1.
        .macro  root slot
        fcmpo   %cr0, %f1, %f0
        ble     1f
        frsqrte %f2, %f1
        lfd     %f4, H(%r2)
        lfd     %f5, T(%r2)
        .rept   3
        fmul    %f3, %f2, %f2
        fmul    %f2, %f4, %f2
        fnmsub  %f3, %f1, %f3, %f5
        fmul    %f2, %f2, %f3
        .endr
        fmul    %f1, %f1, %f2
        frsp    %f1, %f1
        stfs    %f1, \slot(%r1)
        lfs     %f1, \slot(%r1)
1:
        .endm

# --- it_802F063C: the beam against the floor ------------------------------
        .globl  update
        at      0x802F063C
update:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -144(%r1)
        stfd    %f31, 136(%r1)
        stfd    %f30, 128(%r1)
        stw     %r31, 124(%r1)
        stw     %r30, 120(%r1)
        stw     %r29, 116(%r1)
        mr      %r29, %r3
        stw     %r28, 112(%r1)
        lwz     %r31, 0x2C(%r3)
        lwz     %r4, 0x518(%r31)
        lwz     %r28, 0x2C(%r4)
        lwz     %r3, 0xC4(%r31)
        lwz     %r30, 4(%r3)
        lwz     %r3, 0x28(%r29)
        cmplwi  %r3, 0
        beq     1f
        lwz     %r3, 0x10(%r3)
1:      lwz     %r4, 0xC8(%r31)
        lwz     %r4, 8(%r4)
        bl      lb_8000B804
        lwz     %r0, 0xDD8(%r31)
        lwz     %r3, 0x5E8(%r28)
        slwi    %r0, %r0, 4
        lwzx    %r3, %r3, %r0
        li      %r4, 0
        addi    %r5, %r1, 88
        bl      lb_8000B1CC
        lfs     %f30, 92(%r1)
        lfs     %f31, 88(%r1)
        lfs     %f0, Z(%r2)
        stfs    %f0, 52(%r1)
        lfs     %f1, 0(%r30)
        fneg    %f1, %f1
        stfs    %f1, 56(%r1)
        stfs    %f0, 60(%r1)
        translation
        lwz     %r3, 0xBBC(%r31)
        lwz     %r3, 8(%r3)
        li      %r4, 0
        addi    %r5, %r1, 64
        bl      lb_8000B1CC
        addi    %r3, %r1, 76
        li      %r4, 0
        li      %r5, 0
        li      %r6, 0
        li      %r7, 1
        li      %r8, -1
        li      %r9, -1
        fmr     %f1, %f31
        fmr     %f2, %f30
        lfs     %f3, 64(%r1)
        lfs     %f4, 68(%r1)
        bl      mpCheckMultiple
        cmpwi   %r3, 0
        bne     10f
        translation
        b       20f
10:     lfs     %f0, Z(%r2)
        stfs    %f0, 52(%r1)
        stfs    %f0, 60(%r1)
        lfs     %f2, 64(%r1)
        lfs     %f3, 68(%r1)
        fsubs   %f4, %f31, %f2
        fsubs   %f5, %f30, %f3
        fmuls   %f4, %f4, %f4
        fmuls   %f5, %f5, %f5
        fadds   %f6, %f4, %f5
        lfs     %f2, 96(%r1)
        lfs     %f3, 72(%r1)
        fsubs   %f2, %f2, %f3
        fmuls   %f2, %f2, %f2
        fadds   %f1, %f2, %f6
        root    44
        stfs    %f1, 44(%r1)
        lfs     %f2, 76(%r1)
        lfs     %f3, 80(%r1)
        fsubs   %f4, %f31, %f2
        fsubs   %f5, %f30, %f3
        fmuls   %f4, %f4, %f4
        fmuls   %f5, %f5, %f5
        fadds   %f1, %f4, %f5
        lfs     %f0, Z(%r2)
        root    40
        stfs    %f1, 40(%r1)
        lfs     %f2, 64(%r1)
        lfs     %f3, 68(%r1)
        fsubs   %f4, %f31, %f2
        fsubs   %f5, %f30, %f3
        fmuls   %f4, %f4, %f4
        fmuls   %f5, %f5, %f5
        fadds   %f1, %f4, %f5
        lfs     %f0, Z(%r2)
        root    36
        lfs     %f2, 40(%r1)
        fdivs   %f2, %f2, %f1
        fneg    %f2, %f2
        lfs     %f3, 44(%r1)
        fmuls   %f3, %f3, %f2
        stfs    %f3, 56(%r1)
        translation
        lwz     %r3, 0xDDC(%r31)
        subi    %r3, %r3, 1
        stw     %r3, 0xDDC(%r31)
        cmpwi   %r3, 0
        bge     20f
        lwz     %r3, 0xBBC(%r31)
        lwz     %r3, 8(%r3)
        li      %r4, 0
        addi    %r5, %r1, 64
        bl      lb_8000B1CC
        li      %r3, 1029
        mr      %r4, %r29
        addi    %r5, %r1, 64
        crclr   6
        bl      efSync_Spawn
        lfs     %f0, 4(%r30)
        fctiwz  %f0, %f0
        stfd    %f0, 104(%r1)
        lwz     %r0, 108(%r1)
        stw     %r0, 0xDDC(%r31)
20:     lwz     %r0, 148(%r1)
        lfd     %f31, 136(%r1)
        lfd     %f30, 128(%r1)
        lwz     %r31, 124(%r1)
        lwz     %r30, 120(%r1)
        lwz     %r29, 116(%r1)
        lwz     %r28, 112(%r1)
        mtlr    %r0
        addi    %r1, %r1, 144
        blr
