# Stand-ins of the vector library and the spline direction at their guest
# addresses: each logs its call. The normalisation leaves the vector as it
# is; the cross product is the plain a x b in single precision; the angles
# come from the fixture at 0x80410100; the direction is the second Vec3 of
# the spline record.
        .include "sub36c_standins.inc"
        .text
        .globl  lbVector_Normalize
lbVector_Normalize:
        log_call 20, 1
        blr
        .fill   (0x8000D530 - 0x8000D2EC - (. - lbVector_Normalize)) / 4, 4, 0x4E800020
        .globl  lbVector_CrossprodNormalized
lbVector_CrossprodNormalized:
        log_call 21, 3
        lfs     %f2, 4(%r3)
        lfs     %f3, 8(%r4)
        lfs     %f4, 8(%r3)
        lfs     %f5, 4(%r4)
        fmuls   %f6, %f4, %f5
        fmsubs  %f6, %f2, %f3, %f6
        lfs     %f2, 0(%r3)
        lfs     %f7, 0(%r4)
        fmuls   %f8, %f2, %f3
        fmsubs  %f8, %f4, %f7, %f8
        lfs     %f4, 4(%r3)
        fmuls   %f9, %f4, %f7
        fmsubs  %f9, %f2, %f5, %f9
        stfs    %f6, 0(%r5)
        stfs    %f8, 4(%r5)
        stfs    %f9, 8(%r5)
        blr
        .fill   (0x8000DF0C - 0x8000D530 - (. - lbVector_CrossprodNormalized)) / 4, 4, 0x4E800020
        .globl  lbVector_EulerAnglesFromONB
lbVector_EulerAnglesFromONB:
        log_call 22, 4
        lis     %r11, 0x8041
        copy_vec3 %r11, 0x100, %r3
        blr
        .fill   (0x8000E9F0 - 0x8000DF0C - (. - lbVector_EulerAnglesFromONB)) / 4, 4, 0x4E800020
        .globl  lbShadow_8000E9F0
lbShadow_8000E9F0:
        log_call 23, 2, 1
        copy_vec3 %r4, 12, %r3
        blr
