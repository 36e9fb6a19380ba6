# The dash attack, the tilts and the strong attacks at their guest addresses,
# written from their steps. r31 holds the gobj and r30 its Fighter in the
# functions that keep them.
        .text
        .set    BASE, 0x8008B3E4
        .include "sub24d_guest.inc"
        .include "ft_attack_guest.inc"

        # the item throw (r4 = \state) or on to \next: class 0 or held word
        # negative throws; r3 = the item on entry
        .macro  ret1_out
        li      %r3, 1
        b       98f
        .endm

start:
        .globl  ftCo_AttackDash_CheckInput
ftCo_AttackDash_CheckInput:
        open    24
        test_word %r30, 0x668, 23
        beq     97f
        lwz     %r3, 0x1974(%r30)
        cmplwi  %r3, 0
        bne     1f
        mr      %r3, %r31
        bl      decideFighter_dash
        b       dash_ret1
1:      lwz     %r0, 0x65C(%r30)
        cmpwi   %r0, 0
        bge     2f
        mr      %r3, %r31
        li      %r4, 98
        bl      ftCo_800957F4
        b       dash_ret1
2:      bl      it_8026B30C
        cmpwi   %r3, 0
        bne     3f
        mr      %r3, %r31
        li      %r4, 98
        bl      ftCo_800957F4
        b       dash_ret1
3:      lwz     %r3, 0x1974(%r30)
        bl      it_8026B30C
        cmpwi   %r3, 2
        bne     4f
        mr      %r3, %r31
        li      %r4, 4
        bl      ftCo_Attack_800CCF58
        b       dash_ret1
4:      mr      %r3, %r31
        bl      decideFighter_dash
        b       dash_ret1
97:     b       dash_ret0

        pad_to  0x8008B498
decideFighter_dash:
        by_kind 4, ftPv_SpecialN_800F1F68, doEnter_dash

        pad_to  0x8008B4D4
doEnter_dash:
        open    32
        clear_bit %r30, 0x2218, 0x80
        mr      %r3, %r31
        change  50, 0
        mr      %r3, %r31
        bl      ftAnim_8006EBA4
        li      %r0, 0
        stw     %r0, 0x2340(%r30)
        close   32

        pad_to  0x8008B548
        anim_end ft_8008A2BC

        # the window of the dash grab, truncated through the stack
        pad_to  0x8008B584
        .globl  ftCo_AttackDash_SetMv0
ftCo_AttackDash_SetMv0:
        stwu    %r1, -32(%r1)
        common  %r4
        lwz     %r5, 0x2C(%r3)
        lfs     %f0, 0x68(%r4)
        fctiwz  %f0, %f0
        stfd    %f0, 16(%r1)
        lwz     %r0, 20(%r1)
        stw     %r0, 0x2340(%r5)
        addi    %r1, %r1, 32
        blr

        pad_to  0x8008B5AC
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        bl      ftCo_800D8AE0
        cmpwi   %r3, 0
        bne     1f
        lwz     %r4, 0x2C(%r31)
        test_byte %r4, 0x2218, 0x80
        beq     1f
        mr      %r3, %r31
        bl      ftCo_Wait_IASA
1:      lwz     %r31, 20(%r1)
        leave   24

        # the scaled friction
        pad_to  0x8008B600
        enter   8
        common  %r4
        lwz     %r5, 0x2C(%r3)
        lfs     %f1, 0x50(%r4)
        lfs     %f0, 0x128(%r5)
        fmuls   %f1, %f1, %f0
        lfs     %f2, 0x2C(%r5)
        bl      ft_80085030
        leave   8

        pad_to  0x8008B638
        call_only ft_80084104

        # the forward tilt
        pad_to  0x8008B658
        .globl  ftCo_AttackS3_CheckInput
