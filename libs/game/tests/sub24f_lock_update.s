# The fighter's motion process with its knockback decay written from its
# steps at its guest address, the lockstep oracle of its port. One bl per
# call site, in the order the steps make the calls. 0.0 and 1.0 are the
# small-data singles at 0x804D8254 and 0x804D8250; the square root's 0.5 and
# 3.0 are doubles of the test's own (0x804D8290, 0x804D8298).

        .set    BASE, 0x8006B82C
        .set    ZERO, 0x804D8254
        .set    ONE, 0x804D8250
        .set    HALF, 0x804D8290
        .set    THREE, 0x804D8298
        .set    ftCo_800C0A98, 0x800C0A98
        .set    ftCommon_PadrowGetKnockbackDeaccelX, 0x8007CDA4
        .set    ftCommon_PadrowGetKnockbackDeaccelY, 0x8007CDF8
        .set    ftCommon_PadrowKnockbackDeaccel, 0x8007CD6C
        .set    atan2f, 0x80022C30
        .set    cosf, 0x80326240
        .set    sinf, 0x803263D4
        .set    ft_GetGroundFrictionMultiplier, 0x80084A40
        .set    ftCommon_ApplyGroundedKnockbackFriction, 0x8007CCA0
        .set    ftCommon_ApplyShieldKnockbackFriction, 0x8007CE4C
        .set    PSVECAdd, 0x80342D54
        .set    ftAnim_80070FD0, 0x80070FD0
        .set    ftColl_GetWindOffsetVec, 0x8007B924
        .set    ftColl_80076528, 0x80076528
        .set    mpGetSpeed, 0x800567C0
        .set    ftCo_800D3158, 0x800D3158
        .set    Stage_CalcUnkCamYBounds, 0x80224BC4
        .set    Stage_CalcUnkCamY, 0x80224B98
        .set    ft_PlaySFX, 0x80088148
        .set    un_80322258, 0x80322258
        .set    ftColl_8007AF28, 0x8007AF28
        .set    OSReport, 0x803456A8
        .set    __assert, 0x80388220

        .include "sub24f_lock.inc"

        # the inline single square root of f1 (f0 holds 0.0): three Newton
        # steps on the estimate, then x times it rounded to single
        .macro  sqrt_f1
        fcmpo   %cr0, %f1, %f0
        ble     .Lsqrt_done\@
        frsqrte %f2, %f1
        lfd2    %f3, HALF
        lfd2    %f4, THREE
        .rept   3
        fmul    %f0, %f3, %f2
        fmul    %f5, %f2, %f2
        fnmsub  %f5, %f1, %f5, %f4
        fmul    %f2, %f0, %f5
        .endr
        fmul    %f1, %f1, %f2
        frsp    %f1, %f1
.Lsqrt_done\@:
        .endm

        # the decay of one knockback velocity: fields x, y and floor speed g,
        # common data d and k, its friction function, the rule of the pad
        # row, the first two fields cleared when the air speed is below d
        .macro  decay x, y, g, d, k, friction, padrow, c1, c2
        lfs     %f1, \x(%r30)
        lfs2    %f0, ZERO
        fcmpo   %cr0, %f1, %f0
        bne     .Lgo\@
        lfs     %f2, \y(%r30)
        fcmpo   %cr0, %f2, %f0
        beq     .Ldone\@
.Lgo\@: lwz     %r0, 0xE0(%r30)
        cmplwi  %r0, 1
        bne     .Lground\@
        .if     \padrow
        lbz     %r0, 0x2228(%r30)
        rlwinm. %r0, %r0, 27, 31, 31      # padrow_kb_decel
        beq     .Lair\@
        mr      %r3, %r30
        call    ftCommon_PadrowGetKnockbackDeaccelX
        fmr     %f2, %f1
        lfs     %f1, \x(%r30)
        call    ftCommon_PadrowKnockbackDeaccel
        stfs    %f1, \x(%r30)
        mr      %r3, %r30
        call    ftCommon_PadrowGetKnockbackDeaccelY
        fmr     %f2, %f1
        lfs     %f1, \y(%r30)
        call    ftCommon_PadrowKnockbackDeaccel
        stfs    %f1, \y(%r30)
        lfs2    %f0, ZERO
        stfs    %f0, \g(%r30)
        b       .Ldone\@
        .endif
