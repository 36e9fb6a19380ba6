# The jab unit at its guest addresses, written from its steps. r31 holds the
# gobj and r30 its Fighter in the functions that keep them.
        .text
        .set    BASE, 0x8008A9F8
        .include "sub24d_guest.inc"
        .include "ft_attack_guest.inc"

        # the second-jab entry, on to \done
        .macro  entry12 done
        mr      %r3, %r31
        bl      ftpickupitem_80094790
        cmpwi   %r3, 0
        bne     \done
        clear_bit %r30, 0x2218, 0x80
        clear_bit %r30, 0x2218, 0x40
        mr      %r3, %r31
        change  45, 0
        lfs     %f0, 0x190(%r30)
        stfs    %f0, 0x196C(%r30)
        li      %r0, 45
        stw     %r0, 0x1970(%r30)
        li      %r0, 0
        stw     %r0, 0x2340(%r30)
        .endm
        .macro  entry13 done
        mr      %r3, %r31
        bl      ftpickupitem_80094790
        cmpwi   %r3, 0
        bne     \done
        clear_bit %r30, 0x2218, 0x80
        clear_bit %r30, 0x2218, 0x40
        mr      %r3, %r31
        change  46, 0
        .endm
        # decideAttack11's steps in the caller's frame
        .macro  decide11 done
        lwz     %r0, 4(%r30)
        cmpwi   %r0, 24
        mr      %r3, %r31
        bne     88f
        bl      ftLt_Attack11_Enter
        b       \done
88:     bl      checkAttack11
        .endm

        # the window counts down when open
        .macro  count_window
        lfs     %f1, 0x196C(%r30)
        lfs     %f0, K_ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        ble     1f
        lfs     %f0, K_ONE(%r2)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0x196C(%r30)
1:
        .endm

        # the window counts down when open, and a press is recorded then
        .macro  count_and_record
        lfs     %f1, 0x196C(%r30)
        lfs     %f0, K_ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        ble     1f
        lfs     %f0, K_ONE(%r2)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0x196C(%r30)
        test_word %r30, 0x668, 23
        beq     1f
        li      %r0, 1
        stw     %r0, 0x2340(%r30)
1:
        .endm

start:
        .globl  ftCo_Attack1_CheckInput
ftCo_Attack1_CheckInput:
        open    24
        test_word %r30, 0x668, 23
        beq     9f
        lwz     %r3, 0x1974(%r30)
        cmplwi  %r3, 0
        beq     5f
        bl      it_8026B30C
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r31
        li      %r4, 94
        bl      ftCo_800957F4
        b       10f
1:      lwz     %r0, 0x65C(%r30)
        cmpwi   %r0, 0
        bge     2f
        mr      %r3, %r31
        li      %r4, 99
        bl      ftCo_800957F4
        b       10f
2:      lwz     %r3, 0x1974(%r30)
        bl      it_8026B30C
        cmpwi   %r3, 2
        bne     3f
        mr      %r3, %r31
        li      %r4, 0
        bl      ftCo_Attack_800CCF58
        b       10f
3:      cmpwi   %r3, 3
        bne     5f
        mr      %r3, %r31
        bl      ftCo_Attack_800CDD14
        b       10f
5:      lfs     %f1, 0x196C(%r30)
        lfs     %f0, K_ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        ble     7f
        test_byte %r30, 0x2218, 0x40
        beq     7f
        lwz     %r0, 0x1970(%r30)
        cmpwi   %r0, 44
        bne     6f
        mr      %r3, %r31
        bl      doAttack12
        b       10f
6:      cmpwi   %r0, 45
        bne     9f
        mr      %r3, %r31
        bl      doAttack13
        b       10f
7:      mr      %r3, %r31
        bl      decideAttack11
10:     li      %r3, 1
        b       11f
9:      count_window
        li      %r3, 0
11:     close   24

        pad_to  0x8008AB50
        .globl  onZvZf21EC
onZvZf21EC:
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        bl      ft_800892A0
        mr      %r3, %r31
        bl      ft_80089824
        lwz     %r31, 20(%r1)
        leave   24

        pad_to  0x8008AB84
        .globl  decideAttack11
decideAttack11:
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 4(%r4)
        cmpwi   %r0, 24
        bne     1f
        bl      ftLt_Attack11_Enter
        b       2f
1:      bl      checkAttack11
2:      leave   8

        pad_to  0x8008ABC0
        .globl  checkAttack11
checkAttack11:
        open    32
        bl      ftpickupitem_80094790
        cmpwi   %r3, 0
        bne     3f
        clear_bit %r30, 0x2218, 0x80
        clear_bit %r30, 0x2218, 0x40
        lwz     %r0, 4(%r30)
        li      %r5, 0
        cmpwi   %r0, 23
        beq     1f
        cmpwi   %r0, 12
        bne     2f
1:      lis     %r0, 0x8008
        ori     %r0, %r0, 0xAB50
        stw     %r0, 0x21EC(%r30)
        lis     %r5, 0x200