ftCo_AttackS3_CheckInput:
        open    24
        test_word %r30, 0x668, 23
        beq     97f
        common  %r4
        lfs     %f1, 0x620(%r30)
        lfs     %f0, 0x2C(%r30)
        fmuls   %f1, %f1, %f0
        lfs     %f0, 0x98(%r4)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     97f
        mr      %r3, %r30
        bl      ftCo_GetLStickAngle
        lfs     %f0, K_ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     1f
        mr      %r3, %r30
        bl      ftCo_GetLStickAngle
        fneg    %f1, %f1
        b       2f
1:      mr      %r3, %r30
        bl      ftCo_GetLStickAngle
2:      common  %r4
        lfs     %f0, 0x20(%r4)
        fcmpo   %cr0, %f1, %f0
        bge     97f
        lwz     %r3, 0x1974(%r30)
        cmplwi  %r3, 0
        bne     3f
        mr      %r3, %r31
        bl      decideAngle
        b       s3_ret1
3:      lwz     %r0, 0x65C(%r30)
        cmpwi   %r0, 0
        bge     4f
        mr      %r3, %r31
        li      %r4, 94
        bl      ftCo_800957F4
        b       s3_ret1
4:      bl      it_8026B30C
        cmpwi   %r3, 0
        bne     5f
        mr      %r3, %r31
        li      %r4, 94
        bl      ftCo_800957F4
        b       s3_ret1
5:      lwz     %r3, 0x1974(%r30)
        bl      it_8026B30C
        cmpwi   %r3, 3
        bne     6f
        mr      %r3, %r31
        bl      ftCo_Attack_800CDD14
        b       s3_ret1
6:      cmpwi   %r3, 2
        bne     7f
        mr      %r3, %r31
        li      %r4, 1
        bl      ftCo_Attack_800CCF58
        b       s3_ret1
7:      mr      %r3, %r31
        bl      decideAngle
        b       s3_ret1
97:     b       s3_ret0

        # the variant by angle (f31) and the kind's motion entries
        .macro  variant op, limit, entry, state, next
        common  %r5
        lfs     %f0, \limit(%r5)
        fcmpo   %cr0, %f31, %f0
        \op     \next
        mr      %r3, %r30
        li      %r4, \entry
        bl      ftData_80085FD4
        lwz     %r0, 8(%r3)
        cmpwi   %r0, 0
        li      %r4, \state
        bne     7f
        .endm

        pad_to  0x8008B788
decideAngle:
        open    32
        stfd    %f31, 16(%r1)
        bl      ftpickupitem_80094790
        cmpwi   %r3, 0
        bne     8f
        mr      %r3, %r30
        bl      ftCo_GetLStickAngle
        fmr     %f31, %f1
        variant ble, 0x9C, 53, 51, 1f
1:      variant ble, 0xA0, 54, 52, 2f
2:      variant bge, 0xA8, 57, 55, 3f
3:      li      %r4, 53
        variant bge, 0xA4, 56, 54, 7f
        li      %r4, 53
7:      clear_bit %r30, 0x2218, 0x80
        mr      %r3, %r31
        change_to_r4
        mr      %r3, %r31
        bl      ftAnim_8006EBA4
8:      lfd     %f31, 16(%r1)
        close   32

        pad_to  0x8008B8D4
        anim_end ft_8008A2BC
        pad_to  0x8008B910
        iasa_wait
        pad_to  0x8008B940
        call_only ft_80084F3C
        pad_to  0x8008B960
        call_only ft_80084104

        # the up tilt
        pad_to  0x8008B980
        .globl  ftCo_AttackHi3_CheckInput
ftCo_AttackHi3_CheckInput:
        open    24
        test_word %r30, 0x668, 23
        beq     97f
        common  %r4
        lfs     %f1, 0x624(%r30)
        lfs     %f0, 0xAC(%r4)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     97f
        mr      %r3, %r30
        bl      ftCo_GetLStickAngle
        common  %r4
        lfs     %f0, 0x20(%r4)
        fcmpo   %cr0, %f1, %f0
        ble     97f
        lwz     %r0, 0x1974(%r30)
        cmplwi  %r0, 0
        beq     1f
        mr      %r3, %r30
        bl      ftCo_80094E54
        cmpwi   %r3, 0
        beq     1f
        mr      %r3, %r31
        li      %r4, 96
        bl      ftCo_800957F4
        ret1_out
