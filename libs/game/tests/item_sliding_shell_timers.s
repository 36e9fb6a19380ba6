# The sliding shell's per-frame counters written from their steps at their
# guest addresses: the trail step, the hit-timer step, the touch delay of
# the fall, the hit timer of the thrown and dropped shell, the floor slide's
# frame (slide delay, hit timer, trail, life), the slow slide's hitbox
# switch and the air slide's frame. The constants 1.0 and 0.0 lie in the
# small data the test fills (r2 + 0x7000, r2 + 0x7004).
        .set    BASE, 0x8028B8D8
        .set    ONE, 0x7000
        .set    ZERO, 0x7004

        .macro  at addr
        .org    \addr - BASE
        .endm

# A frame of \size bytes keeping r31 = the GObj and, with \item, r30 = the
# item record.
        .macro  frame size, item=1
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -\size(%r1)
        stw     %r31, \size-4(%r1)
        mr      %r31, %r3
        .if     \item
        stw     %r30, \size-8(%r1)
        lwz     %r30, 0x2C(%r3)
        .endif
        .endm

        .macro  unframe size, item=1
        lwz     %r0, \size+4(%r1)
        lwz     %r31, \size-4(%r1)
        .if     \item
        lwz     %r30, \size-8(%r1)
        .endif
        mtlr    %r0
        addi    %r1, %r1, \size
        blr
        .endm

# Branches to \target when the f32 at \field of r30 is at or below 0.0
# (a NaN is not); leaves it in f1.
        .macro  if_spent field, target
        lfs     %f1, \field(%r30)
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        beq     \target
        .endm

# The f32 in f1 less 1.0, stored at \field of r30.
        .macro  count_down field
        lfs     %f0, ONE(%r2)
        fsubs   %f0, %f1, %f0
        stfs    %f0, \field(%r30)
        .endm

# The slide delay: counted down, and once spent it asks for it_80275444
# while mask 0x04 of byte +0xDCD is clear.
        .macro  slide_delay
        if_spent 0xDD8, .Lsd_spent\@
        count_down 0xDD8
        b       .Lsd_end\@
.Lsd_spent\@:
        lbz     %r0, 0xDCD(%r30)
        andi.   %r0, %r0, 0x04
        bne     .Lsd_end\@
        mr      %r3, %r31
        bl      it_80275444
.Lsd_end\@:
        .endm

# The hit-timer step: decrement first, then the test.
        .macro  hit_timer
        lbz     %r0, 0xDEC(%r30)
        andi.   %r0, %r0, 0x40
        beq     .Lht_end\@
        lfs     %f1, 0xDE0(%r30)
        count_down 0xDE0
        lfs     %f1, 0xDE0(%r30)
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        bne     .Lht_end\@
        lbz     %r0, 0xDEC(%r30)
        andi.   %r0, %r0, 0xBF
        stb     %r0, 0xDEC(%r30)
        lwz     %r3, 0xC4(%r30)
        lwz     %r3, 4(%r3)
        lfs     %f0, 0x28(%r3)
        stfs    %f0, 0xDE0(%r30)
        mr      %r3, %r31
        li      %r4, 0
        bl      it_8027572C
        lbz     %r0, 0xDEC(%r30)
        andi.   %r0, %r0, 0x20
        beq     .Lht_end\@
        mr      %r3, %r31
        bl      it_802756E0
.Lht_end\@:
        .endm

# The trail step with the effect offset at \slot(r1), the item record in
# \item and r31 the GObj; \item is reloaded after the effect.
        .macro  trail slot, item
        lfs     %f1, 0xDDC(\item)
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        beq     .Ltr_due\@
        lfs     %f0, ONE(%r2)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0xDDC(\item)
        b       .Ltr_end\@
.Ltr_due\@:
        lwz     %r10, 0xC4(\item)
        lwz     %r10, 4(%r10)
        lwz     %r5, 0x38(%r10)
        lwz     %r6, 0x3C(%r10)
        stw     %r5, \slot+4(%r1)
        stw     %r6, \slot+8(%r1)
        lfs     %f1, 0x34(%r10)
        lfs     %f0, 0x2C(\item)
        fneg    %f0, %f0
        fmuls   %f0, %f1, %f0
        stfs    %f0, \slot(%r1)
        mr      %r3, %r31
        addi    %r4, \item, 0xBC0
        li      %r5, 2
        li      %r6, 0x405
        lwz     %r7, 0x28(%r31)
        addi    %r8, %r1, \slot
        crclr   6
        bl      efAsync_Spawn
        lwz     \item, 0x2C(%r31)
        lwz     %r10, 0xC4(\item)
        lwz     %r10, 4(%r10)
        lfs     %f0, 0x30(%r10)
        stfs    %f0, 0xDDC(\item)