2:      mr      %r3, %r31
        li      %r4, 44
        li      %r6, 0
        lfs     %f1, K_ZERO(%r2)
        lfs     %f2, K_ONE(%r2)
        fmr     %f3, %f1
        bl      Fighter_ChangeMotionState
        mr      %r3, %r31
        bl      ftAnim_8006EBA4
        lfs     %f0, 0x18C(%r30)
        stfs    %f0, 0x196C(%r30)
        li      %r0, 44
        stw     %r0, 0x1970(%r30)
        clear_bit %r30, 0x2218, 0x20
        li      %r0, 0
        stw     %r0, 0x2340(%r30)
        stw     %r0, 0x1A54(%r30)
3:      close   32

        # the Anim port of the first two jabs
        .macro  jab_anim
        enter   32
        stw     %r3, 16(%r1)
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     1f
        lwz     %r3, 16(%r1)
        bl      ft_8008A2BC
1:      leave   32
        .endm

        .macro  jab_iasa check
        open    24
        test_byte %r30, 0x2218, 0x80
        beq     1f
        test    x_ftCo_AttackS4_CheckInput, 2f
        test    x_ftCo_AttackHi4_CheckInput, 2f
        test    x_ftCo_AttackLw4_CheckInput, 2f
        test    x_ftCo_AttackS3_CheckInput, 2f
        test    x_ftCo_AttackHi3_CheckInput, 2f
        test    x_ftCo_AttackLw3_CheckInput, 2f
1:      test    x_ftCo_Attack_800D6A50, 2f
        test    \check, 2f
        test_byte %r30, 0x2218, 0x80
        beq     2f
        test    ftCo_Jump_CheckInput, 2f
        test    ftCo_Dash_CheckInput, 2f
        test    ftCo_800D5FB0, 2f
        test    ftCo_Turn_CheckInput, 2f
        mr      %r3, %r31
        bl      ftCo_Walk_CheckInput
2:      close   24
        .endm

        pad_to  0x8008AC9C
        .globl  ftCo_Attack11_Anim
ftCo_Attack11_Anim:
        jab_anim

        pad_to  0x8008ACD8
        .globl  ftCo_Attack11_IASA
ftCo_Attack11_IASA:
        jab_iasa checkAttack12

        pad_to  0x8008ADF0
        .globl  ftCo_Attack11_Phys
ftCo_Attack11_Phys:
        call_only ft_80084FA8

        pad_to  0x8008AE10
        .globl  ftCo_Attack11_Coll
ftCo_Attack11_Coll:
        call_only ft_80084104

        pad_to  0x8008AE30
        .globl  doAttack12
doAttack12:
        open    48
        lwz     %r0, 4(%r30)
        cmpwi   %r0, 23
        beq     1f
        cmpwi   %r0, 12
        beq     1f
        entry12 2f
        b       2f
1:      decide11 2f
2:      close   48

        pad_to  0x8008AF0C
        .globl  checkAttack12
checkAttack12:
        open    64
        count_and_record
        lwz     %r0, 0x2340(%r30)
        cmpwi   %r0, 0
        beq     8f
        test_byte %r30, 0x2218, 0x40
        beq     8f
        lwz     %r4, 0x2C(%r31)
        lwz     %r0, 4(%r4)
        cmpwi   %r0, 23
        beq     2f
        cmpwi   %r0, 12
        beq     2f
        entry12 7f
        b       7f
2:      decide11 7f
7:      li      %r3, 1
        b       9f
8:      li      %r3, 0
9:      close   64

        pad_to  0x8008B040
        .globl  ftCo_Attack12_Anim
ftCo_Attack12_Anim:
        jab_anim

        pad_to  0x8008B07C
        .globl  ftCo_Attack12_IASA
ftCo_Attack12_IASA:
        jab_iasa checkAttack13

        pad_to  0x8008B194
        .globl  doAttack13
doAttack13:
        open    32
        lwz     %r0, 4(%r30)
        cmpwi   %r0, 18
        beq     1f
        entry13 2f
        b       2f
1:      decide11 2f
2:      close   32

        pad_to  0x8008B248
        .globl  checkAttack13
checkAttack13:
        open    40
        count_and_record
        lwz     %r0, 0x2340(%r30)
        cmpwi   %r0, 0
        beq     8f
        test_byte %r30, 0x2218, 0x40
        beq     8f
        lwz     %r4, 0x2C(%r31)
        lwz     %r0, 4(%r4)
        cmpwi   %r0, 18
        beq     2f
        entry13 7f
        b       7f
2:      decide11 7f
7:      li      %r3, 1
        b       9f
8:      li      %r3, 0
9:      close   40

        pad_to  0x8008B354
        .globl  ftCo_Attack13_Anim
ftCo_Attack13_Anim:
        anim_end ft_8008A2BC

        pad_to  0x8008B390
        .globl  ftCo_Attack13_IASA
ftCo_Attack13_IASA:
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        bl      x_ftCo_Attack_800D6A50
        cmpwi   %r3, 0
        bne     1f
        lwz     %r4, 0x2C(%r31)
        test_byte %r4, 0x2218, 0x80
        beq     1f
        mr      %r3, %r31
        bl      ftCo_Wait_IASA
1:      lwz     %r31, 20(%r1)
        leave   24
        pad_to  0x8008B3E4