1:      mr      %r3, %r31
        bl      doEnter_hi3
        ret1_out
97:     li      %r3, 0
98:     close   24

        pad_to  0x8008BA38
doEnter_hi3:
        simple_enter 56
        pad_to  0x8008BA98
        anim_end ft_8008A2BC
        pad_to  0x8008BAD4
        iasa_wait
        pad_to  0x8008BB04
        call_only ft_80084F3C
        pad_to  0x8008BB24
        call_only ft_80084104

        # the down tilt; the test of stick and angle, on to \fail
        .macro  down_tilt_input fail
        test_word %r30, 0x668, 23
        beq     \fail
        common  %r4
        lfs     %f1, 0x624(%r30)
        lfs     %f0, 0xB0(%r4)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     \fail
        mr      %r3, %r30
        bl      ftCo_GetLStickAngle
        common  %r4
        lfs     %f0, 0x20(%r4)
        fneg    %f0, %f0
        fcmpo   %cr0, %f1, %f0
        bge     \fail
        .endm
        # decideFighter's steps in the caller's frame, then \done
        .macro  decide_lw3 done
        lwz     %r0, 4(%r30)
        cmpwi   %r0, 24
        mr      %r3, %r31
        bne     86f
        bl      ftLt_AttackLw3_Enter
        b       \done
86:     bl      doEnter_lw3
        b       \done
        .endm

        pad_to  0x8008BB44
        .globl  ftCo_AttackLw3_CheckInput
ftCo_AttackLw3_CheckInput:
        open    24
        down_tilt_input 97f
        lwz     %r0, 0x1974(%r30)
        cmplwi  %r0, 0
        beq     1f
        mr      %r3, %r30
        bl      ftCo_80094E54
        cmpwi   %r3, 0
        beq     1f
        mr      %r3, %r31
        li      %r4, 97
        bl      ftCo_800957F4
        ret1_out
1:      mr      %r3, %r31
        bl      decideFighter_lw3
        ret1_out
97:     li      %r3, 0
98:     close   24

        pad_to  0x8008BC00
        .globl  callUnk
callUnk:
        enter   32
        stw     %r31, 28(%r1)
        mr      %r31, %r3
        bl      ft_800892A0
        mr      %r3, %r31
        bl      ft_80089824
        lwz     %r31, 28(%r1)
        leave   32

        pad_to  0x8008BC34
decideFighter_lw3:
        by_kind 24, ftLt_AttackLw3_Enter, doEnter_lw3

        pad_to  0x8008BC70
doEnter_lw3:
        open    24
        bl      ftpickupitem_80094790
        cmpwi   %r3, 0
        bne     1f
        li      %r5, 0
        stw     %r5, 0x2200(%r30)
        clear_bit %r30, 0x2218, 0x80
        stw     %r5, 0x2340(%r30)
        lis     %r0, 0x8008
        ori     %r0, %r0, 0xBC00
        stw     %r0, 0x21EC(%r30)
        mr      %r3, %r31
        change  57, 0x2000000
        mr      %r3, %r31
        bl      ftAnim_8006EBA4
1:      close   24

        pad_to  0x8008BCFC
        .globl  ftCo_AttackLw3_Anim
ftCo_AttackLw3_Anim:
        open    32
        lwz     %r0, 0x2200(%r30)
        cmpwi   %r0, 0
        beq     2f
        lwz     %r0, 0x2340(%r30)
        cmpwi   %r0, 0
        beq     2f
        decide_lw3 3f
2:      mr      %r3, %r31
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     3f
        mr      %r3, %r31
        bl      ftCo_800D638C
