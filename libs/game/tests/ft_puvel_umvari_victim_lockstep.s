# The victim's side of the copier's egg move at its guest addresses, written
# from their steps: the capture callback, the held state's four callbacks and
# the hand-over before the egg; callees are host stand-ins.
        .globl  fn_8010A930, ftCo_CapturePuvelUmvari_Anim, ftCo_CapturePuvelUmvari_IASA
        .globl  ftCo_CapturePuvelUmvari_Phys, ftCo_CapturePuvelUmvari_Coll, ftPv_SpecialNUv_8010AA2C
        .text
        .set    BASE, 0x8010A930
        .set    K0, -0x7000
        .set    K1, -0x6FFC
        .include "sub24d_guest.inc"

start:
fn_8010A930:
        enter   40
        stw     %r31, 36(%r1)
        stw     %r30, 32(%r1)
        stw     %r29, 28(%r1)
        stw     %r28, 24(%r1)
        mr      %r30, %r3
        mr      %r29, %r4
        lwz     %r31, 0x2C(%r3)
        lwz     %r28, 0x2C(%r4)
        bl      ftCommon_8007DB58
        mr      %r3, %r30
        bl      ftCo_8009750C
        mr      %r3, %r30
        bl      ftCo_800DD168
        stw     %r29, 0x1A5C(%r31)
        stw     %r29, 0x1A58(%r31)
        lbz     %r0, 0x221B(%r31)
        rlwinm  %r0, %r0, 0, 30, 28
        stb     %r0, 0x221B(%r31)
        lbz     %r0, 0x221B(%r31)
        rlwinm  %r0, %r0, 0, 0, 30
        stb     %r0, 0x221B(%r31)
        lfs     %f0, 0x2C(%r28)
        fneg    %f0, %f0
        stfs    %f0, 0x2C(%r31)
        mr      %r3, %r28
        mr      %r4, %r31
        bl      ftCo_800DB368
        mr      %r3, %r30
        li      %r4, 331
        li      %r5, 0
        lfs     %f1, K0(%r2)
        lfs     %f2, K1(%r2)
        lfs     %f3, K0(%r2)
        li      %r6, 0
        bl      Fighter_ChangeMotionState
        lis     %r3, 0x800D
        ori     %r3, %r3, 0xB464
        stw     %r3, 0x21B0(%r31)
        mr      %r3, %r31
        bl      ftCommon_8007D5D4
        mr      %r3, %r31
        li      %r4, 511
        bl      ftCommon_8007E2F4
        mr      %r3, %r30
        bl      ftAnim_8006EBA4
        mr      %r3, %r30
        bl      ftCommon_8007E2FC
        lwz     %r31, 36(%r1)
        lwz     %r30, 32(%r1)
        lwz     %r29, 28(%r1)
        lwz     %r28, 24(%r1)
        leave   40
        pad_to  0x8010AA1C
ftCo_CapturePuvelUmvari_Anim:
        blr
ftCo_CapturePuvelUmvari_IASA:
        blr
ftCo_CapturePuvelUmvari_Phys:
        blr
ftCo_CapturePuvelUmvari_Coll:
        blr
ftPv_SpecialNUv_8010AA2C:
        enter   8
        lwz     %r4, 0x2C(%r3)
        lbz     %r0, 0x221E(%r4)
        ori     %r0, %r0, 0x80
        stb     %r0, 0x221E(%r4)
        li      %r4, 2
        bl      ftColl_8007B62C
        leave   8
