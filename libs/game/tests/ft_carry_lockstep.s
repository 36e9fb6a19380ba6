# The carrier's countdowns and turn, the carry-throw choice and the switches
# between a throw's ground and air forms, at their guest addresses, written
# from their steps; callees are host stand-ins.
        .globl  ftCo_CargoTurn_Anim, ftCo_CargoKneebend_Anim, ftCo_CargoLanding_Anim
        .globl  ftCo_8009BF3C, ftCo_8009C170, ftCo_8009C45C
        .text
        .set    BASE, 0x8009B8B4
        .set    ZERO, -0x7F00
        .set    ONE, -0x7EFC
        .set    CD, -0x514C
        .include "sub24d_guest.inc"

        # the state change of a throw form: r31 = the GObj, r4 = the new
        # state; the facing is kept in f31 over the change
        .macro  swap_form
        lwz     %r5, 0x2C(%r31)
        lfs     %f31, 0x2C(%r5)
        lfs     %f0, 0x30(%r5)
        fcmpu   %cr0, %f31, %f0
        beq     1f
        stfs    %f0, 0x2C(%r5)
1:      lis     %r5, 0x0C4C
        ori     %r5, %r5, 0x5080
        mr      %r3, %r31
        lwz     %r6, 0x2C(%r31)
        lfs     %f1, 0x894(%r6)
        lfs     %f2, ONE(%r2)
        lfs     %f3, ZERO(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        lwz     %r3, 0x2C(%r31)
        stfs    %f31, 0x2C(%r3)
        li      %r4, 511
        bl      ftCommon_8007E2F4
        .endm

        # a countdown at \off of the record: \next when it is at or below
        # 0.0, then lowered by 1.0 as it then is
        .macro  countdown off, next
        enter   24
        stw     %r31, 20(%r1)
        lwz     %r31, 0x2C(%r3)
        lfs     %f1, \off(%r31)
        lfs     %f0, ZERO(%r2)
        fcmpu   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     1f
        bl      \next
1:      lfs     %f1, \off(%r31)
        lfs     %f0, ONE(%r2)
        fsubs   %f0, %f1, %f0
        stfs    %f0, \off(%r31)
        lwz     %r31, 20(%r1)
        leave   24
        .endm

start:
ftCo_CargoTurn_Anim:
        enter   40
        stw     %r31, 36(%r1)
        mr      %r31, %r3
        lwz     %r5, 0x2C(%r3)
        lfs     %f1, 0x2350(%r5)
        lfs     %f0, ZERO(%r2)
        fcmpu   %cr0, %f1, %f0
        bng     1f
        lfs     %f0, ONE(%r2)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0x2350(%r5)
        b       2f
1:      lwz     %r0, 0x2340(%r5)
        cmpwi   %r0, 0
        bne     2f
        lwz     %r4, 0x1A58(%r5)
        lwz     %r4, 0x2C(%r4)
        li      %r0, 1
        stw     %r0, 0x2340(%r5)
        lfs     %f0, 0x2C(%r5)
        fneg    %f0, %f0
        stfs    %f0, 0x2C(%r5)
        lfs     %f0, 0x2C(%r5)
        stfs    %f0, 0x2C(%r4)
2:      mr      %r3, %r31
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     3f
        mr      %r3, %r31
        bl      ftCo_8009B518
3:      lwz     %r31, 36(%r1)
        leave   40

        pad_to  0x8009BA50
ftCo_CargoKneebend_Anim:
        countdown 0x2348, ftCo_8009BB64

        pad_to  0x8009BDC4
ftCo_CargoLanding_Anim:
        countdown 0x2344, ftCo_8009B518

        pad_to  0x8009BF3C
ftCo_8009BF3C:
        enter   8
        lwz     %r5, 0x2C(%r3)
        lwz     %r4, 0x10(%r5)
        lwz     %r0, 0x668(%r5)
        andi.   %r0, %r0, 0x300
        beq     5f
        lwz     %r6, CD(%r13)
        lwz     %r7, 0x2CC(%r5)
        lfs     %f1, 0x620(%r5)
        fabs    %f2, %f1
        lfs     %f0, 0x98(%r6)
        fcmpu   %cr0, %f0, %f2
        cror    2, 0, 2
        bne     2f
        lfs     %f0, 0x2C(%r5)
        fmuls   %f0, %f1, %f0
        lfs     %f2, ZERO(%r2)
        fcmpu   %cr0, %f0, %f2
        lwz     %r4, 4(%r7)
        bgt     1f
        addi    %r4, %r4, 11
        b       5f
1:      addi    %r4, %r4, 10
        b       5f
2:      lfs     %f1, 0x624(%r5)
        lfs     %f0, 0xAC(%r6)
        fcmpu   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     3f
        lwz     %r4, 4(%r7)
        addi    %r4, %r4, 12
        b       5f
3:      lfs     %f0, 0xB0(%r6)
        fcmpu   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     5f
        lwz     %r4, 4(%r7)
        addi    %r4, %r4, 13
5:      lwz     %r0, 0x10(%r5)
        cmpw    %r4, %r0
        beq     8f
        bl      ftCo_8009C02C
        li      %r3, 1
        b       9f
8:      li      %r3, 0
9:      leave   8

        pad_to  0x8009C170
ftCo_8009C170:
        enter   48
        stfd    %f31, 40(%r1)
        stw     %r31, 36(%r1)
        mr      %r31, %r3
        lwz     %r3, 0x2C(%r3)
        bl      ftCommon_8007D5D4
        lwz     %r5, 0x2C(%r31)
        lwz     %r4, 0x10(%r5)
        addi    %r4, %r4, 4
        swap_form
        lwz     %r31, 36(%r1)
        lfd     %f31, 40(%r1)
        leave   48

        pad_to  0x8009C45C
ftCo_8009C45C:
        enter   48
        stfd    %f31, 40(%r1)
        stw     %r31, 36(%r1)
        mr      %r31, %r3
        lwz     %r3, 0x2C(%r3)
        bl      ftCommon_8007D7FC
        lwz     %r5, 0x2C(%r31)
        lwz     %r4, 0x10(%r5)
        subi    %r4, %r4, 4
        swap_form
        lwz     %r31, 36(%r1)
        lfd     %f31, 40(%r1)
        leave   48
        pad_to  0x8009C4F8