3:      close   32

        pad_to  0x8008BD80
        .globl  ftCo_AttackLw3_IASA
ftCo_AttackLw3_IASA:
        open    48
        test_byte %r30, 0x2218, 0x80
        beq     2f
        test    x_ftCo_AttackS4_CheckInput, 9f
        test    x_ftCo_AttackHi4_CheckInput, 9f
        test    x_ftCo_AttackLw4_CheckInput, 9f
        test    ftCo_AttackS3_CheckInput, 9f
        test    ftCo_AttackHi3_CheckInput, 9f
2:      test_word %r30, 0x668, 23
        beq     4f
        lwz     %r0, 0x2200(%r30)
        cmpwi   %r0, 0
        beq     3f
        decide_lw3 9f
3:      li      %r0, 1
        stw     %r0, 0x2340(%r30)
4:      test_byte %r30, 0x2218, 0x80
        beq     9f
        down_tilt_input 5f
        lwz     %r0, 0x1974(%r30)
        cmplwi  %r0, 0
        beq     6f
        mr      %r3, %r30
        bl      ftCo_80094E54
        cmpwi   %r3, 0
        beq     6f
        mr      %r3, %r31
        li      %r4, 97
        bl      ftCo_800957F4
        b       9f
6:      decide_lw3 9f
5:      test    x_ftCo_Attack1_CheckInput, 9f
        test    ftCo_Jump_CheckInput, 9f
        test    ftCo_Dash_CheckInput, 9f
        test    ftCo_Squat_CheckInput, 9f
        test    ftCo_Turn_CheckInput, 9f
        mr      %r3, %r31
        bl      ftCo_Walk_CheckInput
9:      close   48

        pad_to  0x8008BF84
        call_only ft_80084F3C
        pad_to  0x8008BFA4
        call_only ft_80084104

        # the forward strong attack: the inline input test, on to \fail
        .macro  forward_input fail
        test_word %r30, 0x668, 23
        beq     \fail
        lfs     %f1, 0x620(%r30)
        lfs     %f0, K_ZERO(%r2)
        fabs_guest %f1, %f0
        common  %r4
        lfs     %f0, 0x3C(%r4)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     \fail
        lbz     %r0, 0x670(%r30)
        lwz     %r5, 0x40(%r4)
        cmpw    %r0, %r5
        bge     \fail
        .endm
        # d in f30 from the sign of s in f30, the angle in f31 (from f1);
        # then checkItemThrow and decideFighter; \done
        .macro  launch done
        fmr     %f31, %f1
        lfs     %f0, K_ZERO(%r2)
        fcmpo   %cr0, %f30, %f0
        cror    2, 1, 2
        lfs     %f30, K_ONE(%r2)
        beq     87f
        lfs     %f30, K_MONE(%r2)
87:     mr      %r3, %r31
        fmr     %f1, %f30
        bl      checkItemThrow
        cmpwi   %r3, 0
        bne     \done
        mr      %r3, %r31
        fmr     %f1, %f30
        frsp    %f2, %f31
        bl      decideFighter_s4
        b       \done
        .endm
        .macro  open_f size
        open    \size
        stfd    %f31, \size - 16(%r1)
        stfd    %f30, \size - 24(%r1)
        .endm
        .macro  close_f size
        lfd     %f31, \size - 16(%r1)
        lfd     %f30, \size - 24(%r1)
        close   \size
        .endm

        pad_to  0x8008BFC4
        .globl  ftCo_AttackS4_CheckInput
ftCo_AttackS4_CheckInput:
        open_f  40
        forward_input 1f
        lfs     %f30, 0x620(%r30)
        mr      %r3, %r30
        bl      ftCo_GetLStickAngle
        b       3f
1:      mr      %r3, %r30
        bl      x_ftCo_800DF1C8
        cmpwi   %r3, 0
        beq     97f
        lfs     %f30, 0x638(%r30)
        mr      %r3, %r30
        bl      ftCo_GetCStickAngle
