# Stand-in of the spline point: the point (t * S.x, t + S.y, (t - S.z) * S.w)
# of the parameter t in f1, in single arithmetic, written to r3.
        .text
        .globl  splGetSplinePoint
splGetSplinePoint:
        lfs     %f0, 0(%r4)
        fmuls   %f0, %f1, %f0
        stfs    %f0, 0(%r3)
        lfs     %f0, 4(%r4)
        fadds   %f0, %f1, %f0
        stfs    %f0, 4(%r3)
        lfs     %f0, 8(%r4)
        fsubs   %f0, %f1, %f0
        lfs     %f2, 12(%r4)
        fmuls   %f0, %f0, %f2
        stfs    %f0, 8(%r3)
        blr
