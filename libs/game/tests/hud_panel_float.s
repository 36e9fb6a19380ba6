# The damage panel's record accessor, the flying digits of the death
# animation and the glyph shake, written from their steps. r31 holds the
# panel record, r28 the constant pool at 0x80B80000: +0 0.1014, +4 1.5207,
# +8 0.5, +12 2.0, +16 0.2028, +20 0.0, +24 0.6083, +28 0.3041, +32 0.811,
# +36 1.2165, +40 100.0, +44 -100.0, +48 the double 2^52 (u32 conversion).

        .set    POOL, 0x80B8

# __assert with the joint header's file name, `line` and its text.
        .macro  joint_assert line
        lis     %r3, 0x804D
        addi    %r3, %r3, 0x57B0
        li      %r4, \line
        lis     %r5, 0x804D
        addi    %r5, %r5, 0x57B8
        bl      __assert
        .endm

# The matrix of the joint in r27 marked dirty unless its flags say it need
# not be (0x02000000) or already is (0x40 without 0x00800000).
        .macro  mark_dirty
        lwz     %r0, 0x14(%r27)
        andis.  %r12, %r0, 0x0200
        bne     3f
        andis.  %r12, %r0, 0x0080
        bne     2f
        andi.   %r12, %r0, 0x40
        bne     3f
2:      mr      %r3, %r27
        bl      TUL_JObjSetMtxDirtySub
3:
        .endm

# Glyph i's (r26 = record + 4 i) translation at `dst` set to the single at
# `base` of the record, plus `delta` when given.
        .macro  glyph_set base, dst, line, delta
        lwz     %r27, 84(%r26)
        cmplwi  %r27, 0
        bne     1f
        joint_assert \line
1:      lfs     %f1, \base(%r26)
        .ifnb   \delta
        fadds   %f1, %f1, %f\delta
        .endif
        stfs    %f1, \dst(%r27)
        mark_dirty
        .endm

# Glyph i's translation at `dst` moved by the velocity at `vel` (read before
# the joint's test).
        .macro  glyph_add vel, dst, line
        lfs     %f31, \vel(%r26)
        lwz     %r27, 84(%r26)
        cmplwi  %r27, 0
        bne     1f
        joint_assert \line
1:      lfs     %f0, \dst(%r27)
        fadds   %f0, %f0, %f31
        stfs    %f0, \dst(%r27)
        mark_dirty
        .endm

# Glyph i's translation at `src` read into f1.
        .macro  glyph_get src, line
        lwz     %r27, 84(%r26)
        cmplwi  %r27, 0
        bne     1f
        joint_assert \line
1:      lwz     %r27, 84(%r26)
        lfs     %f1, \src(%r27)
        .endm

        .macro  prologue size
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\size(%r1)
        stfd    %f31, \size-8(%r1)
        stfd    %f30, \size-16(%r1)
        stfd    %f29, \size-24(%r1)
        stmw    %r26, \size-48(%r1)
        mr      %r31, %r3
        lis     %r28, POOL
        .endm

        .macro  epilogue size
        lmw     %r26, \size-48(%r1)
        lfd     %f29, \size-24(%r1)
        lfd     %f30, \size-16(%r1)
        lfd     %f31, \size-8(%r1)
        lwz     %r0, \size+4(%r1)
        addi    %r1, %r1, \size
        mtlr    %r0
        blr
        .endm

        .text
        .globl  ifStatus_GetHUDInfo
ifStatus_GetHUDInfo:
        lis     %r3, 0x804A
        addi    %r3, %r3, 0x10C8
        blr

        .org    0x0C
        .globl  ifStatus_PercentOnDeathAnimationThink
ifStatus_PercentOnDeathAnimationThink:
        prologue 112
        li      %r29, 0
        lbz     %r0, 16(%r31)
        andi.   %r0, %r0, 0x40
        beq     .Lfly
.Llaunch:
        add     %r26, %r31, %r29
        bl      TUL_Randf
        lfs     %f0, 24(%r28)
        fmuls   %f0, %f0, %f1
        lfs     %f2, 28(%r28)
        lis     %r3, 0x804D
        lbz     %r0, 0x6D61(%r3)
        cmplwi  %r0, 0
        beq     1f
        fneg    %f0, %f0
        fsubs   %f0, %f0, %f2
        li      %r0, 0
        stb     %r0, 0x6D61(%r3)
        b       2f
