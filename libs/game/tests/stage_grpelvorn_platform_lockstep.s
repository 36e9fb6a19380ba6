# The trellion platform's per-frame update at its guest address: release and
# removal once the slot's trellion is gone; otherwise the snap to the plane
# and the angle fold (double sums rounded to single) near it, the flag step
# chosen into a register and called through it, the placement and the three
# scale components with the joint header's inline steps, and the collision
# update. The constants sit behind the code.
        .set    GLOBALS_HI, 0x804D
        .set    PARAM, 0x69A0

        .text
# The joint header's dirty marking of the joint in r30.
        .macro  mark_dirty
        lwz     %r0, 0x14(%r30)
        andis.  %r0, %r0, 0x0200
        bne     1f
        cmplwi  %r30, 0
        beq     1f
        lwz     %r0, 0x14(%r30)
        andis.  %r4, %r0, 0x0080
        bne     2f
        andi.   %r0, %r0, 0x40
        bne     1f
2:      mr      %r3, %r30
        bl      TUL_JObjSetMtxDirtySub
1:
        .endm

        .macro  assert_joint line
        cmplwi  %r30, 0
        bne     3f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x4658
        li      %r4, \line
        lis     %r5, 0x804D
        addi    %r5, %r5, 0x4660
        bl      __assert
3:
        .endm

        .macro  scale offset, line
        assert_joint \line
        lis     %r4, GLOBALS_HI
        lwz     %r4, PARAM(%r4)
        lfs     %f0, 112(%r4)
        fmuls   %f0, %f31, %f0
        stfs    %f0, \offset(%r30)
        mark_dirty
        .endm

        .globl  grPelvorn_801DE568
grPelvorn_801DE568:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -56(%r1)
        stfd    %f31, 48(%r1)
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        stw     %r29, 36(%r1)
        mr      %r29, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r30, 0x28(%r3)
        lwz     %r0, 200(%r31)
        slwi    %r0, %r0, 2
        lis     %r4, 0x803E
        addi    %r4, %r4, 0x1D68
        lwzx    %r4, %r4, %r0
        cmplwi  %r4, 0
        bne     .Llive
        lis     %r4, 0x803E
        addi    %r4, %r4, 0x1D80
        lwzx    %r0, %r4, %r0
        slwi    %r0, %r0, 2
        lis     %r4, 0x803E
        addi    %r4, %r4, 0x2190
        lwzx    %r3, %r4, %r0
        bl      mpLib_80057BC0
        mr      %r3, %r29
        bl      Ground_801C4A08
        b       .Lout

.Llive:
        lis     %r5, .Lconst@ha
        addi    %r5, %r5, .Lconst@l
        lfs     %f1, 232(%r31)
        lfs     %f0, 0(%r5)
        fcmpo   %cr0, %f1, %f0
        bge     .Lnot_negative
        fneg    %f1, %f1
.Lnot_negative:
        lfs     %f0, 4(%r5)
        fcmpo   %cr0, %f1, %f0
        blt     .Lnear
        lis     %r12, TUL_JObjSetFlagsAll@ha
        addi    %r12, %r12, TUL_JObjSetFlagsAll@l
        b       .Lapply
.Lnear:
        lfs     %f0, 0(%r5)
        stfs    %f0, 232(%r31)
.Lraise:
        lfs     %f1, 220(%r31)
        lfd     %f0, 8(%r5)
        fcmpo   %cr0, %f1, %f0
        bge     .Llower
        lfs     %f1, 220(%r31)
        lfd     %f0, 24(%r5)
        fadd    %f1, %f1, %f0
        frsp    %f1, %f1
        stfs    %f1, 220(%r31)
        b       .Lraise
.Llower:
        lfs     %f1, 220(%r31)
        lfd     %f0, 16(%r5)
        fcmpo   %cr0, %f1, %f0
        ble     .Lfolded
        lfs     %f1, 220(%r31)
        lfd     %f0, 24(%r5)
        fsub    %f1, %f1, %f0
        frsp    %f1, %f1
        stfs    %f1, 220(%r31)
        b       .Llower
.Lfolded:
        lfs     %f1, 220(%r31)
        lfs     %f0, 0(%r5)
        fcmpo   %cr0, %f1, %f0
        bge     .Lmagnitude
        fneg    %f1, %f1
.Lmagnitude:
        lfs     %f0, 32(%r5)
        fcmpo   %cr0, %f1, %f0
        bge     .Lsets
        lis     %r12, TUL_JObjClearFlagsAll@ha
        addi    %r12, %r12, TUL_JObjClearFlagsAll@l
        b       .Lapply
.Lsets:
        lis     %r12, TUL_JObjSetFlagsAll@ha
        addi    %r12, %r12, TUL_JObjSetFlagsAll@l
.Lapply:
        mr      %r3, %r30
        li      %r4, 16
        mtctr   %r12
        bctrl

        assert_joint 916
        addi    %r6, %r31, 224
        cmplwi  %r6, 0
        bne     .Lhave_vector
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x4658
        li      %r4, 917
        lis     %r5, 0x803E
        addi    %r5, %r5, 0x21A4
        bl      __assert
.Lhave_vector:
        lwz     %r7, 0(%r6)
        lwz     %r8, 4(%r6)
        lwz     %r9, 8(%r6)
        stw     %r7, 0x38(%r30)
        stw     %r8, 0x3C(%r30)
        stw     %r9, 0x40(%r30)
        mark_dirty

        bl      Ground_801C0498
        fmr     %f31, %f1
        scale   0x2C, 776
        scale   0x30, 791
        scale   0x34, 806
        mr      %r3, %r29
        bl      Ground_UpdateMapColl
.Lout:
        lwz     %r0, 60(%r1)
        lfd     %f31, 48(%r1)
        lwz     %r31, 44(%r1)
        lwz     %r30, 40(%r1)
        lwz     %r29, 36(%r1)
        addi    %r1, %r1, 56
        mtlr    %r0
        blr

        .balign 8
.Lconst:
        .float  0.0
        .float  10.0
        .double -3.141592653589793
        .double 3.141592653589793
        .double 6.283185307179586
        .float  1.0471975803375244
