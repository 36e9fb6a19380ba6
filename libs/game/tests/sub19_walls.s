# The left- and right-wall queries and the query over several line kinds
# with its two fixed-mask entries, written from their steps at their guest
# addresses, each call at the site its port resumes after: the lockstep
# oracle of their ports. The gaps are blr words.

        .set    BASE, 0x800501CC
        .set    C18, -0x79C8                    # 0x804D8018 through r2, single
        .set    C30, -0x79B0                    # 0x804D8030, double
        .set    C50, -0x7990                    # 0x804D8050, single
        .set    C7C, -0x7964                    # 0x804D807C, single
        .set    C80, -0x7960                    # 0x804D8080, single
        .set    groundCollVtx, -0x51E8          # 0x804D64B8 through r13
        .set    groundCollLine, -0x51E4         # 0x804D64BC
        .set    groundCollJoint, -0x51E0        # 0x804D64C0
        .set    jointListStart, -0x51DC         # 0x804D64C4
        .set    mpLineIntersection, 0x8004E97C
        .set    mpLineIntersectionV, 0x80050068
        .set    mpCheckedBounding, 0x800588C8
        .set    mpBoundingCheck2, 0x80058970
        .set    mpUncheckBounding, 0x80058AA0
        .set    PSVECNormalize, 0x80342DB8
        .set    mpCheckFloor, 0x8004F008
        .set    mpCheckFloorRemap, 0x8004F400
        .set    mpCheckCeiling, 0x8004F8A4
        .set    mpCheckCeilingRemap, 0x8004FC2C
        .set    mpCheckLeftWallRemap, 0x8005057C
        .set    mpCheckRightWallRemap, 0x80050D68
        .set    mpCheckLeftWall_at, 0x800501CC  # the labels of the two walls are code
        .set    mpCheckRightWall_at, 0x800509B8

        .include "sub11_guest.inc"

        # nop words up to \name + \offset, where the next instruction (a call
        # site, or the end) lies in the guest
        .macro  at_offset name, offset
        .if     (. - \name) > \offset
        .error  "call site out of place"
        .endif
        .fill   (\offset - (. - \name)) / 4, 4, 0x60000000
        .endm

        # a crossing returned by the intersection (r3): ranked from the
        # segment's start, taken when nearer, its point, line and flags
        # written; the normal is the caller's (cr0: outNormal against 0)
        .macro  crossing name
        cmpwi   %r3, 0
        beq     .L\name\()_next_line
        lfs     %f1, 52(%r1)
        lfs     %f2, 48(%r1)
        fsubs   %f3, %f1, %f22
        fsubs   %f4, %f2, %f23
        fmuls   %f5, %f3, %f3
        fmuls   %f6, %f4, %f4
        fadds   %f5, %f5, %f6
        fcmpo   %cr0, %f30, %f5
        ble     .L\name\()_next_line
        fmr     %f30, %f5
        cmpwi   %r18, 0
        beq     1f
        stfs    %f1, 0(%r18)
        stfs    %f2, 4(%r18)
        stfs    %f20, 8(%r18)
1:      cmpwi   %r19, 0
        beq     1f
        lwz     %r3, groundCollLine(%r13)
        subf    %r3, %r3, %r26
        srawi   %r3, %r3, 3
        addze   %r3, %r3
        stw     %r3, 0(%r19)
1:      cmpwi   %r20, 0
        beq     1f
        lwz     %r3, 0(%r26)
        lhz     %r3, 14(%r3)
        stw     %r3, 0(%r20)
1:      cmpwi   %r21, 0
        .endm

        # name; kind bit; the kind range's first and count halfwords; the
        # vertical case's direction bit (lt for x0 <= x1, gt for x0 >= x1);
        # the vertical normal's x
        .macro  wall name, addr, kind, first, count, dir, nx
        func    \name, \addr
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -224(%r1)
        stfd    %f31, 216(%r1)
        stfd    %f30, 208(%r1)
        stfd    %f29, 200(%r1)
        stfd    %f28, 192(%r1)
        stfd    %f27, 184(%r1)
        stfd    %f26, 176(%r1)
        stfd    %f25, 168(%r1)
        stfd    %f24, 160(%r1)
        stfd    %f23, 152(%r1)
        stfd    %f22, 144(%r1)
        stfd    %f21, 136(%r1)
        stfd    %f20, 128(%r1)
        stmw    %r18, 72(%r1)
        mr      %r18, %r3                       # outPos
        mr      %r19, %r4                       # outLine
        mr      %r20, %r5                       # outFlags
        mr      %r21, %r6                       # outNormal
        mr      %r22, %r7                       # skipJoint
        mr      %r23, %r8                       # onlyJoint
        fmr     %f22, %f1
        fmr     %f23, %f2
        fmr     %f24, %f3
        fmr     %f25, %f4
        li      %r27, 0                         # found
        lfs     %f30, C18(%r2)                  # bestDist
        at_offset \name, 0x70
        call    mpCheckedBounding
        mr.     %r30, %r3                       # wasChecked
        bne     .L\name\()_checked
        fmr     %f1, %f22
        fmr     %f2, %f23
        fmr     %f3, %f24
        fmr     %f4, %f25
        at_offset \name, 0x8C
        call    mpBoundingCheck2
.L\name\()_checked:
        lfs     %f20, C50(%r2)
        lfs     %f21, \nx(%r2)
        lfd     %f31, C30(%r2)
        lwz     %r29, jointListStart(%r13)
        lis     %r31, 0x4EC4
        ori     %r31, %r31, 0xEC4F
        b       .L\name\()_joint_test
.L\name\()_joint:
        lwz     %r0, 8(%r29)
        andi.   %r0, %r0, 0x1000
        bne     .L\name\()_next_joint
        lwz     %r3, groundCollJoint(%r13)
        subf    %r3, %r3, %r29
        mulhw   %r3, %r31, %r3
        srawi   %r3, %r3, 4
        srwi    %r0, %r3, 31
        add     %r3, %r3, %r0
        cmpw    %r3, %r22
        beq     .L\name\()_next_joint
        cmpwi   %r23, -1
        beq     .L\name\()_take
        cmpw    %r3, %r23
        bne     .L\name\()_next_joint
.L\name\()_take:
        lwz     %r4, 4(%r29)
        lha     %r5, \first(%r4)
        lha     %r25, \count(%r4)
        lha     %r24, 18(%r4)
        lwz     %r6, groundCollLine(%r13)
        slwi    %r5, %r5, 3
        add     %r26, %r6, %r5
        li      %r28, 0
        b       .L\name\()_range_test
.L\name\()_line:
        lwz     %r0, 4(%r26)
        andi.   %r3, %r0, \kind
        beq     .L\name\()_next_line
        andis.  %r3, %r0, 1
        beq     .L\name\()_next_line
        andi.   %r3, %r0, 0x80
        bne     .L\name\()_next_line
        lwz     %r4, 0(%r26)
        lwz     %r5, groundCollVtx(%r13)
        lhz     %r6, 0(%r4)
        mulli   %r6, %r6, 24
        add     %r6, %r5, %r6
        lhz     %r7, 2(%r4)
        mulli   %r7, %r7, 24
        add     %r7, %r5, %r7
        lfs     %f29, 8(%r6)
        lfs     %f28, 12(%r6)
        lfs     %f27, 8(%r7)
        lfs     %f26, 12(%r7)
        fsubs   %f0, %f29, %f27
        fcmpo   %cr0, %f0, %f20
        bge     .L\name\()_extent
        fneg    %f0, %f0
.L\name\()_extent:
        fcmpo   %cr0, %f0, %f31
        ble     .L\name\()_vertical
        addi    %r3, %r1, 52
        addi    %r4, %r1, 48
        fmr     %f1, %f29
        fmr     %f2, %f28
        fmr     %f3, %f27
        fmr     %f4, %f26
        fmr     %f5, %f22
        fmr     %f6, %f23
        fmr     %f7, %f24
        fmr     %f8, %f25
        at_offset \name, 0x1A0
        call    mpLineIntersection
        crossing \name
        beq     .L\name\()_taken
        fsubs   %f0, %f26, %f28
        fneg    %f0, %f0
        stfs    %f0, 0(%r21)
        fsubs   %f0, %f27, %f29
        stfs    %f0, 4(%r21)
        stfs    %f20, 8(%r21)
        mr      %r3, %r21
        mr      %r4, %r21
        at_offset \name, 0x244
        call    PSVECNormalize
.L\name\()_taken:
        li      %r27, 1
        b       .L\name\()_next_line
.L\name\()_vertical:
        fcmpo   %cr0, %f22, %f24
        cror    2, \dir, 2
        bne     .L\name\()_next_line
        addi    %r3, %r1, 52
        addi    %r4, %r1, 48
        fmr     %f1, %f29
        fmr     %f2, %f28
        fmr     %f3, %f26
        fmr     %f4, %f22
        fmr     %f5, %f23
        fmr     %f6, %f24
        fmr     %f7, %f25
        at_offset \name, 0x280
        call    mpLineIntersectionV
        crossing \name
        beq     1f
        stfs    %f21, 0(%r21)
        stfs    %f20, 4(%r21)
        stfs    %f20, 8(%r21)
1:      li      %r27, 1
.L\name\()_next_line:
        addi    %r28, %r28, 1
        addi    %r26, %r26, 8
.L\name\()_range_test:
        cmpw    %r28, %r25
        blt     .L\name\()_line
        cmpwi   %r24, 0
        beq     .L\name\()_next_joint
        lwz     %r4, 4(%r29)
        lha     %r5, 16(%r4)
        lwz     %r6, groundCollLine(%r13)
        slwi    %r5, %r5, 3
        add     %r26, %r6, %r5
        mr      %r25, %r24
        li      %r24, 0
        li      %r28, 0
        b       .L\name\()_line
.L\name\()_next_joint:
        lwz     %r29, 0(%r29)
.L\name\()_joint_test:
        cmpwi   %r29, 0
        bne     .L\name\()_joint
        cmpwi   %r30, 0
        bne     .L\name\()_done
        at_offset \name, 0x364
        call    mpUncheckBounding
.L\name\()_done:
        mr      %r3, %r27
        lmw     %r18, 72(%r1)
        lwz     %r0, 228(%r1)
        lfd     %f31, 216(%r1)
        lfd     %f30, 208(%r1)
        lfd     %f29, 200(%r1)
        lfd     %f28, 192(%r1)
        lfd     %f27, 184(%r1)
        lfd     %f26, 176(%r1)
        lfd     %f25, 168(%r1)
        lfd     %f24, 160(%r1)
        lfd     %f23, 152(%r1)
        lfd     %f22, 144(%r1)
        lfd     %f21, 136(%r1)
        lfd     %f20, 128(%r1)
        addi    %r1, %r1, 224
        mtlr    %r0
        blr
        .endm

        .text
.Lstart:
        wall    mpCheckLeftWall, 0x800501CC, 0x8, 12, 14, 0, C80
        wall    mpCheckRightWall, 0x800509B8, 0x4, 8, 10, 1, C7C

        # one kind of mpCheckMultiple: its mask bit, the query, its call
        # site; the floor gets its extra arguments and is taken unranked
        .macro  kind name, bit, query, site, floor
        rlwinm. %r0, %r26, 0, 31 - \bit, 31 - \bit
        beq     .L\name\()_\query\()_next
        .if     \floor
        li      %r0, 0
        stw     %r0, 8(%r1)
        .endif
        addi    %r3, %r1, 104
        addi    %r4, %r1, 64
        addi    %r5, %r1, 60
        addi    %r6, %r1, 92
        fmr     %f1, %f27
        fmr     %f2, %f28
        fmr     %f3, %f29
        fmr     %f4, %f30
        .if     \floor
        li      %r7, -1
        mr      %r8, %r27
        mr      %r9, %r28
        li      %r10, 0
        lfs     %f5, C50(%r2)
        .else
        mr      %r7, %r27
        mr      %r8, %r28
        .endif
        at_offset \name, \site
        call    \query
        cmpwi   %r3, 0
        beq     .L\name\()_\query\()_next
        lfs     %f1, 104(%r1)
        lfs     %f0, 108(%r1)
        fsubs   %f1, %f1, %f27
        fsubs   %f0, %f0, %f28
        fmuls   %f1, %f1, %f1
        fmuls   %f0, %f0, %f0
        .if     \floor
        fadds   %f31, %f1, %f0
        .else
        fadds   %f0, %f1, %f0
        fcmpo   %cr0, %f31, %f0
        ble     .L\name\()_\query\()_next
        fmr     %f31, %f0
        .endif
        lwz     %r0, 104(%r1)
        stw     %r0, 80(%r1)
        lwz     %r0, 92(%r1)
        stw     %r0, 68(%r1)
        lwz     %r0, 108(%r1)
        stw     %r0, 84(%r1)
        lwz     %r0, 96(%r1)
        stw     %r0, 72(%r1)
        lwz     %r0, 112(%r1)
        stw     %r0, 88(%r1)
        lwz     %r0, 100(%r1)
        stw     %r0, 76(%r1)
        lwz     %r30, 64(%r1)
        lwz     %r29, 60(%r1)
