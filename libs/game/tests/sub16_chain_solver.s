# The joint-chain solver written from its steps at its guest address: the
# lockstep oracle of its port. Every call sits at the guest address its
# return address gives (nops fill the rest), so the code between two call
# sites is never longer than the guest's.

        .set    BASE, 0x8001044C
        .set    FREEZE, -0x52E8                 # 0x804D63B8 through r13
        .set    K_BA4, -0x7E3C                  # constants through r2
        .set    K_BA8, -0x7E38
        .set    K_BB0, -0x7E30
        .set    K_BB8, -0x7E28
        .set    K_BD8, -0x7E08
        .set    K_BE8, -0x7DF8
        .set    K_BF4, -0x7DEC
        .set    K_BF8, -0x7DE8
        .set    K_BFC, -0x7DE4
        .set    PSMTXIdentity, 0x803421A4
        .set    PSMTXCopy, 0x803421D0
        .set    PSMTXConcat, 0x80342204
        .set    PSMTXTrans, 0x80342634
        .set    PSMTXScale, 0x80342668
        .set    lbVector_CreateEulerMatrix, 0x8000E530
        .set    TUL_JObjSetupMatrixSub, 0x80373078
        .set    TUL_JObjSetMtxDirtySub, 0x803732E8
        .set    __assert, 0x80388220
        .set    K_BE0, -0x7E00
        .set    K_BF0, -0x7DF0
        .set    WIND, -0x52F0                   # 0x804D63B0 through r13
        .set    FILE, -0x7F60                   # 0x804D3740 through r13
        .set    NULL_JOINT, -0x7F58             # 0x804D3748 through r13
        .set    PSMTXMultVec, 0x80342AA8
        .set    PSMTXTranspose, 0x803422D0
        .set    PSMTXQuat, 0x80342690
        .set    PSVECCrossProduct, 0x80342E58
        .set    lbVector_Normalize, 0x8000D2EC
        .set    lbVector_Angle, 0x8000D620
        .set    lbVector_RotateAboutUnitAxis, 0x8000D8F4
        .set    lbColl_80005C44, 0x80005C44
        .set    lb_800101C8, 0x800101C8
        .set    lb_800103D8, 0x800103D8
        .set    atan2f, 0x80022C30
        .set    sinf, 0x803263D4
        .set    mpCheckFloor, 0x8004F008
        .set    TUL_JObjClearFlagsAll, 0x80371F9C
        .set    EulerToQuat, 0x8037EE0C
        .set    TUL_QuatLib_8037EB28, 0x8037EB28
        .set    TUL_QuatLib_8037EC4C, 0x8037EC4C
        .set    TUL_QuatLib_8037ECE0, 0x8037ECE0

        .include "sub11_guest.inc"

        # nops up to guest address \addr (inside straight-line code)
        .macro  pad_to addr
        .if     (. - .Lstart) > (\addr - BASE)
        .error  "code runs past a call site"
        .endif
        .fill   (\addr - BASE - (. - .Lstart)) / 4, 4, 0x60000000
        .endm
        # the call to \target whose return address is \ret
        .macro  call_ret target, ret
        pad_to  (\ret - 4)
        call    \target
        .endm
        # r3, r4 (, r5) = sp + a, sp + b (, sp + c)
        .macro  sp3 a, b, c
        addi    %r3, %r1, \a
        addi    %r4, %r1, \b
        addi    %r5, %r1, \c
        .endm
        .macro  sp2 a, b
        addi    %r3, %r1, \a
        addi    %r4, %r1, \b
        .endm
        # the three words at \soff(\src) stored to \doff(\dst)
        .macro  wcopy src, soff, dst, doff
        lwz     %r0, \soff(\src)
        stw     %r0, \doff(\dst)
        lwz     %r0, \soff+4(\src)
        stw     %r0, \doff+4(\dst)
        lwz     %r0, \soff+8(\src)
        stw     %r0, \doff+8(\dst)
        .endm
        # \x = its square root through the slot sp + \slot when above K_BA4
        # (f29); f28, f27 the Newton constants; \t, \y scratch
        .macro  sqrt_slot x, slot, t, y
        fcmpo   %cr0, \x, %f29
        ble     .Lsq\@
        frsqrte \y, \x
        .rept   3
        fmul    \t, \y, \y
        fmul    \y, %f28, \y
        fnmsub  \t, \x, \t, %f27
        fmul    \y, \y, \t
        .endr
        fmul    \x, \x, \y
        frsp    \x, \x
        stfs    \x, \slot(%r1)
        lfs     \x, \slot(%r1)
