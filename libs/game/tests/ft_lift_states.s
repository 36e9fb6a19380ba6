# The lift states written from their steps at their guest addresses: the
# wait's entry, input, physics and collision, the no-ground handler, the walk
# and turn checks, the walk's entry and animation, the turn's entry and its
# per-frame turn with the joint rotation writes.
        .globl  ftCo_80096D9C
        .globl  ftCo_LiftWait_IASA
        .globl  ftCo_80096E68
        .globl  ftCo_80096EF8
        .globl  ftCo_80096F48
        .globl  ftCo_LiftWalk_Anim
        .globl  ftCo_800970E0
        .globl  ftCo_80097130
        .globl  ftCo_LiftTurn_Anim
        .text
        .set    BASE, 0x80096D9C
        .include "sub24d_guest.inc"
        .include "ft_item_throw_guest.inc"

        # the state change to the lift wait with \flags (gobj in r3)
        .macro  to_wait flags
        li      %r4, 174
        lis     %r5, \flags
        li      %r6, 0
        lfs     %f1, C_ZERO(%r2)
        lfs     %f2, C_ONE(%r2)
        fmr     %f3, %f1
        bl      Fighter_ChangeMotionState
        .endm

        # the interrupt callback into the record in \fp; r0 is used
        .macro  lets_go fp
        lis     %r0, 0x8009
        ori     %r0, %r0, 0x74C4
        stw     %r0, 0x21DC(\fp)
        .endm

        # s = stick x times facing of the record in \fp into f1
        .macro  stick fp
        lfs     %f1, 0x620(\fp)
        lfs     %f0, 0x2C(\fp)
        fmuls   %f1, %f1, %f0
        .endm

        # the rotation write of the joint in r29 with the angle in \value
        .macro  joint_rotation value
        cmplwi  %r29, 0
        bne     100f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x3B08
        li      %r4, 660
        addi    %r5, %r3, 8
        bl      __assert
100:    lwz     %r0, 0x14(%r29)
        rlwinm. %r0, %r0, 0, 14, 14
        beq     101f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x3B08
        li      %r4, 661
        lis     %r5, 0x803C
        addi    %r5, %r5, 0x56D8
        bl      __assert
101:    stfs    \value, 0x20(%r29)
        cmplwi  %r29, 0
        beq     102f
        lwz     %r0, 0x14(%r29)
        rlwinm. %r3, %r0, 0, 6, 6
        bne     102f
        rlwinm. %r3, %r0, 0, 8, 8
        bne     103f
        rlwinm. %r3, %r0, 0, 25, 25
        bne     102f
103:    mr      %r3, %r29
        bl      TUL_JObjSetMtxDirtySub
102:
        .endm

start:
ftCo_80096D9C:
        enter   24
        stw     %r31, 20(%r1)
        lwz     %r31, 0x2C(%r3)
        li      %r0, 0
        stw     %r0, 0x2340(%r31)
        to_wait 0
        lets_go %r31
        lwz     %r31, 20(%r1)
        leave   24

        pad_to  0x80096DF4
ftCo_LiftWait_Anim:
        blr

ftCo_LiftWait_IASA:
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        bl      ftCo_80094EA4
        cmpwi   %r3, 0
        bne     9f
        mr      %r3, %r31
        bl      ftCo_800970E0
        cmpwi   %r3, 0
        bne     9f
        mr      %r3, %r31
        bl      ftCo_80096EF8
9:      lwz     %r31, 20(%r1)
        leave   24

        pad_to  0x80096E48
ftCo_LiftWait_Phys:
        enter   8
        bl      ft_80084F3C
        leave   8

        pad_to  0x80096E68