.L\name\()_\query\()_next:
        .endm

        func    mpCheckMultiple, 0x80051EC8
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -200(%r1)
        stfd    %f31, 192(%r1)
        stfd    %f30, 184(%r1)
        stfd    %f29, 176(%r1)
        stfd    %f28, 168(%r1)
        stfd    %f27, 160(%r1)
        fmr     %f27, %f1
        fmr     %f28, %f2
        fmr     %f29, %f3
        fmr     %f30, %f4
        stmw    %r22, 120(%r1)
        mr      %r22, %r3                       # outPos
        mr      %r23, %r4                       # outLine
        mr      %r24, %r5                       # outFlags
        mr      %r25, %r6                       # outNormal
        mr      %r26, %r7                       # kindMask
        mr      %r27, %r8                       # skipJoint
        mr      %r28, %r9                       # onlyJoint
        lfs     %f31, C18(%r2)                  # bestDist
        at_offset mpCheckMultiple, 0x54
        call    mpCheckedBounding
        mr.     %r31, %r3                       # wasChecked
        bne     .Lm_checked
        fmr     %f1, %f27
        fmr     %f2, %f28
        fmr     %f3, %f29
        fmr     %f4, %f30
        at_offset mpCheckMultiple, 0x70
        call    mpBoundingCheck2
.Lm_checked:
        rlwinm. %r0, %r26, 0, 27, 27
        beq     .Lm_plain
        kind    mpCheckMultiple, 0, mpCheckFloorRemap, 0xC0, 1
        kind    mpCheckMultiple, 1, mpCheckCeilingRemap, 0x150, 0
        kind    mpCheckMultiple, 2, mpCheckLeftWallRemap, 0x1EC, 0
        kind    mpCheckMultiple, 3, mpCheckRightWallRemap, 0x288, 0
        b       .Lm_queried
.Lm_plain:
        kind    mpCheckMultiple, 0, mpCheckFloor, 0x33C, 1
        kind    mpCheckMultiple, 1, mpCheckCeiling, 0x3CC, 0
        kind    mpCheckMultiple, 2, mpCheckLeftWall_at, 0x468, 0
        kind    mpCheckMultiple, 3, mpCheckRightWall_at, 0x504, 0
.Lm_queried:
        cmpwi   %r31, 0
        bne     .Lm_unchecked
        at_offset mpCheckMultiple, 0x578
        call    mpUncheckBounding
.Lm_unchecked:
        lfs     %f0, C18(%r2)
        fcmpo   %cr0, %f31, %f0
        bge     .Lm_none
        cmpwi   %r22, 0
        beq     1f
        lwz     %r0, 80(%r1)
        stw     %r0, 0(%r22)
        lwz     %r0, 84(%r1)
        stw     %r0, 4(%r22)
        lwz     %r0, 88(%r1)
        stw     %r0, 8(%r22)
1:      cmpwi   %r23, 0
        beq     1f
        stw     %r30, 0(%r23)
1:      cmpwi   %r24, 0
        beq     1f
        stw     %r29, 0(%r24)
1:      cmpwi   %r25, 0
        beq     1f
        lwz     %r0, 68(%r1)
        stw     %r0, 0(%r25)
        lwz     %r0, 72(%r1)
        stw     %r0, 4(%r25)
        lwz     %r0, 76(%r1)
        stw     %r0, 8(%r25)
1:      li      %r3, 1
        b       .Lm_end
.Lm_none:
        li      %r3, 0
.Lm_end:
        lmw     %r22, 120(%r1)
        lwz     %r0, 204(%r1)
        lfd     %f31, 192(%r1)
        lfd     %f30, 184(%r1)
        lfd     %f29, 176(%r1)
        lfd     %f28, 168(%r1)
        lfd     %f27, 160(%r1)
        addi    %r1, %r1, 200
        mtlr    %r0
        blr

        # the fixed-mask entries: r7, r8 move up to r8, r9 and r7 is the mask
        .macro  check_all name, addr, mask
        func    \name, \addr
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        mr      %r9, %r8
        mr      %r8, %r7
        li      %r7, \mask
        call    0x80051EC8
        lwz     %r0, 12(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr
        .endm

        check_all mpCheckAllRemap, 0x800524DC, 31
        check_all mpCheckAll, 0x80052508, 15
