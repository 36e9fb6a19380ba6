# The stage resource-slot release as the guest has it, written from its
# steps, and the playback code that keeps archives loaded and an all-zero
# slot alone.
        .text
        .globl  grAnime_801C65B0
grAnime_801C65B0:                       # 0x801C65B0
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        mr.     %r31, %r3
        beq     3f
        lwz     %r4, 0(%r31)            # 0x801C65C8: the patch site
        addis   %r0, %r4, 1
        cmplwi  %r0, 0xFFFF
        beq     2f
        lwz     %r0, 8(%r31)            # 0x801C65D8
        cmplwi  %r0, 0
        bne     1f
        mr      %r3, %r4
        bl      lbArchive_80016EFC
        b       2f
1:      cmplwi  %r0, 1                  # 0x801C65F0
        bne     2f
        li      %r3, 0
        bl      lbHeap_80015CA8
2:      mr      %r3, %r31               # 0x801C6600
        li      %r4, 12
        bl      memzero
3:      lwz     %r0, 28(%r1)            # 0x801C660C
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr


        # The injected code, copied where a test places it.
        .globl  keep_archive
keep_archive:
        or.     %r31, %r3, %r3
        beq     3f
        lwz     %r4, 0(%r31)
        addis   %r0, %r4, 1
        cmplwi  %r0, 0xFFFF
        beq     2f
        lwz     %r3, 0(%r31)
        lwz     %r0, 4(%r31)
        or      %r3, %r3, %r0
        lwz     %r0, 8(%r31)
        or.     %r3, %r3, %r0
        beq     3f
        lwz     %r3, 8(%r31)
        cmplwi  %r3, 1
        bne     2f
        li      %r3, 0
        lwz     %r4, 0(%r31)
        lis     %r12, 0x8001
        ori     %r12, %r12, 0x5CA8
        mtctr   %r12
        bctrl
2:      mr      %r3, %r31
        li      %r4, 12
        lis     %r12, 0x8000
        ori     %r12, %r12, 0xC160
        mtctr   %r12
        bctrl
3:      lis     %r12, 0x801C
        ori     %r12, %r12, 0x660C
        mtctr   %r12
        bctr
        .long   0
