# A stand-in of the vector sum at its guest address: logs its call, then
# c = a + b component by component in single precision.
        .include "sub36c_standins.inc"
        .text
        .globl  PSVECAdd
PSVECAdd:
        log_call 3, 3
        .irp    o, 0, 4, 8
        lfs     %f0, \o(%r3)
        lfs     %f1, \o(%r4)
        fadds   %f0, %f0, %f1
        stfs    %f0, \o(%r5)
        .endr
        blr
