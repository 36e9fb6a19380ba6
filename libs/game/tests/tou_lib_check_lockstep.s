# The bracket presentation proc's camera and shake steps (states 22 to 24, 36
# and 37), the kind-0, kind-1 and four-branch line drawers, their render
# callback, the record accessor and the pending
# node search, each at its guest address and written from its steps. The
# proc's other states are left out: their call sites stand where the proc's
# steps put them, unreached, so that the sites of one callee keep their order.
        .globl  fn_8018B090
        .globl  fn_8018C8D4
        .globl  fn_8018D50C
        .globl  fn_8018DF68
        .globl  fn_8018E46C
        .globl  gm_GetTournamentData
        .globl  fn_8018F74C
        .text

        .set    BASE, 0x8018B090
        .set    NODES, 0x80473AB8
        .set    TOUR, 0x804771C4
        .set    MOVE, 0x803D9DAC
        .set    TIMER, 0x804D6630
        .set    SHAKE, 0x803B7C80

        # \fd = the single of the s32 in \rs (the guest's conversion through
        # a biased double); uses r0, r12, f0 and 8..15(r1)
        .macro  cvt fd, rs
        xoris   %r0, \rs, 0x8000
        stw     %r0, 12(%r1)
        lis     %r0, 0x4330
        stw     %r0, 8(%r1)
        lfd     \fd, 8(%r1)
        lis     %r12, bias@ha
        lfd     %f0, bias@l(%r12)
        fsubs   \fd, \fd, %f0
        .endm

        # \fd = the single constant at \sym
        .macro  konst fd, sym
        lis     %r12, \sym@ha
        lfs     \fd, \sym@l(%r12)
        .endm

        # the engine's translation setter for one component: \off 0x38 (x,
        # line 932) or 0x3C (y, line 947) of the joint in \rj, value \fv
        .macro  setter rj, fv, off, line
        cmpwi   \rj, 0
        bne     1f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x4158
        li      %r4, \line
        lis     %r5, 0x804D
        addi    %r5, %r5, 0x4160
        bl      __assert
1:      stfs    \fv, \off(\rj)
        lwz     %r0, 0x14(\rj)
        andis.  %r0, %r0, 0x0200
        bne     3f
        lwz     %r0, 0x14(\rj)
        andis.  %r0, %r0, 0x0080
        bne     2f
        lwz     %r0, 0x14(\rj)
        andi.   %r0, %r0, 0x40
        bne     3f
2:      mr      %r3, \rj
        bl      TUL_JObjSetMtxDirtySub
3:
        .endm

        # r20 = the joint of the slot at r23
        .macro  joint_of
        lwz     %r3, 0(%r23)
        lwz     %r20, 0x28(%r3)
        .endm

fn_8018B090:
        stwu    %r1, -208(%r1)
        mflr    %r0
        stw     %r0, 212(%r1)
        stmw    %r20, 160(%r1)
        stfd    %f31, 152(%r1)
        bl      gm_GetTournamentData
        mr      %r31, %r3
        bl      fn_8018F74C
        mulli   %r0, %r3, 220
        lis     %r30, NODES@ha
        addi    %r30, %r30, NODES@l
        add     %r30, %r30, %r0
        lis     %r28, TIMER@ha
        addi    %r28, %r28, TIMER@l
        lis     %r27, MOVE@ha
        addi    %r27, %r27, MOVE@l
        lwz     %r29, 0(%r31)
        cmpwi   %r29, 22
        beq     s22
        cmpwi   %r29, 23
        beq     s23
        cmpwi   %r29, 24
        beq     s24
        cmpwi   %r29, 36
        beq     s36
        cmpwi   %r29, 37
        beq     s37
        b       done

        # state 21's setters (up, then down), not reached here
        setter  %r20, %f31, 0x3C, 947
        setter  %r20, %f31, 0x3C, 947

        # the zoom in set-up, then state 23's step
s22:    lwz     %r0, 0x18(%r30)
        cmpwi   %r0, 0
        beq     s22_timer
        konst   %f1, c320
        stfs    %f1, 0(%r27)
        konst   %f1, cm240
        stfs    %f1, 4(%r27)
        konst   %f1, czero
        stfs    %f1, 8(%r27)
        lwz     %r3, 0x0C(%r30)
        lwz     %r4, 0x14(%r30)
        srawi   %r4, %r4, 1
        addze   %r4, %r4
        add     %r3, %r3, %r4
        cvt     %f1, %r3
        stfs    %f1, 12(%r27)
        lwz     %r3, 0x10(%r30)
        lwz     %r4, 0x18(%r30)
        srawi   %r4, %r4, 1
        addze   %r4, %r4
        add     %r3, %r3, %r4
        cvt     %f1, %r3
        fneg    %f1, %f1
        stfs    %f1, 16(%r27)
        konst   %f1, cm150
        stfs    %f1, 20(%r27)
        li      %r26, 0