.Lair\@:
        lfs     %f1, \y(%r30)
        lfs     %f2, \x(%r30)
        call    atan2f
        fmr     %f31, %f1
        lfs     %f2, \x(%r30)
        lfs     %f3, \y(%r30)
        fmuls   %f0, %f3, %f3
        fmadds  %f1, %f2, %f2, %f0
        lfs2    %f0, ZERO
        sqrt_f1
        common  %r3
        lfs     %f0, \d(%r3)
        fcmpo   %cr0, %f1, %f0
        bge     .Ldecel\@
        lfs2    %f0, ZERO
        stfs    %f0, \c1(%r30)
        stfs    %f0, \c2(%r30)
        stfs    %f0, \g(%r30)
        b       .Ldone\@
.Ldecel\@:
        fmr     %f1, %f31
        call    cosf
        common  %r3
        lfs     %f2, \d(%r3)
        lfs     %f0, \x(%r30)
        fnmsubs %f0, %f2, %f1, %f0
        stfs    %f0, \x(%r30)
        fmr     %f1, %f31
        call    sinf
        common  %r3
        lfs     %f2, \d(%r3)
        lfs     %f0, \y(%r30)
        fnmsubs %f0, %f2, %f1, %f0
        stfs    %f0, \y(%r30)
        lfs2    %f0, ZERO
        stfs    %f0, \g(%r30)
        b       .Ldone\@
.Lground\@:
        lfs     %f0, \g(%r30)
        lfs2    %f2, ZERO
        fcmpo   %cr0, %f0, %f2
        bne     .Lfriction\@
        stfs    %f1, \g(%r30)
.Lfriction\@:
        mr      %r3, %r30
        call    ft_GetGroundFrictionMultiplier
        lfs     %f0, 0x128(%r30)
        fmuls   %f1, %f0, %f1
        common  %r3
        lfs     %f0, \k(%r3)
        fmuls   %f1, %f0, %f1
        mr      %r3, %r30
        call    \friction
        lfs     %f1, \g(%r30)
        lfs     %f0, 0x848(%r30)
        fmuls   %f0, %f0, %f1
        stfs    %f0, \x(%r30)
        lfs     %f0, 0x844(%r30)
        fneg    %f0, %f0
        fmuls   %f0, %f0, %f1
        stfs    %f0, \y(%r30)
.Ldone\@:
        .endm

        # PSVECAdd(a, b, out) with the three addresses formed before
        .macro  vec_add ra, oa, rb, ob, rc, oc
        addi    %r3, \ra, \oa
        addi    %r4, \rb, \ob
        addi    %r5, \rc, \oc
        call    PSVECAdd
        .endm

        # one coordinate of cur_pos: NaN goes to .Lreport
        .macro  nan_test off, slot
        lfs     %f0, \off(%r30)
        stfs    %f0, \slot(%r1)
        lwz     %r3, \slot(%r1)
        rlwinm  %r4, %r3, 0, 1, 8
        lis     %r5, 0x7F80
        cmpw    %r4, %r5
        bne     .Lnan\@
        clrlwi. %r4, %r3, 9
        bne     .Lreport
.Lnan\@:
        .endm

        .text
.Lstart:
        func    Fighter_procUpdate, 0x8006B82C
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -144(%r1)
        stfd    %f31, 128(%r1)
        stw     %r31, 124(%r1)
        stw     %r30, 120(%r1)
        mr      %r31, %r3
        lwz     %r30, 0x2C(%r3)
        lbz     %r0, 0x221F(%r30)
        rlwinm. %r0, %r0, 28, 31, 31      # is_sleeping
        bne     .Lexit
        lbz     %r0, 0x2219(%r30)
        rlwinm. %r0, %r0, 30, 31, 31      # hitlag_active
        beq     .Lmove
        lfs2    %f0, ZERO
        stfs    %f0, 0x54(%r1)
        stfs    %f0, 0x50(%r1)
        stfs    %f0, 0x4C(%r1)
        b       .Lafter_motion
.Lmove:
        lwz     %r3, 0x2064(%r30)
        cmplwi  %r3, 0
        beq     1f
        subi    %r0, %r3, 1
        stw     %r0, 0x2064(%r30)
1:      lwz     %r3, 0x2108(%r30)
        cmplwi  %r3, 0
        beq     2f
        subi    %r0, %r3, 1
        stw     %r0, 0x2108(%r30)
