# The throw unit's entries and its release written from their steps at their
# guest addresses: the direction store, the air drop, the light and heavy
# entries, the ground chooser with its entry, the release velocity, the
# animation callback and the per-frame release. Constants lie in small data
# at the offsets below, which the tests fill.
        .globl  ftCo_80095700
        .globl  ftCo_80095744
        .globl  ftCo_800957F4
        .globl  ftCo_800958FC
        .globl  ftCo_80095A30
        .globl  ftCo_80095D5C
        .globl  ftCo_ItemThrow_Anim
        .globl  ftCo_80095EFC
        .text
        .set    BASE, 0x80095700
        .include "sub24d_guest.inc"
        .include "ft_item_throw_guest.inc"

        # f\out = the throw's rate for the id in \id (fp in r31); f31 holds
        # the factor across the call.
        .macro  rate_factor id
        lfs     %f31, C_ONE(%r2)
        cmpwi   \id, 108
        blt     100f
        lwz     %r3, CD(%r13)
        lfs     %f0, 0x400(%r3)
        fmuls   %f31, %f31, %f0
100:    lwz     %r3, 0x1974(%r31)
        bl      itGetDamageMultiplier
        lfs     %f0, C_ONE(%r2)
        fdivs   %f0, %f0, %f1
        fmuls   %f31, %f31, %f0
        .endm

        # the direction store for the id in \id (fp in r31)
        .macro  direction id
        lfs     %f0, 0x2C(%r31)
        cmpwi   \id, 95
        beq     100f
        cmpwi   \id, 101
        beq     100f
        cmpwi   \id, 105
        beq     100f
        cmpwi   \id, 109
        beq     100f
        cmpwi   \id, 113
        beq     100f
        cmpwi   \id, 117
        bne     101f
100:    fneg    %f0, %f0
101:    stfs    %f0, 0x2340(%r31)
        .endm

        .macro  save_entry size
        enter   \size
        stw     %r31, \size - 4(%r1)
        stw     %r30, \size - 8(%r1)
        stw     %r29, \size - 12(%r1)
        stfd    %f31, \size - 24(%r1)
        .endm

        .macro  restore_entry size
        lfd     %f31, \size - 24(%r1)
        lwz     %r29, \size - 12(%r1)
        lwz     %r30, \size - 8(%r1)
        lwz     %r31, \size - 4(%r1)
        leave   \size
        .endm

        .macro  clear_overrides
        li      %r0, 0
        stw     %r0, 0x2200(%r31)
        stw     %r0, 0x2204(%r31)
        stw     %r0, 0x2210(%r31)
        .endm

        # the state change to the id in r29 at rate f31, then the animation
        # step (gobj in r30)
        .macro  change_state
        mr      %r3, %r30
        mr      %r4, %r29
        li      %r5, 0
        li      %r6, 0
        lfs     %f1, C_ZERO(%r2)
        fmr     %f2, %f31
        lfs     %f3, C_ZERO(%r2)
        bl      Fighter_ChangeMotionState
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        .endm

        .macro  install_release
        lis     %r0, 0x8009
        ori     %r0, %r0, 0x5EFC
        stw     %r0, 0x21BC(%r31)
        .endm

start:
ftCo_80095700:
        lwz     %r5, 0x2C(%r3)
        lfs     %f0, 0x2C(%r5)
        cmpwi   %r4, 95
        beq     1f
        cmpwi   %r4, 101
        beq     1f
        cmpwi   %r4, 105
        beq     1f
        cmpwi   %r4, 109
        beq     1f
        cmpwi   %r4, 113
        beq     1f
        cmpwi   %r4, 117
        bne     2f
1:      fneg    %f0, %f0
2:      stfs    %f0, 0x2340(%r5)
        blr

        pad_to  0x80095744
ftCo_80095744:
        enter   48
        stw     %r31, 44(%r1)
        stw     %r30, 40(%r1)
        stw     %r29, 36(%r1)
        stw     %r28, 32(%r1)
        mr      %r30, %r3
        mr      %r29, %r4
        lwz     %r31, 0x2C(%r3)
        lfs     %f0, C_ZERO(%r2)
        stfs    %f0, 0x1C(%r1)
        stfs    %f0, 0x18(%r1)
        stfs    %f0, 0x14(%r1)
        bl      ftGetParasolStatus
        li      %r28, 0
        cmpwi   %r3, -1
        beq     2f
        li      %r28, 1
        lwz     %r0, 0x10(%r31)
        mr      %r3, %r30
        cmpwi   %r0, 146
        bne     1f
        bl      ftCo_800968C8
        b       2f
