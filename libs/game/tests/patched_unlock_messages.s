# The special and trophy message checks as the guest has them, written from their
# steps; the tests write the general codes' words over their sites.
        .set    SAVE_BLOCK, 0x804D3EE0 - 0x804DB6A0
        .text
        .globl  gmMainLib_8015D94C
gmMainLib_8015D94C:                     # 0x8015D94C
        lwz     %r4, SAVE_BLOCK(%r13)   # site: blr under the code
        rlwinm  %r0, %r3, 29, 3, 29     # 4 * (n >> 5)
        add     %r4, %r4, %r0
        clrlwi  %r0, %r3, 27
        lwz     %r4, 0x1B4C(%r4)
        li      %r3, 1
        slw     %r0, %r3, %r0
        and     %r3, %r4, %r0           # site 0x8015D968: li r3, 1 under the code
        blr

        .org    gmMainLib_8015D94C + 0x38
        .globl  gmMainLib_8015D984
gmMainLib_8015D984:                     # 0x8015D984
        mflr    %r0                     # site: blr under the code
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        mr      %r30, %r3
        bl      gmMainLib_8015DA90
        cmpwi   %r3, 0
        bne     1f
        lwz     %r3, SAVE_BLOCK(%r13)
        slwi    %r0, %r30, 2
        add     %r3, %r3, %r0
        addi    %r31, %r3, 0x6C
        bl      lbTime_GetTimeInSeconds
        stw     %r3, 0(%r31)
        mr      %r3, %r30
        bl      gmMainLib_8015D9F4
        mr      %r3, %r30
        bl      gmMainLib_8015DA40
        li      %r3, 1
        b       2f
1:      li      %r3, 0                  # site 0x8015D9D8: li r3, 1 under the code
2:      lwz     %r0, 44(%r1)
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr

