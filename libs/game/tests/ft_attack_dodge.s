# The shield-break states, the rolls and spot dodge, the air dodge and the
# rebound at their guest addresses, written from their steps.
        .text
        .set    BASE, 0x80098B20
        .include "sub24d_guest.inc"
        .include "ft_attack_guest.inc"

        # the shield-break flight's steps; \gobj and \fp hold the gobj and
        # the Fighter; f1/f2 from \zero and \one (offsets from r2)
        .macro  break_flight gobj, fp, zero, one
        mr      %r3, \fp
        bl      ftCommon_8007D5D4
        mr      %r3, \gobj
        li      %r4, 205
        li      %r5, 64
        li      %r6, 0
        lfs     %f1, \zero(%r2)
        lfs     %f2, \one(%r2)
        fmr     %f3, %f1
        bl      Fighter_ChangeMotionState
        mr      %r3, \gobj
        bl      ftAnim_8006EBA4
        lfs     %f0, \zero(%r2)
        stfs    %f0, 0x80(\fp)
        lfs     %f0, 0x1A4(\fp)
        stfs    %f0, 0x84(\fp)
        lwz     %r0, 4(\fp)
        cmpwi   %r0, 15
        bne     1f
        set_bit \fp, 0x2222, 0x10
1:      lwz     %r4, 0x10C(\fp)
        lwz     %r4, 8(%r4)
        lbz     %r0, 0x11(%r4)
        slwi    %r0, %r0, 4
        lwz     %r4, 0x5E8(\fp)
        lwzx    %r7, %r4, %r0
        mr      %r3, \gobj
        lwz     %r4, 0x2C(\gobj)
        addi    %r4, %r4, 0x60C
        li      %r5, 0
        li      %r6, 1051
        crclr   6
        bl      efAsync_Spawn
        mr      %r3, \fp
        li      %r4, 130
        li      %r5, 127
        li      %r6, 64
        bl      ft_PlaySFX
        mr      %r3, \fp
        li      %r4, 24
        li      %r5, 0
        bl      ftCommon_8007EBAC
        mr      %r3, \gobj
        li      %r4, 2
        bl      ftColl_8007B62C
        .endm

        .macro  land_on target
        enter   8
        lis     %r4, \target@h
        ori     %r4, %r4, \target@l
        bl      ft_80082C74
        leave   8
        .endm

        # the roll entry's steps (r31 gobj, r30 Fighter, r4 state, r29 window)
        .macro  roll_steps
        li      %r0, 0
        stw     %r0, 0x2210(%r30)
        mr      %r3, %r31
        change_to_r4
        mr      %r3, %r31
        bl      ftAnim_8006EBA4
        set_bit %r30, 0x221D, 0x04
        stw     %r29, 0x2340(%r30)
        .endm
        .macro  open_roll size
        open    \size
        stw     %r29, \size - 12(%r1)
        mr      %r29, %r5
        .endm
        .macro  close_roll size
        lwz     %r29, \size - 12(%r1)
        close   \size
        .endm

        # the roll's turn-around (r30 Fighter)
        .macro  turn_step
        test_byte %r30, 0x2210, 0x10
        beq     61f
        clear_bit %r30, 0x2210, 0x10
        lfs     %f0, 0x2C(%r30)
        fneg    %f0, %f0
        stfs    %f0, 0x2C(%r30)
61:
        .endm

        # the stick pushed down within the window (Fighter in \fp), else \fail
        .macro  stick_down fp, fail
        lfs     %f1, 0x624(\fp)
        common  %r5
        lfs     %f0, 0x314(%r5)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     \fail
        lbz     %r0, 0x671(\fp)
        lwz     %r6, 0x318(%r5)
        cmpw    %r0, %r6
        bge     \fail
        .endm

        # the spot dodge's three steps (r31 gobj)
        .macro  spot_steps
        mr      %r3, %r31
        change  235, 0
        mr      %r3, %r31
        bl      ftAnim_8006EBA4
        lwz     %r4, 0x2C(%r31)
        set_bit %r4, 0x221D, 0x04
        .endm