s22_axis:
        add     %r3, %r27, %r26
        lfs     %f1, 12(%r3)
        lfs     %f2, 0(%r3)
        fsubs   %f1, %f1, %f2
        konst   %f2, c30th
        fmuls   %f1, %f2, %f1
        konst   %f2, czero
        fcmpo   %cr0, %f1, %f2
        bge     1f
        fneg    %f1, %f1
1:      konst   %f2, cone
        fadds   %f1, %f2, %f1
        stfs    %f1, 24(%r3)
        addi    %r26, %r26, 4
        cmpwi   %r26, 12
        blt     s22_axis
s22_timer:
        li      %r0, 0
        stw     %r0, 0(%r28)

        # the zoom in: two camera steps per axis, then the plates settle
s23:    lwz     %r0, 0x18(%r30)
        cmpwi   %r0, 0
        beq     done
        lwz     %r26, 0(%r28)
        addi    %r0, %r26, 1
        stw     %r0, 0(%r28)
        addi    %r3, %r27, 0
        addi    %r4, %r27, 12
        lfs     %f1, 24(%r27)
        bl      mn_8022F410
        addi    %r3, %r27, 0
        addi    %r4, %r27, 12
        lfs     %f1, 24(%r27)
        bl      mn_8022F410
        addi    %r3, %r27, 4
        addi    %r4, %r27, 16
        lfs     %f1, 28(%r27)
        bl      mn_8022F410
        addi    %r3, %r27, 4
        addi    %r4, %r27, 16
        lfs     %f1, 28(%r27)
        bl      mn_8022F410
        addi    %r3, %r27, 8
        addi    %r4, %r27, 20
        lfs     %f1, 32(%r27)
        bl      mn_8022F410
        addi    %r3, %r27, 8
        addi    %r4, %r27, 20
        lfs     %f1, 32(%r27)
        bl      mn_8022F410
        lfs     %f1, 0(%r27)
        lfs     %f2, 4(%r27)
        lfs     %f3, 8(%r27)
        bl      fn_80190520
        li      %r0, 6
        divw    %r25, %r26, %r0
        addi    %r23, %r30, 0x2C
        li      %r22, 0
s23_slot:
        lbz     %r0, 4(%r23)
        cmpwi   %r0, 0
        beq     s23_next
        lbz     %r0, 4(%r30)
        cmpwi   %r0, 1
        bne     s23_move
        lwz     %r0, 0x1C(%r23)
        stw     %r0, 0x14(%r23)
        b       s23_next
s23_move:
        addi    %r3, %r23, 0x1C
        addi    %r4, %r23, 0x14
        mr      %r5, %r25
        bl      mn_8022F470
        lwz     %r3, 0x1C(%r23)
        cvt     %f31, %r3
        fneg    %f31, %f31
        joint_of
        setter  %r20, %f31, 0x3C, 947
s23_next:
        addi    %r23, %r23, 44
        addi    %r22, %r22, 1
        cmpwi   %r22, 4
        blt     s23_slot
        b       done

        # the shake around the targets
s24:    lwz     %r0, 0x18(%r30)
        cmpwi   %r0, 0
        beq     done
        lis     %r3, SHAKE@ha
        addi    %r3, %r3, SHAKE@l
        li      %r4, 0
1:      lwzx    %r0, %r3, %r4
        addi    %r5, %r4, 84
        stwx    %r0, %r1, %r5
        addi    %r4, %r4, 4
        cmpwi   %r4, 40
        blt     1b
        lwz     %r26, 0(%r28)
        addi    %r26, %r26, 1
        stw     %r26, 0(%r28)
        addi    %r23, %r30, 0x2C
        li      %r22, 0
s24_slot:
        lbz     %r0, 4(%r23)
        cmpwi   %r0, 0
        beq     s24_next
        li      %r0, 10
        divw    %r3, %r26, %r0
        mulli   %r3, %r3, 10
        subf    %r3, %r3, %r26
        slwi    %r3, %r3, 2
        addi    %r3, %r3, 84
        lwzx    %r3, %r1, %r3
        cvt     %f1, %r3
        lwz     %r3, 0x14(%r23)
        cvt     %f2, %r3
        konst   %f3, ctenth
        # the direction rule: r0 = 1 when slot r22 moves up
        lbz     %r0, 2(%r30)
        cmpwi   %r0, 0
        bne     s24_up
        lbz     %r0, 4(%r30)
        cmpwi   %r0, 2
        beq     s24_half
        cmpwi   %r0, 3
        beq     s24_half
        cmpwi   %r0, 1
        bne     s24_down
        cmpwi   %r22, 1
        bge     s24_up
        b       s24_down