.Lsq\@:
        .endm
        # the unit axis sp + \axis = the normalised cross product of sp + \a
        # and sp + \b, the cross product returning to \ret
        .macro  unit_axis a, b, axis, ret
        sp3     \a, \b, \axis
        call_ret PSVECCrossProduct, \ret
        addi    %r3, %r1, \axis
        call_ret lbVector_Normalize, \ret + 8
        .endm
        # the integer arguments of mpCheckFloor: its outputs at sp + \o, \a,
        # \b, \c, the three -1 and the 0, the ninth word (sp + 8) 0
        .macro  floor_words o, a, b, c
        li      %r0, 0
        stw     %r0, 8(%r1)
        addi    %r3, %r1, \o
        addi    %r4, %r1, \a
        addi    %r5, %r1, \b
        addi    %r6, %r1, \c
        li      %r7, -1
        li      %r8, -1
        li      %r9, -1
        li      %r10, 0
        .endm
        # when \v < K_BA4 (f29), \v = -\v
        .macro  sign_fix v
        fcmpo   %cr0, \v, %f29
        bge     .Lsf\@
        fneg    \v, \v
.Lsf\@:
        .endm
        # __assert(file, \line, null-joint expression) returning to \ret
        .macro  assert_at line, ret
        addi    %r3, %r13, FILE
        li      %r4, \line
        addi    %r5, %r13, NULL_JOINT
        call_ret __assert, \ret
        .endm
        # unless J (r22) has 0x2000000: the dirty mark of J, its unreachable
        # assert returning to \aret, TUL_JObjSetMtxDirtySub to \dret
        .macro  dirty_unless_kept aret, dret, done
        lwz     %r0, 20(%r22)
        rlwinm. %r0, %r0, 0, 6, 6
        bne     \done
        cmplwi  %r22, 0
        beq     \done
        bne     .Ld\@
        assert_at 564, \aret
.Ld\@:  lwz     %r0, 20(%r22)
        rlwinm. %r3, %r0, 0, 8, 8
        bne     .Lm\@
        rlwinm. %r3, %r0, 0, 25, 25
        bne     \done
.Lm\@:  mr      %r3, %r22
        call_ret TUL_JObjSetMtxDirtySub, \dret
        .endm
        # the rotation word J + \off damped by K_BFC (f25); asserts at lines
        # \l1, \l2, \l3, the first returning to \ret
        .macro  damp off, l1, l2, l3, ret
        cmplwi  %r22, 0
        bne     .La\@
        assert_at \l1, \ret
.La\@:  lfs     %f0, \off(%r22)
        fmuls   %f20, %f25, %f0
        cmplwi  %r22, 0
        bne     .Lb\@
        assert_at \l2, \ret + 0x20
.Lb\@:  lwz     %r0, 20(%r22)
        rlwinm. %r0, %r0, 0, 14, 14
        beq     .Lc\@
        addi    %r3, %r13, FILE
        li      %r4, \l3
        addi    %r5, %r27, 68
        call_ret __assert, \ret + 0x3C
.Lc\@:  stfs    %f20, \off(%r22)
        dirty_unless_kept \ret + 0x68, \ret + 0x94, .Le\@
.Le\@:
        .endm

        .text
.Lstart:
        func    lb_8001044C, 0x8001044C
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -1056(%r1)
        stfd    %f31, 1048(%r1)
        stfd    %f30, 1040(%r1)
        stfd    %f29, 1032(%r1)
        stfd    %f28, 1024(%r1)
        stfd    %f27, 1016(%r1)
        stfd    %f26, 1008(%r1)
        stfd    %f25, 1000(%r1)
        stfd    %f24, 992(%r1)
        stfd    %f23, 984(%r1)
        stfd    %f22, 976(%r1)
        stfd    %f21, 968(%r1)
        stfd    %f20, 960(%r1)
        stmw    %r18, 904(%r1)
        mr      %r31, %r3                       # chain
        mr      %r30, %r4                       # spheres
        mr      %r29, %r5                       # sphere_count
        mr      %r28, %r6                       # floor_kind
        mr      %r27, %r7                       # skip
        mr      %r26, %r8                       # wind_from
        mr      %r25, %r9                       # floor_on
        fmr     %f31, %f1                       # floor_level
        lbz     %r0, FREEZE(%r13)
        cmplwi  %r0, 0
        bne     .Lexit
        cmplwi  %r31, 0
        beq     .Lexit
        lwz     %r24, 0(%r31)                   # rec
        cmplwi  %r24, 0
        beq     .Lexit
        cmpwi   %r27, 255
        bgt     .Lexit
        li      %r23, 0                         # index
        cmpwi   %r27, 0
        ble     .Lparent
        mtctr   %r27
