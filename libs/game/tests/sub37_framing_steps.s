# The camera's interest and eye glides as guest code at their guest addresses
# (linked at 0x80029AAC): the interest glide at 0x80029AAC, the framing
# distance's slot (0x80029BC4, only a blr and the literals here) and the eye
# glide at 0x80029C88. Tuning values are read from 0x803BCCA0, the zoom factor
# from the camera record at 0x80452F24, the literals from sub37_literals.s
# (0x803BFF00: 99999, 1000, 1, 0.0001), all through r5 = 0x803C0000.
        .text
        .globl  Camera_80029AAC, Camera_80029C88

# r3 = bounds, r4 = transform, f1 = rate.
Camera_80029AAC:
        lis     %r5, 0x803C
        lwz     %r0, 0x10(%r3)
        cmpwi   %r0, 0
        beq     .Lno_bounds
        lfs     %f2, 8(%r3)
        lfs     %f0, 0(%r3)
        fsubs   %f3, %f2, %f0           # width
        lfs     %f2, 0xC(%r3)
        lfs     %f0, 4(%r3)
        fsubs   %f4, %f2, %f0           # height
        fcmpo   %cr0, %f3, %f4
        bgt     .Lsize
        fmr     %f3, %f4
        b       .Lsize
.Lno_bounds:
        lfs     %f3, -0x100(%r5)        # 99999
.Lsize:
        lfs     %f5, 0xC(%r4)
        lfs     %f6, 0(%r4)
        fsubs   %f5, %f5, %f6           # dx
        lfs     %f6, 0x10(%r4)
        lfs     %f7, 4(%r4)
        fsubs   %f6, %f6, %f7           # dy
        lfs     %f7, -0x3328(%r5)       # K38
        fcmpo   %cr0, %f3, %f7
        ble     .Lnot_large
        lfs     %f8, -0x3330(%r5)       # K30
        b       .Lrate
.Lnot_large:
        lfs     %f8, -0x332C(%r5)       # K34
        fcmpo   %cr0, %f3, %f8
        bge     .Lbetween
        lfs     %f8, -0x3334(%r5)       # K2C
        b       .Lrate
.Lbetween:
        lfs     %f9, -0x3330(%r5)
        lfs     %f10, -0x3334(%r5)
        fsubs   %f9, %f9, %f10
        fsubs   %f11, %f3, %f8
        fsubs   %f12, %f7, %f8
        fdivs   %f11, %f11, %f12
        fmadds  %f8, %f9, %f11, %f10
.Lrate:
        lis     %r6, 0x8045
        lfs     %f9, 0x2F24(%r6)        # zoom factor
        lfs     %f10, -0xF4(%r5)        # 0.0001
        lfs     %f13, -0xF8(%r5)        # 1.0
        fcmpo   %cr0, %f9, %f10
        ble     .Lno_zoom
        fdivs   %f9, %f13, %f9
        b       .Lweight
.Lno_zoom:
        lfs     %f9, -0xFC(%r5)         # 1000
.Lweight:
        fmuls   %f12, %f8, %f1
        fmuls   %f12, %f9, %f12
        fcmpo   %cr0, %f12, %f13
        ble     .Lnot_above
        fmr     %f12, %f13
        b       .Lmove
.Lnot_above:
        fcmpo   %cr0, %f12, %f10
        bge     .Lmove
        fmr     %f12, %f10
.Lmove:
        lfs     %f0, 0(%r4)
        fmadds  %f0, %f5, %f12, %f0
        stfs    %f0, 0(%r4)
        lfs     %f0, 4(%r4)
        fmadds  %f0, %f6, %f12, %f0
        stfs    %f0, 4(%r4)
        blr
        .org    0x80029BC4 - 0x80029AAC
        blr
        .org    0x80029C88 - 0x80029AAC

# r3 = bounds (unused), r4 = transform, f1 = rate.
Camera_80029C88:
        stwu    %r1, -24(%r1)
        lfs     %f2, 0x24(%r4)
        lfs     %f9, 0x18(%r4)
        fsubs   %f6, %f2, %f9
        stfs    %f6, 8(%r1)
        lfs     %f2, 0x28(%r4)
        lfs     %f10, 0x1C(%r4)
        fsubs   %f7, %f2, %f10
        stfs    %f7, 12(%r1)
        lfs     %f2, 0x2C(%r4)
        lfs     %f11, 0x20(%r4)
        fsubs   %f8, %f2, %f11
        stfs    %f8, 16(%r1)
        lis     %r5, 0x803C
        lfs     %f3, -0x3324(%r5)       # K3C
        fmuls   %f3, %f3, %f1
        lfs     %f4, -0xF8(%r5)         # 1.0
        fcmpo   %cr0, %f4, %f3
        bge     .Lclamped
        fmr     %f3, %f4
.Lclamped:
        fmadds  %f9, %f6, %f3, %f9
        stfs    %f9, 0x18(%r4)
        fmadds  %f10, %f7, %f3, %f10
        stfs    %f10, 0x1C(%r4)
        fmadds  %f11, %f8, %f3, %f11
        stfs    %f11, 0x20(%r4)
        addi    %r1, %r1, 24
        blr