s24_half:
        cmpwi   %r22, 2
        bge     s24_up
        b       s24_down
s24_up: fmsubs  %f31, %f3, %f1, %f2
        joint_of
        setter  %r20, %f31, 0x3C, 947
        b       s24_next
s24_down:
        fnmadds %f31, %f3, %f1, %f2
        joint_of
        setter  %r20, %f31, 0x3C, 947
s24_next:
        addi    %r23, %r23, 44
        addi    %r22, %r22, 1
        cmpwi   %r22, 4
        blt     s24_slot
        b       done

        # state 32's default view and aim, not reached here
        bl      fn_801904D0
        bl      fn_80190520

        # the zoom out set-up
s36:    lwz     %r0, 0x18(%r30)
        cmpwi   %r0, 0
        beq     s36_state
        lwz     %r3, 0x0C(%r30)
        lwz     %r4, 0x14(%r30)
        srawi   %r4, %r4, 1
        addze   %r4, %r4
        add     %r3, %r3, %r4
        cvt     %f1, %r3
        stfs    %f1, 0(%r27)
        lwz     %r3, 0x10(%r30)
        lwz     %r4, 0x18(%r30)
        srawi   %r4, %r4, 1
        addze   %r4, %r4
        add     %r3, %r3, %r4
        cvt     %f1, %r3
        fneg    %f1, %f1
        stfs    %f1, 4(%r27)
        konst   %f1, cm150
        stfs    %f1, 8(%r27)
        konst   %f1, c320
        stfs    %f1, 12(%r27)
        konst   %f1, cm240
        stfs    %f1, 16(%r27)
        konst   %f1, czero
        stfs    %f1, 20(%r27)
        li      %r26, 0
s36_axis:
        add     %r3, %r27, %r26
        lfs     %f1, 12(%r3)
        lfs     %f2, 0(%r3)
        fsubs   %f1, %f1, %f2
        konst   %f2, c25th
        fmuls   %f1, %f2, %f1
        konst   %f2, czero
        fcmpo   %cr0, %f1, %f2
        bge     1f
        fneg    %f1, %f1
1:      stfs    %f1, 24(%r3)
        addi    %r26, %r26, 4
        cmpwi   %r26, 12
        blt     s36_axis
s36_state:
        li      %r0, 37
        stw     %r0, 0(%r31)
        b       done

        # the zoom out, 120 frames
s37:    lwz     %r0, 0x18(%r30)
        cmpwi   %r0, 0
        bne     1f
        li      %r0, 120
        stw     %r0, 0(%r28)
1:      lwz     %r3, 0(%r28)
        cmpwi   %r3, 119
        ble     s37_step
        li      %r0, 0
        stw     %r0, 0(%r28)
        bl      fn_801904D0
        li      %r0, 38
        stw     %r0, 0(%r31)
        b       done
s37_step:
        addi    %r0, %r3, 1
        stw     %r0, 0(%r28)
        addi    %r3, %r27, 0
        addi    %r4, %r27, 12
        lfs     %f1, 24(%r27)
        bl      mn_8022F410
        addi    %r3, %r27, 4
        addi    %r4, %r27, 16
        lfs     %f1, 28(%r27)
        bl      mn_8022F410
        addi    %r3, %r27, 8
        addi    %r4, %r27, 20
        lfs     %f1, 32(%r27)
        bl      mn_8022F410
        lfs     %f1, 0(%r27)
        lfs     %f2, 4(%r27)
        lfs     %f3, 8(%r27)
        bl      fn_80190520

done:   lfd     %f31, 152(%r1)
        lmw     %r20, 160(%r1)
        lwz     %r0, 212(%r1)
        mtlr    %r0
        addi    %r1, %r1, 208
        blr

        .balign 8
bias:   .long   0x43300000, 0x80000000
c320:   .float  320.0
cm240:  .float  -240.0
czero:  .float  0.0
cm150:  .float  -150.0
cone:   .float  1.0
c30th:  .long   0x3D08882F
c25th:  .long   0x3D23D70A
ctenth: .long   0x3DCCCCCD
c43:    .float  43.0
chalf:  .float  0.5
cm70:   .float  -70.0
cm60:   .float  -60.0
cm40:   .float  -40.0
cm30:   .float  -30.0

        # the kind-0 drawer: r3 node, r4 x, r5 y, r6 w, r7 h
        .org    0x8018C8D4 - BASE

        # \fd = the single of the s32 in \rs, the bias kept in f19
        .macro  cvt0 fd, rs
        xoris   %r0, \rs, 0x8000
        stw     %r0, 12(%r1)
        lis     %r0, 0x4330
        stw     %r0, 8(%r1)
        lfd     \fd, 8(%r1)
        fsubs   \fd, \fd, %f19
        .endm
        .macro  base0 off
        lwz     %r0, 164(%r1)
        stw     %r0, \off(%r1)
        .endm
        .macro  high0 off
        lwz     %r0, 0x20(%r31)
        stw     %r0, \off(%r1)
        .endm
        .macro  rect0 off, x, y, w, h
        fmr     %f1, \x
        fmr     %f2, \y
        fmr     %f3, \w
        fmr     %f4, \h
        addi    %r3, %r1, \off
        bl      DrawRectangle
        .endm
        # y + \rs (x + \rs) converted into \fd
        .macro  ycvt fd, rs
        add     %r3, %r29, \rs
        cvt0    \fd, %r3
        .endm
        .macro  xcvt fd, rs
        add     %r3, %r30, \rs
        cvt0    \fd, %r3
        .endm

