# The forward strong attack's second hit at its guest addresses, written
# from its steps.
        .text
        .set    BASE, 0x800CECE8
        .include "sub24d_guest.inc"
        .include "ft_attack_guest.inc"
start:
        .globl  ftCo_800CECE8
ftCo_800CECE8:
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0x2200(%r4)
        cmpwi   %r0, 0
        beq     1f
        test_word %r4, 0x668, 23
        beq     1f
        bl      ftCo_800CED30
        li      %r3, 1
        b       2f
1:      li      %r3, 0
2:      leave   8

        pad_to  0x800CED30
        .globl  ftCo_800CED30
ftCo_800CED30:
        open    24
        lwz     %r0, 4(%r30)
        cmpwi   %r0, 20
        beq     3f
        blt     1f
        b       2f
1:      cmpwi   %r0, 6
        beq     3f
2:      lis     %r3, 0x803C
        addi    %r3, %r3, 0x6F40
        crclr   6
        bl      OSReport
        lis     %r3, 0x803C
        addi    %r3, %r3, 0x6F60
        li      %r4, 54
        lis     %r5, 0x804D
        addi    %r5, %r5, 0x3CD0
        bl      __assert
3:      clear_bit %r30, 0x2218, 0x80
        mr      %r3, %r31
        change  341, 0
        mr      %r3, %r31
        bl      ftAnim_8006EBA4
        close   24

        pad_to  0x800CEDE0
        call_only x_ftCo_AttackS4_Anim
        pad_to  0x800CEE00
        iasa_wait
        pad_to  0x800CEE30
        call_only x_ftCo_AttackS4_Phys
        pad_to  0x800CEE50
        call_only x_ftCo_AttackS4_Coll
        pad_to  0x800CEE70
