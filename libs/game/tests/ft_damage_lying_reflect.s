# The lying fighter's wall test and bounce at their guest addresses, written
# from their steps.
        .include "ft_damage_guest.inc"
        .text
        .globl  ftCo_800C7CA0, fn_800C7DC4

# 0x800C7CA0
ftCo_800C7CA0:
        enter   56
        stw     %r31, 52(%r1)
        stw     %r30, 48(%r1)
        stw     %r29, 44(%r1)
        stw     %r28, 40(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        common  %r3
        lfs     %f1, 0x1B0(%r3)
        lfs     %f0, 0x8C(%r31)
        fneg    %f2, %f1
        fcmpo   %cr0, %f0, %f2
        bge     1f
        lwz     %r0, 0x824(%r31)
        andi.   %r0, %r0, 0x800
        beq     1f
        lbz     %r0, 0x2344(%r31)
        cmplwi  %r0, 1
        beq     1f
        li      %r29, 1
        lfs     %f3, 0x7AC(%r31)
        lfs     %f4, 0x7B0(%r31)
        addi    %r28, %r31, 0x86C
        b       3f
1:      fcmpo   %cr0, %f0, %f1
        ble     2f
        lwz     %r0, 0x824(%r31)
        andi.   %r0, %r0, 0x20
        beq     2f
        lbz     %r0, 0x2344(%r31)
        cmplwi  %r0, 2
        beq     2f
        li      %r29, 2
        lfs     %f3, 0x7A4(%r31)
        lfs     %f4, 0x7A8(%r31)
        addi    %r28, %r31, 0x858
        b       3f
2:      li      %r3, 0
        b       4f
3:      stfs    %f3, 0x18(%r1)
        stfs    %f4, 0x1C(%r1)
        lfs     %f0, K_ZERO(%r2)
        stfs    %f0, 0x20(%r1)
        mr      %r3, %r30
        addi    %r4, %r1, 0x18
        bl      ftPv_SpecialN_800F1F1C
        mr      %r3, %r30
        li      %r4, 335
        mr      %r5, %r28
        addi    %r6, %r1, 0x18
        bl      fn_800C7DC4
        stb     %r29, 0x2344(%r31)
        li      %r3, 1
4:      lwz     %r31, 52(%r1)
        lwz     %r30, 48(%r1)
        lwz     %r29, 44(%r1)
        lwz     %r28, 40(%r1)
        leave   56

        .org    0x800C7DC4 - 0x800C7CA0
# r3 gobj, r4 state, r5 the wall normal n, r6 the contact offset o
fn_800C7DC4:
        enter   96
        stfd    %f31, 88(%r1)
        stmw    %r27, 68(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        mr      %r27, %r4
        mr      %r29, %r5
        mr      %r28, %r6
        mr      %r3, %r31
        bl      ftCommon_8007D5D4
        wall_impact 0x24, 0x20
        lfs     %f31, 0xF0(%r31)
        lwz     %r3, 0(%r29)
        lwz     %r0, 4(%r29)
        stw     %r3, 0x30(%r1)
        stw     %r0, 0x34(%r1)
        lwz     %r0, 8(%r29)
        stw     %r0, 0x38(%r1)
        lfs     %f0, 0x30(%r1)
        fmuls   %f0, %f0, %f31
        stfs    %f0, 0x30(%r1)
        lfs     %f0, 0x34(%r1)
        fmuls   %f0, %f0, %f31
        stfs    %f0, 0x34(%r1)
        lfs     %f0, 0x38(%r1)
        fmuls   %f0, %f0, %f31
        stfs    %f0, 0x38(%r1)
        common  %r3
        lfs     %f1, 0x1BC(%r3)
        lfs     %f0, 0x30(%r1)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x30(%r1)
        common  %r3
        lfs     %f1, 0x1BC(%r3)
        lfs     %f0, 0x34(%r1)
        fmuls   %f0, %f0, %f1
        stfs    %f0, 0x34(%r1)
        lwz     %r3, 0x30(%r1)
        lwz     %r0, 0x34(%r1)
        stw     %r3, 0x8C(%r31)
        stw     %r0, 0x90(%r31)
        lwz     %r0, 0x38(%r1)
        stw     %r0, 0x94(%r31)
        lfs     %f0, K_ZERO(%r2)
        stfs    %f0, 0x88(%r31)
        stfs    %f0, 0x84(%r31)
        stfs    %f0, 0x80(%r31)
        lfs     %f1, 0x8C(%r31)
        fcmpo   %cr0, %f1, %f0
        bge     1f
        lfs     %f0, K_MONE(%r2)
        b       2f
1:      lfs     %f0, K_ONE(%r2)
2:      stfs    %f0, 0x2C(%r31)
        mr      %r3, %r30
        mr      %r4, %r27
        lis     %r5, 1
        ori     %r5, %r5, 0x8040
        li      %r6, 0
        lfs     %f1, K_ZERO(%r2)
        lfs     %f2, K_ONE(%r2)
        fmr     %f3, %f1
        bl      Fighter_ChangeMotionState
        bounce_placement
        mr      %r3, %r30
        bl      ftCo_80090574
        stfs    %f31, 0x18A8(%r31)
        mr      %r3, %r31
        li      %r4, 7
        li      %r5, 0
        bl      ftCommon_8007EBAC
        mr      %r3, %r30
        common  %r4
        lwz     %r4, 0x1B8(%r4)
        bl      ftColl_8007B760
        lfd     %f31, 88(%r1)
        lmw     %r27, 68(%r1)
        leave   96
.Lbounce_end:
        .if     .Lbounce_end - fn_800C7DC4 > 516
        .error  "fn_800C7DC4 is longer than the guest's"
        .endif
