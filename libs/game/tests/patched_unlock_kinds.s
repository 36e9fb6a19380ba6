# The fighter-kind unlock check as the guest has them, written from their
# steps; the tests write the general codes' words over their sites.
        .set    SAVE_BLOCK, 0x804D3EE0 - 0x804DB6A0
        .text
        .globl  gm_IsCKindUnlocked
gm_IsCKindUnlocked:                     # 0x80164840
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        stw     %r30, 16(%r1)
        mr      %r31, %r3
        lis     %r30, 0x803B
        addi    %r30, %r30, 0x75F8
        bl      gmMainLib_GetUnlockedCharactersBitmaskPtr
        clrlwi  %r0, %r31, 24
        addi    %r4, %r30, 0x2AC        # ckind_to_selkind_map
        lbzx    %r5, %r4, %r0
        mr      %r31, %r3
        li      %r0, 11
        mtctr   %r0
        addi    %r4, %r30, 0x2D0        # the character unlock table
1:      lbz     %r0, 1(%r4)
        cmplw   %r0, %r5
        bne     2f
        lbz     %r3, 0(%r4)
        b       3f
2:      addi    %r4, %r4, 6
        bdnz    1b
        li      %r3, 11
3:      clrlwi  %r0, %r3, 24
        cmplwi  %r0, 11
        bne     4f
        li      %r3, 1
        b       6f
4:      mr      %r5, %r0
        li      %r3, 0
        li      %r4, 1
        bl      __shl2i
        lhz     %r0, 0(%r31)
        and.    %r0, %r4, %r0
        beq     5f
        li      %r3, 1
        b       6f
        .org    gm_IsCKindUnlocked + 0xB4
5:      li      %r3, 0                  # site 0x801648F4: li r3, 1 under the code
6:      lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        lwz     %r30, 16(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr
