# The developer's give-all at its guest address: both stores cleared, one
# copy of every allowed trophy in the saved store, counted, bit 14 outside
# categories 0, 1, 3 and 8 (unsigned test), the flags 0xF4 and the done byte.
        .globl  Toy_80311680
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
trophy: lwz     %r30, -18412(%r13)
        bl      lbLang_IsSettingUS
        cmpwi   %r3, 0
        beq     allowed
        b       look
compare:
        cmpw    %r0, %r28
        bne     step
        li      %r0, 0
        b       join
step:   addi    %r30, %r30, 2
look:   lha     %r0, 0(%r30)
        cmpwi   %r0, -1
        bne     compare
allowed:
        li      %r0, 1
join:   cmpwi   %r0, 0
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
next:   addi    %r28, %r28, 1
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
