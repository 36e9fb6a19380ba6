# The per-frame push of a fighter at its guest address, written from its
# steps: the countdown, then the push along the ground by facing × distance
# with two fused negative multiply-subtracts. ftCommonData through r13 - 0x514C.
        .text
        .globl  ftColl_80076528
ftColl_80076528:
        lwz     %r4, 0x2C(%r3)
        lha     %r6, 0x2092(%r4)
        cmpwi   %r6, 0
        beqlr
        addi    %r6, %r6, -1
        sth     %r6, 0x2092(%r4)
        lwz     %r0, 0x1A58(%r4)
        cmpwi   %r0, 0
        bnelr
        lwz     %r0, 0xE0(%r4)
        cmpwi   %r0, 0
        bnelr
        lwz     %r5, -0x514C(%r13)
        lhz     %r0, 0x2090(%r4)
        lwz     %r6, 0x4C8(%r5)
        cmpw    %r0, %r6
        bge     1f
        lfs     %f1, 0x4D0(%r5)
        b       2f
1:      lfs     %f1, 0x4D4(%r5)
2:      lfs     %f0, 0x2C(%r4)
        fmuls   %f1, %f0, %f1
        lfs     %f2, 0x848(%r4)
        lfs     %f3, 0xB0(%r4)
        fnmsubs %f2, %f2, %f1, %f3
        stfs    %f2, 0xB0(%r4)
        lfs     %f4, 0x844(%r4)
        fneg    %f4, %f4
        lfs     %f5, 0xB4(%r4)
        fnmsubs %f4, %f4, %f1, %f5
        stfs    %f4, 0xB4(%r4)
        blr