1:      lwz     %r24, 144(%r24)
        addi    %r23, %r23, 1
        bdnz    1b
.Lparent:
        li      %r20, 0                         # floored
        lia     %r18, 0x803B7280                # G, F1, F2
        lia     %r27, 0x803BA150                # quaternion-flag expression - 68
        lwz     %r3, 0(%r24)
        lwz     %r21, 12(%r3)                   # P
        cmplwi  %r21, 0
        beq     .Lidentity
        # dirty mark of P
        bne     1f
        call_ret __assert, 0x80010584
1:      lwz     %r0, 20(%r21)
        rlwinm. %r3, %r0, 0, 8, 8               # 0x800000
        bne     2f
        rlwinm. %r3, %r0, 0, 25, 25             # 0x40
        bne     3f
2:      mr      %r3, %r21
        call_ret TUL_JObjSetMtxDirtySub, 0x800105B0
3:      # matrix update of P
        cmplwi  %r21, 0
        bne     1f
        call_ret __assert, 0x800105CC
1:      lwz     %r0, 20(%r21)
        rlwinm. %r3, %r0, 0, 8, 8
        bne     .Lcopy
        rlwinm. %r3, %r0, 0, 25, 25
        beq     .Lcopy
        mr      %r3, %r21
        call_ret TUL_JObjSetupMatrixSub, 0x800105F8
.Lcopy: addi    %r3, %r21, 0x44
        addi    %r4, %r1, 852
        call_ret PSMTXCopy, 0x80010604
        b       .Lconstants
.Lidentity:
        addi    %r3, %r1, 852
        call_ret PSMTXIdentity, 0x80010610
.Lconstants:
        lwz     %r22, 0(%r24)                   # J
        lfd     %f30, K_BE8(%r2)
        lfs     %f29, K_BA4(%r2)
        lfd     %f28, K_BA8(%r2)
        lfd     %f27, K_BB0(%r2)
        lfd     %f26, K_BD8(%r2)
        lfs     %f25, K_BFC(%r2)
        lfs     %f24, K_BF4(%r2)
        lfs     %f23, K_BF8(%r2)
        lfd     %f22, K_BB8(%r2)
        b       .Ltest

        # S5: local matrices
.Lbody: addi    %r3, %r1, 588
        lfs     %f1, 0x38(%r22)
        lfs     %f2, 0x3C(%r22)
        lfs     %f3, 0x40(%r22)
        call_ret PSMTXTrans, 0x80010650
        sp3     852, 588, 684
        call_ret PSMTXConcat, 0x80010660
        addi    %r3, %r1, 804
        addi    %r4, %r24, 88
        call_ret lbVector_CreateEulerMatrix, 0x8001066C
        sp3     684, 804, 636
        call_ret PSMTXConcat, 0x8001067C
        addi    %r3, %r1, 804
        addi    %r4, %r22, 0x1C
        call_ret lbVector_CreateEulerMatrix, 0x80010688
        sp3     684, 804, 684
        call_ret PSMTXConcat, 0x80010698
        addi    %r3, %r1, 540
        lfs     %f1, 0x2C(%r22)
        lfs     %f2, 0x30(%r22)
        lfs     %f3, 0x34(%r22)
        call_ret PSMTXScale, 0x800106AC
        sp3     684, 540, 684
        call_ret PSMTXConcat, 0x800106BC
        sp3     636, 540, 636
        call_ret PSMTXConcat, 0x800106CC
        # S6: the record's position from Mcur
        lfs     %f0, 696(%r1)
        stfs    %f0, 44(%r24)
        lfs     %f0, 712(%r1)
        stfs    %f0, 48(%r24)
        lfs     %f0, 728(%r1)
        stfs    %f0, 52(%r24)
        # S7: reference directions
        addi    %r3, %r1, 636
        lwz     %r4, 0x10(%r22)
        addi    %r4, %r4, 0x38
        addi    %r5, %r1, 792
        call_ret PSMTXMultVec, 0x800106F8
        .irp    c, 0, 4, 8
        lfs     %f1, 792+\c(%r1)
        lfs     %f0, 44+\c(%r24)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 792+\c(%r1)
        .endr
        addi    %r3, %r1, 684
        lwz     %r4, 0x10(%r22)
        addi    %r4, %r4, 0x38
        addi    %r5, %r1, 780
        call_ret PSMTXMultVec, 0x8001073C
        .irp    c, 0, 4, 8
        lfs     %f1, 780+\c(%r1)
        lfs     %f0, 44+\c(%r24)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 780+\c(%r1)
        .endr
        .irp    c, 0, 4, 8
        lwz     %r3, 144(%r24)
        lfs     %f1, 44+\c(%r3)
        lfs     %f0, 44+\c(%r24)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 768+\c(%r1)
        .endr
        addi    %r3, %r1, 792
        call_ret lbVector_Normalize, 0x800107B0
        addi    %r3, %r1, 780
        call_ret lbVector_Normalize, 0x800107B8
        addi    %r3, %r1, 768
        call_ret lbVector_Normalize, 0x800107C0
        # S8: Dstart
        wcopy   %r1, 768, %r1, 744
        # S9: follow the animation
        lfs     %f1, 76(%r24)
        lfs     %f0, 8(%r31)
        fmuls   %f0, %f1, %f0
        fcmpo   %cr0, %f0, %f22
        bge     .Ls10
        sp2     768, 780
        call_ret lbVector_Angle, 0x800107F8
        fcmpo   %cr0, %f1, %f29
        bge     1f
        sp2     768, 780
        call_ret lbVector_Angle, 0x8001080C
        fneg    %f1, %f1
        b       2f
1:      sp2     768, 780
        call_ret lbVector_Angle, 0x80010820
2:      fmr     %f21, %f1
        fcmpu   %cr0, %f1, %f29
        beq     .Ls10
        unit_axis 768, 780, 452, 0x8001083C
        lfs     %f1, 76(%r24)
        lfs     %f0, 8(%r31)
        fmuls   %f0, %f1, %f0
        fsub    %f0, %f22, %f0
        frsp    %f0, %f0
        fmuls   %f1, %f21, %f0
        sp2     768, 452
        call_ret lbVector_RotateAboutUnitAxis, 0x80010868
        # S10: gravity
.Ls10:  wcopy   %r18, 0, %r1, 440
        sp2     768, 440
        call_ret lbVector_Angle, 0x8001088C
        fcmpu   %cr0, %f1, %f29
        beq     .Ls11
        call_ret sinf, 0x80010898
        lfs     %f0, 140(%r24)
        fmuls   %f21, %f0, %f1
        sign_fix %f21
        unit_axis 768, 440, 428, 0x800108BC
        sp2     768, 428
        fmr     %f1, %f21
        call_ret lbVector_RotateAboutUnitAxis, 0x800108D4
        # S11: wind
.Ls11:  lwz     %r0, WIND(%r13)
        lfs     %f21, K_BA4(%r2)
        cmplwi  %r0, 0
        beq     .Ls12
        cmpw    %r23, %r26
        blt     .Ls12
        lwz     %r3, 144(%r24)
        wcopy   %r3, 44, %r1, 416
        sp2     416, 404
        call_ret lb_800101C8, 0x80010914
        fmr     %f21, %f1
        sp2     768, 404
        call_ret lbVector_Angle, 0x80010924
        fcmpu   %cr0, %f1, %f29
        beq     .Ls12
        call_ret sinf, 0x80010930
        fmuls   %f0, %f21, %f1
        lfs     %f1, 72(%r24)
        fdivs   %f20, %f0, %f1
        sign_fix %f20
        unit_axis 768, 404, 392, 0x80010958
        sp2     768, 392
        fmr     %f1, %f20
        call_ret lbVector_RotateAboutUnitAxis, 0x80010970
        # S12: last frame's swing