start:
        .globl  ftCo_80098B20
ftCo_80098B20:
        open    32
        break_flight %r31, %r30, K_ZERO, K_ONE
        close   32

        pad_to  0x80098C14
        anim_end x_ftCo_80098D90
        pad_to  0x80098C50
        blr
        pad_to  0x80098C54
        call_only ft_80084EEC
        pad_to  0x80098C74
        land_on 0x80098E3C

        pad_to  0x80098C9C
        .globl  ftCo_80098C9C
ftCo_80098C9C:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        break_flight %r30, %r31, -29584, -29580
        lwz     %r0, 44(%r1)
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        mtlr    %r0
        addi    %r1, %r1, 40
        blr

        pad_to  0x80098D90
        .globl  ftCo_80098D90
ftCo_80098D90:
        enter   24
        stw     %r31, 20(%r1)
        lwz     %r31, 0x2C(%r3)
        change  206, 0x10D4
        mr      %r3, %r31
        bl      ftCommon_ClampAirDrift
        mr      %r3, %r31
        li      %r4, 8
        li      %r5, 0
        bl      ftCommon_8007EBAC
        lwz     %r31, 20(%r1)
        leave   24

        pad_to  0x80098DEC
        blr
        pad_to  0x80098DF0
        blr
        pad_to  0x80098DF4
        call_only ft_80084EEC
        pad_to  0x80098E14
        land_on 0x80098E3C

        pad_to  0x80098E3C
        .globl  ftCo_80098E3C
ftCo_80098E3C:
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0xE0(%r4)
        cmpwi   %r0, 1
        bne     1f
        mr      %r3, %r4
        bl      ftCommon_8007D7FC
1:      mr      %r3, %r31
        bl      ftCo_80097570
        cmpwi   %r3, 0
        li      %r4, 207
        bne     2f
        li      %r4, 208
2:      mr      %r3, %r31
        li      %r5, 0x1094
        li      %r6, 0
        lfs     %f1, K_ZERO(%r2)
        lfs     %f2, K_ONE(%r2)
        fmr     %f3, %f1
        bl      Fighter_ChangeMotionState
        mr      %r3, %r31
        bl      ftCo_800978D4
        lwz     %r31, 20(%r1)
        leave   24

        pad_to  0x80098EBC
        anim_end x_ftCo_80098F3C
        pad_to  0x80098EF8
        blr
        pad_to  0x80098EFC
        call_only ft_80084F3C
        pad_to  0x80098F1C
        call_only ft_80083F88

        pad_to  0x80098F3C
        .globl  ftCo_80098F3C
ftCo_80098F3C:
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0x10(%r4)
        cmpwi   %r0, 207
        li      %r4, 209
        beq     1f
        li      %r4, 210
1:      li      %r5, 0x1094
        li      %r6, 0
        lfs     %f1, K_ZERO(%r2)
        lfs     %f2, K_ONE(%r2)
        fmr     %f3, %f1
        bl      Fighter_ChangeMotionState
        leave   8

        pad_to  0x80098F90
        anim_end ftCo_80099010
        pad_to  0x80098FCC
        blr
        pad_to  0x80098FD0
        call_only ft_80084F3C
        pad_to  0x80098FF0
        call_only ft_80083F88

        # the rolls and the spot dodge
        pad_to  0x8009917C
        .globl  ftCo_8009917C
ftCo_8009917C:
        open    24
        lfs     %f1, 0x620(%r30)
        lfs     %f0, K_ZERO(%r2)
        fabs_guest %f1, %f0
        common  %r4
        lfs     %f0, 0x31C(%r4)
        fcmpo   %cr0, %f0, %f1
        cror    2, 0, 2
        bne     1f
        lbz     %r0, 0x670(%r30)
        lwz     %r5, 0x320(%r4)
        cmpw    %r0, %r5
        bge     1f
        lfs     %f1, 0x620(%r30)
        b       2f