fn_8018C8D4:
        stwu    %r1, -408(%r1)
        mflr    %r0
        stw     %r0, 412(%r1)
        stmw    %r24, 272(%r1)
        stfd    %f19, 304(%r1)
        stfd    %f20, 312(%r1)
        stfd    %f21, 320(%r1)
        stfd    %f22, 328(%r1)
        stfd    %f23, 336(%r1)
        stfd    %f24, 344(%r1)
        stfd    %f25, 352(%r1)
        stfd    %f26, 360(%r1)
        stfd    %f27, 368(%r1)
        stfd    %f28, 376(%r1)
        stfd    %f29, 384(%r1)
        stfd    %f30, 392(%r1)
        stfd    %f31, 400(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        mr      %r28, %r6
        mr      %r27, %r7
        lis     %r3, 0x804DA67C@ha
        lwz     %r0, 0x804DA67C@l(%r3)
        stw     %r0, 164(%r1)
        lis     %r12, bias@ha
        lfd     %f19, bias@l(%r12)
        lfs     %f31, 0x1C(%r31)
        fneg    %f30, %f31
        srawi   %r26, %r28, 1
        addze   %r26, %r26               # w/2
        srawi   %r25, %r27, 1
        addze   %r25, %r25               # h/2
        li      %r0, 3
        divw    %r24, %r27, %r0          # h/3
        lbz     %r0, 4(%r31)
        cmpwi   %r0, 0
        beq     v0
        cmpwi   %r0, 1
        beq     v1
        cmpwi   %r0, 2
        beq     v2
        cmpwi   %r0, 3
        beq     v3
        b       v_done

v0:     cvt0    %f20, %r30
        cvt0    %f23, %r29
        cvt0    %f24, %r27
        base0   160
        rect0   160, %f20, %f23, %f31, %f24
        lbz     %r0, 0x21(%r31)
        cmpwi   %r0, 0
        bne     v_done
        high0   156
        rect0   156, %f20, %f23, %f31, %f24
        b       v_done

v1:     cvt0    %f20, %r30
        cvt0    %f23, %r29
        cvt0    %f24, %r27
        base0   152
        rect0   152, %f20, %f23, %f31, %f24
        lbz     %r0, 0x21(%r31)
        cmpwi   %r0, 0
        bne     v_done
        cvt0    %f26, %r25
        lbz     %r0, 0x2C + 0x20(%r31)
        cmpwi   %r0, 0
        bne     v1_k1
        ycvt    %f25, %r25
        high0   148
        rect0   148, %f20, %f25, %f31, %f26
        b       v_done
v1_k1:  high0   144
        rect0   144, %f20, %f23, %f31, %f26
        b       v_done

v2:     xcvt    %f22, %r26
        cvt0    %f23, %r29
        cvt0    %f24, %r25
        base0   140
        rect0   140, %f22, %f23, %f31, %f24
        addi    %r4, %r30, 43
        cvt0    %f20, %r4
        ycvt    %f25, %r25
        cvt0    %f26, %r28
        fadds   %f26, %f26, %f31
        konst   %f0, c43
        fsubs   %f26, %f26, %f0
        base0   136
        rect0   136, %f20, %f25, %f26, %f30
        base0   132
        rect0   132, %f20, %f25, %f31, %f24
        xcvt    %f21, %r28
        base0   128
        rect0   128, %f21, %f25, %f31, %f24
        lbz     %r0, 0x21(%r31)
        cmpwi   %r0, 0
        bne     v_done
        lbz     %r0, 0x2C + 0x20(%r31)
        cmpwi   %r0, 0
        beq     v2_k0
        lbz     %r0, 0x2C + 44 + 0x20(%r31)
        cmpwi   %r0, 0
        beq     v2_k1
        b       v2_k2
v2_k0:  high0   124
        rect0   124, %f20, %f25, %f31, %f24
        addi    %r4, %r26, -43
        cvt0    %f27, %r4
        high0   120
        rect0   120, %f20, %f25, %f27, %f30
        b       v_done
v2_k1:  high0   116
        rect0   116, %f21, %f25, %f31, %f24
        cvt0    %f27, %r26
        fadds   %f27, %f27, %f31
        high0   112
        rect0   112, %f22, %f25, %f27, %f30
        b       v_done
v2_k2:  high0   108
        rect0   108, %f22, %f23, %f31, %f24
        b       v_done

v3:     xcvt    %f22, %r26               # x + w/2
        ycvt    %f24, %r24               # y + h/3
        addi    %r4, %r24, -2
        cvt0    %f27, %r4                # h/3 - 2
        base0   104
        rect0   104, %f22, %f24, %f31, %f27
        cvt0    %f20, %r30               # x
        cvt0    %f23, %r29               # y
        cvt0    %f26, %r24               # h/3
        base0   100
        rect0   100, %f20, %f23, %f31, %f26
        xcvt    %f21, %r28               # x + w
        base0   96
        rect0   96, %f21, %f23, %f31, %f26
        subf    %r4, %r24, %r27
        ycvt    %f25, %r4                # y + h - h/3
        base0   92
        rect0   92, %f20, %f25, %f31, %f26
        base0   88
        rect0   88, %f21, %f25, %f31, %f26
        cvt0    %f29, %r28
        fadds   %f29, %f29, %f31         # f(w) + t
        base0   84
        rect0   84, %f20, %f24, %f29, %f30
        base0   80
        rect0   80, %f20, %f25, %f29, %f30
        lbz     %r0, 0x21(%r31)
        cmpwi   %r0, 0
        bne     v_done
        cvt0    %f28, %r26               # w/2
        li      %r0, 6
        divw    %r4, %r27, %r0
        addi    %r4, %r4, -1
        cvt0    %f27, %r4                # h/6 - 1
        lbz     %r0, 0x2C + 0x20(%r31)
        cmpwi   %r0, 0
        beq     v3_k0
        lbz     %r0, 0x2C + 44 + 0x20(%r31)
        cmpwi   %r0, 0
        beq     v3_k1
        lbz     %r0, 0x2C + 88 + 0x20(%r31)
        cmpwi   %r0, 0
        beq     v3_k2
        b       v3_k3
v3_k0:  slwi    %r4, %r27, 1
        li      %r0, 3
        divw    %r4, %r4, %r0
        ycvt    %f25, %r4                # y + (2h)/3
        ycvt    %f29, %r25               # y + h/2
        high0   76
        rect0   76, %f20, %f25, %f31, %f26
        high0   72
        rect0   72, %f20, %f25, %f28, %f30
        high0   68
        rect0   68, %f22, %f29, %f31, %f27
        b       v_done
v3_k1:  slwi    %r4, %r27, 1
        li      %r0, 3
        divw    %r4, %r4, %r0
        ycvt    %f25, %r4
        ycvt    %f29, %r25
        high0   64
        rect0   64, %f21, %f25, %f31, %f26
        high0   60
        rect0   60, %f22, %f25, %f28, %f30
        high0   56
        rect0   56, %f22, %f29, %f31, %f27
        b       v_done
v3_k2:  high0   52
        rect0   52, %f20, %f23, %f31, %f26
        high0   48
        rect0   48, %f20, %f24, %f28, %f30
        high0   44
        rect0   44, %f22, %f24, %f31, %f27
        b       v_done
v3_k3:  high0   40
        rect0   40, %f21, %f23, %f31, %f26
        high0   36
        rect0   36, %f22, %f24, %f28, %f30
        high0   32
        rect0   32, %f22, %f24, %f31, %f27

v_done: lfd     %f19, 304(%r1)
        lfd     %f20, 312(%r1)
        lfd     %f21, 320(%r1)
        lfd     %f22, 328(%r1)
        lfd     %f23, 336(%r1)
        lfd     %f24, 344(%r1)
        lfd     %f25, 352(%r1)
        lfd     %f26, 360(%r1)
        lfd     %f27, 368(%r1)
        lfd     %f28, 376(%r1)
        lfd     %f29, 384(%r1)
        lfd     %f30, 392(%r1)
        lfd     %f31, 400(%r1)
        lmw     %r24, 272(%r1)
        lwz     %r0, 412(%r1)
        mtlr    %r0
        addi    %r1, %r1, 408
        blr

        # the kind-1 drawer: r3 node, r4 x, r5 y, r6 w, r7 h, r8 y2
        .org    0x8018D50C - BASE
        .macro  base1 off
        lwz     %r0, 112(%r1)
        stw     %r0, \off(%r1)
        .endm
        # the extension of a lowered slot: base word \b, highlight word \h
        # when branch \k is the winner's, at (\x, \y) with length \len
        .macro  ext b, h, k, x, y, len
        konst   %f29, \len
        base1   \b
        rect0   \b, \x, \y, %f31, %f29
        lbz     %r0, 0x21(%r31)
        cmpwi   %r0, 0
        bne     e_done
        cmpwi   %r23, \k
        bne     e_done
        high0   \h
        rect0   \h, \x, \y, %f31, %f29
        b       e_done
        .endm

fn_8018D50C:
        stwu    %r1, -264(%r1)
        mflr    %r0
        stw     %r0, 268(%r1)
        stmw    %r23, 120(%r1)
        stfd    %f19, 160(%r1)
        stfd    %f20, 168(%r1)
        stfd    %f21, 176(%r1)
        stfd    %f22, 184(%r1)
        stfd    %f23, 192(%r1)
        stfd    %f24, 200(%r1)
        stfd    %f25, 208(%r1)
        stfd    %f26, 216(%r1)
        stfd    %f27, 224(%r1)
        stfd    %f28, 232(%r1)
        stfd    %f29, 240(%r1)
        stfd    %f30, 248(%r1)
        stfd    %f31, 256(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        mr      %r28, %r6
        mr      %r27, %r7
        mr      %r26, %r8
        bl      gm_GetTournamentData
        mr      %r25, %r3
        lis     %r3, 0x804DA684@ha
        lwz     %r0, 0x804DA684@l(%r3)
        stw     %r0, 112(%r1)
        lis     %r12, bias@ha
        lfd     %f19, bias@l(%r12)
        lfs     %f31, 0x1C(%r31)
        fneg    %f30, %f31
        srawi   %r24, %r28, 1
        addze   %r24, %r24               # w/2
        lbz     %r0, 0x2C + 0x20(%r31)
        li      %r23, 0
        cmpwi   %r0, 0
        beq     1f
        li      %r23, 1                  # the winner's branch
1:      cvt0    %f20, %r30               # x
        cvt0    %f21, %r29               # y
        cvt0    %f22, %r27               # h
        base1   108
        rect0   108, %f20, %f21, %f31, %f22
        xcvt    %f23, %r28               # x + w
        base1   104
        rect0   104, %f23, %f21, %f31, %f22
        cvt0    %f25, %r28
        fadds   %f25, %f25, %f31
        cvt0    %f24, %r26               # y2
        base1   100
        rect0   100, %f20, %f24, %f25, %f30
        lbz     %r0, 0x21(%r31)
        cmpwi   %r0, 0
        bne     h_done
        cvt0    %f26, %r24
        fadds   %f26, %f26, %f31         # f(w/2) + t
        cmpwi   %r23, 0
        bne     h1
        high0   96
        rect0   96, %f20, %f21, %f31, %f22
        high0   92
        rect0   92, %f20, %f24, %f26, %f30
        b       h_done
h1:     high0   88
        rect0   88, %f23, %f21, %f31, %f22
        xcvt    %f27, %r24
        high0   84
        rect0   84, %f27, %f24, %f26, %f30
h_done:
        add     %r3, %r29, %r27
        lwz     %r0, 0x0C(%r25)
        cmpwi   %r0, 1
        beq     e1
        lwz     %r0, 0x0C(%r25)
        cmpwi   %r0, 3
        beq     e3
        lwz     %r0, 0x0C(%r25)
        cmpwi   %r0, 5
        beq     e5
        lwz     %r0, 0x0C(%r25)
        cmpwi   %r0, 7
        beq     e7
        b       e_done
e1:     lbz     %r0, 0x2C + 44 + 6(%r31)
        cmpwi   %r0, 0
        beq     e_done
        ycvt    %f28, %r27
        ext     80, 76, 1, %f23, %f28, cm70
e3:     lbz     %r0, 0x2C + 6(%r31)
        cmpwi   %r0, 0
        beq     e3b
        ycvt    %f28, %r27
        ext     72, 68, 0, %f20, %f28, cm60
e3b:    lbz     %r0, 0x2C + 44 + 6(%r31)
        cmpwi   %r0, 0
        beq     e_done
        ycvt    %f28, %r27
        ext     64, 60, 1, %f23, %f28, cm60
e5:     lbz     %r0, 0x2C + 44 + 6(%r31)
        cmpwi   %r0, 0
        beq     e_done
        ycvt    %f28, %r27
        ext     56, 52, 1, %f23, %f28, cm40
e7:     lbz     %r0, 0x2C + 44 + 6(%r31)
        cmpwi   %r0, 0
        beq     e_done
        # the frame words follow the code, so the unflipped extension's
        # block (words 48 and 44) comes before the flipped one's (40, 36)
        lbz     %r0, 2(%r31)
        cmpwi   %r0, 0
        bne     e7b
        ycvt    %f28, %r27
        ext     48, 44, 1, %f23, %f28, cm30
e7b:    li      %r4, 30
        ycvt    %f28, %r4
        ext     40, 36, 1, %f23, %f28, cm30
e_done:
        lfd     %f19, 160(%r1)
        lfd     %f20, 168(%r1)
        lfd     %f21, 176(%r1)
        lfd     %f22, 184(%r1)
        lfd     %f23, 192(%r1)
        lfd     %f24, 200(%r1)
        lfd     %f25, 208(%r1)
        lfd     %f26, 216(%r1)
        lfd     %f27, 224(%r1)
        lfd     %f28, 232(%r1)
        lfd     %f29, 240(%r1)
        lfd     %f30, 248(%r1)
        lfd     %f31, 256(%r1)
        lmw     %r23, 120(%r1)
        lwz     %r0, 268(%r1)
        mtlr    %r0
        addi    %r1, %r1, 264
        blr

        # the kind-3 drawer: r3 node, r4 x, r5 y, r6 w, r7 h, r8 y2
        .org    0x8018DF68 - BASE

        # colour word \off: the base word, or the node's colour
        .macro  base off
        lwz     %r0, 88(%r1)
        stw     %r0, \off(%r1)
        .endm
        .macro  high off
        lwz     %r0, 0x20(%r31)
        stw     %r0, \off(%r1)
        .endm
        # DrawRectangle with the colour word \off
        .macro  draw off
        addi    %r3, %r1, \off
        bl      DrawRectangle
        .endm

        # \fd = the single of the s32 in \rs, the bias kept in f28
        .macro  cvtb fd, rs
        xoris   %r0, \rs, 0x8000
        stw     %r0, 12(%r1)
        lis     %r0, 0x4330
        stw     %r0, 8(%r1)
        lfd     \fd, 8(%r1)
        fsubs   \fd, \fd, %f28
        .endm
        # DrawRectangle(\x, \y, \w, \h) with the colour word \off
        .macro  rect off, x, y, w, h
        fmr     %f1, \x
        fmr     %f2, \y
        fmr     %f3, \w
        fmr     %f4, \h
        draw    \off
        .endm

fn_8018DF68:
        stwu    %r1, -280(%r1)
        mflr    %r0
        stw     %r0, 284(%r1)
        stmw    %r24, 152(%r1)
        stfd    %f20, 184(%r1)
        stfd    %f21, 192(%r1)
        stfd    %f22, 200(%r1)
        stfd    %f23, 208(%r1)
        stfd    %f24, 216(%r1)
        stfd    %f25, 224(%r1)
        stfd    %f26, 232(%r1)
        stfd    %f27, 240(%r1)
        stfd    %f28, 248(%r1)
        stfd    %f29, 256(%r1)
        stfd    %f30, 264(%r1)
        stfd    %f31, 272(%r1)
        mr      %r31, %r3
        mr      %r30, %r4
        mr      %r29, %r5
        mr      %r28, %r6
        mr      %r27, %r7
        mr      %r26, %r8
        lis     %r3, 0x804DA69C@ha
        lwz     %r0, 0x804DA69C@l(%r3)
        stw     %r0, 88(%r1)
        lis     %r12, bias@ha
        lfd     %f28, bias@l(%r12)
        lfs     %f31, 0x1C(%r31)
        fneg    %f30, %f31
        li      %r0, 3
        divw    %r25, %r28, %r0          # w/3
        srawi   %r24, %r28, 1
        addze   %r24, %r24               # w/2
        cvtb    %f20, %r30               # x
        cvtb    %f21, %r29               # y
        cvtb    %f22, %r27               # h
        add     %r3, %r30, %r28
        cvtb    %f23, %r3                # x + w
        add     %r3, %r30, %r25
        cvtb    %f24, %r3                # x + w/3
        add     %r3, %r30, %r28
        subf    %r3, %r25, %r3
        cvtb    %f25, %r3                # x + w - w/3
        cvtb    %f26, %r26               # y2
        cvtb    %f27, %r28               # w

        # the base shape
        base    84
        rect    84, %f20, %f21, %f31, %f22
        base    80
        rect    80, %f23, %f21, %f31, %f22
        base    76
        rect    76, %f24, %f21, %f31, %f22
        base    72
        rect    72, %f25, %f21, %f31, %f22
        base    68
        fadds   %f29, %f27, %f31
        rect    68, %f20, %f26, %f29, %f30

        # the winner's branch
        lbz     %r0, 0x21(%r31)
        cmpwi   %r0, 0
        bne     k_done
        lbz     %r0, 0x2C + 0x20(%r31)
        cmpwi   %r0, 0
        beq     k0
        lbz     %r0, 0x2C + 44 + 0x20(%r31)
        cmpwi   %r0, 0
        beq     k1
        lbz     %r0, 0x2C + 88 + 0x20(%r31)
        cmpwi   %r0, 0
        beq     k2
        b       k3
k0:     high    64
        rect    64, %f20, %f21, %f31, %f22
        high    60
        cvtb    %f29, %r24
        fadds   %f29, %f29, %f31
        rect    60, %f20, %f26, %f29, %f30
        b       k_done
k1:     high    56
        rect    56, %f24, %f21, %f31, %f22
        high    52
        cvtb    %f29, %r24
        fadds   %f29, %f29, %f31
        cvtb    %f27, %r25
        fsubs   %f29, %f29, %f27
        rect    52, %f24, %f26, %f29, %f30
        b       k_done
k2:     high    48
        rect    48, %f25, %f21, %f31, %f22
        high    44
        cvtb    %f29, %r24
        fadds   %f29, %f29, %f31
        cvtb    %f27, %r25
        fsubs   %f29, %f29, %f27
        add     %r3, %r30, %r24
        cvtb    %f27, %r3
        rect    44, %f27, %f26, %f29, %f30
        b       k_done
k3:     high    40
        rect    40, %f23, %f21, %f31, %f22
        high    36
        cvtb    %f29, %r24
        fadds   %f29, %f29, %f31
        add     %r3, %r30, %r24
        cvtb    %f27, %r3
        rect    36, %f27, %f26, %f29, %f30
k_done:
        lfd     %f20, 184(%r1)
        lfd     %f21, 192(%r1)
        lfd     %f22, 200(%r1)
        lfd     %f23, 208(%r1)
        lfd     %f24, 216(%r1)
        lfd     %f25, 224(%r1)
        lfd     %f26, 232(%r1)
        lfd     %f27, 240(%r1)
        lfd     %f28, 248(%r1)
        lfd     %f29, 256(%r1)
        lfd     %f30, 264(%r1)
        lfd     %f31, 272(%r1)
        lmw     %r24, 152(%r1)
        lwz     %r0, 284(%r1)
        mtlr    %r0
        addi    %r1, %r1, 280
        blr

        # the render callback: r3 the bracket object
        .org    0x8018E46C - BASE
fn_8018E46C:
        stwu    %r1, -32(%r1)
        mflr    %r0
        stw     %r0, 36(%r1)
        stw     %r31, 28(%r1)
        stw     %r30, 24(%r1)
        lwz     %r31, 0x2C(%r3)
        lbz     %r0, 3(%r31)
        stb     %r0, 3(%r31)
        lwz     %r30, 0x10(%r31)
        lbz     %r0, 2(%r31)
        cmpwi   %r0, 0
        beq     1f
        lwz     %r0, 0x18(%r31)
        add     %r30, %r30, %r0
1:      li      %r3, 0
        bl      TUL_FogSet
        konst   %f1, cone
        fmr     %f2, %f1
        li      %r3, 1
        bl      tul_80391A04
        lbz     %r0, 3(%r31)
        cmplwi  %r0, 3
        bgt     cb_done
        lfs     %f0, 0x1C(%r31)
        konst   %f1, chalf
        fmuls   %f0, %f1, %f0
        fctiwz  %f0, %f0
        stfd    %f0, 8(%r1)
        lwz     %r4, 12(%r1)
        lwz     %r0, 0x0C(%r31)
        subf    %r4, %r4, %r0
        lwz     %r5, 0x10(%r31)
        neg     %r5, %r5
        lwz     %r6, 0x14(%r31)
        lwz     %r7, 0x18(%r31)
        neg     %r7, %r7
        neg     %r8, %r30
        mr      %r3, %r31
        lbz     %r0, 3(%r31)
        cmpwi   %r0, 1
        beq     cb1
        cmpwi   %r0, 2
        beq     cb2
        cmpwi   %r0, 3
        beq     cb3
        bl      fn_8018C8D4
        b       cb_done
cb1:    bl      fn_8018D50C
        b       cb_done
cb2:    bl      fn_8018DC18
        b       cb_done
cb3:    bl      fn_8018DF68
cb_done:
        lwz     %r30, 24(%r1)
        lwz     %r31, 28(%r1)
        lwz     %r0, 36(%r1)
        mtlr    %r0
        addi    %r1, %r1, 32
        blr

        .org    0x8018F634 - BASE
gm_GetTournamentData:
        lis     %r3, TOUR@ha
        addi    %r3, %r3, TOUR@l
        blr

        .org    0x8018F74C - BASE
fn_8018F74C:
        li      %r3, 0
        lis     %r4, NODES@ha
        addi    %r4, %r4, NODES@l
1:      mulli   %r5, %r3, 220
        add     %r5, %r4, %r5
        lbz     %r0, 1(%r5)
        cmpwi   %r0, 0
        bnelr
        addi    %r3, %r3, 1
        cmpwi   %r3, 63
        ble     1b
        li      %r3, 64
        blr
