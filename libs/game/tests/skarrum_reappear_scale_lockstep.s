# The second boss's reappearing entry (state 373), written from its steps at
# its guest address, for the lockstep test of its scale step: the s32
# attributes converted to single through the usual bias double, the three
# subtracts and divides in single precision, and the inline joint scale load
# and store with their checks. The zero, the one and the bias double are
# read through r2.
        .set    ZERO, -0x18E0           # 0x804DE100 from r2
        .set    ONE, -0x18DC
        .set    BIAS, -0x18D8           # 0x4330000080000000

        .globl  fn_80159AA4
fn_80159AA4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -80(%r1)
        stmw    %r27, 60(%r1)
        lis     %r27, 0x804D            # the joint checks' texts
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r29, 0x28(%r3)
        lwz     %r3, 0x10C(%r31)
        lwz     %r28, 4(%r3)
        mr      %r3, %r30
        li      %r4, 373
        li      %r5, 0
        lfs     %f1, ZERO(%r2)
        lfs     %f2, ONE(%r2)
        fmr     %f3, %f1
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        mr      %r3, %r30
        addi    %r4, %r1, 0x1C
        bl      ftBossLib_8015C208
        lfs     %f0, 0x1C(%r1)
        stfs    %f0, 0xB0(%r31)
        lfd     %f2, BIAS(%r2)
        lis     %r3, 0x4330
        lwz     %r0, 0xF4(%r28)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 0x2C(%r1)
        stw     %r3, 0x28(%r1)
        lfd     %f0, 0x28(%r1)
        fsubs   %f0, %f0, %f2
        stfs    %f0, 0xB4(%r31)
        lfs     %f0, ZERO(%r2)
        stfs    %f0, 0x88(%r31)
        stfs    %f0, 0x84(%r31)
        stfs    %f0, 0x80(%r31)
        lwz     %r0, 0xF8(%r28)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 0x2C(%r1)
        stw     %r3, 0x28(%r1)
        lfd     %f0, 0x28(%r1)
        fsubs   %f0, %f0, %f2
        stfs    %f0, 0x2340(%r31)
        lwz     %r0, 0x100(%r28)
        stw     %r0, 0x239C(%r31)
        # joint scale load into S
        cmplwi  %r29, 0
        bne     1f
        addi    %r3, %r27, 0x3EC0
        li      %r4, 823
        addi    %r5, %r27, 0x3EC8
        bl      __assert
1:      addi    %r3, %r1, 0x10
        cmplwi  %r3, 0
        bne     2f
        addi    %r3, %r27, 0x3EC0
        li      %r4, 824
        addi    %r5, %r27, 0x3ECC
        bl      __assert
2:      lwz     %r3, 0x2C(%r29)
        lwz     %r0, 0x30(%r29)
        stw     %r3, 0x10(%r1)
        stw     %r0, 0x14(%r1)
        lwz     %r0, 0x34(%r29)
        stw     %r0, 0x18(%r1)
        lfs     %f0, 0x10(%r1)
        stfs    %f0, 0x2390(%r31)
        lfs     %f0, 0x14(%r1)
        stfs    %f0, 0x2394(%r31)
        lfs     %f0, 0x18(%r1)
        stfs    %f0, 0x2398(%r31)
        lfs     %f3, 0xFC(%r28)
        lfs     %f1, 0x10(%r1)
        fsubs   %f0, %f1, %f3
        stfs    %f0, 0x2384(%r31)
        lfs     %f1, 0x14(%r1)
        fsubs   %f0, %f1, %f3
        stfs    %f0, 0x2388(%r31)
        lfs     %f1, 0x18(%r1)
        fsubs   %f0, %f1, %f3
        stfs    %f0, 0x238C(%r31)
        lis     %r3, 0x4330
        lwz     %r0, 0x100(%r28)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 0x2C(%r1)
        stw     %r3, 0x28(%r1)
        lfd     %f0, 0x28(%r1)
        lfs     %f1, 0x2384(%r31)
        fsubs   %f0, %f0, %f2
        fdivs   %f0, %f1, %f0
        stfs    %f0, 0x2384(%r31)
        lwz     %r0, 0x100(%r28)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 0x2C(%r1)
        stw     %r3, 0x28(%r1)
        lfd     %f0, 0x28(%r1)
        lfs     %f1, 0x2388(%r31)
        fsubs   %f0, %f0, %f2
        fdivs   %f0, %f1, %f0
        stfs    %f0, 0x2388(%r31)
        lwz     %r0, 0x100(%r28)
        xoris   %r0, %r0, 0x8000
        stw     %r0, 0x2C(%r1)
        stw     %r3, 0x28(%r1)
        lfd     %f0, 0x28(%r1)
        lfs     %f1, 0x238C(%r31)
        fsubs   %f0, %f0, %f2
        fdivs   %f0, %f1, %f0
        stfs    %f0, 0x238C(%r31)
        lfs     %f0, 0xFC(%r28)
        stfs    %f0, 0x10(%r1)
        stfs    %f0, 0x14(%r1)
        stfs    %f0, 0x18(%r1)
        # joint scale store of S
        cmplwi  %r29, 0
        bne     3f
        addi    %r3, %r27, 0x3EC0
        li      %r4, 760
        addi    %r5, %r27, 0x3EC8
        bl      __assert
3:      addi    %r3, %r1, 0x10
        cmplwi  %r3, 0
        bne     4f
        addi    %r3, %r27, 0x3EC0
        li      %r4, 761
        addi    %r5, %r27, 0x3ECC
        bl      __assert
4:      lwz     %r3, 0x10(%r1)
        lwz     %r0, 0x14(%r1)
        stw     %r3, 0x2C(%r29)
        stw     %r0, 0x30(%r29)
        lwz     %r0, 0x18(%r1)
        stw     %r0, 0x34(%r29)
        cmplwi  %r29, 0
        beq     6f
        lwz     %r0, 0x14(%r29)
        andis.  %r3, %r0, 0x0200
        bne     6f
        andis.  %r3, %r0, 0x0080
        bne     5f
        andi.   %r0, %r0, 0x40
        bne     6f
5:      mr      %r3, %r29
        bl      TUL_JObjSetMtxDirtySub
6:      li      %r0, 1
        stw     %r0, 0x2200(%r31)
        lmw     %r27, 60(%r1)
        lwz     %r0, 84(%r1)
        addi    %r1, %r1, 80
        mtlr    %r0
        blr
        .org    0x80159D04 - 0x80159AA4
