# Joint-space remapping written from its steps at its guest address: the
# lockstep oracle of its port.

        .set    BASE, 0x8004DC90
        .set    K0, -0x79B8                     # 0x804D8028
        .set    K1, -0x79B0                     # 0x804D8030
        .set    K2, -0x79A8                     # 0x804D8038

        .include "sub11_guest.inc"

        .text
.Lstart:
        # r3, r4 the new x, y; f1..f8 A0, A1, B0, B1; P at the caller's r1 + 8
        func    mpRemap2d, 0x8004DC90
        fsubs   %f0, %f3, %f1                   # ux
        stwu    %r1, -72(%r1)
        fsubs   %f9, %f4, %f2                   # uy
        stfd    %f31, 64(%r1)
        fmul    %f31, %f0, %f0
        stfd    %f30, 56(%r1)
        lfs     %f30, 80(%r1)                   # Px
        stfd    %f29, 48(%r1)
        fmadd   %f31, %f9, %f9, %f31            # L
        lfs     %f29, 84(%r1)                   # Py
        fsubs   %f10, %f30, %f1                 # px
        lfd     %f13, K0(%r2)
        fcmpu   %cr0, %f31, %f13
        fsubs   %f11, %f29, %f2                 # py
        fmr     %f12, %f31
        bge     .Lr_abs
        fneg    %f12, %f31
.Lr_abs:
        lfd     %f13, K1(%r2)
        fcmpu   %cr0, %f12, %f13
        ble     .Lr_degenerate
        fmul    %f12, %f0, %f10
        fmadd   %f12, %f9, %f11, %f12
        fdiv    %f12, %f12, %f31                # t
        lfd     %f13, K2(%r2)
        fcmpu   %cr0, %f12, %f13
        ble     .Lr_low
        fmr     %f12, %f13
.Lr_low:
        lfd     %f13, K0(%r2)
        fcmpu   %cr0, %f12, %f13
        bge     .Lr_blend
        fmr     %f12, %f13
.Lr_blend:
        fsubs   %f0, %f5, %f1                   # d0x
        fsubs   %f9, %f6, %f2                   # d0y
        lfd     %f13, K2(%r2)
        fsub    %f13, %f13, %f12                # w
        fsubs   %f10, %f7, %f3                  # d1x
        fsubs   %f11, %f8, %f4                  # d1y
        fmadd   %f30, %f13, %f0, %f30
        fmadd   %f29, %f13, %f9, %f29
        fmadd   %f30, %f12, %f10, %f30
        fmadd   %f29, %f12, %f11, %f29
        frsp    %f30, %f30
        frsp    %f29, %f29
        b       .Lr_store
.Lr_degenerate:
        fsubs   %f0, %f5, %f1                   # e0x
        fsubs   %f9, %f6, %f2                   # e0y
        fsubs   %f10, %f7, %f1                  # e1x
        fadds   %f30, %f30, %f0
        fadds   %f29, %f29, %f9
        fsubs   %f11, %f8, %f2                  # e1y
        fadds   %f30, %f30, %f10
        fadds   %f29, %f29, %f11
.Lr_store:
        stfs    %f30, 0(%r3)
        stfs    %f29, 0(%r4)
        lfd     %f29, 48(%r1)
        lfd     %f30, 56(%r1)
        lfd     %f31, 64(%r1)
        addi    %r1, %r1, 72
        blr