1:      fadds   %f0, %f0, %f2
        li      %r0, 1
        stb     %r0, 0x6D61(%r3)
2:      stfs    %f0, 52(%r26)
        bl      TUL_Randf
        lfs     %f0, 32(%r28)
        lfs     %f2, 36(%r28)
        fmadds  %f0, %f0, %f1, %f2
        stfs    %f0, 68(%r26)
        addi    %r29, %r29, 4
        cmpwi   %r29, 16
        blt     .Llaunch
        lbz     %r0, 16(%r31)
        andi.   %r0, %r0, 0xBF
        stb     %r0, 16(%r31)
        b       .Ldeath_done
.Lfly:
        add     %r26, %r31, %r29
        glyph_get 0x38, 993
        stfs    %f1, 8(%r1)
        lwz     %r0, 8(%r1)
        clrlwi  %r0, %r0, 1
        stw     %r0, 8(%r1)
        lfs     %f1, 8(%r1)
        lfs     %f0, 40(%r28)
        fcmpu   %cr0, %f1, %f0
        bge     4f
        glyph_add 52, 0x38, 1102
4:      glyph_get 0x3C, 1006
        lfs     %f0, 44(%r28)
        fcmpu   %cr0, %f1, %f0
        ble     5f
        glyph_add 68, 0x3C, 1114
        lfs     %f0, 68(%r26)
        lfs     %f2, 16(%r28)
        fsubs   %f0, %f0, %f2
        stfs    %f0, 68(%r26)
5:      addi    %r29, %r29, 4
        cmpwi   %r29, 16
        blt     .Lfly
.Ldeath_done:
        epilogue 112

        .org    0x274
        .globl  ifStatus_802F4B84
ifStatus_802F4B84:
        prologue 104
        lbz     %r0, 15(%r31)
        cmplwi  %r0, 0
        beq     .Lshake_done
        li      %r29, 0
        cmplwi  %r0, 1
        bne     .Ljitter
.Lsettle:
        add     %r26, %r31, %r29
        glyph_set 20, 0x38, 932
        glyph_set 36, 0x3C, 947
        addi    %r29, %r29, 4
        cmpwi   %r29, 16
        blt     .Lsettle
        li      %r0, 0
        stb     %r0, 15(%r31)
        b       .Lshake_done
.Ljitter:
        lbz     %r0, 14(%r31)
        lis     %r3, 0x4330
        stw     %r3, 8(%r1)
        stw     %r0, 12(%r1)
        lfd     %f0, 8(%r1)
        lfd     %f2, 48(%r28)
        fsubs   %f0, %f0, %f2
        lfs     %f2, 0(%r28)
        fmuls   %f31, %f2, %f0
        fcmpo   %cr0, %f31, %f2
        bge     1f
        fmr     %f31, %f2
        b       2f
1:      lfs     %f0, 4(%r28)
        fcmpo   %cr0, %f31, %f0
        ble     2f
        fmr     %f31, %f0
2:
.Ljitter_glyph:
        add     %r26, %r31, %r29
        bl      TUL_Randf
        lfs     %f2, 8(%r28)
        lfs     %f3, 12(%r28)
        fsubs   %f0, %f1, %f2
        fmuls   %f0, %f3, %f0
        fmuls   %f30, %f31, %f0
        bl      TUL_Randf
        lfs     %f2, 8(%r28)
        lfs     %f3, 12(%r28)
        fsubs   %f0, %f1, %f2
        fmuls   %f0, %f3, %f0
        fmuls   %f29, %f31, %f0
        lfs     %f0, 16(%r28)
        lfs     %f2, 20(%r28)
        fcmpo   %cr0, %f30, %f2
        bge     1f
        fsubs   %f30, %f30, %f0
        b       2f
1:      fadds   %f30, %f30, %f0
2:      fcmpo   %cr0, %f29, %f2
        bge     1f
        fsubs   %f29, %f29, %f0
        b       2f
1:      fadds   %f29, %f29, %f0
2:      glyph_set 20, 0x38, 932, 30
        glyph_set 36, 0x3C, 947, 29
        addi    %r29, %r29, 4
        cmpwi   %r29, 16
        blt     .Ljitter_glyph
        lbz     %r3, 15(%r31)
        addi    %r3, %r3, -1
        stb     %r3, 15(%r31)
.Lshake_done:
        epilogue 104
