# A stand-in of the spline point at its guest address: logs its call and
# writes the spline record's first Vec3 with its y replaced by the parameter.
        .include "sub36c_standins.inc"
        .text
        .globl  splGetSplinePoint
splGetSplinePoint:
        log_call 33, 2, 1
        copy_vec3 %r4, 0, %r3
        stfs    %f1, 4(%r3)
        blr
