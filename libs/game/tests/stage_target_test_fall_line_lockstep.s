# grtbellun's map object 2 on-init and start callback, its fall-line check
# and the check's effect, written from their steps at their guest addresses;
# their callees are stand-ins of the test.
        .text
        .globl  lbl_8021FA08
        .globl  grTBellun_8021FA34
        .globl  lbl_8021FB50
        .globl  grTBellun_8021FBE8
        .set    BASE, 0x8021FA08
        .set    K_LINE, 0x7F00          # -120.0 from r2
        .set    K_TEN, 0x7F04           # 10.0 from r2

# r3 map object 2: the fall-line check as the fighters' stage device.
lbl_8021FA08:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        li      %r4, 6
        lis     %r5, lbl_8021FB50@ha
        addi    %r5, %r5, lbl_8021FB50@l
        bl      ftCo_800C07F8
        lwz     %r0, 0xC(%r1)
        addi    %r1, %r1, 8
        mtlr    %r0
        blr

# r3 map object 2: collision and animation, then the start callback queued.
        .org    0x8021FA34 - BASE
grTBellun_8021FA34:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -0x20(%r1)
        stw     %r31, 0x1C(%r1)
        mr      %r31, %r3
        lwz     %r4, 0x2C(%r3)
        lwz     %r3, 0x28(%r3)
        lwz     %r4, 0x14(%r4)
        bl      Ground_InitMapColl
        lwz     %r4, 0x2C(%r31)
        mr      %r3, %r31
        li      %r5, 0
        lwz     %r4, 0x14(%r4)
        bl      grAnime_801C8138
        mr      %r3, %r31
        lis     %r4, lbl_8021FA08@ha
        addi    %r4, %r4, lbl_8021FA08@l
        bl      Ground_801C10B8
        lwz     %r0, 0x24(%r1)
        lwz     %r31, 0x1C(%r1)
        addi    %r1, %r1, 0x20
        mtlr    %r0
        blr

# r4 the fighter; always answers 0.
        .org    0x8021FB50 - BASE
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