3:      launch  96f
96:     li      %r3, 1
        b       98f
97:     li      %r3, 0
98:     close_f 40

        pad_to  0x8008C114
        .globl  ftCo_AttackS4_8008C114
ftCo_AttackS4_8008C114:
        open_f  40
        test_word %r30, 0x668, 23
        beq     1f
        lfs     %f1, 0x620(%r30)
        lfs     %f0, 0x2C(%r30)
        fmuls   %f1, %f1, %f0
        common  %r4
        lfs     %f0, 0x3C(%r4)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     1f
        lfs     %f30, 0x2C(%r30)
        mr      %r3, %r30
        bl      ftCo_GetLStickAngle
        b       3f
1:      mr      %r3, %r30
        bl      x_ftCo_800DF1C8
        cmpwi   %r3, 0
        beq     97f
        lfs     %f1, 0x638(%r30)
        lfs     %f0, K_ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        lfs     %f30, K_ONE(%r2)
        beq     2f
        lfs     %f30, K_MONE(%r2)
2:      mr      %r3, %r30
        bl      ftCo_GetCStickAngle
3:      fmr     %f31, %f1
        mr      %r3, %r31
        frsp    %f1, %f30
        bl      checkItemThrow
        cmpwi   %r3, 0
        bne     96f
        mr      %r3, %r31
        frsp    %f1, %f30
        frsp    %f2, %f31
        bl      decideFighter_s4
96:     li      %r3, 1
        b       98f
97:     li      %r3, 0
98:     close_f 40

        pad_to  0x8008C22C
        .globl  checkItemThrow
checkItemThrow:
        open_f  40
        fmr     %f31, %f1
        lwz     %r3, 0x1974(%r30)
        cmplwi  %r3, 0
        beq     97f
        test_word %r30, 0x65C, 0
        bne     5f
        bl      it_8026B30C
        cmpwi   %r3, 0
        beq     5f
        lwz     %r3, 0x1974(%r30)
        bl      it_8026B30C
        cmpwi   %r3, 3
        bne     1f
        lwz     %r3, 0x1974(%r30)
        bl      it_8026B594
        cmpwi   %r3, 0
        bne     5f
1:      mr      %r3, %r30
        bl      x_ftCo_800DF21C
        cmpwi   %r3, 0
        bne     5f
        lwz     %r3, 0x1974(%r30)
        bl      it_8026B30C
        cmpwi   %r3, 3
        bne     2f
        stfs    %f31, 0x2C(%r30)
        mr      %r3, %r31
        bl      ftCo_Attack_800CDD14
        b       96f
2:      cmpwi   %r3, 2
        bne     97f
        stfs    %f31, 0x2C(%r30)
        mr      %r3, %r31
        li      %r4, 2
        bl      ftCo_Attack_800CCF58
        b       96f
5:      lfs     %f0, 0x2C(%r30)
        fmuls   %f0, %f31, %f0
        lfs     %f1, K_ZERO(%r2)
        fcmpo   %cr0, %f0, %f1
        cror    2, 1, 2
        li      %r4, 108
        beq     6f
        li      %r4, 109
6:      mr      %r3, %r31
        bl      ftCo_800957F4
96:     li      %r3, 1
        b       98f
97:     li      %r3, 0
98:     close_f 40

        pad_to  0x8008C348
decideFighter_s4:
        enter   32
        stw     %r31, 28(%r1)
        lwz     %r31, 0x2C(%r3)
        stfs    %f1, 0x2C(%r31)
        lwz     %r0, 4(%r31)
        cmpwi   %r0, 8
        bne     1f
        bl      ftBk_AttackS4_Enter
        b       9f
1:      cmpwi   %r0, 9
        bne     2f
        bl      ftQs_AttackS4_Enter
        b       9f
2:      cmpwi   %r0, 24
        bne     3f
        bl      ftLt_AttackS4_Enter
        b       9f
3:      frsp    %f1, %f2
        cmpwi   %r0, 12
        beq     4f
        cmpwi   %r0, 23
        bne     5f