1:      bl      ftCo_Fall_Enter
2:      cmplwi  %r29, 0
        beq     3f
        stw     %r28, 0(%r29)
3:      lwz     %r3, 0x1974(%r31)
        addi    %r4, %r1, 0x14
        lfs     %f1, C_ONE(%r2)
        bl      Item_8026ABD8
        lwz     %r28, 32(%r1)
        lwz     %r29, 36(%r1)
        lwz     %r30, 40(%r1)
        lwz     %r31, 44(%r1)
        leave   48

        pad_to  0x800957F4
ftCo_800957F4:
        save_entry 56
        mr      %r30, %r3
        mr      %r29, %r4
        lwz     %r31, 0x2C(%r3)
        clear_overrides
        rate_factor %r29
        stfs    %f31, 0x2344(%r31)
        direction %r29
        change_state
        install_release
        mr      %r3, %r30
        bl      ftCo_80095EFC
        restore_entry 56

        pad_to  0x800958FC
ftCo_800958FC:
        save_entry 56
        mr      %r30, %r3
        mr      %r29, %r4
        lwz     %r31, 0x2C(%r3)
        clear_overrides
        rate_factor %r29
        direction %r29
        change_state
        install_release
        lis     %r0, 0x8009
        ori     %r0, %r0, 0x74C4
        stw     %r0, 0x21DC(%r31)
        lbz     %r0, 0x2222(%r31)
        rlwinm. %r0, %r0, 0, 24, 24
        beq     1f
        lis     %r0, 0x8009
        ori     %r0, %r0, 0x61D0
        stw     %r0, 0x21A4(%r31)
        lis     %r0, 0x8009
        ori     %r0, %r0, 0x6498
        stw     %r0, 0x21A8(%r31)
1:      mr      %r3, %r30
        bl      ftCo_80095EFC
        restore_entry 56

        pad_to  0x80095A30
        # Ground chooser: the stick read anew at every test.
ftCo_80095A30:
        save_entry 80
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        # sideways strong
        lwz     %r3, CD(%r13)
        lfs     %f1, 0x620(%r31)
        fabs    %f1, %f1
        lfs     %f0, 0x3C(%r3)
        fcmpu   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     2f
        lbz     %r0, 0x673(%r31)
        to_float_u %f1, %r0, 0x10
        lwz     %r3, CD(%r13)
        lwz     %r0, 0x40(%r3)
        to_float_s %f2, %r0, 0x18
        lfs     %f0, 0x44(%r3)
        fadds   %f2, %f2, %f0
        fcmpu   %cr0, %f2, %f1
        ble     2f
        lfs     %f1, 0x620(%r31)
        lfs     %f0, 0x2C(%r31)
        fmuls   %f1, %f1, %f0
        lfs     %f0, C_ZERO(%r2)
        li      %r29, 108
        fcmpu   %cr0, %f1, %f0
        cror    2, 1, 2
        beq     8f
        li      %r29, 109
        b       8f
        # up strong
2:      lwz     %r3, CD(%r13)
        lfs     %f1, 0x624(%r31)
        lfs     %f0, 0xCC(%r3)
        fcmpu   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     3f
        lbz     %r0, 0x674(%r31)
        to_float_u %f1, %r0, 0x20
        lwz     %r3, CD(%r13)
        lfs     %f2, 0xD0(%r3)
        lfs     %f0, 0x148(%r31)
        fadds   %f2, %f2, %f0
        li      %r29, 110
        fcmpu   %cr0, %f2, %f1
        bgt     8f
        # down strong
3:      lwz     %r3, CD(%r13)
        lfs     %f1, 0x624(%r31)
        lfs     %f0, 0xD4(%r3)
        fcmpu   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     4f
        lbz     %r0, 0x674(%r31)
        to_float_u %f1, %r0, 0x28
        lwz     %r3, CD(%r13)
        lfs     %f2, 0xD8(%r3)
        li      %r29, 111
        fcmpu   %cr0, %f2, %f1
        bgt     8f
        # sideways
4:      lwz     %r3, CD(%r13)
        lfs     %f1, 0x620(%r31)
        fabs    %f1, %f1
        lfs     %f0, 0x98(%r3)
        fcmpu   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     5f
        mr      %r3, %r31
        bl      ftCo_GetLStickAngle
        lfs     %f0, C_ZERO(%r2)
        fcmpu   %cr0, %f1, %f0
        bge     41f
        mr      %r3, %r31
        bl      ftCo_GetLStickAngle
        fneg    %f1, %f1
        b       42f
41:     mr      %r3, %r31
        bl      ftCo_GetLStickAngle
