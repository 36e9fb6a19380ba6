# The unlock-event gates as the guest has them, written from their steps;
# the tests write the general code's word over their sites.
        .text
        .globl  gm_801721EC
gm_801721EC:                            # 0x801721EC
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -16(%r1)
        stw     %r31, 12(%r1)
        li      %r31, 0
1:      mr      %r3, %r31
        bl      gmMainLib_8015D94C
        cmpwi   %r3, 0
        beq     2f
        mr      %r3, %r31
        bl      gmMainLib_8015D8D8
        cmpwi   %r3, 0
        bne     5f
2:      addi    %r31, %r31, 1
        cmpwi   %r31, 66
        blt     1b
        li      %r31, 0
3:      mr      %r3, %r31
        bl      gmMainLib_8015DA1C
        cmpwi   %r3, 0
        bne     5f
        addi    %r31, %r31, 1
        cmpwi   %r31, 293
        blt     3b
        li      %r3, 0
        b       6f
        .org    gm_801721EC + 0xB0
5:      li      %r3, 1                  # site 0x8017229c
6:      lwz     %r0, 20(%r1)
        lwz     %r31, 12(%r1)
        addi    %r1, %r1, 16
        mtlr    %r0
        blr

        .org    0x80173754 - 0x801721EC
        .globl  gm_80173754
gm_80173754:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        mr      %r30, %r3
        mr      %r31, %r4
        bl      gm_801721EC
        cmpwi   %r3, 0
        beq     1f
        lis     %r3, 0x8047
        addi    %r3, %r3, -0x2428       # challenger_data
        li      %r4, 10
        bl      memzero
        li      %r0, 33
        lis     %r3, 0x8047
        addi    %r3, %r3, -0x2428
        stb     %r0, 0(%r3)
        stb     %r31, 2(%r3)
        stb     %r30, 5(%r3)
        li      %r3, 20
        bl      gm_SetPendingGameMode
        bl      gm_SetNewGameModePending
        li      %r3, 1                  # site 0x801737b0
1:      lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r30, 24(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr
