# Stand-ins of the vector sum and difference: r3 = r3 + r4 and r3 = r3 - r4,
# component by component in single arithmetic.
        .text
        .globl  lbVector_Add
lbVector_Add:
        lfs     %f0, 0(%r3)
        lfs     %f1, 0(%r4)
        fadds   %f0, %f0, %f1
        stfs    %f0, 0(%r3)
        lfs     %f0, 4(%r3)
        lfs     %f1, 4(%r4)
        fadds   %f0, %f0, %f1
        stfs    %f0, 4(%r3)
        lfs     %f0, 8(%r3)
        lfs     %f1, 8(%r4)
        fadds   %f0, %f0, %f1
        stfs    %f0, 8(%r3)
        blr
        .org    0x58
        .globl  lbVector_Sub
lbVector_Sub:
        lfs     %f0, 0(%r3)
        lfs     %f1, 0(%r4)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 0(%r3)
        lfs     %f0, 4(%r3)
        lfs     %f1, 4(%r4)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 4(%r3)
        lfs     %f0, 8(%r3)
        lfs     %f1, 8(%r4)
        fsubs   %f0, %f0, %f1
        stfs    %f0, 8(%r3)
        blr
