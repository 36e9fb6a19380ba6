# The main menu page object's picture animation as guest code at its guest
# address, written from its steps: the picture range of the selected item
# (or one of the two locked-item ranges), restarted on a move or a frame
# outside it, then played; hidden while the page closes.

        .set    PAGES, 0x803EB6B0
        .set    LOCKED0, 0x803EB438
        .set    LOCKED1, 0x803EB480

        .globl  mn_8022ADD8

mn_8022ADD8:
        stwu    %r1, -32(%r1)
        mflr    %r0
        stw     %r0, 36(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        stw     %r28, 16(%r1)
        lwz     %r31, 0x2C(%r3)
        clrlwi  %r30, %r4, 24
        lbz     %r0, 2(%r31)
        cmplwi  %r0, 2
        beq     8f
        cmplwi  %r0, 4
        beq     8f
        cmplwi  %r0, 3
        beq     1f
        cmplwi  %r0, 1
        bgt     9f
1:      lbz     %r3, 0(%r31)
        mulli   %r4, %r3, 20
        lis     %r5, PAGES@ha
        addi    %r5, %r5, PAGES@l
        lwzx    %r28, %r5, %r4
        cmplwi  %r28, 0
        beq     9f
        lbz     %r0, 1(%r31)
        mulli   %r0, %r0, 12
        add     %r28, %r28, %r0
        cmplwi  %r3, 0
        bne     2f
        lbz     %r0, 1(%r31)
        cmplwi  %r0, 4
        bne     4f
        bl      gmMainLib_8015EE90
        cmpwi   %r3, 0
        bne     4f
        lis     %r28, LOCKED0@ha
        addi    %r28, %r28, LOCKED0@l
        b       4f
2:      cmplwi  %r3, 1
        bne     4f
        lbz     %r0, 1(%r31)
        cmplwi  %r0, 0
        bne     4f
        bl      gmMainLib_8015EDD4
        cmpwi   %r3, 0
        bne     4f
        lis     %r28, LOCKED1@ha
        addi    %r28, %r28, LOCKED1@l
4:      lwz     %r3, 0x3C(%r31)
        bl      mn_8022F298
        cmplwi  %r30, 0
        bne     5f
        lfs     %f0, 0(%r28)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     5f
        lfs     %f0, 4(%r28)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        beq     6f
5:      lwz     %r3, 0x3C(%r31)
        lfs     %f1, 0(%r28)
        bl      TUL_JObjReqAnimAll
6:      lwz     %r3, 0x3C(%r31)
        mr      %r4, %r28
        bl      mn_8022ED6C
        b       9f
8:      lwz     %r3, 0x3C(%r31)
        li      %r4, 0x10
        bl      TUL_JObjSetFlagsAll
9:      lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        lwz     %r28, 16(%r1)
        mtlr    %r0
        addi    %r1, %r1, 32
        blr
