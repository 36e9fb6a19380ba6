# grtbellun's fall-line check and its effect, written from their steps at
# their guest addresses; their callees are stand-ins of the test.
        .text
        .globl  lbl_8021FB50
        .globl  grTBellun_8021FBE8
        .set    BASE, 0x8021FB50
        .set    K_LINE, 0x7F00          # -120.0 from r2
        .set    K_TEN, 0x7F04           # 10.0 from r2

# r4 the fighter; always answers 0.
lbl_8021FB50:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x40(%r1)
        stfd    %f31, 0x38(%r1)
        stw     %r31, 0x34(%r1)
        mr      %r31, %r4
        bl      Ground_801C0498
        lfs     %f0, K_LINE(%r2)
        fmuls   %f31, %f0, %f1
        mr      %r3, %r31
        addi    %r4, %r1, 0x20
        bl      ftLib_GetPos
        mr      %r3, %r31
        addi    %r4, %r1, 0x14
        bl      ftLib_GetPrevPos
        lfs     %f0, 0x24(%r1)
        fcmpo   %cr0, %f31, %f0
        ble     out                     # not line > now (NaN too)
        lfs     %f0, 0x18(%r1)
        fcmpo   %cr0, %f0, %f31
        ble     out                     # not before > line
        mr      %r3, %r31
        bl      ftLib_80086B80
        lfs     %f0, K_TEN(%r2)
        fdivs   %f1, %f1, %f0
        stfs    %f31, 0x24(%r1)
        addi    %r3, %r1, 0x20
        bl      grTBellun_8021FBE8
        lis     %r3, 490000@ha
        addi    %r3, %r3, 490000@l
        bl      Ground_801C53EC
out:    li      %r3, 0
        lwz     %r0, 0x44(%r1)
        lfd     %f31, 0x38(%r1)
        lwz     %r31, 0x34(%r1)
        addi    %r1, %r1, 0x40
        mtlr    %r0
        blr

# r3 the position, f1 the size.
        .org    0x8021FBE8 - BASE
grTBellun_8021FBE8:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x18(%r1)
        stfd    %f31, 0x10(%r1)
        fmr     %f31, %f1
        mr      %r5, %r3
        li      %r3, 30000
        li      %r4, 30
        bl      grLib_801C96F8
        cmplwi  %r3, 0
        beq     none
        lwz     %r3, 0x54(%r3)
        lfs     %f0, 0x24(%r3)
        fmuls   %f0, %f0, %f31
        stfs    %f0, 0x24(%r3)
        lfs     %f0, 0x28(%r3)
        fmuls   %f0, %f0, %f31
        stfs    %f0, 0x28(%r3)
        lfs     %f0, 0x2C(%r3)
        fmuls   %f0, %f0, %f31
        stfs    %f0, 0x2C(%r3)
none:   lwz     %r0, 0x1C(%r1)
        lfd     %f31, 0x10(%r1)
        addi    %r1, %r1, 0x18
        mtlr    %r0
        blr
