# The released charge's damage scale written from its steps at its guest
# address; the 1.0 it uses is read from the small-data constants.
        .text
        .globl  ftCo_800DEEB8
ftCo_800DEEB8:
        lwz     %r0, 0x2114(%r3)
        cmpwi   %r0, 3
        bnelr
        lfs     %f3, 0x2120(%r3)
        lfs     %f0, -0x1000(%r2)
        lfs     %f4, 0x2118(%r3)
        lfs     %f5, 0x211C(%r3)
        fsubs   %f2, %f3, %f0
        fdivs   %f4, %f4, %f5
        fmadds  %f2, %f2, %f4, %f0
        fmuls   %f1, %f1, %f2
        blr
