# A matrix builder standing in for the engine's: it spreads the scale,
# rotation and translation singles over the twelve elements in a fixed
# pattern, so that every element of a bake has a value of its own.
# r3 matrix, r4 scale, r5 rotation, r6 translation.
        .text
        .globl  TUL_MtxSRT
TUL_MtxSRT:
        lfs     %f0, 0(%r4)
        stfs    %f0, 0(%r3)
        lfs     %f0, 0(%r5)
        stfs    %f0, 4(%r3)
        lfs     %f0, 4(%r5)
        stfs    %f0, 8(%r3)
        lfs     %f0, 0(%r6)
        stfs    %f0, 12(%r3)
        lfs     %f0, 8(%r5)
        stfs    %f0, 16(%r3)
        lfs     %f0, 4(%r4)
        stfs    %f0, 20(%r3)
        lfs     %f0, 0(%r4)
        stfs    %f0, 24(%r3)
        lfs     %f0, 4(%r6)
        stfs    %f0, 28(%r3)
        lfs     %f0, 4(%r5)
        stfs    %f0, 32(%r3)
        lfs     %f0, 0(%r5)
        stfs    %f0, 36(%r3)
        lfs     %f0, 8(%r4)
        stfs    %f0, 40(%r3)
        lfs     %f0, 8(%r6)
        stfs    %f0, 44(%r3)
        blr