1:      mr      %r3, %r30
        bl      x_ftCo_800DF8B0
        cmpwi   %r3, 0
        beq     8f
        lfs     %f1, 0x638(%r30)
2:      lfs     %f0, 0x2C(%r30)
        fmuls   %f1, %f1, %f0
        lfs     %f0, K_ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        li      %r4, 233
        beq     3f
        li      %r4, 234
3:      common  %r5
        lwz     %r5, 0x324(%r5)
        mr      %r3, %r31
        bl      ftCo_800992A8
        li      %r3, 1
        b       9f
8:      li      %r3, 0
9:      close   24

        pad_to  0x80099264
        .globl  ftCo_80099264
ftCo_80099264:
        enter   8
        lwz     %r4, 0x2C(%r3)
        test_word %r4, 0x65C, 0
        beq     1f
        li      %r4, 233
        li      %r5, 0
        bl      ftCo_800992A8
        li      %r3, 1
        b       2f
1:      li      %r3, 0
2:      leave   8

        pad_to  0x800992A8
        .globl  ftCo_800992A8
ftCo_800992A8:
        enter   32
        stw     %r31, 28(%r1)
        mr      %r31, %r3
        lwz     %r6, 0x2C(%r3)
        lwz     %r0, 4(%r6)
        cmpwi   %r0, 14
        bne     1f
        bl      ftCo_80099438
        b       3f
1:      cmpwi   %r0, 13
        bne     2f
        bl      ftCo_80099390
        b       3f
2:      bl      ftCo_80099314
3:      lwz     %r3, 0x2C(%r31)
        li      %r4, 23
        li      %r5, 0
        bl      ftCommon_8007EBAC
        lwz     %r31, 28(%r1)
        leave   32

        pad_to  0x80099314
        .globl  ftCo_80099314
ftCo_80099314:
        open_roll 40
        roll_steps
        close_roll 40

        pad_to  0x80099390
        .globl  ftCo_80099390
ftCo_80099390:
        open_roll 48
        li      %r0, 0
        stw     %r0, 0x2200(%r30)
        stw     %r0, 0x2344(%r30)
        roll_steps
        lis     %r0, 0x8009
        ori     %r0, %r0, 0x9564
        stw     %r0, 0x21A0(%r30)
        lis     %r0, 0x8009
        ori     %r0, %r0, 0x9754
        stw     %r0, 0x21A8(%r30)
        close_roll 48

        pad_to  0x80099438
        .globl  ftCo_80099438
ftCo_80099438:
        open_roll 48
        roll_steps
        mr      %r3, %r31
        li      %r4, 0
        li      %r5, 1
        bl      ftParts_80074B0C
        mr      %r3, %r31
        bl      ftUv_Init_8012BDA0
        lis     %r0, 0x8009
        ori     %r0, %r0, 0x9644
        stw     %r0, 0x21A0(%r30)
        close_roll 48

        # the roll's end: no ground speed, back to the wait; on to \done
        .macro  roll_end done
        mr      %r3, %r31
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     \done
        lfs     %f0, K_ZERO(%r2)
        stfs    %f0, 0xEC(%r30)
        mr      %r3, %r31
        bl      ft_8008A2BC
        .endm

        pad_to  0x800994D8
        .globl  ftCo_Escape_Anim
ftCo_Escape_Anim:
        open    24
        turn_step
        roll_end 9f
9:      close   24

        pad_to  0x80099564
        .globl  ftCo_80099564
ftCo_80099564:
        open    32
        lwz     %r0, 0x2200(%r30)
        cmpwi   %r0, 0
        beq     1f
        lwz     %r0, 0x2344(%r30)
        cmpwi   %r0, 0
        bne     1f
        mr      %r3, %r31
        bl      ftKh_SpecialLw_8012AEBC
        li      %r0, 1
        stw     %r0, 0x2344(%r30)
