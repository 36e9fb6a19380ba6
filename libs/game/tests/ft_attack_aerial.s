# The aerial attacks unit at its guest addresses, written from its steps.
        .text
        .set    BASE, 0x8008CD68
        .include "sub24d_guest.inc"
        .include "ft_attack_guest.inc"

        # the aerial input's action through a pointer (r30 = Fighter, r31 =
        # gobj); on to \none without an input, else \done
        .macro  aerial_input none, done
        test_word %r30, 0x668, 23
        bne     71f
        mr      %r3, %r30
        bl      x_ftCo_800DF478
        cmpwi   %r3, 0
        beq     \none
71:     mr      %r3, %r30
        bl      ftCo_AttackAir_GetMsidFromCStick
        lis     %r12, decideFighter_air@ha
        addi    %r12, %r12, decideFighter_air@l
        addi    %r0, %r3, -65
        cmplwi  %r0, 1
        bgt     72f
        lwz     %r3, 0x1974(%r30)
        cmplwi  %r3, 0
        beq     72f
        bl      it_8026B30C
        lis     %r12, decideFighter_air@ha
        addi    %r12, %r12, decideFighter_air@l
        cmpwi   %r3, 3
        bne     72f
        lis     %r12, ftCo_800CDDA0@ha
        addi    %r12, %r12, ftCo_800CDDA0@l
72:     mtctr   %r12
        mr      %r3, %r31
        bctrl
        b       \done
        .endm

start:
        .globl  ftCo_AttackAir_CheckItemThrowInput
ftCo_AttackAir_CheckItemThrowInput:
        open    32
        aerial_input air_ret0, air_ret1

        pad_to  0x8008CE0C
decideFighter_air:
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 4(%r4)
        cmpwi   %r0, 6
        beq     1f
        cmpwi   %r0, 20
        bne     2f
1:      bl      ftHt_AttackAir_Enter
        b       9f
2:      cmpwi   %r0, 24
        bne     3f
        bl      ftLt_AttackAirN_DecideAction
        b       9f
3:      bl      ftCo_AttackAir_EnterFromCStick
9:      leave   8

        pad_to  0x8008CE68
        .globl  ftCo_AttackAir_GetMsidFromCStick
ftCo_AttackAir_GetMsidFromCStick:
        enter   40
        stw     %r31, 36(%r1)
        stfd    %f31, 24(%r1)
        stfd    %f30, 16(%r1)
        mr      %r31, %r3
        bl      x_ftCo_800DF478
        cmpwi   %r3, 0
        mr      %r3, %r31
        beq     1f
        lfs     %f31, 0x638(%r31)
        lfs     %f30, 0x63C(%r31)
        bl      ftCo_GetCStickAngle
        b       2f
1:      lfs     %f31, 0x620(%r31)
        lfs     %f30, 0x624(%r31)
        bl      ftCo_GetLStickAngle
2:      lfs     %f0, K_ZERO(%r2)
        fmr     %f2, %f31
        fabs_guest %f2, %f0
        fmr     %f3, %f30
        fabs_guest %f3, %f0
        common  %r4
        lfs     %f0, 0xDC(%r4)
        fcmpo   %cr0, %f2, %f0
        bge     3f
        lfs     %f0, 0xE0(%r4)
        fcmpo   %cr0, %f3, %f0
        bge     3f
        li      %r3, 65
        b       9f
3:      lfs     %f0, 0x20(%r4)
        fcmpo   %cr0, %f1, %f0
        ble     4f
        li      %r3, 68
        b       9f
4:      lfs     %f0, 0x20(%r4)
        fneg    %f0, %f0
        fcmpo   %cr0, %f1, %f0
        bge     5f
        li      %r3, 69
        b       9f
5:      lfs     %f0, 0x2C(%r31)
        fmuls   %f0, %f31, %f0
        lfs     %f2, K_ZERO(%r2)
        fcmpo   %cr0, %f0, %f2
        cror    2, 1, 2
        li      %r3, 66
        beq     9f
        li      %r3, 67
9:      lfd     %f30, 16(%r1)
        lfd     %f31, 24(%r1)
        lwz     %r31, 36(%r1)
        leave   40

        pad_to  0x8008CF70
        .globl  ftCo_AttackAir_EnterFromCStick
ftCo_AttackAir_EnterFromCStick:
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        lwz     %r3, 0x2C(%r3)
        bl      ftCo_AttackAir_GetMsidFromCStick
        mr      %r4, %r3
        mr      %r3, %r31
        bl      ftCo_AttackAir_EnterFromMsid
        lwz     %r31, 20(%r1)
        leave   24

        pad_to  0x8008CFAC
        .globl  ftCo_AttackAir_EnterFromMsid
ftCo_AttackAir_EnterFromMsid:
        enter   32
        stw     %r31, 28(%r1)
        mr      %r31, %r3
        lwz     %r5, 0x2C(%r3)
        clear_bit %r5, 0x2218, 0x80
        li      %r0, 0
        stw     %r0, 0x2200(%r5)
        stw     %r0, 0x2210(%r5)
        li      %r5, 1
        li      %r6, 0
        lfs     %f1, K_ZERO(%r2)
        lfs     %f2, K_ONE(%r2)
        fmr     %f3, %f1
        bl      Fighter_ChangeMotionState
        mr      %r3, %r31
        bl      ftAnim_8006EBA4
        lwz     %r31, 28(%r1)
        leave   32

        pad_to  0x8008D010
        .globl  ftCo_AttackAir_Anim
ftCo_AttackAir_Anim:
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        test_byte %r4, 0x2210, 0x10
        beq     1f
        clear_bit %r4, 0x2210, 0x10
        lfs     %f0, 0x2C(%r4)
        fneg    %f0, %f0
        stfs    %f0, 0x2C(%r4)
1:      mr      %r3, %r31
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     2f
        mr      %r3, %r31
        bl      ftCo_Fall_Enter
2:      lwz     %r31, 20(%r1)
        leave   24

        .macro  aerial_iasa
        open    32
        test_byte %r30, 0x2218, 0x80
        beq     99f
        mr      %r3, %r31
        li      %r4, 0
        bl      ftCo_80095328
        cmpwi   %r3, 0
        bne     99f
        test    x_ftCo_800D7100, 99f
        test    ftCo_800C3B10, 99f
        aerial_input 95f, 99f
95:     test    x_ftCo_800D705C, 99f
        mr      %r3, %r31
        bl      ftCo_800CB870
99:     close   32
        .endm

        pad_to  0x8008D08C
        aerial_iasa
        pad_to  0x8008D194
        aerial_iasa
        pad_to  0x8008D29C
        aerial_iasa
        pad_to  0x8008D3A4
        aerial_iasa
        pad_to  0x8008D4AC
        aerial_iasa

        pad_to  0x8008D5B4
        call_only ft_80084DB0
        pad_to  0x8008D5D4
        enter   8
        lis     %r4, 0x8008
        ori     %r4, %r4, 0xD5FC
        bl      ft_80082C74
        leave   8
        pad_to  0x8008D5FC
        # the input test's tails, out of line (no calls), off the next
        # function's first word
        blr
air_ret1:
        li      %r3, 1
        b       1f
air_ret0:
        li      %r3, 0
1:      close   32
