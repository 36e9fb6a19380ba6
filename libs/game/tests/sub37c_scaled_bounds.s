# The stage camera bounds scaled about their centre as guest code at its
# guest address (linked at 0x8002F908) and again, identical, at 0x8002FBA0,
# written from its steps; the callees' addresses come from the link
# (sub37c.guest.cmake), 0.5 through r2, the scales from 0x803BCD4C and
# 0x803BCD50.
        .text
        .globl  fn_8002F908, fn_8002FBA0

# r3 = the output block O (r31); returns 1.
        .macro  scaled_bounds
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -40(%r1)
        stfd    %f31, 32(%r1)
        stfd    %f30, 24(%r1)
        stw     %r31, 20(%r1)
        mr      %r31, %r3
        bl      Stage_GetCamBoundsLeftOffset
        fmr     %f31, %f1
        bl      Stage_GetCamBoundsRightOffset
        fadds   %f0, %f1, %f31
        lfs     %f2, -31664(%r2)        # 0.5
        fmuls   %f31, %f2, %f0          # cx
        bl      Stage_GetCamBoundsLeftOffset
        fmr     %f30, %f1
        bl      Stage_GetCamBoundsRightOffset
        fsubs   %f0, %f1, %f30
        lfs     %f2, -31664(%r2)
        fmuls   %f0, %f2, %f0
        lis     %r3, 0x803C
        lfs     %f2, -0x32B4(%r3)       # 0x803BCD4C
        fmuls   %f0, %f2, %f0           # hx
        fadds   %f1, %f31, %f0
        stfs    %f1, 0xC(%r31)
        fsubs   %f1, %f31, %f0
        stfs    %f1, 8(%r31)
        bl      Stage_GetCamBoundsBottomOffset
        fmr     %f31, %f1
        bl      Stage_GetCamBoundsTopOffset
        fadds   %f0, %f1, %f31
        lfs     %f2, -31664(%r2)
        fmuls   %f31, %f2, %f0          # cy
        bl      Stage_GetCamBoundsBottomOffset
        fmr     %f30, %f1
        bl      Stage_GetCamBoundsTopOffset
        fsubs   %f0, %f1, %f30
        lfs     %f2, -31664(%r2)
        fmuls   %f0, %f2, %f0
        lis     %r3, 0x803C
        lfs     %f2, -0x32B0(%r3)       # 0x803BCD50
        fmuls   %f0, %f2, %f0           # hy
        fadds   %f1, %f31, %f0
        stfs    %f1, 0(%r31)
        fsubs   %f1, %f31, %f0
        stfs    %f1, 4(%r31)
        li      %r3, 1
        lwz     %r31, 20(%r1)
        lfd     %f30, 24(%r1)
        lfd     %f31, 32(%r1)
        lwz     %r0, 44(%r1)
        addi    %r1, %r1, 40
        mtlr    %r0
        blr
        .endm

fn_8002F908:
        scaled_bounds
        .fill   (0x8002FBA0 - 0x8002F908 - (. - fn_8002F908)) / 4, 4, 0x4E800020
fn_8002FBA0:
        scaled_bounds
end:
        .fill   (220 - (end - fn_8002FBA0)) / 4, 4, 0x4E800020