.Ltr_end\@:
        .endm

        .text
        .globl  it_8028B8D8, it_8028B988, it_8028C054, it_8028C1FC, it_8028C328
        .globl  it_8028C52C, it_8028C6E4, it_8028CA14

it_8028B8D8:
        frame   48, 0
        lwz     %r9, 0x2C(%r3)
        trail   0x18, %r9
        unframe 48, 0

        at      0x8028B988
it_8028B988:
        frame   24
        hit_timer
        unframe 24

# The fall: the touch delay runs while a touch is pending and the shell is
# not touchable; once spent the shell becomes touchable (the flag stays).
        at      0x8028C054
it_8028C054:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -24(%r1)
        stw     %r31, 20(%r1)
        lwz     %r31, 0x2C(%r3)
        lbz     %r0, 0xDEC(%r31)
        andi.   %r0, %r0, 0x10
        beq     2f
        lbz     %r0, 0xDD0(%r31)
        andi.   %r0, %r0, 0x80
        bne     2f
        lfs     %f1, 0xDE4(%r31)
        lfs     %f0, ZERO(%r2)
        fcmpo   %cr0, %f1, %f0
        cror    2, 0, 2
        beq     1f
        lfs     %f0, ONE(%r2)
        fsubs   %f0, %f1, %f0
        stfs    %f0, 0xDE4(%r31)
        b       2f
1:      bl      it_80274CAC
        lis     %r3, 0x8029
        addi    %r3, %r3, -0x3098
        stw     %r3, 0xD30(%r31)
2:      li      %r3, 0
        lwz     %r0, 28(%r1)
        lwz     %r31, 20(%r1)
        mtlr    %r0
        addi    %r1, %r1, 24
        blr

        at      0x8028C1FC
it_8028C1FC:
        frame   24
        hit_timer
        li      %r3, 0
        unframe 24

        at      0x8028C328
it_8028C328:
        mflr    %r0
        stw     %r0, 4(%r1)
        stwu    %r1, -8(%r1)
        bl      it_8028B988
        li      %r3, 0
        lwz     %r0, 12(%r1)
        mtlr    %r0
        addi    %r1, %r1, 8
        blr

# The floor slide's frame: slide delay, hit timer, the trail in states 6
# and 5, then the life, which removes the item once spent.
        at      0x8028C52C
it_8028C52C:
        frame   64
        slide_delay
        hit_timer
        lwz     %r0, 0x24(%r30)
        cmpwi   %r0, 6
        beq     1f
        cmpwi   %r0, 5
        bne     2f
1:      trail   0x20, %r30
2:      if_spent 0xDD4, 3f
        count_down 0xDD4
        li      %r3, 0
        b       4f
3:      li      %r3, 1
4:      unframe 64

# The slow slide: below the fast-slide speed, while flag 0x04 of byte
# +0xDCA is clear, the hitboxes go off.
        at      0x8028C6E4
it_8028C6E4:
        frame   24, 0
        lwz     %r5, 0x2C(%r3)
        lfs     %f1, 0x40(%r5)
        fabs    %f1, %f1
        lwz     %r4, 0xC4(%r5)
        lwz     %r4, 4(%r4)
        lfs     %f0, 0x08(%r4)
        fcmpo   %cr0, %f1, %f0
        bge     1f
        lbz     %r0, 0xDCA(%r5)
        andi.   %r0, %r0, 0x04
        bne     1f
        bl      it_8026B390
        mr      %r3, %r31
        bl      it_802725D4
        mr      %r3, %r31
        bl      it_802754D4
1:      unframe 24, 0

# The air slide's frame: the same slide delay, the hit timer and the trail
# by guest calls, and the life without removal.
        at      0x8028CA14
it_8028CA14:
        frame   24
        slide_delay
        mr      %r3, %r31
        bl      it_8028B988
        lwz     %r0, 0x24(%r30)
        cmpwi   %r0, 6
        beq     1f
        cmpwi   %r0, 5
        bne     2f
1:      mr      %r3, %r31
        bl      it_8028B8D8
2:      if_spent 0xDD4, 3f
        count_down 0xDD4
3:      li      %r3, 0
        unframe 24

        .if     . - it_8028CA14 > 0x8028CAC8 - 0x8028CA14
        .error  "the air slide's frame runs into the next function"
        .endif
