# The fall's lean animation at its guest address, written from its steps:
# the speed ratio clamped to [-1, 1], the lean chosen past the dead zone, the
# weight moved towards its target with one fused step, then the lean
# animation started and blended when it changes. 0.0, 1.0 and -1.0 lie at
# r2-0x7000, r2-0x6FFC and r2-0x6FF8, where the tests place them.
        .text
        .globl  ftCo_Fall_Anim_Inner
ftCo_Fall_Anim_Inner:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -64(%r1)
        stw     %r31, 60(%r1)
        stw     %r30, 56(%r1)
        stw     %r29, 52(%r1)
        mr      %r30, %r4
        lwz     %r31, 0x2C(%r3)
        lfs     %f1, 0x80(%r31)
        lfs     %f0, 0x17C(%r31)
        fdivs   %f1, %f1, %f0
        lfs     %f2, -0x6FFC(%r2)
        fcmpo   %cr0, %f1, %f2
        ble     1f
        fmr     %f1, %f2
        b       2f
1:      lfs     %f3, -0x6FF8(%r2)
        fcmpo   %cr0, %f1, %f3
        bge     2f
        fmr     %f1, %f3
2:      lfs     %f0, -0x7000(%r2)
        fmr     %f4, %f1
        fcmpo   %cr0, %f1, %f0
        bge     3f
        fneg    %f4, %f1
3:      lwz     %r3, -0x514C(%r13)
        lfs     %f5, 0x444(%r3)
        fcmpo   %cr0, %f4, %f5
        ble     5f
        lfs     %f6, 0x2C(%r31)
        fmuls   %f6, %f1, %f6
        fcmpo   %cr0, %f6, %f0
        mr      %r29, %r6
        bgt     4f
        mr      %r29, %r7
4:      fsubs   %f7, %f4, %f5
        fsubs   %f8, %f2, %f5
        fdivs   %f7, %f7, %f8
        b       6f
5:      mr      %r29, %r5
        fmr     %f7, %f0
6:      lfs     %f8, 0(%r30)
        lfs     %f9, 0x448(%r3)
        fsubs   %f10, %f7, %f8
        fmadds  %f10, %f9, %f10, %f8
        stfs    %f10, 0(%r30)
        lfs     %f10, 0(%r30)
        fcmpu   %cr0, %f10, %f0
        beq     9f
        lwz     %r0, 0x2340(%r31)
        cmpw    %r0, %r29
        beq     9f
        mr      %r3, %r31
        mr      %r4, %r29
        lfs     %f1, 0x894(%r31)
        lfs     %f2, -0x6FFC(%r2)
        bl      ftAnim_8006EDD0
        lwz     %r3, 0x8AC(%r31)
        bl      TUL_JObjAnimAll
        lfs     %f1, 0(%r30)
        lfs     %f2, -0x6FFC(%r2)
        fcmpu   %cr0, %f1, %f2
        bne     7f
        mr      %r3, %r31
        li      %r4, 1
        bl      ftAnim_8006FF74
        b       8f
7:      fsubs   %f2, %f2, %f1
        mr      %r3, %r31
        li      %r4, 1
        bl      ftAnim_8006FE9C
8:      stw     %r29, 0x2340(%r31)
9:      lwz     %r0, 68(%r1)
        lwz     %r31, 60(%r1)
        lwz     %r30, 56(%r1)
        lwz     %r29, 52(%r1)
        addi    %r1, %r1, 64
        mtlr    %r0
        blr
