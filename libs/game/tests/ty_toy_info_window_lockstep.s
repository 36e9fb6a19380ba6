# The developer info window at its guest address: made, shown and styled,
# then the six properties of the current trophy asked highest first (the
# id read afresh each time) and printed; a window that cannot be made is
# reported.
        .globl  _Toy_80311788
        .text
_Toy_80311788:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -128(%r1)
        stfd    %f31, 120(%r1)
        stfd    %f30, 112(%r1)
        stfd    %f29, 104(%r1)
        stfd    %f28, 96(%r1)
        stfd    %f27, 88(%r1)
        lis     %r3, 0x804A
        addi    %r8, %r3, 0x26C4
        li      %r3, 1
        li      %r4, 540
        li      %r5, 130
        li      %r6, 10
        li      %r7, 7
        bl      DevText_Create
        stw     %r3, -18436(%r13)
        lwz     %r0, -18436(%r13)
        cmplwi  %r0, 0
        beq     report
        bl      DevText_GetGObj
        lwz     %r0, -7112(%r2)
        lwz     %r4, -18436(%r13)
        stw     %r0, 84(%r1)
        bl      DevText_Show
        lwz     %r3, -18436(%r13)
        bl      DevText_HideCursor
        lwz     %r3, -18436(%r13)
        bl      DevText_80302AC0
        lwz     %r0, 84(%r1)
        lwz     %r3, -18436(%r13)
        addi    %r4, %r1, 8
        stw     %r0, 8(%r1)
        bl      DevText_SetBGColor
        lwz     %r3, -18436(%r13)
        lfs     %f1, -7120(%r2)
        lfs     %f2, -7116(%r2)
        bl      DevText_SetScale
        lwz     %r3, -18436(%r13)
        bl      DevText_Erase
        lwz     %r3, -18436(%r13)
        li      %r4, 0
        li      %r5, 0
        bl      DevText_SetCursorXY
        .macro  property k
        lwz     %r4, -18368(%r13)
        lwz     %r3, -18372(%r13)
        lha     %r0, 340(%r4)
        li      %r4, \k
        slwi    %r0, %r0, 1
        lhax    %r3, %r3, %r0
        bl      Toy_803060BC
        .endm
        property 5
        fmr     %f27, %f1
        property 4
        fmr     %f28, %f1
        property 3
        fmr     %f29, %f1
        property 2
        fmr     %f30, %f1
        property 1
        fmr     %f31, %f1
        property 0
        fmr     %f2, %f31
        fmr     %f3, %f30
        fmr     %f4, %f29
        fmr     %f5, %f28
        fmr     %f6, %f27
        addi    %r3, %r1, 12
        lis     %r4, 0x8040
        addi    %r4, %r4, -7516
        crset   6
        bl      sprintf
        lwz     %r3, -18436(%r13)
        addi    %r4, %r1, 12
        bl      DevText_Print
        b       leave
report: lis     %r3, 0x8040
        addi    %r3, %r3, -6172
        crclr   6
        bl      OSReport
leave:  lwz     %r0, 132(%r1)
        lfd     %f31, 120(%r1)
        lfd     %f30, 112(%r1)
        lfd     %f29, 104(%r1)
        lfd     %f28, 96(%r1)
        lfd     %f27, 88(%r1)
        addi    %r1, %r1, 128
        mtlr    %r0
        blr