.Ls12:  lfs     %f1, 68(%r24)
        fcmpu   %cr0, %f26, %f1
        beq     .Ls13
        addi    %r3, %r1, 768
        addi    %r4, %r24, 56
        call_ret lbVector_RotateAboutUnitAxis, 0x80010988
        # S13: step limit
.Ls13:  lfs     %f1, 140(%r24)
        lfs     %f0, 72(%r24)
        fmuls   %f0, %f1, %f0
        fcmpo   %cr0, %f21, %f0
        bge     .Ls14
        wcopy   %r1, 744, %r1, 380
        sp2     380, 768
        call_ret lbVector_Angle, 0x800109C0
        lfs     %f0, 136(%r24)
        fcmpo   %cr0, %f1, %f0
        ble     .Ls14
        unit_axis 380, 768, 368, 0x800109DC
        sp2     380, 368
        lfs     %f1, 136(%r24)
        call_ret lbVector_RotateAboutUnitAxis, 0x800109F4
        wcopy   %r1, 380, %r1, 768
        # S14: return to rest
.Ls14:  lfs     %f0, 80(%r24)
        fcmpo   %cr0, %f0, %f26
        ble     .Ls15
        sp2     792, 768
        call_ret lbVector_Angle, 0x80010A24
        lfs     %f0, 80(%r24)
        fcmpo   %cr0, %f1, %f0
        bge     1f
        wcopy   %r1, 792, %r1, 768
        b       .Ls15
1:      sp3     768, 792, 356
        call_ret PSVECCrossProduct, 0x80010A5C
        addi    %r3, %r1, 356
        call_ret lbVector_Normalize, 0x80010A64
        sp2     768, 356
        lfs     %f1, 80(%r24)
        call_ret lbVector_RotateAboutUnitAxis, 0x80010A74
        # S15: maximum deviation
.Ls15:  sp2     792, 768
        call_ret lbVector_Angle, 0x80010A80
        fmr     %f20, %f1
        lfs     %f0, 104(%r24)
        fcmpo   %cr0, %f1, %f0
        ble     .Ls16
        unit_axis 768, 792, 344, 0x80010AA0
        sp2     768, 344
        lfs     %f0, 104(%r24)
        fsubs   %f1, %f20, %f0
        call_ret lbVector_RotateAboutUnitAxis, 0x80010ABC
        # S16: spheres
.Ls16:  cmpwi   %r29, 0
        beq     .Ls17
        addi    %r3, %r1, 768
        call_ret lbVector_Normalize, 0x80010ACC
        li      %r19, 0
        mr      %r21, %r30
        b       .Lstest
.Lsphere:
        .irp    c, 0, 4, 8
        lfs     %f1, 768+\c(%r1)
        lfs     %f0, 72(%r24)
        lfs     %f2, 44+\c(%r24)
        fmadds  %f0, %f1, %f0, %f2
        stfs    %f0, 332+\c(%r1)
        .endr
        .irp    c, 0, 4, 8
        lfs     %f1, 24+\c(%r21)
        lfs     %f0, 44+\c(%r24)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 320+\c(%r1)
        .endr
        lfs     %f1, 320(%r1)
        lfs     %f2, 324(%r1)
        lfs     %f3, 328(%r1)
        fmuls   %f0, %f1, %f1
        fmuls   %f2, %f2, %f2
        fmuls   %f3, %f3, %f3
        fadds   %f0, %f0, %f2
        fadds   %f20, %f3, %f0
        sqrt_slot %f20, 92, %f0, %f1
        lfs     %f2, 12(%r21)                   # radius, also f2 of the test
        fcmpo   %cr0, %f20, %f2
        ble     .Lsnext
        addi    %r3, %r24, 44
        addi    %r4, %r1, 332
        addi    %r5, %r21, 24
        addi    %r6, %r1, 308
        lfs     %f1, K_BE0(%r2)
        call_ret lbColl_80005C44, 0x80010BD4
        cmpwi   %r3, 0
        beq     .Lsnext
        sp2     320, 768
        call_ret lbVector_Angle, 0x80010BE8
        fcmpu   %cr0, %f26, %f1
        beq     .Lsnext
        fmr     %f21, %f1
        lfs     %f0, 12(%r21)
        fadd    %f0, %f30, %f0
        frsp    %f1, %f0                        # r
        fmuls   %f0, %f1, %f1
        fmsubs  %f2, %f20, %f20, %f0            # q
        sqrt_slot %f2, 88, %f0, %f5
        call_ret atan2f, 0x80010C5C
        sign_fix %f1
        fsubs   %f20, %f1, %f21
        fcmpo   %cr0, %f20, %f26
        ble     .Lsnext
        unit_axis 320, 768, 296, 0x80010C88
        sp2     768, 296
        fmr     %f1, %f20
        call_ret lbVector_RotateAboutUnitAxis, 0x80010CA0