42:     lwz     %r3, CD(%r13)
        lfs     %f0, 0x20(%r3)
        fcmpu   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     5f
        lfs     %f1, 0x620(%r31)
        lfs     %f0, 0x2C(%r31)
        fmuls   %f1, %f1, %f0
        lfs     %f0, C_ZERO(%r2)
        li      %r29, 94
        fcmpu   %cr0, %f1, %f0
        cror    2, 1, 2
        beq     8f
        li      %r29, 95
        b       8f
        # up
5:      lwz     %r3, CD(%r13)
        lfs     %f1, 0x624(%r31)
        lfs     %f0, 0xAC(%r3)
        fcmpu   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     6f
        mr      %r3, %r31
        bl      ftCo_GetLStickAngle
        lwz     %r3, CD(%r13)
        lfs     %f0, 0x20(%r3)
        li      %r29, 96
        fcmpu   %cr0, %f1, %f0
        bgt     8f
        # down
6:      lwz     %r3, CD(%r13)
        lfs     %f1, 0x624(%r31)
        lfs     %f0, 0xB0(%r3)
        fcmpu   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     7f
        mr      %r3, %r31
        bl      ftCo_GetLStickAngle
        lwz     %r3, CD(%r13)
        lfs     %f0, 0x20(%r3)
        fneg    %f0, %f0
        li      %r29, 97
        fcmpu   %cr0, %f1, %f0
        blt     8f
        # neutral
7:      lwz     %r3, 0x1974(%r31)
        bl      it_8026B30C
        li      %r29, 94
        cmpwi   %r3, 0
        beq     8f
        li      %r29, 99
        # the entry
8:      clear_overrides
        rate_factor %r29
        stfs    %f31, 0x2344(%r31)
        mr      %r3, %r30
        mr      %r4, %r29
        bl      ftCo_80095700
        change_state
        install_release
        mr      %r3, %r30
        bl      ftCo_80095EFC
        restore_entry 80

        pad_to  0x80095D5C
        # Release velocity: r3 = fp, r4 = out.
ftCo_80095D5C:
        save_entry 56
        mr      %r31, %r3
        mr      %r30, %r4
        lwz     %r29, 0x2200(%r31)
        lfs     %f1, C_ONE(%r2)
        cmplwi  %r29, 0
        beq     1f
        rlwinm  %r0, %r29, 20, 22, 31
        to_float_u %f0, %r0, 0x18
        lfs     %f1, C_HUNDREDTH(%r2)
        fmuls   %f1, %f1, %f0
1:      lwz     %r3, 0x10(%r31)
        mulli   %r3, %r3, 12
        lwz     %r4, TABLE(%r13)
        add     %r5, %r4, %r3
        lfs     %f2, 0x1C0(%r31)
        lfs     %f0, -1128(%r5)
        fmuls   %f0, %f2, %f0
        fmuls   %f31, %f1, %f0
        lfs     %f1, -1124(%r5)
        cmplwi  %r29, 0
        beq     3f
        lha     %r0, 0x2202(%r31)
        slwi    %r0, %r0, 20
        srawi   %r0, %r0, 20
        cmpwi   %r0, 361
        beq     2f
        to_float_s %f0, %r0, 0x10
        lfs     %f1, C_DEGREE(%r2)
        fmuls   %f1, %f1, %f0
2:      li      %r0, 0
        stw     %r0, 0x2200(%r31)
3:      frsp    %f1, %f1
        stfs    %f1, 0x8(%r1)
        bl      cosf
        fmuls   %f0, %f31, %f1
        lfs     %f2, 0x2340(%r31)
        fmuls   %f0, %f2, %f0
        stfs    %f0, 0(%r30)
        lfs     %f1, 0x8(%r1)
        bl      sinf
        fmuls   %f0, %f31, %f1
        stfs    %f0, 4(%r30)
        lfs     %f0, C_ZERO(%r2)
        stfs    %f0, 8(%r30)
        restore_entry 56

        pad_to  0x80095E80
ftCo_ItemThrow_Anim:
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        lbz     %r0, 0x2210(%r4)
        rlwinm. %r5, %r0, 0, 28, 28
        beq     1f
        rlwinm  %r0, %r0, 0, 29, 27
        stb     %r0, 0x2210(%r4)
        lfs     %f0, 0x2C(%r4)
        fneg    %f0, %f0
        stfs    %f0, 0x2C(%r4)
1:      mr      %r3, %r31
        bl      ftAnim_IsFramesRemaining
        cmpwi   %r3, 0
        bne     2f
        mr      %r3, %r31
        bl      ftCommon_8007D92C
2:      lwz     %r31, 20(%r1)
        leave   24

        pad_to  0x80095EFC
        # The release, every frame of a throw.
