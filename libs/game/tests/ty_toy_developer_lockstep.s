# The developer's give-all and the developer info window at their guest
# addresses, written from their steps.
        .globl  Toy_80311680
        .globl  _Toy_80311788
        .text

Toy_80311680:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        stw     %r29, 20(%r1)
        stw     %r28, 16(%r1)
        bl      gmMainLib_GetTrophyFlags
        mr      %r29, %r3
        bl      gmMainLib_GetTrophyCategoryFlags
        mr      %r31, %r3
        bl      Toy_80311960
        li      %r28, 0
trophy:
        lwz     %r30, -18412(%r13)
        bl      lbLang_IsSettingUS
        cmpwi   %r3, 0
        beq     4f
        b       3f
1:      cmpw    %r0, %r28
        bne     2f
        li      %r0, 0
        b       5f
2:      addi    %r30, %r30, 2
3:      lha     %r0, 0(%r30)
        cmpwi   %r0, -1
        bne     1b
4:      li      %r0, 1
5:      cmpwi   %r0, 0
        beq     next
        bl      gmMainLib_GetTrophyCount
        lha     %r5, 0(%r3)
        li      %r0, 1
        li      %r4, 6
        addi    %r5, %r5, 1
        sth     %r5, 0(%r3)
        mr      %r3, %r28
        sth     %r0, 0(%r29)
        bl      Toy_803060BC
        fctiwz  %f0, %f1
        stfd    %f0, 8(%r1)
        lwz     %r0, 12(%r1)
        cmplwi  %r0, 1
        ble     next
        cmpwi   %r0, 8
        beq     next
        cmpwi   %r0, 3
        beq     next
        lhz     %r0, 0(%r29)
        ori     %r0, %r0, 0x4000
        sth     %r0, 0(%r29)
next:
        addi    %r28, %r28, 1
        cmpwi   %r28, 293
        addi    %r29, %r29, 2
        blt     trophy
        li      %r0, 244
        sth     %r0, 0(%r31)
        li      %r0, 1
        stb     %r0, -18431(%r13)
        lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        lwz     %r29, 20(%r1)
        lwz     %r28, 16(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr

        .macro  property k, keep
        lwz     %r3, -18368(%r13)
        lwz     %r4, -18372(%r13)
        lha     %r0, 340(%r3)
        slwi    %r0, %r0, 1
        lhax    %r3, %r4, %r0
        li      %r4, \k
        bl      Toy_803060BC
        .endm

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
        addi    %r4, %r1, 8
        lwz     %r3, -18436(%r13)
        stw     %r0, 8(%r1)
        bl      DevText_SetBGColor
        lfs     %f1, -7120(%r2)
        lfs     %f2, -7116(%r2)
        lwz     %r3, -18436(%r13)
        bl      DevText_SetScale
        lwz     %r3, -18436(%r13)
        bl      DevText_Erase
        lwz     %r3, -18436(%r13)
        li      %r4, 0
        li      %r5, 0
        bl      DevText_SetCursorXY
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
        subi    %r4, %r4, 7516
        crset   6
        bl      sprintf
        lwz     %r3, -18436(%r13)
        addi    %r4, %r1, 12
        bl      DevText_Print
        b       epilogue
report:
        lis     %r3, 0x8040
        subi    %r3, %r3, 6172
        crclr   6
        bl      OSReport
epilogue:
        lwz     %r0, 132(%r1)
        lfd     %f31, 120(%r1)
        lfd     %f30, 112(%r1)
        lfd     %f29, 104(%r1)
        lfd     %f28, 96(%r1)
        lfd     %f27, 88(%r1)
        addi    %r1, %r1, 128
        mtlr    %r0
        blr
