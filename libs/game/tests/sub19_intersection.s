# The three segment intersections and the extended end points of a line,
# written from their steps at their guest addresses: the lockstep oracle of
# their ports. The constants are read
# through r2 at every use; the gaps are blr words.

        .set    BASE, 0x8004E97C
        .set    K0, -0x79B8                     # 0x804D8028
        .set    K1, -0x79B0                     # 0x804D8030
        .set    K2, -0x79A8                     # 0x804D8038
        .set    K3, -0x79A0                     # 0x804D8040
        .set    K4, -0x7998                     # 0x804D8048
        .set    K5, -0x7988                     # 0x804D8058
        .set    K6, -0x7980                     # 0x804D8060
        .set    K7, -0x79C0                     # 0x804D8020
        .set    K8, -0x7990                     # 0x804D8050, single
        .set    K9, -0x7978                     # 0x804D8068
        .set    K10, -0x7970                    # 0x804D8070
        .set    K11, -0x7968                    # 0x804D8078, single
        .set    groundCollVtx, -0x51E8          # 0x804D64B8 through r13
        .set    groundCollLine, -0x51E4         # 0x804D64BC

        .include "sub11_guest.inc"

        # branch to \target when a < b does not hold (NaN included)
        .macro  unless_lt a, b, target
        fcmpu   %cr0, \a, \b
        bge     \target
        .endm
        # branch to \miss when a < b
        .macro  miss_lt a, b, miss
        fcmpu   %cr0, \a, \b
        blt     \miss
        .endm
        .macro  miss_gt a, b, miss
        fcmpu   %cr0, \a, \b
        bgt     \miss
        .endm

        .text
.Lstart:
        # f1,f2 = L0, f3,f4 = L1, f5,f6 = P0, f7,f8 = P1; r3 outX, r4 outY
        func    mpLineIntersection, 0x8004E97C
        stwu    %r1, -72(%r1)
        stfd    %f29, 48(%r1)
        stfd    %f30, 56(%r1)
        stfd    %f31, 64(%r1)
        li      %r5, 0                          # startTol
        li      %r6, 0                          # endTol
        # box in x
        fcmpu   %cr0, %f1, %f3
        cror    2, 0, 2
        bne     .Li_xdown
        unless_lt %f5, %f1, .Li_x1
        miss_lt %f7, %f1, .Li_miss
.Li_x1: unless_lt %f3, %f5, .Li_y
        miss_lt %f3, %f7, .Li_miss
        b       .Li_y
.Li_xdown:
        unless_lt %f5, %f3, .Li_x2
        miss_lt %f7, %f3, .Li_miss
.Li_x2: unless_lt %f1, %f5, .Li_y
        miss_lt %f1, %f7, .Li_miss
.Li_y:  # box in y
        fcmpu   %cr0, %f2, %f4
        cror    2, 0, 2
        bne     .Li_ydown
        unless_lt %f6, %f2, .Li_y1
        miss_lt %f8, %f2, .Li_miss
.Li_y1: unless_lt %f4, %f6, .Li_side
        miss_lt %f4, %f8, .Li_miss
        b       .Li_side
.Li_ydown:
        unless_lt %f6, %f4, .Li_y2
        miss_lt %f8, %f4, .Li_miss
.Li_y2: unless_lt %f2, %f6, .Li_side
        miss_lt %f2, %f8, .Li_miss
.Li_side:
        fsubs   %f9, %f4, %f2                   # dly
        fsubs   %f10, %f5, %f1                  # ux
        fsubs   %f11, %f3, %f1                  # dlx
        fsubs   %f12, %f6, %f2                  # uy
        fmul    %f0, %f9, %f10
        fmsub   %f31, %f11, %f12, %f0           # s0
        lfd     %f13, K0(%r2)
        unless_lt %f31, %f13, .Li_s1
        lfd     %f13, K3(%r2)
        miss_lt %f31, %f13, .Li_miss
        li      %r5, 1
.Li_s1: fsubs   %f30, %f7, %f3                  # vx
        fsubs   %f29, %f8, %f4                  # vy
        fsubs   %f7, %f7, %f5                   # dpx (step 8, computed early)
        fsubs   %f8, %f8, %f6                   # dpy
        fmul    %f0, %f9, %f30
        fmsub   %f5, %f11, %f29, %f0            # s1
        lfd     %f13, K0(%r2)
        fcmpu   %cr0, %f5, %f13
        ble     .Li_on
        lfd     %f13, K4(%r2)
        miss_gt %f5, %f13, .Li_miss
        li      %r6, 1
.Li_on: lfd     %f13, K0(%r2)
        fcmpu   %cr0, %f31, %f13
        bne     .Li_c
        fcmpu   %cr0, %f5, %f13
        beq     .Li_miss
.Li_c:  fmul    %f0, %f12, %f30
        fmsub   %f6, %f10, %f29, %f0            # c
        fcmpu   %cr0, %f6, %f31
        bge     .Li_cgt
        miss_lt %f6, %f5, .Li_miss
        b       .Li_degen
.Li_cgt:
        fcmpu   %cr0, %f6, %f31
        ble     .Li_degen
        miss_gt %f6, %f5, .Li_miss
.Li_degen:
        lfd     %f13, K0(%r2)
        fcmpu   %cr0, %f7, %f13
        bne     .Li_tol
        fcmpu   %cr0, %f8, %f13
        beq     .Li_miss
.Li_tol:
        cmpwi   %r5, 0
        beq     .Li_tol2
        cmpwi   %r6, 0
        bne     .Li_miss
.Li_tol2:
        lfd     %f13, K0(%r2)
        fcmpu   %cr0, %f31, %f13
        cror    2, 1, 2
        bne     .Li_den
        cmpwi   %r6, 0
        bne     .Li_miss
.Li_den:
        fmul    %f0, %f8, %f11
        fmsub   %f30, %f7, %f9, %f0             # den
        fmr     %f29, %f30
        lfd     %f13, K0(%r2)
        unless_lt %f30, %f13, .Li_m
        fneg    %f29, %f30
.Li_m:  lfd     %f13, K5(%r2)
        fcmpu   %cr0, %f29, %f13
        ble     .Li_miss
        fmul    %f0, %f8, %f10
        fmsub   %f29, %f7, %f12, %f0
        fdiv    %f29, %f29, %f30                # t
        lfd     %f13, K0(%r2)
        fcmpu   %cr0, %f29, %f13
        ble     .Li_at0
        lfd     %f13, K2(%r2)
        fcmpu   %cr0, %f29, %f13
        bge     .Li_at1
        fmadd   %f0, %f11, %f29, %f1
        frsp    %f0, %f0
        fmadd   %f9, %f9, %f29, %f2
        frsp    %f9, %f9
        b       .Li_write
.Li_at1:
        fmr     %f0, %f3
        fmr     %f9, %f4
        b       .Li_write
.Li_at0:
        fmr     %f0, %f1
        fmr     %f9, %f2
.Li_write:
        stfs    %f0, 0(%r3)
        stfs    %f9, 0(%r4)
        li      %r3, 1
        b       .Li_exit
.Li_miss:
        li      %r3, 0
.Li_exit:
        lfd     %f29, 48(%r1)
        lfd     %f30, 56(%r1)
        lfd     %f31, 64(%r1)
        addi    %r1, %r1, 72
        blr

        # f1 = lx0, f2 = ly, f3 = lx1; f4,f5 = P0; f6,f7 = P1
        func    mpLineIntersectionH, 0x8004EBF8
        fcmpu   %cr0, %f1, %f3
        bge     .Lh_down
        unless_lt %f4, %f1, .Lh_a1
        miss_lt %f6, %f1, .Lh_miss