.Lsnext:
        addi    %r19, %r19, 1
        addi    %r21, %r21, 40
.Lstest:
        cmpw    %r19, %r29
        blt     .Lsphere
        # S17: the floor
.Ls17:  cmpwi   %r25, 0
        beq     .Ls18
        cmpwi   %r20, 0
        beq     .Lfree
        wcopy   %r18, 12, %r1, 204
        addi    %r3, %r1, 768
        call_ret lbVector_Normalize, 0x80010CE0
        lfs     %f0, 72(%r24)
        lfs     %f3, 768(%r1)
        lfs     %f4, 44(%r24)
        fmadds  %f1, %f3, %f0, %f4
        lfs     %f3, 772(%r1)
        lfs     %f4, 48(%r24)
        fmadds  %f6, %f3, %f0, %f4
        cmpwi   %r28, 0
        beq     1f
        addi    %r3, %r1, 260
        fadd    %f2, %f22, %f6
        frsp    %f2, %f2
        fsub    %f4, %f6, %f22
        frsp    %f4, %f4
        fmr     %f3, %f1
        fmr     %f5, %f31
        call_ret lb_800103D8, 0x80010D24
        b       2f
1:      floor_words 260, 232, 228, 248
        fadd    %f2, %f22, %f6
        frsp    %f2, %f2
        fsub    %f4, %f6, %f22
        frsp    %f4, %f4
        fmr     %f3, %f1
        lfs     %f5, K_BE0(%r2)
        call_ret mpCheckFloor, 0x80010D70
2:      mr      %r20, %r3
        unit_axis 204, 768, 216, 0x80010D84
        sp2     204, 216
        lfs     %f1, K_BF0(%r2)
        call_ret lbVector_RotateAboutUnitAxis, 0x80010D9C
        wcopy   %r1, 204, %r1, 768
        b       .Ls18
.Lfree: wcopy   %r18, 24, %r1, 124
        addi    %r3, %r1, 768
        call_ret lbVector_Normalize, 0x80010DEC
        lfs     %f1, 44(%r24)
        lfs     %f4, 48(%r24)
        cmpwi   %r28, 0
        beq     1f
        addi    %r3, %r1, 180
        fadd    %f2, %f22, %f4
        frsp    %f2, %f2
        fmr     %f3, %f1
        fmr     %f5, %f31
        call_ret lb_800103D8, 0x80010E14
        b       2f
1:      floor_words 180, 152, 148, 168
        fadd    %f2, %f22, %f4
        frsp    %f2, %f2
        fmr     %f3, %f1
        lfs     %f5, K_BE0(%r2)
        call_ret mpCheckFloor, 0x80010E5C
2:      cmpwi   %r3, 0
        beq     .Lsegment
        unit_axis 124, 768, 136, 0x80010E74
        sp2     124, 136
        lfs     %f1, K_BF0(%r2)
        call_ret lbVector_RotateAboutUnitAxis, 0x80010E8C
        li      %r20, 1
        wcopy   %r1, 124, %r1, 768
        b       .Ls18
.Lsegment:
        lfs     %f0, 72(%r24)
        lfs     %f1, 44(%r24)
        lfs     %f2, 48(%r24)
        lfs     %f5, 768(%r1)
        fmadds  %f3, %f5, %f0, %f1
        lfs     %f5, 772(%r1)
        fmadds  %f4, %f5, %f0, %f2
        cmpwi   %r28, 0
        beq     1f
        addi    %r3, %r1, 180
        fmr     %f5, %f31
        call_ret lb_800103D8, 0x80010EDC
        b       2f
1:      floor_words 180, 152, 148, 168
        lfs     %f5, K_BE0(%r2)
        call_ret mpCheckFloor, 0x80010F10
