# The throw states' per-frame callbacks written from their steps at their
# guest addresses: the physics wrappers and the dash slide, the situation's
# physics and collision, the collision wrappers and the ground-air switches.
        .globl  ftCo_ItemThrow_Phys
        .globl  ftCo_LightThrowDash_Phys
        .globl  ftCo_800961D0
        .globl  ftCo_80096250
        .globl  ftCo_80096374
        .globl  ftCo_80096498
        .text
        .set    BASE, 0x80096124
        .include "sub24d_guest.inc"
        .include "ft_item_throw_guest.inc"

        .macro  wrapper callee
        enter   8
        bl      \callee
        leave   8
        .endm

        .macro  collision callee, hi, lo
        enter   8
        lis     %r4, \hi
        ori     %r4, %r4, \lo
        bl      \callee
        leave   8
        .endm

        # The switch of a light throw to the twin \step ids away (\strong
        # for the strong ones) after \situation.
        .macro  switch situation, step, strong
        enter   40
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        stfd    %f31, 24(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        mr      %r3, %r30
        bl      \situation
        lwz     %r0, 0x10(%r30)
        cmpwi   %r0, 108
        lwz     %r4, 0x10(%r30)
        bge     1f
        addi    %r4, %r4, \step
        b       2f
1:      addi    %r4, %r4, \strong
2:      lfs     %f31, 0x2C(%r30)
        lfs     %f1, 0x30(%r30)
        fcmpu   %cr0, %f31, %f1
        beq     3f
        lfs     %f0, 0x30(%r30)
        stfs    %f0, 0x2C(%r30)
3:      mr      %r3, %r31
        lis     %r5, 0x0C4C
        ori     %r5, %r5, 0x5080
        li      %r6, 0
        lfs     %f1, 0x894(%r30)
        lfs     %f2, 0x2344(%r30)
        lfs     %f3, C_ZERO(%r2)
        bl      Fighter_ChangeMotionState
        stfs    %f31, 0x2C(%r30)
        lis     %r0, 0x8009
        ori     %r0, %r0, 0x5EFC
        stw     %r0, 0x21BC(%r30)
        mr      %r3, %r31
        bl      ftCo_80095EFC
        lfd     %f31, 24(%r1)
        lwz     %r30, 32(%r1)
        lwz     %r31, 36(%r1)
        leave   40
        .endm

start:
ftCo_ItemThrow_Phys:
        wrapper ft_80084F3C

        pad_to  0x80096144
ftCo_LightThrowDash_Phys:
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r5, CD(%r13)
        lfs     %f0, 0x408(%r5)
        lfs     %f1, 0x894(%r4)
        fcmpu   %cr0, %f0, %f1
        cror    2, 1, 2
        bne     1f
        lfs     %f2, 0x404(%r5)
        lfs     %f3, 0x128(%r4)
        fmuls   %f2, %f2, %f3
        lfs     %f0, 0x40C(%r5)
        fmuls   %f1, %f0, %f2
        b       2f
1:      lfs     %f2, 0x404(%r5)
        lfs     %f3, 0x128(%r4)
        fmuls   %f1, %f2, %f3
2:      lfs     %f2, 0x2C(%r4)
        bl      ft_80085030
        leave   8

        pad_to  0x800961B0
        wrapper ft_80084DB0

        pad_to  0x800961D0
ftCo_800961D0:
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0xE0(%r4)
        cmpwi   %r0, 1
        bne     1f
        bl      ft_80084DB0
        b       9f
1:      bl      ft_80084F3C
9:      leave   8

        pad_to  0x80096208
        wrapper ft_80084104

        pad_to  0x80096228
        collision ft_800841B8, 0x8009, 0x6250

        pad_to  0x80096250
ftCo_80096250:
        switch  ftCommon_8007D5D4, 6, 4

        pad_to  0x8009634C
        collision ft_80082C74, 0x8009, 0x6374

        pad_to  0x80096374
ftCo_80096374:
        switch  ftCommon_8007D7FC, -6, -4

        pad_to  0x80096470
        collision ft_800841B8, 0x8009, 0x6E68

        pad_to  0x80096498
ftCo_80096498:
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0xE0(%r4)
        cmpwi   %r0, 0
        beq     1f
        bl      ft_80081D0C
        cmpwi   %r3, 0
        beq     9f
        lwz     %r3, 0x2C(%r31)
        bl      ftCommon_8007D7FC
        b       9f
1:      bl      ft_80082708
        cmpwi   %r3, 0
        bne     9f
        lwz     %r3, 0x2C(%r31)
        bl      ftCommon_8007D5D4
9:      lwz     %r31, 20(%r1)
        leave   24