.Lh_a1: unless_lt %f3, %f4, .Lh_a2
        miss_lt %f3, %f6, .Lh_miss
.Lh_a2: fsubs   %f0, %f5, %f2
        lfd     %f13, K6(%r2)
        miss_lt %f0, %f13, .Lh_miss
        fsubs   %f0, %f7, %f2
        lfd     %f13, K1(%r2)
        miss_gt %f0, %f13, .Lh_miss
        fmr     %f10, %f1                       # lo
        fmr     %f11, %f3                       # hi
        b       .Lh_slope
.Lh_down:
        unless_lt %f4, %f3, .Lh_b1
        miss_lt %f6, %f3, .Lh_miss
.Lh_b1: unless_lt %f1, %f4, .Lh_b2
        miss_lt %f1, %f6, .Lh_miss
.Lh_b2: fsubs   %f0, %f7, %f2
        lfd     %f13, K6(%r2)
        miss_lt %f0, %f13, .Lh_miss
        fsubs   %f0, %f5, %f2
        lfd     %f13, K1(%r2)
        miss_gt %f0, %f13, .Lh_miss
        fmr     %f10, %f3
        fmr     %f11, %f1
.Lh_slope:
        fsubs   %f8, %f7, %f5                   # dy
        fsubs   %f9, %f6, %f4                   # dx
        fmr     %f12, %f8
        lfd     %f13, K0(%r2)
        unless_lt %f8, %f13, .Lh_m
        fneg    %f12, %f8
.Lh_m:  lfd     %f13, K1(%r2)
        miss_lt %f12, %f13, .Lh_miss
        fdiv    %f9, %f9, %f8
        fsubs   %f0, %f2, %f5
        fmadd   %f9, %f9, %f0, %f4              # x
        fsub    %f0, %f9, %f10
        lfd     %f13, K0(%r2)
        unless_lt %f0, %f13, .Lh_hi
        lfd     %f13, K3(%r2)
        miss_lt %f0, %f13, .Lh_miss
        fmr     %f9, %f10
.Lh_hi: fsub    %f0, %f9, %f11
        lfd     %f13, K0(%r2)
        fcmpu   %cr0, %f0, %f13
        ble     .Lh_write
        lfd     %f13, K4(%r2)
        miss_gt %f0, %f13, .Lh_miss
        fmr     %f9, %f11
.Lh_write:
        frsp    %f9, %f9
        stfs    %f9, 0(%r3)
        li      %r3, 1
        stfs    %f2, 0(%r4)
        blr
.Lh_miss:
        li      %r3, 0
        blr

        # q in f11; len (the single read back from the frame slot) in f12
        .macro  root slot
        frsqrte %f0, %f11
        lfd     %f13, K10(%r2)
        fmul    %f5, %f0, %f0
        lfd     %f6, K9(%r2)
        fmul    %f6, %f6, %f0
        fnmsub  %f9, %f11, %f5, %f13
        fmul    %f0, %f6, %f9
        fmul    %f5, %f0, %f0
        lfd     %f6, K9(%r2)
        fmul    %f6, %f6, %f0
        fnmsub  %f9, %f11, %f5, %f13
        fmul    %f0, %f6, %f9
        fmul    %f5, %f0, %f0
        lfd     %f6, K9(%r2)
        fmul    %f6, %f6, %f0
        fnmsub  %f9, %f11, %f5, %f13
        fmul    %f0, %f6, %f9
        fmul    %f0, %f11, %f0
        frsp    %f0, %f0
        stfs    %f0, \slot(%r1)
        lfs     %f12, \slot(%r1)
        .endm
        # the usable test of the line whose CollLine is at r8; to \refuse if not
        .macro  usable refuse
        lwz     %r11, 4(%r8)
        andis.  %r10, %r11, 1
        beq     \refuse
        andis.  %r10, %r11, 4
        bne     \refuse
        .endm
        # f11 = q of V0 - V1
        .macro  length
        fsubs   %f7, %f1, %f3
        fsubs   %f8, %f2, %f4
        fmuls   %f9, %f7, %f7
        fmuls   %f10, %f8, %f8
        fadds   %f11, %f9, %f10
        .endm

        # r3 line id; r4, r5 first end point x, y; r6, r7 second end point
        func    mpLib_8004ED5C, 0x8004ED5C
        stwu    %r1, -64(%r1)
        stw     %r31, 60(%r1)
        stw     %r30, 56(%r1)
        stw     %r29, 52(%r1)
        li      %r0, 0                          # hasPrev
        lwz     %r9, groundCollLine(%r13)
        slwi    %r10, %r3, 3
        add     %r31, %r9, %r10
        lwz     %r30, 0(%r31)                   # K
        lwz     %r29, groundCollVtx(%r13)
        lhz     %r10, 0(%r30)
        mulli   %r10, %r10, 24
        add     %r10, %r29, %r10
        lfs     %f1, 8(%r10)
        lfs     %f2, 12(%r10)
        lhz     %r11, 2(%r30)
        mulli   %r11, %r11, 24
        add     %r11, %r29, %r11
        lfs     %f3, 8(%r11)
        lfs     %f4, 12(%r11)
        lha     %r12, 8(%r30)                   # altPrev
        cmpwi   %r12, -1
        beq     .Le_plain_prev
        slwi    %r8, %r12, 3
        add     %r8, %r9, %r8
        usable  .Le_plain_prev
        lwz     %r8, 0(%r8)
        lhz     %r8, 2(%r8)
        mulli   %r8, %r8, 24
        add     %r8, %r29, %r8
        lfs     %f5, 8(%r8)
        lfs     %f6, 12(%r8)
        fsubs   %f5, %f1, %f5
        fsubs   %f6, %f2, %f6
        fmuls   %f5, %f5, %f5
        fmuls   %f6, %f6, %f6
        fadds   %f5, %f5, %f6
        lfd     %f13, K7(%r2)
        fcmpu   %cr0, %f5, %f13
        blt     .Le_has_prev
.Le_plain_prev:
        lha     %r12, 4(%r30)
.Le_has_prev:
        cmpwi   %r12, -1
        beq     .Le_next
        length
        lfs     %f13, K8(%r2)
        fmr     %f12, %f11
        fcmpu   %cr0, %f11, %f13
        ble     .Le_prev_len
        root    32
.Le_prev_len:
        lfs     %f13, K11(%r2)
        fcmpu   %cr0, %f12, %f13
        ble     .Le_prev_done
        fdivs   %f9, %f7, %f12
        fadds   %f1, %f1, %f9
        fdivs   %f9, %f8, %f12
        fadds   %f2, %f2, %f9
.Le_prev_done:
        li      %r0, 1
.Le_next:
        lha     %r12, 10(%r30)                  # altNext
        cmpwi   %r12, -1
        beq     .Le_plain_next
        slwi    %r8, %r12, 3
        add     %r8, %r9, %r8
        usable  .Le_plain_next
        lwz     %r8, 0(%r8)
        lhz     %r8, 0(%r8)
        mulli   %r8, %r8, 24
        add     %r8, %r29, %r8
        lfs     %f5, 8(%r8)
        lfs     %f6, 12(%r8)
        fsubs   %f5, %f3, %f5
        fsubs   %f6, %f4, %f6
        fmuls   %f5, %f5, %f5
        fmuls   %f6, %f6, %f6
        fadds   %f5, %f5, %f6
        lfd     %f13, K7(%r2)
        fcmpu   %cr0, %f5, %f13
        blt     .Le_has_next
.Le_plain_next:
        lha     %r12, 6(%r30)
.Le_has_next:
        cmpwi   %r12, -1
        beq     .Le_write
        cmpwi   %r0, 0
        bne     .Le_next_len
        length
        lfs     %f13, K8(%r2)
        fmr     %f12, %f11
        fcmpu   %cr0, %f11, %f13
        ble     .Le_next_len
        root    28
.Le_next_len:
        lfs     %f13, K11(%r2)
        fcmpu   %cr0, %f12, %f13
        ble     .Le_write
        fsubs   %f7, %f3, %f1
        fsubs   %f8, %f4, %f2
        fdivs   %f9, %f7, %f12
        fadds   %f3, %f3, %f9
        fdivs   %f9, %f8, %f12
        fadds   %f4, %f4, %f9
.Le_write:
        stfs    %f1, 0(%r4)
        stfs    %f2, 0(%r5)
        stfs    %f3, 0(%r6)
        stfs    %f4, 0(%r7)
        lwz     %r29, 52(%r1)
        lwz     %r30, 56(%r1)
        lwz     %r31, 60(%r1)
        addi    %r1, %r1, 64
        blr

        # f1 = lx, f2 = ly0, f3 = ly1; f4,f5 = P0; f6,f7 = P1
        func    mpLineIntersectionV, 0x80050068
        fcmpu   %cr0, %f2, %f3
        bge     .Lv_down
        unless_lt %f5, %f2, .Lv_a1
        miss_lt %f7, %f2, .Lv_miss
.Lv_a1: unless_lt %f3, %f5, .Lv_a2
        miss_lt %f3, %f7, .Lv_miss
.Lv_a2: fsubs   %f0, %f6, %f1
        lfd     %f13, K6(%r2)
        miss_lt %f0, %f13, .Lv_miss
        fsubs   %f0, %f4, %f1
        lfd     %f13, K1(%r2)
        miss_gt %f0, %f13, .Lv_miss
        fmr     %f10, %f2
        fmr     %f11, %f3
        b       .Lv_slope
.Lv_down:
        unless_lt %f5, %f3, .Lv_b1
        miss_lt %f7, %f3, .Lv_miss
.Lv_b1: unless_lt %f2, %f5, .Lv_b2
        miss_lt %f2, %f7, .Lv_miss
.Lv_b2: fsubs   %f0, %f4, %f1
        lfd     %f13, K6(%r2)
        miss_lt %f0, %f13, .Lv_miss
        fsubs   %f0, %f6, %f1
        lfd     %f13, K1(%r2)
        miss_gt %f0, %f13, .Lv_miss
        fmr     %f10, %f3
        fmr     %f11, %f2
.Lv_slope:
        fsubs   %f9, %f6, %f4                   # dx
        fsubs   %f8, %f7, %f5                   # dy
        fmr     %f12, %f9
        lfd     %f13, K0(%r2)
        unless_lt %f9, %f13, .Lv_m
        fneg    %f12, %f9
.Lv_m:  lfd     %f13, K1(%r2)
        miss_lt %f12, %f13, .Lv_miss
        fdiv    %f8, %f8, %f9
        fsubs   %f0, %f1, %f4
        fmadd   %f8, %f8, %f0, %f5              # y
        fsub    %f0, %f8, %f10
        lfd     %f13, K0(%r2)
        unless_lt %f0, %f13, .Lv_hi
        lfd     %f13, K3(%r2)
        miss_lt %f0, %f13, .Lv_miss
        fmr     %f8, %f10
.Lv_hi: fsub    %f0, %f8, %f11
        lfd     %f13, K0(%r2)
        fcmpu   %cr0, %f0, %f13
        ble     .Lv_write
        lfd     %f13, K4(%r2)
        miss_gt %f0, %f13, .Lv_miss
        fmr     %f8, %f11
.Lv_write:
        stfs    %f1, 0(%r3)
        li      %r3, 1
        frsp    %f8, %f8
        stfs    %f8, 0(%r4)
        blr
.Lv_miss:
        li      %r3, 0
        blr

