# The shield's tilt easing at its guest address, written from its steps,
# with its constants where the unit keeps them below r2.
        .globl  ftCo_80091BC4
        .text
        .set    BASE, 0x80091BC4
        .set    K0, -0x74A8
        .set    K1, -0x74A4
        .set    K2, -0x74A0
        .set    K3, -0x749C
        .set    K4, -0x7498
        .set    K5, -0x7494
        .set    K6, -0x7490
        .set    K7, -0x748C
        .set    H, -0x7488
        .set    T, -0x7480
        .set    K8, -0x7478
        .include "sub24d_guest.inc"

        # one refinement step of the reciprocal root g (f1) of m (f4)
        .macro  refine
        fmul    %f0, %f1, %f1
        fmul    %f1, %f2, %f1
        fnmsub  %f0, %f4, %f0, %f3
        fmul    %f1, %f1, %f0
        .endm

start:
ftCo_80091BC4:
        enter   24
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        lfs     %f0, 0x620(%r31)
        lfs     %f2, 0x2C(%r31)
        lfs     %f1, 0x624(%r31)
        fmuls   %f2, %f0, %f2
        bl      lb_8000D008
        lfs     %f0, K0(%r2)
        fcmpo   %cr0, %f1, %f0
        bge     1f
        lfs     %f0, K1(%r2)
        fadds   %f1, %f1, %f0
1:      lfs     %f0, K2(%r2)
        fmuls   %f2, %f0, %f1
        lfs     %f0, K0(%r2)
        fcmpo   %cr0, %f2, %f0
        bge     2f
        fmr     %f2, %f0
2:      lfs     %f0, K3(%r2)
        fcmpo   %cr0, %f2, %f0
        ble     3f
        fmr     %f2, %f0
3:      lfs     %f1, 0x2348(%r31)
        lfs     %f0, K4(%r2)
        fsubs   %f3, %f1, %f0
        fsubs   %f4, %f2, %f3
        lfs     %f0, K5(%r2)
        fcmpo   %cr0, %f4, %f0
        ble     4f
        lfs     %f0, K6(%r2)
        fsubs   %f4, %f4, %f0
        b       5f
4:      lfs     %f0, K7(%r2)
        fcmpo   %cr0, %f4, %f0
        bge     5f
        lfs     %f0, K6(%r2)
        fadds   %f4, %f4, %f0
5:      lwz     %r3, -0x514C(%r13)
        lfs     %f0, 0x44C(%r3)
        fmadds  %f4, %f4, %f0, %f3
        lfs     %f0, K6(%r2)
        fcmpo   %cr0, %f4, %f0
        ble     6f
        fsubs   %f4, %f4, %f0
        b       7f
6:      lfs     %f0, K0(%r2)
        fcmpo   %cr0, %f4, %f0
        bge     7f
        lfs     %f0, K6(%r2)
        fadds   %f4, %f4, %f0
7:      lfs     %f0, K4(%r2)
        fadds   %f0, %f0, %f4
        stfs    %f0, 0x2348(%r31)
        lfs     %f1, 0x620(%r31)
        lfs     %f0, 0x624(%r31)
        fmuls   %f1, %f1, %f1
        fmuls   %f0, %f0, %f0
        fadds   %f4, %f1, %f0
        lfs     %f0, K0(%r2)
        fcmpo   %cr0, %f4, %f0
        ble     8f
        frsqrte %f1, %f4
        lfd     %f2, H(%r2)
        lfd     %f3, T(%r2)
        refine
        refine
        refine
        fmul    %f1, %f4, %f1
        frsp    %f1, %f1
        stfs    %f1, 12(%r1)
        lfs     %f4, 12(%r1)
8:      lfs     %f0, K8(%r2)
        fcmpo   %cr0, %f4, %f0
        ble     9f
        fmr     %f4, %f0
9:      lwz     %r3, -0x514C(%r13)
        lfs     %f1, 0x2344(%r31)
        lfs     %f0, 0x44C(%r3)
        fsubs   %f2, %f4, %f1
        fmadds  %f0, %f0, %f2, %f1
        stfs    %f0, 0x2344(%r31)
        lwz     %r31, 20(%r1)
        leave   24