4:      bl      doEnter_s4
        lis     %r0, 0x8005
        ori     %r0, %r0, 0xBA40
        stw     %r0, 0x21D4(%r31)
        ori     %r0, %r0, 0xBAC4
        stw     %r0, 0x21D8(%r31)
        b       9f
5:      bl      doEnter_s4
9:      lwz     %r31, 28(%r1)
        leave   32

        .macro  variant4 op, limit, entry, state, next
        common  %r5
        lfs     %f0, \limit(%r5)
        fcmpo   %cr0, %f31, %f0
        \op     \next
        mr      %r3, %r30
        li      %r4, \entry
        bl      ftData_80085FD4
        lwz     %r0, 8(%r3)
        cmpwi   %r0, 0
        li      %r4, \state
        bne     7f
        .endm

        pad_to  0x8008C3E0
doEnter_s4:
        open_f  40
        fmr     %f31, %f1
        variant4 ble, 0xB8, 60, 58, 1f
1:      variant4 ble, 0xBC, 61, 59, 2f
2:      variant4 bge, 0xC4, 64, 62, 3f
3:      li      %r4, 60
        variant4 bge, 0xC0, 63, 61, 7f
        li      %r4, 60
7:      clear_bit %r30, 0x2218, 0x80
        li      %r0, 0
        stw     %r0, 0x2200(%r30)
        stw     %r0, 0x2210(%r30)
        mr      %r3, %r31
        change_to_r4
        mr      %r3, %r31
        bl      ftAnim_8006EBA4
        close_f 40

        pad_to  0x8008C520
        .globl  ftCo_AttackS4_Anim
ftCo_AttackS4_Anim:
        anim_end ft_8008A2BC

        pad_to  0x8008C55C
        .globl  ftCo_AttackS4_IASA
ftCo_AttackS4_IASA:
        open_f  48
        test_byte %r30, 0x2218, 0x80
        beq     1f
        test    x_ftCo_SpecialS_CheckInput, 9f
        test    x_ftCo_Attack100_CheckInput, 9f
        test    x_ftCo_800D6824, 9f
        test    x_ftCo_800D68C0, 9f
        test    ftCo_Catch_CheckInput, 9f
1:      test    x_ftCo_800CECE8, 9f
        test_byte %r30, 0x2218, 0x80
        beq     9f
        forward_input 2f
        lfs     %f30, 0x620(%r30)
        mr      %r3, %r30
        bl      ftCo_GetLStickAngle
        b       3f
2:      mr      %r3, %r30
        bl      x_ftCo_800DF1C8
        cmpwi   %r3, 0
        beq     4f
        lfs     %f30, 0x638(%r30)
        mr      %r3, %r30
        bl      ftCo_GetCStickAngle
3:      launch  9f
4:      test    ftCo_AttackHi4_CheckInput, 9f
        test    ftCo_AttackLw4_CheckInput, 9f
        test    ftCo_AttackS3_CheckInput, 9f
        test    ftCo_AttackHi3_CheckInput, 9f
        test    ftCo_AttackLw3_CheckInput, 9f
        test    x_ftCo_Attack1_CheckInput, 9f
        test    ftCo_80091A4C, 9f
        test    ftCo_800DE9D8, 9f
        test    ftCo_Jump_CheckInput, 9f
        test    ftCo_Dash_CheckInput, 9f
        test    ftCo_800D5FB0, 9f
        test    ftCo_Turn_CheckInput, 9f
        mr      %r3, %r31
        bl      ftCo_Walk_CheckInput
9:      close_f 48

        pad_to  0x8008C7F0
        call_only ft_80084FA8
        pad_to  0x8008C810
        call_only ft_80084104

        # the up strong attack; \window: with the input window
        .macro  up_strong window
        test_word %r30, 0x668, 23
        beq     1f
        common  %r4
        lfs     %f1, 0x624(%r30)
        lfs     %f0, 0xCC(%r4)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     1f
        .if     \window
        lbz     %r0, 0x671(%r30)
        byte_to_double %f1, 8
        common  %r4
        lfs     %f0, 0xD0(%r4)
        fcmpo   %cr0, %f0, %f1
        ble     1f
        .endif
        b       2f