ftCo_80096E68:
        enter   40
        stw     %r31, 36(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        lwz     %r3, 0x1974(%r4)
        cmplwi  %r3, 0
        beq     1f
        lfs     %f1, C_ZERO(%r2)
        stfs    %f1, 24(%r1)
        stfs    %f1, 20(%r1)
        stfs    %f1, 16(%r1)
        addi    %r4, %r1, 16
        bl      Item_8026ABD8
        mr      %r3, %r31
        bl      ftCo_80090780
        b       9f
1:      mr      %r3, %r31
        bl      ftCo_Fall_Enter
9:      lwz     %r31, 36(%r1)
        leave   40

        pad_to  0x80096ED0
ftCo_LiftWait_Coll:
        enter   8
        lis     %r4, 0x8009
        ori     %r4, %r4, 0x6E68
        bl      ft_8008403C
        leave   8

        pad_to  0x80096EF8
ftCo_80096EF8:
        enter   8
        lwz     %r4, 0x2C(%r3)
        stick   %r4
        lwz     %r5, CD(%r13)
        lfs     %f0, 0x228(%r5)
        fcmpu   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     1f
        bl      ftCo_80096F48
        li      %r3, 1
        b       9f
1:      li      %r3, 0
9:      leave   8

        pad_to  0x80096F48
ftCo_80096F48:
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        lwz     %r5, 0x2C(%r3)
        lwz     %r6, 0x2340(%r5)
        xori    %r0, %r6, 1
        stw     %r0, 0x2340(%r5)
        li      %r4, 175
        cmpwi   %r6, 0
        beq     1f
        li      %r4, 176
1:      li      %r5, 0
        li      %r6, 0
        lfs     %f1, C_ZERO(%r2)
        lfs     %f2, C_ONE(%r2)
        fmr     %f3, %f1
        bl      Fighter_ChangeMotionState
        mr      %r3, %r31
        bl      ftAnim_8006EBA4
        lwz     %r4, 0x2C(%r31)
        lets_go %r4
        lwz     %r31, 20(%r1)
        leave   24

        pad_to  0x80096FD0
ftCo_LiftWalk_Anim:
        enter   32
        stw     %r31, 28(%r1)
        mr      %r31, %r3
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     9f
        lwz     %r4, 0x2C(%r31)
        stick   %r4
        lwz     %r5, CD(%r13)
        lfs     %f0, 0x228(%r5)
        fcmpu   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     1f
        mr      %r3, %r31
        bl      ftCo_80096F48
        b       9f
1:      mr      %r3, %r31
        to_wait 0x0100
        lwz     %r4, 0x2C(%r31)
        lets_go %r4
9:      lwz     %r31, 28(%r1)
        leave   32

        pad_to  0x80097074
ftCo_LiftWalk_IASA:
        enter   8
        bl      ftCo_80094EA4
        leave   8

        pad_to  0x80097098
ftCo_LiftWalk_Phys:
        enter   8
        bl      ft_80085088
        leave   8

        pad_to  0x800970B8
ftCo_LiftWalk_Coll:
        enter   8
        lis     %r4, 0x8009
        ori     %r4, %r4, 0x6E68
        bl      ft_8008403C
        leave   8

        pad_to  0x800970E0
ftCo_800970E0:
        enter   8
        lwz     %r4, 0x2C(%r3)
        stick   %r4
        lwz     %r5, CD(%r13)
        lfs     %f0, 0x22C(%r5)
        fcmpu   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     1f
        bl      ftCo_80097130
        li      %r3, 1
        b       9f
1:      li      %r3, 0
9:      leave   8

        pad_to  0x80097130
ftCo_80097130:
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, CD(%r13)
        lfs     %f0, 0x230(%r5)
        stfs    %f0, 0x2344(%r4)
        li      %r0, 0
        stw     %r0, 0x2348(%r4)
        li      %r4, 177
        lis     %r5, 0x0100
        li      %r6, 0
        lfs     %f1, C_ZERO(%r2)
        lfs     %f2, C_ONE(%r2)
        fmr     %f3, %f1
        bl      Fighter_ChangeMotionState
        mr      %r3, %r31
        bl      ftAnim_8006EBA4
        lwz     %r4, 0x2C(%r31)
        lets_go %r4
        mr      %r3, %r31
        bl      ftCo_LiftTurn_Anim
        lwz     %r31, 20(%r1)
        leave   24

        pad_to  0x800971B0
ftCo_LiftTurn_Anim:
        enter   48
        stmw    %r28, 32(%r1)
        stfd    %f31, 24(%r1)
        stfd    %f30, 16(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        mr      %r3, %r30
        li      %r4, 1
        bl      ftParts_GetBoneIndex
        mr      %r28, %r3
        lwz     %r4, 0x5E8(%r30)
        slwi    %r0, %r28, 4
        add     %r4, %r4, %r0
        lwz     %r29, 4(%r4)
        lfs     %f1, 0x2344(%r30)
        lfs     %f0, C_ONE(%r2)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0x2344(%r30)
        lbz     %r0, 0x2222(%r30)
        rlwinm. %r0, %r0, 0, 30, 30
        bne     1f
        lwz     %r3, CD(%r13)
        lfs     %f0, C_180(%r2)
        lfs     %f1, 0x230(%r3)
        fdivs   %f31, %f0, %f1
        mr      %r3, %r30
        mr      %r4, %r28
        bl      ftPartGetRotZ
        lfs     %f0, C_DEGREE(%r2)
        fmadds  %f30, %f0, %f31, %f1
        frsp    %f30, %f30
        mr      %r3, %r30
        mr      %r4, %r28
        fmr     %f1, %f30
        bl      ftPartSetRotY
        joint_rotation %f30
1:      lwz     %r0, 0x2348(%r30)
        cmpwi   %r0, 0
        bne     2f
        lwz     %r3, CD(%r13)
        lfs     %f0, C_HALF(%r2)
        lfs     %f1, 0x230(%r3)
        fmuls   %f0, %f0, %f1
        lfs     %f1, 0x2344(%r30)
        fcmpu   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     2f
        mr      %r3, %r30
        mr      %r4, %r28
        bl      ftPartGetRotZ
        fmr     %f31, %f1
        lfs     %f0, 0x2C(%r30)
        fneg    %f0, %f0
        stfs    %f0, 0x2C(%r30)
        lfd     %f0, C_PI(%r2)
        lfd     %f1, C_TWO(%r2)
        fdiv    %f0, %f0, %f1
        lfs     %f1, 0x2C(%r30)
        fmul    %f1, %f0, %f1
        frsp    %f1, %f1
        mr      %r3, %r30
        li      %r4, 0
        bl      ftPartSetRotY
        fneg    %f31, %f31
        mr      %r3, %r30
        mr      %r4, %r28
        fmr     %f1, %f31
        bl      ftPartSetRotY
        joint_rotation %f31
        lfs     %f0, 0xEC(%r30)
        fneg    %f0, %f0
        stfs    %f0, 0xEC(%r30)
        li      %r0, 1
        stw     %r0, 0x2348(%r30)
2:      lfs     %f1, 0x2344(%r30)
        lfs     %f0, C_ZERO(%r2)
        fcmpu   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     9f
        mr      %r3, %r31
        to_wait 0x0100
        lets_go %r30
9:      lfd     %f30, 16(%r1)
        lfd     %f31, 24(%r1)
        lmw     %r28, 32(%r1)
        leave   48
        pad_to  0x80097458
