# A stand-in of the local-to-world point transform at its guest address: logs
# its call and writes the point moved by 1000 in x.
        .include "sub36c_standins.inc"
        .text
        .globl  lb_8000B1CC
lb_8000B1CC:
        log_call 40, 3
        lis     %r11, k_1000@ha
        lfs     %f2, k_1000@l(%r11)
        lfs     %f0, 0(%r4)
        fadds   %f0, %f0, %f2
        stfs    %f0, 0(%r5)
        lwz     %r0, 4(%r4)
        stw     %r0, 4(%r5)
        lwz     %r0, 8(%r4)
        stw     %r0, 8(%r5)
        blr
k_1000: .long   0x447A0000