1:      mr      %r3, %r30
        bl      x_ftCo_800DF2D8
        cmpwi   %r3, 0
        beq     97f
2:      lwz     %r0, 0x1974(%r30)
        cmplwi  %r0, 0
        beq     3f
        ask     ftCo_80094E54, 4f
        ask     x_ftCo_800DF30C, 4f
        b       3f
4:      mr      %r3, %r31
        li      %r4, 110
        bl      ftCo_800957F4
        b       96f
3:      lwz     %r0, 4(%r30)
        cmpwi   %r0, 8
        mr      %r3, %r31
        bne     5f
        bl      ftBk_AttackHi4_Enter
        b       96f
5:      bl      doEnter_hi4
96:     li      %r3, 1
        b       98f
97:     li      %r3, 0
98:
        .endm

        pad_to  0x8008C830
        .globl  ftCo_AttackHi4_CheckInput
ftCo_AttackHi4_CheckInput:
        open    32
        up_strong 1
        close   32

        pad_to  0x8008C948
        .globl  ftCo_AttackHi4_CheckInputNoD0
ftCo_AttackHi4_CheckInputNoD0:
        open    24
        up_strong 0
        close   24

        pad_to  0x8008CA38
doEnter_hi4:
        simple_enter 63
        pad_to  0x8008CA98
        anim_end ft_8008A2BC
        pad_to  0x8008CAD4
        iasa_wait
        pad_to  0x8008CB04
        call_only ft_80084F3C
        pad_to  0x8008CB24
        call_only ft_80084104

        # the down strong attack
        pad_to  0x8008CB44
        .globl  ftCo_AttackLw4_CheckInput
ftCo_AttackLw4_CheckInput:
        open    32
        test_word %r30, 0x668, 23
        beq     1f
        common  %r4
        lfs     %f1, 0x624(%r30)
        lfs     %f0, 0xD4(%r4)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     1f
        lbz     %r0, 0x671(%r30)
        byte_to_double %f1, 8
        common  %r4
        lfs     %f0, 0xD8(%r4)
        fcmpo   %cr0, %f0, %f1
        ble     1f
        b       2f
1:      mr      %r3, %r30
        bl      x_ftCo_800DF3A8
        cmpwi   %r3, 0
        beq     97f
2:      lwz     %r0, 0x1974(%r30)
        cmplwi  %r0, 0
        beq     3f
        ask     ftCo_80094E54, 4f
        ask     x_ftCo_800DF3DC, 4f
        b       3f
4:      mr      %r3, %r31
        li      %r4, 111
        bl      ftCo_800957F4
        b       96f
3:      lwz     %r0, 4(%r30)
        cmpwi   %r0, 8
        mr      %r3, %r31
        bne     5f
        bl      ftBk_AttackLw4_Enter
        b       96f
5:      bl      doEnter_lw4
96:     li      %r3, 1
        b       98f
97:     li      %r3, 0
98:     close   32

        pad_to  0x8008CC5C
doEnter_lw4:
        simple_enter 64
        pad_to  0x8008CCBC
        anim_end ft_8008A2BC
        pad_to  0x8008CCF8
        iasa_wait
        pad_to  0x8008CD28
        call_only ft_80084F3C
        pad_to  0x8008CD48
        call_only ft_80084104
        pad_to  0x8008CD68

        # tails of the two longest input tests, out of line (no calls), off
        # the next function's first word (a registered function there would
        # take the branch as a call)
        blr
dash_ret1:
s3_ret1:
        li      %r3, 1
        b       1f
dash_ret0:
s3_ret0:
        li      %r3, 0
1:      close   24
