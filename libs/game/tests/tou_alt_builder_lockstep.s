# The alternate bracket scene's element builder written from its steps at
# its guest address: per player slot the pose figure, its label, the icon
# holder, the portrait, the plate and the three panels; then the scene-wide
# elements, the drop-height table sampled from the sixth child of a model,
# and per entrant a marker at its earlier place and a name text at its index.
# The constants come from a pool after the code.
        .text
        .globl  fn_8019D1BC
        .set    HEIGHTS, 0x803DA300
        .set    DESC, 0x804D6694
        .set    CANVAS, 0x804D663C

        .macro  POOL rd
        lis     \rd, pool@ha
        addi    \rd, \rd, pool@l
        .endm

# f1 = r\rs as an exact single (signed), through 368(r1).
        .macro  TO_SINGLE rs, fd
        xoris   %r0, \rs, 0x8000
        stw     %r0, 372(%r1)
        lis     %r0, 0x4330
        stw     %r0, 368(%r1)
        lfd     \fd, 368(%r1)
        POOL    %r12
        lfd     %f13, 0(%r12)
        fsubs   \fd, \fd, %f13
        .endm

# An element: model \k of the list of the description at DESC (both read
# anew), proc \proc, frame f1; r29 = its GObj, r28 = its joint.
        .macro  MAKE k, proc
        lis     %r4, DESC@ha
        lwz     %r4, DESC@l(%r4)
        lwz     %r4, 0(%r4)
        lwz     %r4, 4*\k(%r4)
        li      %r3, 0
        li      %r5, 0
        li      %r6, 26
        li      %r7, 2
        li      %r8, 1
        lis     %r9, \proc@ha
        addi    %r9, %r9, \proc@l
        bl      fn_8019035C
        mr      %r29, %r3
        lwz     %r28, 0x28(%r29)
        .endm

# The y setter on joint r28 with f1, the assert at line 947.
        .macro  SET_Y
        cmpwi   %r28, 0
        bne     1f
        lis     %r3, 0x804D41D0@ha
        addi    %r3, %r3, 0x804D41D0@l
        li      %r4, 947
        lis     %r5, 0x804D41D8@ha
        addi    %r5, %r5, 0x804D41D8@l
        bl      __assert
1:      stfs    %f1, 60(%r28)
        cmpwi   %r28, 0
        beq     3f
        lwz     %r0, 0x14(%r28)
        andis.  %r3, %r0, 0x0200
        bne     3f
        andis.  %r3, %r0, 0x0080
        bne     2f
        andi.   %r3, %r0, 0x40
        bne     3f
2:      mr      %r3, %r28
        bl      TUL_JObjSetMtxDirtySub
3:
        .endm

        .macro  USER rv
        mr      %r3, %r29
        mr      %r4, \rv
        bl      fn_8018FBD8
        .endm

# \rd = first child / next sibling of \rs, 0 for a null joint.
        .macro  CHILD rd, rs
        cmpwi   \rs, 0
        beq     1f
        lwz     \rd, 16(\rs)
        b       2f
1:      li      \rd, 0
2:
        .endm
        .macro  NEXT rd, rs
        cmpwi   \rs, 0
        beq     1f
        lwz     \rd, 8(\rs)
        b       2f
1:      li      \rd, 0
2:
        .endm

        .macro  LOADF fd, off
        POOL    %r12
        lfs     \fd, \off(%r12)
        .endm

fn_8019D1BC:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -592(%r1)
        stfd    %f31, 584(%r1)
        stfd    %f30, 576(%r1)
        stw     %r31, 572(%r1)
        stw     %r30, 568(%r1)
        stw     %r29, 564(%r1)
        stw     %r28, 560(%r1)
        stw     %r27, 556(%r1)
        stw     %r26, 552(%r1)
        stw     %r25, 548(%r1)
        bl      gm_GetTournamentData
        mr      %r31, %r3
        li      %r30, 0
        b       slot_test

slot:   # The pose figure.
        TO_SINGLE %r30, %f1
        MAKE    12, fn_8019C048
        LOADF   %f1, 8
        SET_Y
        USER    %r30
        # Three children drop their material's own animation.
        CHILD   %r25, %r28
        lwz     %r3, 24(%r25)
        lwz     %r3, 8(%r3)
        li      %r4, 4
        bl      TUL_MObjRemoveAnimByFlags
        CHILD   %r25, %r28
        NEXT    %r25, %r25
        lwz     %r3, 24(%r25)
        lwz     %r3, 8(%r3)
        li      %r4, 4
        bl      TUL_MObjRemoveAnimByFlags
        CHILD   %r25, %r28
        NEXT    %r25, %r25
        NEXT    %r25, %r25
        lwz     %r3, 24(%r25)
        lwz     %r3, 8(%r3)
        li      %r4, 4
        bl      TUL_MObjRemoveAnimByFlags
        # The slot's start frame F in f31.
        TO_SINGLE %r30, %f0
        POOL    %r12
        lbz     %r0, 48(%r31)
        cmpwi   %r0, 4
        bne     1f
        lfs     %f2, 16(%r12)
        lfs     %f3, 20(%r12)
        fmadds  %f31, %f2, %f0, %f3
        b       3f
1:      lbz     %r0, 48(%r31)
        cmpwi   %r0, 3
        bne     2f
        lfs     %f2, 16(%r12)
        lfs     %f3, 24(%r12)
        fmadds  %f31, %f2, %f0, %f3
        b       3f
2:      lfs     %f2, 28(%r12)
        lfs     %f3, 24(%r12)
        fmadds  %f31, %f2, %f0, %f3
3:      lfs     %f4, 12(%r12)
        fadds   %f31, %f4, %f31
        # The label.
        mulli   %r0, %r30, 10
        add     %r27, %r31, %r0
        addi    %r27, %r27, 1208
        lfs     %f2, 32(%r12)
        fsubs   %f2, %f31, %f2
        lfs     %f4, 36(%r12)
        lfs     %f3, 40(%r12)
        fmsubs  %f1, %f4, %f2, %f3
        lfs     %f2, 44(%r12)
        lhz     %r3, 6(%r27)
        lbz     %r4, 0(%r27)
        li      %r5, 5
        li      %r6, 5
        bl      fn_8018ECA8
        lwz     %r3, 1324(%r31)
        li      %r0, 1
        stb     %r0, 77(%r3)
        # The icon holder.
        fmr     %f1, %f31
        MAKE    10, fn_8019C3EC
        LOADF   %f1, 8
        SET_Y
        USER    %r30
        mr      %r3, %r30
        mr      %r4, %r28
        bl      fn_8019BA08
        # The portrait.
        fmr     %f1, %f31
        MAKE    4, fn_8019C570
        USER    %r30
        TO_SINGLE %r30, %f0
        POOL    %r12
        lfs     %f2, 48(%r12)
        lfs     %f3, 52(%r12)
        lbz     %r0, 48(%r31)
        cmplwi  %r0, 3
        bne     1f
        fmsubs  %f1, %f2, %f0, %f3
        lfs     %f4, 56(%r12)
        fadds   %f1, %f4, %f1
        b       3f
1:      cmplwi  %r0, 4
        bne     2f
        lfs     %f3, 60(%r12)
        fmadds  %f1, %f2, %f0, %f3
        b       3f
2:      lfs     %f4, 64(%r12)
        fmuls   %f0, %f4, %f0
        fmsubs  %f1, %f2, %f0, %f3
        lfs     %f4, 56(%r12)
        fadds   %f1, %f4, %f1
3:      lfs     %f0, 68(%r12)
        fsubs   %f1, %f1, %f0
        lfs     %f2, 72(%r12)
        lfs     %f3, 76(%r12)
        mr      %r3, %r28
        bl      fn_8018FDC4
        CHILD   %r26, %r28
        NEXT    %r26, %r26
        lbz     %r0, 2(%r27)
        cmpwi   %r0, 0
        beq     1f
        LOADF   %f1, 80
        b       2f