ftCo_80095EFC:
        enter   88
        stw     %r31, 84(%r1)
        stw     %r30, 80(%r1)
        stfd    %f31, 72(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r0, 0x1974(%r31)
        cmplwi  %r0, 0
        beq     9f
        lwz     %r3, 0x1974(%r31)
        bl      it_80272C90
        li      %r4, 0
        addi    %r5, %r1, 0x30
        bl      lb_8000B1CC
        lbz     %r0, 0x2210(%r31)
        rlwinm. %r0, %r0, 0, 27, 27
        bne     1f
        lwz     %r3, 0x30(%r1)
        lwz     %r4, 0x34(%r1)
        lwz     %r5, 0x38(%r1)
        stw     %r3, 0x2348(%r31)
        stw     %r4, 0x234C(%r31)
        stw     %r5, 0x2350(%r31)
        b       9f
1:      lbz     %r0, 0x2210(%r31)
        rlwinm  %r0, %r0, 0, 28, 26
        stb     %r0, 0x2210(%r31)
        mr      %r3, %r31
        addi    %r4, %r1, 0x24
        bl      ftCo_80095D5C
        lwz     %r3, 0x2204(%r31)
        lfs     %f0, C_ONE(%r2)
        stfs    %f0, 0x8(%r1)
        cmplwi  %r3, 0
        beq     2f
        clrlwi  %r0, %r3, 10
        to_float_u %f0, %r0, 0x40
        lfs     %f1, C_HUNDREDTH(%r2)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x8(%r1)
        li      %r0, 0
        stw     %r0, 0x2204(%r31)
2:      lfs     %f0, 0x2214(%r31)
        fneg    %f0, %f0
        lfs     %f1, 0x89C(%r31)
        fdivs   %f3, %f0, %f1
        lwz     %r3, 0x10(%r31)
        mulli   %r3, %r3, 12
        lwz     %r4, TABLE(%r13)
        add     %r5, %r4, %r3
        lfs     %f0, -1120(%r5)
        lfs     %f1, 0x1C4(%r31)
        fmuls   %f0, %f1, %f0
        lfs     %f1, 0x8(%r1)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0x8(%r1)
        lfs     %f31, 0x8(%r1)
        lfs     %f0, 0x30(%r1)
        lfs     %f1, 0x2348(%r31)
        fsubs   %f1, %f1, %f0
        lfs     %f0, 0x30(%r1)
        fmadds  %f1, %f3, %f1, %f0
        stfs    %f1, 0x18(%r1)
        lfs     %f0, 0x34(%r1)
        lfs     %f1, 0x234C(%r31)
        fsubs   %f1, %f1, %f0
        lfs     %f0, 0x34(%r1)
        fmadds  %f1, %f3, %f1, %f0
        stfs    %f1, 0x1C(%r1)
        lfs     %f0, C_ZERO(%r2)
        stfs    %f0, 0x20(%r1)
        lbz     %r3, 0xC(%r31)
        lbz     %r4, 0x221F(%r31)
        rlwinm  %r4, %r4, 29, 31, 31
        lwz     %r5, 0x1974(%r31)
        bl      pl_8003E978
        lwz     %r0, 0x10(%r31)
        cmpwi   %r0, 99
        bne     3f
        lwz     %r3, 0x1974(%r31)
        addi    %r4, %r1, 0x18
        addi    %r5, %r1, 0x24
        fmr     %f1, %f31
        bl      Item_8026AC74
        b       9f
3:      cmpwi   %r0, 108
        bge     5f
        lwz     %r3, 0x1974(%r31)
        bl      itIsHeavy
        li      %r4, 26
        cmpwi   %r3, 1
        bne     4f
        li      %r4, 28
4:      mr      %r3, %r31
        li      %r5, 0
        bl      ftCommon_8007EBAC
        lwz     %r3, 0x1974(%r31)
        addi    %r4, %r1, 0x18
        addi    %r5, %r1, 0x24
        li      %r6, 0
        fmr     %f1, %f31
        bl      Item_8026AD20
        b       9f
5:      lwz     %r3, 0x1974(%r31)
        bl      itIsHeavy
        li      %r4, 27
        cmpwi   %r3, 1
        bne     6f
        li      %r4, 29
6:      mr      %r3, %r31
        li      %r5, 0
        bl      ftCommon_8007EBAC
        lwz     %r3, 0x1974(%r31)
        addi    %r4, %r1, 0x18
        addi    %r5, %r1, 0x24
        li      %r6, 1
        fmr     %f1, %f31
        bl      Item_8026AD20
9:      lfd     %f31, 72(%r1)
        lwz     %r30, 80(%r1)
        lwz     %r31, 84(%r1)
        leave   88
        pad_to  0x80096120
