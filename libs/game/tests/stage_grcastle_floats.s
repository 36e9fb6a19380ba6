# Castle stage functions whose floating-point steps and conversions matter,
# written from their steps at their guest addresses for a lockstep test: the
# weighing platforms' process, the contact callback, the trigger blocks'
# struck callbacks, the wind strength draw and the camera value. Constants
# are read through r2 from words the test writes; integer-to-float
# conversions go through the usual stack image.
        .set    BASE, 0x801CDC44
        .set    ZERO, 0x900             # 0.0, single
        .set    BIAS, 0x908             # 2^52 + 2^31, the signed conversion's bias
        .set    C03, 0x910              # 0.3, double
        .set    C02, 0x918              # 0.2, double
        .set    C005, 0x920             # 0.05, double
        .set    C50, 0x928              # 50.0, single

        .set    PARAM_HI, 0x804D
        .set    PARAM_LO, 0x6970

        .macro  params reg
        lis     \reg, PARAM_HI
        lwz     \reg, PARAM_LO(\reg)
        .endm

# The integer in r0 converted to a float in \fr, through 8(r1).
        .macro  to_float fr
        xoris   %r0, %r0, 0x8000
        stw     %r0, 12(%r1)
        lis     %r0, 0x4330
        stw     %r0, 8(%r1)
        lfd     \fr, 8(%r1)
        lfd     %f13, BIAS(%r2)
        fsubs   \fr, \fr, %f13
        .endm

# The translation y of the joint at \off(r31) set to the float at \off+4(r31).
        .macro  set_translate_y off
        lwz     %r3, \off(%r31)
        cmplwi  %r3, 0
        bne     1f
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x45D0
        li      %r4, 947
        lis     %r5, 0x804D
        addi    %r5, %r5, 0x45D8
        bl      __assert
        lwz     %r3, \off(%r31)
1:      lfs     %f0, \off+4(%r31)
        stfs    %f0, 0x3C(%r3)
        cmplwi  %r3, 0
        beq     2f
        lwz     %r0, 0x14(%r3)
        rlwinm. %r4, %r0, 0, 6, 6
        bne     2f
        rlwinm. %r4, %r0, 0, 8, 8
        bne     3f
        rlwinm. %r4, %r0, 0, 25, 25
        bne     2f
3:      bl      TUL_JObjSetMtxDirtySub
2:
        .endm

# One platform's frame: its record at \off(r31).
        .macro  platform off
        lha     %r0, \off+8(%r31)
        cmpwi   %r0, 0
        beq     10f
        cmpwi   %r0, 1
        beq     20f
        cmpwi   %r0, 2
        beq     30f
        cmpwi   %r0, 3
        beq     40f
        b       90f
# loaded, waiting
10:     lfs     %f1, \off+0xC(%r31)
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        bgt     11f
        li      %r0, 0
        sth     %r0, \off+0xA(%r31)
        li      %r0, 1
        sth     %r0, \off+8(%r31)
        b       90f
11:     lha     %r3, \off+0xA(%r31)
        addi    %r0, %r3, 1
        sth     %r0, \off+0xA(%r31)
        mr      %r0, %r3
        to_float %f0
        params  %r4
        lfs     %f1, 0x38(%r4)
        fcmpo   %cr0, %f0, %f1
        ble     90f
        li      %r0, 2
        sth     %r0, \off+8(%r31)
        b       90f
# empty, waiting
20:     lfs     %f1, \off+0xC(%r31)
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        ble     21f
        li      %r0, 0
        sth     %r0, \off+0xA(%r31)
        sth     %r0, \off+8(%r31)
        b       90f
21:     lha     %r3, \off+0xA(%r31)
        addi    %r0, %r3, 1
        sth     %r0, \off+0xA(%r31)
        mr      %r0, %r3
        to_float %f0
        params  %r4
        lfs     %f1, 0x3C(%r4)
        fcmpo   %cr0, %f0, %f1
        ble     90f
        li      %r0, 3
        sth     %r0, \off+8(%r31)
        b       90f
# rising
30:     lfs     %f1, \off+0xC(%r31)
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        bgt     31f
        li      %r0, 0
        sth     %r0, \off+0xA(%r31)
        li      %r0, 1
        sth     %r0, \off+8(%r31)
        b       90f
31:     params  %r4
        lfs     %f2, 0x20(%r4)
        lfs     %f3, 0x24(%r4)
        fmadds  %f1, %f1, %f2, %f3
        params  %r4
        lfs     %f2, 0x28(%r4)
        fcmpo   %cr0, %f1, %f2
        ble     32f
        fmr     %f1, %f2
32:     lfs     %f4, \off+4(%r31)
        params  %r4
        lfs     %f5, 0x10(%r4)
        fsubs   %f6, %f5, %f4
        fcmpo   %cr0, %f1, %f6
        ble     33f
        fmr     %f7, %f5
        b       34f
33:     fadds   %f7, %f4, %f1
34:     stfs    %f7, \off+4(%r31)
        set_translate_y \off
        b       90f