2:      mr      %r3, %r31
        call    ftCo_800C0A98
        callback %r30, 0x21A4
        decay   0x8C, 0x90, 0xF0, 0x204, 0x200, ftCommon_ApplyGroundedKnockbackFriction, 1, 0x90, 0x8C
        decay   0x98, 0x9C, 0xF4, 0x3E8, 0x3EC, ftCommon_ApplyShieldKnockbackFriction, 0, 0x90, 0x98
        # ground and own velocity
        lfs     %f0, 0xE4(%r30)
        lfs     %f1, 0xE8(%r30)
        fadds   %f0, %f0, %f1
        lfs     %f1, 0xEC(%r30)
        fadds   %f0, %f1, %f0
        stfs    %f0, 0xEC(%r30)
        lfs2    %f0, ZERO
        stfs    %f0, 0xE8(%r30)
        stfs    %f0, 0xE4(%r30)
        vec_add %r30, 0x80, %r30, 0x74, %r30, 0x80
        lfs2    %f0, ZERO
        stfs    %f0, 0x7C(%r30)
        stfs    %f0, 0x78(%r30)
        stfs    %f0, 0x74(%r30)
        copy3   %r1, 0x40, %r30, 0x80
        # velocity blend
        lwz     %r0, 0x1948(%r30)
        cmpwi   %r0, 0
        beq     .Lposition
        lwz     %r3, 0x194C(%r30)
        int_to_single %f1, %r3, 0x60, %r4, %f0
        lwz     %r3, 0x1948(%r30)
        int_to_single %f2, %r3, 0x68, %r4, %f0
        fdivs   %f0, %f1, %f2
        lfs2    %f1, ONE
        fsubs   %f2, %f1, %f0
        lfs     %f0, 0x80(%r30)
        lfs     %f1, 0xA4(%r30)
        fsubs   %f0, %f0, %f1
        fmadds  %f0, %f2, %f0, %f1
        stfs    %f0, 0x40(%r1)
        lfs     %f0, 0x84(%r30)
        lfs     %f1, 0xA8(%r30)
        fsubs   %f0, %f0, %f1
        fmadds  %f0, %f2, %f0, %f1
        stfs    %f0, 0x44(%r1)
        lwz     %r3, 0x194C(%r30)
        subi    %r0, %r3, 1
        stw     %r0, 0x194C(%r30)
        lwz     %r0, 0x194C(%r30)
        cmpwi   %r0, 0
        bne     .Lposition
        li      %r0, 0
        stw     %r0, 0x1948(%r30)
        # position
.Lposition:
        lfs     %f0, 0xB0(%r30)
        lfs     %f1, 0xF8(%r30)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0xB0(%r30)
        lfs     %f0, 0xB8(%r30)
        lfs     %f1, 0xFC(%r30)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0xB8(%r30)
        lbz     %r0, 0x2222(%r30)
        rlwinm. %r3, %r0, 31, 31, 31      # pending_delta_active
        beq     1f
        rlwinm. %r0, %r0, 0, 31, 31       # pending_delta_bypass
        beq     2f
1:      vec_add %r30, 0xB0, %r1, 0x40, %r30, 0xB0
        lfs     %f0, 0xB0(%r30)
        lfs     %f1, 0x8C(%r30)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0xB0(%r30)
        lfs     %f0, 0xB4(%r30)
        lfs     %f1, 0x90(%r30)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0xB4(%r30)
        b       .Lshield_vel
2:      vec_add %r30, 0xD4, %r1, 0x40, %r30, 0xD4
        lfs     %f0, 0xD4(%r30)
        lfs     %f1, 0x8C(%r30)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0xD4(%r30)
        lfs     %f0, 0xD8(%r30)
        lfs     %f1, 0x90(%r30)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0xD8(%r30)
        lbz     %r0, 0x2210(%r30)
        rlwinm. %r3, %r0, 27, 31, 31      # flush_pending_once
        beq     3f
        li      %r3, 0
        rlwimi  %r0, %r3, 5, 26, 26
        stb     %r0, 0x2210(%r30)
        b       4f
3:      mr      %r3, %r30
        call    ftAnim_80070FD0
        cmpwi   %r3, 0
        bne     4f
        lbz     %r0, 0x594(%r30)
        rlwinm. %r0, %r0, 0, 31, 31       # flush_pending_delta
        beq     .Lshield_vel
4:      vec_add %r30, 0xB0, %r30, 0xD4, %r30, 0xB0
        lfs2    %f0, ZERO
        stfs    %f0, 0xDC(%r30)
        stfs    %f0, 0xD8(%r30)
        stfs    %f0, 0xD4(%r30)
