# The attack record's spawn-free steps at their guest addresses, written from
# their steps: the tail reset (four words, then thirteen one-bit clears in
# their fixed order), the started record (damage and state flags) and the new
# record for an attack word; the functions between them are single blr words.
        .macro  clear_bit base, off, bit
        lbz     %r4, \off(\base)
        rlwinm  %r4, %r4, 0, (\bit + 1) & 31, (\bit - 1) & 31
        stb     %r4, \off(\base)
        .endm

        .macro  tail_reset base, p
        li      %r0, 0
        stw     %r0, \p(\base)
        stw     %r0, \p + 4(\base)
        stw     %r0, \p + 8(\base)
        li      %r4, 6
        stw     %r4, \p + 12(\base)
        clear_bit \base, \p + 16, 24
        clear_bit \base, \p + 17, 27
        clear_bit \base, \p + 16, 25
        clear_bit \base, \p + 16, 26
        clear_bit \base, \p + 16, 27
        clear_bit \base, \p + 16, 28
        clear_bit \base, \p + 16, 29
        clear_bit \base, \p + 16, 30
        clear_bit \base, \p + 16, 31
        clear_bit \base, \p + 17, 24
        clear_bit \base, \p + 17, 25
        clear_bit \base, \p + 17, 26
        clear_bit \base, \p + 17, 28
        .endm

        # Sets the flag of `mask` in byte +0x2084 when the test before left cr0 ne.
        .macro  set_flag mask
        beq     1f
        lbz     %r4, 0x2084(%r31)
        ori     %r4, %r4, \mask
        stb     %r4, 0x2084(%r31)
1:
        .endm

        .macro  damage_and_flags
        lfs     %f0, 0x1830(%r31)
        fctiwz  %f0, %f0
        stfd    %f0, 8(%r1)
        lwz     %r0, 12(%r1)
        stw     %r0, 0x2074(%r31)
        lbz     %r0, 0x2223(%r31)
        andi.   %r0, %r0, 0x01
        set_flag 0x40
        lwz     %r0, 0x197C(%r31)
        cmplwi  %r0, 0
        set_flag 0x20
        lbz     %r0, 0x221D(%r31)
        andi.   %r0, %r0, 0x02
        set_flag 0x10
        lbz     %r0, 0x2226(%r31)
        andi.   %r0, %r0, 0x08
        set_flag 0x08
        lbz     %r0, 0x2220(%r31)
        andi.   %r0, %r0, 0x04
        set_flag 0x04
        lbz     %r0, 0x2220(%r31)
        andi.   %r0, %r0, 0x02
        set_flag 0x02
        .endm

        .text
        .globl  ft_800892D4
ft_800892D4:
        blr
        .fill   (0x80089460 - 0x800892D4 - (. - ft_800892D4)) / 4, 4, 0x4E800020
        .globl  ft_80089460
ft_80089460:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        tail_reset %r31, 0x2074
        damage_and_flags
        lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        addi    %r1, %r1, 24
        mtlr    %r0
        blr
        .fill   (0x800895E0 - 0x80089460 - (. - ft_80089460)) / 4, 4, 0x4E800020
        .globl  ft_800895E0
ft_800895E0:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -48(%r1)
        stw     %r31, 44(%r1)
        mr      %r31, %r3
        stw     %r4, 12(%r1)
        lwz     %r0, 12(%r1)
        stw     %r0, 28(%r1)
        lbz     %r0, 31(%r1)
        cmplwi  %r0, 0
        beq     1f
        lbz     %r5, 0x2073(%r31)
        cmplw   %r0, %r5
        beq     2f
1:      bl      plAttack_80037B08
        sth     %r3, 0x2088(%r31)
2:      lwz     %r0, 4(%r31)
        cmpwi   %r0, 17
        bne     3f
        lbz     %r0, 31(%r1)
        cmplwi  %r0, 113
        bne     3f
        lis     %r0, 0x24
        ori     %r0, %r0, 0x63
        stw     %r0, 24(%r1)
        lwz     %r0, 24(%r1)
        stw     %r0, 28(%r1)
3:      lbz     %r0, 31(%r1)
        cmplwi  %r0, 98
        bne     4f
        lwz     %r0, 0x1974(%r31)
        cmplwi  %r0, 0
        beq     4f
        lwz     %r3, 0x1974(%r31)
        bl      it_8026B6C8
        cmplwi  %r3, 0
        beq     4f
        lis     %r0, 0x44
        ori     %r0, %r0, 0x3D
        stw     %r0, 20(%r1)
        lwz     %r0, 20(%r1)
        stw     %r0, 28(%r1)
4:      lwz     %r0, 28(%r1)
        stw     %r0, 0x2070(%r31)
        addi    %r3, %r31, 0x2074
        bl      ft_80089768
        damage_and_flags
        lwz     %r0, 52(%r1)
        lwz     %r31, 44(%r1)
        addi    %r1, %r1, 48
        mtlr    %r0
        blr
        .fill   (0x80089768 - 0x800895E0 - (. - ft_800895E0)) / 4, 4, 0x4E800020
        .globl  ft_80089768
ft_80089768:
        tail_reset %r3, 0
        blr
        .fill   (0x80089824 - 0x80089768 - (. - ft_80089768)) / 4, 4, 0x4E800020