1:      lwz     %r0, 0x2200(%r30)
        cmpwi   %r0, 0
        bne     2f
        lwz     %r0, 0x2344(%r30)
        cmpwi   %r0, 0
        beq     2f
        mr      %r3, %r31
        bl      ftKh_SpecialLw_8012AF38
        li      %r0, 0
        stw     %r0, 0x2344(%r30)
2:      turn_step
        roll_end 9f
9:      close   32

        pad_to  0x80099644
        .globl  ftCo_80099644
ftCo_80099644:
        open    24
        turn_step
        mr      %r3, %r31
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        beq     1f
        mr      %r3, %r31
        bl      ftUv_Init_8012B8A4
        b       9f
1:      lfs     %f0, K_ZERO(%r2)
        stfs    %f0, 0xEC(%r30)
        mr      %r3, %r31
        bl      ftUv_Shield_8012CC1C
        cmpwi   %r3, 0
        bne     9f
        mr      %r3, %r31
        bl      ftUv_Init_8012BE3C
        mr      %r3, %r31
        bl      ft_8008A2BC
        mr      %r3, %r31
        bl      ftUv_Init_8012B8A4
9:      close   24

        pad_to  0x800996F0
        call_only ftCo_8009563C
        pad_to  0x80099714
        call_only ft_80085004
        pad_to  0x80099734
        call_only ft_80084104

        pad_to  0x80099754
        .globl  ftCo_80099754
ftCo_80099754:
        enter   8
        lwz     %r5, 0x2C(%r3)
        lwz     %r6, 0x2D4(%r5)
        lwz     %r0, 0x2200(%r5)
        cmpwi   %r0, 0
        beq     1f
        addi    %r4, %r6, 0x84
        bl      ft_800847D0
        b       2f
1:      bl      ft_80084104
2:      leave   8

        pad_to  0x80099794
        .globl  ftCo_80099794
ftCo_80099794:
        enter   8
        lwz     %r4, 0x2C(%r3)
        test_word %r4, 0x65C, 0
        beq     1f
        stick_down %r4, 1f
        bl      ftCo_80099894
        li      %r3, 1
        b       2f
1:      li      %r3, 0
2:      leave   8

        pad_to  0x8009980C
        .globl  ftCo_8009980C
ftCo_8009980C:
        open    24
        stick_down %r30, 1f
        b       2f
1:      mr      %r3, %r30
        bl      x_ftCo_800DF8E8
        cmpwi   %r3, 0
        beq     8f
2:      mr      %r3, %r31
        bl      ftCo_80099894
        li      %r3, 1
        b       9f
8:      li      %r3, 0
9:      close   24

        pad_to  0x80099894
        .globl  ftCo_80099894
ftCo_80099894:
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 4(%r4)
        cmpwi   %r0, 14
        bne     1f
        bl      ftCo_80099954
        b       2f
1:      bl      ftCo_800998EC
2:      lwz     %r3, 0x2C(%r31)
        li      %r4, 23
        li      %r5, 0
        bl      ftCommon_8007EBAC
        lwz     %r31, 20(%r1)
        leave   24

        pad_to  0x800998EC
        .globl  ftCo_800998EC
ftCo_800998EC:
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        spot_steps
        lwz     %r31, 20(%r1)
        leave   24

        pad_to  0x80099954
        .globl  ftCo_80099954
ftCo_80099954:
        enter   32
        stw     %r31, 28(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        lbz     %r0, 0x5F5(%r4)
        cmpwi   %r0, 1
        bne     1f
        bl      ftUv_Init_8012BE3C
1:      spot_steps
        lwz     %r31, 28(%r1)
        leave   32

        pad_to  0x800999D8
        anim_end ft_8008A2BC
        pad_to  0x80099A14
        blr
        pad_to  0x80099A18
        call_only ft_80084F3C
        pad_to  0x80099A38
        call_only ft_80084104

        # the air dodge
        pad_to  0x80099A58
        .globl  ftCo_80099A58
ftCo_80099A58:
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0x668(%r4)
        andi.   %r0, %r0, 0x60
        beq     1f
        common  %r4
        lwz     %r4, 0x334(%r4)
        bl      ftCo_80099A9C
        li      %r3, 1
        b       2f
1:      li      %r3, 0
2:      leave   8

        pad_to  0x80099A9C
        .globl  ftCo_80099A9C
ftCo_80099A9C:
        open    48
        stw     %r29, 36(%r1)
        stfd    %f31, 24(%r1)
        mr      %r29, %r4
        bl      x_ftCo_800D705C
        lwz     %r5, 0x80(%r30)
        lwz     %r6, 0x84(%r30)
        lwz     %r7, 0x88(%r30)
        stw     %r5, 0x2344(%r30)
        stw     %r6, 0x2348(%r30)
        stw     %r7, 0x234C(%r30)
        lfs     %f3, K_ZERO(%r2)
        lfs     %f1, 0x620(%r30)
        fabs_guest %f1, %f3
        lfs     %f2, 0x624(%r30)
        fabs_guest %f2, %f3
        common  %r4
        lfs     %f0, 0x32C(%r4)
        fcmpo   %cr0, %f1, %f0
        bge     1f
        lfs     %f0, 0x330(%r4)
        fcmpo   %cr0, %f2, %f0
        bge     1f
        stfs    %f3, 0x84(%r30)
        stfs    %f3, 0x80(%r30)
        b       2f
1:      mr      %r3, %r30
        bl      ftCommon_8007D9D4
        frsp    %f31, %f1
        fmr     %f1, %f31
        bl      cosf
        common  %r4
        lfs     %f0, 0x338(%r4)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x80(%r30)
        fmr     %f1, %f31
        bl      sinf
        common  %r4
        lfs     %f0, 0x338(%r4)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x84(%r30)
2:      li      %r0, 0
        stw     %r0, 0x2200(%r30)
        stw     %r29, 0x2340(%r30)
        mr      %r3, %r31
        change  236, 0
        mr      %r3, %r31
        bl      ftAnim_8006EBA4
        mr      %r3, %r30
        li      %r4, 23
        li      %r5, 0
        bl      ftCommon_8007EBAC
        b       escape_air_tail

        pad_to  0x80099BD0
        .globl  ftCo_EscapeAir_Anim
ftCo_EscapeAir_Anim:
        enter   32
        stw     %r3, 20(%r1)
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     1f
        lwz     %r3, 20(%r1)
        li      %r4, 1
        li      %r5, 1
        li      %r6, 0
        common  %r7
        lfs     %f1, 0x340(%r7)
        lfs     %f2, 0x344(%r7)
        bl      ftCo_80096900
1:      leave   32

        pad_to  0x80099C24
        .globl  ftCo_EscapeAir_IASA
ftCo_EscapeAir_IASA:
        open    40
        lwz     %r0, 0x2340(%r30)
        cmpwi   %r0, 0
        beq     5f
        lwz     %r5, 0x2344(%r30)
        lwz     %r6, 0x2348(%r30)
        lwz     %r7, 0x234C(%r30)
        stw     %r5, 16(%r1)
        stw     %r6, 20(%r1)
        stw     %r7, 24(%r1)
        mr      %r3, %r31
        addi    %r4, %r1, 28
        bl      ftCo_80095328
        cmpwi   %r3, 0
        beq     4f
        lwz     %r0, 28(%r1)
        cmpwi   %r0, 0
        beq     9f
        lwz     %r5, 16(%r1)
        lwz     %r6, 20(%r1)
        lwz     %r7, 24(%r1)
        stw     %r5, 0x80(%r30)
        stw     %r6, 0x84(%r30)
        stw     %r7, 0x88(%r30)
        b       9f
4:      mr      %r3, %r31
        bl      x_ftCo_800D705C
        lwz     %r5, 0x2340(%r30)
        addi    %r5, %r5, -1
        stw     %r5, 0x2340(%r30)
5:      mr      %r3, %r31
        bl      ftCo_800C3B10
        cmpwi   %r3, 0
        beq     9f
        lfs     %f1, 0x80(%r30)
        lfs     %f0, K_TENTH(%r2)
        fmuls   %f1, %f1, %f0
        stfs    %f1, 0x80(%r30)
9:      close   40

        pad_to  0x80099CEC
        .globl  ftCo_EscapeAir_Phys
ftCo_EscapeAir_Phys:
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 0x2200(%r4)
        cmpwi   %r0, 0
        beq     1f
        bl      ft_80084DB0
        b       2f
1:      common  %r5
        lfs     %f0, 0x80(%r4)
        lfs     %f1, 0x33C(%r5)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x80(%r4)
        lfs     %f0, 0x84(%r4)
        lfs     %f1, 0x33C(%r5)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x84(%r4)
2:      leave   8

        pad_to  0x80099D48
        land_on 0x80099D70

        pad_to  0x80099D70
        .globl  ftCo_80099D70
ftCo_80099D70:
        enter   8
        common  %r5
        li      %r4, 0
        lfs     %f1, 0x344(%r5)
        bl      ftCo_LandingFallSpecial_Enter
        leave   8

        # the rebound: the entry exactly as its guest code
        pad_to  0x80099D9C
        .globl  ftCo_80099D9C
ftCo_80099D9C:
        mflr    %r0
        li      %r4, 237
        stw     %r0, 4(%r1)
        li      %r5, 0
        li      %r6, 0
        stwu    %r1, -32(%r1)
        stw     %r31, 28(%r1)
        lfs     %f1, -0x7350(%r2)
        lwz     %r31, 0x2C(%r3)
        fmr     %f3, %f1
        lfs     %f2, -0x734C(%r2)
        bl      Fighter_ChangeMotionState
        lfs     %f1, -0x7348(%r2)
        mr      %r3, %r31
        lfs     %f0, 0x1AC(%r31)
        lfs     %f3, 0x191C(%r31)
        fadds   %f0, %f1, %f0
        fdivs   %f0, %f0, %f3
        stfs    %f0, 0x2344(%r31)
        lwz     %r4, -0x514C(%r13)
        lfs     %f2, 0x1920(%r31)
        lfs     %f1, 0x3D8(%r4)
        lfs     %f0, 0x3DC(%r4)
        fneg    %f2, %f2
        fmadds  %f0, %f3, %f1, %f0
        fmuls   %f0, %f2, %f0
        stfs    %f0, 0x2340(%r31)
        lfs     %f1, 0x2340(%r31)
        bl      ftCommon_800804A0
        lwz     %r0, 36(%r1)
        lwz     %r31, 28(%r1)
        addi    %r1, %r1, 32
        mtlr    %r0
        blr

        pad_to  0x80099E24
        call_only ftCo_80099E44

        pad_to  0x80099E44
        .globl  ftCo_80099E44
ftCo_80099E44:
        enter   8
        lwz     %r4, 0x2C(%r3)
        lfs     %f2, 0x2344(%r4)
        li      %r4, 238
        li      %r5, 0
        li      %r6, 0
        lfs     %f1, K_ZERO(%r2)
        fmr     %f3, %f1
        bl      Fighter_ChangeMotionState
        leave   8

        pad_to  0x80099E80
        anim_end ft_8008A2BC
        pad_to  0x80099EBC
        blr
        pad_to  0x80099EC0
        .globl  ftCo_Rebound_Phys
ftCo_Rebound_Phys:
        enter   8
        lwz     %r4, 0x2C(%r3)
        lfs     %f1, 0x2340(%r4)
        lfs     %f0, K_ZERO(%r2)
        fcmpu   %cr0, %f1, %f0
        beq     1f
        stfs    %f0, 0x2340(%r4)
        b       2f
1:      bl      ft_80084F3C
2:      leave   8
        pad_to  0x80099EFC
        call_only ft_80083F88
        pad_to  0x80099F1C
        # the air dodge entry's tail, out of line (no calls), off the next
        # function's first word
        blr
escape_air_tail:
        lfd     %f31, 24(%r1)
        lwz     %r29, 36(%r1)
        close   48
