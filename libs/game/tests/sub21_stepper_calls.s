# The call sites of the movement stepper in their guest order, so that a port
# that finds its return addresses from its guest code can run on the port
# fixture; the rest of its range is blr.
        .globl  mpColl_80043754
        .text
mpColl_80043754:
        bl      lbVector_Diff
        bl      mpCollInterpolateECB
        bl      lbVector_Add
        bl      mpCollCheckBounding
        mtlr    %r12
        blrl
        bl      mpUncheckBounding
        .rept   (0x2A8 - (. - mpColl_80043754)) / 4
        blr
        .endr
