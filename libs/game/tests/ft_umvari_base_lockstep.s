# Umvari's base unit at the guest addresses of its functions, written from
# their steps: the shield's material frame from the shield strength, and the
# held-item hooks that hide the item's pose and drop it, with their frames.
        .text
        .globl  ftUv_Init_8012B8A4, ftUv_Init_OnItemInvisible, ftUv_Init_OnItemDrop
        .set    BASE, 0x8012B8A4
        .set    K_ONE, -0x7000          # f32 1.0

        # frame = (1 - strength / full) * end frame, for both part lists.
ftUv_Init_8012B8A4:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stfd    %f31, 40(%r1)
        stw     %r31, 36(%r1)
        lwz     %r31, 0x2C(%r3)
        lis     %r4, 0x804D
        lwz     %r4, 0x6554(%r4)
        lwz     %r5, 0x2D4(%r31)
        lfs     %f1, 0x1998(%r31)
        lfs     %f0, 0x260(%r4)
        fdivs   %f0, %f1, %f0
        lfs     %f2, K_ONE(%r2)
        fsubs   %f0, %f2, %f0
        lfs     %f1, 0xC(%r5)
        fmuls   %f31, %f1, %f0
        mr      %r3, %r31
        lwz     %r4, 0x5B8(%r31)
        fmr     %f1, %f31
        bl      ftUv_Init_8012B804
        mr      %r3, %r31
        lwz     %r4, 0x5BC(%r31)
        fmr     %f1, %f31
        bl      ftUv_Init_8012B804
        lwz     %r0, 52(%r1)
        lfd     %f31, 40(%r1)
        lwz     %r31, 36(%r1)
        addi    %r1, %r1, 48
        mtlr    %r0
        blr

        # The held item hidden: slot 1's pose hidden unless the item is heavy.
        .org    0x8012BBAC - BASE
ftUv_Init_OnItemInvisible:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        lwz     %r3, 0x1974(%r4)
        bl      itIsHeavy
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r31
        li      %r4, 1
        bl      ftAnim_80070CC4
1:      lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

        # The held item dropped: slot 1's pose none, then hidden on r4.
        .org    0x8012BC3C - BASE
ftUv_Init_OnItemDrop:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r30, %r3
        mr      %r31, %r4
        li      %r4, 1
        li      %r5, -1
        bl      ftAnim_80070FB4
        cmpwi   %r31, 0
        beq     1f
        mr      %r3, %r30
        li      %r4, 1
        bl      ftAnim_80070CC4
1:      lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr
