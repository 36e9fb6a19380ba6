# The trophy gates as the guest has them, written from their steps; the
# tests write the general code's word over their sites.
        .text
        .globl  un_80304470
un_80304470:                            # 0x80304470
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        stw     %r29, 12(%r1)
        li      %r29, 0
        li      %r31, 0
1:      mr      %r3, %r31
        bl      Toy_80304B94
        add     %r29, %r29, %r3
        addi    %r31, %r31, 1
        cmpwi   %r31, 8
        blt     1b
        li      %r30, 0
        li      %r31, 0
2:      cmpwi   %r31, 201
        beq     3f
        cmpwi   %r31, 230
        beq     3f
        mr      %r3, %r31
        bl      Toy_803048C0
        cmpwi   %r3, 0
        beq     3f
        addi    %r30, %r30, 1
3:      addi    %r31, %r31, 1
        cmpwi   %r31, 293
        blt     2b
        cmpw    %r30, %r29
        blt     4f
        li      %r3, 1
        b       5f
4:      li      %r3, 0                  # site 0x803044f0
5:      lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        lwz     %r29, 12(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr

        .org    0x803048C0 - 0x80304470
        .globl  Toy_803048C0
Toy_803048C0:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        bl      gm_IsCurrently1PMode
        cmpwi   %r3, 0
        bne     1f
        bl      gm_GetCurrentGameMode
        clrlwi  %r0, %r3, 24
        cmplwi  %r0, 12
        beq     1f
        bl      gmMainLib_GetTrophyFlags
        b       2f
1:      lis     %r3, 0x804A
        addi    %r3, %r3, 0x2856
2:      slwi    %r0, %r31, 1
        add     %r3, %r3, %r0
        lhz     %r0, 0(%r3)
        clrlwi  %r3, %r0, 24            # site 0x8030490c: li r3, 99 under the code
        lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr
