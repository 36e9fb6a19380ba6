# The rapid-jab unit (rapid jab, special-move dispatch, item catch) at its
# guest addresses, written from its steps.
        .text
        .set    BASE, 0x800D6824
        .include "sub24d_guest.inc"
        .include "ft_attack_guest.inc"

        # the kind's entry of \table (low bits cleared) through CTR, r3 = gobj
        # when the timer byte \timer is 0 and the entry is not
        .macro  dispatch table, timer
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 4(%r4)
        slwi    %r0, %r0, 2
        lis     %r5, \table@ha
        addi    %r5, %r5, \table@l
        lwzx    %r6, %r5, %r0
        cmplwi  %r6, 0
        beq     1f
        lbz     %r6, \timer(%r4)
        cmplwi  %r6, 0
        bne     1f
        lwzx    %r12, %r5, %r0
        rlwinm  %r12, %r12, 0, 0, 29
        mtctr   %r12
        bctrl
        li      %r3, 1
        b       2f
1:      li      %r3, 0
2:      leave   8
        .endm

        .set    ftData_SpecialAirHi, 0x803C146C
        .set    ftData_SpecialN, 0x803C167C
        .set    ftData_SpecialLw, 0x803C1700
        .set    ftData_SpecialHi, 0x803C1784

        # the catch conditions on the Fighter in \fp, on to \fail
        .macro  catch_conditions fp, fail
        lwz     %r0, 0x1974(\fp)
        cmplwi  %r0, 0
        bne     \fail
        test_word \fp, 0x65C, 0
        beq     \fail
        test_word \fp, 0x668, 23
        beq     \fail
        test_byte \fp, 0x2224, 0x40
        bne     \fail
        lbz     %r0, 0x683(\fp)
        common  %r5
        lwz     %r6, 0x1C(%r5)
        cmpw    %r0, %r6
        blt     \fail
        .endm

        # the rapid-jab loop's animation; the end as \end_state or through r29
        .macro  loop_anim size, through_r29
        open    \size
        .if     \through_r29
        stw     %r29, \size - 12(%r1)
        mr      %r29, %r4
        .endif
        lfs     %f1, 0x894(%r30)
        lfs     %f0, K_ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     1f
        lfs     %f0, 0x89C(%r30)
        fcmpo   %cr0, %f1, %f0
        bge     1f
        li      %r0, 1
        stw     %r0, 0x2340(%r30)
        mr      %r3, %r31
        bl      ft_800892A0
        mr      %r3, %r31
        bl      ft_80089824
1:      test_byte %r30, 0x2210, 0x10
        beq     9f
        clear_bit %r30, 0x2210, 0x10
        lwz     %r0, 0x2340(%r30)
        cmpwi   %r0, 0
        beq     2f
        lwz     %r0, 0x2344(%r30)
        cmpwi   %r0, 0
        bne     2f
        mr      %r3, %r31
        .if     \through_r29
        rlwinm  %r12, %r29, 0, 0, 29
        mtctr   %r12
        bctrl
        .else
        change  49, 0
        .endif
        b       9f
2:      mr      %r3, %r31
        bl      ftpickupitem_80094790
        cmpwi   %r3, 0
        bne     9f
        li      %r0, 0
        stw     %r0, 0x2344(%r30)
9:
        .if     \through_r29
        lwz     %r29, \size - 12(%r1)
        .endif
        close   \size
        .endm

        # the rapid jab's start: state 47 or the id in r29
        .macro  rapid_start through_r29
        open    40
        .if     \through_r29
        stw     %r29, 28(%r1)
        mr      %r29, %r4
        .endif
        bl      ftpickupitem_80094790
        cmpwi   %r3, 0
        bne     1f
        li      %r0, 0
        stw     %r0, 0x2210(%r30)
        mr      %r3, %r31
        .if     \through_r29
        mr      %r4, %r29
        .else
        li      %r4, 47
        .endif
        change_to_r4
        mr      %r3, %r31
        bl      ftAnim_8006EBA4
        li      %r0, 0
        stw     %r0, 0x2340(%r30)
        stw     %r0, 0x2344(%r30)
1:
        .if     \through_r29
        lwz     %r29, 28(%r1)
        .endif
        close   40
        .endm

start:
        .globl  ftCo_800D6824
ftCo_800D6824:
        dispatch ftData_SpecialN, 0x689

        pad_to  0x800D688C
        .globl  ftCo_800D688C
ftCo_800D688C:
        li      %r6, 0
        test_word %r3, 0x668, 22
        beq     1f
        common  %r4
        lfs     %f0, 0x21C(%r4)
        fneg    %f0, %f0
        lfs     %f1, 0x624(%r3)
        fcmpo   %cr0, %f1, %f0
        bge     1f
        li      %r6, 1
1:      mr      %r3, %r6
        blr

        pad_to  0x800D68C0
        .globl  ftCo_800D68C0
ftCo_800D68C0:
        dispatch ftData_SpecialLw, 0x687

        pad_to  0x800D6928
        .globl  ftCo_800D6928
ftCo_800D6928:
        mr      %r5, %r3
        li      %r3, 0
        test_word %r5, 0x668, 22
        beqlr
        common  %r4
        lfs     %f0, 0x21C(%r4)
        lfs     %f1, 0x624(%r5)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bnelr
        li      %r3, 1
        blr

        pad_to  0x800D695C
        .globl  ftCo_Attack100_CheckInput
ftCo_Attack100_CheckInput:
        dispatch ftData_SpecialHi, 0x686

        pad_to  0x800D69C4
        .globl  ftCo_800D69C4
ftCo_800D69C4:
        enter   8
        lwz     %r4, 0x2C(%r3)
        lwz     %r0, 4(%r4)
        slwi    %r0, %r0, 2
        lis     %r5, ftData_SpecialHi@ha
        addi    %r5, %r5, ftData_SpecialHi@l
        lwzx    %r6, %r5, %r0
        cmplwi  %r6, 0
        beq     1f
        lbz     %r6, 0x686(%r4)
        cmplwi  %r6, 0
        bne     1f
        lbz     %r6, 0x68B(%r4)
        common  %r7
        lwz     %r7, 0x1C(%r7)
        cmpw    %r6, %r7
        blt     1f
        lis     %r5, ftData_SpecialAirHi@ha
        addi    %r5, %r5, ftData_SpecialAirHi@l
        lwzx    %r12, %r5, %r0
        rlwinm  %r12, %r12, 0, 0, 29
        mtctr   %r12
        bctrl
        li      %r3, 1
        b       2f
1:      li      %r3, 0
2:      leave   8

        pad_to  0x800D6A50
        .globl  ftCo_Attack_800D6A50
ftCo_Attack_800D6A50:
        enter   8
        lwz     %r4, 0x2C(%r3)
        test_word %r4, 0x668, 23
        bne     1f
        test_word %r4, 0x66C, 23
        beq     2f
1:      lwz     %r5, 0x1A54(%r4)
        addi    %r5, %r5, 1
        stw     %r5, 0x1A54(%r4)
2:      lwz     %r5, 0x1A54(%r4)
        lwz     %r6, 0x1A8(%r4)
        cmpw    %r5, %r6
        blt     3f
        test_byte %r4, 0x2218, 0x20
        beq     3f
        bl      fn_800D6AC4
        li      %r3, 1
        b       4f
3:      li      %r3, 0
4:      leave   8

        pad_to  0x800D6AC4
        .globl  fn_800D6AC4
fn_800D6AC4:
        by_kind 24, ftLt_Attack100Start_Enter, fn_800D6B8C

        pad_to  0x800D6B00
        .globl  ftCo_800D6B00
ftCo_800D6B00:
        rapid_start 1

        pad_to  0x800D6B8C
        .globl  fn_800D6B8C
fn_800D6B8C:
        rapid_start 0

        pad_to  0x800D6C0C
        .globl  ftCo_Attack100Start_Anim
ftCo_Attack100Start_Anim:
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     1f
        mr      %r3, %r31
        change  48, 0x2000000
1:      lwz     %r31, 20(%r1)
        leave   24

        pad_to  0x800D6C60
        .globl  ftCo_800D6C60
ftCo_800D6C60:
        loop_anim 40, 1

        pad_to  0x800D6D48
        .globl  ftCo_Attack100Loop_Anim
ftCo_Attack100Loop_Anim:
        loop_anim 32, 0

        pad_to  0x800D6E34
        anim_end ft_8008A2BC

        pad_to  0x800D6E70
        .globl  ftCo_Attack100Loop_IASA
ftCo_Attack100Loop_IASA:
        lwz     %r4, 0x2C(%r3)
        test_word %r4, 0x668, 23
        bne     1f
        test_word %r4, 0x66C, 23
        beqlr
1:      li      %r0, 1
        stw     %r0, 0x2344(%r4)
        blr

        pad_to  0x800D6E98
        call_only ft_80084FA8
        pad_to  0x800D6EB8
        call_only ft_80084FA8
        pad_to  0x800D6ED8
        call_only ft_80084FA8
        pad_to  0x800D6EF8
        call_only ft_80084104
        pad_to  0x800D6F18
        call_only ft_80084104
        pad_to  0x800D6F38
        call_only ft_80084104

        pad_to  0x800D6F58
        .globl  fn_800D6F58
fn_800D6F58:
        open    40
        stw     %r29, 28(%r1)
        stw     %r28, 24(%r1)
        mr      %r29, %r4
        lwz     %r0, 0x1974(%r30)
        cmplwi  %r0, 0
        beq     1f
        stw     %r29, 0x1978(%r30)
        b       2f
1:      stw     %r29, 0x1974(%r30)
2:      mr      %r3, %r31
        li      %r4, 1
        bl      ftpickupitem_80094818
        lwz     %r3, 0x1974(%r30)
        bl      itGetKind
        cmpwi   %r3, 29
        li      %r28, 0
        beq     3f
        lwz     %r4, 0x10C(%r30)
        lwz     %r4, 8(%r4)
        lbz     %r28, 16(%r4)
3:      lbz     %r3, 0xC(%r30)
        lbz     %r4, 0x221F(%r30)
        rlwinm  %r4, %r4, 29, 31, 31
        mr      %r5, %r29
        bl      pl_8003E854
        mr      %r3, %r29
        mr      %r4, %r31
        mr      %r5, %r28
        bl      Item_8026AB54
        mr      %r3, %r31
        mr      %r4, %r29
        bl      ftpickupitem_8009447C
        lwz     %r4, 0x10C(%r30)
        lwz     %r4, 8(%r4)
        lbz     %r0, 16(%r4)
        slwi    %r0, %r0, 4
        lwz     %r4, 0x5E8(%r30)
        lwzx    %r7, %r4, %r0
        mr      %r3, %r31
        addi    %r4, %r30, 0x60C
        li      %r5, 0
        li      %r6, 1058
        crclr   6
        bl      efAsync_Spawn
        set_bit %r30, 0x2224, 0x40
        lwz     %r28, 24(%r1)
        lwz     %r29, 28(%r1)
        close   40

        pad_to  0x800D705C
        .globl  ftCo_800D705C
ftCo_800D705C:
        lwz     %r4, 0x2C(%r3)
        catch_conditions %r4, 1f
        lwz     %r0, 0x414(%r5)
        sth     %r0, 0x209C(%r4)
        li      %r3, 1
        blr
1:      li      %r3, 0
        blr

        pad_to  0x800D7100
        .globl  ftCo_800D7100
ftCo_800D7100:
        open    24
        catch_conditions %r30, 1f
        mr      %r3, %r31
        li      %r4, 1
        bl      ftpickupitem_800942A0
        cmplwi  %r3, 0
        beq     1f
        mr      %r4, %r3
        mr      %r3, %r31
        bl      fn_800D6F58
        li      %r3, 1
        b       2f
1:      li      %r3, 0
2:      close   24

        pad_to  0x800D71D8
        .globl  ftCo_800D71D8
ftCo_800D71D8:
        open    24
        lhz     %r0, 0x209C(%r30)
        cmplwi  %r0, 0
        beq     9f
        mr      %r3, %r31
        li      %r4, 1
        bl      ftpickupitem_800942A0
        stw     %r3, 12(%r1)
        lhz     %r5, 0x209C(%r30)
        addi    %r5, %r5, -1
        sth     %r5, 0x209C(%r30)
        rlwinm. %r5, %r5, 0, 16, 31
        bne     1f
        set_bit %r30, 0x2224, 0x40
1:      lwz     %r4, 12(%r1)
        cmplwi  %r4, 0
        beq     9f
        mr      %r3, %r31
        bl      fn_800D6F58
        li      %r0, 0
        sth     %r0, 0x209C(%r30)
9:      close   24

        pad_to  0x800D7268
        .globl  ftCo_800D7268
ftCo_800D7268:
        enter   8
        lwz     %r0, 4(%r3)
        cmpwi   %r0, 4
        bne     1f
        lwz     %r3, 0(%r3)
        bl      ftPv_SpecialN_800F1CD8
        b       2f
1:      li      %r3, 0
2:      leave   8
        pad_to  0x800D72A0