1:      lbz     %r3, 1(%r27)
        lbz     %r4, 3(%r27)
        bl      fn_8018F71C
2:      mr      %r3, %r26
        bl      fn_8019044C
        # The plate, and v for it and the two panels.
        fmr     %f1, %f31
        MAKE    9, fn_8019C744
        LOADF   %f1, 8
        SET_Y
        USER    %r30
        lbz     %r0, 0(%r27)
        cmpwi   %r0, 0
        beq     1f
        LOADF   %f30, 84
        b       2f
1:      TO_SINGLE %r30, %f30
2:      fmr     %f1, %f30
        mr      %r3, %r28
        bl      fn_8019044C
        # The looping panel and the no-controller panel.
        LOADF   %f1, 88
        MAKE    8, fn_8019CA38
        LOADF   %f1, 8
        SET_Y
        USER    %r30
        fmr     %f1, %f30
        MAKE    14, fn_8019CC74
        LOADF   %f1, 8
        SET_Y
        USER    %r30
        # The handicap panel.
        lbz     %r0, 49(%r31)
        cmpwi   %r0, 0
        beq     no_handicap
        fmr     %f1, %f30
        MAKE    11, fn_8019D074
        LOADF   %f1, 92
        SET_Y
        USER    %r30
        lbz     %r3, 5(%r27)
        TO_SINGLE %r3, %f1
        mr      %r3, %r28
        bl      fn_8019044C
no_handicap:
        addi    %r30, %r30, 1
slot_test:
        lbz     %r0, 48(%r31)
        cmplw   %r30, %r0
        blt     slot

        # The scene-wide elements.
        LOADF   %f1, 88
        MAKE    1, fn_8019CFA4
        LOADF   %f1, 88
        MAKE    5, fn_8019C6AC
        LOADF   %f1, 88
        lis     %r4, DESC@ha
        lwz     %r4, DESC@l(%r4)
        lwz     %r4, 0(%r4)
        lwz     %r4, 0(%r4)
        li      %r3, 0
        li      %r5, 0
        li      %r6, 26
        li      %r7, 2
        li      %r8, 1
        li      %r9, 0
        bl      fn_8019035C
        lwz     %r28, 0x28(%r3)
        CHILD   %r26, %r28
        NEXT    %r26, %r26
        NEXT    %r26, %r26
        NEXT    %r26, %r26
        NEXT    %r26, %r26
        NEXT    %r26, %r26
        # The drop heights: the child's y at frames 10 to 50.
        li      %r30, 0
table:  addi    %r3, %r30, 10
        TO_SINGLE %r3, %f1
        mr      %r3, %r26
        bl      fn_8019044C
        cmpwi   %r26, 0
        bne     1f
        lis     %r3, 0x804D41D0@ha
        addi    %r3, %r3, 0x804D41D0@l
        li      %r4, 1006
        lis     %r5, 0x804D41D8@ha
        addi    %r5, %r5, 0x804D41D8@l
        bl      __assert
1:      lfs     %f0, 60(%r26)
        lis     %r3, HEIGHTS@ha
        addi    %r3, %r3, HEIGHTS@l
        slwi    %r0, %r30, 2
        stfsx   %f0, %r3, %r0
        addi    %r30, %r30, 1
        cmpwi   %r30, 40
        ble     table
        LOADF   %f1, 88
        MAKE    6, fn_8019CBFC

        # The entrants' markers and name texts.
        li      %r30, 0
        b       entrant_test
entrant:
        LOADF   %f1, 88
        MAKE    3, fn_8019CDBC
        mulli   %r0, %r30, 18
        add     %r27, %r31, %r0
        addi    %r27, %r27, 55
        lbz     %r3, 15(%r27)
        TO_SINGLE %r3, %f0
        POOL    %r12
        lfs     %f2, 96(%r12)
        lfs     %f3, 100(%r12)
        fmsubs  %f1, %f2, %f0, %f3
        lfs     %f2, 104(%r12)
        lfs     %f3, 108(%r12)
        mr      %r3, %r28
        bl      fn_8018FDC4
        lbz     %r0, 5(%r27)
        cmpwi   %r0, 0
        beq     1f
        LOADF   %f1, 80
        b       2f