.Lshield_vel:
        vec_add %r30, 0xB0, %r30, 0x98, %r30, 0xB0
        mr      %r3, %r31
        addi    %r4, %r1, 0x4C
        call    ftColl_GetWindOffsetVec
.Lafter_motion:
        mr      %r3, %r31
        call    ftColl_80076528
        callback %r30, 0x21D0
        lwz     %r0, 0xE0(%r30)
        cmplwi  %r0, 0
        bne     .Lwind
        lwz     %r3, 0x83C(%r30)
        addi    %r4, %r30, 0xB0
        addi    %r5, %r1, 0x24
        call    mpGetSpeed
        cmpwi   %r3, 0
        beq     .Lwind
        vec_add %r30, 0xB0, %r1, 0x24, %r30, 0xB0
.Lwind:
        lfs     %f0, 0xB0(%r30)
        lfs     %f1, 0x4C(%r1)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0xB0(%r30)
        lfs     %f0, 0xB4(%r30)
        lfs     %f1, 0x50(%r1)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0xB4(%r30)
        lfs     %f0, 0xB8(%r30)
        lfs     %f1, 0x54(%r1)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0xB8(%r30)
        mr      %r3, %r31
        call    ftCo_800D3158
        # camera lines
        lbz     %r0, 0x2225(%r30)
        rlwinm. %r0, %r0, 25, 31, 31      # below_cam_line
        beq     1f
        call    Stage_CalcUnkCamYBounds
        lfs     %f0, 0xC0(%r30)
        fcmpo   %cr0, %f1, %f0
        cror    2, 1, 2
        bne     .Lcrowd
        call    Stage_CalcUnkCamYBounds
        lfs     %f0, 0xB4(%r30)
        fcmpo   %cr0, %f1, %f0
        bge     .Lcrowd
        lbz     %r0, 0x2225(%r30)
        li      %r3, 0
        rlwimi  %r0, %r3, 7, 24, 24
        stb     %r0, 0x2225(%r30)
        b       .Lcrowd
1:      lbz     %r0, 0x222A(%r30)
        rlwinm. %r0, %r0, 26, 31, 31      # offstage_checks_off_a
        bne     .Lcrowd
        lbz     %r0, 0x2228(%r30)
        rlwinm. %r0, %r0, 30, 31, 31      # offstage_checks_off_b
        bne     .Lcrowd
        call    Stage_CalcUnkCamY
        lfs     %f0, 0xC0(%r30)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     .Lcrowd
        call    Stage_CalcUnkCamY
        lfs     %f0, 0xB4(%r30)
        fcmpo   %cr0, %f1, %f0
        ble     .Lcrowd
        mr      %r3, %r30
        li      %r4, 96
        li      %r5, 127
        li      %r6, 64
        call    ft_PlaySFX
        lbz     %r0, 0x2225(%r30)
        li      %r3, 1
        rlwimi  %r0, %r3, 7, 24, 24
        stb     %r0, 0x2225(%r30)
        # crowd knockback
.Lcrowd:
        lfs     %f1, 0x18A4(%r30)
        lfs2    %f0, ZERO
        fcmpo   %cr0, %f1, %f0
        beq     .Llast
        lbz     %r0, 0x221C(%r30)
        rlwinm. %r0, %r0, 31, 31, 31      # in_hitstun
        bne     .Llast
        lfs     %f1, 0xB0(%r30)
        call    un_80322258
        cmpwi   %r3, 0
        bne     .Llast
        lfs2    %f0, ZERO
        stfs    %f0, 0x18A4(%r30)
.Llast:
        mr      %r3, %r31
        call    ftColl_8007AF28
        lwz     %r0, (0x804D4A08 - SDA_BASE)(%r13)
        cmpwi   %r0, 2
        ble     .Lexit
        nan_test 0xB0, 0x08
        nan_test 0xB4, 0x10
        nan_test 0xB8, 0x18
        b       .Lexit
.Lreport:
        lia     %r3, 0x803C05AC
        lfs     %f1, 0xB0(%r30)
        lfs     %f2, 0xB4(%r30)
        crset   6
        call    OSReport
        lia     %r3, 0x803C057C
        li      %r4, 2517
        addi    %r5, %r13, 0x804D3A10 - SDA_BASE
        call    __assert
.Lexit:
        lwz     %r0, 148(%r1)
        lfd     %f31, 128(%r1)
        lwz     %r31, 124(%r1)
        lwz     %r30, 120(%r1)
        mtlr    %r0
        addi    %r1, %r1, 144
        blr
        traps_to 0x8006C0F0