# sinking
40:     lfs     %f1, \off+0xC(%r31)
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        ble     41f
        li      %r0, 0
        sth     %r0, \off+0xA(%r31)
        sth     %r0, \off+8(%r31)
        b       90f
41:     params  %r4
        lfs     %f2, 0x2C(%r4)
        lfs     %f3, 0x30(%r4)
        fmadds  %f1, %f1, %f2, %f3
        params  %r4
        lfs     %f2, 0x34(%r4)
        fcmpo   %cr0, %f1, %f2
        ble     42f
        fmr     %f1, %f2
42:     lfs     %f4, \off+4(%r31)
        params  %r4
        lfs     %f5, 0x14(%r4)
        fsubs   %f6, %f4, %f5
        fcmpo   %cr0, %f6, %f1
        bge     43f
        fmr     %f7, %f5
        b       44f
43:     fsubs   %f7, %f4, %f1
44:     stfs    %f7, \off+4(%r31)
        set_translate_y \off
90:     lfs     %f0, ZERO(%r2)
        stfs    %f0, \off+0xC(%r31)
        .endm

        .text
        .globl  grCastle_801CDC44
# Both platforms through one body: the second platform's joint calls return
# from the first one's sites, so the test keeps it still.
grCastle_801CDC44:
        stwu    %r1, -80(%r1)
        mflr    %r0
        stw     %r0, 84(%r1)
        stw     %r31, 76(%r1)
        stw     %r30, 72(%r1)
        stw     %r29, 68(%r1)
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        addi    %r31, %r31, 0xC4
        li      %r29, 2
5:      platform 0
        addi    %r31, %r31, 0x10
        subic.  %r29, %r29, 1
        bne     5b
        mr      %r3, %r30
        bl      Ground_UpdateMapColl
        lwz     %r0, 84(%r1)
        lwz     %r31, 76(%r1)
        lwz     %r30, 72(%r1)
        lwz     %r29, 68(%r1)
        mtlr    %r0
        addi    %r1, %r1, 80
        blr

        .org    0x801CF750 - BASE
        .globl  grCastle_801CF750
grCastle_801CF750:
        stwu    %r1, -56(%r1)
        lbz     %r0, 0x34(%r5)
        rlwinm  %r0, %r0, 29, 28, 31
        cmpwi   %r0, 1
        bne     2f
        addi    %r7, %r3, 0xE0
        cmpwi   %r4, 4
        bne     1f
        addi    %r7, %r3, 0xD0
1:      mr      %r0, %r6
        to_float %f0
        lfs     %f1, 0(%r7)
        fadds   %f1, %f1, %f0
        stfs    %f1, 0(%r7)
2:      addi    %r1, %r1, 56
        blr

# The struck callbacks: the striking object in \reg.
        .macro  struck reg, size
        stwu    %r1, -\size(%r1)
        mflr    %r0
        stw     %r0, \size+4(%r1)
        li      %r0, 4
        sth     %r0, 0xC4(%r4)
        stw     \reg, 16(%r1)
        mr      %r3, \reg
        bl      ftLib_IsFighter
        cmpwi   %r3, 0
        beq     1f
        params  %r4
        lha     %r0, 4(%r4)
        to_float %f1
        lwz     %r3, 16(%r1)
        bl      ftLib_80086A4C
1:      lwz     %r0, \size+4(%r1)
        mtlr    %r0
        addi    %r1, %r1, \size
        blr
        .endm

        .org    0x801CFAFC - BASE
        .globl  fn_801CFAFC
fn_801CFAFC:
        struck  %r6, 48

        .org    0x801CFB68 - BASE
        .globl  fn_801CFB68
fn_801CFB68:
        struck  %r5, 40

        .org    0x801D0D24 - BASE
        .globl  grCastle_801D0D24
grCastle_801D0D24:
        stwu    %r1, -8(%r1)
        mflr    %r0
        stw     %r0, 12(%r1)
        bl      TUL_Randf
        lis     %r3, 0x804D
        lbz     %r0, 0x45E4(%r3)
        cmplwi  %r0, 0
        beq     1f
        lfd     %f2, C03(%r2)
        lfd     %f3, C02(%r2)
        fmadd   %f1, %f2, %f1, %f3
        b       2f
1:      lfd     %f2, C005(%r2)
        fmul    %f1, %f2, %f1
2:      frsp    %f1, %f1
        lis     %r3, 0x804D
        lwz     %r3, 0x6974(%r3)
        stfs    %f1, 0x20(%r3)
        lwz     %r0, 12(%r1)
        mtlr    %r0
        addi    %r1, %r1, 8
        blr

        .org    0x801D0FF0 - BASE
        .globl  grCastle_801D0FF0
grCastle_801D0FF0:
        stwu    %r1, -8(%r1)
        mflr    %r0
        stw     %r0, 12(%r1)
        bl      Ground_801C0498
        lfs     %f0, C50(%r2)
        fmuls   %f1, %f0, %f1
        lwz     %r0, 12(%r1)
        mtlr    %r0
        addi    %r1, %r1, 8
        blr