1:      lbz     %r3, 3(%r27)
        lbz     %r4, 7(%r27)
        bl      fn_8018F71C
2:      mr      %r3, %r28
        bl      fn_8019044C
        USER    %r30
        mulli   %r0, %r30, 20
        addi    %r26, %r1, 44
        add     %r26, %r26, %r0
        mr      %r3, %r26
        lhz     %r4, 9(%r27)
        bl      fn_8018F00C
        LOADF   %f0, 112
        stfs    %f0, 8(%r1)
        stfs    %f0, 12(%r1)
        li      %r3, 0
        lis     %r4, CANVAS@ha
        lwz     %r4, CANVAS@l(%r4)
        bl      TUL_SisLib_803A6754
        slwi    %r0, %r30, 2
        add     %r25, %r31, %r0
        stw     %r3, 1332(%r25)
        li      %r0, 1
        lwz     %r3, 1332(%r25)
        stb     %r0, 73(%r3)
        lwz     %r3, 1332(%r25)
        stb     %r0, 76(%r3)
        lwz     %r3, 1332(%r25)
        lfs     %f0, 8(%r1)
        stfs    %f0, 36(%r3)
        lwz     %r3, 1332(%r25)
        lfs     %f0, 12(%r1)
        stfs    %f0, 40(%r3)
        lwz     %r3, 1332(%r25)
        stb     %r0, 74(%r3)
        TO_SINGLE %r30, %f0
        POOL    %r12
        lfs     %f2, 96(%r12)
        lfs     %f3, 100(%r12)
        fmsubs  %f0, %f2, %f0, %f3
        lfs     %f2, 116(%r12)
        fmuls   %f1, %f2, %f0
        lfs     %f2, 120(%r12)
        lwz     %r3, 1332(%r25)
        mr      %r4, %r26
        crxor   6, 6, 6
        bl      TUL_SisLib_803A6B98
        lwz     %r3, 1332(%r25)
        li      %r4, 0
        LOADF   %f1, 124
        LOADF   %f2, 128
        bl      TUL_SisLib_803A7548
        addi    %r30, %r30, 1
entrant_test:
        lbz     %r0, 46(%r31)
        cmplw   %r30, %r0
        blt     entrant

        lwz     %r25, 548(%r1)
        lwz     %r26, 552(%r1)
        lwz     %r27, 556(%r1)
        lwz     %r28, 560(%r1)
        lwz     %r29, 564(%r1)
        lwz     %r30, 568(%r1)
        lwz     %r31, 572(%r1)
        lfd     %f30, 576(%r1)
        lfd     %f31, 584(%r1)
        lwz     %r0, 596(%r1)
        addi    %r1, %r1, 592
        mtlr    %r0
        blr

        .balign 8
pool:   .long   0x43300000, 0x80000000      # 0: signed conversion
        .float  -2.5, 73.0, 240.0, 152.0    # 8, 12, 16, 20
        .float  270.0, 480.0, 320.0         # 24, 28, 32
        .long   0x3F7D70A4                  # 36: 0.99
        .float  261.0, -11.0                # 40, 44
        .float  13.0, 19.5, 6.5, -19.5      # 48, 52, 56, 60
        .float  2.0                         # 64
        .long   0x4033332F                  # 68: 2.799999
        .long   0x4089999A                  # 72: 4.3
        .long   0x3A83126F                  # 76: 0.001
        .float  201.0, 4.0, 0.0, -2.0       # 80, 84, 88, 92
        .long   0x40BFFFFA                  # 96: 5.999997
        .float  21.5, 17.0                  # 100, 104
        .long   0x3C23D70A                  # 108: 0.01
        .long   0x3DCCCCCD                  # 112: 0.1
        .float  10.0, -172.0                # 116, 120
        .long   0x3EB33333, 0x3F19999A      # 124, 128: 0.35, 0.6
