# The jungle stage's crumbling-platform and one-shot on-inits and the
# catchable-item search at their guest addresses, written from their steps:
# the random offsets by map id in double precision (the multiply-add fused),
# the translation setter inline, and the item walk with its squared distance.
# The built-in constants lie in a table behind the search; callees are
# linked by address.

        .set    BASE, 0x801D6074
        .set    PARAM, 0x804D6980
        .set    PLINK, 0x804D782C

        .globl  grMobrath_801D6074, grMobrath_801D637C, grMobrath_801D8078

        .macro  konst dst, name
        lis     %r11, \name@ha
        lfs     \dst, \name@l(%r11)
        .endm
        .macro  konstd dst, name
        lis     %r11, \name@ha
        lfd     \dst, \name@l(%r11)
        .endm
        .macro  prologue size, first
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\size(%r1)
        stmw    \first, (\size - 4 * (32 - \first))(%r1)
        .endm
        .macro  epilogue size, first
        lwz     %r0, (\size + 4)(%r1)
        lmw     \first, (\size - 4 * (32 - \first))(%r1)
        mtlr    %r0
        addi    %r1, %r1, \size
        blr
        .endm

        # translation x of the joint in r29 = the f32 at 0xCC(r31)
        .macro  set_translation_x
        cmpwi   %r29, 0
        bne     1f
        lis     %r3, 0x804D461C@ha
        addi    %r3, %r3, 0x804D461C@l
        li      %r4, 932
        lis     %r5, 0x804D4624@ha
        addi    %r5, %r5, 0x804D4624@l
        bl      __assert
1:      lfs     %f0, 0xCC(%r31)
        stfs    %f0, 0x38(%r29)
        lwz     %r0, 0x14(%r29)
        andis.  %r0, %r0, 0x0200
        bne     9f
        cmpwi   %r29, 0
        beq     9f
        lwz     %r0, 0x14(%r29)
        andis.  %r12, %r0, 0x0080
        bne     8f
        andi.   %r12, %r0, 0x40
        bne     9f
8:      mr      %r3, %r29
        bl      TUL_JObjSetMtxDirtySub
9:
        .endm

# ---------------------------------------------------------------- platform on-init
grMobrath_801D6074:
        prologue 40, 28
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r29, 0x28(%r3)
        lwz     %r4, 0x14(%r31)
        li      %r5, 0
        bl      grAnime_801C8138
        li      %r0, 0
        sth     %r0, 0xC4(%r31)
        sth     %r0, 0xC6(%r31)
        sth     %r0, 0xC8(%r31)
        sth     %r0, 0xCA(%r31)
        konst   %f0, k_far
        stfs    %f0, 0xD0(%r31)
        konst   %f0, k_max
        stfs    %f0, 0xD4(%r31)
        lwz     %r28, 0x14(%r31)
        bl      TUL_Randf
        cmpwi   %r28, 1
        bne     10f
        konstd  %f2, k_45
        konstd  %f3, k_m15
        fmadd   %f1, %f2, %f1, %f3
        b       11f
10:     konstd  %f2, k_9
        fmul    %f1, %f2, %f1
11:     frsp    %f1, %f1
        stfs    %f1, 0xCC(%r31)
        set_translation_x
        epilogue 40, 28

# ---------------------------------------------------------------- one-shot on-init
        .org    0x801D637C - BASE
grMobrath_801D637C:
        prologue 48, 29
        mr      %r30, %r3
        lwz     %r31, 0x2C(%r3)
        lwz     %r29, 0x28(%r3)
        lwz     %r4, 0x14(%r31)
        li      %r5, 0
        bl      grAnime_801C8138
        mr      %r3, %r30
        li      %r4, 0
        li      %r5, 7
        bl      grAnime_801C78FC
        lwz     %r0, 0x14(%r31)
        cmpwi   %r0, 7
        bne     20f
        bl      TUL_Randf
        konstd  %f2, k_45
        konstd  %f3, k_m15
        fmadd   %f1, %f2, %f1, %f3
        b       22f
20:     bl      TUL_Randf
        lwz     %r0, 0x14(%r31)
        cmpwi   %r0, 8
        bne     21f
        konstd  %f2, k_20
        konstd  %f3, k_m10
        fmadd   %f1, %f2, %f1, %f3
        b       22f
21:     konstd  %f2, k_9
        fmul    %f1, %f2, %f1
22:     frsp    %f1, %f1
        stfs    %f1, 0xCC(%r31)
        set_translation_x
        epilogue 48, 29

# ---------------------------------------------------------------- item search
        .org    0x801D8078 - BASE
grMobrath_801D8078:
        prologue 72, 30
        addi    %r3, %r1, 0x2C
        addi    %r4, %r1, 0x28
        bl      Ground_801C4DA0
        lwz     %r3, (PLINK - 0x804DB6A0)(%r13)
        lwz     %r31, 0x24(%r3)
30:     cmpwi   %r31, 0
        beq     39f
        mr      %r3, %r31
        bl      itGetKind
        cmpwi   %r3, 218
        bne     38f
        mr      %r3, %r31
        addi    %r4, %r1, 0x1C
        bl      it_8026B294
        lfs     %f1, 0x2C(%r1)
        lfs     %f2, 0x1C(%r1)
        fsubs   %f3, %f1, %f2
        lfs     %f1, 0x34(%r1)
        lfs     %f2, 0x24(%r1)
        fsubs   %f4, %f1, %f2
        lfs     %f1, 0x30(%r1)
        lfs     %f2, 0x20(%r1)
        fsubs   %f5, %f1, %f2
        fmuls   %f3, %f3, %f3
        fmuls   %f5, %f5, %f5
        fadds   %f3, %f3, %f5
        fmuls   %f4, %f4, %f4
        fadds   %f3, %f4, %f3
        lwz     %r3, (PARAM - 0x804DB6A0)(%r13)
        lfs     %f1, 0x28(%r3)
        fmuls   %f1, %f1, %f1
        fcmpo   %cr0, %f3, %f1
        bge     38f
        mr      %r3, %r31
        b       37f
38:     lwz     %r31, 0x08(%r31)
        b       30b
39:     li      %r3, 0
37:     epilogue 72, 30

# ---------------------------------------------------------------- constants
        .org    0x801D8400 - BASE
k_45:   .double 45.0
k_m15:  .double -15.0
k_20:   .double 20.0
k_m10:  .double -10.0
k_9:    .double 9.0
k_far:  .long   0xC7C34F80
k_max:  .long   0x7F7FFFFF