2:      cmpwi   %r3, 0
        beq     .Lnofloor
        lfs     %f1, 48(%r24)
        lfs     %f0, 184(%r1)
        fsubs   %f21, %f1, %f0
        sign_fix %f21
        lfs     %f0, 72(%r24)
        fmuls   %f0, %f0, %f0
        fnmsubs %f20, %f21, %f21, %f0
        sqrt_slot %f20, 84, %f0, %f1
        fmr     %f1, %f20
        fmr     %f2, %f21
        call_ret atan2f, 0x80010F9C
        fcmpo   %cr0, %f1, %f29
        bge     1f
        fmr     %f1, %f20
        fmr     %f2, %f21
        call_ret atan2f, 0x80010FB0
        fneg    %f1, %f1
        b       2f
1:      fmr     %f1, %f20
        fmr     %f2, %f21
        call_ret atan2f, 0x80010FC4
2:      fmr     %f20, %f1
        unit_axis 124, 768, 136, 0x80010FD8
        sp2     124, 136
        fmr     %f1, %f20
        call_ret lbVector_RotateAboutUnitAxis, 0x80010FF0
        li      %r20, 1
        wcopy   %r1, 124, %r1, 768
        b       .Ls18
.Lnofloor:
        li      %r20, 0
        # S18: final direction and turn angle
.Ls18:  sp2     780, 768
        call_ret lbVector_Angle, 0x80011020
        fmr     %f20, %f1
        unit_axis 780, 768, 732, 0x80011034
        wcopy   %r1, 780, %r1, 756
        sp2     756, 732
        fmr     %f1, %f20
        call_ret lbVector_RotateAboutUnitAxis, 0x80011064
        wcopy   %r1, 756, %r1, 768
        # S19: swing angle
        cmpwi   %r20, 0
        beq     1f
        stfs    %f29, 68(%r24)
        b       .Ls20
1:      sp2     744, 768
        call_ret lbVector_Angle, 0x80011098
        stfs    %f1, 68(%r24)
        # S20: swing axis
.Ls20:  lfs     %f1, 68(%r24)
        sign_fix %f1
        fcmpo   %cr0, %f1, %f26
        ble     .Ls21
        sp2     744, 768
        addi    %r5, %r24, 56
        call_ret PSVECCrossProduct, 0x800110C4
        addi    %r3, %r24, 56
        call_ret lbVector_Normalize, 0x800110CC
        # S21: swing decay
.Ls21:  lfs     %f1, 68(%r24)
        fcmpu   %cr0, %f26, %f1
        beq     .Ls22
        lfs     %f0, 132(%r24)
        fcmpo   %cr0, %f1, %f0
        ble     1f
        fsubs   %f0, %f1, %f0
        stfs    %f0, 68(%r24)
        b       .Ls22
1:      fneg    %f2, %f0
        fcmpo   %cr0, %f1, %f2
        bge     2f
        fadds   %f0, %f1, %f0
        stfs    %f0, 68(%r24)
        b       .Ls22
2:      stfs    %f29, 68(%r24)
        # S22: a negligible turn
.Ls22:  fcmpo   %cr0, %f20, %f24
        bge     .Ls23
        fcmpo   %cr0, %f20, %f23
        bgt     .Ls25
        # S23: the axis in the parent's frame
.Ls23:  sp2     852, 684
        call_ret PSMTXTranspose, 0x8001113C
        sp3     684, 732, 524
        call_ret PSMTXMultVec, 0x8001114C
        wcopy   %r1, 524, %r1, 96
        .irp    c, 0, 4, 8
        lfs     %f0, 96+\c(%r1)
        fcmpo   %cr0, %f0, %f24
        cror    2, 1, 2
        beq     .Ls24
        fcmpo   %cr0, %f0, %f23
        cror    2, 0, 2
        beq     .Ls24
        .endr
        b       .Ls25
        # S24: turn the joint
.Ls24:  sp2     524, 496
        fmr     %f1, %f20
        call_ret TUL_QuatLib_8037ECE0, 0x800111DC
        lfs     %f0, 0x1C(%r22)
        stfs    %f0, 512(%r1)
        lfs     %f0, 0x20(%r22)
        stfs    %f0, 516(%r1)
        lfs     %f0, 0x24(%r22)
        stfs    %f0, 520(%r1)
        sp2     512, 480
        call_ret EulerToQuat, 0x80011200
        sp3     496, 480, 464
        call_ret TUL_QuatLib_8037EC4C, 0x80011210
        sp2     684, 464
        call_ret PSMTXQuat, 0x8001121C
        sp2     684, 108
        call_ret TUL_QuatLib_8037EB28, 0x80011228
        cmplwi  %r22, 0
        bne     1f
        assert_at 618, 0x80011240
