# The joint-chain solver's entry, exits, parent matrix and last record,
# written from their steps at its guest address: the lockstep oracle of its
# port for chains that end at the first solved record. Every call sits at the
# guest address its return address gives; the record loop's body is a trap,
# so a case that reaches it fails loudly.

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
        lwz     %r0, 144(%r24)
        cmplwi  %r0, 0
        beq     .Llast
        trap                                    # the record loop is not written here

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
