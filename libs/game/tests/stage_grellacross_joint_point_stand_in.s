# Stand-in of the joint's world point: r5 = r4 + the offset at r3 (the joint),
# component by component in single arithmetic.
        .text
        .globl  lb_8000B1CC
lb_8000B1CC:
        lfs     %f0, 0(%r4)
        lfs     %f1, 0(%r3)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0(%r5)
        lfs     %f0, 4(%r4)
        lfs     %f1, 4(%r3)
        fadds   %f0, %f0, %f1
        stfs    %f0, 4(%r5)
        lfs     %f0, 8(%r4)
        lfs     %f1, 8(%r3)
        fadds   %f0, %f0, %f1
        stfs    %f0, 8(%r5)
        blr