1:      lwz     %r0, 108(%r1)
        stw     %r0, 0x1C(%r22)
        lwz     %r0, 112(%r1)
        stw     %r0, 0x20(%r22)
        lwz     %r0, 116(%r1)
        stw     %r0, 0x24(%r22)
        lwz     %r0, 120(%r1)
        stw     %r0, 0x28(%r22)
        dirty_unless_kept 0x80011288, 0x800112B4, 1f
1:      mr      %r3, %r22
        lis     %r4, 2
        call_ret TUL_JObjClearFlagsAll, 0x800112C0
        # S25: twist damping
.Ls25:  lwz     %r0, 84(%r24)
        cmpwi   %r0, -1
        bne     .Ltwist_x
        damp    0x24, 745, 681, 682, 0x800112E4
        b       .Ls26
.Ltwist_x:
        cmpwi   %r0, 0
        bne     .Ltwist_y
        damp    0x1C, 715, 639, 640, 0x8001139C
        b       .Ls26
.Ltwist_y:
        damp    0x20, 730, 660, 661, 0x8001144C
        # S26: the running matrix
.Ls26:  sp3     852, 588, 852
        call_ret PSMTXConcat, 0x800114F0
        addi    %r3, %r1, 804
        addi    %r4, %r22, 0x1C
        call_ret lbVector_CreateEulerMatrix, 0x800114FC
        sp3     852, 804, 852
        call_ret PSMTXConcat, 0x8001150C
        sp3     852, 540, 852
        call_ret PSMTXConcat, 0x8001151C
        # S27: the next record
        lwz     %r22, 0x10(%r22)
        addi    %r23, %r23, 1
        lwz     %r24, 144(%r24)
.Ltest: lwz     %r0, 144(%r24)
        cmplwi  %r0, 0
        bne     .Lbody

        pad_to  0x80011534
.Llast: addi    %r3, %r1, 804
        lfs     %f1, 0x38(%r22)
        lfs     %f2, 0x3C(%r22)
        lfs     %f3, 0x40(%r22)
        call_ret PSMTXTrans, 0x80011548
        addi    %r3, %r1, 852
        addi    %r4, %r1, 804
        addi    %r5, %r1, 852
        call_ret PSMTXConcat, 0x80011558
        addi    %r3, %r1, 804
        addi    %r4, %r22, 0x1C
        call_ret lbVector_CreateEulerMatrix, 0x80011564
        addi    %r3, %r1, 852
        addi    %r4, %r1, 804
        addi    %r5, %r1, 852
        call_ret PSMTXConcat, 0x80011574
        addi    %r3, %r1, 804
        lfs     %f1, 0x2C(%r22)
        lfs     %f2, 0x30(%r22)
        lfs     %f3, 0x34(%r22)
        call_ret PSMTXScale, 0x80011588
        addi    %r3, %r1, 852
        addi    %r4, %r1, 804
        addi    %r5, %r1, 852
        call_ret PSMTXConcat, 0x80011598
        lfs     %f0, 864(%r1)
        stfs    %f0, 44(%r24)
        lfs     %f0, 880(%r1)
        stfs    %f0, 48(%r24)
        lfs     %f0, 896(%r1)
        stfs    %f0, 52(%r24)
.Lexit:
        lwz     %r0, 1060(%r1)
        lfd     %f31, 1048(%r1)
        lfd     %f30, 1040(%r1)
        lfd     %f29, 1032(%r1)
        lfd     %f28, 1024(%r1)
        lfd     %f27, 1016(%r1)
        lfd     %f26, 1008(%r1)
        lfd     %f25, 1000(%r1)
        lfd     %f24, 992(%r1)
        lfd     %f23, 984(%r1)
        lfd     %f22, 976(%r1)
        lfd     %f21, 968(%r1)
        lfd     %f20, 960(%r1)
        lmw     %r18, 904(%r1)
        mtlr    %r0
        addi    %r1, %r1, 1056
        blr
        func    lb_800115F4, 0x800115F4
        blr
