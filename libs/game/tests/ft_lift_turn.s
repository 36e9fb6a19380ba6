# The lift turn's per-frame step at its guest address, written from its
# steps: the countdown, the part's turn by 180 degrees over the turn and
# its joint, and at the midpoint the flip of facing, part 0, the turned
# part and the ground speed; its constants where the unit keeps them below
# r2.
        .globl  ftCo_LiftTurn_Anim
        .text
        .set    BASE, 0x800971B0
        .set    ONE, -0x7300
        .set    K180, -0x72FC
        .set    DEGREE, -0x72F8
        .set    HALF, -0x72F4
        .set    ZERO, -0x72F0
        .set    PI, -0x72E8
        .set    TWO, -0x72E0
        .set    FILE, -0x7B98
        .set    NULL_JOINT, -0x7B90
        .include "sub24d_guest.inc"

        # The part's joint (r29) takes rotation y from \freg: the header's
        # asserts, the store, the dirty marking.
        .macro  joint_rot_y freg
        cmplwi  %r29, 0
        bne     10f
        addi    %r3, %r13, FILE
        li      %r4, 660
        addi    %r5, %r13, NULL_JOINT
        bl      __assert
10:     lwz     %r0, 0x14(%r29)
        rlwinm. %r0, %r0, 0, 14, 14
        beq     11f
        addi    %r3, %r13, FILE
        li      %r4, 661
        lis     %r5, 0x803C
        addi    %r5, %r5, 0x56D8
        bl      __assert
11:     stfs    \freg, 0x20(%r29)
        cmplwi  %r29, 0
        beq     13f
        lwz     %r0, 0x14(%r29)
        rlwinm. %r0, %r0, 0, 6, 6
        bne     13f
        lwz     %r0, 0x14(%r29)
        rlwinm. %r0, %r0, 0, 8, 8
        bne     12f
        lwz     %r0, 0x14(%r29)
        rlwinm. %r0, %r0, 0, 25, 25
        bne     13f
12:     mr      %r3, %r29
        bl      TUL_JObjSetMtxDirtySub
13:
        .endm

start:
ftCo_LiftTurn_Anim:
        enter   48
        stfd    %f31, 40(%r1)
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        stw     %r29, 28(%r1)
        stw     %r28, 24(%r1)
        mr      %r28, %r3
        lwz     %r31, 0x2C(%r3)
        mr      %r3, %r31
        li      %r4, 1
        bl      ftParts_GetBoneIndex
        mr      %r30, %r3
        lwz     %r4, 0x5E8(%r31)
        slwi    %r0, %r30, 4
        add     %r4, %r4, %r0
        lwz     %r29, 4(%r4)
        lfs     %f1, 0x2344(%r31)
        lfs     %f0, ONE(%r2)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0x2344(%r31)
        lbz     %r0, 0x2222(%r31)
        rlwinm. %r0, %r0, 0, 30, 30
        bne     1f
        lwz     %r3, -0x514C(%r13)
        lfs     %f1, K180(%r2)
        lfs     %f0, 0x230(%r3)
        fdivs   %f31, %f1, %f0
        mr      %r3, %r31
        mr      %r4, %r30
        bl      ftPartGetRotZ
        lfs     %f0, DEGREE(%r2)
        fmadds  %f31, %f0, %f31, %f1
        mr      %r3, %r31
        mr      %r4, %r30
        fmr     %f1, %f31
        bl      ftPartSetRotY
        joint_rot_y %f31
1:      lwz     %r0, 0x2348(%r31)
        cmpwi   %r0, 0
        bne     2f
        lwz     %r3, -0x514C(%r13)
        lfs     %f1, HALF(%r2)
        lfs     %f0, 0x230(%r3)
        fmuls   %f0, %f1, %f0
        lfs     %f1, 0x2344(%r31)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     2f
        mr      %r3, %r31
        mr      %r4, %r30
        bl      ftPartGetRotZ
        fmr     %f31, %f1
        lfs     %f0, 0x2C(%r31)
        fneg    %f0, %f0
        stfs    %f0, 0x2C(%r31)
        lfd     %f1, PI(%r2)
        lfd     %f0, TWO(%r2)
        fdiv    %f1, %f1, %f0
        lfs     %f0, 0x2C(%r31)
        fmul    %f1, %f1, %f0
        frsp    %f1, %f1
        mr      %r3, %r31
        li      %r4, 0
        bl      ftPartSetRotY
        fneg    %f31, %f31
        mr      %r3, %r31
        mr      %r4, %r30
        fmr     %f1, %f31
        bl      ftPartSetRotY
        joint_rot_y %f31
        lfs     %f0, 0xEC(%r31)
        fneg    %f0, %f0
        stfs    %f0, 0xEC(%r31)
        li      %r0, 1
        stw     %r0, 0x2348(%r31)
2:      lfs     %f1, 0x2344(%r31)
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     3f
        mr      %r3, %r28
        li      %r4, 174
        lis     %r5, 0x0100
        li      %r6, 0
        lfs     %f1, ZERO(%r2)
        lfs     %f2, ONE(%r2)
        fmr     %f3, %f1
        bl      Fighter_ChangeMotionState
        lis     %r3, 0x8009
        ori     %r3, %r3, 0x74C4
        stw     %r3, 0x21DC(%r31)
3:      lfd     %f31, 40(%r1)
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        lwz     %r29, 28(%r1)
        lwz     %r28, 24(%r1)
        leave   48
